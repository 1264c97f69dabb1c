// Balanced units, shared by the bivalue-grave programs (程序19, 程序60, 程序61, 程序62).
//
// A box, row or column is balanced when every digit has exactly two candidate places in it or
// none (then it is placed there): its total of a<d> is 7 or 9 for each d. On a board where every
// unit is balanced and every empty cell is bivalue the puzzle has two completions (a bivalue
// universal grave); the empty cells outside every balanced unit are the exceptional cells that
// keep the board away from it.
#ifndef SHUDU_TECHNIQUES_GRAVE_UNITS_H_
#define SHUDU_TECHNIQUES_GRAVE_UNITS_H_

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

// Empty cells outside every balanced unit (after MarkBalancedUnits).
inline bool Exceptional(const CellRecord& r) { return r.c[0] == 0 && r.b[6] == 0; }

}  // namespace shudu::grave

#endif  // SHUDU_TECHNIQUES_GRAVE_UNITS_H_
