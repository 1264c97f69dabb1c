/*
 * Turns command line options into hooks, and carries out the two actions they ask for on live
 * widgets: taking a picture and clicking something by name. Parsing touches no widget, while the
 * other two functions need a running QApplication.
 */
#include "app/test_hooks.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace shudu {

std::optional<TestHooks> ParseTestHooks(const QStringList& arguments, QString& error) {
  TestHooks hooks;
  for (int i = 1; i < arguments.size(); ++i) {
    const QString& option = arguments[i];
    // Each known option takes a value, so this is tested before the name is looked at; an unknown
    // option in last place is reported as lacking its value.
    if (i + 1 >= arguments.size()) {
      error = QStringLiteral("option %1 needs a value").arg(option);
      return std::nullopt;
    }
    const QString value = arguments[++i];
    if (option == "--click") {
      hooks.clicks << value;
    } else if (option == "--screenshot") {
      hooks.screenshot = value;
    } else if (option == "--quit-after") {
      bool ok = false;
      const int ms = value.toInt(&ok);
      if (!ok || ms < 0) {
        error = QStringLiteral("--quit-after needs milliseconds, not %1").arg(value);
        return std::nullopt;
      }
      hooks.quit_after_ms = ms;
    } else {
      error = QStringLiteral("unknown option %1").arg(option);
      return std::nullopt;
    }
  }
  return hooks;
}

bool SaveScreenshot(const QString& file, QWidget& fallback) {
  QPixmap picture;
  // The offscreen platform has no real screen to grab, so the picture stays null there and the
  // widget is rendered instead.
  if (QScreen* screen = QGuiApplication::primaryScreen();
      screen && QGuiApplication::platformName() != "offscreen") {
    picture = screen->grabWindow(0);
  }
  if (picture.isNull()) picture = fallback.grab();
  return picture.save(file, "PNG");
}

bool ClickByName(QWidget& board, const QString& name) {
  QWidget* root = &board;
  QString button = name;
  // "Form2.Command1" has its dot at 5, which gives the form "Form2" and the button "Command1".
  if (const int dot = name.indexOf('.'); dot > 0) {
    // With a form named, the board is no longer a valid place to search: if no top-level widget
    // matches, the click fails instead of hitting a button of the same name on the board.
    root = nullptr;
    const QString form = name.left(dot);
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() == form) root = top;
    }
    button = name.mid(dot + 1);
  }
  if (!root) return false;
  if (button == "Image1") {
    auto* image = root->findChild<QLabel*>(button);
    if (!image || !image->isVisible()) return false;
    // A label has no click(), so a left press is sent to its centre, (100, 50) for a label of 200
    // by 100.
    const QPointF at(image->width() / 2.0, image->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, image->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(image, &press);
    return true;
  }
  auto* target = root->findChild<QPushButton*>(button);
  if (!target) return false;
  target->click();
  return true;
}

}  // namespace shudu
