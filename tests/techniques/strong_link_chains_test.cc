// Skyscraper (程序31), 2-string kite (程序32), turbot fish (程序33) and the two-digit chain
// (程序34) on pictures of one or two digits: the candidates each removes and the finding fields.
#include <gtest/gtest.h>

#include "support/boards.h"
#include "support/findings.h"
#include "techniques/digit_pictures.h"
#include "techniques/programs.h"

namespace shudu {
namespace {

using testing::PictureGrid;
using testing::RunProgramCases;

// ----- 程序31 ---------------------------------------------------------------------------------

// Digit 3 with rows 2 and 7 as the skyscraper (r2c1, r2c5 and r7c1, r7c6), every other row full.
constexpr const char* kSkyscraperRows =
    "xxxxxxxxx"
    "x...x...."
    "xxxxxxxxx"
    "xxxxxxxxx"
    "xxxxxxxxx"
    "xxxxxxxxx"
    "x....x..."
    "xxxxxxxxx"
    "xxxxxxxxx";

TEST(Skyscraper, RemovesFromTheCellsSeeingBothFreeEnds) {
  RunProgramCases("程序31", &Skyscraper,
                  {
                      // Box 8 in column 5 and box 2 in column 6; r7c5 and r2c6 do not hold 3.
                      {"rows 2 and 7 aligned in column 1",
                       PictureGrid({{3, kSkyscraperRows}}),
                       {"3@16,36,85,95"},
                       {"f1=3@16,36,85,95", "d3=21257176@16,36,85,95"}},
                      // Columns 2 (r1, r5) and 7 (r1, r6), aligned in row 1: box 6 in row 5 and box
                      // 4 in row 6.
                      {"columns: the same picture turned",
                       PictureGrid({{3,
                                     "xxxxxxxxx"
                                     "x.xxxx.xx"
                                     "x.xxxx.xx"
                                     "x.xxxx.xx"
                                     "xxxxxx.xx"
                                     "x.xxxxxxx"
                                     "x.xxxx.xx"
                                     "x.xxxx.xx"
                                     "x.xxxx.xx"}}),
                       {"3@58,59,61,63"},
                       {"f1=3@58,59,61,63", "d3=12521767@58,59,61,63"}},
                      // Row 3 is tried as second line before row 7: its place r3c6 is spared
                      // although it sees both free ends.
                      {"a place of a line tried earlier is spared",
                       PictureGrid({{3,
                                     "xxxxxxxxx"
                                     "x...x...."
                                     ".....x..x"
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     "x....x..."
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"}}),
                       {"3@16,85,95"},
                       {"f1=3@16,85,95", "d3=21257176@16,85,95"}},
                  });
}

TEST(Skyscraper, PassesOverOtherArrangements) {
  RunProgramCases("程序31", &Skyscraper,
                  {
                      // r2c5 is aligned with r7c5: the first place of one line with the second of
                      // the other, which is not sought.
                      {"aligned ends crossed",
                       PictureGrid({{3,
                                     "xxxxxxxxx"
                                     "x...x...."
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     "....x..x."
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"}}),
                       {},
                       {}},
                      {"aligned ends in one box",
                       PictureGrid({{3,
                                     "xxxxxxxxx"
                                     "x...x...."
                                     "x....x..."
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"}}),
                       {},
                       {}},
                  });
}

// Row 8 holds 3 in three places until the skyscraper of rows 2 and 7 takes r8c5; with row 5 it
// then forms a second skyscraper, which the run does not see (its totals are as they were when
// the pass began) and the next run finds.
TEST(Skyscraper, LinesThatReachTwoPlacesDuringTheRunWaitForTheNextRun) {
  const std::string grid = PictureGrid({{3,
                                         "xxxxxxxxx"
                                         "x...x...."
                                         "xxxxxxxxx"
                                         "xxxxxxxxx"
                                         ".x......x"
                                         "xxxxxxxxx"
                                         "x....x..."
                                         ".x..x..x."
                                         "xxxxxxxxx"}});
  RunProgramCases(
      "程序31", &Skyscraper,
      {{"first run", grid, {"3@16,36,85,95"}, {"f1=3@16,36,85,95", "d3=21257176@16,36,85,95"}}});
  const ProgramEntry entry{"程序31", &Skyscraper};
  Board board = testing::BoardFromCandidates(grid);
  RunProgram(entry, board);
  board.cells.SetAll([](CellRecord& r) { r.f[1].Clear(); });
  const Board before = board;
  RunProgram(entry, board);
  EXPECT_EQ(testing::RemovedList(before.cells, board.cells), testing::ExpandGroups({"3@48,68,99"}));
  EXPECT_EQ(board.cells.Record(RecordOfCode(99)).d[3].view(), "52598288");
}

// ----- 程序32 ---------------------------------------------------------------------------------

TEST(TwoStringKite, RemovesFromTheCellSeeingBothFarEnds) {
  RunProgramCases("程序32", &TwoStringKite,
                  {
                      // Row 1 (r1c2, r1c7) and column 1 (r3c1, r6c1): r1c2 and r3c1 share box 1, so
                      // r1c7 or r6c1 holds 5, and r6c7 sees both.
                      {"first places in one box",
                       PictureGrid({{5,
                                     ".x....x.."
                                     ".xxxxxxxx"
                                     "xxxxxxxxx"
                                     ".xxxxxxxx"
                                     ".xxxxxxxx"
                                     "xxxxxxxxx"
                                     ".xxxxxxxx"
                                     ".xxxxxxxx"
                                     ".xxxxxxxx"}}),
                       {"5@67"},
                       {"f1=5@67", "d5=12173161@67"}},
                      // Row 7 (r7c2, r7c6) and column 1 (r2c1, r8c1): r7c2 and r8c1 share box 7;
                      // r2c6 sees r7c6 and r2c1.
                      {"the row's first place and the column's second in one box",
                       PictureGrid({{5,
                                     ".xxxxxxxx"
                                     "xxxxxxxxx"
                                     ".xxxxxxxx"
                                     ".xxxxxxxx"
                                     ".xxxxxxxx"
                                     ".xxxxxxxx"
                                     ".x...x..."
                                     "xxxxxxxxx"
                                     ".xxxxxxxx"}}),
                       {"5@26"},
                       {"f1=5@26", "d5=72762181@26"}},
                      // Row 1's places r1c2, r1c3 share a box: the row is never used, though r1c2
                      // and r2c1 share box 1 with column 1 (r2c1, r6c1).
                      {"a row pair in one box",
                       PictureGrid({{5,
                                     ".xx......"
                                     "xxxxxxxxx"
                                     ".xxxxxxxx"
                                     ".xxxxxxxx"
                                     ".xxxxxxxx"
                                     "xxxxxxxxx"
                                     ".xxxxxxxx"
                                     ".xxxxxxxx"
                                     ".xxxxxxxx"}}),
                       {},
                       {}},
                  });
}

// ----- 程序33 ---------------------------------------------------------------------------------

// Digit 4: row 1 holds it at r1c2 and r1c8; box 4 only at r5c2 and r6c3.
constexpr const char* kTurbotFish =
    ".x.....x."
    "xxxxxxxxx"
    "xxxxxxxxx"
    "...xxxxxx"
    ".x.xxxxxx"
    "..xxxxxxx"
    "xxxxxxxxx"
    "xxxxxxxxx"
    "xxxxxxxxx";

TEST(TurbotFish, RemovesFromTheCellSeeingRAndTheOtherEnd) {
  RunProgramCases(
      "程序33", &TurbotFish,
      {
          // If r1c8 lacks 4, r1c2 holds it, r5c2 does not and r6c3 does: r6c8 sees both.
          {"box link from the first end",
           PictureGrid({{4, kTurbotFish}}),
           {"4@68"},
           {"f1=4@68", "d4=12185263@68"}},
          {"Q's box holds the digit in three places",
           PictureGrid({{4,
                         ".x.....x."
                         "xxxxxxxxx"
                         "xxxxxxxxx"
                         "x..xxxxxx"
                         ".x.xxxxxx"
                         "..xxxxxxx"
                         "xxxxxxxxx"
                         "xxxxxxxxx"
                         "xxxxxxxxx"}}),
           {},
           {}},
          {"R in Q's row",
           PictureGrid({{4,
                         ".x.....x."
                         "xxxxxxxxx"
                         "xxxxxxxxx"
                         "...xxxxxx"
                         ".xxxxxxxx"
                         "...xxxxxx"
                         "xxxxxxxxx"
                         "xxxxxxxxx"
                         "xxxxxxxxx"}}),
           {},
           {}},
      });
}

// ----- 程序34 ---------------------------------------------------------------------------------

// Digit 7 with column 3 holding it only at r1c3 and r6c3.
constexpr const char* kSevenInColumn3 =
    "xxxxxxxxx"
    "xx.xxxxxx"
    "xx.xxxxxx"
    "xx.xxxxxx"
    "xx.xxxxxx"
    "xxxxxxxxx"
    "xx.xxxxxx"
    "xx.xxxxxx"
    "xx.xxxxxx";

TEST(TwoDigitChain, RemovesTheSecondDigitFromTheOtherEnd) {
  RunProgramCases(
      "程序34", &TwoDigitChain,
      {
          // If r1c8 held 7 it would lack 4: r1c2 holds 4, r5c2 does not, r6c3 does and lacks 7,
          // so r1c3 holds 7, in r1c8's row.
          {"4 through box 4, then 7 in column 3",
           PictureGrid({{4, kTurbotFish}, {7, kSevenInColumn3}}),
           {"7@18"},
           {"f1=7@18", "d7=1218526313@18", "e1=4@12,18,52", "e1=47@63", "e1=7@13"}},
          {"the other end lacks the second digit",
           PictureGrid({{4, kTurbotFish},
                        {7,
                         "xxxxxxx.x"
                         "xx.xxxxxx"
                         "xx.xxxxxx"
                         "xx.xxxxxx"
                         "xx.xxxxxx"
                         "xxxxxxxxx"
                         "xx.xxxxxx"
                         "xx.xxxxxx"
                         "xx.xxxxxx"}}),
           {},
           {}},
          // Row 1 holds 2 at r1c1 and r1c2 (one box), box 4 at r5c1 and r6c2; column 1 holds 6
          // at r2c1 and r5c1. From r1c1, Q = r5c1 and R = r6c2, whose column has no pair. Were
          // R the first cell of the box in column order, Q itself, column 1 would give S = r2c1
          // and r1c2 would lose 6 though it may well be 6 (r1c1 then 2, r6c2 2, r5c1 6).
          {"R is never Q",
           PictureGrid({{2,
                         "xx......."
                         "xxxxxxxxx"
                         "xxxxxxxxx"
                         "...xxxxxx"
                         "x..xxxxxx"
                         ".x.xxxxxx"
                         "xxxxxxxxx"
                         "xxxxxxxxx"
                         "xxxxxxxxx"},
                        {6,
                         ".xxxxxxxx"
                         "xxxxxxxxx"
                         ".xxxxxxxx"
                         ".xxxxxxxx"
                         "xxxxxxxxx"
                         ".xxxxxxxx"
                         ".xxxxxxxx"
                         ".xxxxxxxx"
                         ".xxxxxxxx"}}),
           {},
           {}},
      });
}

}  // namespace
}  // namespace shudu
