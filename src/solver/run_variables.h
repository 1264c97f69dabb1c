#ifndef SHUDU_SOLVER_RUN_VARIABLES_H_
#define SHUDU_SOLVER_RUN_VARIABLES_H_

namespace shudu {

// The variables every command shares for the whole run. The session owns the one instance.
struct RunVariables {
  int zc12 = 2;               // breakdown: finding slot to show next
  int zc13 = 0;               // breakdown: pattern slot to show next
  int zc14 = 0;               // findings of "高级技巧" techniques in the current solve
  int zc15 = 0;               // 1 once a "进阶技巧" technique made a finding
  int zc16 = 0;               // highest catalogue position teaching has shown for this puzzle
  int zc17 = 0;               // placed cells as last counted; 0 = givens not yet propagated
  int last_display_type = 0;  // display type of the last teaching step

  bool operator==(const RunVariables&) const = default;
};

}  // namespace shudu

#endif  // SHUDU_SOLVER_RUN_VARIABLES_H_
