// X-wing (程序17), swordfish (程序18) and jellyfish (程序24) on small pictures of one digit and on
// boards taken from real solving states.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/skip_memo.h"
#include "engine/technique.h"
#include "support/boards.h"
#include "techniques/fish_cases.h"
#include "techniques/registry.h"

namespace shudu {
namespace {

using testing::BoardFromCandidates;
using testing::Cell;
using testing::PictureGrid;
using testing::Removals;

// One finding: `digit` removed from `cells` in slot `slot`, justified by `pattern`.
struct Finding {
  int slot;
  int digit;
  std::string pattern;
  std::vector<int> cells;
};

struct FishCase {
  std::string name;
  std::string program;
  std::string grid;  // candidates grid
  std::vector<Finding> findings;
};

constexpr std::string_view kStale = "*";

// Runs the program registered under `name` as a driver would (the contract is checked on return
// in debug builds) and checks every removal and every finding field against `findings`.
void ExpectFindings(const FishCase& c) {
  SCOPED_TRACE(c.name);
  ProgramRegistry registry(AllPrograms());
  const ProgramEntry* program = registry.Find(c.program);
  ASSERT_NE(program, nullptr) << c.program << " is not registered";
  // Quick solve clears only f1 between steps: the other slots still hold an earlier step's
  // digits, which a finding must replace.
  shudu::Board before = BoardFromCandidates(c.grid);
  before.cells.SetAll([](CellRecord& r) {
    for (int k = 2; k <= 9; ++k) r.f[k].Set(kStale);
  });
  before.cells.Reopen();
  shudu::Board board = before;
  RunProgram(*program, board);

  std::set<std::pair<int, int>> want;
  std::string slot_text[100][10];  // by cell code and slot: what f<k> must hold afterwards
  for (int code = 11; code <= 99; ++code) {
    for (int k = 2; k <= 9; ++k) slot_text[code][k] = kStale;
  }
  for (const Finding& f : c.findings) {
    for (int code : f.cells) {
      want.insert({code, f.digit});
      slot_text[code][f.slot] = std::string(1, static_cast<char>('0' + f.digit));
      const CellRecord& r = Cell(board, code);
      EXPECT_EQ(r.d[f.digit].view(), f.pattern) << "d" << f.digit << " of cell " << code;
      EXPECT_EQ(r.b[1], 1) << "cell " << code;
    }
  }
  auto removed = Removals(before.cells, board.cells);
  const std::set<std::pair<int, int>> got(removed.begin(), removed.end());
  EXPECT_EQ(got, want);

  for (int n = 1; n <= 81; ++n) {
    const CellRecord& r = board.cells.Record(n);
    for (int k = 1; k <= 9; ++k) {
      EXPECT_TRUE(r.e[k].empty()) << "fish write no pattern digits; cell " << r.a[0];
      EXPECT_EQ(r.f[k].view(), slot_text[r.a[0]][k]) << "f" << k << " of cell " << r.a[0];
    }
    int flags = 0;
    for (int d = 1; d <= 9; ++d) flags += r.a[d];
    EXPECT_EQ(r.b[0], flags) << "cell " << r.a[0];
    for (int mark = 4; mark <= 7; ++mark) EXPECT_EQ(r.b[mark], 0) << "b" << mark << " left set";
  }
  EXPECT_EQ(MadeProgress(board.cells), !c.findings.empty());
  EXPECT_FALSE(board.cells.filtered());
  EXPECT_EQ(board.cells.CountWhere(), 81);
}

class FishTest : public ::testing::TestWithParam<FishCase> {};

TEST_P(FishTest, RemovesAndRecords) { ExpectFindings(GetParam()); }

std::string CaseName(const ::testing::TestParamInfo<FishCase>& info) { return info.param.name; }

// ----- 程序17 -------------------------------------------------------------------------------

const FishCase kXWingCases[] = {
    {"XWingRows",
     "程序17",
     PictureGrid({{4,
                   "xxxxxxxxx"
                   "..x...x.."
                   "xxxxxxxxx"
                   "xxxxxxxxx"
                   "xxxxxxxxx"
                   "..x...x.."
                   "xxxxxxxxx"
                   "xxxxxxxxx"
                   "xxxxxxxxx"}}),
     // Columns 3 and 7 lose 4; the column pass then meets the same X-wing with nothing left to do.
     {{1, 4, "23276367", {13, 33, 43, 53, 73, 83, 93, 17, 37, 47, 57, 77, 87, 97}}}},
    {"XWingFirstLineInOneBoxClearsBothBoxes",
     "程序17",
     PictureGrid({{4,
                   "xxxxxxxxx"
                   "x.x......"
                   "xxxxxxxxx"
                   "xxxxxxxxx"
                   "x.x......"
                   "xxxxxxxxx"
                   "xxxxxxxxx"
                   "xxxxxxxxx"
                   "xxxxxxxxx"}}),
     {{1,
       4,
       "21235153",
       {11, 31, 41, 61, 71, 81, 91, 13, 33, 43, 63, 73, 83, 93, 12, 32, 42, 62}}}},
    // The cover lines hold no other place: the one cell to remove is 12, in the first box only.
    {"XWingRemovingOnlyInTheBoxes",
     "程序17",
     PictureGrid({{4,
                   ".x......."
                   "x.x......"
                   "........."
                   "........."
                   "x.x......"
                   "........."
                   "........."
                   "........."
                   "........."}}),
     {{1, 4, "21235153", {12}}}},
    {"XWingColumns",
     "程序17",
     PictureGrid({{4,
                   "x.xxx.xxx"
                   "x.xxx.xxx"
                   "xxxxxxxxx"
                   "x.xxx.xxx"
                   "x.xxx.xxx"
                   "x.xxx.xxx"
                   "xxxxxxxxx"
                   "x.xxx.xxx"
                   "x.xxx.xxx"}}),
     {{1, 4, "32723676", {31, 33, 34, 35, 37, 38, 39, 71, 73, 74, 75, 77, 78, 79}}}},
    {"XWingDifferentColumnPairs",
     "程序17",
     PictureGrid({{4,
                   "xxxxxxxxx"
                   "..x...x.."
                   "xxxxxxxxx"
                   "xxxxxxxxx"
                   "xxxxxxxxx"
                   "..x....x."
                   "xxxxxxxxx"
                   "xxxxxxxxx"
                   "xxxxxxxxx"}}),
     {}},
    {"XWingWithNothingToRemove",
     "程序17",
     PictureGrid({{4,
                   "xx.xxx.xx"
                   "..x...x.."
                   "xx.xxx.xx"
                   "xx.xxx.xx"
                   "xx.xxx.xx"
                   "..x...x.."
                   "xx.xxx.xx"
                   "xx.xxx.xx"
                   "xx.xxx.xx"}}),
     {}},
    // The first finding (rows 1 and 2) takes 4 from 35 and 46, so rows 3 and 4, counted with
    // two places when the pass began, now hold one each; the second place is read past the end,
    // on cover line 0, and names no cell in the pattern list. (Both rows needing 4 in column 1
    // is a contradiction, which a board of a real puzzle never reaches.)
    {"XWingLinesThatLostAPlaceInThePass",
     "程序17",
     PictureGrid({{4,
                   "....xx..."
                   "....xx..."
                   "x...x...."
                   "x....x..."
                   "xxxxxxxxx"
                   "xxxxxxxxx"
                   "xxxxxxxxx"
                   "xxxxxxxxx"
                   "xxxxxxxxx"}}),
     {{1, 4, "15162526", {35, 55, 65, 75, 85, 95, 46, 56, 66, 76, 86, 96}},
      {2, 4, "3141", {51, 61, 71, 81, 91}}}},
    // From a hard puzzle: 1 on rows 1 and 3 (columns 4, 8), then 8 on rows 5 and 9 (columns 1,
    // 2), whose places in row 5 share box 4, so 43 loses 8 as well.
    {"XWingOnASolvingState",
     "程序17",
     "345689 5689 3489 1369 578 58 2 1479 79\n"
     "1 7 349 369 2369 2369 49 8 5\n"
     "589 589 2 19 578 4 3 179 6\n"
     "35789 1589 13789 2 34689 3689 14579 1345679 379\n"
     "3589 589 6 349 1 7 459 23459 239\n"
     "2 4 1379 5 369 369 179 13679 8\n"
     "69 1269 19 7 23569 123569 8 2359 4\n"
     "4679 3 1479 8 24569 12569 579 2579 279\n"
     "4789 289 5 349 2349 239 6 2379 1\n",
     {{1, 1, "14183438", {48, 68}}, {2, 8, "51529192", {11, 12, 31, 32, 41, 42, 43}}}},
};
INSTANTIATE_TEST_SUITE_P(XWing, FishTest, ::testing::ValuesIn(kXWingCases), CaseName);

// ----- 程序18 -------------------------------------------------------------------------------

const FishCase kSwordfishCases[] = {
    {"SwordfishRowsEachCoverReachedTwice",
     "程序18",
     PictureGrid({{7,
                   ".x..x...."
                   "xxxxxxxxx"
                   "xxxxxxxxx"
                   "....x..x."
                   "xxxxxxxxx"
                   "xxxxxxxxx"
                   "xxxxxxxxx"
                   "xxxxxxxxx"
                   ".x.....x."}}),
     {{1,
       7,
       "121545489298",
       {22, 32, 52, 62, 72, 82, 25, 35, 55, 65, 75, 85, 28, 38, 58, 68, 78, 88}}}},
    // Union of three columns, but column 8 is reached by row 9 alone (rows 1 and 4 are an
    // X-wing, for 程序17).
    {"SwordfishCoverReachedOnce",
     "程序18",
     PictureGrid({{7,
                   ".x..x...."
                   "xxxxxxxxx"
                   "xxxxxxxxx"
                   ".x..x...."
                   "xxxxxxxxx"
                   "xxxxxxxxx"
                   "xxxxxxxxx"
                   "xxxxxxxxx"
                   ".x.....x."}}),
     {}},
    // Columns 2, 5 and 8 are each reached twice, but row 9 also reaches column 9.
    {"SwordfishWithAFourthCoverReachedOnce",
     "程序18",
     PictureGrid({{7,
                   ".x..x...."
                   "xxxxxxxxx"
                   "xxxxxxxxx"
                   "....x..x."
                   "xxxxxxxxx"
                   "xxxxxxxxx"
                   "xxxxxxxxx"
                   "xxxxxxxxx"
                   ".x.....xx"}}),
     {}},
    // Rows 1, 2, 3 take 7 from 51, which leaves row 5 with three places (columns 4, 5, 6). Row
    // 5 was counted with four when the pass began, so rows 5, 6, 7 are no swordfish in this run
    // and 84, 85, 86 keep 7. On columns, 5 and 6 together reach four rows and 4 has four places.
    {"SwordfishLineCountedWithFourPlacesStaysOut",
     "程序18",
     PictureGrid({{7,
                   "xx......."
                   ".xx......"
                   "x.x......"
                   "........."
                   "x..xxx..."
                   "...xx...."
                   "...x.x..."
                   "...xxxxxx"
                   "........."}}),
     {{1, 7, "111222233133", {51}}}},
    // Columns with three, two and two places; the pattern runs column by column.
    {"SwordfishColumnsWithThreePlaces",
     "程序18",
     PictureGrid({{7,
                   "xxxx.xxxx"
                   "x.xx.xx.x"
                   "x.xx.xx.x"
                   "x.xx.xx.x"
                   "xxxxxxx.x"
                   "x.xx.xx.x"
                   "x.xx.xx.x"
                   "x.xx.xx.x"
                   "xxxxxxxxx"}}),
     {{1,
       7,
       "12529255951898",
       {11, 13, 14, 16, 17, 19, 51, 53, 54, 56, 57, 59, 91, 93, 94, 96, 97, 99}}}},
    // From a hard puzzle: 7 on rows 2, 4, 7 (columns 1, 7, 8), then on columns 4, 5, 9 (rows 5,
    // 6, 8), found by the column pass on the board the row pass left.
    {"SwordfishOnASolvingState",
     "程序18",
     "1789 3 27 189 4 2589 25789 2579 6\n"
     "146789 1249 5 189 268 2689 24789 2479 3\n"
     "4689 249 26 3 2568 7 24589 1 28\n"
     "67 8 3 5 1 4 267 267 9\n"
     "1457 1245 9 6 278 28 124578 3 278\n"
     "14567 1245 267 789 3 289 1245678 24567 278\n"
     "3 6 8 4 9 1 27 27 5\n"
     "2 59 4 78 5678 568 3 679 1\n"
     "59 7 1 2 56 3 69 8 4\n",
     {{1, 7, "2127284147487778", {11, 17, 18, 51, 57, 61, 67, 68, 88}},
      {2, 7, "648455855969", {63}}}},
};
INSTANTIATE_TEST_SUITE_P(Swordfish, FishTest, ::testing::ValuesIn(kSwordfishCases), CaseName);

// ----- 程序24 -------------------------------------------------------------------------------

// The places of a digit that make a jellyfish on rows 1, 3, 5 and 8.
constexpr std::string_view kJellyfishOnRows =
    "x.x......"
    "xxxxxxxxx"
    "..x..x..."
    "xxxxxxxxx"
    ".....x..x"
    "xxxxxxxxx"
    "xxxxxxxxx"
    "x.......x"
    "xxxxxxxxx";

const FishCase kJellyfishCases[] = {
    {"JellyfishRows",
     "程序24",
     PictureGrid({{4, kJellyfishOnRows}}),
     {{1, 4, "1113333656598189", {21, 23, 26, 29, 41, 43, 46, 49, 61, 63,
                                  66, 69, 71, 73, 76, 79, 91, 93, 96, 99}}}},
    {"JellyfishFiveCovers",
     "程序24",
     PictureGrid({{4,
                   "x.x......"
                   "xxxxxxxxx"
                   "..x..x..."
                   "xxxxxxxxx"
                   ".....x..x"
                   "xxxxxxxxx"
                   "xxxxxxxxx"
                   "x......x."
                   "xxxxxxxxx"}}),
     {}},
    // Four columns in all, but column 6 is reached by row 3 alone.
    {"JellyfishCoverReachedOnce",
     "程序24",
     PictureGrid({{4,
                   "x.x......"
                   "xxxxxxxxx"
                   "x.x..x..."
                   "xxxxxxxxx"
                   "..x.....x"
                   "xxxxxxxxx"
                   "xxxxxxxxx"
                   "..x.....x"
                   "xxxxxxxxx"}}),
     {}},
    // Column 1 has four places; the pattern runs column by column.
    {"JellyfishColumnsWithFourPlaces",
     "程序24",
     PictureGrid({{4,
                   "xxxxx.xxx"
                   ".x.xx.x.x"
                   "xxxxx.x.x"
                   ".x.xx.x.x"
                   ".x.xx.x.x"
                   "xx.xxxx.x"
                   ".x.xx.x.x"
                   ".x.xx.x.x"
                   "xx.xxxxxx"}}),
     {{1, 4, "11316191133366961898", {12, 14, 15, 17, 19, 32, 34, 35, 37, 39,
                                      62, 64, 65, 67, 69, 92, 94, 95, 97, 99}}}},
    // From a hard puzzle: 3 on columns 5, 6, 7, 9 (rows 2, 4, 5, 8), with a line of four places.
    {"JellyfishOnASolvingState",
     "程序24",
     testing::kHardPuzzleState,
     {{1, 3, "254555854656274757294989", {24, 28, 48, 54, 84}}}},
};
INSTANTIATE_TEST_SUITE_P(Jellyfish, FishTest, ::testing::ValuesIn(kJellyfishCases), CaseName);

// A run that finds nothing still sets its own marks to 0 on every cell, also where another
// program left one (the hidden single keeps b6 and b7 on the cell it placed), and leaves the
// other marks as they were: passing over the table on the quick test leaves it as the full run.
TEST(FishMarks, ARunThatFindsNothingClearsItsMarksOnly) {
  const struct {
    const char* program;
    int first_mark;  // b<first_mark> … b7 are the program's
  } kPrograms[] = {{"程序17", 7}, {"程序18", 5}, {"程序24", 4}};
  ProgramRegistry registry(AllPrograms());
  for (const auto& p : kPrograms) {
    SCOPED_TRACE(p.program);
    // Every cell allows every digit: no line has few enough places for a fish.
    Board before = BoardFromCandidates(PictureGrid({}));
    for (int code : {11, 55}) {
      for (int mark = 2; mark <= 8; ++mark) Cell(before, code).b[mark] = 1;
    }
    Board quick = before;
    RunProgram(*registry.Find(p.program), quick);
    Board full = before;
    full.shortcuts = false;
    RunProgram(*registry.Find(p.program), full);
    EXPECT_TRUE(SameCellFields(quick.cells, full.cells));
    EXPECT_EQ(quick.passed_over, 1u);
    for (int code : {11, 55}) {
      for (int mark = 2; mark <= 8; ++mark) {
        EXPECT_EQ(Cell(quick, code).b[mark], mark >= p.first_mark && mark <= 7 ? 0 : 1)
            << "b" << mark << " of cell " << code;
      }
    }
  }
}

// The jellyfish clears the fourth line's mark b4 only on places it marked itself: a cell that
// carries b4 before the run counts as a place of every pattern, so it loses nothing and stands
// in the pattern list (here 21, beside the jellyfish on rows 1, 3, 5 and 8).
TEST(FishMarks, AFourthLineMarkLeftBeforeTheJellyfishCountsAsAPlace) {
  ProgramRegistry registry(AllPrograms());
  Board before = BoardFromCandidates(PictureGrid({{4, kJellyfishOnRows}}));
  Cell(before, 21).b[4] = 1;
  Board quick = before;
  RunProgram(*registry.Find("程序24"), quick);
  Board full = before;
  full.shortcuts = false;
  RunProgram(*registry.Find("程序24"), full);
  EXPECT_TRUE(SameCellFields(quick.cells, full.cells));
  EXPECT_EQ(Cell(quick, 21).a[4], 0);
  EXPECT_EQ(Cell(quick, 21).b[4], 0);
  EXPECT_EQ(Cell(quick, 23).a[4], 1);
  EXPECT_EQ(Cell(quick, 23).d[4].view(), "111321333656598189");
}

}  // namespace
}  // namespace shudu
