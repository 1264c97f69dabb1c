#include "app/session_sink.h"

#include <string_view>

#include "commands/board_commands.h"
#include "ui/button_states.h"

namespace shudu {

namespace {

// The board's buttons and the commands behind them.
struct ButtonCommand {
  std::string_view control;
  void (*run)(Session&, GridDialog&);
};

constexpr ButtonCommand kButtons[] = {
    {"Command2", [](Session& s, GridDialog&) { ShowNotes(s); }},
    {"Command6", [](Session& s, GridDialog&) { QuickSolveCommand(s); }},
    {"Command7", [](Session& s, GridDialog&) { Restart(s); }},
    {"Command17", [](Session& s, GridDialog& grid) { EditCatalogue(s, grid); }},
    {"Command18", [](Session& s, GridDialog&) { SwitchCatalogueOrder(s); }},
};

// Until the library and entry commands are wired in: the confirmations' "退  出" and typing
// into the entry grid.
void LeaveConfirmation(Session& s, Panel& panel) {
  s.selected = SelectedTable::kLibrary;
  panel.visible = false;
}

}  // namespace

void SessionSink::Clicked(std::string_view control) {
  if (control == "Command4") {
    Exit(session_);
    if (on_quit) on_quit();
    return;
  }
  for (const ButtonCommand& b : kButtons) {
    if (b.control == control) return b.run(session_, grid_);
  }
}

void SessionSink::PanelClicked(int form, int command) {
  switch (form) {
    case 2:
      if (command == 1) CloseMessage(session_);
      break;
    case 3:
      if (command == 2) LeaveConfirmation(session_, session_.screen.form3);
      break;
    case 4:
      if (command == 2) LeaveConfirmation(session_, session_.screen.form4);
      break;
    case 5:
      if (command == 0 || command == 2) HideNotes(session_);
      break;
    default:
      break;
  }
}

void SessionSink::EntryEdited(int n, int value) {
  if (session_.screen.binding != EntryBinding::kEntryGrid || session_.screen.Entry(n).read_only) {
    return;
  }
  session_.entry.SetValue(CodeOfEntry(n), value);
  session_.SaveEntry();
}

void SessionSink::EntryLeft(int n) { shudu::EntryLeft(session_, n); }

void SessionSink::SplashTicked() { SplashTick(session_); }

void SessionSink::SplashClicked() { SplashClick(session_); }

void SessionSink::CloseRequested() {
  if (on_quit) on_quit();
}

int SessionSink::EntryValue(int n) const { return shudu::EntryValue(session_, n); }

}  // namespace shudu
