// Single-digit chains 程序47 … 程序52 on pictures of one digit: each picture marks with 'x' the
// cells that still allow the digit, so the strong links are the units with two 'x'. Each case
// checks the candidates removed and every finding field the teaching screens read.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/technique.h"
#include "support/boards.h"
#include "support/findings.h"
#include "support/pictures.h"
#include "techniques/program_cases.h"
#include "techniques/registry.h"

namespace shudu {
namespace {

using testing::PictureGrid;

struct Case {
  const char* name;
  const char* program;
  std::string grid;
  std::vector<std::string> removed;  // "1@17,57"
  std::vector<std::string> fields;   // "f1=1@17,57", "d1=11174153@17,57"
  std::vector<std::string> stale;    // f<k> set before the run: "f1=5@87"
};

// Sets f<k> = digits on the cells of each "f<k>=digits@codes" group.
void SetStale(Board& board, const std::vector<std::string>& stale) {
  for (const std::string& entry : testing::ExpandGroups(stale)) {
    const int k = entry[1] - '0';
    const size_t at = entry.find('@');
    testing::Cell(board, std::stoi(entry.substr(at + 1))).f[k].Set(entry.substr(3, at - 3));
  }
}

class XChainsTest : public ::testing::TestWithParam<Case> {};

TEST_P(XChainsTest, RemovesAndRecords) {
  const Case& c = GetParam();
  const ProgramEntry* program = ProgramRegistry(AllPrograms()).Find(c.program);
  ASSERT_NE(program, nullptr) << c.program << " is not registered";
  Board before = testing::BoardFromCandidates(c.grid);
  SetStale(before, c.stale);
  testing::ExpectProgramRun(*program, before, c.removed, c.fields);
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// A = 11, B = 17 in row 1; 11 = 41 in column 1, 41 = 53 in box 4, 53 = 57 in row 5, and 57 lies
// in B's column: 17 and 57 are both 1 or both not, and they see each other.
constexpr std::string_view kFourLinks =
    "x.....x.."
    ".xxxxxxxx"
    ".xxxxxxxx"
    "x..xxxxxx"
    "..x...x.."
    "...xxxxxx"
    ".xxxxxxxx"
    ".xxxxxxxx"
    ".xxxxxxxx";

// A loop 11 = 17 − 87 = 85 − 45 = 41 − 11 through columns 1, 5 and 7.
constexpr std::string_view kLoop =
    "x.....x.."
    "x...x...x"
    "......x.."
    "x...x...."
    "........."
    "x........"
    "........."
    "....x.x.."
    "......x..";

const Case kCases[] = {
    {"FourLinksRowPass",
     "程序47",
     PictureGrid({{1, kFourLinks}}),
     {"1@17,57"},
     {"f1=1@17,57", "d1=11174153@17,57"},
     {}},
    // The same chain turned over the diagonal runs in the column pass.
    {"FourLinksColumnPass",
     "程序47",
     PictureGrid({{1,
                   "x..x....."
                   ".xx...xxx"
                   ".xx.x.xxx"
                   ".xxx.xxxx"
                   ".xxx.xxxx"
                   ".xxx.xxxx"
                   "xxxxxxxxx"
                   ".xxx.xxxx"
                   ".xxx.xxxx"}}),
     {"1@71,75"},
     {"f1=1@71,75", "d1=11711435@71,75"},
     {}},
    // From 11, 11 = 81 (column 1) leads nowhere (box 7 has one place); 81's mark goes with that
    // orientation. From 19, 19 = 99 (column 9) = 88 (box 9) = 81 (row 8) ends in 11's column:
    // 11 and 81 both lose 1.
    {"FourLinksCellTakenInOneOrientationIsFreeInTheOther",
     "程序47",
     PictureGrid({{1,
                   "x.......x"
                   ".x......."
                   "...x....."
                   "...x....."
                   "........."
                   "........."
                   "........."
                   "x......x."
                   "........x"}}),
     {"1@11,81"},
     {"f1=1@11,81", "d1=11199988@11,81"},
     {}},
    // The last link ends in column 8, not in B's column 7: the ends need not see each other.
    {"FourLinksEndOutsideFarEndsCrossLine",
     "程序47",
     PictureGrid({{1,
                   "x.....x.."
                   ".xxxxxxxx"
                   ".xxxxxxxx"
                   "x..xxxxxx"
                   "..x....x."
                   "...xxxxxx"
                   ".xxxxxxxx"
                   ".xxxxxxxx"
                   ".xxxxxxxx"}}),
     {},
     {},
     {}},

    // From row 1 the loop clears columns 1, 5 and 7 but for its own cells and for 25, which was
    // tried as E before 85 and still carries b5. From row 4 the same loop, met from 41, takes 25.
    {"LinesClosedLoopClearsThreeCrossLines",
     "程序48",
     PictureGrid({{1, kLoop}}),
     {"1@21,61,37,97", "1@25"},
     {"f1=1@21,61,37,97", "d1=111741458587@21,61,37,97", "f2=1@25", "d1=414511178785@25"},
     {}},
    // Row 4 (47, 48): from 47, 17 is tried as C and leads nowhere. From 48, 48 − 98 = 96 − 26 = 29
    // ends in box 3, which crosses column 7 at 17: the first orientation's marks are gone, so 17
    // loses 1.
    {"LinesCellTriedInOneOrientationIsATargetInTheOther",
     "程序48",
     PictureGrid({{1,
                   "......x.."
                   ".....x..x"
                   "........."
                   "......xx."
                   "xxx......"
                   ".......x."
                   "........x"
                   "........."
                   ".....x.x."}}),
     {"1@17"},
     {"f1=1@17", "d1=474898962629@17"},
     {}},
    // Row 4 (44, 45): from 44, 74 = 77, and 87 is tried as E (its row-8 partner shares its box);
    // the loop through 97 and 95 then finds nothing to take. That search over, 87 is free again:
    // from 45 the loop 45 − 95 = 97 − 77 = 74 takes 1 from 87.
    {"LinesCellTriedAsEIsFreeOnceItsSearchEnds",
     "程序48",
     PictureGrid({{1,
                   "........."
                   "........."
                   "x........"
                   "...xx...."
                   ".....x..."
                   "........."
                   "...x..x.."
                   "......xx."
                   "....x.x.."}}),
     {"1@87"},
     {"f1=1@87", "d1=444595977774@87"},
     {}},
    // 11 = 17 − 41 = 45 − 85 = 88: 1 leaves box 9 in column 7 and box 3 in column 8.
    {"LinesBoxCrossings",
     "程序48",
     PictureGrid({{1,
                   "x.....x.."
                   "....x..xx"
                   "......x.."
                   "x...x...."
                   ".......x."
                   "x........"
                   "........."
                   "....x..x."
                   "......x.."}}),
     {"1@28,97"},
     {"f1=1@28,97", "d1=111741458588@28,97"},
     {}},
    // The chain ends in 81, in another stack than R0 = 17: no cell sees both ends through a box.
    {"LinesEndsInOtherStacks",
     "程序48",
     PictureGrid({{1,
                   "x.....x.."
                   "........."
                   "x........"
                   "x...x...."
                   "........."
                   "........."
                   "......x.."
                   "x...x...."
                   "......x.."}}),
     {},
     {},
     {}},
    // Seven digits with the loop's picture (8 and 9 everywhere): the lines go 1 … 9 and the
    // digits within each line, so row 1 gives digits 1 … 7 slots 1 … 7, and row 4 gives digits 1
    // and 2 slots 8 and 9; the later findings all write slot 9, each replacing the last digit.
    {"LinesNinthAndLaterFindingsShareSlotNine",
     "程序48",
     PictureGrid(
         {{1, kLoop}, {2, kLoop}, {3, kLoop}, {4, kLoop}, {5, kLoop}, {6, kLoop}, {7, kLoop}}),
     {"1@21,61,37,97,25", "2@21,61,37,97,25", "3@21,61,37,97,25", "4@21,61,37,97,25",
      "5@21,61,37,97,25", "6@21,61,37,97,25", "7@21,61,37,97,25"},
     {"f1=1@21,61,37,97",
      "f2=2@21,61,37,97",
      "f3=3@21,61,37,97",
      "f4=4@21,61,37,97",
      "f5=5@21,61,37,97",
      "f6=6@21,61,37,97",
      "f7=7@21,61,37,97",
      "f8=1@25",
      "f9=7@25",
      "d1=111741458587@21,61,37,97",
      "d2=111741458587@21,61,37,97",
      "d3=111741458587@21,61,37,97",
      "d4=111741458587@21,61,37,97",
      "d5=111741458587@21,61,37,97",
      "d6=111741458587@21,61,37,97",
      "d7=111741458587@21,61,37,97",
      "d1=414511178785@25",
      "d2=414511178785@25",
      "d3=414511178785@25",
      "d4=414511178785@25",
      "d5=414511178785@25",
      "d6=414511178785@25",
      "d7=414511178785@25"},
     {}},

    // 11 = 17 − 41 = 52 (box 4) − 58 = 88 (column 8): row 8 and box 3 do not cross, so the one
    // target is the cell in row 8 and column 7.
    {"BoxLinkCellWhenTheCrossingsAreEmpty",
     "程序49",
     PictureGrid({{1,
                   "x.....x.."
                   "........."
                   "........."
                   "x........"
                   ".x..x..x."
                   "........."
                   "........."
                   "......xxx"
                   "........."}}),
     {"1@87"},
     {"f1=1@87", "d1=111741525888@87"},
     {}},
    // 11 = 14 − 41 = 62 − 67 = 27: F's row 2 crosses R0's box 2.
    {"BoxLinkLineAndBoxCrossings",
     "程序49",
     PictureGrid({{1,
                   "x..x....."
                   "....xxx.."
                   "........."
                   "x........"
                   "........."
                   ".x....x.x"
                   "........."
                   "........."
                   "........."}}),
     {"1@25,26"},
     {"f1=1@25,26", "d1=111441626727@25,26"},
     {}},

    // 11 = 17 − 41 = 45 − 56 (box 5, off row 4 and column 5) = 86; the target keeps what f1
    // held and gets the digit appended.
    {"BoxStepAppendsToTheSlot",
     "程序50",
     PictureGrid({{1,
                   "x.....x.."
                   "........."
                   "........."
                   "x...x...."
                   ".....x..."
                   "........."
                   "........."
                   ".....xx.."
                   "........."}}),
     {"1@87"},
     {"f1=51@87", "d1=111741455686@87"},
     {"f1=5@87"}},
    // The same chain from A = 11, B = 13: the two places share a box, so row 1 gives nothing
    // (83 would go otherwise).
    {"BoxStepEndsInOneBox",
     "程序50",
     PictureGrid({{1,
                   "x.x......"
                   "........."
                   "........."
                   "x...x...."
                   ".....x..."
                   "........."
                   "........."
                   "..x..x..."
                   "..x......"}}),
     {},
     {},
     {}},

    // From 11 the chains 11 − 41 = 45 − 56 = 86 and 45 − 64 = 94 end where nothing is left to
    // take, and their cells keep b7 for the rest of the digit. From 17, 17 − 57 = 56 − 64 = 94
    // would take 1 from 91, but 56 was taken from 11 and stays out.
    {"BoxStepKeepsTakenCellsOutForTheDigit",
     "程序50",
     PictureGrid({{1,
                   "x.....x.."
                   "........."
                   "........."
                   "x...x...."
                   ".....xx.."
                   "...x....."
                   "........."
                   ".....x..."
                   "x..x....."}}),
     {},
     {},
     {}},

    // 11 = 17 − 41 = 45 − 85 = 96 (box 8, off column 5): target row 9, column 7.
    {"BoxEndCell",
     "程序51",
     PictureGrid({{1,
                   "x.....x.."
                   "........."
                   "........."
                   "x...x...."
                   "........."
                   "........."
                   "........."
                   "....x...."
                   ".....xx.."}}),
     {"1@97"},
     {"f1=1@97", "d1=111741458596@97"},
     {}},

    // From row 2, 27 − 67 = 63 − 83 = 93 would end in box 7 in 83's own column and is passed
    // over (it would take 94). From row 6, 67 − 27 = 24 − 94 = 96 (box 8, off column 4) takes 1
    // from 93.
    {"BoxEndOffTheCrossLine",
     "程序51",
     PictureGrid({{1,
                   "........."
                   "...x..x.."
                   "........."
                   ".......x."
                   "...x....."
                   "..x...x.."
                   "........."
                   "..x......"
                   "..xx.x..."}}),
     {"1@93"},
     {"f1=1@93", "d1=636727249496@93"},
     {}},
    // 11 = 17 − 41 = 45 − 85 = 82 − 73 (box 7) = 33: box 1 and column 7 do not cross, nor box 3
    // and column 3, so the target is the cell in H's row 3 and R0's column 7.
    {"LongChainRowPassCell",
     "程序52",
     PictureGrid({{1,
                   "x.....x.."
                   "........."
                   "..x...x.."
                   "x...x...."
                   "........."
                   "........."
                   "..x......"
                   ".x..x...."
                   "........."}}),
     {"1@37"},
     {"f1=1@37", "d1=1117414585827333@37"},
     {}},
    // 11 = 17 − 41 = 45 − 85 = 88 − 79 (box 9; 97 comes first in the column walk but column 7
    // is no link) = 29: box 3 crosses column 7 at 37, which loses 1.
    {"LongChainBoxCrossings",
     "程序52",
     PictureGrid({{1,
                   "x.....x.."
                   "........x"
                   "......x.."
                   "x...x...."
                   "........."
                   "........."
                   "........x"
                   "....x..x."
                   "......x.."}}),
     {"1@37"},
     {"f1=1@37", "d1=1117414585887929@37"},
     {}},
    // Row 6 (64, 65): from 64, 64 − 84 = 89 − 79 = 75 − 96 = 16 takes nothing. That G search over,
    // 96 is free again: from 65, 65 − 75 = 79 − 89 = 84 − 96 = 16 takes 1 from 24, where box 2
    // crosses column 4.
    {"LongChainCellTriedAsGIsFreeOnceItsSearchEnds",
     "程序52",
     PictureGrid({{1,
                   ".....x..."
                   "...x....."
                   "......x.."
                   "..x......"
                   "........."
                   "...xx...."
                   "....x...x"
                   "...x....x"
                   ".....x..."}}),
     {"1@24"},
     {"f1=1@24", "d1=6465757989849616@24"},
     {}},
    // Row 3 (31, 37): 31 − 51 = 55 − 15 = 19, then G in box 3 column by column: G = 37 = 67 takes
    // nothing and leaves 67 marked, so G = 28 = 68 spares 67 (row by row, 28 would come first
    // and take it). In the column pass, column 1: 31 − 37 = 67 − 68 = 28 − 19 = 15 takes 1 from
    // 55, in R0's row 5 and H's column 5.
    {"LongChainTriesBoxCellsInTheCrossLinesOrder",
     "程序52",
     PictureGrid({{1,
                   "....x...x"
                   ".......x."
                   "x.....x.."
                   "...x....."
                   "x...x...."
                   "......xx."
                   ".....x..."
                   "..x......"
                   "..x.....x"}}),
     {"1@55"},
     {"f1=1@55", "d1=3151376768281915@55"},
     {}},
    // The same turned over: in the column pass the cell is in R0's row 7 and H's column 3.
    {"LongChainColumnPassCell",
     "程序52",
     PictureGrid({{1,
                   "x..x....."
                   ".......x."
                   "..x...x.."
                   "........."
                   "...x...x."
                   "........."
                   "x.x......"
                   "........."
                   "........."}}),
     {"1@73"},
     {"f1=1@73", "d1=1171145458283733@73"},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Chains, XChainsTest, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
}  // namespace shudu
