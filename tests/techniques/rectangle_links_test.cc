// Unique rectangles with strong links (程序25 … 程序28): the candidates each removes and the
// finding fields the teaching screens read, on small candidate grids and on states of real puzzles.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/technique.h"
#include "support/boards.h"
#include "techniques/program_cases.h"
#include "techniques/programs.h"

namespace shudu {
namespace {

using testing::RunProgramCases;

// A candidates grid in which no cell holds 1 or 2 except the cells listed, so that every place
// of 1 and 2 in a line is one the case names.
std::string Grid(std::initializer_list<std::pair<int, std::string_view>> cells) {
  return testing::Grid(cells, "3456789");
}

const ProgramEntry kSideLinks{"程序25", &UniqueRectangleSideLinks};
const ProgramEntry kHidden{"程序26", &HiddenRectangle};
const ProgramEntry kParallelLinks{"程序27", &UniqueRectangleParallelLinks};
const ProgramEntry kThreeLinks{"程序28", &UniqueRectangleThreeLinks};

// States of real puzzles reached by the drivers with the programs registered before these.

// 程序25 removes 8 from r3c1 and r3c3.
constexpr const char* kSideLinksBoard =
    "68 7 1258 9 4 18 25 2568 3  3689 23689 2389 5 28 7 4 1 689  "
    "489 1289 124589 3 128 6 7 258 589  1 369 379 4 379 2 8 356 56  "
    "3679 2369 2379 8 1379 5 129 4 16  48 5 48 6 139 19 129 23 7  "
    "378 138 1378 2 5 38 6 9 4  2 4 39 7 6 39 15 58 158  5 89 6 1 89 4 3 7 2";

// 程序26 and 程序27 both remove 7 from r7c2.
constexpr const char* kHiddenBoard = testing::kHardPuzzleState;

// 程序28: A = r4c2 and C = r9c1 {5, 6}, B = r9c2, D = r4c1.
constexpr const char* kThreeLinksBoard =
    "368 168 5 7 123 1236 4 9 16  4 7 16 169 19 5 3 8 2  36 2 9 8 4 136 57 57 16  "
    "256 56 8 149 7 149 19 26 3  9 4 27 3 6 12 157 257 8  1 3 267 5 29 8 79 267 4  "
    "28 89 3 249 5 249 6 1 7  7 169 126 1269 1239 12369 8 4 5  56 156 4 16 8 7 2 3 9";

// The rectangle r6c6 {6, 8}, r6c3, r9c6, r9c3 lies in four boxes; links on 8 in column 3 and
// row 9 would take 6 from r9c3, whose solution digit is 6.
constexpr const char* kHiddenFourBoxBoard =
    "8 169 3 4 2 7 1569 1569 19  5 149 47 6 18 3 179 1789 2  67 16 2 18 9 5 3 1678 4  "
    "367 468 467 9 68 1 2 347 5  13 5 9 27 47 24 8 13 6  167 2 4678 3 5 68 179 1479 179  "
    "9 68 5 1278 134678 24 167 167 38  4 7 1 58 368 9 56 2 38  2 3 68 157 17 68 4 1579 179";

// A rectangle over four boxes on which 程序27 would take 7 from r6c3, whose solution digit is 7.
constexpr const char* kParallelFourBoxBoard =
    "278 47 348 5 23 9 6 1 78  27 6 378 1 23 4 5 78 9  1 9 5 6 7 8 3 2 4  "
    "4 5 1 2 8 7 9 6 3  78 3 6 4 9 1 27 5 278  9 2 78 3 6 5 4 78 1  "
    "3 1 9 7 5 2 8 4 6  6 47 247 8 1 3 27 9 5  5 8 27 9 4 6 1 3 27";

TEST(UniqueRectangleSideLinks, RemovesTheOtherDigitFromBothRoofs) {
  RunProgramCases(
      kSideLinks,
      {
          {"floor in a row, links on 1 in columns 1 and 2",
           Grid({{11, "12"}, {12, "12"}, {41, "123"}, {42, "124"}}),
           {"2@41,42"},
           {"f1=2@41,42", "d2=11124142@41,42", "e1=1@11,12,41,42"}},
          {"floor in a column, links on 1 in rows 1 and 2",
           Grid({{11, "12"}, {21, "12"}, {14, "123"}, {24, "125"}}),
           {"2@14,24"},
           {"f1=2@14,24", "d2=11211424@14,24", "e1=1@11,21,14,24"}},
          // Column 1 holds 1 three times, so only s = 2 makes links.
          {"s = 1 fails, s = 2 is tried",
           Grid({{11, "12"}, {12, "12"}, {41, "123"}, {42, "124"}, {71, "13"}}),
           {"1@41,42"},
           {"f1=1@41,42", "d1=11124142@41,42", "e1=2@11,12,41,42"}},
          // After 2 leaves r4c1 and r4c2, 2 has two places in both columns (with r7c1,
          // r7c2); s = 2 is not tried again, or 1 would go too.
          {"after s = 1 removed something, s = 2 is not tried",
           Grid({{11, "12"}, {12, "12"}, {41, "123"}, {42, "124"}, {71, "23"}, {72, "24"}}),
           {"2@41,42"},
           {"f1=2@41,42", "d2=11124142@41,42", "e1=1@11,12,41,42"}},
          {"two rectangles take slots 1 and 2",
           Grid({{11, "12"},
                 {12, "12"},
                 {41, "123"},
                 {42, "124"},
                 {57, "12"},
                 {59, "12"},
                 {87, "123"},
                 {89, "124"}}),
           {"2@41,42,87,89"},
           {"f1=2@41,42", "d2=11124142@41,42", "e1=1@11,12,41,42", "f2=2@87,89",
            "d2=57598789@87,89", "e2=1@57,59,87,89"}},
          {"a real puzzle",
           kSideLinksBoard,
           {"8@31,33"},
           {"f1=8@31,33", "d8=61633133@31,33", "e1=4@61,63,31,33"}},
      });
}

TEST(UniqueRectangleSideLinks, PassesOverRectanglesThatAreNoPattern) {
  RunProgramCases(
      kSideLinks,
      {
          // Swapping 1 and 2 in r1c1, r1c4, r4c1, r4c4 breaks the boxes: no deadly pattern.
          {"four boxes", Grid({{11, "12"}, {14, "12"}, {41, "123"}, {44, "124"}}), {}, {}},
          {"B with another pair", Grid({{11, "12"}, {12, "13"}, {41, "123"}, {42, "124"}}), {}, {}},
          {"a bivalue roof", Grid({{11, "12"}, {12, "12"}, {41, "12"}, {42, "124"}}), {}, {}},
          {"a roof without y", Grid({{11, "12"}, {12, "12"}, {41, "13"}, {42, "124"}}), {}, {}},
          // r4c2 was taken up as B of r1c2 (whose rectangle has no roof), so it is never an A
          // with r5c2 and the roofs r4c7, r5c7.
          {"a cell taken up as B is no A later",
           Grid({{12, "12"}, {42, "12"}, {52, "12"}, {47, "123"}, {57, "124"}}),
           {},
           {}},
      });
}

TEST(HiddenRectangle, RemovesTheOtherDigitFromTheOppositeCorner) {
  RunProgramCases(kHidden,
                  {
                      {"A above D",
                       Grid({{11, "12"}, {14, "123"}, {31, "124"}, {34, "125"}}),
                       {"2@34"},
                       {"f1=2@34", "d2=111431@34", "e1=1@11,14,31,34"}},
                      {"A below D",
                       Grid({{34, "12"}, {31, "123"}, {14, "124"}, {11, "125"}}),
                       {"2@11"},
                       {"f1=2@11", "d2=343114@11", "e1=1@34,31,14,11"}},
                      // r5c4 holds 1 too, so B's column has three places of 1.
                      {"s = 1 fails, s = 2 is tried",
                       Grid({{11, "12"}, {14, "123"}, {31, "124"}, {34, "125"}, {54, "13"}}),
                       {"1@34"},
                       {"f1=1@34", "d1=111431@34", "e1=2@11,14,31,34"}},
                      {"two rectangles from one A take slots 1 and 2",
                       Grid({{11, "12"},
                             {14, "123"},
                             {31, "124"},
                             {34, "125"},
                             {17, "123"},
                             {21, "124"},
                             {27, "125"}}),
                       {"2@27,34"},
                       {"f1=2@34", "d2=111431@34", "e1=1@11,14,31,34", "f2=2@27", "d2=111721@27",
                        "e2=1@11,17,21,27"}},
                      {"a real puzzle",
                       kHiddenBoard,
                       {"7@72"},
                       {"f1=7@72", "d7=232273@72", "e1=4@23,22,73,72"}},
                  });
}

TEST(HiddenRectangle, PassesOverRectanglesThatAreNoPattern) {
  RunProgramCases(
      kHidden,
      {
          {"four boxes", Grid({{11, "12"}, {17, "123"}, {71, "124"}, {77, "125"}}), {}, {}},
          // 6 stays in r9c3; the one finding is the rectangle r7c9, r7c5, r8c9, r8c5 in
          // boxes 8 and 9.
          {"four boxes on a real puzzle",
           kHiddenFourBoxBoard,
           {"8@85"},
           {"f1=8@85", "d8=797589@85", "e1=3@79,75,89,85"}},
          {"D without s", Grid({{11, "12"}, {14, "123"}, {31, "124"}, {34, "35"}}), {}, {}},
          {"a corner without y", Grid({{11, "12"}, {14, "13"}, {31, "124"}, {34, "125"}}), {}, {}},
      });
}

TEST(UniqueRectangleParallelLinks, RemovesTheOtherDigitFromC) {
  RunProgramCases(
      kParallelLinks,
      {
          {"links in rows 5 and 6",
           Grid({{58, "12"}, {55, "123"}, {65, "124"}, {68, "125"}}),
           {"2@65"},
           {"f1=2@65", "d2=585568@65", "e1=1@58,55,68,65"}},
          // Rows 1 and 4 hold 1 and 2 three times; the links are in columns 1 and 3. The
          // rectangle through r4c7 and r1c7 has links in columns 1 and 7 too, but lies in
          // four boxes.
          {"links in columns: found in the column pass",
           Grid({{11, "12"}, {41, "123"}, {43, "124"}, {13, "125"}, {47, "123"}, {17, "123"}}),
           {"2@43"},
           {"f1=2@43", "d2=114113@43", "e1=1@11,41,13,43"}},
          // The column pass takes its start cells column by column: r7c1 comes before
          // r1c5 and makes the first finding. r1c7, r4c8, r7c3 and r9c7 are third places
          // of 1 and 2 in the rows, so that the row pass finds nothing.
          {"column pass in column order",
           Grid({{15, "12"},
                 {45, "123"},
                 {46, "124"},
                 {16, "125"},
                 {17, "123"},
                 {48, "123"},
                 {71, "12"},
                 {91, "123"},
                 {94, "124"},
                 {74, "125"},
                 {73, "123"},
                 {97, "123"}}),
           {"2@46,94"},
           {"f1=2@94", "d2=719174@94", "e1=1@71,91,74,94", "f2=2@46", "d2=154516@46",
            "e2=1@15,45,16,46"}},
          {"a real puzzle",
           kHiddenBoard,
           {"7@72"},
           {"f1=7@72", "d7=232273@72", "e1=4@23,22,73,72"}},
      });
}

TEST(UniqueRectangleParallelLinks, PassesOverRectanglesThatAreNoPattern) {
  RunProgramCases(
      kParallelLinks,
      {
          {"four boxes", Grid({{11, "12"}, {17, "123"}, {77, "124"}, {71, "125"}}), {}, {}},
          {"four boxes on a real puzzle", kParallelFourBoxBoard, {}, {}},
          // Row 5 and column 8 make links; row 6 and column 5 hold 1 and 2 three times.
          {"no link on C's line",
           Grid({{58, "12"}, {55, "123"}, {65, "124"}, {68, "125"}, {61, "123"}, {95, "123"}}),
           {},
           {}},
          {"D off A's cross line",
           Grid({{58, "12"}, {55, "123"}, {65, "124"}, {69, "125"}}),
           {},
           {}},
      });
}

TEST(UniqueRectangleThreeLinks, RemovesTheOtherDigitFromBothBivalueCorners) {
  RunProgramCases(
      kThreeLinks,
      {
          {"A above C",
           Grid({{11, "12"}, {31, "123"}, {34, "12"}, {14, "124"}}),
           {"2@11,34"},
           {"f1=2@11,34", "d2=3114@11,34", "e1=1@11,31,34,14"}},
          // The same rectangle seen from r3c4, with r9c9 holding the pair later in the
          // start set: o leaves A and C in board order.
          {"A after C, with a later start cell of the same pair",
           Grid({{34, "12"}, {14, "124"}, {11, "12"}, {31, "123"}, {37, "123"}, {99, "12"}}),
           {"2@11,34"},
           {"f1=2@11,34", "d2=1431@11,34", "e1=1@34,14,11,31"}},
          {"a real puzzle",
           kThreeLinksBoard,
           {"6@42,91"},
           {"f1=6@42,91", "d6=9241@42,91", "e1=5@42,92,91,41"}},
      });
}

TEST(UniqueRectangleThreeLinks, PassesOverRectanglesThatAreNoPattern) {
  RunProgramCases(
      kThreeLinks,
      {
          {"four boxes", Grid({{11, "12"}, {71, "123"}, {77, "12"}, {17, "124"}}), {}, {}},
          // From r1c1 row 3 holds 1 and 2 three times; r3c4 would make the pattern but no
          // later start cell has its pair.
          {"A's pair in no later start cell",
           Grid({{34, "12"}, {14, "124"}, {11, "12"}, {31, "123"}, {37, "123"}}),
           {},
           {}},
          {"D with two candidates",
           Grid({{11, "12"}, {31, "123"}, {34, "12"}, {14, "12"}}),
           {},
           {}},
      });
}

}  // namespace
}  // namespace shudu
