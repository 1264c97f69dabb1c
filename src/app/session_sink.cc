#include "app/session_sink.h"

#include "library/puzzle_library.h"
#include "ui/button_states.h"
#include "ui/colours.h"

namespace shudu {

namespace {

// Until the board's commands are wired in, the few that need no engine are kept here: the
// notes button, exit, the panels' buttons and the entry boxes.

void ShowNotes(Session& s) { s.screen.form5.visible = true; }

void Exit(Session& s) {
  s.entry.Clear();
  s.SaveEntry();
}

}  // namespace

void SessionSink::Clicked(std::string_view control) {
  if (control == "Command2") {
    ShowNotes(session_);
  } else if (control == "Command4") {
    Exit(session_);
    if (on_quit) on_quit();
  }
}

void SessionSink::PanelClicked(int form, int command) {
  BoardScreen& screen = session_.screen;
  switch (form) {
    case 2:
      if (command == 1) {
        screen.form2.label2.caption.clear();
        session_.selected = SelectedTable::kEntryGrid;
        screen.form2.visible = false;
      }
      break;
    case 3:
    case 4:
      if (command == 2) {
        session_.selected = SelectedTable::kLibrary;
        (form == 3 ? screen.form3 : screen.form4).visible = false;
      }
      break;
    case 5:
      if (command == 0 || command == 2) screen.form5.visible = false;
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

void SessionSink::EntryLeft(int n) {
  Control& label = session_.screen.Cell(CodeOfEntry(n));
  const int value = EntryValue(n);
  if (value == 0) {
    label.caption.clear();
    label.background = colour::kWhite;
  } else {
    label.caption = std::string(1, static_cast<char>('0' + value));
    label.background = colour::kGrey;
  }
  if (n >= 64) ApplyButtonStates(session_.screen, ButtonEvent::kLowerEntryLeft);
}

void SessionSink::CloseRequested() {
  if (on_quit) on_quit();
}

int SessionSink::EntryValue(int n) const {
  const int code = CodeOfEntry(n);
  if (session_.screen.binding == EntryBinding::kEntryGrid) return session_.entry.Value(code);
  const std::optional<int> record = session_.library.Marked();
  if (!record) return 0;
  return static_cast<int>(session_.library.table().Number(*record, CellFieldName(code)));
}

}  // namespace shudu
