#ifndef SHUDU_TECHNIQUES_FINNED_BITS_H_
#define SHUDU_TECHNIQUES_FINNED_BITS_H_

#include <array>
#include <bit>
#include <cstdint>

#include "engine/board_bits.h"
#include "engine/skip_memo.h"

namespace shudu {

// The places of every digit on every line as bit sets, for the quick tests of the finned and
// Franken fish. Lines and cover lines count from 0 here. covers[o][d][l]: orientation o (0: rows
// are the base lines and columns the cover lines, 1: the reverse), digit d, base line l; bit c
// is set where base line l allows d on cover line c.
//
// A box is named by the group of its base lines and the group of its cover lines (line / 3).
struct LinePlaces {
  LinePlaces() = default;
  explicit LinePlaces(const BoardBits& bits) { Read(bits); }
  void Read(const BoardBits& bits) {
    for (int d = 1; d <= 9; ++d) {
      const uint64_t low = bits.allows[d].low;
      const uint64_t high = bits.allows[d].high;
      uint16_t* rows = covers[0][d];
      uint16_t* columns = covers[1][d];
      unsigned by_column[9] = {};
      for (int row = 0; row < 9; ++row) {
        // Row r is records 9r … 9r + 8: row 7 spans the two words.
        const int first = 9 * row;
        const uint64_t word = first < 64 ? (low >> first) | (first > 55 ? high << (64 - first) : 0)
                                         : high >> (first - 64);
        const unsigned places = static_cast<unsigned>(word) & 0x1FF;
        rows[row] = static_cast<uint16_t>(places);
        // Without a branch per place: each column takes its bit of the row.
        for (int c = 0; c < 9; ++c) by_column[c] |= ((places >> c) & 1u) << row;
      }
      for (int c = 0; c < 9; ++c) columns[c] = static_cast<uint16_t>(by_column[c]);
    }
  }
  uint16_t covers[2][10][9] = {};
};

// The line places of the board last asked for on this thread, read again only when its
// candidates differ: the programs that run one after another on one board read them once.
// `generation` (if given) gets a number that changes whenever they are read again.
inline const LinePlaces& PlacesOf(const BoardBits& bits, uint64_t* generation = nullptr) {
  struct Memo {
    bool valid = false;
    uint64_t generation = 0;
    std::array<uint16_t, 81> open{};
    LinePlaces places;
  };
  thread_local Memo memo;
  if (!memo.valid || memo.open != bits.open) {
    memo.places.Read(bits);
    memo.open = bits.open;
    memo.valid = true;
    ++memo.generation;
  }
  if (generation != nullptr) *generation = memo.generation;
  return memo.places;
}

// The three lines (or cover lines) of the group of line `line`, one bit each.
constexpr unsigned GroupOfLine(int line) { return 7u << (line / 3 * 3); }
// The three lines of group g.
constexpr unsigned LinesOfGroup(int g) { return 7u << (3 * g); }
constexpr unsigned LineBit(int line) { return 1u << line; }
inline int PlaceCount(unsigned covers) { return std::popcount(covers); }

// The cover lines reached by the lines of `lines` (one bit each).
inline unsigned Reach(const uint16_t covers[9], unsigned lines) {
  unsigned reach = 0;
  for (; lines != 0; lines &= lines - 1) reach |= covers[std::countr_zero(lines)];
  return reach;
}

// The bits of a board as the programs' quick tests take it: the start bits on a clean table of a
// board that allows returning early, else none.
inline const BoardBits* QuickBits(const Board& board, const StartBits& bits) {
  return bits->clean && MayPassOver(board) ? &*bits : nullptr;
}

// The digits of `search` (bit d each) that the memo does not pass over; `passed_over` becomes
// true when `search` leaves out a digit that the memo would have searched.
inline unsigned DigitsLeft(const DigitSkips& skips, unsigned search, bool& passed_over) {
  unsigned left = 0;
  for (int d = 1; d <= 9; ++d) {
    if (skips.Skip(d)) continue;
    if ((search >> d & 1) != 0) {
      left |= 1u << d;
    } else {
      passed_over = true;
    }
  }
  return left;
}

// After a run that returned early on its quick test, leaving the table as it was, the digits the
// memo did not pass over gave nothing on their layouts now: remembered as a full run remembers
// them (DigitSkips::Finish), from the bits instead of a new reading of the table.
inline void RememberFruitless(Board& board, int program, const DigitSkips& skips,
                              const BoardBits& bits) {
  SkipMemo* memo = board.skip_memo;
  SkipMemo::DigitEntry* entries = memo != nullptr ? memo->digit(program, 0) : nullptr;
  if (entries == nullptr) return;
  for (int d = 1; d <= 9; ++d) {
    if (skips.Skip(d)) continue;
    SkipMemo::DigitEntry& e = entries[d];  // the program's entries lie in one array, by digit
    e.fruitless = true;
    e.layout.open = {bits.allows[d].low, bits.allows[d].high};
    e.layout.placed = {bits.holds[d].low, bits.holds[d].high};
  }
}

// The run of a program that searches each digit on its own, over rows as base lines and then
// over columns, with a quick test `may` per orientation and digit on the line places. The digits
// that gave nothing on the same layout before are passed over. On a clean table the quick test
// tells for each orientation and digit whether the search may remove anything; a digit it passes
// over is searched all the same once it was removed somewhere in the run, and when it passes
// over every digit the program returns at once, the memo remembering them.
//
// `search(t, left)` searches orientation t (kUnitRow or kUnitColumn) for the digits of `left`
// (bit d each) and returns those it removed; an orientation with no digit left is passed over,
// as it changes nothing that stays. `clear_marks` leaves the table as the full run leaves it:
// called at the end, and on an early return in place of the search.
template <class Search>
void RunByOrientation(Board& board, int program, bool (*may)(const uint16_t covers[9]),
                      void (*clear_marks)(CellTable& cells), Search search) {
  DigitSkips skips(board, program);
  unsigned may_remove[2] = {~0u, ~0u};
  const StartBits start(board);
  if (const BoardBits* bits = QuickBits(board, start)) {
    const LinePlaces& places = PlacesOf(*bits);
    for (int o = 0; o < 2; ++o) {
      may_remove[o] = 0;
      for (int d = 1; d <= 9; ++d) {
        if (!skips.Skip(d) && may(places.covers[o][d])) may_remove[o] |= 1u << d;
      }
    }
    if ((may_remove[0] | may_remove[1]) == 0) {
      clear_marks(board.cells);
      RememberFruitless(board, program, skips, *bits);
      PassedOver(board);
      return;
    }
  }
  unsigned removed = 0;
  bool passed_over = false;
  for (int t = kUnitRow; t <= kUnitColumn; ++t) {
    const unsigned left =
        DigitsLeft(skips, may_remove[t == kUnitRow ? 0 : 1] | removed, passed_over);
    if (left != 0) removed |= search(t, left);
  }
  clear_marks(board.cells);
  skips.Finish();
  if (passed_over) PassedOver(board);
}

}  // namespace shudu

#endif  // SHUDU_TECHNIQUES_FINNED_BITS_H_
