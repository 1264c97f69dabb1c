// Finned X-wing (程序53): each configuration of the fin table, the patterns that must not fire,
// the column pass, and A and B marked only while their own line and digit are examined.
#include <gtest/gtest.h>

#include <vector>

#include "techniques/fish_cases.h"

namespace shudu {
namespace {

using testing::LinesGrid;
using testing::ProgramCase;

// Digit 5 on row 1 (L0, two places) and row 4 (L1) only as given; every other line of the
// board holds 5 in too many cells to take part.
std::string Rows1And4(std::string_view l0, std::string_view l1) {
  return LinesGrid({{5, kUnitRow, {{1, l0}, {4, l1}}}});
}

// A state of a hard puzzle: column 2 holds 8 only in 22 and 72, column 4 in 24, 74 and 84.
constexpr const char* kSolvingState = testing::kHardPuzzleState;

TEST(FinnedXWing, EachFinConfigurationClearsItsBoxOnTheAlignedCoverLine) {
  const std::vector<ProgramCase> cases = {
      {"fin P3 beside P2: box 6 on B's column",
       Rows1And4("27", "278"),
       {"5@57,67"},
       {"f1=5@57,67", "d5=1217424748@57,67", "e1=5@48"}},
      {"fin P2 beside P1: box 4 on A's column",
       Rows1And4("27", "237"),
       {"5@52,62"},
       {"f1=5@52,62", "d5=1217424347@52,62", "e1=5@43"}},
      {"fin P2 beside P3: box 6 on B's column",
       Rows1And4("28", "278"),
       {"5@58,68"},
       {"f1=5@58,68", "d5=1218424748@58,68", "e1=5@47"}},
      {"fin P1 beside P2: box 4 on A's column",
       Rows1And4("37", "237"),
       {"5@53,63"},
       {"f1=5@53,63", "d5=1317424347@53,63", "e1=5@42"}},
      {"four places, P1 to P3 in one box: e on all three",
       Rows1And4("27", "1237"),
       {"5@52,62"},
       {"f1=5@52,62", "d5=121741424347@52,62", "e1=5@41,42,43"}},
      {"four places, P2 to P4 in one box",
       Rows1And4("28", "2789"),
       {"5@58,68"},
       {"f1=5@58,68", "d5=121842474849@58,68", "e1=5@47,48,49"}},
      {"columns: column 1 with rows 2 and 7, column 4 with rows 2, 7, 8",
       LinesGrid({{5, kUnitColumn, {{1, "27"}, {4, "278"}}}}),
       {"5@75,76"},
       {"f1=5@75,76", "d5=2171247484@75,76", "e1=5@84"}},
      {"L1 above L0",
       LinesGrid({{5, kUnitRow, {{5, "27"}, {2, "278"}}}}),
       {"5@17,37"},
       {"f1=5@17,37", "d5=5257222728@17,37", "e1=5@28"}},
      {"a solving state",
       kSolvingState,
       {"8@75,76"},
       {"f1=8@75,76", "d8=2272247484@75,76", "e1=8@84"}},
  };
  testing::RunRegisteredProgramCases("程序53", cases);
}

TEST(FinnedXWing, PassesOverPlacesThatFormNoFinnedPattern) {
  const std::vector<ProgramCase> cases = {
      {"no place of L1 aligned with A or B", Rows1And4("27", "345"), {}, {}},
      {"aligned with P1 and P2, P3 in a box of its own", Rows1And4("24", "247"), {}, {}},
      {"four places, no three in one box", Rows1And4("27", "2378"), {}, {}},
      {"two fins in two boxes", Rows1And4("27", "2457"), {}, {}},
  };
  testing::RunRegisteredProgramCases("程序53", cases);
}

// Rows 5 and 7 both hold 5 only in columns 1 and 7, row 4 in 41, 47, 48. With row 5 as L0, 57
// is A's partner B and keeps 5; with row 7 as L0 it is an ordinary cell of box 6 on column 7
// and loses 5 (row 7's X-wing with row 4, or the fin 48, rules it out).
TEST(FinnedXWing, MarksAAndBOnlyForTheirOwnBaseLineAndDigit) {
  testing::RunRegisteredProgramCases(
      "程序53",
      {{"rows 5 and 7 as L0 with row 4 as L1",
        LinesGrid({{5, kUnitRow, {{5, "17"}, {7, "17"}, {4, "178"}}}}),
        {"5@57,67"},
        {"f1=5@67", "d5=5157414748@67", "e1=5@48", "f2=5@57", "d5=7177414748@57", "e2=5@48"}}});
}

}  // namespace
}  // namespace shudu
