// Balanced units, shared by the bivalue-grave programs (程序19, 程序60, 程序61, 程序62).
//
// A box, row or column is balanced when every digit has exactly two candidate places in it or
// none (then it is placed there): its total of a<d> is 7 or 9 for each d. On a board where every
// unit is balanced and every empty cell is bivalue the puzzle has two completions (a bivalue
// universal grave); the empty cells outside every balanced unit are the exceptional cells that
// keep the board away from it.
#ifndef SHUDU_TECHNIQUES_GRAVE_UNITS_H_
#define SHUDU_TECHNIQUES_GRAVE_UNITS_H_

#include "engine/board_bits.h"
#include "engine/cell_table.h"

namespace shudu::grave {

// Whether a totals row over a whole unit is balanced.
bool IsBalanced(const NumericFields& totals);

// Which lines the marking examines after the boxes.
enum class Lines {
  kAll,           // every row and column, whatever is marked
  kUnmarkedOnly,  // only a row (column) none of whose cells a box (a box or a row) marked
};

// Clears b5, b6 and b7 on every cell, then sets b6 = 1 on every cell of a balanced unit: boxes
// 1 … 9, rows 1 … 9, columns 1 … 9. Leaves RecordOrder.
void MarkBalancedUnits(CellTable& cells, Lines lines);

// The cells MarkBalancedUnits marks, read from the bits of a clean board.
BoardCells BalancedUnitCells(const BoardBits& bits, Lines lines);

// The empty cells that the marking leaves unmarked, cells without candidates among them when
// `dead_cells_too` (the programs that take them out of the grave after the marking).
inline BoardCells ExceptionalCells(const BoardBits& bits, Lines lines, bool dead_cells_too) {
  BoardCells exceptional = bits.empty - BalancedUnitCells(bits, lines);
  if (dead_cells_too) {
    BoardCells open_somewhere;
    for (int d = 1; d <= 9; ++d) open_somewhere = open_somewhere | bits.allows[d];
    exceptional = exceptional | (bits.empty - open_somewhere);
  }
  return exceptional;
}

// Sets b5, b6 and b7 to 0 on every cell, as the programs leave them.
void ClearGraveMarks(CellTable& cells);

// Empty cells outside every balanced unit (after MarkBalancedUnits).
inline bool Exceptional(const CellRecord& r) { return r.c[0] == 0 && r.b[6] == 0; }

}  // namespace shudu::grave

#endif  // SHUDU_TECHNIQUES_GRAVE_UNITS_H_
