// Wings on a bivalue cell and strong links (程序44, 程序45, 程序46): the candidates removed and the
// finding fields, on candidate grids whose other cells hold neither digit of the pattern.
#include <gtest/gtest.h>

#include "techniques/program_cases.h"
#include "techniques/programs.h"

namespace shudu {
namespace {

using testing::Grid;

constexpr const char* kOthers = "3456789";  // cells outside the pattern hold neither 1 nor 2

// X = r1c1 {1, 2}; 1 only at X and A = r1c5 in row 1; B = r4c5 {1, 2}; 2 only at X and C = r5c1 in
// column 1. B or C is 2: the cells of box 5 in row 5 and of box 4 in row 4 lose 2.
std::string CrossWing(std::initializer_list<std::pair<int, std::string_view>> more = {}) {
  std::vector<std::pair<int, std::string_view>> cells = {
      {11, "12"},       {15, "15"},       {45, "12"},       {51, "26"},      {42, "23456789"},
      {43, "23456789"}, {54, "23456789"}, {55, "23456789"}, {56, "23456789"}};
  cells.insert(cells.end(), more.begin(), more.end());
  std::vector<std::string> tokens(81, kOthers);
  for (auto [code, digits] : cells) tokens[RecordOfCode(code) - 1] = std::string(digits);
  std::string grid;
  for (const std::string& t : tokens) grid += t + " ";
  return grid;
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
