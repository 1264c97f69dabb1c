// The display of a finding by display type, on a cell table whose finding fields are set by
// hand (the technique-driven types are covered through step teaching).
#include "teaching/finding_display.h"

#include <gtest/gtest.h>

#include "support/boards.h"

namespace shudu {
namespace {

TEST(ShowFinding, DiagonalPlacementsLightTheirDiagonalAndShowNothingFurther) {
  // 4 placed in 33 (main diagonal, slot 1) and 6 in 37 (anti-diagonal, slot 2).
  Board board = testing::BoardFromGivens(
      "000000000"
      "000000000"
      "004000600"
      "000000000"
      "000000000"
      "000000000"
      "000000000"
      "000000000"
      "000000000");
  testing::Cell(board, 33).f[1].SetDigit(4);
  testing::Cell(board, 37).f[2].SetDigit(6);
  BoardScreen screen;

  EXPECT_EQ(ShowFinding(screen, board.cells, kDisplayDiagonal), 0);

  for (int code : {33, 37}) {
    EXPECT_EQ(screen.Cell(code).text, colour::kMagenta) << code;
    EXPECT_TRUE(screen.Cell(code).opaque) << code;
  }
  EXPECT_EQ(screen.Cell(33).caption, "4");
  EXPECT_EQ(screen.Cell(37).caption, "6");
  for (int i = 1; i <= 9; ++i) {
    const int main = 11 * i;
    const int anti = 10 * i + (10 - i);
    if (main != 33 && main != 55) {
      EXPECT_EQ(screen.Candidate(main, 4).background, colour::kYellow) << main;
      EXPECT_EQ(screen.Candidate(main, 6).background, colour::kWhite) << main;
    }
    if (anti != 37 && anti != 55) {
      EXPECT_EQ(screen.Candidate(anti, 6).background, colour::kYellow) << anti;
      EXPECT_EQ(screen.Candidate(anti, 4).background, colour::kWhite) << anti;
    }
  }
  EXPECT_EQ(screen.Label(103).caption, "已知数") << "the legend keeps its design";
  EXPECT_EQ(screen.Label(102).background, colour::kLightGrey);
}

}  // namespace
}  // namespace shudu
