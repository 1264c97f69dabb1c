// The last resort 程序57: a chain of almost locked sets, its elimination recorded in slot 1 and
// kept only when a nested solve with the driver's catalogue fills the board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/technique.h"
#include "support/boards.h"
#include "support/brute_force.h"
#include "support/findings.h"
#include "techniques/programs.h"

namespace shudu {
namespace {

const ProgramEntry kLastResort{"程序57", &LastResortChain, /*solves_on=*/true};

void ExpectMarksCleared(const Board& board) {
  for (int n = 1; n <= 81; ++n) {
    const CellRecord& r = board.cells.Record(n);
    for (int mark = 2; mark <= 8; ++mark) EXPECT_EQ(r.b[mark], 0) << "b" << mark << " " << r.a[0];
    EXPECT_EQ(r.g[1], 0) << "g1 " << r.a[0];
  }
  EXPECT_FALSE(board.cells.filtered());
}

struct Case {
  const char* name;
  const char* grid;
  std::vector<std::string> removed;
  std::vector<std::string> fields;
};

// States of hard puzzles on which a chain reaches its target digit and the nested solve fills
// the board: the board comes back right after the elimination (no digit of the trial placed),
// with f1, d<x> (the sets the chain passed) on the cells that lost x and e1 on the chain cells.
TEST(LastResort, AKeptEliminationIsTheBoardRightAfterIt) {
  const Case cases[] = {
      {"ends in one box: the walk's own end cell loses the digit too",
       "3568 1 358 34568 7 2 49 349 349 "
       "4 36 38 1368 9 138 5 237 237 "
       "2 9 7 345 34 35 1 8 6 "
       "135 235 123459 23579 23 3579 6 123459 8 "
       "358 235 6 23589 1 4 7 2359 2359 "
       "1358 7 1234589 23589 238 6 49 123459 23459 "
       "1567 256 125 1246789 2468 1789 3 45679 4579 "
       "9 8 35 3467 346 37 2 4567 1 "
       "1367 4 123 123679 5 1379 8 679 79",
       {"5@43,63,73,83"},
       {"f1=5@43,63,73,83", "d5=132223222328292383@43,63,73,83", "e1=5@13,83", "e1=6@22",
        "e1=8@23"}},
      {"ends in one row",
       "3567 2 3479 468 3568 568 1379 1458 14578 "
       "356 8 349 46 7 1 239 45 245 "
       "357 1 347 9 358 2 37 6 4578 "
       "4 6 2 5 1 3 8 7 9 "
       "37 59 378 78 29 4 12 15 6 "
       "1 59 78 678 2689 689 4 3 25 "
       "89 3 6 2 4589 589 17 148 1478 "
       "2 7 1 3 468 68 5 9 48 "
       "89 4 5 1 89 7 6 2 3",
       {"8@53,64,65,66"},
       {"f1=8@53,64,65,66", "d8=515262635154@53,64,65,66", "e1=3@51", "e1=8@54,63"}},
      {"ends in two boxes and two rows: the crossings lose the digit",
       "5 3 2 1 9 6 7 8 4 "
       "1 8 7 2 4 5 39 6 39 "
       "4 6 9 8 37 37 1 2 5 "
       "7 5 4 9 1 8 2 3 6 "
       "9 1 6 357 2 37 4 57 8 "
       "38 2 38 357 6 4 59 1579 179 "
       "6 9 135 357 357 2 8 4 137 "
       "2 4 35 6 8 1 359 579 379 "
       "38 7 1358 4 35 9 6 15 2",
       {"8@61,93"},
       {"f1=8@61,93", "d8=738391637383@61,93", "e1=8@63,91", "e1=1@73"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Board before = testing::BoardFromCandidates(c.grid);
    Board board = before;
    RunProgram(kLastResort, board, &testing::DefaultCatalogueSteps());
    EXPECT_EQ(testing::RemovedList(before.cells, board.cells), testing::ExpandGroups(c.removed));
    EXPECT_EQ(testing::FindingFields(before.cells, board.cells), testing::ExpandGroups(c.fields));
    EXPECT_EQ(testing::PlacedDigits(board.cells), testing::PlacedDigits(before.cells));
    for (int n = 1; n <= 81; ++n) {
      const CellRecord& r = board.cells.Record(n);
      EXPECT_EQ(r.b[1], r.f[1].empty() ? before.cells.Record(n).b[1] : 1) << r.a[0];
    }
    EXPECT_TRUE(MadeProgress(board.cells));
    ExpectMarksCleared(board);
  }
}

// A chain whose elimination takes a digit the solution needs: solving on runs out of techniques
// before the board fills (nothing refutes it either). Kept unproven, it would remove 1 from a cell
// whose solution is 1; it is undone like a refuted one, and the run makes no progress.
TEST(LastResort, AnEliminationTheNestedSolveCannotProveIsUndone) {
  const char* puzzle =
      "075104090400090100016002030609300004000000800054000000200050706500030000000206000";
  const char* grid =
      "3 7 5 1 68 4 26 9 28 "
      "4 28 28 567 9 3 1 567 57 "
      "9 1 6 578 78 2 4 3 578 "
      "6 28 9 3 1278 1578 25 1257 4 "
      "17 3 127 4679 12467 1579 8 12567 12579 "
      "178 5 4 6789 12678 1789 2369 1267 12379 "
      "2 49 3 489 5 189 7 148 6 "
      "5 6 178 4789 3 1789 29 1248 129 "
      "178 49 178 2 1478 6 359 1458 1359";
  const testing::BruteForceResult solved = testing::SolveBruteForce(*testing::ParsePuzzle(puzzle));
  ASSERT_EQ(solved.solutions, 1);
  const Board before = testing::BoardFromCandidates(grid);
  Board board = before;
  RunProgram(kLastResort, board, &testing::DefaultCatalogueSteps());
  EXPECT_TRUE(testing::Removals(before.cells, board.cells).empty());
  EXPECT_FALSE(MadeProgress(board.cells));
  ExpectMarksCleared(board);
}

// Without a catalogue to solve on with (no driver handed one), nothing can be proved: a chain
// that reaches its target changes nothing. The catalogue walk never runs 程序57 itself, and an
// entry switched off is passed over: with only those, the run also changes nothing.
TEST(LastResort, NothingIsKeptWithoutACatalogueThatProvesIt) {
  const char* grid =
      "5 3 2 1 9 6 7 8 4 1 8 7 2 4 5 39 6 39 4 6 9 8 37 37 1 2 5 7 5 4 9 1 8 2 3 6 "
      "9 1 6 357 2 37 4 57 8 38 2 38 357 6 4 59 1579 179 6 9 135 357 357 2 8 4 137 "
      "2 4 35 6 8 1 359 579 379 38 7 1358 4 35 9 6 15 2";
  const Board before = testing::BoardFromCandidates(grid);
  CatalogueSteps only_self;
  only_self.by_position = {{"排序1", false, nullptr},
                           {"程序13", false, BaseProgram("程序13")},
                           {"程序57", true, &kLastResort}};
  for (const CatalogueSteps* steps : {static_cast<const CatalogueSteps*>(nullptr),
                                      static_cast<const CatalogueSteps*>(&only_self)}) {
    Board board = before;
    RunProgram(kLastResort, board, steps);
    EXPECT_TRUE(testing::Removals(before.cells, board.cells).empty());
    EXPECT_FALSE(MadeProgress(board.cells));
    ExpectMarksCleared(board);
  }
}

// Every cell with six or more candidates (a board with no givens): no unit has a set, no exits,
// nothing to walk.
TEST(LastResort, UnitsOfSixOrMoreCandidatesHaveNoSets) {
  const Board before = testing::BoardFromGivens(std::string(81, '0'));
  Board board = before;
  RunProgram(kLastResort, board, &testing::DefaultCatalogueSteps());
  EXPECT_TRUE(testing::Removals(before.cells, board.cells).empty());
  ExpectMarksCleared(board);
}

}  // namespace
}  // namespace shudu
