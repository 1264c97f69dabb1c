#ifndef SHUDU_LIBRARY_STARTER_PUZZLES_H_
#define SHUDU_LIBRARY_STARTER_PUZZLES_H_

#include <array>
#include <string_view>

namespace shudu {

// 81 characters each, '0' for an empty cell.
extern const std::array<std::string_view, 20> kStarterPuzzles;

}  // namespace shudu

#endif  // SHUDU_LIBRARY_STARTER_PUZZLES_H_
