// The check before a puzzle enters the library: repeated digits by place, and the solution count
// held against the brute-force solver of the test support.
#include "library/puzzle_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/brute_force.h"

namespace shudu {
namespace {

PuzzleValues Values(std::string_view text) {
  PuzzleValues v{};
  for (int i = 0; i < 81; ++i) v[i] = text[i] >= '1' && text[i] <= '9' ? text[i] - '0' : 0;
  return v;
}

constexpr char kPuzzle[] =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
constexpr char kSolution[] =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

TEST(PuzzleCheck, NamesTheFirstRepeatedDigitAndCountsSolutions) {
  struct Case {
    std::string puzzle;
    PuzzleCheck::Problem problem;
    int solutions;
    const char* text;
  };
  auto with = [](int index, char digit) {
    std::string p = kPuzzle;
    p[index] = digit;
    return p;
  };
  const Case cases[] = {
      {kPuzzle, PuzzleCheck::Problem::kNone, 1, ""},
      {kSolution, PuzzleCheck::Problem::kNone, 1, ""},
      {std::string(81, '0'), PuzzleCheck::Problem::kSeveralSolutions, 2,
       "此题不止一个解，不能保存。"},
      {with(2, '1'), PuzzleCheck::Problem::kNoSolution, 0, "此题无解，不能保存。"},
      // r1c3 = 5 meets r1c1 in its row before its box.
      {with(2, '5'), PuzzleCheck::Problem::kRepeatedDigit, 0, "第1行有两个5，不能保存。"},
      {with(72, '5'), PuzzleCheck::Problem::kRepeatedDigit, 0, "第1列有两个5，不能保存。"},
      {with(10, '8'), PuzzleCheck::Problem::kRepeatedDigit, 0, "第1宫有两个8，不能保存。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.puzzle);
    const PuzzleCheck check = CheckPuzzle(Values(c.puzzle));
    EXPECT_EQ(check.problem, c.problem);
    EXPECT_EQ(check.solutions, c.solutions);
    EXPECT_EQ(RefusalText(check), c.text);
  }
}

// The counter held against the brute force on boards with one solution (the hard set), with
// several (the same with some givens removed: the hard puzzles are minimal) and with none (an
// open cell given a digit that neither clashes with the givens nor is the solution's).
TEST(PuzzleCheck, AgreesWithTheBruteForceSolver) {
  const std::vector<std::string> lines =
      testing::ReadPuzzleLines(std::string(SHUDU_SOURCE_DIR) + "/data/hard.txt", 60);
  ASSERT_EQ(lines.size(), 60u);
  auto expect_agreement = [](const PuzzleValues& v, const std::string& what) {
    EXPECT_EQ(CountSolutions(v), testing::SolveBruteForce(v).solutions) << what;
  };
  for (const std::string& line : lines) {
    const PuzzleValues puzzle = Values(line);
    ASSERT_EQ(CountSolutions(puzzle), 1) << line;
    for (int removed : {1, 3, 12}) {
      PuzzleValues v = puzzle;
      for (int i = 0, left = removed; i < 81 && left > 0; ++i) {
        if (v[i] != 0) {
          v[i] = 0;
          --left;
        }
      }
      expect_agreement(v, line + " without its first " + std::to_string(removed) + " givens");
    }
    const testing::DigitGrid solution = testing::SolveBruteForce(puzzle).solution;
    for (int i = 0; i < 81; ++i) {
      if (puzzle[i] != 0) continue;
      for (int d = 1; d <= 9; ++d) {
        PuzzleValues v = puzzle;
        v[i] = d;
        if (d == solution[i] || CheckPuzzle(v).problem == PuzzleCheck::Problem::kRepeatedDigit) {
          continue;
        }
        expect_agreement(v, line + " with " + std::to_string(d) + " in cell " + std::to_string(i));
        break;
      }
      break;
    }
  }
}

}  // namespace
}  // namespace shudu
