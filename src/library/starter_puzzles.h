#ifndef SHUDU_LIBRARY_STARTER_PUZZLES_H_
#define SHUDU_LIBRARY_STARTER_PUZZLES_H_

#include <string_view>
#include <vector>

namespace shudu {

// The puzzles of the library a first start creates (data/library.txt), easiest first:
// 81 characters each, '0' for an empty cell.
const std::vector<std::string_view>& StarterPuzzles();

}  // namespace shudu

#endif  // SHUDU_LIBRARY_STARTER_PUZZLES_H_
