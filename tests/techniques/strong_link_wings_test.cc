// Wings on a bivalue cell and strong links (程序44, 程序45, 程序46): the candidates removed and the
// finding fields, on candidate grids whose other cells hold neither digit of the pattern.
#include <gtest/gtest.h>

#include "techniques/program_cases.h"
#include "techniques/programs.h"

namespace shudu {
namespace {

using testing::Grid;

constexpr const char* kOthers = "3456789";  // cells outside the pattern hold neither 1 nor 2

// States of real puzzles reached by the drivers.

// 程序44 in columns: X = r9c3 {1, 7}, A = r7c3, B = r7c9 {1, 7}, C = r9c8; r8c9 loses 7.
constexpr const char* kCrossWingBoard =
    "189 3 2 7 4 68 5 169 19  5789 48 47 3568 368 1 237 3679 2379  157 17 6 35 9 2 4 137 8 "
    "127 6 5 4 12378 378 1237 379 2379  127 9 8 1236 12367 367 1237 4 5 "
    "4 17 3 9 127 5 127 8 6  3 48 147 1268 12678 678 9 5 17  178 5 9 138 1378 4 6 2 137 "
    "6 2 17 13 5 9 8 137 4";

// X = r6c4 {5, 7}, A = r5c4, B = r5c8 {5, 7}: in row 6, 7 sits at C = r6c9 and also at r6c8,
// where X's cross line meets B's column. Taking C anyway would remove 7 from r6c8, its solution.
constexpr const char* kCrossWingThirdYBoard =
    "5 3 2 1 9 6 7 8 4  1 8 7 2 4 5 39 6 39  4 6 9 8 37 37 1 2 5  7 5 4 9 1 8 2 3 6 "
    "9 1 6 357 2 37 4 57 8  38 2 38 57 6 4 59 1579 179  6 9 135 37 357 2 8 4 13 "
    "2 4 35 6 8 1 359 579 379  38 7 1358 4 35 9 6 15 2";

// 程序45 in the column pass: X = r6c7 {4, 8}, S = r1c7, B = r1c6, T = r9c6; r9c7 loses 4.
constexpr const char* kChainWingBoard =
    "6 9 27 147 5 2478 178 3 12  27 4 3 6 129 278 1789 2789 5  1 8 5 37 29 237 79 6 4 "
    "3 1 8 9 4 6 2 5 7  4 2 9 8 7 5 6 1 3  5 7 6 2 3 1 48 48 9 "
    "9 356 4 137 126 237 1357 27 8  27 356 127 1347 8 9 13457 247 126 "
    "8 36 127 5 126 2347 13479 2479 126";

// 程序46 in column 8: X = r2c8 ends the links on 6 (r1c8) and 8 (r4c8); Y = r4c6 {6, 8}.
constexpr const char* kPairWingBoard =
    "3679 2 8 3569 4 679 357 67 1  5 4 1 2368 378 2678 378 678 9 "
    "3679 3679 679 135689 135789 16789 3578 2 4  367 1 25 4 38 68 9 78 25 "
    "34679 3679 24679 13689 1389 5 78 14 26  8 569 4569 7 2 169 14 3 56 "
    "2 589 459 1589 1589 3 6 14 7  1467 567 3 15 157 147 2 9 8 "
    "1479 789 479 1289 6 124789 14 5 3";

// X = r1c1 {1, 2}; 1 only at X and A = r1c5 in row 1; B = r4c5 {1, 2}; 2 only at X and C = r5c1 in
// column 1. B or C is 2: the cells of box 5 in row 5 and of box 4 in row 4 lose 2.
std::string CrossWing(std::initializer_list<std::pair<int, std::string_view>> more = {}) {
  std::vector<std::pair<int, std::string_view>> cells = {
      {11, "12"},       {15, "15"},       {45, "12"},       {51, "26"},      {42, "23456789"},
      {43, "23456789"}, {54, "23456789"}, {55, "23456789"}, {56, "23456789"}};
  cells.insert(cells.end(), more.begin(), more.end());
  return Grid(cells, kOthers);
}

TEST(BivalueStrongLinkWing, RemovesYFromTheCellsThatSeeBAndC) {
  testing::RunProgramCases(
      "程序44", &BivalueStrongLinkWing,
      {
          {"row orientation",
           CrossWing(),
           {"2@42,43,54,55,56"},
           {"f1=2@42,43,54,55,56", "d2=11154551@42,43,54,55,56", "e1=12@11,15,45,51"}},
          {"column orientation",
           Grid({{11, "12"},
                 {51, "15"},
                 {54, "12"},
                 {15, "26"},
                 {24, "23456789"},
                 {34, "23456789"},
                 {45, "23456789"},
                 {55, "23456789"},
                 {65, "23456789"}},
                kOthers),
           {"2@24,34,45,55,65"},
           {"f1=2@24,34,45,55,65", "d2=11515415@24,34,45,55,65", "e1=12@11,51,54,15"}},
          {"a real puzzle",
           kCrossWingBoard,
           {"7@89"},
           {"f1=7@89", "d7=93737998@89", "e1=17@73,79,93,98"}},
      });
}

TEST(BivalueStrongLinkWing, NeedsBothStrongLinks) {
  testing::RunProgramCases(
      "程序44", &BivalueStrongLinkWing,
      {
          {"x has a third position in X's line", CrossWing({{17, "17"}}), {}, {}},
          {"y has a second position in X's cross line", CrossWing({{81, "28"}}), {}, {}},
          // r4c1 lies in B's line: its 2 breaks the link X–C (as written, C outside B's line
          // would still be taken and 2 removed from r4c1, whose solution could be 2).
          {"y also where X's cross line meets B's line", CrossWing({{41, "23456789"}}), {}, {}},
          {"the same on a real puzzle", kCrossWingThirdYBoard, {}, {}},
      });
}

TEST(BivalueTwoStrongLinks, RemovesYFromTheCellSeeingXAndT) {
  testing::RunProgramCases(
      "程序45", &BivalueTwoStrongLinks,
      {
          {"row pass",
           Grid({{11, "12"}, {15, "15"}, {55, "127"}, {58, "28"}, {18, "23456789"}}, kOthers),
           {"2@18"},
           {"f1=2@18", "d2=1155@18", "e1=1@15", "e1=21@55", "e1=2@58"}},
          // The transposed pattern: T's role (its digit) is the same.
          {"column pass",
           Grid({{11, "12"}, {51, "15"}, {55, "127"}, {85, "28"}, {81, "23456789"}}, kOthers),
           {"2@81"},
           {"f1=2@81", "d2=1155@81", "e1=1@51", "e1=21@55", "e1=2@85"}},
          {"a real puzzle",
           kChainWingBoard,
           {"4@97"},
           {"f1=4@97", "d4=6716@97", "e1=8@17", "e1=48@16", "e1=4@96"}},
          {"S's cross line has a third position of x",
           Grid({{11, "12"}, {15, "15"}, {55, "127"}, {58, "28"}, {18, "23456789"}, {95, "13"}},
                kOthers),
           {},
           {}},
          {"B in S's box",
           Grid({{11, "12"}, {15, "15"}, {25, "127"}, {28, "28"}, {18, "23456789"}}, kOthers),
           {},
           {}},
      });
}

TEST(DoubleStrongLinkPairWing, RemovesOneDigitFromTheCellSeeingYAndAPartner) {
  testing::RunProgramCases(
      "程序46", &DoubleStrongLinkPairWing,
      {
          // Row 1: 1 at X = r1c1 and P = r1c5, 2 at X and Q = r1c8; Y = r5c8 {1, 2}.
          {"Y in Q's column",
           Grid({{11, "123"}, {15, "15"}, {18, "26"}, {58, "12"}, {55, "13456789"}}, kOthers),
           {"1@55"},
           {"f1=1@55", "d1=58@55", "e1=12@11", "e1=1@15", "e1=2@18"}},
          {"Y in P's column",
           Grid({{11, "123"}, {15, "15"}, {18, "26"}, {55, "12"}, {58, "23456789"}}, kOthers),
           {"2@58"},
           {"f1=2@58", "d2=55@58", "e1=21@11", "e1=1@15", "e1=2@18"}},
          {"column pass",
           Grid({{11, "123"}, {51, "15"}, {81, "26"}, {85, "12"}, {55, "13456789"}}, kOthers),
           {"1@55"},
           {"f1=1@55", "d1=85@55", "e1=12@11", "e1=1@51", "e1=2@81"}},
          {"a real puzzle",
           kPairWingBoard,
           {"6@16"},
           {"f1=6@16", "d6=46@16", "e1=68@28", "e1=6@18", "e1=8@48"}},
      });
}

TEST(DoubleStrongLinkPairWing, PassesOverLinesWithoutThePattern) {
  testing::RunProgramCases(
      "程序46", &DoubleStrongLinkPairWing,
      {
          {"both links end in one partner (a hidden pair)",
           Grid({{11, "123"}, {15, "125"}, {55, "12"}}, kOthers),
           {},
           {}},
          {"Y not bivalue",
           Grid({{11, "123"}, {15, "15"}, {18, "26"}, {58, "123"}, {55, "13456789"}}, kOthers),
           {},
           {}},
          // X = r1c1 ends the links on 2 (with r1c8) and 3 (with r1c5), but r1c5 also ends the
          // link on 1 and carries 1 in b7: its 3-link is not found and the line yields nothing.
          {"partner ends a link on a smaller digit",
           Grid({{11, "234"}, {15, "13"}, {18, "24"}, {19, "14"}, {55, "23"}, {58, "256789"}},
                "56789"),
           {},
           {}},
      });
}

}  // namespace
}  // namespace shudu
