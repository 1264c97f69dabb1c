// The easy/hard split of the generated puzzle sets: a puzzle is "easy" when naked and hidden
// singles alone fill it. Kept apart from the engine so the sets can be made and checked before, and
// independently of, the program's own solver.
#ifndef SHUDU_TOOLS_SINGLES_SOLVER_H_
#define SHUDU_TOOLS_SINGLES_SOLVER_H_

#include "support/brute_force.h"

namespace shudu::tools {

// Places naked singles (a cell with one possible digit) and hidden singles (a digit with one
// possible cell in a box, row or column) until neither finds anything. Returns the board as far as
// it got; a contradiction stops it early.
testing::DigitGrid FillWithSingles(const testing::DigitGrid& givens);

// True when FillWithSingles leaves no empty cell and the result keeps every rule.
bool SolvesWithSingles(const testing::DigitGrid& givens);

}  // namespace shudu::tools

#endif  // SHUDU_TOOLS_SINGLES_SOLVER_H_
