// Box–line pair patterns (程序38, 程序39, 程序40): the candidates removed and the finding fields,
// on candidate grids whose other cells hold neither digit of the pair unless a case says so.
#include <gtest/gtest.h>

#include "techniques/program_cases.h"
#include "techniques/programs.h"

namespace shudu {
namespace {

using testing::Grid;

constexpr const char* kOthers = "3456789";  // cells outside the pattern hold neither 1 nor 2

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
