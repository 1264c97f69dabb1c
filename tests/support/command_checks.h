#ifndef SHUDU_TESTS_SUPPORT_COMMAND_CHECKS_H_
#define SHUDU_TESTS_SUPPORT_COMMAND_CHECKS_H_

#include <initializer_list>
#include <string>
#include <vector>

#include "library/puzzle_library.h"
#include "ui/board_screen.h"

namespace shudu::testing {

// The 编号 of every library record, in record order.
inline std::vector<int> Numbers(const PuzzleLibrary& library) {
  std::vector<int> out;
  for (int r = 0; r < library.size(); ++r) out.push_back(library.Number(r));
  return out;
}

// Enabled state of C1, C3, C5 … C18 as the button-state table lists them, as 'Y'/'N'.
inline std::string States(const BoardScreen& screen) {
  std::string out;
  for (int b : {1, 3, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18}) {
    out += screen.Button(b).enabled ? 'Y' : 'N';
  }
  return out;
}

// Every button enabled except `off`, so that a command's row shows in what it changes.
inline void AllEnabledBut(BoardScreen& screen, std::initializer_list<int> off = {}) {
  for (int b = 1; b <= 18; ++b) screen.Button(b).enabled = true;
  for (int b : off) screen.Button(b).enabled = false;
}

}  // namespace shudu::testing

#endif  // SHUDU_TESTS_SUPPORT_COMMAND_CHECKS_H_
