// Finned fish closed by a cross line (程序82), on pictures of digit 4.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "techniques/fish_cases.h"

namespace shudu {
namespace {

using testing::LinesGrid;
using testing::ProgramCase;

std::string Rows(std::vector<std::pair<int, std::string_view>> lines, std::vector<int> without) {
  return LinesGrid({{4, kUnitRow, std::move(lines), std::move(without)}});
}

TEST(FinnedFishClosedByACrossLine, ClearsTheBoxesAndTheOtherBodyCovers) {
  const std::vector<ProgramCase> cases = {
      // Rows 1, 4, 5 on body columns 2, 5, 8 and the fin 13, whose row has 12 in stack 1.
      // Rows 4 and 5 share box 4; column 1 holds 4 only in 21, 31, 61 (boxes 1 and 4), so
      // box 1 (the fin's and the first such place's box) and columns 5 and 8 lose 4.
      {"the other two lines in one band",
       Rows({{1, "235"}, {4, "58"}, {5, "28"}}, {71, 81, 91}),
       {"4@22,23,32,33,25,35,65,75,85,95,28,38,68,78,88,98"},
       {"f1=4@22,23,32,33,25,35,65,75,85,95,28,38,68,78,88,98",
        "d4=12131521314548525861@22,23,32,33,25,35,65,75,85,95,28,38,68,78,88,98",
        "e1=4@11,21,31,41,51,61,71,81,91"}},
      // The fin 73 with 72; row 8 shares the fin's band, row 4 does not. Column 1 holds 4 in
      // 51, 61, 91: box 7 and box 4 lose 4, with columns 5 and 8.
      {"the later line in the fin's band",
       Rows({{4, "58"}, {7, "235"}, {8, "28"}}, {11, 21, 31}),
       {"4@92,93,52,53,62,63,15,25,35,55,65,95,18,28,38,58,68,98"},
       {"f1=4@92,93,52,53,62,63,15,25,35,55,65,95,18,28,38,58,68,98",
        "d4=45485161727375828891@92,93,52,53,62,63,15,25,35,55,65,95,18,28,38,58,68,98",
        "e1=4@11,21,31,41,51,61,71,81,91"}},
  };
  testing::RunRegisteredProgramCases("程序82", cases);
}

TEST(FinnedFishClosedByACrossLine, PassesOverPatternsThatDoNotClose) {
  const std::vector<ProgramCase> cases = {
      {"the fin's line has no other place in the fin's stack",
       Rows({{1, "358"}, {4, "25"}, {5, "28"}}, {71, 81, 91}),
       {},
       {}},
      {"three lines in three bands", Rows({{1, "235"}, {4, "58"}, {7, "28"}}, {81, 91}), {}, {}},
      {"only the earlier line shares the fin's band",
       Rows({{1, "235"}, {2, "58"}, {5, "28"}}, {71, 81, 91}),
       {},
       {}},
      // p is column 1, so the closing column is column 2, which holds the places 12 and 52.
      {"a place of the lines on the closing line",
       Rows({{1, "123"}, {4, "18"}, {5, "28"}}, {72, 82, 92}),
       {},
       {}},
      {"the closing line holds 4 outside the three boxes",
       Rows({{1, "235"}, {4, "58"}, {5, "28"}}, {71, 81}),
       {},
       {}},
      // Two body covers and two fins: left to the three-line fish with fins.
      {"two fins", Rows({{1, "35"}, {4, "58"}, {5, "28"}}, {71, 81, 91}), {}, {}},
  };
  testing::RunRegisteredProgramCases("程序82", cases);
}

}  // namespace
}  // namespace shudu
