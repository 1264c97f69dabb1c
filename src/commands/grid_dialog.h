#ifndef SHUDU_COMMANDS_GRID_DIALOG_H_
#define SHUDU_COMMANDS_GRID_DIALOG_H_

#include <string>
#include <vector>

#include "store/dbf_table.h"

namespace shudu {

// The modal grid over a table: the user moves among the records, edits values and marks
// records deleted, then closes it. The Qt layer shows a table view; tests script the user.
class GridDialog {
 public:
  virtual ~GridDialog() = default;
  // Shows `table` modally with `columns` (field names, in order; empty = all fields), starting
  // at record `current`; edits change `table` in place (records marked deleted via
  // SetDeleted). Returns the record current when the user closed the grid.
  virtual int Show(DbfTable& table, const std::vector<std::string>& columns, int current) = 0;
};

}  // namespace shudu

#endif  // SHUDU_COMMANDS_GRID_DIALOG_H_
