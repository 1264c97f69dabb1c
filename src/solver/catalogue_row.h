#ifndef SHUDU_SOLVER_CATALOGUE_ROW_H_
#define SHUDU_SOLVER_CATALOGUE_ROW_H_

#include <string>

namespace shudu {

// One record of the technique catalogue; field names as stored in the table.
struct CatalogueRow {
  int 序 = 0;          // position in the order in force
  std::string 程序名;  // program to run; on the mark record the order mark "排序1".."排序3"
  int 关 = 0;          // 1 = switched on
  std::string 用;      // use mark "**" or empty
  int 使用数 = 0;
  std::string 技巧级别;  // "入门技巧", "初级技巧", "进阶技巧", "高级技巧"
  std::string 技巧名;    // Chinese name
  std::string 英文名;
  int 页数 = 0;                   // reference number (shown in the editing grid only)
  std::string 难度;               // difficulty note (editing grid only)
  int ac01 = 0;                   // display type for the teaching screens
  int 序1 = 0, 序2 = 0, 序3 = 0;  // positions in the three stored orders
  bool deleted = false;           // marked deleted in the editing grid
};

}  // namespace shudu

#endif  // SHUDU_SOLVER_CATALOGUE_ROW_H_
