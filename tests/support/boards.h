#ifndef SHUDU_TESTS_SUPPORT_BOARDS_H_
#define SHUDU_TESTS_SUPPORT_BOARDS_H_

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/cell_table.h"
#include "engine/technique.h"

namespace shudu::testing {

// A board as the drivers hand it to a technique program: the puzzle (81 characters, 1-9 given,
// 0 or . empty) loaded and every given propagated, f fields cleared, RecordOrder.
shudu::Board BoardFromGivens(std::string_view puzzle);

// A board from a candidates grid: 81 whitespace-separated tokens in record order, each the
// candidates of an empty cell ("128") or, as one digit, a placed cell. Placed cells are loaded
// and propagated as the drivers would; then every empty cell keeps only its token's digits.
shudu::Board BoardFromCandidates(std::string_view grid);

// The candidates grid of a table, nine tokens a line (placed cells as their digit).
std::string CandidatesGrid(const CellTable& cells);

// The candidates of a cell as digits in ascending order ("" for a placed cell).
std::string CandidateDigits(const CellRecord& cell);

// Record of the cell with this code.
inline CellRecord& Cell(shudu::Board& board, int code) { return board.cells.Record(RecordOfCode(code)); }
inline const CellRecord& Cell(const shudu::Board& board, int code) {
  return board.cells.Record(RecordOfCode(code));
}

// (cell code, digit) of every candidate that `after` lacks and `before` had, in record order.
std::vector<std::pair<int, int>> Removals(const CellTable& before, const CellTable& after);

// The placed digits of the table as 81 characters (0 for empty).
std::string PlacedDigits(const CellTable& cells);

// Runs the drivers' step order (propagation, naked single, hidden single, then the given programs
// in order until one makes progress) from the puzzle's start until it is solved or stuck, and
// returns every board on which a technique program was about to be tried (f1 cleared), at most
// `limit` of them.
std::vector<shudu::Board> SolvingStates(std::string_view puzzle, std::span<const ProgramEntry> programs,
                                 int limit = 1000);

// The registered programs that the drivers run from the catalogue: all but the teaching hint
// 程序60, which marks candidates without removing any.
std::vector<ProgramEntry> SolvingPrograms();

// The built-in catalogue with every registered program, as the last resort's nested solve walks
// it (the drivers hand their own; tests use this one).
const CatalogueSteps& DefaultCatalogueSteps();

// One driver step as above on `board`; returns false when nothing applied. Programs that solve
// on by themselves get DefaultCatalogueSteps().
bool DriverStep(shudu::Board& board, std::span<const ProgramEntry> programs);

}  // namespace shudu::testing

#endif  // SHUDU_TESTS_SUPPORT_BOARDS_H_
