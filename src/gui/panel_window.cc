#include "gui/panel_window.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "gui/control_style.h"

namespace shudu {

namespace {

constexpr int kFrame = 4;  // the four thick frame lines
const QColor kFrameColour(86, 112, 138);
const QColor kPanelBackground(255, 255, 255);

// A message line longer than the panel (a file path in a save error) is shortened in the
// middle, so both its ends stay readable; the whole line is the label's tool tip.
void FitLine(QLabel& label) {
  const QString full = label.text();
  const QFontMetrics metrics(label.font());
  if (metrics.horizontalAdvance(full) <= label.width()) {
    if (!label.toolTip().isEmpty()) label.setToolTip(QString());
    return;
  }
  label.setText(metrics.elidedText(full, Qt::ElideMiddle, label.width()));
  label.setToolTip(full);
}

}  // namespace

QSize PanelWindow::SizeOf(int form) {
  switch (form) {
    case 2:
    case 3:
      return {312, 122};
    case 4:
      return {312, 134};
    default:
      return {660, 560};
  }
}

PanelWindow::PanelWindow(int form, std::function<void(int, int)> on_click)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      form_(form),
      on_click_(std::move(on_click)) {
  setObjectName(QStringLiteral("Form%1").arg(form));
  setFixedSize(SizeOf(form));
  setFocusPolicy(Qt::StrongFocus);
  setFont(FontFor(layout::Face::kText));
  QPalette p = palette();
  p.setColor(QPalette::Window, kPanelBackground);
  setPalette(p);
  setAutoFillBackground(true);

  const int w = width();
  const int h = height();
  auto make_label = [&](const char* name, QRect rect) {
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(rect);
    label->setFont(FontFor(layout::Face::kText));
    return label;
  };
  switch (form) {
    case 2:
      label1_ = make_label("Label1", {16, 16, w - 32, 26});
      label2_ = make_label("Label2", {16, 46, w - 32, 26});
      command1_ = AddButton("Command1", 1, {(w - 96) / 2, h - 42, 96, 28});
      break;
    case 3:
    case 4:
      label2_ = make_label("Label2", {16, 14, w - 32, h - 62});
      label2_->setWordWrap(true);
      label2_->setAlignment(Qt::AlignCenter);
      command1_ = AddButton("Command1", 1, {w / 2 - 110, h - 42, 96, 28});
      command2_ = AddButton("Command2", 2, {w / 2 + 14, h - 42, 96, 28});
      break;
    default:
      notes_ = new QTextBrowser(this);
      notes_->setObjectName("Notes");
      notes_->setGeometry(18, 18, w - 36, h - 76);
      notes_->setOpenLinks(false);
      notes_->setHtml(NotesHtml());
      command2_ = AddButton("Command2", 2, {(w - 96) / 2, h - 46, 96, 30});
      break;
  }
}

QPushButton* PanelWindow::AddButton(const char* name, int command, QRect rect) {
  auto* button = new QPushButton(this);
  button->setObjectName(name);
  button->setGeometry(rect);
  button->setFont(FontFor(layout::Face::kText));
  button->setAutoDefault(false);
  connect(button, &QPushButton::clicked, this, [this, command] {
    if (on_click_) on_click_(form_, command);
  });
  return button;
}

void PanelWindow::Redraw(const Panel& panel) {
  if (label1_) ApplyControl(*label1_, panel.label1);
  if (label2_) ApplyControl(*label2_, panel.label2);
  if (form_ == 2) {
    FitLine(*label1_);
    FitLine(*label2_);
  }
  if (command1_) ApplyControl(*command1_, panel.command1);
  if (command2_) ApplyControl(*command2_, panel.command2);
  if (panel.visible) {
    if (!isVisible()) {
      CentreOnScreen();
      show();
      // Takes the keys, so that Esc and Enter answer it at once.
      activateWindow();
      setFocus(Qt::OtherFocusReason);
    }
    // Brought forward on every redraw that leaves it shown: a new message must not hide
    // behind the board.
    raise();
  } else if (isVisible()) {
    hide();
  }
}

void PanelWindow::CentreOnScreen() {
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  move(area.center() - QPoint(width() / 2, height() / 2));
}

void PanelWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kFrameColour);
  const int w = width();
  const int h = height();
  painter.drawRect(0, 0, w, kFrame);
  painter.drawRect(0, h - kFrame, w, kFrame);
  painter.drawRect(0, 0, kFrame, h);
  painter.drawRect(w - kFrame, 0, kFrame, h);
}

void PanelWindow::keyPressEvent(QKeyEvent* event) {
  // Esc acts as the cancel button (the only button of the message panel, "退  出" elsewhere);
  // Enter as the first button.
  QPushButton* button = nullptr;
  switch (event->key()) {
    case Qt::Key_Escape:
      button = form_ == 2 ? command1_ : command2_;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      button = command1_ ? command1_ : command2_;
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  if (button && button->isVisible() && button->isEnabled()) button->click();
  event->accept();
}

void PanelWindow::mousePressEvent(QMouseEvent* event) {
  // The notes window closes on a click anywhere on itself; the other panels wait for a button.
  if (form_ == 5 && event->button() == Qt::LeftButton && on_click_) {
    on_click_(form_, 0);
    return;
  }
  QWidget::mousePressEvent(event);
}

}  // namespace shudu
