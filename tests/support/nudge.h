#ifndef SHUDU_TESTS_SUPPORT_NUDGE_H_
#define SHUDU_TESTS_SUPPORT_NUDGE_H_

#include <utility>
#include <vector>

#include "engine/technique.h"
#include "support/brute_force.h"

namespace shudu::testing {

// Takes away one candidate that `solution` does not need, as a technique not yet built might,
// so that solving goes on to boards the catalogue alone never reaches. The candidate is drawn
// by `random` from all such candidates in record and digit order; false when there is none.
template <class Random>
bool NudgeSpareCandidate(shudu::Board& board, const DigitGrid& solution, Random& random) {
  std::vector<std::pair<int, int>> spare;  // (record, digit)
  for (int n = 1; n <= 81; ++n) {
    const CellRecord& r = board.cells.Record(n);
    for (int d = 1; d <= 9; ++d) {
      if (Allows(r, d) && solution[n - 1] != d) spare.emplace_back(n, d);
    }
  }
  if (spare.empty()) return false;
  auto [n, d] = spare[random() % spare.size()];
  CellRecord& r = board.cells.Record(n);
  r.a[d] = 1;
  r.b[0] += 1;
  r.b[1] = 1;
  return true;
}

}  // namespace shudu::testing

#endif  // SHUDU_TESTS_SUPPORT_NUDGE_H_
