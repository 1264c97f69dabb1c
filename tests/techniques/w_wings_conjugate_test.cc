// Bivalue cells with conjugate pairs (程序66 … 程序69): the candidates each removes and the
// finding fields the teaching screens read, on grids where only the listed cells hold 1 or 2.
#include <gtest/gtest.h>

#include "techniques/programs.h"
#include "wing_cases.h"

namespace shudu {
namespace {

using testing::WingGrid;

TEST(WWingConjugate, RemovesYInTheTwoBoxesOnly) {
  testing::RunWingCases(
      "程序66", &WWingConjugate,
      {
          // A = 11, B = 17, column 7 holds 1 at 17 and 57 only, D = 52: y = 2 leaves box 1 in
          // column 2 and box 4 in column 1.
          {"A's box and D's box",
           WingGrid({{11, "12"},
                     {17, "139"},
                     {57, "139"},
                     {52, "12"},
                     {12, "239"},
                     {22, "239"},
                     {32, "239"},
                     {41, "239"},
                     {51, "239"},
                     {61, "239"},
                     {42, "239"}}),
           {"2@12,22,32,41,51,61"},
           {"f1=2@12,22,32,41,51,61", "d2=11175752@12,22,32,41,51,61", "e1=1@11,17,57,52"}},
          // The column orientation of the same pattern, transposed.
          {"lines are columns",
           WingGrid({{11, "12"},
                     {71, "139"},
                     {75, "139"},
                     {25, "12"},
                     {21, "239"},
                     {22, "239"},
                     {23, "239"},
                     {14, "239"},
                     {15, "239"},
                     {16, "239"}}),
           {"2@14,15,16,21,22,23"},
           {"f1=2@14,15,16,21,22,23", "d2=11717525@14,15,16,21,22,23", "e1=1@11,71,75,25"}},
      });
}

TEST(WWingConjugate, FindsNothingOutsideThePattern) {
  testing::RunWingCases(
      "程序66", &WWingConjugate,
      {
          // 18 and 51 see A = 11 and D = 58, but neither lies in A's box or D's box.
          {"D in a box of its own",
           WingGrid({{11, "12"}, {17, "139"}, {57, "139"}, {58, "12"}, {18, "239"}, {51, "239"}}),
           {},
           {}},
          {"B's cross line holds x three times",
           WingGrid({{11, "12"},
                     {17, "139"},
                     {57, "139"},
                     {87, "139"},
                     {52, "12"},
                     {12, "239"},
                     {41, "239"}}),
           {},
           {}},
      });
}

TEST(ExtendedWWingConjugate, RemovesYFromTheTwoCrossingCells) {
  testing::RunWingCases(
      "程序67", &ExtendedWWingConjugate,
      {
          // A = 11, B = 15 (1, not 2), C = 55 the other 1 of column 5 and holding 2, D = 46 the
          // other 2 of box 5: 16 and 41 lose 2; 14 and 44 see only one of A and D.
          {"C and D in a box",
           WingGrid({{11, "12"},
                     {15, "139"},
                     {55, "1239"},
                     {46, "239"},
                     {16, "239"},
                     {41, "239"},
                     {14, "239"},
                     {49, "239"}}),
           {"2@16,41"},
           {"f1=2@16,41", "d2=11155546@16,41", "e1=12@11,15,55,46"}},
      });
}

TEST(ExtendedWWingConjugate, FindsNothingWithoutTheConjugates) {
  testing::RunWingCases(
      "程序67", &ExtendedWWingConjugate,
      {
          {"B holds y too",
           WingGrid(
               {{11, "12"}, {15, "1239"}, {55, "1239"}, {46, "239"}, {16, "239"}, {41, "239"}}),
           {},
           {}},
          {"C's box holds y three times",
           WingGrid({{11, "12"},
                     {15, "139"},
                     {55, "1239"},
                     {46, "239"},
                     {64, "239"},
                     {16, "239"},
                     {41, "239"}}),
           {},
           {}},
      });
}

TEST(BivalueTwoConjugates, RemovesYFromCAndXFromEInOneFinding) {
  testing::RunWingCases(
      "程序68", &BivalueTwoConjugates,
      {
          // A = 11; column 4 holds 1 at B = 14 and C = 54; column 7 holds 2 at D = 17 and
          // E = 57. C and E share row 5.
          {"C and E in one row",
           WingGrid({{11, "12"}, {14, "139"}, {54, "1239"}, {17, "239"}, {57, "1239"}}),
           {"2@54", "1@57"},
           {"f1=2@54", "f1=1@57", "d2=1114541757@54", "d1=1114541757@57", "e1=12@11,14,54,17,57"}},
      });
}

TEST(BivalueTwoConjugates, FindsNothingWhenCAndEShareNoUnit) {
  testing::RunWingCases(
      "程序68", &BivalueTwoConjugates,
      {
          {"C = 54, E = 67",
           WingGrid({{11, "12"}, {14, "139"}, {54, "1239"}, {17, "239"}, {67, "1239"}}),
           {},
           {}},
      });
}

// One start, five findings with the lines as rows (D = 13 … 17) and six with them as columns
// (D = 31, 41, 61, 71, 81, 91): findings 9, 10 and 11 all write f9, and none writes e9.
TEST(BivalueTwoConjugates, FindingsBeyondTheEighthShareSlotNineWithoutPatternMarks) {
  testing::RunWingCases(
      "程序68", &BivalueTwoConjugates,
      {{"eleven findings",
        WingGrid({{11, "12"},   {12, "139"},  {52, "1239"}, {13, "239"},  {14, "239"},
                  {15, "239"},  {16, "239"},  {17, "239"},  {53, "1239"}, {54, "1239"},
                  {55, "1239"}, {56, "1239"}, {57, "1239"}, {21, "139"},  {28, "1239"},
                  {31, "239"},  {41, "239"},  {61, "239"},  {71, "239"},  {81, "239"},
                  {91, "239"},  {38, "1239"}, {48, "1239"}, {68, "1239"}, {78, "1239"},
                  {88, "1239"}, {98, "1239"}}),
        {"2@52", "1@53,54,55,56,57", "2@28", "1@38,48,68,78,88,98"},
        {"f1=2@52",
         "f1=1@53",
         "d2=1112521353@52",
         "d1=1112521353@53",
         "e1=12@11,12,52,13,53",  //
         "f2=1@54",
         "d1=1112521454@54",
         "e2=12@11,12,52,14,54",  //
         "f3=1@55",
         "d1=1112521555@55",
         "e3=12@11,12,52,15,55",  //
         "f4=1@56",
         "d1=1112521656@56",
         "e4=12@11,12,52,16,56",  //
         "f5=1@57",
         "d1=1112521757@57",
         "e5=12@11,12,52,17,57",  //
         "f6=2@28",
         "f6=1@38",
         "d2=1121283138@28",
         "d1=1121283138@38",
         "e6=12@11,21,28,31,38",  //
         "f7=1@48",
         "d1=1121284148@48",
         "e7=12@11,21,28,41,48",  //
         "f8=1@68",
         "d1=1121286168@68",
         "e8=12@11,21,28,61,68",  //
         "f9=1@78,88,98",
         "d1=1121287178@78",
         "d1=1121288188@88",
         "d1=1121289198@98"}}});
}

TEST(BivalueThreeConjugates, RemovesYFromD) {
  testing::RunWingCases(
      "程序69", &BivalueThreeConjugates,
      {
          // A = 11, B = 15 (row 1's other 1), C = 26 in B's box, D = 86 (column 6's other 1),
          // E = 81 (column 1's other 2), D and E in row 8.
          {"lines are rows",
           WingGrid({{11, "12"}, {15, "139"}, {26, "139"}, {86, "1239"}, {81, "239"}}),
           {"2@86"},
           {"f1=2@86", "d2=1115268681@86", "e1=1@11,15,26,86"}},
          // The same pattern transposed: found with the column totals for A's line.
          {"lines are columns",
           WingGrid({{11, "12"}, {51, "139"}, {62, "139"}, {68, "1239"}, {18, "239"}}),
           {"2@68"},
           {"f1=2@68", "d2=1151626818@68", "e1=1@11,51,62,68"}},
      });
}

TEST(BivalueThreeConjugates, FindsNothingWhenDAndEShareNoLine) {
  testing::RunWingCases(
      "程序69", &BivalueThreeConjugates,
      {
          {"E = 91",
           WingGrid({{11, "12"}, {15, "139"}, {26, "139"}, {86, "1239"}, {91, "239"}}),
           {},
           {}},
          {"A's line holds x three times",
           WingGrid({{11, "12"}, {15, "139"}, {17, "139"}, {26, "139"}, {86, "1239"}, {81, "239"}}),
           {},
           {}},
      });
}

}  // namespace
}  // namespace shudu
