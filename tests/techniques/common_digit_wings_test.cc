// Wings on a common digit (程序63, 程序64, 程序65): the candidates each removes and the finding
// fields the teaching screens read, on small candidate grids and on states of real puzzles.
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

// On a Grid every cell a case does not list allows every digit: with nine candidates it is never
// part of a wing, but can be a target.
using testing::Grid;
using testing::RunProgramCases;

const ProgramEntry kXyz{"程序63", &XyzWing};
const ProgramEntry kFour{"程序64", &FourCellWing};
const ProgramEntry kFive{"程序65", &FiveCellWing};

// States of real puzzles reached by the drivers with the programs registered before these (the
// five-cell wing's after one candidate the solution does not need was taken away).
constexpr const char* kXyzBoard =
    "458 1 245 249 7 6 23589 2589 2358  478 6 9 24 3 5 28 1 278  57 3 257 29 8 1 4 2569 2567  "
    "4567 478 4567 1 46 2 568 3 9  3 89 1 78 5 789 268 268 4  2 489 456 38 46 389 7 568 1  "
    "1 5 3 68 9 4 268 7 268  679 2 67 5 1 378 3689 4 368  4679 47 8 367 2 37 1 569 356";

constexpr const char* kFourBoard =
    "247 12478 3 278 5 127 147 6 9  457 145789 6 78 3 179 1457 2 15  "
    "257 12579 29 267 4 12679 1357 8 135  1 28 5 3 68 26 9 4 7  "
    "247 6 2489 2478 789 5 128 3 128  3 24789 2489 1 6789 24679 268 5 268  "
    "9 245 24 4567 67 3 2568 1 2568  8 2345 7 456 1 46 2356 9 2356  6 35 1 9 2 8 35 7 4";

constexpr const char* kFiveBoard =
    "17 123 239 479 278 24789 257 23457 6  567 26 256 3 1 247 9 8 47  "
    "78 4 2389 79 6 5 1 237 37  168 7 68 1456 48 3 56 9 2  3 126 4 1567 9 267 8 57 17  "
    "9 5 268 167 278 2678 67 34 1347  456 36 356 8 457 1 27 27 9  2 8 7 69 3 69 4 1 5  "
    "45 9 1 2 457 47 3 6 8";

// Boards on which a chain whose digits are not confined would remove a solution digit: 2 from
// r1c6 (程序64), 7 from r9c3 and 8 from r7c8 (程序65).
constexpr const char* kFourUnconfinedBoard =
    "1789 3 27 189 4 2589 25789 2579 6  146789 1249 5 189 268 2689 24789 2479 3  "
    "4689 249 26 3 2568 7 24589 1 28  67 8 3 5 1 4 267 267 9  "
    "1457 1245 9 6 278 28 124578 3 278  14567 1245 267 789 3 289 1245678 24567 278  "
    "3 6 8 4 9 1 27 27 5  2 59 4 78 5678 568 3 679 1  59 7 1 2 56 3 69 8 4";

constexpr const char* kFiveUnconfinedBoard = testing::kHardPuzzleState;

constexpr const char* kFiveUnconfinedBoard2 =
    "3 28 4 7 289 1 89 6 5  6 1 7 4 389 5 2 389 89  5 28 9 6 238 238 1348 3478 178  "
    "9 4 5 38 6 38 7 1 2  8 3 1 2 7 9 6 5 4  2 7 6 1 5 4 89 89 3  "
    "47 9 28 5 12348 6 1348 3478 178  1 5 3 89 489 7 489 2 6  "
    "47 6 28 389 123489 238 5 34789 1789";

TEST(XyzWing, RemovesXFromTheCellsThatSeeTheWing) {
  RunProgramCases(
      kXyz, {
                // r4c1 … r6c1 see A and C but not B, and keep 1.
                {"A in row 1, B in A's box, C in B's column",
                 Grid({{11, "12"}, {22, "123"}, {52, "13"}}),
                 {"1@12,32"},
                 {"f1=1@12,32", "d1=112252@12,32", "e1=1@11,22,52"}},
                // x = 2 with C = r8c2 after x = 1; then r5c2 {1, 3} as A with x = 3 and C = r8c2.
                {"both orientations",
                 Grid({{11, "12"}, {22, "123"}, {52, "13"}, {82, "23"}}),
                 {"1@12,32", "2@12,32", "3@12,32,42,62,72,92"},
                 {"f1=1@12,32", "d1=112252@12,32", "e1=1@11,22,52", "f2=2@12,32", "d2=112282@12,32",
                  "e2=2@11,22,82", "f3=3@12,32,42,62,72,92", "d3=522282@12,32,42,62,72,92",
                  "e3=3@52,22,82"}},
                // r3c2 {1, 4} loses 1 and keeps only 4; as A it would make a wing with r3c3 and
                // r4c3 and take 4 from r1c3 and r2c3.
                {"a start cell left with one candidate is no A",
                 Grid({{11, "12"}, {22, "123"}, {52, "13"}, {32, "14"}, {33, "456"}, {43, "45"}}),
                 {"1@12,32"},
                 {"f1=1@12,32", "d1=112252@12,32", "e1=1@11,22,52"}},
                {"a real puzzle",
                 kXyzBoard,
                 {"8@57,58"},
                 {"f1=8@57,58", "d8=525654@57,58", "e1=8@52,56,54"}},
            });
}

TEST(XyzWing, FindsNothingWithoutAWing) {
  RunProgramCases(
      kXyz, {
                {"no bivalue cell", Grid({{22, "123"}, {52, "134"}}), {}, {}},
                {"C without x", Grid({{11, "12"}, {22, "123"}, {52, "34"}}), {}, {}},
                {"B with four candidates", Grid({{11, "12"}, {22, "1234"}, {52, "13"}}), {}, {}},
            });
}

// More than nine wings: in each of five boxes A {x, y}, B {x, y, z}, C {z, x} and C' {z, y}
// (boxes with other digits do not meet). Slots 1 … 8 carry e<k> on their three cells; the later
// findings all write f9, in several boxes, and none writes e9.
TEST(XyzWing, FindingsAfterTheEighthShareSlotNineWithoutPatternDigits) {
  std::vector<std::string> tokens(81, "123456789");
  for (auto [corner, xyz] : {std::pair{11, "123"}, std::pair{14, "456"}, std::pair{17, "789"},
                             std::pair{44, "123"}, std::pair{77, "456"}}) {
    const std::string d = xyz;
    tokens[RecordOfCode(corner) - 1] = d.substr(0, 2);
    tokens[RecordOfCode(corner + 11) - 1] = d;
    tokens[RecordOfCode(corner + 21) - 1] = {d[2], d[0]};
    tokens[RecordOfCode(corner + 12) - 1] = {d[2], d[1]};
  }
  Board board = testing::BoardFromCandidates(testing::GridOfTokens(tokens));
  RunProgram(kXyz, board);
  for (int k = 1; k <= 9; ++k) {
    SCOPED_TRACE(k);
    int e_cells = 0;
    int f_boxes = 0;  // as a mask
    for (int n = 1; n <= 81; ++n) {
      const CellRecord& r = board.cells.Record(n);
      e_cells += !r.e[k].empty();
      if (!r.f[k].empty()) f_boxes |= 1 << r.c[kUnitBox];
    }
    EXPECT_NE(f_boxes, 0);
    EXPECT_EQ(e_cells, k < 9 ? 3 : 0);
    if (k == 9) {
      EXPECT_GT(__builtin_popcount(f_boxes), 1);
    }
  }
}

TEST(FourCellWing, RemovesXFromTheCellsThatSeeTheWing) {
  RunProgramCases(kFour, {
                             {"narrow B {1,3}, C sees A",
                              Grid({{11, "12"}, {22, "13"}, {31, "1234"}, {35, "14"}}),
                              {"1@32,33"},
                              {"f1=1@32,33", "d1=11223135@32,33", "e1=1@11,22,31,35"}},
                             {"wide B {1,2,3}, D {1,3,4} in B's column",
                              Grid({{11, "12"}, {12, "123"}, {22, "1234"}, {52, "134"}}),
                              {"1@32"},
                              {"f1=1@32", "d1=11122252@32", "e1=1@11,12,22,52"}},
                             // D = r2c2 makes a chain inside box 1, passed over; the next D, r2c7,
                             // makes the wing, and r2c2 is one of its targets.
                             {"a chain inside one box, then the next D",
                              Grid({{11, "12"}, {12, "13"}, {21, "1234"}, {22, "14"}, {27, "14"}}),
                              {"1@22,23"},
                              {"f1=1@22,23", "d1=11122127@22,23", "e1=1@11,12,21,27"}},
                             {"a real puzzle",
                              kFourBoard,
                              {"2@63"},
                              {"f1=2@63", "d2=33735342@63", "e1=2@33,73,53,42"}},
                         });
}

TEST(FourCellWing, PassesOverChainsWhoseDigitsAreNotConfined) {
  RunProgramCases(kFour, {
                             // A and C both hold 2 and do not see each other: A = 2, B = 3, C = 2,
                             // D = 4 leaves the chain without a 1, so r2c1 and r2c3 may be 1.
                             {"narrow B, C does not see A",
                              Grid({{11, "12"}, {22, "13"}, {25, "1234"}, {28, "14"}}),
                              {},
                              {}},
                             // B and D both hold 3 and do not see each other.
                             {"wide B, D does not see B",
                              Grid({{11, "12"}, {12, "123"}, {22, "1234"}, {25, "134"}}),
                              {},
                              {}},
                             {"all four cells in one box",
                              Grid({{11, "12"}, {12, "13"}, {21, "1234"}, {22, "14"}}),
                              {},
                              {}},
                             {"a real puzzle", kFourUnconfinedBoard, {}, {}},
                         });
}

TEST(FiveCellWing, RemovesXFromTheCellsThatSeeTheWing) {
  RunProgramCases(kFive,
                  {
                      {"narrow B, C without x, D and E bivalue",
                       Grid({{11, "12"}, {12, "13"}, {21, "2345"}, {31, "14"}, {27, "15"}}),
                       {"1@22,23"},
                       {"f1=1@22,23", "d1=1112213127@22,23", "e1=1@11,12,21,31,27"}},
                      {"wide B, D and E with three candidates",
                       Grid({{11, "12"}, {12, "123"}, {21, "2345"}, {22, "124"}, {23, "145"}}),
                       {"1@13,31,32,33"},
                       {"f1=1@13,31,32,33", "d1=1112212223@13,31,32,33", "e1=1@11,12,21,22,23"}},
                      // C = r1c8 {2, 3, 4, 5, 7} holds x.
                      {"a real puzzle",
                       kFiveBoard,
                       {"7@38"},
                       {"f1=7@38", "d7=2939187858@38", "e1=7@29,39,18,78,58"}},
                  });
}

TEST(FiveCellWing, PassesOverChainsThatAreNoWing) {
  RunProgramCases(kFive,
                  {
                      // r2c2 {1, 4, 5} is taken as D and finds no E; with r2c3 {1, 2, 4} as D it
                      // would be the E, but a cell once taken as D is never the E of this C.
                      {"a D without E ends the search for its C",
                       Grid({{11, "12"}, {12, "123"}, {21, "2345"}, {22, "145"}, {23, "124"}}),
                       {},
                       {}},
                      // A and C both hold 2 and do not see each other.
                      {"C does not see A",
                       Grid({{11, "12"}, {22, "13"}, {25, "2345"}, {27, "14"}, {28, "15"}}),
                       {},
                       {}},
                      {"a real puzzle", kFiveUnconfinedBoard, {}, {}},
                      {"another real puzzle", kFiveUnconfinedBoard2, {}, {}},
                  });
}

}  // namespace
}  // namespace shudu
