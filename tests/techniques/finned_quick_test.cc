// The quick tests of the finned and Franken fish pass a digit over in an orientation when the
// board as the run starts leaves its rule nothing to remove there. A digit removed in the row
// pass is searched in the column pass all the same: on each board below the row pass removes
// the digit and the column pass then finds a pattern on it that the starting board did not
// hold, so a run that went by the starting board alone would miss it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/skip_memo.h"
#include "engine/technique.h"
#include "support/boards.h"
#include "techniques/registry.h"

namespace shudu {
namespace {

using testing::BoardFromCandidates;

struct QuickCase {
  std::string program;
  std::string grid;
};

// States of hard puzzles (candidates per cell, rows top to bottom).
const std::vector<QuickCase> kSecondPassCases = {
    {"程序71",
     "3 2479 5 8 19 2479 1269 269 26\n"
     "1 2789 6 27 3 2579 259 4 258\n"
     "28 2489 248 124 6 2459 7 3 1258\n"
     "9 3 1 5 7 8 26 26 4\n"
     "28 6 28 9 4 1 3 5 7\n"
     "4 5 7 6 2 3 8 1 9\n"
     "5 248 248 124 189 246 12469 7 3\n"
     "6 1 3 247 5 2479 249 289 28\n"
     "7 248 9 3 18 246 12456 268 12568\n"},
    {"程序72",
     "7 3 6 2489 1489 12489 12458 149 12589\n"
     "2 48 9 48 5 17 37 6 137\n"
     "5 48 1 3 6 24789 2478 49 2789\n"
     "1 2 4 89 3 89 67 5 67\n"
     "8 9 7 5 14 6 134 2 13\n"
     "6 5 3 7 2 14 148 149 189\n"
     "4 16 258 2689 89 3 1256 7 1256\n"
     "3 67 25 1 47 24 9 8 256\n"
     "9 167 28 268 78 5 126 3 4\n"},
    {"程序74",
     "7 8 56 4 13 2 356 15 9\n"
     "134569 13569 2 7 13 69 8 145 456\n"
     "1346 1369 46 8 5 69 347 147 2\n"
     "8 4 1 6 7 5 9 2 3\n"
     "356 3567 9 2 8 1 4567 457 4567\n"
     "56 2 57 9 4 3 567 8 1\n"
     "59 579 3 1 2 4 57 6 8\n"
     "145 157 4578 3 6 78 2 9 457\n"
     "2 67 4678 5 9 78 1 3 47\n"},
    {"程序76",
     "4 5 89 289 28 7 6 3 1\n"
     "389 1 389 6 5 3489 7 489 2\n"
     "2 6 7 1 348 3489 49 489 5\n"
     "369 8 13569 249 124 12459 2349 7 469\n"
     "7 2 19 3 6 1489 5 1489 489\n"
     "369 4 13569 2789 1278 12589 239 12689 689\n"
     "368 37 368 5 9 23468 1 246 467\n"
     "5 79 4 278 1278 1268 29 269 3\n"
     "1 379 2 47 347 346 8 5 4679\n"},
    {"程序77",
     "8 3 7 1 4 29 25 259 6\n"
     "1 24 5 89 28 6 478 2479 3\n"
     "9 24 6 3 5 7 248 1 28\n"
     "67 8 3 5 1 4 267 27 9\n"
     "4 5 9 6 278 28 1 3 278\n"
     "67 1 2 789 3 89 45678 457 78\n"
     "3 6 8 4 9 1 27 27 5\n"
     "2 9 4 78 78 5 3 6 1\n"
     "5 7 1 2 6 3 9 8 4\n"},
};

TEST(FinnedQuickTests, ADigitRemovedInTheRowPassIsSearchedInTheColumnPass) {
  const ProgramRegistry registry(AllPrograms());
  for (const QuickCase& c : kSecondPassCases) {
    SCOPED_TRACE(c.program);
    const ProgramEntry* program = registry.Find(c.program);
    ASSERT_NE(program, nullptr);
    const Board start = BoardFromCandidates(c.grid);
    Board quick = start;
    program->run(quick);
    Board full = start;
    full.shortcuts = false;
    program->run(full);
    EXPECT_TRUE(MadeProgress(full.cells));
    EXPECT_TRUE(SameCellFields(quick.cells, full.cells));
  }
}

}  // namespace
}  // namespace shudu
