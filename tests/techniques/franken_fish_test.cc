// Fish with a box among the base units: Franken X-wing (程序79), Franken swordfish (程序76),
// three lines and a box (程序77) and two finned lines and a box (程序78), on pictures of digit 7
// and on solving states of hard puzzles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "techniques/fish_cases.h"

namespace shudu {
namespace {

using testing::LinesGrid;
using testing::ProgramCase;

// Digit 7 restricted to `places` on the given rows, and missing from the cells `without`.
std::string Rows(std::vector<std::pair<int, std::string_view>> lines, std::vector<int> without) {
  return LinesGrid({{7, kUnitRow, std::move(lines), std::move(without)}});
}

// A state of a hard puzzle on which 程序79 (digit 3, column 6) and 程序78 (digit 7, rows 3 and
// 9) fire.
constexpr const char* kStateA = testing::kHardPuzzleState;

TEST(FrankenXWing, ALineInOneBoxAndABoxOfItsStack) {
  const std::vector<ProgramCase> cases = {
      // Row 2 holds 7 in 21 and 23; box 4 has no 7 in column 1, box 7 only 71 and 93.
      {"the box below the empty one",
       Rows({{2, "13"}}, {41, 51, 61, 72, 73, 81, 82, 83, 91, 92}),
       {"7@11,31,13,33,43,53,63"},
       {"f1=7@11,31,13,33,43,53,63", "d7=2123@11,31,13,33,43,53,63", "e1=7@71,93"}},
      // Box 4 holds 7 in column 1 (41) but not in column 3: the stack's third box is used.
      {"the third box of the stack",
       Rows({{2, "13"}}, {43, 53, 63, 51, 61, 72, 73, 81, 82, 83, 91, 92}),
       {"7@11,31,41,13,33"},
       {"f1=7@11,31,41,13,33", "d7=2123@11,31,41,13,33", "e1=7@71,93"}},
      {"the box holds 7 off the two columns",
       Rows({{2, "13"}}, {41, 51, 61, 72, 73, 81, 83, 91, 92}),
       {},
       {}},
      {"the line's two places in two boxes",
       Rows({{2, "14"}}, {41, 51, 61, 72, 73, 81, 82, 83, 91, 92}),
       {},
       {}},
      {"a solving state",
       kStateA,
       {"3@45,54,55"},
       {"f1=3@45,54,55", "d3=4656@45,54,55", "e1=3@47,48,49,57"}},
  };
  testing::RunRegisteredProgramCases("程序79", cases);
}

TEST(FrankenSwordfish, TwoLinesOnThreeCoversAndABox) {
  const std::vector<ProgramCase> cases = {
      // Rows 1 and 4 on columns 1, 2, 5; box 7 holds 7 only in 71 and 82. e goes on all nine
      // cells of box 7.
      {"case 1: P1 and P2 share box 1",
       Rows({{1, "125"}, {4, "125"}}, {72, 73, 81, 83, 91, 92, 93}),
       {"7@21,31,51,61,22,32,52,62,25,35,55,65,75,85,95"},
       {"f1=7@21,31,51,61,22,32,52,62,25,35,55,65,75,85,95",
        "d7=111215414245@21,31,51,61,22,32,52,62,25,35,55,65,75,85,95",
        "e1=7@71,72,73,81,82,83,91,92,93"}},
      // All three places in box 1; box 7 holds 7 only in 83 and 92: cases 1 and 2 find no box
      // on column 1, case 3 takes box 7 on columns 3 and 2.
      {"case 3 after cases 1 and 2",
       Rows({{1, "123"}, {4, "123"}}, {71, 72, 73, 81, 82, 91, 93}),
       {"7@21,31,51,61,22,32,52,62,23,33,53,63"},
       {"f1=7@21,31,51,61,22,32,52,62,23,33,53,63",
        "d7=111213414243@21,31,51,61,22,32,52,62,23,33,53,63", "e1=7@71,72,73,81,82,83,91,92,93"}},
      {"covers not pairwise equal",
       Rows({{1, "125"}, {4, "126"}}, {72, 73, 81, 83, 91, 92, 93}),
       {},
       {}},
      // Digits 4 and 5 as on a solving state of a hard puzzle, every other digit everywhere.
      // The row pass's last second line for 5 (row 6: 62, 65, 66) keeps no mark into the column
      // pass, whose Franken swordfish on columns 2 and 5 then takes 5 from 66 as well.
      {"the second lines of the row pass spare no cell of the column pass",
       testing::PictureGrid({{4,
                              "...xx..x."
                              "........."
                              "....x..x."
                              "...x..x.."
                              "........."
                              "....x.x.."
                              "........."
                              "........."
                              "........."},
                             {5,
                              ".xxxx..x."
                              "x..x....."
                              ".x..x..x."
                              "..xx.x..."
                              "........."
                              ".x..xx..."
                              "x.x......"
                              "........."
                              "...x.x..."}}),
       {"5@13,14,66"},
       {"f1=5@13,14,66", "d5=123262153565@13,14,66", "e1=5@17,18,19,27,28,29,37,38,39"}},
  };
  testing::RunRegisteredProgramCases("程序76", cases);
}

// A state of a hard puzzle: columns 2, 5, 8 hold 8 on body rows 2 and 4 and the fins 72 and 92;
// box 8 holds 8 only on rows 7 and 9.
constexpr const char* kThreeLinesState =
    "3679 2 8 369 4 679 5 67 1\n"
    "5 4 1 2368 38 2678 378 678 9\n"
    "3679 379 679 1 5 6789 378 2 4\n"
    "367 1 25 4 38 68 9 78 25\n"
    "3467 37 2467 368 9 5 78 1 26\n"
    "8 59 569 7 2 1 4 3 56\n"
    "2 589 59 89 1 3 6 4 7\n"
    "1 6 3 5 7 4 2 9 8\n"
    "479 789 479 289 6 289 1 5 3\n";

// Columns 4, 6, 8 hold 3 on body rows 3 and 9 and the fins 46 and 56. Box 5, the box of row 4's
// first other 3 (45), holds both fins, so it is no base unit of its own: read without that
// check, the rule takes 3 from 57, whose solution is 3.
constexpr const char* kPlaceInTheBoxState =
    "189 3 2 7 4 68 5 169 19\n"
    "5789 48 47 568 368 1 237 679 2379\n"
    "157 17 6 35 9 2 4 137 8\n"
    "127 6 5 4 12378 378 1237 79 2379\n"
    "127 9 8 126 12367 367 1237 4 5\n"
    "4 17 3 9 127 5 127 8 6\n"
    "3 48 147 1268 12678 678 9 5 17\n"
    "178 5 9 18 1378 4 6 2 137\n"
    "6 2 17 13 5 9 8 137 4\n";

TEST(ThreeLinesAndABox, FourUnitsFillFourCoverLines) {
  const std::vector<ProgramCase> cases = {
      // Rows 1 and 2 on columns 2 and 5, row 3 on the fin columns 7 and 8; box 6 holds 7 only
      // there.
      {"box 6 on the fin columns",
       Rows({{1, "25"}, {2, "25"}, {3, "78"}}, {49, 59, 69}),
       {"7@42,52,62,72,82,92,45,55,65,75,85,95,77,87,97,78,88,98"},
       {"f1=7@42,52,62,72,82,92,45,55,65,75,85,95,77,87,97,78,88,98",
        "d7=121522253738@42,52,62,72,82,92,45,55,65,75,85,95,77,87,97,78,88,98",
        "e1=7@47,48,57,58,67,68"}},
      {"the box holds 7 on a body column", Rows({{1, "25"}, {2, "25"}, {3, "46"}}, {}), {}, {}},
      // Box 6 holds 7 on column 7 only: it has no other cell on column 8, and the pattern fails.
      {"the box holds 7 on the first fin column only",
       Rows({{1, "25"}, {2, "25"}, {3, "78"}}, {48, 58, 68, 49, 59, 69}),
       {},
       {}},
      {"a solving state",
       kThreeLinesState,
       {"8@24,26,27,46"},
       {"f1=8@24,26,27,46", "d8=252845487292@24,26,27,46", "e1=8@74,94,96"}},
      {"a place of the lines inside the box", kPlaceInTheBoxState, {}, {}},
  };
  testing::RunRegisteredProgramCases("程序77", cases);
}

// Columns 4 and 9 hold 1 on body rows 1 and 8 and the fins 74 (box 8) and 99 (box 9); the
// partners 84 and 89 lie on row 8, and box 7 holds 1 only on rows 8 and 9. Taking 1 from all of
// rows 8 and 9 would take it from 97, whose solution is 1: only box 8's cells there lose it.
constexpr const char* kOtherFinsBoxState =
    "6 9 27 147 5 2478 178 3 12\n"
    "27 4 3 6 129 278 1789 2789 5\n"
    "1 8 5 37 29 237 79 6 4\n"
    "3 1 8 9 4 6 2 5 7\n"
    "4 2 9 8 7 5 6 1 3\n"
    "5 7 6 2 3 1 48 48 9\n"
    "9 356 4 137 126 237 1357 27 8\n"
    "27 356 127 1347 8 9 13457 247 126\n"
    "8 36 127 5 126 2347 13479 2479 126\n";

TEST(TwoFinnedLinesAndABox, ClearsTheCoverLinesInTheOtherFinsBox) {
  const std::vector<ProgramCase> cases = {
      // Fins 31 (box 1) and 93 (box 7) with partners 32 and 92 on column 2; box 4 holds 7 on
      // columns 2 and 1, column 1 being fin 31's: box 7 loses 7 on columns 1 and 2.
      {"fins 31 and 93",
       Rows({{3, "128"}, {9, "238"}}, {43, 53, 63}),
       {"7@71,72,81,82"},
       {"f1=7@71,72,81,82", "d7=313238929398@71,72,81,82", "e1=7@31,93,41,42,51,52,61,62"}},
      {"both fins in one box", Rows({{3, "128"}, {2, "238"}}, {43, 53, 63}), {}, {}},
      {"partners on different columns", Rows({{3, "128"}, {9, "289"}}, {43, 53, 63}), {}, {}},
      {"a solving state",
       kStateA,
       {"7@72,81"},
       {"f1=7@72,81", "d7=313238929398@72,81", "e1=7@31,41,51,62,93"}},
      {"the other fin's box only",
       kOtherFinsBoxState,
       {"1@95"},
       {"f1=1@95", "d1=141974848999@95", "e1=1@74,83,93,99"}},
  };
  testing::RunRegisteredProgramCases("程序78", cases);
}

}  // namespace
}  // namespace shudu
