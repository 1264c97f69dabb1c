// Finned swordfish and jellyfish (程序71, 程序72) and the three- and four-line fish with one or
// two fins (程序74, 程序75), on pictures of digit 4 drawn line by line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "techniques/fish_cases.h"

namespace shudu {
namespace {

using testing::LinesGrid;
using testing::ProgramCase;

std::string Rows(std::vector<std::pair<int, std::string_view>> lines) {
  return LinesGrid({{4, kUnitRow, std::move(lines)}});
}

// Rows 1, 5, 8: body covers columns 2, 6, 9; the fin 83 in box 7 beside its partner 82. Box 7's
// third column is no body cover, and only column 2 of the body crosses box 7.
const std::string kFinBesidePartner = Rows({{1, "26"}, {5, "69"}, {8, "239"}});
// Rows 1, 5, 8: body covers columns 1, 2, 6; the fin 83 with partner 81; box 7's column 2 is a
// body cover too.
const std::string kBoxCrossedByTwoCovers = Rows({{1, "16"}, {5, "26"}, {8, "123"}});
// The fin 84 in box 8, where row 8 has no other place.
const std::string kFinWithoutPartner = Rows({{1, "26"}, {5, "69"}, {8, "249"}});

// A state of a hard puzzle: rows 1, 4, 8 hold 8 in columns 1 and 6, 5 and 6, and 1, 4, 5; the
// fin 84 has its partner 85, and box 8's third column 6 is a body cover.
constexpr const char* kFinnedSwordfishState = testing::kHardPuzzleState;

// A state of a hard puzzle: columns 3, 5, 6, 9 hold 7 on body rows 4, 8, 9, with fins in cells
// 59 and 63 on rows 5 and 6.
constexpr const char* kTwoFinsState =
    "7 8 56 4 136 2 356 15 9\n"
    "134569 13569 2 7 136 69 8 145 456\n"
    "13469 1369 46 8 5 69 3467 147 2\n"
    "8 4 1 56 67 567 9 2 3\n"
    "356 3567 9 2 8 1 4567 457 4567\n"
    "56 2 567 9 4 3 567 8 1\n"
    "59 579 3 1 2 4 57 6 8\n"
    "1456 1567 45678 3 67 5678 2 9 457\n"
    "2 567 45678 56 9 5678 1 3 457\n";

TEST(FinnedSwordfish, ClearsTheFinsBoxOnThePartnersCoverLine) {
  const std::vector<ProgramCase> cases = {
      {"third column of the box no body cover",
       kFinBesidePartner,
       {"4@72,92"},
       {"f1=4@72,92", "d4=12165659828389@72,92", "e1=4@83"}},
      {"third column of the box a body cover",
       kBoxCrossedByTwoCovers,
       {"4@71,72,91,92"},
       {"f1=4@71,72,91,92", "d4=11165256818283@71,72,91,92", "e1=4@83"}},
      {"columns",
       LinesGrid({{4, kUnitColumn, {{1, "26"}, {5, "69"}, {8, "239"}}}}),
       {"4@27,29"},
       {"f1=4@27,29", "d4=21283861659598@27,29", "e1=4@38"}},
      {"no partner in the fin's box", kFinWithoutPartner, {}, {}},
      {"a solving state",
       kFinnedSwordfishState,
       {"8@75,76"},
       {"f1=8@75,76", "d8=11164546818485@75,76", "e1=8@84"}},
      // Row 8's four places are beyond the third line's range.
      {"third line with four places", Rows({{1, "26"}, {5, "69"}, {8, "2389"}}), {}, {}},
  };
  testing::RunRegisteredProgramCases("程序71", cases);
}

TEST(FinnedJellyfish, ClearsTheFinsBoxOnThePartnersCoverLine) {
  const std::vector<ProgramCase> cases = {
      {"four body covers, fin 83 beside 82",
       Rows({{1, "25"}, {4, "58"}, {6, "89"}, {8, "239"}}),
       {"4@72,92"},
       {"f1=4@72,92", "d4=121545486869828389@72,92", "e1=4@83"}},
      {"a fifth cover reached once more",
       Rows({{1, "25"}, {4, "58"}, {6, "89"}, {8, "2349"}}),
       {},
       {}},
  };
  testing::RunRegisteredProgramCases("程序72", cases);
}

TEST(ThreeLineFishWithFins, OneFinClearsItsBoxOnBothBodyCoversThatCrossIt) {
  const std::vector<ProgramCase> cases = {
      {"box crossed by two body covers",
       kBoxCrossedByTwoCovers,
       {"4@71,72,91,92"},
       {"f1=4@71,72,91,92", "d4=11165256818283@71,72,91,92", "e1=4@83"}},
      {"box crossed by one body cover", kFinBesidePartner, {}, {}},
  };
  testing::RunRegisteredProgramCases("程序74", cases);
}

TEST(ThreeLineFishWithFins, TwoFinsClearEachOthersBoxOnTheirCoverLines) {
  const std::vector<ProgramCase> cases = {
      // Fins 13 (box 1) and 42 (box 4): column 3 in box 4 and column 2 in box 1. Of those
      // cells 43 and 12 do not hold 4 (rows 4 and 1 are drawn).
      {"fins 13 and 42",
       Rows({{1, "358"}, {4, "25"}, {7, "58"}}),
       {"4@22,32,53,63"},
       {"f1=4@22,32,53,63", "d4=13151842457578@22,32,53,63", "e1=4@13,42"}},
      // Column 3 does not cross box 6, column 9 does not cross box 1.
      {"fins 13 and 49", Rows({{1, "358"}, {4, "59"}, {7, "58"}}), {}, {}},
  };
  testing::RunRegisteredProgramCases("程序74", cases);
}

TEST(FourLineFishWithFins, OneOrTwoFins) {
  const std::vector<ProgramCase> cases = {
      {"one fin 83, box 7 crossed by body columns 1 and 2",
       Rows({{1, "15"}, {4, "58"}, {6, "28"}, {8, "123"}}),
       {"4@71,72,91,92"},
       {"f1=4@71,72,91,92", "d4=111545486268818283@71,72,91,92", "e1=4@83"}},
      {"one fin 83, box 7 crossed by body column 2 only",
       Rows({{1, "25"}, {4, "58"}, {6, "89"}, {8, "239"}}),
       {},
       {}},
      // Fins 42 (box 4) and 91 (box 7): column 2 in box 7 and column 1 in box 4.
      {"fins 42 and 91",
       Rows({{1, "35"}, {4, "25"}, {7, "58"}, {9, "138"}}),
       {"4@51,61,82"},
       {"f1=4@51,61,82", "d4=131542457578919398@51,61,82", "e1=4@42,91"}},
      {"two fins on a solving state",
       kTwoFinsState,
       {"7@52,67"},
       {"f1=7@52,67", "d7=4546596383858689939699@52,67", "e1=7@59,63"}},
  };
  testing::RunRegisteredProgramCases("程序75", cases);
}

// Nine digits, each with the two-fin fish of rows 1, 4, 7 moved by whole bands and stacks:
// findings 1 … 8 write e1 … e8 on their fins; the ninth and later write f9 and no e9.
TEST(ThreeLineFishWithFins, FindingsFromTheNinthOnShareSlotNineAndWriteNoPatternDigits) {
  std::vector<std::string> tokens(81, "123456789");
  for (int band = 0; band < 3; ++band) {
    for (int stack = 0; stack < 3; ++stack) {
      const int d = 1 + 3 * band + stack;
      const std::pair<int, std::string_view> lines[] = {{1, "358"}, {4, "25"}, {7, "58"}};
      for (auto [row, places] : lines) {
        for (int column = 1; column <= 9; ++column) {
          if (places.find(static_cast<char>('0' + column)) != std::string_view::npos) continue;
          const int code = 10 * (row + band) + (column - 1 + 3 * stack) % 9 + 1;
          std::erase(tokens[RecordOfCode(code) - 1], static_cast<char>('0' + d));
        }
      }
    }
  }
  Board board = testing::BoardFromCandidates(testing::GridOfTokens(tokens));
  RunProgram(*ProgramRegistry(AllPrograms()).Find("程序74"), board);
  for (int k = 1; k <= 9; ++k) {
    bool f = false;
    bool e = false;
    for (int n = 1; n <= 81; ++n) {
      f |= !board.cells.Record(n).f[k].empty();
      e |= !board.cells.Record(n).e[k].empty();
    }
    EXPECT_TRUE(f) << "f" << k;
    EXPECT_EQ(e, k < 9) << "e" << k;
  }
}

}  // namespace
}  // namespace shudu
