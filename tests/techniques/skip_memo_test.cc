// The programs that pass over the digits (or units) that gave nothing on the same layout before:
// along real solving states, a run with the memo leaves the cell table exactly as the full run.
#include "engine/skip_memo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/technique.h"
#include "support/boards.h"
#include "support/brute_force.h"
#include "techniques/digit_pictures.h"
#include "techniques/registry.h"

namespace shudu {
namespace {

using testing::BoardFromCandidates;
using testing::PictureGrid;

// The programs that pass digits or units over, by name.
std::vector<std::string> SkippingPrograms() {
  std::vector<std::string> names;
  for (int n : SkipMemo::kDigitPrograms) names.push_back("程序" + std::to_string(n));
  for (int n : SkipMemo::kUnitPrograms) names.push_back("程序" + std::to_string(n));
  return names;
}

// The layouts read in blocks of cells are the cells that allow each digit and those that hold it.
TEST(SkipMemo, LayoutsNameTheCellsOfEachDigit) {
  const std::vector<Board> states = testing::SolvingStates(
      testing::ReadPuzzleLines(std::string(SHUDU_SOURCE_DIR) + "/data/hard.txt", 1).at(0),
      testing::SolvingPrograms(), 40);
  ASSERT_FALSE(states.empty());
  for (const Board& state : states) {
    const BoardLayouts layouts(state.cells);
    ASSERT_TRUE(layouts.ok);
    for (int d = 1; d <= 9; ++d) {
      DigitLayout expected;
      for (int n = 1; n <= 81; ++n) {
        const CellRecord& r = state.cells.Record(n);
        const uint64_t bit = uint64_t{1} << ((n - 1) % 64);
        if (r.a[d] == 0) expected.open[(n - 1) / 64] |= bit;
        if (r.c[0] == d) expected.placed[(n - 1) / 64] |= bit;
      }
      EXPECT_TRUE(layouts.digit[d] == expected) << "digit " << d;
    }
  }
  // A flag other than 0 or 1, or b0 that is not their sum, is no clean table.
  Board odd = states.front();
  odd.cells.Record(5).b[0] += 1;
  EXPECT_FALSE(BoardLayouts(odd.cells).ok);
}

// Each program walks the solving states of a puzzle with one memo, as it would in a solve, and
// beside each run the full run on the same state must give the same table, every field.
TEST(SkipMemo, PassingOverFruitlessDigitsChangesNoRun) {
  const ProgramRegistry registry(AllPrograms());
  const std::vector<ProgramEntry> solving = testing::SolvingPrograms();
  std::vector<std::string> puzzles =
      testing::ReadPuzzleLines(std::string(SHUDU_SOURCE_DIR) + "/data/hard.txt", 12);
  const std::vector<std::string> lock =
      testing::ReadPuzzleLines(std::string(SHUDU_SOURCE_DIR) + "/data/trace_lock.txt", 200);
  for (size_t i = 100; i < lock.size(); i += 10) puzzles.push_back(lock[i]);
  ASSERT_FALSE(puzzles.empty());
  const std::vector<std::string> skipping = SkippingPrograms();
  for (const std::string& name : skipping) {
    const ProgramEntry* program = registry.Find(name);
    ASSERT_NE(program, nullptr) << name;
  }
  std::vector<uint64_t> skipping_runs(skipping.size());
  for (const std::string& puzzle : puzzles) {
    SCOPED_TRACE(puzzle);
    const std::vector<Board> states = testing::SolvingStates(puzzle, solving, 300);
    for (size_t i = 0; i < skipping.size(); ++i) {
      SCOPED_TRACE(skipping[i]);
      const ProgramEntry& program = *registry.Find(skipping[i]);
      auto memo = std::make_unique<SkipMemo>();
      for (const Board& state : states) {
        Board with = state;
        with.skip_memo = memo.get();
        RunProgram(program, with);
        Board full = state;
        RunProgram(program, full);
        ASSERT_TRUE(SameCellFields(with.cells, full.cells));
      }
      skipping_runs[i] += memo->skipping_runs;
    }
  }
  for (size_t i = 0; i < skipping.size(); ++i) {
    EXPECT_GT(skipping_runs[i], 0u) << skipping[i] << " passed nothing over";
  }
}

// A memo entry is a promise that the digit gives nothing on that layout. A false one (here an
// X-wing on 4 that the memo calls fruitless) makes the run pass the finding over; Debug builds
// rerun every such run in full beside it and stop on the difference.
TEST(SkipMemoDeathTest, DebugBuildsCatchAPassThatChangesTheRun) {
  const ProgramRegistry registry(AllPrograms());
  const ProgramEntry& x_wing = *registry.Find("程序17");
  Board board = BoardFromCandidates(PictureGrid({{4,
                                                  "xxxxxxxxx"
                                                  "..x...x.."
                                                  "xxxxxxxxx"
                                                  "xxxxxxxxx"
                                                  "xxxxxxxxx"
                                                  "..x...x.."
                                                  "xxxxxxxxx"
                                                  "xxxxxxxxx"
                                                  "xxxxxxxxx"}}));
  const Board before = board;
  auto memo = std::make_unique<SkipMemo>();
  const BoardLayouts layouts(board.cells);
  ASSERT_TRUE(layouts.ok);
  *memo->digit(17, 4) = {true, layouts.digit[4]};
  board.skip_memo = memo.get();
  EXPECT_DEBUG_DEATH(RunProgram(x_wing, board), "passing fruitless digits over");
#ifdef NDEBUG
  EXPECT_TRUE(SameCellFields(before.cells, board.cells)) << "the digit was searched after all";
#endif
  // Without the false entry the same run finds the X-wing.
  Board full = before;
  RunProgram(x_wing, full);
  EXPECT_FALSE(SameCellFields(before.cells, full.cells));
}

}  // namespace
}  // namespace shudu
