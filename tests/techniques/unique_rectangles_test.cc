// Unique rectangles, types 1 to 3 (程序20, 程序22, 程序23): the candidates each removes and the
// finding fields the teaching screens read, on small candidate grids and on states of real puzzles.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/technique.h"
#include "support/boards.h"
#include "techniques/program_cases.h"
#include "techniques/programs.h"

namespace shudu {
namespace {

using testing::Grid;
using testing::RunProgramCases;

// States of real puzzles reached by the singles and the subset and fish programs.

// 程序20 fires: r6c1, r6c3, r9c1 are {3, 8}, r9c3 = {1, 3, 5, 8}.
constexpr const char* kType1Board =
    "5 3 2 1 9 6 7 8 4  1 8 7 2 4 5 39 6 39  4 6 9 8 37 37 1 2 5 "
    "7 5 4 9 1 8 2 3 6  9 1 6 357 2 37 4 57 8  38 2 38 357 6 4 59 1579 179 "
    "6 9 135 357 357 2 8 4 137  2 4 35 6 8 1 359 579 379  38 7 1358 4 35 9 6 15 2";

// The rectangle r2c5, r2c1, r6c5, r6c1 over four boxes: r6c1 = {1, 3, 5, 6, 8} must keep 1 and 8
// (its solution is 8).
constexpr const char* kFourBoxBoard =
    "4 3 18 18 9 5 6 2 7  18 5 2 6 18 7 3 4 9  9 7 6 4 2 3 1 8 5 "
    "168 2 7 18 4 9 5 3 16  135 4 15 35 7 6 8 9 2  13568 69 1589 35 18 2 4 7 16 "
    "56 69 59 2 3 8 7 1 4  2 8 4 7 6 1 9 5 3  7 1 3 9 5 4 2 6 8";

// 程序22 fires: floor r7c7, r7c8 {2, 7}, roofs r4c7, r4c8 {2, 6, 7}.
constexpr const char* kType2Board =
    "1789 3 27 189 4 2589 25789 2579 6  146789 1249 5 189 268 2689 24789 2479 3 "
    "4689 249 26 3 2568 7 24589 1 28  67 8 3 5 1 4 267 267 9 "
    "1457 1245 9 6 278 28 124578 3 278  14567 1245 267 789 3 289 1245678 24567 278 "
    "3 6 8 4 9 1 27 27 5  2 59 4 78 5678 568 3 679 1  59 7 1 2 56 3 69 8 4";

// 程序23 fires in a column: floor r1c1, r2c1 {4, 9}, roofs r1c7, r2c7 {3, 4, 6, 9}, E = r5c7.
constexpr const char* kType3Board =
    "49 36 5 28 26 7 3469 1 348  49 36 7 5 1 468 3469 68 2  1 2 8 3 9 46 5 67 47 "
    "56 8 123 7 256 36 346 9 1345  7 4 23 9 256 1 36 2568 358 "
    "56 9 123 28 4 368 7 2568 1358  2 1 6 4 7 5 8 3 9  8 57 9 6 3 2 1 4 57 "
    "3 57 4 1 8 9 2 57 6";

// Floor r2c7, r2c9 {7, 8}, roofs r4c7 = {2, 7, 8} and r4c9 = {1, 4, 7, 8}, E = r4c8 {1, 4}: the
// roofs' extra digits are 1, 2, 4, so r5c8 = {1, 4, 5} must keep 1 and 4 (its solution is 1).
constexpr const char* kThreeExtraDigitsBoard =
    "248 5 248 129 7 6 14 3 149  9 1 6 5 4 3 78 2 78  3 24 7 129 8 12 145 6 1459 "
    "2478 6 3 47 5 9 278 14 1478  24578 9 1248 47 6 12 278 145 3 "
    "57 24 124 3 12 8 6 9 57  24 3 9 8 12 7 145 145 6  6 8 24 12 9 5 3 7 14 "
    "1 7 5 6 3 4 9 8 2";

TEST(UniqueRectangleType1, RemovesXAndYFromTheFourthCorner) {
  RunProgramCases(
      "程序20", &UniqueRectangleType1,
      {
          {"three {3,7} corners, the fourth {3,5,7}",
           Grid({{54, "37"}, {55, "37"}, {84, "37"}, {85, "357"}}),
           {"3@85", "7@85"},
           {"f1=37@85", "d3=545584@85"}},
          {"B left of A: A = r5c3 after r5c1 found no C",
           Grid({{51, "37"}, {53, "37"}, {83, "37"}, {81, "378"}}),
           {"3@81", "7@81"},
           {"f1=37@81", "d3=535183@81"}},
          {"two rectangles take slots 1 and 2",
           Grid({{11, "12"},
                 {14, "12"},
                 {31, "12"},
                 {34, "1268"},
                 {54, "37"},
                 {55, "37"},
                 {84, "37"},
                 {85, "357"}}),
           {"1@34", "2@34", "3@85", "7@85"},
           {"f1=12@34", "d1=111431@34", "f2=37@85", "d3=545584@85"}},
          {"a real puzzle", kType1Board, {"3@93", "8@93"}, {"f1=38@93", "d3=616391@93"}},
      });
}

TEST(UniqueRectangleType1, PassesOverRectanglesThatAreNoPattern) {
  RunProgramCases(
      "程序20", &UniqueRectangleType1,
      {
          {"fourth corner bivalue {x,y}",
           Grid({{54, "37"}, {55, "37"}, {84, "37"}, {85, "37"}}),
           {},
           {}},
          // Through r4c7 the rectangle would be complete, but only the leftmost partner is tried.
          {"only the leftmost B of A's row",
           Grid({{41, "37"}, {42, "37"}, {47, "37"}, {61, "37"}, {62, "12"}, {67, "379"}}),
           {},
           {}},
          {"four boxes", Grid({{22, "37"}, {25, "37"}, {82, "37"}, {85, "357"}}), {}, {}},
          {"four boxes on a real puzzle", kFourBoxBoard, {}, {}},
      });
}

TEST(UniqueRectangleType2, RemovesTheSharedThirdDigitFromTheRoofsBox) {
  RunProgramCases(
      "程序22", &UniqueRectangleType2,
      {
          // r4c4 … r4c9 see both roofs too, but only the box is cleared.
          {"floor in a row, roofs in row 4",
           Grid({{11, "12"}, {12, "12"}, {41, "124"}, {42, "124"}, {52, "356789"}}),
           {"4@43,51,53,61,62,63"},
           {"f1=4@43,51,53,61,62,63", "d4=4142@43,51,53,61,62,63", "e1=12@11,12,41,42"}},
          {"floor in a column, roofs in column 5",
           Grid({{11, "12"}, {21, "12"}, {15, "127"}, {25, "127"}}),
           {"7@14,16,24,26,34,35,36"},
           {"f1=7@14,16,24,26,34,35,36", "d7=1525@14,16,24,26,34,35,36", "e1=12@11,21,15,25"}},
          {"two roof pairs for one floor",
           Grid({{11, "12"}, {12, "12"}, {41, "124"}, {42, "124"}, {71, "128"}, {72, "128"}}),
           {"4@43,51,52,53,61,62,63", "8@73,81,82,83,91,92,93"},
           {"f1=4@43,51,52,53,61,62,63", "d4=4142@43,51,52,53,61,62,63", "e1=12@11,12,41,42",
            "f2=8@73,81,82,83,91,92,93", "d8=7172@73,81,82,83,91,92,93", "e2=12@11,12,71,72"}},
          // r5c3 and r6c3 {4, 9} lose 4 to the first finding, so they are no floor any more
          // and the rectangle with r5c5, r6c5 {4, 7, 9} is not taken.
          {"a cell reduced by an earlier finding",
           Grid({{11, "12"},
                 {12, "12"},
                 {41, "124"},
                 {42, "124"},
                 {53, "49"},
                 {63, "49"},
                 {55, "479"},
                 {65, "479"}}),
           {"4@43,51,52,53,61,62,63"},
           {"f1=4@43,51,52,53,61,62,63", "d4=4142@43,51,52,53,61,62,63", "e1=12@11,12,41,42"}},
          {"a real puzzle",
           kType2Board,
           {"6@67,68"},
           {"f1=6@67,68", "d6=4748@67,68", "e1=27@77,78,47,48"}},
      });
}

TEST(UniqueRectangleType2, FindsNothingWithoutTheSameThirdDigit) {
  RunProgramCases("程序22", &UniqueRectangleType2,
                  {
                      {"third digits 4 and 6",
                       Grid({{11, "12"}, {12, "12"}, {41, "124"}, {42, "126"}}),
                       {},
                       {}},
                      {"a roof with four candidates",
                       Grid({{11, "12"}, {12, "12"}, {41, "1245"}, {42, "124"}}),
                       {},
                       {}},
                      {"floor in one row but two boxes",
                       Grid({{11, "12"}, {14, "12"}, {41, "124"}, {44, "124"}}),
                       {},
                       {}},
                  });
}

TEST(UniqueRectangleType3, RemovesTheNakedPairOfRoofsAndE) {
  RunProgramCases(
      "程序23", &UniqueRectangleType3,
      {
          // The third cell of the roofs' box in row 4 (r4c3) is no target; r4c5 only holds 6.
          {"both roofs {1,2,5,6} in a row, E in the row",
           Grid({{11, "12"}, {12, "12"}, {41, "1256"}, {42, "1256"}, {47, "56"}, {45, "346789"}}),
           {"5@44,46,48,49", "6@44,45,46,48,49"},
           {"f1=56@44,46,48,49", "f1=6@45", "d5=414247@44,46,48,49", "d6=414247@44,45,46,48,49",
            "e1=12@11,12,41,42"}},
          {"roofs {1,2,5,6} and {1,2,5}, E in the box",
           Grid({{11, "12"}, {12, "12"}, {41, "1256"}, {42, "125"}, {63, "56"}}),
           {"5@43,51,52,53,61,62", "6@43,51,52,53,61,62"},
           {"f1=56@43,51,52,53,61,62", "d5=414263@43,51,52,53,61,62", "d6=414263@43,51,52,53,61,62",
            "e1=12@11,12,41,42"}},
          {"roofs {1,2,6} and {1,2,5,6}, E in the box",
           Grid({{11, "12"}, {12, "12"}, {41, "126"}, {42, "1256"}, {63, "56"}}),
           {"5@43,51,52,53,61,62", "6@43,51,52,53,61,62"},
           {"f1=56@43,51,52,53,61,62", "d5=414263@43,51,52,53,61,62", "d6=414263@43,51,52,53,61,62",
            "e1=12@11,12,41,42"}},
          {"a real puzzle, roofs in a column",
           kType3Board,
           {"3@47", "6@47"},
           {"f1=36@47", "d3=172757@47", "d6=172757@47", "e1=49@11,21,17,27"}},
      });
}

TEST(UniqueRectangleType3, FindsNothingWhenTheRoofsDoNotActAsOnePair) {
  RunProgramCases(
      "程序23", &UniqueRectangleType3,
      {
          {"both roofs with three candidates",
           Grid({{11, "12"}, {12, "12"}, {41, "125"}, {42, "126"}, {63, "56"}}),
           {},
           {}},
          {"both roofs with four candidates, other extra digits",
           Grid({{11, "12"}, {12, "12"}, {41, "1256"}, {42, "1257"}, {47, "56"}}),
           {},
           {}},
          {"both roofs with four candidates, E only inside the roofs' box",
           Grid({{11, "12"}, {12, "12"}, {41, "1256"}, {42, "1256"}, {43, "56"}}),
           {},
           {}},
          {"roofs {1,2,5,6} and {1,2,7}: three extra digits",
           Grid({{11, "12"}, {12, "12"}, {41, "1256"}, {42, "127"}, {63, "56"}}),
           {},
           {}},
          {"three extra digits on a real puzzle", kThreeExtraDigitsBoard, {}, {}},
          // r4c7 comes before the floor r7c1, r7c2 and found no floor partner itself: it stays
          // a pattern cell (b7) until a floor pair is finished, so it is not taken as E.
          {"E that was tried as a floor before",
           Grid({{71, "12"}, {72, "12"}, {41, "1256"}, {42, "1256"}, {47, "56"}}),
           {},
           {}},
      });
}

// Quick solve clears only f1 between steps, so a later slot may still hold an earlier step's
// digits; a finding writes its own digits over them.
TEST(UniqueRectangleType3, ALaterSlotReplacesWhatAnEarlierStepLeft) {
  Board board = testing::BoardFromCandidates(Grid({{11, "12"},
                                                   {12, "12"},
                                                   {41, "1256"},
                                                   {42, "1256"},
                                                   {47, "56"},
                                                   {71, "1256"},
                                                   {72, "1256"},
                                                   {77, "56"},
                                                   {75, "346789"}}));
  testing::Cell(board, 75).f[2].SetDigit(9);
  testing::Cell(board, 74).f[2].SetDigit(9);
  RunProgram({"程序23", &UniqueRectangleType3}, board);
  EXPECT_EQ(testing::Cell(board, 44).f[1].str(), "56");
  EXPECT_EQ(testing::Cell(board, 74).f[2].str(), "56");
  EXPECT_EQ(testing::Cell(board, 75).f[2].str(), "6");
  EXPECT_EQ(testing::Cell(board, 71).e[2].str(), "12");
}

}  // namespace
}  // namespace shudu
