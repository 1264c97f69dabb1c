#ifndef SHUDU_COMMANDS_ENDGAME_COMMANDS_H_
#define SHUDU_COMMANDS_ENDGAME_COMMANDS_H_

#include "session/session.h"

namespace shudu {

// Command16 "残局保存": asks in Form4 whether to keep the board as a new puzzle; Command16 is
// disabled until a solve or a teaching step enables it again.
void AskEndgameSave(Session& s);

// Form4 "保  存": appends a puzzle whose givens are the board's placed digits, numbered after
// the marked puzzle (which may repeat a number; after 999 comes 100), with the marked puzzle's
// grade and hardest technique; it becomes the marked puzzle and is loaded.
void ConfirmEndgameSave(Session& s);

// Form4 "退  出": the library becomes the selected table and the panel closes.
void CancelEndgameSave(Session& s);

}  // namespace shudu

#endif  // SHUDU_COMMANDS_ENDGAME_COMMANDS_H_
