#ifndef SHUDU_LIBRARY_PUZZLE_CHECK_H_
#define SHUDU_LIBRARY_PUZZLE_CHECK_H_

#include <string>

#include "engine/base_programs.h"

namespace shudu {

// What keeps a puzzle out of the library: a cell value that is no digit (a table file written
// elsewhere may hold any number in a wider field), a digit twice in one unit, no solution, or
// more than one (every uniqueness technique assumes exactly one).
struct PuzzleCheck {
  enum class Problem { kNone, kBadValue, kRepeatedDigit, kNoSolution, kSeveralSolutions };
  Problem problem = Problem::kNone;
  // For a bad value: the cell (0 … 80 in record order) and its value.
  int cell = -1;
  int value = 0;
  // For a repeated digit: the unit (UnitType 1 box, 2 row, 3 column, and its number) and digit.
  int unit_type = 0;
  int unit = 0;
  int digit = 0;
  // 0, 1 or 2 (two or more); 0 also when a digit repeats.
  int solutions = 0;

  bool ok() const { return problem == Problem::kNone; }
};

// The first cell whose value is outside 0 … 9; then the first given that repeats a digit of its
// row, column or box (cells in record order, each held against its row, column and box in that
// order); otherwise how many solutions the puzzle has (counting stops at two).
PuzzleCheck CheckPuzzle(const PuzzleValues& values);

// 0, 1 or 2 (= two or more) solutions of the givens; a puzzle whose givens already clash has 0.
// An exact search on bit masks that stops at the second solution.
int CountSolutions(const PuzzleValues& values);

// What is wrong, in the words of the message panel ("第1行有两个1", "此题无解", "此题不止一个解");
// empty for a sound puzzle.
std::string ProblemText(const PuzzleCheck& check);

// The message-panel text of a refused save ("第1行有两个1，不能保存。", "此题无解，不能保存。",
// "此题不止一个解，不能保存。"); empty for a sound puzzle.
std::string RefusalText(const PuzzleCheck& check);

// The same reason in the words of the command-line tool ("digit 1 twice in row 1", "no
// solution", "more than one solution"); empty for a sound puzzle.
std::string RefusalReason(const PuzzleCheck& check);

}  // namespace shudu

#endif  // SHUDU_LIBRARY_PUZZLE_CHECK_H_
