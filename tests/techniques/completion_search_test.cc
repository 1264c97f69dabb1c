// The completion search the last resort uses to skip a nested solve that cannot fill the board,
// and the singles test with which it skips one that fills it.
#include "techniques/completion_search.h"

#include <gtest/gtest.h>

#include <string>

#include "support/boards.h"
#include "support/brute_force.h"

namespace shudu {
namespace {

constexpr char kPuzzle[] =
    "075104090400090100016002030609300004000000800054000000200050706500030000000206000";

// On a puzzle with one solution, taking a candidate away leaves a completion exactly when the
// candidate is not the solution's digit of its cell.
TEST(CompletionSearch, OneCandidateTakenAwayFromAPuzzleWithOneSolution) {
  const testing::BruteForceResult solved = testing::SolveBruteForce(*testing::ParsePuzzle(kPuzzle));
  ASSERT_EQ(solved.solutions, 1);
  const Board start = testing::BoardFromGivens(kPuzzle);
  EXPECT_TRUE(HasCompletion(start.cells));
  for (int n = 1; n <= 81; ++n) {
    if (start.cells.Record(n).c[0] != 0) continue;
    for (int d = 1; d <= 9; ++d) {
      if (start.cells.Record(n).a[d] != 0) continue;
      Board board = start;
      CellRecord& r = board.cells.Record(n);
      r.a[d] = 1;
      r.b[0] += 1;
      const bool solution_digit = solved.solution[n - 1] == d;
      EXPECT_EQ(HasCompletion(board.cells), !solution_digit) << "cell " << r.a[0] << " digit " << d;
    }
  }
}

TEST(CompletionSearch, BoardsWithoutAValidGrid) {
  // Two 5s placed in one row.
  EXPECT_FALSE(HasCompletion(testing::BoardFromGivens("55" + std::string(79, '0')).cells));
  // An empty cell without candidates.
  Board board = testing::BoardFromGivens(std::string(81, '0'));
  for (int d = 1; d <= 9; ++d) board.cells.Record(40).a[d] = 1;
  EXPECT_FALSE(HasCompletion(board.cells));
  // The last cell of a row whose other cells hold 1 … 8 offered only 1, a digit of its row.
  Board no_nine = testing::BoardFromGivens("12345678" + std::string(73, '0'));
  CellRecord& last = no_nine.cells.Record(9);
  last.a[9] = 1;
  last.a[1] = 0;
  EXPECT_FALSE(HasCompletion(no_nine.cells));
}

TEST(CompletionSearch, AnEmptyBoardAndAFullGridHaveOne) {
  EXPECT_TRUE(HasCompletion(testing::BoardFromGivens(std::string(81, '0')).cells));
  const testing::BruteForceResult solved = testing::SolveBruteForce(*testing::ParsePuzzle(kPuzzle));
  std::string grid;
  for (int v : solved.solution) grid += static_cast<char>('0' + v);
  EXPECT_TRUE(HasCompletion(testing::BoardFromGivens(grid).cells));
}

// Singles alone: a puzzle they solve, one they do not, and boards the answer cannot be read from
// (a placed digit its peers still allow, unless the cell waits to be propagated, b1 = 1; a table
// that is not clean).
TEST(CompletionSearch, SinglesFill) {
  constexpr char kSinglesSolve[] =
      "000095000000400530406018000009542007502600000080070320000960210300051480900034706";
  constexpr char kSinglesStick[] =
      "082009000000104200000700005005400001020000700009003002000300040700000903008500000";
  EXPECT_TRUE(SinglesFill(testing::BoardFromGivens(kSinglesSolve).cells));
  EXPECT_FALSE(SinglesFill(testing::BoardFromGivens(kSinglesStick).cells));
  EXPECT_FALSE(SinglesFill(testing::BoardFromGivens(kPuzzle).cells));

  // The first empty cell of the easy puzzle gets its solution digit placed, unpropagated.
  const testing::BruteForceResult solved =
      testing::SolveBruteForce(*testing::ParsePuzzle(kSinglesSolve));
  ASSERT_EQ(solved.solutions, 1);
  for (const int b1 : {0, 1}) {
    Board board = testing::BoardFromGivens(kSinglesSolve);
    CellRecord& r = board.cells.Record(1);
    ASSERT_EQ(r.c[0], 0);
    r.c[0] = solved.solution[0];
    for (int d = 1; d <= 9; ++d) r.a[d] = 1;
    r.b[0] = 9;
    r.b[1] = b1;
    EXPECT_EQ(SinglesFill(board.cells), b1 == 1) << "b1 " << b1;
  }
  Board odd = testing::BoardFromGivens(kSinglesSolve);
  odd.cells.Record(1).a[1] = 2;
  EXPECT_FALSE(SinglesFill(odd.cells));
}

}  // namespace
}  // namespace shudu
