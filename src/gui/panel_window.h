#ifndef SHUDU_GUI_PANEL_WINDOW_H_
#define SHUDU_GUI_PANEL_WINDOW_H_

#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QWidget>
#include <functional>

#include "ui/board_screen.h"

namespace shudu {

// One of the small windows Form2 … Form5: frameless, fixed size, centred on the screen, kept on
// top, never modal. It draws its Panel of the model and reports its buttons (and, for Form5, a
// click on the window itself, as command 0). Esc presses its cancel button, Enter its first.
class PanelWindow : public QWidget {
 public:
  // Form2 at most 312 × 122, Form3 312 × 122, Form4 312 × 134; Form5 has no limit.
  static QSize SizeOf(int form);

  PanelWindow(int form, std::function<void(int form, int command)> on_click);

  int form() const { return form_; }
  void Redraw(const Panel& panel);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QPushButton* AddButton(const char* name, int command, QRect rect);
  void CentreOnScreen();

  int form_;
  std::function<void(int, int)> on_click_;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
  QTextBrowser* notes_ = nullptr;
};

// The notes shown in Form5 (HTML, in Chinese).
QString NotesHtml();

}  // namespace shudu

#endif  // SHUDU_GUI_PANEL_WINDOW_H_
