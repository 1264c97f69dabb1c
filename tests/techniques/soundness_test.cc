// Every registered technique program, run on boards taken from real solving states, removes only
// candidates that the puzzle's unique solution does not need.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/technique.h"
#include "support/boards.h"
#include "support/brute_force.h"
#include "support/nudge.h"
#include "techniques/registry.h"

namespace shudu {
namespace {

TEST(Soundness, NoRegisteredProgramRemovesASolutionDigit) {
  std::vector<std::string> puzzles =
      testing::ReadPuzzleLines(std::string(SHUDU_SOURCE_DIR) + "/data/hard.txt", 300);
  std::vector<std::string> starter =
      testing::ReadPuzzleLines(std::string(SHUDU_SOURCE_DIR) + "/data/starter.txt", 30);
  puzzles.insert(puzzles.end(), starter.begin(), starter.end());
  ASSERT_FALSE(puzzles.empty()) << "no puzzles in data/";

  std::set<std::string> fired;
  int states_checked = 0;
  for (const std::string& puzzle : puzzles) {
    auto givens = testing::ParsePuzzle(puzzle);
    ASSERT_TRUE(givens.has_value()) << puzzle;
    testing::BruteForceResult solved = testing::SolveBruteForce(*givens);
    ASSERT_EQ(solved.solutions, 1) << puzzle;
    for (const Board& state : testing::SolvingStates(puzzle, testing::SolvingPrograms(), 40)) {
      ++states_checked;
      for (const ProgramEntry& program : AllPrograms()) {
        Board board = state;
        RunProgram(program, board, &testing::DefaultCatalogueSteps());
        for (auto [code, digit] : testing::Removals(state.cells, board.cells)) {
          fired.insert(std::string(program.name));
          EXPECT_NE(solved.solution[RecordOfCode(code) - 1], digit)
              << program.name << " removed " << digit << " from cell " << code << " on\n"
              << testing::CandidatesGrid(state.cells) << "puzzle " << puzzle;
        }
        EXPECT_FALSE(board.cells.filtered()) << program.name << " left a filtered view";
      }
    }
  }
  EXPECT_GT(states_checked, 0);
  std::string names;
  for (const std::string& n : fired) names += n + " ";
  RecordProperty("programs_that_fired", names);
}

// Boards the catalogue alone never reaches: whenever the programs are stuck, one candidate that
// the solution does not need is taken away (as a technique not yet built might), and solving goes
// on. Rare patterns (graves, loops, extended rectangles) show up far more often on such boards.
TEST(Soundness, NoRegisteredProgramRemovesASolutionDigitOnNudgedBoards) {
  std::vector<std::string> puzzles =
      testing::ReadPuzzleLines(std::string(SHUDU_SOURCE_DIR) + "/data/hard.txt", 300);
  ASSERT_FALSE(puzzles.empty());
  const std::vector<ProgramEntry> programs = testing::SolvingPrograms();
  std::mt19937 random(2026);
  int states_checked = 0;
  for (const std::string& puzzle : puzzles) {
    testing::BruteForceResult solved = testing::SolveBruteForce(*testing::ParsePuzzle(puzzle));
    ASSERT_EQ(solved.solutions, 1);
    Board board = testing::BoardFromGivens(puzzle);
    for (int nudges = 0; nudges < 60; ++nudges) {
      while (testing::DriverStep(board, programs)) {
      }
      if (!testing::NudgeSpareCandidate(board, solved.solution, random)) break;
      // The state the programs see next: no single left to place.
      Board state = board;
      while (testing::DriverStep(state, {})) {
      }
      if (state.cells.CountWhere([](const CellRecord& c) { return c.c[0] == 0; }) == 0) break;
      state.cells.SetAll([](CellRecord& c) {
        for (int k = 1; k <= 9; ++k) c.f[k].Clear();
      });
      state.cells.Reopen();
      ++states_checked;
      for (const ProgramEntry& program : programs) {
        Board after = state;
        RunProgram(program, after, &testing::DefaultCatalogueSteps());
        for (auto [code, digit] : testing::Removals(state.cells, after.cells)) {
          EXPECT_NE(solved.solution[RecordOfCode(code) - 1], digit)
              << program.name << " removed " << digit << " from cell " << code << " on\n"
              << testing::CandidatesGrid(state.cells) << "puzzle " << puzzle;
        }
      }
    }
  }
  // Stronger catalogues leave fewer stuck boards to nudge; a hundred still cover the rare patterns.
  EXPECT_GT(states_checked, 100);
}

}  // namespace
}  // namespace shudu
