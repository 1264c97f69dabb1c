#ifndef SHUDU_TECHNIQUES_FINNED_BITS_H_
#define SHUDU_TECHNIQUES_FINNED_BITS_H_

#include <bit>
#include <cstdint>

#include "engine/board_bits.h"

namespace shudu {

// The places of every digit on every line as bit sets, for the quick tests of the finned and
// Franken fish. Lines and cover lines count from 0 here. covers[o][d][l]: orientation o (0: rows
// are the base lines and columns the cover lines, 1: the reverse), digit d, base line l; bit c
// is set where base line l allows d on cover line c.
//
// A box is named by the group of its base lines and the group of its cover lines (line / 3).
struct LinePlaces {
  explicit LinePlaces(const BoardBits& bits) {
    for (int r = 0; r < 81; ++r) {
      const int row = r / 9;
      const int column = r % 9;
      for (unsigned open = bits.open[r]; open != 0; open &= open - 1) {
        const int d = std::countr_zero(open);
        covers[0][d][row] |= static_cast<uint16_t>(1u << column);
        covers[1][d][column] |= static_cast<uint16_t>(1u << row);
      }
    }
  }
  uint16_t covers[2][10][9] = {};
};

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

}  // namespace shudu

#endif  // SHUDU_TECHNIQUES_FINNED_BITS_H_
