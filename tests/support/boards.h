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

// The candidates grid of 81 tokens in record order, as BoardFromCandidates reads it.
std::string GridOfTokens(const std::vector<std::string>& tokens);

// The candidates of a cell as digits in ascending order ("" for a placed cell).
std::string CandidateDigits(const CellRecord& cell);

// A solving state of the hard puzzle
// 032700500000001000006092408065400000098000000400000086300000900059004620000050004 that the
// tests of several families share: the programs registered before theirs leave it with findings
// for many of them.
inline constexpr const char* kHardPuzzleState =
    "189 3 2 7 4 68 5 169 19\n"
    "5789 478 47 3568 368 1 237 3679 2379\n"
    "157 17 6 35 9 2 4 137 8\n"
    "127 6 5 4 12378 378 1237 1379 12379\n"
    "127 9 8 1236 12367 367 1237 4 5\n"
    "4 127 3 9 127 5 127 8 6\n"
    "3 12478 147 1268 12678 678 9 5 17\n"
    "178 5 9 138 1378 4 6 2 137\n"
    "6 127 17 123 5 9 8 137 4\n";

// Record of the cell with this code.
inline CellRecord& Cell(shudu::Board& board, int code) {
  return board.cells.Record(RecordOfCode(code));
}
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
std::vector<shudu::Board> SolvingStates(std::string_view puzzle,
                                        std::span<const ProgramEntry> programs, int limit = 1000);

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
