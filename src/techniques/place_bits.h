// The places of each digit as bit sets, for the quick tests of the programs that follow one digit
// through lines and boxes with few places (the strong-link chains, the skyscraper family, the
// single-digit chains and simple colouring).
//
// Such a test replays a program's search on the bits of the board as the run starts, as far as
// the search goes before its first removal: until then the table holds just those candidates,
// and the scratch marks the search sets are followed as bit sets of their own. A replay that
// meets no removal shows that the run leaves the table as it was; one that meets a removal tells
// where the run's first finding is made, and the run may pass over the searches before it (they
// change nothing).
//
// Records are 0-based here (bit r of a BoardCells), as in board_bits.h.
#ifndef SHUDU_TECHNIQUES_PLACE_BITS_H_
#define SHUDU_TECHNIQUES_PLACE_BITS_H_

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <optional>

#include "engine/board_bits.h"
#include "engine/candidate_index.h"
#include "engine/cell_table.h"
#include "engine/skip_memo.h"
#include "engine/unit_geometry.h"

namespace shudu {

// Unit number of type t (1 box, 2 row, 3 column) of record r.
inline int UnitOf(int t, int r) { return kUnitGeometry.unit_of[t][r]; }

// The cells of unit u of type t; no cells for unit 0.
inline BoardCells CellsOf(int t, int u) {
  return u >= 1 && u <= 9 ? kUnitCells[t][u] : BoardCells{};
}

// Visits the records of a set in record order.
template <class F>
inline void ForEachCell(BoardCells s, F&& visit) {
  for (uint64_t w = s.low; w != 0; w &= w - 1) visit(std::countr_zero(w));
  for (uint64_t w = s.high; w != 0; w &= w - 1) visit(64 + std::countr_zero(w));
}

// The same, stopping at the first visit that returns true; returns whether one did.
template <class F>
inline bool AnyCell(BoardCells s, F&& visit) {
  for (uint64_t w = s.low; w != 0; w &= w - 1) {
    if (visit(std::countr_zero(w))) return true;
  }
  for (uint64_t w = s.high; w != 0; w &= w - 1) {
    if (visit(64 + std::countr_zero(w))) return true;
  }
  return false;
}

// The record of a set first in column order (the left column top to bottom, then the next); -1
// when the set is empty.
inline int FirstByColumn(BoardCells s) {
  int best = -1;
  ForEachCell(s, [&best](int r) {
    if (best < 0 || r % 9 < best % 9 || (r % 9 == best % 9 && r < best)) best = r;
  });
  return best;
}

// The first `n` records of a set in record order, -1 for those the set lacks.
inline void FirstCells(BoardCells s, int n, int* out) {
  for (int i = 0; i < n; ++i) {
    if (s.empty()) {
      out[i] = -1;
      continue;
    }
    out[i] = s.First();
    s.Remove(out[i]);
  }
}

// Whether the quick tests may stand for the program's run on this board: the bits describe the
// table, the unit keys are those of a loaded board, and the board lets programs return early.
inline bool QuickTestsApply(const Board& board, const BoardBits& bits) {
  return bits.clean && board.cells.units_indexed() && MayPassOver(board);
}

// One place of a digit seen from an orientation: lines of type `line_type`, covers the other line
// type.
struct BitPlace {
  int record = -1;
  int box = 0;
  int line = 0;
  int cover = 0;
};
inline BitPlace PlaceOf(int record, int line_type) {
  if (record < 0) return {};
  return {record, UnitOf(kUnitBox, record), UnitOf(line_type, record),
          UnitOf(line_type == kUnitRow ? kUnitColumn : kUnitRow, record)};
}

// The record where line `line` of type line_type meets cover line `cover`.
inline int RecordAt(int line_type, int line, int cover) {
  return line_type == kUnitRow ? (line - 1) * 9 + cover - 1 : (cover - 1) * 9 + line - 1;
}

// Per digit and unit the places as a mask, and per unit type and digit the units with exactly two
// (three) places, bit u for unit u. In a row, bit c of the mask is the place in column c; in a
// column, bit r the place in row r (boxes have their counts only). Only the digits asked for are
// read; the others have no places.
struct FewPlaces {
  explicit FewPlaces(const BoardBits& bits, unsigned digits = 0x3FE) {
    for (unsigned ds = digits & 0x3FE; ds != 0; ds &= ds - 1) Read(bits, std::countr_zero(ds));
  }
  bool Two(int t, int u, int d) const { return (two[t][d] >> u) & 1u; }
  bool Three(int t, int u, int d) const { return (three[t][d] >> u) & 1u; }
  // The places of d in line u of type t (2 row, 3 column) by their cover line; 0 for unit 0.
  unsigned Covers(int t, int u, int d) const { return u >= 1 && u <= 9 ? places[d][t][u] : 0; }
  std::array<std::array<std::array<uint16_t, 10>, 4>, 10> places{};
  std::array<std::array<uint16_t, 10>, 4> two{};
  std::array<std::array<uint16_t, 10>, 4> three{};

  // Reads the places of digit d.
  void Read(const BoardBits& bits, int d) {
    const uint64_t low = bits.allows[d].low, high = bits.allows[d].high;
    auto& m = places[d];
    // Rows: nine bits each, the eighth across the two words.
    unsigned row[9];
    for (int r = 0; r < 7; ++r) row[r] = static_cast<unsigned>(low >> (9 * r)) & 0x1FF;
    row[7] = static_cast<unsigned>((low >> 63) | (high << 1)) & 0x1FF;
    row[8] = static_cast<unsigned>(high >> 8) & 0x1FF;
    // Columns: the first seven rows gathered by one multiplication (the bits 9k + 8j it sums
    // are all different, so nothing carries), the last two row by row.
    constexpr uint64_t kColumnBits = 0x0040201008040201;  // bits 0, 9, … 54
    constexpr uint64_t kGather = 0x0001010101010101;      // bits 0, 8, … 48
    unsigned two_rows = 0, three_rows = 0, two_columns = 0, three_columns = 0;
    unsigned two_boxes = 0, three_boxes = 0;
    for (int c = 0; c < 9; ++c) {
      const unsigned top =
          static_cast<unsigned>((((low >> c) & kColumnBits) * kGather) >> 48) & 0x7F;
      const unsigned column = top | ((row[7] >> c) & 1u) << 7 | ((row[8] >> c) & 1u) << 8;
      m[kUnitColumn][c + 1] = static_cast<uint16_t>(column << 1);
      const int n = std::popcount(column);
      two_columns |= static_cast<unsigned>(n == 2) << (c + 1);
      three_columns |= static_cast<unsigned>(n == 3) << (c + 1);
    }
    for (int r = 0; r < 9; ++r) {
      m[kUnitRow][r + 1] = static_cast<uint16_t>(row[r] << 1);
      const int n = std::popcount(row[r]);
      two_rows |= static_cast<unsigned>(n == 2) << (r + 1);
      three_rows |= static_cast<unsigned>(n == 3) << (r + 1);
    }
    // Boxes: per band the three rows' bits of each stack.
    for (int band = 0; band < 3; ++band) {
      const unsigned a = row[3 * band], b = row[3 * band + 1], c = row[3 * band + 2];
      for (int stack = 0; stack < 3; ++stack) {
        const int shift = 3 * stack;
        const int n = std::popcount((a >> shift) & 7u) + std::popcount((b >> shift) & 7u) +
                      std::popcount((c >> shift) & 7u);
        const int box = 3 * band + stack + 1;
        two_boxes |= static_cast<unsigned>(n == 2) << box;
        three_boxes |= static_cast<unsigned>(n == 3) << box;
      }
    }
    two[kUnitBox][d] = static_cast<uint16_t>(two_boxes);
    three[kUnitBox][d] = static_cast<uint16_t>(three_boxes);
    two[kUnitRow][d] = static_cast<uint16_t>(two_rows);
    three[kUnitRow][d] = static_cast<uint16_t>(three_rows);
    two[kUnitColumn][d] = static_cast<uint16_t>(two_columns);
    three[kUnitColumn][d] = static_cast<uint16_t>(three_columns);
  }
};

// The places of the digits asked for (bit d), kept per thread for the next program that asks on
// the same candidates: the programs of one catalogue walk all start on the same board. The places
// of a digit are a function of the cells that allow it alone, so an entry read from the same
// cells is the one a new reading would give. Only the digits asked for may be read from the
// answer; it stays valid until the thread asks again.
inline const FewPlaces& PlacesOf(const BoardBits& bits, unsigned digits) {
  thread_local FewPlaces kept(bits, 0);
  thread_local std::array<BoardCells, 10> read_from{};
  thread_local unsigned read = 0;
  for (unsigned ds = digits & 0x3FE; ds != 0; ds &= ds - 1) {
    const int d = std::countr_zero(ds);
    if ((read >> d & 1u) != 0 && read_from[d] == bits.allows[d]) continue;
    kept.Read(bits, d);
    read_from[d] = bits.allows[d];
    read |= 1u << d;
  }
  return kept;
}

// The lowest and highest bit of a mask that is not 0.
inline int LowBit(unsigned m) { return std::countr_zero(m); }
inline int HighBit(unsigned m) { return 31 - std::countl_zero(m); }

// The box of the cell where line `line` of type line_type meets cover line `cover`.
inline int BoxAt(int line_type, int line, int cover) {
  return line_type == kUnitRow ? BoxOf(line, cover) : BoxOf(cover, line);
}

// The memo of fruitless digits (skip_memo.h) as a run that returns on its replay uses it: the
// digits it passes over, as DigitSkips would, and when the replay shows that the run finds
// nothing, every digit searched remembered as fruitless on its layout, as DigitSkips::Finish
// would after the full run (which leaves every layout as it was).
class ReplayDigits {
 public:
  ReplayDigits(Board& board, const BoardBits& bits, int program) : memo_(board.skip_memo) {
    SkipMemo::DigitEntry* const first = memo_ != nullptr ? memo_->digit(program, 1) : nullptr;
    if (first == nullptr || !bits.clean) {
      memo_ = nullptr;
      return;
    }
    // A program's entries are one array by digit: the program is looked up once.
    for (int d = 1; d <= 9; ++d) {
      entries_[d] = first + (d - 1);
      assert(entries_[d] == memo_->digit(program, d));
      layouts_[d].open = {bits.allows[d].low, bits.allows[d].high};
      layouts_[d].placed = {bits.holds[d].low, bits.holds[d].high};
      if (entries_[d]->fruitless && entries_[d]->layout == layouts_[d]) skipped_ |= 1u << d;
    }
  }
  // The digits (bit d) passed over.
  unsigned skipped() const { return skipped_; }
  // The run finds nothing: it returns at once.
  void Fruitless() { Finish(0); }
  // The end of a run that changed the digits in `changed` and no others: every digit searched
  // and left as it was gave nothing (DigitSkips::Finish).
  void Finish(unsigned changed) {
    if (memo_ == nullptr) return;
    if (skipped_ != 0) ++memo_->skipping_runs;
    for (int d = 1; d <= 9; ++d) {
      if ((skipped_ >> d & 1u) != 0) continue;
      entries_[d]->fruitless = (changed >> d & 1u) == 0;
      entries_[d]->layout = layouts_[d];
    }
  }

 private:
  SkipMemo* memo_;
  unsigned skipped_ = 0;
  std::array<SkipMemo::DigitEntry*, 10> entries_{};
  std::array<DigitLayout, 10> layouts_{};
};

// Sets the scratch marks b<first> … b<last> to 0 on every cell, as a run that clears them on the
// whole table leaves them (the hidden single's marks on its cell go too).
inline void ClearMarks(CellTable& cells, int first, int last) {
  for (int n = 1; n <= cells.size(); ++n) {
    CellRecord& r = cells.Record(n);
    int any = 0;
    for (int k = first; k <= last; ++k) any |= r.b[k];
    if (any == 0) continue;
    for (int k = first; k <= last; ++k) r.b[k] = 0;
  }
}

// A run that replays its searches: on when the quick tests apply (the run then counts as one
// that passes searches over). A search of one digit may be decided by its replay while the run
// has written nothing of that digit (Touch) since it began.
class Replay {
 public:
  Replay(Board& board, const BoardBits& bits, int program)
      : on_(QuickTestsApply(board, bits)), bits_(&bits) {
    if (!on_) return;
    memo_.emplace(board, bits, program);
    few_ = &PlacesOf(bits, ~memo_->skipped());
    PassedOver(board);
  }
  bool on() const { return on_; }
  // The cells that allow each digit not written since the run began (or since Refresh).
  const BoardBits& bits() const { return *bits_; }
  const FewPlaces& few() const { return *few_; }
  // For a run that takes its unit totals anew at the start of a pass: the digits written so far
  // are read again from the table, so that their searches in the pass may be replayed as well
  // (the totals the pass takes are those of the table as it is now).
  void Refresh(const CellTable& cells) {
    if (!on_ || touched_ == 0) return;
    Reread(cells, touched_);
    touched_ = 0;
  }
  // For such a run, after a search of digit d in a pass over lines of type t that may have
  // written d: d is read again from the table, and its later searches in the pass are replayed
  // while the lines of type t with two (three) places of d are still those the pass's totals
  // counted (`two`, `three`); a line whose places went is then no line of them, and every line
  // of them still has the very places it had. Else d's searches in the pass run on the table.
  void Wrote(const CellTable& cells, int d, int t, unsigned two, unsigned three) {
    Touch(d);
    if (!on_) return;
    Reread(cells, 1u << d);
    if (few_->two[t][d] == two && few_->three[t][d] == three) touched_ &= ~(1u << d);
  }
  unsigned skipped() const { return memo_ ? memo_->skipped() : 0; }
  // The replay shows that the run finds nothing.
  void Fruitless() { memo_->Fruitless(); }
  // The end of a run that replayed: a digit is written only after its replay showed a removal,
  // so the digits written are those changed.
  void Finish() { memo_->Finish(written_); }
  bool Fresh(int d) const { return on_ && (touched_ >> d & 1u) == 0; }
  void Touch(int d) {
    touched_ |= 1u << d;
    written_ |= 1u << d;
  }
  // The digits (bit d) the run may have written so far.
  unsigned touched() const { return touched_; }

 private:
  // Reads the cells that allow the digits in `digits` from the table, and their places. A run
  // writes a candidate flag only to remove the candidate (RemoveCandidate) and places nothing,
  // so the cells that allow d now are among those that did when d was last read: only those are
  // read again.
  void Reread(const CellTable& cells, unsigned digits) {
    if (!live_) live_.emplace(*bits_);
    bits_ = &*live_;
    for (unsigned ds = digits; ds != 0; ds &= ds - 1) {
      const int d = std::countr_zero(ds);
      const BoardCells was = live_->allows[d];
      BoardCells now;
      ForEachCell(was, [&](int i) {
        const CellRecord& r = cells.Record(i + 1);
        if (r.c[0] == 0 && r.a[d] == 0) now.Add(i);
      });
      live_->allows[d] = now;
    }
    few_ = &PlacesOf(*live_, ~memo_->skipped());
  }

  bool on_;
  const BoardBits* bits_;
  std::optional<BoardBits> live_;
  const FewPlaces* few_ = nullptr;
  std::optional<ReplayDigits> memo_;
  unsigned touched_ = 0;
  unsigned written_ = 0;  // every digit touched, whether read again since or not
};

// The memo of a run that searches: DigitSkips, or the replay's own while the run replays.
class RunSkips {
 public:
  RunSkips(Board& board, int program, Replay& replay) : replay_(replay) {
    if (!replay.on()) skips_.emplace(board, program);
  }
  bool Skip(int d) const { return skips_ ? skips_->Skip(d) : (replay_.skipped() >> d & 1u) != 0; }
  void Finish() {
    if (skips_) {
      skips_->Finish();
    } else {
      replay_.Finish();
    }
  }

 private:
  Replay& replay_;
  std::optional<DigitSkips> skips_;
};

// The first search, in the order pass (rows, then columns, `passes` of them), line, digit, from
// a line with two places of its digit that removes anything (removes(line type, line, digit)):
// its position pass * 81 + (line - 1) * 9 + digit - 1, or kNoFinding. Digits in `skipped` are
// passed over.
template <class Removes>
int FirstFromTwoPlaces(const FewPlaces& few, unsigned skipped, int passes, Removes removes);

// The unit totals of one unit type that a run takes (UnitTotals on the view ordered by the unit
// key, which it leaves active), as far as the searches ask for them: whether a unit has two
// places of a digit (total 7) or three (total 6). While the run replays, the totals of a digit
// it has not written are the counts of the bits it started on, and those of a digit it may have
// written are summed from the table's cells; a run that does not replay takes UnitTotals.
class UnitTotalsOf {
 public:
  static constexpr int kTwoPlaces = 7, kThreePlaces = 6;
  UnitTotalsOf(CellTable& cells, int t, const Replay& replay) {
    cells.OrderBy(UnitKey(t));
    if (!replay.on()) {
      table_ = cells.UnitTotals(UnitKey(t));
      return;
    }
    two_ = replay.few().two[t];
    three_ = replay.few().three[t];
    from_bits_ = true;
    written_ = replay.touched();
    for (unsigned ds = written_; ds != 0; ds &= ds - 1) {
      const int d = std::countr_zero(ds);
      for (int u = 1; u <= 9; ++u) {
        int total = 0;
        for (const uint8_t r : kUnitGeometry.records[t][u]) total += cells.Record(r + 1).a[d];
        sums_[d][u] = static_cast<int8_t>(total);
      }
    }
  }
  // The total of a<d> over the unit's cells; a total taken from the bits that is neither 7 nor 6
  // reads as -1.
  int Total(int u, int d) const {
    if (!from_bits_) return table_.Record(u).a[d];
    if ((written_ >> d & 1u) != 0) return sums_[d][u];
    return (two_[d] >> u & 1u) != 0 ? kTwoPlaces : (three_[d] >> u & 1u) != 0 ? kThreePlaces : -1;
  }
  // The units (bit u) whose totals read two (three) places of a digit not written before.
  unsigned Two(int d) const { return two_[d]; }
  unsigned Three(int d) const { return three_[d]; }

 private:
  bool from_bits_ = false;
  std::array<uint16_t, 10> two_{}, three_{};  // per digit, from the bits
  unsigned written_ = 0;
  std::array<std::array<int8_t, 10>, 10> sums_;  // per written digit and unit
  TotalsTable table_;
};

// Where a run starts: the position of the first search (in the run's own loop order) that can
// remove anything, kNoFinding when none can. A run passes over the searches before it.
inline constexpr int kNoFinding = 1 << 30;

template <class Removes>
int FirstFromTwoPlaces(const FewPlaces& few, unsigned skipped, int passes, Removes removes) {
  for (int pass = 0; pass < passes; ++pass) {
    const int t = pass == 0 ? kUnitRow : kUnitColumn;
    int best = kNoFinding;
    for (int d = 1; d <= 9; ++d) {
      if ((skipped >> d & 1u) != 0) continue;
      for (unsigned lines = few.two[t][d]; lines != 0; lines &= lines - 1) {
        const int l = std::countr_zero(lines);
        const int at = pass * 81 + (l - 1) * 9 + d - 1;
        if (at >= best) break;
        if (removes(t, l, d)) {
          best = at;
          break;
        }
      }
    }
    if (best != kNoFinding) return best;
  }
  return kNoFinding;
}

}  // namespace shudu

#endif  // SHUDU_TECHNIQUES_PLACE_BITS_H_
