// The bivalue-grave family: 程序19 (one or two exceptional cells), 程序60 (the teaching hint),
// 程序61 (grave plus n) and 程序62 (choice on a balanced board). Each case checks the candidates
// removed and the finding fields the teaching screens read. 程序19 runs on states of real puzzles;
// the others need boards that real solving states do not reach, built on one solved grid.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/technique.h"
#include "support/boards.h"
#include "support/findings.h"
#include "techniques/program_cases.h"
#include "techniques/programs.h"

namespace shudu {
namespace {

// A solved grid; the artificial boards empty some of its cells.
constexpr std::string_view kSolved =
    "483156729"
    "156729483"
    "729483156"
    "841365297"
    "365297841"
    "297841365"
    "534618972"
    "618972534"
    "972534618";

// kSolved with the listed cells empty and holding exactly the listed candidates ("" = none),
// whatever their placed peers allow.
using Empties = std::vector<std::pair<int, std::string_view>>;
Board Forced(const Empties& empties) {
  std::vector<std::string> tokens;
  for (char ch : kSolved) tokens.emplace_back(1, ch);
  for (auto [code, digits] : empties) tokens[RecordOfCode(code) - 1] = "12";
  Board board = testing::BoardFromCandidates(testing::GridOfTokens(tokens));
  for (auto [code, digits] : empties) {
    CellRecord& r = testing::Cell(board, code);
    r.b[0] = 0;
    for (int d = 1; d <= 9; ++d) {
      r.a[d] = digits.find(static_cast<char>('0' + d)) == std::string_view::npos ? 1 : 0;
      r.b[0] += r.a[d];
    }
    r.b[1] = 1;
  }
  return board;
}

// A case on a ready board: the artificial boards hold candidates their placed peers rule out,
// which a candidates grid cannot say.
struct Case {
  const char* name;
  Board board;
  std::vector<std::string> removed;
  std::vector<std::string> fields;
};

void RunCases(const char* program_name, TechniqueProgram program, const std::vector<Case>& cases) {
  const ProgramEntry entry{program_name, program};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ExpectProgramRun(entry, c.board, c.removed, c.fields);
  }
}

// ----- Real solving states ----------------------------------------------------------------

// One exceptional cell, 52 {1,4,6}: 1 and 6 have one other place in box 4, row 5 and column 2.
constexpr std::string_view kOneCell = R"(
  2 7 8 4 9 5 1 3 6
  9 14 14 2 6 3 7 5 8
  6 3 5 7 8 1 4 2 9
  8 9 3 6 2 4 5 1 7
  14 146 2 9 5 7 8 46 3
  5 46 7 3 1 8 26 9 24
  14 2 9 5 7 6 3 8 14
  3 5 16 8 4 9 26 7 12
  7 8 46 1 3 2 9 46 5)";

// Two exceptional cells in row 8: 81 {1,3,6} with grave digits 1, 6 and 89 {3,4,8} with 4, 8.
constexpr std::string_view kTwoInRow = R"(
  57 56 67 9 2 4 8 3 1
  8 1 3 6 5 7 4 9 2
  9 4 2 3 1 8 6 5 7
  2 56 1 7 8 9 35 4 36
  4 9 67 5 3 1 2 78 68
  57 3 8 24 46 26 57 1 9
  13 8 4 12 7 23 9 6 5
  136 2 5 14 9 36 37 78 348
  36 7 9 8 46 5 1 2 34)";

// Two exceptional cells in column 9: 29 {4,7,8} with 4, 7 and 39 {2,3,8} with 2, 3.
constexpr std::string_view kTwoInColumn = R"(
  7 34 9 2 8 5 13 14 6
  6 48 2 3 1 9 78 5 478
  1 38 5 7 4 6 9 28 238
  5 1 6 8 7 2 4 3 9
  2 7 3 9 5 4 18 6 18
  8 9 4 1 6 3 2 7 5
  9 6 7 4 3 8 5 12 12
  3 2 1 5 9 7 6 48 48
  4 5 8 6 2 1 37 9 37)";

// Two exceptional cells 16 {4,7,8} and 98 {2,4,9}: their third digits are 7 and 2.
constexpr std::string_view kThirdDigitsDiffer = R"(
  6 9 27 47 5 478 18 3 12
  27 4 3 6 1 78 89 29 5
  1 8 5 3 9 2 7 6 4
  3 1 8 9 4 6 2 5 7
  4 2 9 8 7 5 6 1 3
  5 7 6 2 3 1 4 8 9
  9 6 4 1 2 3 5 7 8
  27 5 1 47 8 9 3 24 6
  8 3 27 5 6 47 19 249 12)";

// Two exceptional cells in column 7, 27 {1,5,6} and 37 {1,4,5}, with one grave digit each (6
// and 4). Guessing 5 as the third digit of both would remove 5 from 57, its solution digit.
constexpr std::string_view kOneGraveDigitEach = R"(
  5 7 46 1 9 3 46 8 2
  9 2 16 45 8 45 156 7 3
  3 14 8 6 7 2 145 15 9
  6 3 15 2 4 8 9 15 7
  4 15 9 7 3 6 15 2 8
  7 8 2 9 5 1 3 6 4
  2 45 3 8 6 45 7 9 1
  1 6 7 3 2 9 8 4 5
  8 9 45 45 1 7 2 3 6)";

// Three exceptional cells; 23 {3,4,5} alone would have 3 with two places in each of its units.
constexpr std::string_view kThreeCells = R"(
  7 9 1 2 3 4 6 8 5
  45 8 345 9 6 1 34 2 7
  26 26 34 8 5 7 1 34 9
  3 57 8 6 4 2 579 579 1
  1 45 2 7 8 9 45 6 3
  9 47 6 5 1 3 2 47 8
  46 36 47 1 79 5 8 39 2
  8 1 9 3 2 6 57 57 4
  25 23 57 4 79 8 39 1 6)";

// One exceptional cell 91 {4,5,7,8} in a state of puzzle
// ..5.3.9.7.....6..3...1..8..2......4..7.41...8.6...3.....9.47....1.85..........6..: 5, 7 and 8
// have two places in box 7, row 9 and column 1, 4 has four. The cell is no grave plus one (that
// needs three candidates, two of them grave digits): taking 5, 7 and 8 would remove 8, its
// solution digit.
constexpr std::string_view kOneCellOfFour = R"(
  6 48 5 2 3 48 9 1 7
  1 9 78 5 78 6 4 2 3
  47 3 2 1 79 49 8 5 6
  2 58 1 7 6 58 3 4 9
  9 7 3 4 1 25 25 6 8
  45 6 48 9 28 3 25 7 1
  38 2 9 6 4 7 1 38 5
  34 1 6 8 5 29 7 39 24
  4578 45 47 3 29 1 6 89 24)";

Board Real(std::string_view grid) { return testing::BoardFromCandidates(grid); }

TEST(BivalueGrave, OneOrTwoExceptionalCells) {
  RunCases("程序19", &BivalueGrave,
           {
               {"one cell: its grave digits leave it, pattern = box, row, column partner",
                Real(kOneCell),
                {"1@52", "6@52"},
                {"f1=16@52", "d1=515122@52", "d6=625862@52"}},
               {"two cells in a row with third digit 3: 3 leaves the rest of row 8",
                Real(kTwoInRow),
                {"3@86,87"},
                {"e1=16@81", "d1=718471@81", "d6=918691@81", "e1=48@89", "d4=998499@89",
                 "d8=888859@89", "f1=3@86,87", "d3=8189@86,87"}},
               {"two cells in a column with third digit 8: 8 leaves the rest of column 9",
                Real(kTwoInColumn),
                {"8@59,89"},
                {"e1=47@29", "d4=182289@29", "d7=272799@29", "e1=23@39", "d2=383879@39",
                 "d3=173299@39", "f1=8@59,89", "d8=2939@59,89"}},
               {"two cells whose third digits differ: pattern digits only",
                Real(kThirdDigitsDiffer),
                {},
                {"e1=48@16", "d4=141496@16", "d8=261726@16", "e1=49@98", "d4=889688@98",
                 "d9=979728@98"}},
               {"two cells with one grave digit each: no third digit is known",
                Real(kOneGraveDigitEach),
                {},
                {"e1=6@27", "d6=172317@27", "e1=4@37", "d4=173217@37"}},
               {"three exceptional cells: nothing", Real(kThreeCells), {}, {}},
               {"one cell of four candidates, three of them grave digits: nothing",
                Real(kOneCellOfFour),
                {},
                {}},
           });
}

// Quick solve clears only f1 between steps: an e1 left on an exceptional cell by an earlier
// step must not take the place of one of its grave digits.
TEST(BivalueGrave, PatternDigitsOfAnEarlierStepAreReplaced) {
  Board board = Real(kTwoInRow);
  testing::Cell(board, 81).e[1].Set("3");
  testing::Cell(board, 89).e[1].Set("83");
  const Board before = board;
  RunProgram({"程序19", &BivalueGrave}, board);
  EXPECT_EQ(testing::RemovedList(before.cells, board.cells), testing::ExpandGroups({"3@86,87"}));
  EXPECT_EQ(testing::Cell(board, 81).e[1].str(), "16");
  EXPECT_EQ(testing::Cell(board, 89).e[1].str(), "48");
}

// ----- 程序60 ---------------------------------------------------------------------------

// A grave: 11, 12, 41, 42 hold {4, 8}; every unit is balanced.
Board Grave() { return Forced({{11, "48"}, {12, "48"}, {41, "48"}, {42, "48"}}); }

// Row 1 is balanced by 11 {1,4} and 14 {1,4}, but it meets box 3, which is complete.
Board RowMeetingBalancedBox() { return Forced({{11, "14"}, {14, "14"}}); }

TEST(BalancedUnitHint, ShowsTheCandidatesOfBalancedUnits) {
  RunCases("程序60", &BalancedUnitHint,
           {
               {"a grave: every empty cell, d<d> its own code",
                Grave(),
                {},
                {"f1=48@11,12,41,42", "d4=11@11", "d8=11@11", "d4=12@12", "d8=12@12", "d4=41@41",
                 "d8=41@41", "d4=42@42", "d8=42@42"}},
               {"a balanced row that meets a balanced box is not examined",
                RowMeetingBalancedBox(),
                {},
                {}},
               // Rows 1 and 2 meet only unbalanced boxes and are marked. Column 9 then meets two
               // marked rows and its seven other cells are placed; it is not examined, and nothing
               // marks column 7 (7 × 9 / 9) in its place: 57 stays dark.
               {"rows 1 and 2 balanced; column 9 meets them and marks nothing",
                Forced({{11, "12"},
                        {19, "12"},
                        {22, "34"},
                        {29, "34"},
                        {35, "56"},
                        {57, "78"},
                        {88, "78"}}),
                {},
                {"f1=12@11,19", "d1=11@11", "d2=11@11", "d1=19@19", "d2=19@19", "f1=34@22,29",
                 "d3=22@22", "d4=22@22", "d3=29@29", "d4=29@29"}},
               {"a board of a real puzzle: boxes 1, 3, 7 and 8 are balanced",
                Real(kThirdDigitsDiffer),
                {},
                {"f1=27@13,21,81,93", "d2=13@13", "d7=13@13", "d2=21@21",    "d7=21@21", "d2=81@81",
                 "d7=81@81",          "d2=93@93", "d7=93@93", "f1=18@17",    "d1=17@17", "d8=17@17",
                 "f1=12@19",          "d1=19@19", "d2=19@19", "f1=89@27",    "d8=27@27", "d9=27@27",
                 "f1=29@28",          "d2=28@28", "d9=28@28", "f1=47@84,96", "d4=84@84", "d7=84@84",
                 "d4=96@96",          "d7=96@96"}},
           });
}

TEST(BalancedUnitHint, ClearsEarlierHintsAndKeepsStepStates) {
  Board board = Grave();
  testing::Cell(board, 55).f[1].Set("7");
  testing::Cell(board, 12).f[1].Set("9");
  const Board before = board;
  RunProgram({"程序60", &BalancedUnitHint}, board);
  EXPECT_TRUE(testing::Cell(board, 55).f[1].empty());
  EXPECT_EQ(testing::Cell(board, 12).f[1].str(), "48");
  for (int n = 1; n <= 81; ++n) EXPECT_EQ(board.cells.Record(n).b[1], before.cells.Record(n).b[1]);
}

// ----- 程序61 ---------------------------------------------------------------------------

// kSolved with box 1 and the first `in_box5` cells of box 5 empty: 11 holds every digit, the
// others 1 … 8, so 9 has one place among them.
Board ManyExceptionalCells(int in_box5) {
  constexpr int kBox5[] = {44, 45, 46, 54, 55, 56};
  Empties empties = {{11, "123456789"}, {12, "12345678"}, {13, "12345678"},
                     {21, "12345678"},  {22, "12345678"}, {23, "12345678"},
                     {31, "12345678"},  {32, "12345678"}, {33, "12345678"}};
  for (int i = 0; i < in_box5; ++i) empties.push_back({kBox5[i], "12345678"});
  return Forced(empties);
}

TEST(GravePlusN, ACandidateWithOnePlaceAmongTheExceptionalCells) {
  constexpr const char* kFourteen = "1112132122233132334445465455";
  RunCases("程序61", &GravePlusN,
           {
               {"two digits with one place each, in two cells: both keep theirs, slot 1",
                Forced({{11, "125"}, {55, "235"}}),
                {"2@11,55", "5@11,55"},
                {"f1=25@11,55", "d2=1155@11,55", "d5=1155@11,55"}},
               {"a cell with two such digits keeps the first; the totals are not taken again",
                Forced({{11, "125"}, {55, "56"}}),
                {"2@11", "5@11,55"},
                {"f1=25@11", "f1=5@55", "d2=1155@11", "d5=1155@11,55"}},
               {"a balanced row that meets a balanced box leaves its cells exceptional",
                Forced({{11, "14"}, {14, "14"}, {55, "23"}}),
                {"3@55"},
                {"f1=3@55", "d3=111455@55"}},
               {"fourteen exceptional cells",
                ManyExceptionalCells(5),
                {"1@11", "2@11", "3@11", "4@11", "5@11", "6@11", "7@11", "8@11"},
                {"f1=12345678@11", std::string("d1=") + kFourteen + "@11",
                 std::string("d2=") + kFourteen + "@11", std::string("d3=") + kFourteen + "@11",
                 std::string("d4=") + kFourteen + "@11", std::string("d5=") + kFourteen + "@11",
                 std::string("d6=") + kFourteen + "@11", std::string("d7=") + kFourteen + "@11",
                 std::string("d8=") + kFourteen + "@11"}},
               {"fifteen exceptional cells: nothing", ManyExceptionalCells(6), {}, {}},
               {"one exceptional cell: nothing", Forced({{11, "12"}}), {}, {}},
               {"every digit in two exceptional cells: nothing",
                Forced({{11, "12"}, {55, "12"}}),
                {},
                {}},
               // Loaded as the drivers load a grid: 12 and 41 are left with 8 only.
               {"exceptional cells 11 {4,8}, 12 {8}, 41 {8}: 11 keeps 4",
                Real(R"(48 48 3 1 5 6 7 2 9  1 5 6 7 2 9 4 8 3  7 2 9 4 8 3 1 5 6
                   48 4 1 3 6 5 2 9 7  3 6 5 2 9 7 8 4 1  2 9 7 8 4 1 3 6 5
                   5 3 4 6 1 8 9 7 2  6 1 8 9 7 2 5 3 4  9 7 2 5 3 4 6 1 8)"),
                {"8@11"},
                {"f1=8@11", "d8=111241@11"}},
               {"a board of a real puzzle", Real(kOneCell), {}, {}},
           });
}

// ----- 程序62 ---------------------------------------------------------------------------

TEST(BalancedBoardChoice, RemovesTheLowestCandidateOfTheFirstCell) {
  RunCases("程序62", &BalancedBoardChoice,
           {
               {"a grave: 4 leaves 11 {4,8}", Grave(), {"4@11"}, {"f1=4@11", "d4=11@11"}},
               {"rows are examined even where they meet a balanced box",
                RowMeetingBalancedBox(),
                {"1@11"},
                {"f1=1@11", "d1=11@11"}},
               {"an empty cell outside every balanced unit: nothing", Real(kOneCell), {}, {}},
               {"a cell without candidates in balanced units: nothing",
                Forced({{11, "48"}, {12, "48"}, {13, ""}, {41, "48"}, {42, "48"}}),
                {},
                {}},
           });
}

}  // namespace
}  // namespace shudu
