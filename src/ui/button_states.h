#ifndef SHUDU_UI_BUTTON_STATES_H_
#define SHUDU_UI_BUTTON_STATES_H_

#include "ui/board_screen.h"

namespace shudu {

// The commands after which the buttons take the states of the board's button-state table.
enum class ButtonEvent {
  kChoose,
  kPreviousNext,
  kDeleteConfirmed,
  kOpenModification,
  kCloseModification,
  kSave,  // whether saved or refused
  kClear,
  kRestart,
  kQuickSolveSolved,
  kQuickSolveUnfinished,
  kEndgameAsked,
  kEndgameSaved,
  kLowerEntryLeft,  // an entry box of rows 8 or 9 lost the focus
};

// Sets the buttons that the event's row names; the others keep their state.
void ApplyButtonStates(BoardScreen& screen, ButtonEvent event);

}  // namespace shudu

#endif  // SHUDU_UI_BUTTON_STATES_H_
