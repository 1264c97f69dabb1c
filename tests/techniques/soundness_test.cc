// Every registered technique program, run on boards taken from real solving states, removes only
// candidates that the puzzle's unique solution does not need.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/technique.h"
#include "support/boards.h"
#include "support/brute_force.h"
#include "techniques/registry.h"

namespace shudu {
namespace {

std::vector<std::string> ReadPuzzles(const std::string& path, size_t limit) {
  std::vector<std::string> puzzles;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line) && puzzles.size() < limit;) {
    if (line.size() >= 81 && line[0] != '#') puzzles.push_back(line.substr(0, 81));
  }
  return puzzles;
}

TEST(Soundness, NoRegisteredProgramRemovesASolutionDigit) {
  std::vector<std::string> puzzles =
      ReadPuzzles(std::string(SHUDU_SOURCE_DIR) + "/data/hard.txt", 80);
  std::vector<std::string> starter =
      ReadPuzzles(std::string(SHUDU_SOURCE_DIR) + "/data/starter.txt", 30);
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
        RunProgram(program, board);
        for (auto [code, digit] : testing::Removals(state.cells, board.cells)) {
          fired.insert(std::string(program.name));
          EXPECT_NE(solved.solution[RecordOfCode(code) - 1], digit)
              << program.name << " removed " << digit << " from cell " << code
              << " on\n" << testing::CandidatesGrid(state.cells) << "puzzle " << puzzle;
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

}  // namespace
}  // namespace shudu
