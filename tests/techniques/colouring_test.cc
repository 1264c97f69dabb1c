// Simple colouring (程序58): pictures of one digit ('x' = the cell still allows it) and a board of
// a real puzzle. Each case checks the candidates removed and every finding field.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/technique.h"
#include "support/boards.h"
#include "support/brute_force.h"
#include "support/findings.h"
#include "support/pictures.h"
#include "techniques/programs.h"

namespace shudu {
namespace {

using testing::PictureGrid;

struct Case {
  const char* name;
  std::string grid;
  std::vector<std::string> removed;  // "1@23,33"
  std::vector<std::string> fields;   // "f1=1@23", "e1=1@17,73", "d1=11177773@23"
};

class ColouringTest : public ::testing::TestWithParam<Case> {};

// Runs through RunProgram, so that debug builds also check that every mark, b5 included, is
// cleared and no filtered view is left.
TEST_P(ColouringTest, RemovesAndRecords) {
  const Case& c = GetParam();
  const ProgramEntry entry{"程序58", &SimpleColouring};
  const Board before = testing::BoardFromCandidates(c.grid);
  Board board = before;
  RunProgram(entry, board);
  EXPECT_EQ(testing::RemovedList(before.cells, board.cells), testing::ExpandGroups(c.removed));
  EXPECT_EQ(testing::FindingFields(before.cells, board.cells), testing::ExpandGroups(c.fields));
  EXPECT_EQ(MadeProgress(board.cells), !c.removed.empty());
  for (int n = 1; n <= 81; ++n) {
    for (int k = 2; k <= 8; ++k) EXPECT_EQ(board.cells.Record(n).b[k], 0) << "b" << k;
  }
  EXPECT_EQ(board.cells.CountWhere(), 81);
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    // 11 = 17 (row 1), 17 = 77 (column 7), 77 = 73 (row 7): 11 and 77 take colour 1, 17 and 73
    // colour 2. 81 and 91 see 11 (column 1) and 73 (box 7); 23 and 33 see 11 (box 1) and 73
    // (column 3).
    {"TrapSeesBothColours",
     PictureGrid({{1,
                   "x.....x.."
                   "xxxxxx.xx"
                   "xxxxxx.xx"
                   "xxxxxx.xx"
                   "xxxxxx.xx"
                   "xxxxxx.xx"
                   "..x...x.."
                   "xxxxxx.xx"
                   "xxxxxx.xx"}}),
     {"1@23,33,81,91"},
     {"f1=1@23,33,81,91", "d1=11177773@23,33,81,91", "e1=1@17,73"}},
    // 71 = 11 (column 1) = 13 (row 1): three cells only, so 23, which sees 11 and 13, stays.
    // Row 5 is a link of its own, so that the digit has more than three linked cells.
    {"ClusterOfThreeIsNotExamined",
     PictureGrid({{1,
                   "x.x......"
                   ".xxxxxxxx"
                   ".xxxxxxxx"
                   ".xxxxxxxx"
                   ".x..x...."
                   ".xxxxxxxx"
                   "xxxxxxxxx"
                   ".xxxxxxxx"
                   ".xxxxxxxx"}}),
     {},
     {}},
    // Box 9 holds 1 only at 77 and 78, in one row: no link, so 78 stays out of the cluster 11,
    // 17, 77 (which as three cells is not examined); with 78 in it, 71 would be a trap. Row 5
    // is a link of its own, so that the digit has more than three linked cells.
    {"BoxWithBothPlacesInOneLineIsNoLink",
     PictureGrid({{1,
                   "x.....x.."
                   "xxxxxx.xx"
                   "xxxxxx.xx"
                   "xxxxxx.xx"
                   ".x..x...."
                   "xxxxxx.xx"
                   "xxxxxxxx."
                   "xxxxxx..."
                   "xxxxxx..."}}),
     {},
     {}},
    // Boxes 1 and 6, rows 2, 4 and 5 and columns 4 and 9 join 32 … 42 into one cluster. The
    // preferred colour alternates: after 54 (colour 1) comes 14 (colour 2), then 47 and 42. 62
    // sees 32 (colour 1) and 42 (colour 2) in column 2.
    {"ExpansionAlternatesThePreferredColour",
     PictureGrid({{1,
                   "...x....."
                   "..x.....x"
                   ".x......."
                   ".x....x.."
                   "...x....x"
                   "xx..xx..."
                   "........."
                   ".......x."
                   ".......x."}}),
     {"1@62"},
     {"f1=1@62", "d1=3223295954144742@62", "e1=1@14,23,42,59"}},
    // 11, 82 and 53 start clusters of three and two cells. 74 ends two links and is no start;
    // the next cell with one link, 78, starts the cluster 78, 74, 94, 98. Box 9 holds 1 only at
    // 78 and 98, in one column: no link counted, but both cells are linked elsewhere, so the
    // colour crosses it. 58 sees 78 and 98 in column 8.
    {"ClusterStartsAtACellWithOneLink",
     PictureGrid({{1,
                   "x.....x.."
                   "....x...."
                   ".......x."
                   "........."
                   "..x....xx"
                   "..x......"
                   "...x...x."
                   ".x...x..."
                   "...x...x."}}),
     {"1@58"},
     {"f1=1@58", "d1=78749498@58", "e1=1@74,98"}},
    // 83 = 88 = 58 (row 8, column 8). Box 6 holds 1 only at 58 and 59, but 59 ends no link, so
    // the colour stops there: three cells, not examined (with 59, 52 would be a trap).
    {"ColourStopsAtAPlaceWithoutALink",
     PictureGrid({{1,
                   ".....x..."
                   ".x..x...."
                   ".....x..."
                   "........."
                   ".x.....xx"
                   "........."
                   "......x.."
                   "..x....x."
                   "xx..x.x.."}}),
     {},
     {}},
    // A real solving state (puzzle below). Row 4 holds 7 at 41, 42 and 48: the colour of 41 must
    // not cross it to 42, or 63, which sees 41 and 42 and whose solution digit is 7, would be
    // taken as a trap.
    {"ColourCrossesOnlyUnitsWithTwoPlaces",
     "69 3 5 689 7 4 1 268 2689 "
     "2 8 4 69 3 1 679 567 569 "
     "679 1 79 2 5689 589 34689 468 34689 "
     "79 279 3 1 4 6 5 278 28 "
     "4 6 1 5 28 78 237 9 23 "
     "8 5 27 3 29 79 2467 1 246 "
     "5 29 289 4 1 3 2689 268 7 "
     "1 4 789 6789 5689 2 89 3 589 "
     "3 279 6 789 589 589 2489 2458 1",
     {},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Colouring, ColouringTest, ::testing::ValuesIn(kCases), CaseName);

// The board of the last case belongs to this puzzle; 7 is the solution digit of 63.
TEST(ColouringBoard, SolutionOfTheRealBoardHoldsSevenAt63) {
  const auto givens = testing::ParsePuzzle(
      "005074100284031000000200000003046500000500090800000000000410007040002030306000001");
  ASSERT_TRUE(givens.has_value());
  const testing::BruteForceResult solved = testing::SolveBruteForce(*givens);
  ASSERT_EQ(solved.solutions, 1);
  EXPECT_EQ(solved.solution[RecordOfCode(63) - 1], 7);
}

}  // namespace
}  // namespace shudu
