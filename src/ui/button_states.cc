#include "ui/button_states.h"

#include <string_view>

namespace shudu {

namespace {

// Columns of the table: the buttons whose state a command may set.
constexpr int kColumns[] = {1, 3, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18};

struct Row {
  ButtonEvent event;
  // One character per column: Y enabled, N disabled, '.' unchanged.
  std::string_view states;
};

// clang-format off
constexpr Row kTable[] = {
    //                                    C1 C3 C5 C6 C7 C8 C10 C11 C12 C13 C14 C15 C16 C17 C18
    {ButtonEvent::kChoose,               "N.YYN.Y.YYYY..."},
    {ButtonEvent::kPreviousNext,         "..YYN.Y....Y..."},
    {ButtonEvent::kDeleteConfirmed,      "..YYN......YN.."},
    {ButtonEvent::kOpenModification,     ".NNNNN.NNNNNNNN"},
    {ButtonEvent::kCloseModification,    ".Y..Y..YYYY..YY"},
    {ButtonEvent::kSave,                 "NYYYN.Y.YYYY.YY"},
    {ButtonEvent::kClear,                "YNNNYNN.NNNNNNN"},
    {ButtonEvent::kRestart,              "NYYYNNY.YYYNNYY"},
    {ButtonEvent::kQuickSolveSolved,     "..NNYNN....NN.."},
    {ButtonEvent::kQuickSolveUnfinished, "..NNYNN....NY.."},
    {ButtonEvent::kEndgameAsked,         "............N.."},
    {ButtonEvent::kEndgameSaved,         "..YYN......Y..."},
    {ButtonEvent::kLowerEntryLeft,       "Y.............."},
};
// clang-format on

}  // namespace

void ApplyButtonStates(BoardScreen& screen, ButtonEvent event) {
  for (const Row& row : kTable) {
    if (row.event != event) continue;
    for (size_t i = 0; i < row.states.size(); ++i) {
      if (row.states[i] == 'Y') screen.Button(kColumns[i]).enabled = true;
      if (row.states[i] == 'N') screen.Button(kColumns[i]).enabled = false;
    }
    return;
  }
}

}  // namespace shudu
