// W-wings (程序41, 程序42, 程序43): the candidates each removes and the finding fields the
// teaching screens read, on grids where only the listed cells hold 1 or 2.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "techniques/programs.h"
#include "wing_cases.h"

namespace shudu {
namespace {

using testing::WingCase;
using testing::WingGrid;

TEST(WWing, LinksThroughALineAndRemovesYFromCellsSeeingBoth) {
  testing::RunWingCases(
      "程序41", &WWing,
      {
          // W1 = 11, S = 51 in W1's column, row 5 holds 1 at 51 and 58 only, W2 = 98: the two
          // cells see both W1 and W2 are the corners, as no box of one meets a line of the other.
          {"the corners when no box meets the other cell's lines",
           WingGrid({{11, "12"}, {51, "139"}, {58, "139"}, {98, "12"}, {18, "239"}, {91, "239"}}),
           {"2@18,91"},
           {"f1=2@18,91", "d2=1198@18,91", "e1=1@51,58"}},
          // W1 = 11, S = 51, T = 55, W2 = 15 in W1's row: only the row's cells in the two boxes
          // lose 2; 17 sees both but is not taken.
          {"W1 and W2 in one row",
           WingGrid({{11, "12"},
                     {51, "139"},
                     {55, "139"},
                     {15, "12"},
                     {12, "239"},
                     {13, "239"},
                     {14, "239"},
                     {16, "239"},
                     {17, "239"}}),
           {"2@12,13,14,16"},
           {"f1=2@12,13,14,16", "d2=1115@12,13,14,16", "e1=1@51,55"}},
          // S = 22 only in W1's box; row 2 holds 1 at 22 and 27; W2 = 97.
          {"S in W1's box",
           WingGrid({{11, "12"}, {22, "139"}, {27, "139"}, {97, "12"}, {17, "239"}, {91, "239"}}),
           {"2@17,91"},
           {"f1=2@17,91", "d2=1197@17,91", "e1=1@22,27"}},
          // The column pass: W1 = 11, S = 15 in W1's row, column 5 holds 1 at 15 and 85, W2 = 89.
          {"the column pass",
           WingGrid({{11, "12"}, {15, "139"}, {85, "139"}, {89, "12"}, {19, "239"}, {81, "239"}}),
           {"2@19,81"},
           {"f1=2@19,81", "d2=1189@19,81", "e1=1@15,85"}},
          // The column pass lists its starts column by column, so 91 comes before 19 and is the
          // start: S = 82 in its box, column 2 holds 1 at 82 and 12, W2 = 19. From 19 (first in
          // row order) the chain would need W2 in row 8.
          {"the column pass takes its starts column by column",
           WingGrid({{91, "12"}, {82, "139"}, {12, "139"}, {19, "12"}, {11, "239"}, {99, "239"}}),
           {"2@11,99"},
           {"f1=2@11,99", "d2=9119@11,99", "e1=1@82,12"}},
          // T = 58 is itself a pair cell {1, 2}, the first of T's column: W2 is the next one,
          // 98, and only the corner 91 holds 2 (with 58 as W2 there would be nothing to take;
          // 95 keeps row 9 from linking 91 and 98 on 2).
          {"T a pair cell too",
           WingGrid({{11, "12"}, {51, "139"}, {58, "12"}, {98, "12"}, {91, "239"}, {95, "239"}}),
           {"2@91"},
           {"f1=2@91", "d2=1198@91", "e1=1@51,58"}},
      });
}

TEST(WWing, FindsNothingWithoutTheChain) {
  testing::RunWingCases(
      "程序41", &WWing,
      {
          {"S's line holds x three times",
           WingGrid({{11, "12"},
                     {51, "139"},
                     {55, "139"},
                     {58, "139"},
                     {98, "12"},
                     {18, "239"},
                     {91, "239"}}),
           {},
           {}},
          {"W2 holds a third digit",
           WingGrid({{11, "12"}, {51, "139"}, {58, "139"}, {98, "129"}, {18, "239"}, {91, "239"}}),
           {},
           {}},
          // The mirror of "S in W1's box": W1 = 99 would see S = 88 in its box, but 99 comes after
          // its only partner 13 in the start list, so it is never a start; from 13 the chain
          // would need W1 = 99 in S's column.
          {"a start whose pair occurs only earlier in the list",
           WingGrid({{99, "12"}, {88, "139"}, {83, "139"}, {13, "12"}, {93, "239"}, {19, "239"}}),
           {},
           {}},
      });
}

// Three wings on the pairs {1, 2}, {3, 4}, {5, 6}, three findings each: the ninth finding takes
// slot 9 and, like every finding of these programs, marks its chain cells there.
TEST(WWing, TheNinthFindingWritesSlotNineWithItsChain) {
  const std::string grid =
      WingGrid({{11, "12"},   {41, "179"},  {51, "179"},  {61, "179"},  {44, "179"},  {55, "179"},
                {66, "179"},  {74, "12"},   {85, "12"},   {96, "12"},   {12, "34"},   {42, "379"},
                {52, "379"},  {62, "379"},  {47, "379"},  {58, "379"},  {69, "379"},  {77, "34"},
                {88, "34"},   {99, "34"},   {13, "56"},   {43, "579"},  {53, "579"},  {63, "579"},
                {45, "579"},  {56, "579"},  {64, "579"},  {75, "56"},   {86, "56"},   {94, "56"},
                {14, "2679"}, {15, "2679"}, {16, "2679"}, {17, "4789"}, {18, "4789"}, {19, "4789"}},
               "789");
  testing::RunWingCases("程序41", &WWing,
                        {{"nine findings",
                          grid,
                          {"2@14,15,16", "4@17,18,19", "6@14,15,16"},
                          {"f1=2@14", "d2=1174@14", "e1=1@41,44",  //
                           "f2=2@15", "d2=1185@15", "e2=1@51,55",  //
                           "f3=2@16", "d2=1196@16", "e3=1@61,66",  //
                           "f4=4@17", "d4=1277@17", "e4=3@42,47",  //
                           "f5=4@18", "d4=1288@18", "e5=3@52,58",  //
                           "f6=4@19", "d4=1299@19", "e6=3@62,69",  //
                           "f7=6@15", "d6=1375@15", "e7=5@43,45",  //
                           "f8=6@16", "d6=1386@16", "e8=5@53,56",  //
                           "f9=6@14", "d6=1394@14", "e9=5@63,64"}}});
}

TEST(WWingBoxLink, LinksThroughABoxAndRemovesYFromOneCell) {
  testing::RunWingCases(
      "程序42", &WWingBoxLink,
      {
          // S = 14 in W1's row, box 2 holds 1 at 14 and 25, W2 = 75 in T's column: 71 (row of
          // W2, column of W1) loses 2; 15 and 74 see W2 only.
          {"S in W1's row",
           WingGrid({{11, "12"}, {14, "139"}, {25, "139"}, {75, "12"}, {71, "239"}, {74, "239"}}),
           {"2@71"},
           {"f1=2@71", "d2=1175@71", "e1=1@14,25"}},
          // S = 41 in W1's column, box 4 holds 1 at 41 and 52, W2 = 57 in T's row: 17 loses 2.
          {"S in W1's column",
           WingGrid({{11, "12"}, {41, "139"}, {52, "139"}, {57, "12"}, {17, "239"}, {47, "239"}}),
           {"2@17"},
           {"f1=2@17", "d2=1157@17", "e1=1@41,52"}},
      });
}

TEST(WWingBoxLink, FindsNothingWhenTheBoxLinkDoesNotTurnTheCorner) {
  testing::RunWingCases(
      "程序42", &WWingBoxLink,
      {
          {"the box's two places share a column",
           WingGrid({{11, "12"}, {14, "139"}, {24, "139"}, {74, "12"}, {71, "239"}}),
           {},
           {}},
          {"W2 in T's box",
           WingGrid({{11, "12"}, {14, "139"}, {25, "139"}, {35, "12"}, {31, "239"}}),
           {},
           {}},
      });
}

TEST(ExtendedWWing, LinksThroughTwoStrongLinks) {
  testing::RunWingCases(
      "程序43", &ExtendedWWing,
      {
          // 11 – S1 13 = T1 53 – S2 57 = T2 87 – W2 89.
          {"two single links",
           WingGrid({{11, "12"},
                     {13, "139"},
                     {53, "139"},
                     {57, "139"},
                     {87, "139"},
                     {89, "12"},
                     {19, "239"},
                     {81, "239"}}),
           {"2@19,81"},
           {"f1=2@19,81", "d2=1189@19,81", "e1=1@13,53,57,87"}},
          // 11 – S1 13 = {73, 83} in box 7 – S2 82 = T2 22 – W2 26. Before it, x = 2 runs the
          // chain 16 = 26 – 21 = 11 (T2 may be W1), which finds no W2.
          {"the first link grouped in a box",
           WingGrid({{11, "12"},
                     {13, "139"},
                     {73, "139"},
                     {83, "139"},
                     {82, "139"},
                     {22, "139"},
                     {26, "12"},
                     {16, "239"},
                     {21, "239"}}),
           {"2@16,21"},
           {"f1=2@16,21", "d2=1126@16,21", "e1=1@13,73,83,82,22"}},
      });
}

// The chain 11 – 13 = 53 – 57 = 87 – 89 on x = 2 runs after the attempts on x = 1 from S1 = 13
// (T1 = 53) and S1 = 19 (T1 = 89). A T1 whose line L does not have two places keeps its T1 mark
// until an attempt gets past L: with row 5 holding 1 three times, 53 is still marked when x = 2
// needs it as T1.
TEST(ExtendedWWing, AT1StoppedAtItsLineStaysOutOfLaterLinks) {
  auto grid = [](std::string_view cell57) {
    return WingGrid({{11, "12"},
                     {13, "129"},
                     {53, "129"},
                     {55, "139"},
                     {57, cell57},
                     {87, "239"},
                     {89, "12"},
                     {86, "139"},
                     {19, "139"},
                     {81, "139"}});
  };
  testing::RunWingCases("程序43", &ExtendedWWing,
                        {
                            {"the attempt from 13 on x = 1 gets past row 5",
                             grid("239"),
                             {"1@19,81"},
                             {"f1=1@19,81", "d1=1189@19,81", "e1=2@13,53,57,87"}},
                            {"row 5 holds 1 three times", grid("1239"), {}, {}},
                        });
}

TEST(ExtendedWWing, FindsNothingWhenTheGroupSpansTwoBoxes) {
  testing::RunWingCases("程序43", &ExtendedWWing,
                        {
                            {"T1 and T1' in boxes 4 and 7",
                             WingGrid({{11, "12"},
                                       {13, "139"},
                                       {43, "139"},
                                       {83, "139"},
                                       {82, "139"},
                                       {22, "139"},
                                       {26, "12"},
                                       {16, "239"},
                                       {21, "239"}}),
                             {},
                             {}},
                        });
}

}  // namespace
}  // namespace shudu
