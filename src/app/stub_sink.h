#ifndef SHUDU_APP_STUB_SINK_H_
#define SHUDU_APP_STUB_SINK_H_

#include <array>
#include <functional>

#include "gui/command_sink.h"
#include "ui/board_screen.h"

namespace shudu {

// Stands in for the command handlers until they are wired in: it runs the panel buttons, the
// notes button, the entry boxes (values kept in memory, focus-out painting the cell label) and
// hands exit and shutdown to the start program.
class StubSink : public CommandSink {
 public:
  explicit StubSink(BoardScreen& screen) : screen_(screen) {}

  // Called for the exit button after the entry grid is cleared, and for a shutdown request.
  std::function<void()> on_exit;
  std::function<void()> on_shutdown;

  void Clicked(std::string_view control) override;
  void PanelClicked(int form, int command) override;
  void EntryEdited(int n, int value) override;
  void EntryLeft(int n) override;
  void CloseRequested() override;
  int EntryValue(int n) const override { return values_.at(n); }

 private:
  BoardScreen& screen_;
  std::array<int, 82> values_{};
};

}  // namespace shudu

#endif  // SHUDU_APP_STUB_SINK_H_
