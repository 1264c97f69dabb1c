#ifndef SHUDU_APP_SESSION_SINK_H_
#define SHUDU_APP_SESSION_SINK_H_

#include <functional>

#include "commands/grid_dialog.h"
#include "gui/command_sink.h"
#include "session/session.h"
#include "teaching/teaching_history.h"

namespace shudu {

// Connects the board window to the session: every report becomes the command of that button
// or box, run on the session; the window then redraws from the session's BoardScreen.
class SessionSink : public CommandSink {
 public:
  SessionSink(Session& session, GridDialog& grid) : session_(session), grid_(grid) {}

  // Ends the event loop: after the exit button has cleared the entry grid, or on a shutdown
  // request from the desktop (which leaves every table as it is).
  std::function<void()> on_quit;
  // Paints the board at once, in the middle of a long command (a "please wait" message).
  std::function<void()> show_now;

  void Clicked(std::string_view control) override;
  void PanelClicked(int form, int command) override;
  void EntryEdited(int n, int value) override;
  void EntryLeft(int n) override;
  void SplashTicked() override;
  void SplashClicked() override;
  void CloseRequested() override;
  void Pasted(std::string_view text) override;
  std::string CopyText() const override;
  void UndoStep() override;
  void RedoStep() override;
  int EntryValue(int n) const override;

 private:
  Session& session_;
  GridDialog& grid_;
  // The teaching steps of the puzzle on the board, for undo and redo.
  TeachingHistory history_;
};

}  // namespace shudu

#endif  // SHUDU_APP_SESSION_SINK_H_
