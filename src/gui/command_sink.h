#ifndef SHUDU_GUI_COMMAND_SINK_H_
#define SHUDU_GUI_COMMAND_SINK_H_

#include <string>
#include <string_view>

namespace shudu {

// What the board window reports to the program behind it, and the one value it reads that the
// BoardScreen does not hold: the entry boxes show a field of whichever table they are bound to.
// After every report the window redraws itself from the BoardScreen, so a handler only has to
// change the model.
class CommandSink {
 public:
  virtual ~CommandSink() = default;

  // A button of the board screen, by its control name ("Command6").
  virtual void Clicked(std::string_view control) = 0;
  // A button of a panel: form 2 … 5, command 1 or 2 ("Form2" Command1 is its close button).
  // Command 0 is a click on the panel itself (Form5 hides on it).
  virtual void PanelClicked(int form, int command) = 0;
  // The user typed `value` (0 … 9) into entry box Text<n>.
  virtual void EntryEdited(int n, int value) = 0;
  // Entry box Text<n> lost the focus.
  virtual void EntryLeft(int n) = 0;
  // Timer1 of the start picture fired, and a click on the picture. The handlers change the
  // model's Splash (size, interval, visible); the window follows it.
  virtual void SplashTicked() {}
  virtual void SplashClicked() {}
  // The desktop asked the board window to close (not the exit button).
  virtual void CloseRequested() = 0;
  // The user pasted `text` (Ctrl+V) on the board; whether it fills the entry grid (a puzzle of
  // 81 characters in entry mode) is the handler's decision. The entry boxes take no paste.
  virtual void Pasted(std::string_view /*text*/) {}
  // What Ctrl+C on the board puts on the clipboard (the current puzzle as 81 characters);
  // empty: nothing is copied.
  virtual std::string CopyText() const { return {}; }
  // Ctrl+Z and Ctrl+Y on the board: take back the last teaching step, or make it again.
  virtual void UndoStep() {}
  virtual void RedoStep() {}

  // The value entry box Text<n> shows: the field xy<code> of the bound table's current record.
  virtual int EntryValue(int n) const = 0;
};

// A sink that ignores every report and shows 0 in every entry box: for drawing a BoardScreen
// that no command drives (pictures of a teaching step in tests).
class NullCommandSink : public CommandSink {
 public:
  void Clicked(std::string_view) override {}
  void PanelClicked(int, int) override {}
  void EntryEdited(int, int) override {}
  void EntryLeft(int) override {}
  void CloseRequested() override {}
  int EntryValue(int) const override { return 0; }
};

}  // namespace shudu

#endif  // SHUDU_GUI_COMMAND_SINK_H_
