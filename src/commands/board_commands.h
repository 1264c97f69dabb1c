#ifndef SHUDU_COMMANDS_BOARD_COMMANDS_H_
#define SHUDU_COMMANDS_BOARD_COMMANDS_H_

#include <functional>

#include "commands/grid_dialog.h"
#include "session/session.h"
#include "solver/quick_solve.h"

namespace shudu {

// Command7 "重新开始": reloads the marked puzzle and propagates its givens at once.
void Restart(Session& s);

// At start, once the tables are open: the marked puzzle is shown and ready to solve, as after
// Restart. With an empty library the board stays as the window first shows it.
void ShowStartPuzzle(Session& s);

// Command6 "快速解题": solves the loaded puzzle as far as the techniques reach, grades it and
// writes the result into the marked library record. `show_now` is called whenever the message
// panel changes while the solve runs, so that the window can paint it at once.
SolveOutcome QuickSolveCommand(Session& s, const std::function<void()>& show_now = {});

// Command17 "程序排序N": the catalogue in the modal grid, then the rewrite (sorted by 序,
// renumbered, deleted records dropped) and the file written.
void EditCatalogue(Session& s, GridDialog& grid);

// Command18 "排序（M）": loads stored order M and shows the new order captions.
void SwitchCatalogueOrder(Session& s);

// Command2 "备注说明" shows the notes window; its "退  出" or a click on it hides it.
void ShowNotes(Session& s);
void HideNotes(Session& s);

// Form2's "关  闭": clears line 2, selects the entry grid, hides the panel.
void CloseMessage(Session& s);

// Entry box Text<n> lost the focus: its cell label shows the box's value; the boxes of rows 8
// and 9 also enable Command1.
void EntryLeft(Session& s, int n);

// The value entry box Text<n> shows: the field of its cell in the bound table.
int EntryValue(const Session& s, int n);

// Command4 "退　出": clears the entry grid (written to its file) before the program ends.
void Exit(Session& s);

// Timer1 of the start picture, and a click on it.
void SplashTick(Session& s);
void SplashClick(Session& s);

}  // namespace shudu

#endif  // SHUDU_COMMANDS_BOARD_COMMANDS_H_
