#ifndef SHUDU_GUI_BOARD_WINDOW_H_
#define SHUDU_GUI_BOARD_WINDOW_H_

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

class QPrinter;
#include <array>
#include <memory>

#include "gui/command_sink.h"
#include "gui/entry_box.h"
#include "gui/panel_window.h"
#include "gui/splash_image.h"
#include "ui/board_screen.h"

namespace shudu {

// The board screen Form1: a frameless, fixed-size window centred on the screen that draws a
// BoardScreen and nothing else. Every widget is named after its control ("Label57",
// "Label573", "Text5", "Command6", "Image1", "Timer1"), the panels are the top-level windows
// "Form2" … "Form5". Clicks, entries and focus changes go to the CommandSink; the window then
// redraws itself from the model.
class BoardWindow : public QWidget {
 public:
  BoardWindow(BoardScreen& screen, CommandSink& sink);
  ~BoardWindow() override;

  // Reads every control of the model and updates its widget, the panels and the splash.
  void Redraw();

  PanelWindow& panel(int form) { return *panels_.at(form - 2); }
  QLabel& label(int number) { return *labels_.at(number); }
  QPushButton& button(int number) { return *buttons_.at(number); }
  EntryBox& entry(int n) { return *entries_.at(n); }
  SplashImage& splash() { return *splash_; }

  // Redraws and paints at once, for a handler that shows progress before a long command
  // returns (the quick solve's "please wait" message). User input waits until the command is
  // done.
  void RedrawNow();

  // True while a command runs. A command that paints at once (RedrawNow) lets timers run in
  // between; whatever they would report waits until the command is done.
  bool busy() const { return busy_; }

  // The board as a picture (PNG, or PDF by the name), drawn from the model; a failure shows
  // in the message panel. Returns whether the file was written.
  bool SavePictureTo(const QString& path);
  // Prints the board on `printer`; a failure shows in the message panel.
  bool PrintTo(QPrinter& printer);

  // Centres the window on its screen (the window cannot be moved by the user).
  void CentreOnScreen();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildBoard();
  void BuildEntries();
  void BuildInfo();
  void BuildButtons();
  void BuildSplash();
  void RedrawSplash();
  void OnSplashTick();
  void Paste();
  void Copy();
  // Ctrl+S and Ctrl+P: a file dialog, the print dialog.
  void SavePicture();
  void Print();
  void ShowFailure(const QString& line1, const QString& line2);
  // Runs a report to the sink, then redraws.
  template <class F>
  void Report(F&& f);

  BoardScreen& screen_;
  CommandSink& sink_;
  QWidget* board_ = nullptr;
  std::array<QLabel*, 1000> labels_{};
  std::array<QPushButton*, 19> buttons_{};
  std::array<EntryBox*, 82> entries_{};
  std::array<std::unique_ptr<PanelWindow>, 4> panels_;
  SplashImage* splash_ = nullptr;
  QTimer* timer1_ = nullptr;
  bool reporting_ = false;
  bool busy_ = false;  // a command is running (it may paint the board in between)
};

}  // namespace shudu

#endif  // SHUDU_GUI_BOARD_WINDOW_H_
