#ifndef SHUDU_ENGINE_BASE_PROGRAMS_H_
#define SHUDU_ENGINE_BASE_PROGRAMS_H_

#include <array>

#include "engine/candidate_index.h"
#include "engine/cell_table.h"

namespace shudu {

// The 81 digits of a puzzle in record order (0 = empty).
using PuzzleValues = std::array<int, 81>;

// 程序10: rewrites every record of the cell table from the puzzle's values (null: no puzzle is
// marked, the board loads empty). Givens get all flags set and b1 = 1, empty cells all candidates
// open and b1 = 2, every cell its code and geometry. Leaves RecordOrder with cell 91 current.
void LoadPuzzle(CellTable& cells, const PuzzleValues* values);

// 程序11: removes the digit of the current (placed) cell from its box, row and column, walking
// the caller's active order. Afterwards no cell is current.
void Propagate(CellTable& cells);
// The same, giving the records (0-based) it wrote to.
void Propagate(CellTable& cells, BoardCells& written);

// The drivers' bulk start: every placed cell, in record order, gets b1 = 3 and is propagated.
void PropagateAll(CellTable& cells);

// 程序12: places the only candidate of the first cell in record order that has one.
// Returns whether it placed a digit (the placed cell is then current).
bool NakedSingle(CellTable& cells);
// The same for a caller that knows `first`, the first record with b0 = 8 (0: none).
bool NakedSingleAt(CellTable& cells, int first);

// 程序13: places a digit that has one place in a box, row or column (box before row before
// column, then unit, then digit); the placed cell keeps b6 = unit and b7 = unit type.
// Returns whether it placed a digit.
bool HiddenSingle(CellTable& cells);
// The same for a caller that keeps an index of the table as it is now.
bool HiddenSingle(CellTable& cells, const CandidateIndex& index);

}  // namespace shudu

#endif  // SHUDU_ENGINE_BASE_PROGRAMS_H_
