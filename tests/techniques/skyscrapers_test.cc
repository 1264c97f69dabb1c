// Skyscraper plain and grouped (程序73), two lines closed by a box (程序80) and the skyscraper
// closed by a cross line (程序81) on pictures of one digit: the candidates each removes and the
// finding fields.
#include <gtest/gtest.h>

#include <string>

#include "techniques/digit_pictures.h"
#include "techniques/programs.h"

namespace shudu {
namespace {

using testing::PictureGrid;
using testing::RunProgramCases;

// ----- 程序73 ---------------------------------------------------------------------------------

TEST(GroupedSkyscraper, RemovesFromTheCellsSeeingBothFreeEnds) {
  RunProgramCases("程序73", &GroupedSkyscraper,
                  {
                      // Row 1 holds 5 at 13, 17 and row 6 at 63, 68. Taken the other way round (row
                      // 6 as L1) the same cells are targets and nothing more goes.
                      {"plain, rows",
                       PictureGrid({{5,
                                     "..x...x.."
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     "..x....x."
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"}}),
                       {"5@28,38,47,57"},
                       {"f1=5@28,38,47,57", "d5=13176368@28,38,47,57", "e1=5@17,68"}},
                      // The same picture turned: column 1 at 31, 71 and column 6 at 36, 86.
                      {"plain, columns",
                       PictureGrid({{5,
                                     ".xxxx.xxx"
                                     ".xxxx.xxx"
                                     "xxxxxxxxx"
                                     ".xxxx.xxx"
                                     ".xxxx.xxx"
                                     ".xxxx.xxx"
                                     "xxxxx.xxx"
                                     ".xxxxxxxx"
                                     ".xxxx.xxx"}}),
                       {"5@74,75,82,83"},
                       {"f1=5@74,75,82,83", "d5=31713686@74,75,82,83", "e1=5@71,86"}},
                      // Row 1 at 11, 18; row 6 at 61 and the group 67, 69 in box 6: 18 or the group
                      // holds 5, and the cells of box 6 in column 8 see both.
                      {"grouped end last",
                       PictureGrid({{5,
                                     "x......x."
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     "x.....x.x"
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"}}),
                       {"5@48,58"},
                       {"f1=5@48,58", "d5=1118616769@48,58", "e1=5@67,69"}},
                      // Row 1 at 12, 19; row 6 at the group 61, 63 and at 69, aligned with 19.
                      {"grouped end first",
                       PictureGrid({{5,
                                     ".x......x"
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     "x.x.....x"
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"}}),
                       {"5@42,52"},
                       {"f1=5@42,52", "d5=1219616369@42,52", "e1=5@61,63"}},
                      // Row 1 at 13, 17 and row 6 at 61, 63: 13 is aligned with 63, the first place
                      // of one line with the second of the other, in neither order a case.
                      {"aligned ends crossed",
                       PictureGrid({{5,
                                     "..x...x.."
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     "x.x......"
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"}}),
                       {},
                       {}},
                  });
}

// Rows 1 and 4 hold 1, 2 and 3 as the plain skyscraper above (13, 17 and 43, 48), rows 2 and 5
// hold 4, 5 and 6, rows 3 and 6 hold 7, 8 and 9 likewise, and rows 7 and 8 hold 1 again (71, 75
// and 81, 86, aligned in box 7): ten findings. The ninth and the tenth share slot 9 and write no
// e9.
TEST(GroupedSkyscraper, TheNinthAndLaterFindingsShareSlotNineWithoutPatternDigits) {
  constexpr const char* kFull = "xxxxxxxxx";
  auto rows = [&](int a, const char* first, const char* second) {
    std::string picture;
    for (int r = 1; r <= 9; ++r) picture += r == a ? first : r == a + 3 ? second : kFull;
    return picture;
  };
  const std::string low = rows(1, "..x...x..", "..x....x.");
  const std::string middle = rows(2, "..x...x..", "..x....x.");
  const std::string high = rows(3, "..x...x..", "..x....x.");
  std::string one = low;
  one.replace(54, 18, "x...x....x....x...");
  RunProgramCases(
      "程序73", &GroupedSkyscraper,
      {{"ten skyscrapers",
        PictureGrid({{1, one},
                     {2, low},
                     {3, low},
                     {4, middle},
                     {5, middle},
                     {6, middle},
                     {7, high},
                     {8, high},
                     {9, high}}),
        {"1@28,38,57,67,95,96", "2@28,38,57,67", "3@28,38,57,67", "4@18,38,47,67", "5@18,38,47,67",
         "6@18,38,47,67", "7@18,28,47,57", "8@18,28,47,57", "9@18,28,47,57"},
        {"f1=1@28,38,57,67",
         "f2=2@28,38,57,67",
         "f3=3@28,38,57,67",
         "f4=4@18,38,47,67",
         "f5=5@18,38,47,67",
         "f6=6@18,38,47,67",
         "f7=7@18,28,47,57",
         "f8=8@18,28,47,57",
         "f9=9@18,28,47,57",
         "f9=1@95,96",
         "d1=13174348@28,38,57,67",
         "d1=71758186@95,96",
         "d2=13174348@28,38,57,67",
         "d3=13174348@28,38,57,67",
         "d4=23275358@18,38,47,67",
         "d5=23275358@18,38,47,67",
         "d6=23275358@18,38,47,67",
         "d7=33376368@18,28,47,57",
         "d8=33376368@18,28,47,57",
         "d9=33376368@18,28,47,57",
         "e1=1@17,48",
         "e2=2@17,48",
         "e3=3@17,48",
         "e4=4@27,58",
         "e5=5@27,58",
         "e6=6@27,58",
         "e7=7@37,68",
         "e8=8@37,68"}}});
}

// ----- 程序80 ---------------------------------------------------------------------------------

TEST(TwoLinesClosedByBox, ClearsTheCoverLineOfQ1) {
  RunProgramCases(
      "程序80", &TwoLinesClosedByBox,
      {
          // Row 1 holds 6 at 11, 12 (box 1) and 17; row 5 at 51 and 57; box 4 only at 51 and
          // 62. If 17 holds 6, 51 does; otherwise boxes 1 and 4 share columns 1 and 2. Either
          // way column 1 has its 6 in box 1 or box 4.
          {"two places in L2",
           PictureGrid({{6,
                         "xx....x.."
                         "xxxxxxxxx"
                         "xxxxxxxxx"
                         "...xxxxxx"
                         "x.....x.."
                         ".x.xxxxxx"
                         "xxxxxxxxx"
                         "xxxxxxxxx"
                         "xxxxxxxxx"}}),
           {"6@21,31,71,81,91"},
           {"f1=6@21,31,71,81,91", "d6=1112175157@21,31,71,81,91", "e1=6@51,62"}},
          // The mirror image: row 1 holds 6 at 13 and at 18, 19 (box 3); row 5 at 53 and 59;
          // box 6 only at 59 and 68. Column 9 is cleared.
          {"shared box at the end of L1",
           PictureGrid({{6,
                         "..x....xx"
                         "xxxxxxxxx"
                         "xxxxxxxxx"
                         "xxxxxx..."
                         "..x.....x"
                         "xxxxxx.x."
                         "xxxxxxxxx"
                         "xxxxxxxxx"
                         "xxxxxxxxx"}}),
           {"6@29,39,79,89,99"},
           {"f1=6@29,39,79,89,99", "d6=1318195359@29,39,79,89,99", "e1=6@59,68"}},
          {"box Y holds the digit on a third column",
           PictureGrid({{6,
                         "xx....x.."
                         "xxxxxxxxx"
                         "xxxxxxxxx"
                         "..xxxxxxx"
                         "x.....x.."
                         ".x.xxxxxx"
                         "xxxxxxxxx"
                         "xxxxxxxxx"
                         "xxxxxxxxx"}}),
           {},
           {}},
          // Row 1 holds 2 at 14, 16, 18 and row 4 at 44, 46, 48; box 5 only at 44 and 46. With
          // 18 and 24 holding 2 (and 46), clearing columns 4 and 6 would take the 2 of 24: the
          // configuration with three places in L2 is not searched.
          {"three places in L2",
           PictureGrid({{2,
                         "...x.x.x."
                         "xxxxxxxxx"
                         "xxxxxxxxx"
                         "...x.x.x."
                         "xxx...xxx"
                         "xxx...xxx"
                         "xxxxxxxxx"
                         "xxxxxxxxx"
                         "xxxxxxxxx"}}),
           {},
           {}},
      });
}

// ----- 程序81 ---------------------------------------------------------------------------------

TEST(SkyscraperClosedByCover, ClearsTheRestOfTheTwoBoxes) {
  RunProgramCases("程序81", &SkyscraperClosedByCover,
                  {
                      // Row 1 holds 8 at 12, 18, row 4 at 42, 47 (a skyscraper on column 2); column
                      // 9 holds it only in boxes 3 and 6. One of 18, 47 holds 8 and column 9's 8
                      // lies in the other box.
                      {"two and two places",
                       PictureGrid({{8,
                                     ".x.....x."
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     ".x....x.."
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     "xxxxxxxx."
                                     "xxxxxxxx."
                                     "xxxxxxxx."}}),
                       {"8@27,28,37,38,57,58,67,68"},
                       {"f1=8@27,28,37,38,57,58,67,68",
                        "d8=1218424729395969@27,28,37,38,57,58,67,68", "e1=8@29,39,59,69"}},
                      // Row 1 at 12 and the pair 17, 18 in box 3; row 4 at 42, 48.
                      {"three and two places",
                       PictureGrid({{8,
                                     ".x....xx."
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     ".x.....x."
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     "xxxxxxxx."
                                     "xxxxxxxx."
                                     "xxxxxxxx."}}),
                       {"8@27,28,37,38,57,58,67,68"},
                       {"f1=8@27,28,37,38,57,58,67,68",
                        "d8=121718424829395969@27,28,37,38,57,58,67,68", "e1=8@29,39,59,69"}},
                      {"the cross line also holds the digit in a third box",
                       PictureGrid({{8,
                                     ".x.....x."
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     ".x....x.."
                                     "xxxxxxxxx"
                                     "xxxxxxxxx"
                                     "xxxxxxxx."
                                     "xxxxxxxxx"
                                     "xxxxxxxx."}}),
                       {},
                       {}},
                  });
}

}  // namespace
}  // namespace shudu
