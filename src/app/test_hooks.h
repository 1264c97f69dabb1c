#ifndef SHUDU_APP_TEST_HOOKS_H_
#define SHUDU_APP_TEST_HOOKS_H_

#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

namespace shudu {

// Options for unattended runs (the smoke test); a user starts the program without any.
//   --click NAME        clicks a button, "Command6" on the board or "Form2.Command1" on a
//                       panel, or the start picture "Image1"; repeatable, run in order once
//                       the window is up
//   --screenshot FILE   saves a picture of the screen (PNG) just before quitting
//   --quit-after MS     quits MS milliseconds after the start (also closes a start error)
struct TestHooks {
  QStringList clicks;
  QString screenshot;
  std::optional<int> quit_after_ms;
};

// Reads the options; an unknown option or a missing value gives an error text.
std::optional<TestHooks> ParseTestHooks(const QStringList& arguments, QString& error);

// Saves the whole screen, or `fallback` alone where the platform cannot grab the screen.
bool SaveScreenshot(const QString& file, QWidget& fallback);

// Clicks the button that `name` names under `board` or its panels ("Form2.Command1"; the
// panels are the top-level widgets named Form2 … Form5). Returns whether it was found.
bool ClickByName(QWidget& board, const QString& name);

}  // namespace shudu

#endif  // SHUDU_APP_TEST_HOOKS_H_
