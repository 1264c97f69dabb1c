/*
 * Gives GUI tests a command sink without a session behind it. Each event becomes one line of text
 * that goes through Add, while entry values and the text to copy flow back to the window from
 * members the test can set.
 */
#ifndef SHUDU_TESTS_GUI_FAKE_SINK_H_
#define SHUDU_TESTS_GUI_FAKE_SINK_H_

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "gui/command_sink.h"

namespace shudu {

// Records what the window reports, in order, as short texts ("Clicked Command6",
// "EntryEdited 5 7", "EntryLeft 5"); a test can make a report change the model.
class FakeSink : public CommandSink {
 public:
  std::vector<std::string> log;
  // Indexed by box number, 1 to 81, hence 82 places with index 0 unused.
  std::array<int, 82> values{};
  std::function<void(const std::string&)> on_report;

  void Clicked(std::string_view control) override { Add("Clicked " + std::string(control)); }
  void PanelClicked(int form, int command) override {
    Add("PanelClicked " + std::to_string(form) + " " + std::to_string(command));
  }
  void EntryEdited(int n, int value) override {
    // Stored before the report, so a hook already sees the new value.
    values[n] = value;
    Add("EntryEdited " + std::to_string(n) + " " + std::to_string(value));
  }
  void EntryLeft(int n) override { Add("EntryLeft " + std::to_string(n)); }
  void SplashClicked() override { Add("SplashClicked"); }
  void SplashTicked() override { Add("SplashTicked"); }
  void CloseRequested() override { Add("CloseRequested"); }
  void Pasted(std::string_view text) override { Add("Pasted " + std::string(text)); }
  std::string CopyText() const override { return copy_text; }
  std::string copy_text;
  int EntryValue(int n) const override { return values.at(n); }

 private:
  void Add(const std::string& entry) {
    // Logged before the hook runs, so the entry is log.back() inside it.
    log.push_back(entry);
    if (on_report) on_report(entry);
  }
};

}  // namespace shudu

#endif  // SHUDU_TESTS_GUI_FAKE_SINK_H_
