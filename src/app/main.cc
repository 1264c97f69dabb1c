// The start program: sets up the environment, opens the tables of the working directory, shows
// the board with its start picture and runs the event loop until the exit button or a shutdown
// request from the desktop ends it.

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "app/session_sink.h"
#include "app/test_hooks.h"
#include "commands/board_commands.h"
#include "gui/board_window.h"
#include "gui/control_style.h"
#include "gui/splash_image.h"
#include "gui/table_grid_dialog.h"
#include "session/session.h"
#include "store/folder_lock.h"

namespace {

using shudu::TestHooks;

// A message that stops the program, on top of everything, with one button; under the test hooks
// it closes itself (after its screenshot) so that a scripted start does not wait for a click.
void ShowStopMessage(QMessageBox::Icon icon, const char* object_name, const char* text,
                     const QString& details, const TestHooks& hooks) {
  QMessageBox box(icon, QString::fromUtf8("标准数独"), QString::fromUtf8(text));
  box.setObjectName(object_name);
  box.setInformativeText(details);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.setStandardButtons(QMessageBox::Ok);
  box.button(QMessageBox::Ok)->setText(QString::fromUtf8("确  定"));
  if (hooks.quit_after_ms) {
    QTimer::singleShot(*hooks.quit_after_ms, &box, [&] {
      if (!hooks.screenshot.isEmpty()) shudu::SaveScreenshot(hooks.screenshot, box);
      box.reject();
    });
  }
  box.exec();
}

// A table that cannot be read stops the start: the user learns which file and what is wrong,
// and the file stays as it is.
int ReportDamagedTable(const QString& problem, const TestHooks& hooks) {
  ShowStopMessage(QMessageBox::Critical, "StartError", "数据表文件无法读取，程序不能启动。",
                  problem + QString::fromUtf8("\n\n文件没有被改动。请修复或移走这个文件后再启动。"),
                  hooks);
  return 1;
}

// A second window on a folder that another program holds would overwrite that program's
// tables: the user is told and the window ends.
int ReportFolderInUse(long holder, const TestHooks& hooks) {
  ShowStopMessage(QMessageBox::Warning, "FolderInUse", "数据文件夹正在使用中。",
                  QString::fromStdString(shudu::FolderInUseText(holder)), hooks);
  return 3;
}

// A scripted click waits while a command is still running, as a user's click would.
void ClickWhenIdle(shudu::BoardWindow& window, const QString& name) {
  if (window.busy()) {
    QTimer::singleShot(50, &window, [&window, name] { ClickWhenIdle(window, name); });
    return;
  }
  if (!shudu::ClickByName(window, name)) {
    std::fprintf(stderr, "shudu: no button %s\n", qPrintable(name));
  }
}

void RunClicks(shudu::BoardWindow& window, const QStringList& clicks) {
  int at = 600;
  for (const QString& name : clicks) {
    QTimer::singleShot(at, &window, [&window, name] { ClickWhenIdle(window, name); });
    at += 400;
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("shudu");
  QApplication::setStyle("Fusion");
  QApplication::setFont(shudu::FontFor(shudu::layout::Face::kText));
  // Only the exit button and a shutdown request end the program, not the last window closing.
  QApplication::setQuitOnLastWindowClosed(false);

  QString error;
  const std::optional<TestHooks> hooks = shudu::ParseTestHooks(QApplication::arguments(), error);
  if (!hooks) {
    std::fprintf(stderr, "shudu: %s\n", qPrintable(error));
    return 2;
  }

  const QString working_dir = QDir::currentPath();
  shudu::InstallFormSearchPath(working_dir, QApplication::applicationDirPath());

  // The folder's lock is held for the whole run. A folder where no lock file can be made (a
  // read-only one) is opened all the same; its tables then cannot be written anyway.
  shudu::FolderLock::Taken lock = shudu::FolderLock::Take(std::filesystem::current_path());
  if (lock.busy) return ReportFolderInUse(lock.holder, *hooks);
  if (!lock.lock) std::fprintf(stderr, "shudu: %s\n", lock.error.c_str());

  shudu::Session::Opened opened = shudu::Session::Open(std::filesystem::current_path());
  if (!opened.session) return ReportDamagedTable(QString::fromStdString(opened.error), *hooks);
  shudu::Session& session = *opened.session;
  shudu::ShowStartPuzzle(session);

  shudu::TableGridDialog grid;
  shudu::SessionSink sink(session, grid);
  sink.on_quit = [] { QApplication::quit(); };

  shudu::BoardWindow window(session.screen, sink);
  grid.set_parent(&window);
  grid.before_show = [&window] { window.Redraw(); };
  sink.show_now = [&window] { window.RedrawNow(); };
  window.show();

  RunClicks(window, hooks->clicks);
  if (hooks->quit_after_ms) {
    QTimer::singleShot(*hooks->quit_after_ms, &window, [&] {
      if (!hooks->screenshot.isEmpty() && !shudu::SaveScreenshot(hooks->screenshot, window)) {
        std::fprintf(stderr, "shudu: cannot write %s\n", qPrintable(hooks->screenshot));
      }
      QApplication::quit();
    });
  }
  return QApplication::exec();
}
