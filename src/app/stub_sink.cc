/*
 * Handles the window's reports without a session: panel and button clicks change the visibility
 * flags of the screen it was given, and entry values live in an array of its own. An edit only
 * stores the number; the cell's label follows when the entry loses focus. Exit and shutdown go out
 * through the two callbacks, if set.
 */
#include "app/stub_sink.h"

#include "ui/button_states.h"
#include "ui/colours.h"

namespace shudu {

void StubSink::Clicked(std::string_view control) {
  if (control == "Command2") {
    screen_.form5.visible = true;
  } else if (control == "Command4") {
    values_.fill(0);
    if (on_exit) on_exit();
  }
}

void StubSink::PanelClicked(int form, int command) {
  switch (form) {
    case 2:
      if (command == 1) {
        screen_.form2.label2.caption.clear();
        screen_.form2.visible = false;
      }
      break;
    case 3:
      if (command == 2) screen_.form3.visible = false;
      break;
    case 4:
      if (command == 2) screen_.form4.visible = false;
      break;
    case 5:
      if (command == 0 || command == 2) screen_.form5.visible = false;
      break;
    default:
      break;
  }
}

// Entries 1 to 81 index the 82 slots directly; at() throws for a number outside the array.
void StubSink::EntryEdited(int n, int value) { values_.at(n) = value; }

void StubSink::EntryLeft(int n) {
  Control& label = screen_.Cell(CodeOfEntry(n));
  const int value = values_.at(n);
  if (value == 0) {
    label.caption.clear();
    label.background = colour::kWhite;
  } else {
    // One digit character is enough for 1 to 9: a value of 7 gives '0' + 7, the text "7".
    label.caption = std::string(1, static_cast<char>('0' + value));
    label.background = colour::kGrey;
  }
  if (n >= 64) ApplyButtonStates(screen_, ButtonEvent::kLowerEntryLeft);
}

void StubSink::CloseRequested() {
  if (on_shutdown) on_shutdown();
}

}  // namespace shudu
