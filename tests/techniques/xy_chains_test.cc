// XY-chains (程序35 with its elimination step 程序36) and XY-chains closed by a conjugate pair
// (程序70): the candidates each removes and the finding fields the teaching screens read, on
// small candidate grids and on states of real puzzles.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "techniques/program_cases.h"
#include "techniques/programs.h"

namespace shudu {
namespace {

using testing::Grid;
using testing::RunProgramCases;

constexpr std::string_view kAll = "123456789";

// A snake of bivalue cells 11 {1,2}, 14 {2,3}, 44 {3,4}, 47 {4,5}, 77 {5,6}, 79 {6,7}, 99 {7,8},
// then 96 {8,1} (eight cells, the longest chain) or 96 {8,9}, 66 {9,1} (nine cells).
std::string Snake(bool nine_cells) {
  if (nine_cells) {
    return Grid({{11, "12"},
                 {14, "23"},
                 {44, "34"},
                 {47, "45"},
                 {77, "56"},
                 {79, "67"},
                 {99, "78"},
                 {96, "89"},
                 {66, "19"}},
                kAll);
  }
  return Grid({{11, "12"},
               {14, "23"},
               {44, "34"},
               {47, "45"},
               {77, "56"},
               {79, "67"},
               {99, "78"},
               {96, "18"}},
              kAll);
}

// A real puzzle's state on which 程序35 makes more than eight findings: the ninth and later ones
// share slot 9.
constexpr const char* kManyChainsBoard =
    "67 9 8 145 57 2 1456 56 3  67 5 1 349 379 349 46 2 8  4 3 2 8 6 15 15 9 7 "
    "9 6 7 45 8 45 2 3 1  1 8 3 7 2 6 9 4 5  5 2 4 139 39 139 7 8 6 "
    "3 4 569 569 1 8 56 7 2  2 7 56 356 4 35 8 1 9  8 1 569 2 59 7 3 56 4";

TEST(XyChain, RemovesTheEndDigitFromCellsThatSeeBothEnds) {
  RunProgramCases(
      "程序35", &XyChain,
      {
          // X = 11, Y1 = 15, Y2 = 55 closes on 1; 15 lies in the region but is a chain cell.
          {"three cells, ends in two bands and two stacks",
           Grid({{11, "12"}, {15, "23"}, {55, "13"}}, kAll),
           {"1@51"},
           {"f1=1@51", "d1=111555@51"}},
          {"eight cells", Snake(false), {"1@16,91"}, {"f1=1@16,91", "d1=1114444777799996@16,91"}},
          // After 1 leaves 51 = {1, 4, 5}, 51 is bivalue and links 58 {4,6} to 91 {5,6}.
          {"a cell that lost a candidate becomes a chain cell",
           Grid({{11, "12"}, {15, "23"}, {55, "13"}, {51, "145"}, {58, "46"}, {91, "56"}}, kAll),
           {"1@51", "6@98"},
           {"f1=1@51", "d1=111555@51", "f2=6@98", "d6=585191@98"}},
          // 51 = {1, 7} keeps only 7; taken as a start it would link 59 and 99 {7, 8} on 7 and
          // take 7 from 91.
          {"a start left with one candidate is passed over",
           Grid({{11, "12"}, {15, "23"}, {55, "13"}, {51, "17"}, {59, "78"}, {99, "78"}}, kAll),
           {"1@51"},
           {"f1=1@51", "d1=111555@51"}},
      });
}

TEST(XyChain, TakesOnlyTheCellsOfTheEndsBoxesWhenTheEndsShareAUnit) {
  RunProgramCases("程序35", &XyChain,
                  {
                      // Ends 11 and 17 in row 1: 14, 15, 16 see both ends too but are not targets.
                      {"ends in one row",
                       Grid({{11, "12"}, {51, "23"}, {57, "34"}, {17, "14"}}, kAll),
                       {"2@21,31,41,61", "1@12,13,18,19", "4@27,37,47,67", "3@52,53,58,59"},
                       {"f1=2@21,31,41,61", "d2=11175751@21,31,41,61", "f2=1@12,13,18,19",
                        "d1=11515717@12,13,18,19", "f3=4@27,37,47,67", "d4=17115157@27,37,47,67",
                        "f4=3@52,53,58,59", "d3=51111757@52,53,58,59"}},
                      // Ends 11 and 22 in box 1: 31, 32, 33 see both ends but are not targets.
                      {"ends in one box",
                       Grid({{11, "12"}, {17, "23"}, {27, "34"}, {22, "14"}}, kAll),
                       {"2@12,13,18,19", "1@12,13,21,23", "3@18,19,28,29", "4@21,23,28,29"},
                       {"f1=2@12,13,18,19", "d2=11222717@12,13,18,19", "f2=1@12,13,21,23",
                        "d1=11172722@12,13,21,23", "f3=3@18,19,28,29", "d3=17112227@18,19,28,29",
                        "f4=4@21,23,28,29", "d4=22111727@21,23,28,29"}},
                      // Ends 11 and 71 in column 1: 41, 51, 61 see both ends but are not targets.
                      {"ends in one column",
                       Grid({{11, "12"}, {15, "23"}, {75, "34"}, {71, "14"}}, kAll),
                       {"2@12,13,14,16", "1@21,31,81,91", "3@25,35,85,95", "4@72,73,74,76"},
                       {"f1=2@12,13,14,16", "d2=11717515@12,13,14,16", "f2=1@21,31,81,91",
                        "d1=11157571@21,31,81,91", "f3=3@25,35,85,95", "d3=15117175@25,35,85,95",
                        "f4=4@72,73,74,76", "d4=71111575@72,73,74,76"}},
                  });
}

TEST(XyChain, SharesSlotNineFromTheNinthFindingOn) {
  RunProgramCases(
      "程序35", &XyChain,
      {{"a real puzzle",
        kManyChainsBoard,
        {"6@17", "5@14,17", "4@26", "5@46", "5@74", "3@66", "5@98", "9@25", "5@15,84,86"},
        {"f1=6@17", "d6=111518@17", "f2=5@14,17", "d5=151118@14,17", "f3=4@26",
         "d4=27183717143646@26", "f4=5@46", "d5=361444@46", "f5=5@74", "d5=44141727189877@74",
         "f6=3@66", "d3=6595151118373686@66", "f7=5@98", "d5=777495@98", "f8=9@25",
         "d9=9515111837368626@25", "f9=5@15,84,86", "d5=95747737171436@15,86",
         "d5=95652515361444@84"}}});
}

TEST(XyChain, FindsNothingWithoutAClosedChainOfThreeToEightCells) {
  RunProgramCases("程序35", &XyChain,
                  {
                      {"two cells with one pair that see each other",
                       Grid({{11, "12"}, {12, "12"}}, kAll),
                       {},
                       {}},
                      {"nine cells", Snake(true), {}, {}},
                      {"no cell that sees both ends holds the end digit",
                       Grid({{11, "12"}, {15, "23"}, {55, "13"}, {51, "23456789"}}, kAll),
                       {},
                       {}},
                  });
}

// 程序70 on grids where every other cell allows 4 … 9 only, so that 1, 2 and 3 lie where the
// case puts them. The first case: A = 11 {1,2}, B1 = 15 {1,3}, F1 = 55 and G1 = 51 hold row 5's
// only 3s, and G1 holds 2 and sees A.
constexpr std::string_view kHigh = "456789";

// Real puzzles' states: five findings, and a finding at the fifth link.
constexpr const char* kFiveFindingsBoard =
    "5 7 46 1 9 3 46 8 2  9 2 146 456 8 45 1456 7 3  3 14 8 456 7 2 1456 15 9 "
    "6 3 15 2 4 8 9 15 7  4 15 9 7 3 6 15 2 8  7 8 2 9 5 1 3 6 4 "
    "2 45 3 8 6 45 7 9 1  1 6 7 3 2 9 8 4 5  8 9 45 45 1 7 2 3 6";
constexpr const char* kFifthLinkBoard =
    "1 78 9 3 6 48 57 2 457  5 27 6 1249 1249 1249 3 47 8  23 4 38 28 5 7 69 1 69 "
    "67 3 5 1479 8 149 1679 4679 2  8 19 2 6 3 1459 1579 4579 4579 "
    "67 19 4 12579 1279 1259 15679 8 3  9 58 1 4578 47 6 2 3 57 "
    "23 6 38 125789 1279 12589 4 579 1579  4 25 7 1259 129 3 8 569 1569";

TEST(XyChainConjugatePair, RemovesYFromTheFarEndOfTheConjugatePair) {
  RunProgramCases(
      "程序70", &XyChainConjugatePair,
      {
          {"one link",
           Grid({{11, "12"}, {15, "13"}, {55, "345"}, {51, "2345"}}, kHigh),
           {"2@51"},
           {"f1=2@51", "d2=11155551@51", "e1=3@15,55,51"}},
          // B1 = 14 {1,2} leads on 2 = y: G1 = 41 (row 4's other 2 beside F1 = 44) keeps 2.
          // The second link B2 = 94 {2,3} closes through F2 = 97 and G2 = 17 on column 7.
          {"a link leading on y removes nothing, the next one does",
           Grid({{11, "12"},
                 {14, "12"},
                 {44, "2456"},
                 {41, "2456"},
                 {94, "23"},
                 {97, "345"},
                 {17, "234"}},
                kHigh),
           {"2@17"},
           {"f1=2@17", "d2=1114949717@17", "e1=3@94,97,17"}},
          {"five findings on a real puzzle",
           kFiveFindingsBoard,
           {"6@23", "5@76", "4@72", "1@38", "5@27"},
           {"f1=6@23", "d6=133238484323@23", "e1=1@48,43,23", "f2=5@76", "d5=2623327276@76",
            "e2=4@32,72,76", "f3=4@72", "d4=323848575272@72", "e3=5@57,52,72", "f4=1@38",
            "d1=3223434838@38", "e4=5@48,43,38", "f5=5@27", "d5=5748432327@27", "e5=1@43,23,27"}},
          {"a finding at the fifth link",
           kFifthLinkBoard,
           {"2@86", "5@72"},
           {"f1=2@86", "d2=813122121686@86", "e1=8@12,16,86", "f2=5@72", "d5=9222123331347472@72",
            "e2=8@34,74,72"}},
      });
}

TEST(XyChainConjugatePair, FindsNothingWithoutAPairAtTheStartThatClosesTheChain) {
  RunProgramCases(
      "程序70", &XyChainConjugatePair,
      {
          {"G1 does not see A",
           Grid({{11, "12"}, {15, "13"}, {55, "345"}, {52, "2345"}}, kHigh),
           {},
           {}},
          {"G1 in F1's box",
           Grid({{11, "12"}, {15, "13"}, {55, "345"}, {56, "2345"}}, kHigh),
           {},
           {}},
          {"three 3s in the line",
           Grid({{11, "12"}, {15, "13"}, {55, "345"}, {51, "2345"}, {52, "345"}}, kHigh),
           {},
           {}},
          // After 2 leaves 51, row 5's 2s are 54 and 57, which would close A = 97 {1,6},
          // B1 = 94 {1,2}, F1 = 54 with G1 = 57; but at the start row 5 had three 2s.
          {"a pair formed during the run",
           Grid({{11, "12"},
                 {15, "13"},
                 {55, "345"},
                 {51, "2345"},
                 {54, "2456789"},
                 {57, "2456789"},
                 {94, "12"},
                 {97, "16"}},
                kHigh),
           {"2@51"},
           {"f1=2@51", "d2=11155551@51", "e1=3@15,55,51"}},
          // 41 = 2 agrees with 11 = 1, 14 = 2, 44 = 4: only the rule z ≠ y keeps 2 in 41.
          {"the only link leads on y",
           Grid({{11, "12"}, {14, "12"}, {44, "2456"}, {41, "2456"}}, kHigh),
           {},
           {}},
      });
}

}  // namespace
}  // namespace shudu
