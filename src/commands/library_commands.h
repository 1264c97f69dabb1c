#ifndef SHUDU_COMMANDS_LIBRARY_COMMANDS_H_
#define SHUDU_COMMANDS_LIBRARY_COMMANDS_H_

#include <optional>
#include <string>

#include "commands/grid_dialog.h"
#include "session/session.h"

namespace shudu {

// Command11 "选择数独题": the library in the modal grid (all fields); the record current when the
// grid closes becomes the marked puzzle and is loaded. Records the user marked deleted in the
// grid are removed at once.
void ChoosePuzzle(Session& s, GridDialog& grid);

// Command12 "上 一  题" and Command13 "下 一  题": the mark moves one record back or forward and
// the puzzle is loaded; at either end it stays where it is. With no record marked, both take
// the last record.
void PreviousPuzzle(Session& s);
void NextPuzzle(Session& s);

// Command14 "删除数独题": asks in Form3 whether to delete the marked puzzle.
void AskDelete(Session& s);
// Form3 "删  除": removes the puzzle the question names; the previous one (or the new first one)
// becomes current and is loaded. Does nothing but close the panel when the marked puzzle is no
// longer the one the question names.
void ConfirmDelete(Session& s);
// Form3 "退  出": the library becomes the selected table and the panel closes.
void CancelDelete(Session& s);

// The question Form3 asks about the marked puzzle.
std::string DeleteQuestion(const Session& s);

// The first visible record carrying the mark.
std::optional<int> MarkedRecord(const Session& s);

// With no puzzle marked (an empty library) the board is empty, and the commands that work on a
// puzzle are disabled: quick solve, teaching, breakdown, modification, previous, next, delete
// and endgame save. Does nothing while a puzzle is marked.
void DisableWithoutPuzzle(Session& s);

// Quick solve, step and full-course teaching and the breakdown are disabled: the board holds no
// puzzle they may work on.
void DisableSolving(BoardScreen& screen);

// When the marked puzzle breaks the rules or has not exactly one solution (a correction in
// place made it so), the message panel says what is wrong and solving is disabled.
void DisableWhenInvalid(Session& s);

}  // namespace shudu

#endif  // SHUDU_COMMANDS_LIBRARY_COMMANDS_H_
