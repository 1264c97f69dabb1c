#ifndef SHUDU_COMMANDS_COMMON_H_
#define SHUDU_COMMANDS_COMMON_H_

#include <optional>

#include "session/session.h"
#include "ui/button_states.h"
#include "ui/repaint.h"

namespace shudu {

// The header of the marked library record (empty when no record is marked).
LibraryHeader MarkedHeader(const Session& s);

// 程序10 on the marked library record (an empty board when none is marked).
void LoadMarkedPuzzle(Session& s);

// Number of placed cells of the cell table.
int CountPlaced(const CellTable& cells);

// The common tail of choose, previous and next: library header, candidates reset, zc17 = 0 and
// zc16 = 1, load, use marks cleared, library puzzle shown with the boxes bound to the library,
// then the buttons of `event`.
void ShowChosenPuzzle(Session& s, ButtonEvent event);

// The results of a solve, written into the marked library record and saved at once.
void WriteSolveResult(Session& s, int level, const std::string& hardest, const std::string& grade,
                      int placed);

}  // namespace shudu

#endif  // SHUDU_COMMANDS_COMMON_H_
