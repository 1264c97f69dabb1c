#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "puzzle_generator.h"
#include "singles_solver.h"
#include "support/brute_force.h"

namespace shudu::tools {
namespace {

using testing::DigitGrid;
using testing::FormatPuzzle;
using testing::ParsePuzzle;
using testing::SolveBruteForce;

// Singles solve it, but neither naked singles alone nor hidden singles alone do (checked with a
// separate script), so a solver missing either kind fails on it.
constexpr char kNeedsBothSingles[] =
    "009000000000007021008063900601408000070000000402070009900820056005000000027000030";
// Minimal, unique, and stuck for singles after a few placements.
constexpr char kHard[] =
    "032700500000001000006092408065400000098000000400000086300000900059004620000050004";

DigitGrid Parse(const char* text) { return ParsePuzzle(text).value_or(DigitGrid{}); }

bool Agrees(const DigitGrid& partial, const DigitGrid& full) {
  for (int cell = 0; cell < 81; ++cell) {
    if (partial[cell] != 0 && partial[cell] != full[cell]) return false;
  }
  return true;
}

TEST(SinglesSolver, TellsEasyFromHard) {
  EXPECT_TRUE(SolvesWithSingles(Parse(kNeedsBothSingles)));
  EXPECT_FALSE(SolvesWithSingles(Parse(kHard)));

  // What singles place on the hard puzzle is sound and gets somewhere without finishing.
  const DigitGrid givens = Parse(kHard);
  const DigitGrid partial = FillWithSingles(givens);
  EXPECT_TRUE(Agrees(partial, SolveBruteForce(givens).solution)) << FormatPuzzle(partial);
  EXPECT_GT(CountGivens(partial), CountGivens(givens));
  EXPECT_LT(CountGivens(partial), 81);
}

TEST(SinglesSolver, BrokenGivensAreNotSolved) {
  // Two 5s in row 1, the rest empty: singles must not "finish" this.
  DigitGrid clash{};
  clash[0] = 5;
  clash[8] = 5;
  EXPECT_FALSE(SolvesWithSingles(clash));
  // A full grid with two cells swapped breaks two columns.
  DigitGrid swapped = SolveBruteForce(Parse(kHard)).solution;
  std::swap(swapped[0], swapped[1]);
  EXPECT_FALSE(SolvesWithSingles(swapped));
}

TEST(PuzzleGenerator, MakesUniqueMinimalPuzzlesOfItsGrid) {
  Rng rng(42);
  for (int i = 0; i < 5; ++i) {
    const DigitGrid full = RandomFullGrid(rng);
    ASSERT_EQ(SolveBruteForce(full).solutions, 1) << FormatPuzzle(full);
    ASSERT_EQ(CountGivens(full), 81);
    const DigitGrid puzzle = RemoveGivens(full, rng, {});
    EXPECT_TRUE(Agrees(puzzle, full));
    EXPECT_EQ(SolveBruteForce(puzzle).solution, full);
    EXPECT_TRUE(IsMinimal(puzzle)) << FormatPuzzle(puzzle);
  }
}

TEST(PuzzleGenerator, HonoursSymmetryAndTheGivenFloor) {
  Rng rng(7);
  const DigitGrid symmetric = RemoveGivens(RandomFullGrid(rng), rng, {.symmetric = true});
  EXPECT_EQ(SolveBruteForce(symmetric).solutions, 1);
  for (int cell = 0; cell < 81; ++cell) {
    EXPECT_EQ(symmetric[cell] != 0, symmetric[80 - cell] != 0) << "cell " << cell;
  }

  const DigitGrid kept = RemoveGivens(RandomFullGrid(rng), rng, {.keep_givens = 33});
  EXPECT_EQ(CountGivens(kept), 33);
  EXPECT_EQ(SolveBruteForce(kept).solutions, 1);
  EXPECT_FALSE(IsMinimal(kept));
}

TEST(PuzzleGenerator, SameSeedSameStream) {
  // The data sets are rebuilt from their recorded seeds, so the stream is pinned here: if this
  // changes, the sets no longer match their headers and must be regenerated.
  Rng rng(1);
  EXPECT_EQ(FormatPuzzle(RemoveGivens(RandomFullGrid(rng), rng, {})),
            "005007309030008006140003070000001060000054000801000000200000700010025080300000001");

  std::set<std::string> grids;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    Rng a(seed), b(seed);
    const std::string grid = FormatPuzzle(RandomFullGrid(a));
    EXPECT_EQ(grid, FormatPuzzle(RandomFullGrid(b)));
    grids.insert(grid);
  }
  EXPECT_EQ(grids.size(), 20u);
}

TEST(Rng, BelowStaysInRangeAndReachesEveryValue) {
  Rng rng(3);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) {
    const int value = rng.Below(7);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 7);
    seen.insert(value);
  }
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_EQ(rng.Below(1), 0);
}

// The puzzle lines of a data file, comment lines skipped.
std::vector<DigitGrid> ReadSet(const std::string& name) {
  std::ifstream in(std::string(SHUDU_SOURCE_DIR) + "/data/" + name);
  EXPECT_TRUE(in.good()) << name;
  std::vector<DigitGrid> puzzles;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto puzzle = ParsePuzzle(line);
    EXPECT_TRUE(puzzle.has_value()) << name << ": " << line;
    if (puzzle) puzzles.push_back(*puzzle);
  }
  return puzzles;
}

// The sets are meant to be rebuilt, not edited; this catches a hand edit that breaks what the
// header promises.
TEST(DataSets, StarterKeepsItsThreeGroups) {
  const std::vector<DigitGrid> puzzles = ReadSet("starter.txt");
  ASSERT_EQ(puzzles.size(), 20u);
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE("puzzle " + std::to_string(i + 1));
    const DigitGrid& puzzle = puzzles[i];
    const int givens = CountGivens(puzzle);
    EXPECT_EQ(SolveBruteForce(puzzle).solutions, 1);
    if (i < 5) {
      EXPECT_TRUE(SolvesWithSingles(puzzle));
      EXPECT_GE(givens, 30);
      EXPECT_LE(givens, 36);
    } else if (i < 10) {
      EXPECT_TRUE(SolvesWithSingles(puzzle));
      EXPECT_TRUE(IsMinimal(puzzle));
      EXPECT_GE(givens, 24);
      EXPECT_LE(givens, 28);
    } else {
      EXPECT_FALSE(SolvesWithSingles(puzzle));
      EXPECT_TRUE(IsMinimal(puzzle));
      EXPECT_GE(givens, 22);
      EXPECT_LE(givens, 26);
    }
  }
}

TEST(DataSets, HardIsMinimalAndBeyondSingles) {
  const std::vector<DigitGrid> puzzles = ReadSet("hard.txt");
  ASSERT_EQ(puzzles.size(), 300u);
  std::set<std::string> distinct;
  for (const DigitGrid& puzzle : puzzles) {
    EXPECT_TRUE(IsMinimal(puzzle)) << FormatPuzzle(puzzle);
    EXPECT_FALSE(SolvesWithSingles(puzzle)) << FormatPuzzle(puzzle);
    distinct.insert(FormatPuzzle(puzzle));
  }
  EXPECT_EQ(distinct.size(), puzzles.size());
}

}  // namespace
}  // namespace shudu::tools
