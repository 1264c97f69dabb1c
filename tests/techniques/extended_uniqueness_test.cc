// The unique loop (程序21), the type-2 rectangle with two more cells (程序29) and the six-cell
// extended rectangle (程序30), on candidates grids: what each removes and what it records.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/technique.h"
#include "support/boards.h"
#include "techniques/program_cases.h"
#include "techniques/programs.h"

namespace shudu {
namespace {

using testing::BoardFromCandidates;
using testing::Cell;
using testing::Grid;
using testing::Removals;

// A finding field to check after the run: f<slot> of the cell, and the d-field of `digit`.
struct Recorded {
  int cell;
  int slot;
  std::string f;
  int digit;
  std::string d;
};

struct Case {
  std::string name;
  TechniqueProgram program;
  std::string grid;
  std::vector<std::pair<int, int>> removed;  // (cell, digit) in record order
  std::vector<Recorded> recorded;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ExtendedUniqueness : public ::testing::TestWithParam<Case> {};

TEST_P(ExtendedUniqueness, RemovesAndRecords) {
  const Case& c = GetParam();
  const Board before = BoardFromCandidates(c.grid);
  Board board = before;
  RunProgram({"under test", c.program}, board);

  EXPECT_EQ(Removals(before.cells, board.cells), c.removed)
      << testing::CandidatesGrid(before.cells);
  for (const Recorded& r : c.recorded) {
    const CellRecord& cell = Cell(board, r.cell);
    EXPECT_EQ(cell.f[r.slot].str(), r.f) << "f" << r.slot << " of " << r.cell;
    EXPECT_EQ(cell.d[r.digit].str(), r.d) << "d" << r.digit << " of " << r.cell;
    EXPECT_EQ(cell.b[1], 1) << r.cell;
  }
  // None of the three writes pattern digits, and every scratch mark is back at 0.
  for (int n = 1; n <= 81; ++n) {
    const CellRecord& r = board.cells.Record(n);
    for (int k = 1; k <= 9; ++k) EXPECT_TRUE(r.e[k].empty()) << CodeOfRecord(n);
    for (int m = 2; m <= 8; ++m) EXPECT_EQ(r.b[m], 0) << "b" << m << " of " << CodeOfRecord(n);
  }
  EXPECT_FALSE(board.cells.filtered());
}

// ----- 程序21 ----------------------------------------------------------------------------------
// Loop 11 71 72 42 43 13 of {4,5}: each of rows 1, 4, 7, columns 1, 2, 3 and boxes 1, 4, 7 holds
// two of its cells. 13 = {4,5,6} closes it.
std::string LoopGrid(const char* closing, bool dead_end) {
  return Grid({{11, "45"},
               {13, closing},
               {18, dead_end ? "45" : "123"},
               {42, "45"},
               {43, "45"},
               {71, "45"},
               {72, "45"}},
              "123");
}

// A state of a data/hard.txt puzzle (500072000001060000...): loop 42 46 66 63 33 of {6,7},
// closed by 32 = {6,7,9}.
const char* const kLoopState = R"(
5 689 3 49 7 2 469 14689 18
489 2 1 3459 6 345 4579 4589 578
49 679 67 459 8 1 3 4569 2
2 67 4 8 5 67 1 3 9
3 1 5 2 4 9 8 7 6
89 6789 67 1 3 67 25 25 4
7 5 2 34 1 348 469 4689 38
6 3 8 7 9 45 245 1245 15
1 4 9 6 2 358 57 58 3578)";

// A state of a data/hard.txt puzzle (070100082000000003...). The greedy chain 26 76 72 93 94 of
// {4,5} is closed by 24 = {4,5,6} in A's row and C5's column, and 38 48 43 52 57 of {1,5} by 37,
// but neither is a loop (column 2 holds only 72 of the first six cells, column 3 only 43 of the
// second). Removing x and y there takes 4 from 24 and 1 from 37, both solution digits.
const char* const kNotALoop = R"(
5 7 46 1 9 3 46 8 2
9 2 146 456 8 45 1456 7 3
3 14 8 456 7 2 1456 15 9
6 3 15 2 4 8 9 15 7
4 15 9 7 3 6 15 2 8
7 8 2 9 5 1 3 6 4
2 45 3 8 6 45 7 9 1
1 6 7 3 2 9 8 4 5
8 9 45 45 1 7 2 3 6)";

INSTANTIATE_TEST_SUITE_P(
    UniqueLoop, ExtendedUniqueness,
    ::testing::Values(
        Case{"LoopFromFirstCell",
             &UniqueLoop,
             LoopGrid("456", false),
             {{13, 4}, {13, 5}},
             {{13, 1, "45", 4, "1171724243"}, {13, 1, "45", 5, ""}}},
        // From 11 the greedy chain takes 18 and ends there; the loop is found from 43 only.
        Case{"GreedyDeadEndAbandoned",
             &UniqueLoop,
             LoopGrid("456", true),
             {{13, 4}, {13, 5}},
             {{13, 1, "45", 4, "4342727111"}}},
        Case{"BivalueClosingCellUntouched", &UniqueLoop, LoopGrid("45", false), {}, {}},
        Case{"HardPuzzleState",
             &UniqueLoop,
             kLoopState,
             {{32, 6}, {32, 7}},
             {{32, 1, "67", 6, "4246666333"}, {32, 1, "67", 7, ""}}},
        Case{"ChainThatIsNoLoop", &UniqueLoop, kNotALoop, {}, {}}),
    [](const auto& info) { return info.param.name; });

// ----- 程序29 ----------------------------------------------------------------------------------
// Floor 11 15 = {1,2} in row 1, roofs 21 25 = {1,2,3}; E = 31 in A's column holds u = 1 and
// z = 3, F sits across from it in B's column. The six cells lie in boxes 1 and 2.
std::string RowFloorGrid(const char* e, int f_cell, const char* f) {
  return Grid({{11, "12"}, {15, "12"}, {21, "123"}, {25, "123"}, {31, e}, {f_cell, f}}, "56789");
}

// Floor 11 21 = {1,2} in column 1, roofs 14 24, E = 17 and F = 27: three boxes, each holding one
// cross pair. Cells 18, 37 and 77 see both E and F; 15 sees only E.
std::string ColumnFloorGrid(const char* e, const char* f) {
  return Grid({{11, "12"},
               {21, "12"},
               {14, "123"},
               {24, "123"},
               {17, e},
               {27, f},
               {18, "478"},
               {37, "456"},
               {77, "469"},
               {15, "489"}},
              "56789");
}

// A state of a data/hard.txt puzzle (000000000009080005...): floor 34 37 = {3,9}, roofs 14 17 with
// z = 2, E = 24 = {2,3,7}, F = 27 = {2,3}: 24 must be 7.
const char* const kRectangleState = R"(
8 6 13 239 13 5 239 4 7
4 13 9 237 8 127 23 6 5
5 2 7 39 4 6 39 8 1
9 137 4 37 13 8 6 5 2
6 5 123 4 9 12 7 13 8
27 1378 1238 6 5 127 4 13 9
1 9 6 58 2 4 58 7 3
3 4 58 58 7 9 1 2 6
27 78 258 1 6 3 58 9 4)";

// A state of a data/hard.txt puzzle (010000905005000040...): floor 31 38 = {2,3}, roofs 11 18 with
// z = 7, E = 21 = {2,3,7}, and F = 27 = {2,7}, in E's row and B's box but not in B's column. The
// six cells are no deadly pattern; taking 2 and 7 from 21 removes its solution digit 2.
const char* const kFOutsideTheFloorLine = R"(
237 1 8 234 24 6 9 237 5
237 9 5 238 128 12 27 4 6
23 6 4 9 5 7 1 23 8
1 45 3 245 6 8 27 9 27
6 2 9 1 7 3 5 8 4
8 45 7 245 9 245 6 1 3
4 7 2 6 3 9 8 5 1
9 8 1 2457 24 245 3 6 27
5 3 6 278 128 12 4 27 9)";

INSTANTIATE_TEST_SUITE_P(
    ExtendedRectangleType2, ExtendedUniqueness,
    ::testing::Values(
        Case{"FloorInRow",
             &ExtendedRectangleType2,
             RowFloorGrid("13", 35, "134"),
             {{35, 1}, {35, 3}},
             {{35, 1, "13", 1, "111521253135"}, {35, 1, "13", 3, "111521253135"}}},
        Case{"ThreeDigitE",
             &ExtendedRectangleType2,
             RowFloorGrid("134", 35, "13"),
             {{31, 1}, {31, 3}},
             {{31, 1, "13", 3, "111521253135"}}},
        Case{"FloorInColumnThreeBoxes",
             &ExtendedRectangleType2,
             ColumnFloorGrid("13", "134"),
             {{27, 1}, {27, 3}},
             {{27, 1, "13", 1, "112114241727"}}},
        // Our second combination: one of E, F is 4, so the cells that see both lose it.
        Case{"BothThreeDigitsSameW",
             &ExtendedRectangleType2,
             ColumnFloorGrid("134", "134"),
             {{18, 4}, {37, 4}, {77, 4}},
             {{18, 1, "4", 4, "112114241727"}, {77, 1, "4", 4, "112114241727"}}},
        Case{"BothThreeDigitsOtherW",
             &ExtendedRectangleType2,
             ColumnFloorGrid("134", "135"),
             {},
             {}},
        Case{"BothBivalue", &ExtendedRectangleType2, ColumnFloorGrid("13", "13"), {}, {}},
        Case{"RoofThirdDigitsDiffer",
             &ExtendedRectangleType2,
             Grid({{11, "12"}, {15, "12"}, {21, "123"}, {25, "124"}, {31, "13"}, {35, "134"}},
                  "56789"),
             {},
             {}},
        Case{"HardPuzzleState",
             &ExtendedRectangleType2,
             kRectangleState,
             {{24, 2}, {24, 3}},
             {{24, 1, "23", 2, "343714172427"}, {24, 1, "23", 3, "343714172427"}}},
        // Without the cross-pair check F could lie anywhere in E's row and B's box.
        Case{
            "FOutsideTheFloorLine", &ExtendedRectangleType2, RowFloorGrid("13", 36, "134"), {}, {}},
        Case{"FOutsideTheFloorLineOnHardPuzzle",
             &ExtendedRectangleType2,
             kFOutsideTheFloorLine,
             {},
             {}}),
    [](const auto& info) { return info.param.name; });

// ----- 程序30 ----------------------------------------------------------------------------------
// Floor 11 15 = {1,2}; near line column 1 with E = 21 {1,3}, F = 31 {2,3}; far line column 5 with
// G = 35 {2,3,4}, H = 25 {1,3,4}. Boxes 1 and 2 hold the two lines; B and G share box 2.
std::string TwoBoxGrid(const char* filler, const char* far_line_targets) {
  return Grid({{11, "12"},
               {15, "12"},
               {21, "13"},
               {31, "23"},
               {35, "234"},
               {25, "134"},
               {24, "478"},
               {41, "458"},
               {55, far_line_targets},
               {95, far_line_targets}},
              filler);
}

// A state of a data/hard.txt puzzle (780000009002700000...) with the six cells narrowed to the
// pattern: floor 21 29 = {1,6}, E = 61 {1,5}, F = 51 {5,6}, G = 59 {5,6,7}, H = 69 {1,5,7}. Rows 2,
// 5 and 6 lie in two bands, so the six cells are no deadly pattern: without the box check 7 left
// 89, whose solution is 7.
const char* const kTwoBands = R"(
7 8 1456 2346 12346 26 3456 1345 9
16 13569 2 7 1346 69 34568 1345 16
13469 1369 146 8 5 269 3467 1347 123467
8 4 1567 56 67 567 9 2 13567
56 23567 9 2456 24678 1 34567 3457 567
15 12567 1567 24569 2467 3 4567 8 157
59 579 3 1 27 4 57 6 8
14569 15679 145678 356 3678 5678 2 34579 3457
2 567 45678 356 9 5678 1 3457 3457)";

INSTANTIATE_TEST_SUITE_P(
    ExtendedRectangleSixCells, ExtendedUniqueness,
    ::testing::Values(
        Case{"FarLineAndBox",
             &ExtendedRectangleSixCells,
             TwoBoxGrid("56789", "467"),
             {{24, 4}, {55, 4}, {95, 4}},
             {{24, 1, "4", 4, "111521313525"}, {55, 1, "4", 4, "111521313525"}}},
        // The pattern lies on B's side only: E 25 {1,3}, F 35 {2,3} on column 5, G 31 and H 21
        // on column 1. Column 1 loses 4, and, since A and H share box 1, so does A's box; the
        // d-field still names A and B first.
        Case{"FromBsSide",
             &ExtendedRectangleSixCells,
             Grid({{11, "12"},
                   {15, "12"},
                   {25, "13"},
                   {35, "23"},
                   {31, "234"},
                   {21, "134"},
                   {22, "478"},
                   {41, "458"}},
                  "56789"),
             {{22, 4}, {41, 4}},
             {{22, 1, "4", 4, "111525353121"}, {41, 1, "4", 4, "111525353121"}}},
        // Floor 11 12 in box 1, E 41 and H 42 in box 4, F 71 and G 72 in box 7: neither A and H
        // nor B and G share a box, so only column 2 loses 4; 13 in B's box keeps it.
        Case{"FarLineOnlyAcrossThreeBands",
             &ExtendedRectangleSixCells,
             Grid({{11, "12"},
                   {12, "12"},
                   {41, "13"},
                   {71, "23"},
                   {42, "134"},
                   {72, "234"},
                   {22, "456"},
                   {92, "489"},
                   {13, "456"}},
                  "56789"),
             {{22, 4}, {92, 4}},
             {{22, 1, "4", 4, "111241717242"}}},
        // 21 = {1,2} comes first on the near line; taken as E it would leave F and G tried and
        // lose the pattern through 41. It is passed over.
        Case{"EOfTheFloorPairPassedOver",
             &ExtendedRectangleSixCells,
             Grid({{11, "12"},
                   {12, "12"},
                   {21, "12"},
                   {41, "13"},
                   {71, "23"},
                   {42, "134"},
                   {72, "234"},
                   {22, "456"},
                   {92, "489"}},
                  "56789"),
             {{22, 4}, {92, 4}},
             {{92, 1, "4", 4, "111241717242"}}},
        // The first finding removes only in the box pass (24) and still takes a slot: the second
        // (floor 74 77 = {5,6}, rows 7 to 9, w = 2) writes slot 2.
        Case{"OnlyTheBoxPassRemoves",
             &ExtendedRectangleSixCells,
             Grid({{11, "12"},
                   {15, "12"},
                   {21, "13"},
                   {31, "23"},
                   {35, "234"},
                   {25, "134"},
                   {24, "478"},
                   {74, "56"},
                   {77, "56"},
                   {84, "15"},
                   {94, "16"},
                   {97, "126"},
                   {87, "125"},
                   {17, "278"}},
                  "789"),
             {{17, 2}, {24, 4}},
             {{24, 1, "4", 4, "111521313525"}, {17, 2, "2", 2, "747784949787"}}},
        Case{"GAndHThirdDigitsDiffer",
             &ExtendedRectangleSixCells,
             Grid({{11, "12"},
                   {15, "12"},
                   {21, "13"},
                   {31, "23"},
                   {35, "234"},
                   {25, "136"},
                   {55, "467"}},
                  "56789"),
             {},
             {}},
        Case{"TwoBands", &ExtendedRectangleSixCells, kTwoBands, {}, {}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace shudu
