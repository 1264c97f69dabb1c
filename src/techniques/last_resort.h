// What the files of the last resort (程序57) share: last_resort_sets.cc finds the almost locked
// sets of the units and their exits, last_resort.cc walks the chains of those sets and makes the
// elimination, and last_resort_verify.cc decides by a nested solve whether it stays.
#ifndef SHUDU_TECHNIQUES_LAST_RESORT_H_
#define SHUDU_TECHNIQUES_LAST_RESORT_H_

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/board_bits.h"
#include "engine/cell_table.h"
#include "engine/unit_geometry.h"

namespace shudu::last_resort {

// The unit of type t of a record (0 … 80).
inline int UnitOf(int t, int record) { return kUnitGeometry.unit_of[t][record]; }

// A cell holds d as a candidate (unsolved, flag open).
inline bool Holds(const NumericFields& r, int d) { return r.c[0] == 0 && r.a[d] == 0; }

// An almost locked set as its PatternList: two characters per cell, at most nine cells.
struct SetText {
  std::array<char, 18> text{};
  int size = 0;
  void Add(int code) {
    text[size++] = static_cast<char>('0' + code / 10);
    text[size++] = static_cast<char>('0' + code % 10);
  }
  int cells() const { return size / 2; }
  std::string_view view() const { return std::string_view(text.data(), size); }
};

// The almost locked sets of every unit and their exits, records 0 … 80.
struct SetExits {
  // The exits by unit type: their cells, and per record the exit digit (0 = none).
  std::array<BoardCells, 4> exits{};
  std::array<std::array<uint8_t, 81>, 4> exit_digit{};
  // Per record the number of unit types in which it is an exit.
  std::array<uint8_t, 81> exit_types{};
  // Per unit type and unit the set's cells (none where the unit has no set with exits).
  std::array<std::array<SetText, 10>, 4> sets{};
};

// Reduces each unit's cells of at most five candidates, as the candidates stand in `bits` (or,
// on a table that is not clean, in `cells`), and records the sets that are left with exits.
void FindSets(const BoardBits& bits, const CellTable& cells, SetExits& found);

// Whether the elimination just made on the board stays: some valid grid is left within the
// candidates, and the nested solve with the driver's catalogue, run on a copy of the board,
// fills it.
bool EliminationVerified(const Board& board);

}  // namespace shudu::last_resort

#endif  // SHUDU_TECHNIQUES_LAST_RESORT_H_
