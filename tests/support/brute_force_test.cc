#include "support/brute_force.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace shudu::testing {
namespace {

// A minimal puzzle (24 givens) that singles alone do not solve, and its solution, found by a
// separate checker.
constexpr char kUnique[] =
    "032700500000001000006092408065400000098000000400000086300000900059004620000050004";
constexpr char kSolution[] =
    "932748561584631792716592438265483179198267345473915286341826957859174623627359814";
// kSolution with the rectangle r2c5, r2c8, r3c5, r3c8 (digits 3 and 9, in two boxes) emptied:
// the two digits can be swapped, so exactly two solutions remain.
constexpr char kTwoSolutions[] =
    "932748561584601702716502408265483179198267345473915286341826957859174623627359814";

DigitGrid Parse(const char* text) {
  const std::optional<DigitGrid> board = ParsePuzzle(text);
  EXPECT_TRUE(board.has_value()) << text;
  return board.value_or(DigitGrid{});
}

// Every box, row and column holds 1-9 once.
bool IsCompleteGrid(const DigitGrid& board) {
  for (int u = 0; u < 9; ++u) {
    int row = 0, column = 0, box = 0;
    for (int i = 0; i < 9; ++i) {
      row |= 1 << board[u * 9 + i];
      column |= 1 << board[i * 9 + u];
      box |= 1 << board[(u / 3) * 27 + (u % 3) * 3 + (i / 3) * 9 + i % 3];
    }
    if (row != 0x3FE || column != 0x3FE || box != 0x3FE) return false;
  }
  return true;
}

bool KeepsGivens(const DigitGrid& givens, const DigitGrid& solution) {
  for (int cell = 0; cell < 81; ++cell) {
    if (givens[cell] != 0 && givens[cell] != solution[cell]) return false;
  }
  return true;
}

TEST(SolveBruteForce, UniquePuzzleGivesItsSolution) {
  const BruteForceResult result = SolveBruteForce(Parse(kUnique));
  EXPECT_EQ(result.solutions, 1);
  EXPECT_EQ(FormatPuzzle(result.solution), kSolution);
}

TEST(SolveBruteForce, FullGridIsItsOwnOnlySolution) {
  const BruteForceResult result = SolveBruteForce(Parse(kSolution));
  EXPECT_EQ(result.solutions, 1);
  EXPECT_EQ(FormatPuzzle(result.solution), kSolution);
}

TEST(SolveBruteForce, CountsUpToTheLimit) {
  struct Case {
    const char* name;
    const char* board;
    int limit;
    int expected;
  };
  const std::string empty(81, '0');
  const Case cases[] = {
      {"swappable rectangle", kTwoSolutions, 2, 2},
      {"swappable rectangle, higher limit", kTwoSolutions, 5, 2},
      {"swappable rectangle, limit 1", kTwoSolutions, 1, 1},
      {"empty board", empty.c_str(), 2, 2},
      {"empty board, limit 5", empty.c_str(), 5, 5},
      {"empty board, limit 0 counts as 1", empty.c_str(), 0, 1},
      {"unique puzzle, higher limit", kUnique, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DigitGrid givens = Parse(c.board);
    const BruteForceResult result = SolveBruteForce(givens, c.limit);
    EXPECT_EQ(result.solutions, c.expected);
    EXPECT_TRUE(IsCompleteGrid(result.solution)) << FormatPuzzle(result.solution);
    EXPECT_TRUE(KeepsGivens(givens, result.solution));
  }
}

TEST(SolveBruteForce, ContradictionsHaveNoSolution) {
  struct Case {
    const char* name;
    int cell_a, digit_a, cell_b, digit_b;  // written onto an empty board
  };
  const Case cases[] = {
      {"same digit twice in a row", 0, 5, 8, 5},
      {"same digit twice in a column", 4, 7, 76, 7},
      {"same digit twice in a box", 30, 2, 50, 2},
      {"digit above 9", 10, 10, 0, 0},
      {"negative digit", 10, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DigitGrid givens{};
    givens[c.cell_a] = c.digit_a;
    givens[c.cell_b] = c.digit_b;
    EXPECT_EQ(SolveBruteForce(givens).solutions, 0);
  }

  // No two givens clash, but r1c1 sees 1-8 in its row and 9 in its column.
  DigitGrid dead_cell =
      Parse("012345678000000000000000000900000000000000000000000000000000000000000000000000000");
  EXPECT_EQ(SolveBruteForce(dead_cell).solutions, 0);

  // kUnique with a wrong 1 in r1c1: clashes with no given, yet nothing completes it.
  DigitGrid wrong_digit = Parse(kUnique);
  wrong_digit[0] = 1;
  const BruteForceResult result = SolveBruteForce(wrong_digit);
  EXPECT_EQ(result.solutions, 0);
  EXPECT_EQ(result.solution, DigitGrid{});
}

TEST(ParsePuzzle, AcceptsDigitsZerosAndDots) {
  std::string dotted = kUnique;
  for (char& ch : dotted) {
    if (ch == '0') ch = '.';
  }
  const std::optional<DigitGrid> board = ParsePuzzle(dotted);
  ASSERT_TRUE(board.has_value());
  EXPECT_EQ(FormatPuzzle(*board), kUnique);
  // Cell n is row n / 9 + 1, column n % 9 + 1: r1c2 = 3, r2c6 = 1.
  EXPECT_EQ((*board)[1], 3);
  EXPECT_EQ((*board)[14], 1);
}

TEST(ParsePuzzle, RejectsBadLines) {
  const std::string good = kUnique;
  const std::string bad[] = {
      "",
      good.substr(0, 80),
      good + "0",
      good.substr(0, 80) + "x",
      " " + good.substr(1),
      good.substr(0, 80) + "\r",
      good.substr(0, 40) + "-" + good.substr(41),
  };
  for (const std::string& line : bad) {
    EXPECT_FALSE(ParsePuzzle(line).has_value()) << '"' << line << '"';
  }
}

}  // namespace
}  // namespace shudu::testing
