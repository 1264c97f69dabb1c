// Box–line pair patterns (程序38, 程序39, 程序40): the candidates removed and the finding fields,
// on candidate grids whose other cells hold neither digit of the pair unless a case says so.
#include <gtest/gtest.h>

#include "techniques/program_cases.h"
#include "techniques/programs.h"

namespace shudu {
namespace {

using testing::Grid;

constexpr const char* kOthers = "3456789";  // cells outside the pattern hold neither 1 nor 2

// States of real puzzles reached by the drivers.

// 程序38 twice: X = r5c6 {3, 7} with Z = r7c4 {3, 5, 7} in column 4 (Z loses 5), then
// X = r5c8 {5, 7} with Z = r6c4 in row 6 (r6c4 loses 3).
constexpr const char* kPairBoard =
    "5 3 2 1 9 6 7 8 4  1 8 7 2 4 5 39 6 39  4 6 9 8 37 37 1 2 5  7 5 4 9 1 8 2 3 6 "
    "9 1 6 357 2 37 4 57 8  38 2 38 357 6 4 59 1579 179  6 9 135 357 357 2 8 4 137 "
    "2 4 35 6 8 1 359 579 379  38 7 1358 4 35 9 6 15 2";

// 程序39 in column 6: X = r2c6 ends the links on 5 (r9c6) and 9 (r8c6), box 8 holds r7c5 {2, 5}
// and r7c4 {2, 9}; X keeps 5 and 9.
constexpr const char* kStrongLinkPairBoard =
    "3 459 6 489 1 7 2 4589 4589  7 459 2 3 458 4589 1 6 4589  48 1 89 6 458 2 7 4589 3 "
    "248 49 89 248 7 6 5 3 1  28 6 5 1 9 3 4 7 28  1 7 3 5 248 48 9 28 6 "
    "6 8 4 29 25 1 3 259 7  5 2 7 489 3 489 6 1 49  9 3 1 7 6 45 8 245 245";

// As first written (R1 holding p and not q, R2 q and not p), two findings came from this board:
// X = r7c6 lost 1 and 5, then X = r1c5 (links on 3 and 5 into box 8, with r7c6 now {3, 8} and
// r7c4 {1, 5}) lost 1, its solution digit.
constexpr const char* kStrongLinkLooseBoard =
    "6 4 8 15 135 135 9 2 7  9 2 5 8 7 4 36 36 1  7 1 3 9 2 6 5 48 48 "
    "3 7 16 2 9 15 8 45 456  8 9 2 4 6 57 37 1 35  4 5 16 3 18 178 267 9 26 "
    "2 6 7 15 4 1358 13 58 9  1 3 9 6 58 2 4 7 58  5 8 4 7 13 9 1236 36 236";

// 程序40 in column 7: X = r4c8 {7, 8}, Z = r9c7 {1, 4}, crossing r5c7 {1, 4, 7, 8}, r6c7 {1, 4}.
constexpr const char* kDoublePairBoard =
    "3679 2 8 3569 4 679 3567 67 1  5 4 1 2368 378 2678 3678 678 9 "
    "3679 3679 679 135689 135789 16789 35678 2 4  367 1 2567 4 38 68 9 78 256 "
    "34679 3679 24679 13689 1389 5 1478 1478 26  8 569 4569 7 2 169 14 3 56 "
    "2 589 459 1589 1589 3 146 146 7  1467 567 3 15 157 147 2 9 8 "
    "1479 789 479 1289 6 124789 14 5 3";

// X = r6c9 {5, 6}, Z = r9c7 {1, 4}: the crossing of box 6 and column 7 holds r5c7 {1, 4, 6, 7, 8}
// and r6c7 {1, 4, 5, 6}, more than the four digits. As first written, 5 went from r4c9, its
// solution digit.
constexpr const char* kDoublePairLooseBoard =
    "3679 2 8 3569 4 679 3567 67 1  5 4 1 2368 378 2678 3678 678 9 "
    "3679 3679 679 135689 135789 16789 35678 2 4  367 1 2567 4 38 68 9 678 256 "
    "34679 3679 24679 13689 1389 5 14678 14678 26  8 569 4569 7 2 169 1456 3 56 "
    "2 5689 4569 1589 1589 3 146 146 7  1467 567 3 15 157 147 2 9 8 "
    "1479 789 479 1289 6 124789 14 5 3";

// X = r1c1 {1, 2}; Y = r2c2 {1, 2, 3} in the crossing of box 1 and row 2; Z = r2c5.
TEST(BoxLinePair, ConfinesThePairToXZAndTheCrossing) {
  testing::RunProgramCases(
      "程序38", &BoxLinePair,
      {
          {"only X holds the pair in the box outside the line: the line is cleared",
           Grid({{11, "12"}, {22, "123"}, {25, "12"}, {27, "12345"}, {29, "1789"}}, kOthers),
           {"1@27,29", "2@27"},
           {"f1=12@27", "f1=1@29", "d1=1125@27,29", "d2=1125@27", "e1=12@22"}},
          {"only Z holds the pair in the line outside the box: the box is cleared",
           Grid({{11, "12"}, {22, "123"}, {25, "12"}, {33, "1345"}, {13, "2345"}}, kOthers),
           {"1@33", "2@13"},
           {"f1=1@33", "f1=2@13", "d1=1125@33", "d2=1125@13", "e1=12@22"}},
          {"Z with more candidates keeps only the pair",
           Grid({{11, "12"}, {22, "123"}, {25, "1245"}}, kOthers),
           {"4@25", "5@25"},
           {"f1=45@25", "d4=1125@25", "d5=1125@25", "e1=12@22"}},
          {"column orientation",
           Grid({{11, "12"}, {22, "123"}, {52, "12"}, {72, "12345"}}, kOthers),
           {"1@72", "2@72"},
           {"f1=12@72", "d1=1152@72", "d2=1152@72", "e1=12@22"}},
          {"a real puzzle: two findings",
           kPairBoard,
           {"5@74", "3@64"},
           {"f1=5@74", "d5=5674@74", "e1=37@54,64", "f2=3@64", "d3=5864@64", "e2=5@67", "e2=57@68",
            "e2=7@69"}},
      });
}

TEST(BoxLinePair, FindsNothingWhileBothSidesHoldThePairElsewhere) {
  testing::RunProgramCases(
      "程序38", &BoxLinePair,
      {
          {"Z bivalue",
           Grid({{11, "12"}, {22, "123"}, {25, "12"}, {33, "1345"}, {27, "12345"}}, kOthers),
           {},
           {}},
          {"Z with more candidates",
           Grid({{11, "12"}, {22, "123"}, {25, "1245"}, {27, "12345"}}, kOthers),
           {},
           {}},
          // Through r3c3 and row 3 the pattern would be complete, but only the first Y is tried.
          {"only the first Y",
           Grid({{11, "12"}, {22, "123"}, {33, "123"}, {35, "12"}}, kOthers),
           {},
           {}},
      });
}

// Row 1: 1 only at X = r1c1 and P = r1c7, 2 only at X and Q = r1c8; box 3 holds r2c9 = {1, 5} and
// r3c9 = {2, 5} in its third column.
TEST(BoxLineStrongLinkPair, XKeepsOnlyTheTwoLinkDigits) {
  testing::RunProgramCases(
      "程序39", &BoxLineStrongLinkPair,
      {
          {"row pass",
           Grid({{11, "1234"}, {17, "13"}, {18, "24"}, {29, "15"}, {39, "25"}}, kOthers),
           {"3@11", "4@11"},
           {"f1=34@11", "d3=11@11", "d4=11@11", "e1=1@17,29", "e1=2@18,39"}},
          {"column pass",
           Grid({{11, "1234"}, {71, "13"}, {81, "24"}, {92, "15"}, {93, "25"}}, kOthers),
           {"3@11", "4@11"},
           {"f1=34@11", "d3=11@11", "d4=11@11", "e1=1@71,92", "e1=2@81,93"}},
          {"a real puzzle",
           kStrongLinkPairBoard,
           {"4@26", "8@26"},
           {"f1=48@26", "d4=26@26", "d8=26@26", "e1=5@75,96", "e1=9@74,86"}},
      });
}

TEST(BoxLineStrongLinkPair, NeedsTwoBivalueCellsWithOneThirdDigit) {
  testing::RunProgramCases(
      "程序39", &BoxLineStrongLinkPair,
      {
          // As first written (one cell with p and not q, one with q and not p) these would fire,
          // though r2c9 and r3c9 could hold 3 and 5 while X is 3.
          {"R1 and R2 not bivalue",
           Grid({{11, "1234"}, {17, "13"}, {18, "24"}, {29, "135"}, {39, "235"}}, kOthers),
           {},
           {}},
          {"R1 and R2 not bivalue on a real puzzle", kStrongLinkLooseBoard, {}, {}},
          {"different third digits",
           Grid({{11, "1234"}, {17, "13"}, {18, "24"}, {29, "15"}, {39, "26"}}, kOthers),
           {},
           {}},
          {"partners in two boxes",
           Grid({{11, "1234"}, {16, "13"}, {18, "24"}, {29, "15"}, {39, "25"}}, kOthers),
           {},
           {}},
          // X = r1c1 ends the links on 2 (with r1c8) and 3 (with r1c7), but r1c7 also ends the
          // link on 1 (with r1c9): it carries 1 in b2, so X's partner on 3 is not found.
          {"a partner ends a link on a smaller digit",
           Grid({{11, "235"}, {17, "13"}, {18, "24"}, {19, "16"}, {29, "26"}, {39, "36"}}, "56789"),
           {},
           {}},
      });
}

// X = r1c1 {1, 2}; Y = r2c2 {1, 2, 3, 4}; Z = r2c5 {3, 4}; r2c1 is placed, r2c3 = {1, 3}.
TEST(BoxLineDoublePair, ClearsTheBoxOfPQAndTheLineOfRS) {
  testing::RunProgramCases(
      "程序40", &BoxLineDoublePair,
      {
          {"both sides lose digits",
           Grid({{11, "12"}, {21, "9"}, {22, "1234"}, {23, "13"}, {25, "34"}}, "12345678"),
           {"1@12,13,31,32,33", "2@12,13,31,32,33", "3@24,26,27,28,29", "4@24,26,27,28,29"},
           {"f1=12@12,13,31,32,33", "f1=34@24,26,27,28,29", "d1=1125@12,13,31,32,33",
            "d2=1125@12,13,31,32,33", "d3=1125@24,26,27,28,29", "d4=1125@24,26,27,28,29",
            "e1=1234@22", "e1=13@23"}},
          {"a real puzzle",
           kDoublePairBoard,
           {"7@58", "8@58", "1@77", "4@77"},
           {"f1=78@58", "f1=14@77", "d7=4897@58", "d8=4897@58", "d1=4897@77", "d4=4897@77",
            "e1=7814@57", "e1=14@67"}},
          // The cell holding all four digits need not lie in the crossing: here it is r3c3.
          {"the four digits together outside the crossing",
           Grid({{11, "12"}, {21, "9"}, {22, "123"}, {23, "34"}, {25, "34"}, {33, "1234"}},
                "12345678"),
           {"1@12,13,31,32,33", "2@12,13,31,32,33", "3@24,26,27,28,29", "4@24,26,27,28,29"},
           {"f1=12@12,13,31,32,33", "f1=34@24,26,27,28,29", "d1=1125@12,13,31,32,33",
            "d2=1125@12,13,31,32,33", "d3=1125@24,26,27,28,29", "d4=1125@24,26,27,28,29",
            "e1=123@22", "e1=34@23"}},
          // Only r and s go: the finding stays in slot 1 without pattern digits.
          {"only the line loses digits",
           Grid({{11, "12"},
                 {21, "9"},
                 {22, "1234"},
                 {23, "13"},
                 {25, "34"},
                 {12, "5678"},
                 {13, "5678"},
                 {31, "5678"},
                 {32, "5678"},
                 {33, "5678"}},
                "12345678"),
           {"3@24,26,27,28,29", "4@24,26,27,28,29"},
           {"f1=34@24,26,27,28,29", "d3=1125@24,26,27,28,29", "d4=1125@24,26,27,28,29"}},
          // The first pattern (X = r1c1) takes only r and s from row 2 and leaves the slot as it
          // is; the second (X = r7c7, Z = r8c4 {7, 8}, crossing r8c7, r8c8) writes slot 1 too.
          {"a finding without p or q shares its slot with the next",
           Grid({{11, "12"},
                 {21, "9"},
                 {22, "1234"},
                 {23, "13"},
                 {25, "34"},
                 {12, "5678"},
                 {13, "5678"},
                 {31, "5678"},
                 {32, "5678"},
                 {33, "5678"},
                 {77, "56"},
                 {87, "57"},
                 {88, "5678"},
                 {89, "9"},
                 {84, "78"}},
                "12345678"),
           {"3@24,26,27,28,29", "4@24,26,27,28,29", "5@78,79,97,98,99", "6@78,79,97,98,99",
            "7@81,82,83,85,86", "8@81,82,83,85,86"},
           {"f1=34@24,26,27,28,29", "d3=1125@24,26,27,28,29", "d4=1125@24,26,27,28,29",
            "f1=56@78,79,97,98,99", "d5=7784@78,79,97,98,99", "d6=7784@78,79,97,98,99",
            "f1=78@81,82,83,85,86", "d7=7784@81,82,83,85,86", "d8=7784@81,82,83,85,86", "e1=57@87",
            "e1=5678@88"}},
      });
}

TEST(BoxLineDoublePair, NeedsACrossingOfTwoCellsWithTheFourDigits) {
  testing::RunProgramCases(
      "程序40", &BoxLineDoublePair,
      {
          {"three empty cells in the crossing",
           Grid({{11, "12"}, {21, "5678"}, {22, "1234"}, {23, "13"}, {25, "34"}}, "12345678"),
           {},
           {}},
          {"a crossing with more digits on a real puzzle", kDoublePairLooseBoard, {}, {}},
          {"a fifth digit in the crossing",
           Grid({{11, "12"}, {21, "9"}, {22, "1234"}, {23, "135"}, {25, "34"}}, "12345678"),
           {},
           {}},
          {"Z shares a digit with X",
           Grid({{11, "12"}, {21, "9"}, {22, "1234"}, {23, "13"}, {25, "23"}}, "12345678"),
           {},
           {}},
      });
}

}  // namespace
}  // namespace shudu
