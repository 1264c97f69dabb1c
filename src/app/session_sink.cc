#include "app/session_sink.h"

#include <string_view>

#include "commands/board_commands.h"
#include "commands/endgame_commands.h"
#include "commands/entry_commands.h"
#include "commands/library_commands.h"
#include "teaching/step_teaching.h"
#include "teaching/technique_breakdown.h"

namespace shudu {

namespace {

// The board's buttons and the commands behind them (the teaching buttons, Command5 and
// Command15, go through the teaching history).
struct ButtonCommand {
  std::string_view control;
  void (*run)(Session&, GridDialog&, const ShowNow&);
};

// Buttons that neither load, save nor edit: the teaching history outlives them. (The two
// teaching buttons go through the history themselves.) Asking whether to delete or to save the
// endgame only shows a question; the answer decides.
bool KeepsHistory(std::string_view control) {
  return control == "Command2" || control == "Command8" || control == "Command14" ||
         control == "Command16";
}

constexpr ButtonCommand kButtons[] = {
    {"Command1", [](Session& s, GridDialog&, const ShowNow&) { SavePuzzle(s); }},
    {"Command2", [](Session& s, GridDialog&, const ShowNow&) { ShowNotes(s); }},
    {"Command3", [](Session& s, GridDialog&, const ShowNow&) { ClearEntry(s); }},
    {"Command6", [](Session& s, GridDialog&, const ShowNow& now) { QuickSolveCommand(s, now); }},
    {"Command7", [](Session& s, GridDialog&, const ShowNow&) { Restart(s); }},
    {"Command8", [](Session& s, GridDialog&, const ShowNow&) { TechniqueBreakdown(s); }},
    {"Command10", [](Session& s, GridDialog&, const ShowNow&) { ToggleModification(s); }},
    {"Command11", [](Session& s, GridDialog& grid, const ShowNow&) { ChoosePuzzle(s, grid); }},
    {"Command12", [](Session& s, GridDialog&, const ShowNow&) { PreviousPuzzle(s); }},
    {"Command13", [](Session& s, GridDialog&, const ShowNow&) { NextPuzzle(s); }},
    {"Command14", [](Session& s, GridDialog&, const ShowNow&) { AskDelete(s); }},
    {"Command16", [](Session& s, GridDialog&, const ShowNow&) { AskEndgameSave(s); }},
    {"Command17", [](Session& s, GridDialog& grid, const ShowNow&) { EditCatalogue(s, grid); }},
    {"Command18", [](Session& s, GridDialog&, const ShowNow&) { SwitchCatalogueOrder(s); }},
};

}  // namespace

void SessionSink::Clicked(std::string_view control) {
  if (control == "Command4") {
    Exit(session_);
    if (on_quit) on_quit();
    return;
  }
  const ShowNow now = [this] {
    if (show_now) show_now();
  };
  if (control == "Command5") return history_.StepTeaching(session_, now);
  if (control == "Command15") return history_.FullCourseTeaching(session_, now);
  if (!KeepsHistory(control)) history_.Forget();
  for (const ButtonCommand& b : kButtons) {
    if (b.control == control) return b.run(session_, grid_, now);
  }
}

void SessionSink::UndoStep() { history_.Undo(session_); }

void SessionSink::RedoStep() { history_.Redo(session_); }

void SessionSink::PanelClicked(int form, int command) {
  // Closing the message or the notes, or saying no, leaves the history; a yes deletes or saves.
  if ((form == 3 || form == 4) && command == 1) history_.Forget();
  switch (form) {
    case 2:
      if (command == 1) CloseMessage(session_);
      break;
    case 3:
      if (command == 1) ConfirmDelete(session_);
      if (command == 2) CancelDelete(session_);
      break;
    case 4:
      if (command == 1) ConfirmEndgameSave(session_);
      if (command == 2) CancelEndgameSave(session_);
      break;
    case 5:
      if (command == 0 || command == 2) HideNotes(session_);
      break;
    default:
      break;
  }
}

void SessionSink::EntryEdited(int n, int value) {
  history_.Forget();
  EditEntry(session_, n, value);
}

void SessionSink::Pasted(std::string_view text) {
  history_.Forget();
  PasteEntry(session_, text);
}

std::string SessionSink::CopyText() const { return CopyPuzzle(session_); }

void SessionSink::EntryLeft(int n) { shudu::EntryLeft(session_, n); }

void SessionSink::SplashTicked() { SplashTick(session_); }

void SessionSink::SplashClicked() { SplashClick(session_); }

void SessionSink::CloseRequested() {
  if (on_quit) on_quit();
}

int SessionSink::EntryValue(int n) const { return shudu::EntryValue(session_, n); }

}  // namespace shudu
