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
// Loads the marked puzzle into the cell table (an empty board without one). A puzzle with a cell
// value outside 0 … 9 is not loaded: the board stays empty, the message panel names the
// puzzle's number and the cell, and solving is disabled; false then.
bool LoadMarkedPuzzle(Session& s);

// The message of a puzzle that cannot be loaded: "编号为N的数独题不能载入：" and the fault.
void ShowNotLoadable(Session& s, int record, const std::string& fault);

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
