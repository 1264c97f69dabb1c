/*
 * Turns layout roles into fonts and copies a model control's state onto a Qt label or button. The
 * two ApplyControl overloads compare caption and colours with what the widget already has, write
 * the differences, and leave enabled and visible to the shared ApplyState. Nothing is remembered
 * between calls, as the widget itself holds the last state.
 */
#include "gui/control_style.h"

#include <QPalette>

namespace shudu {

// Sizes are in pixels, not points, so captions fit the fixed rectangles at any screen resolution
// and grow with a scaled painter.
QFont FontFor(layout::Face face) {
  QFont font(kFontFamily);
  font.setStyleStrategy(QFont::PreferAntialias);
  switch (face) {
    case layout::Face::kText:
      font.setPixelSize(14);
      break;
    case layout::Face::kHeading:
      font.setPixelSize(15);
      font.setBold(true);
      break;
    case layout::Face::kTitle:
      font.setPixelSize(26);
      font.setBold(true);
      break;
    case layout::Face::kCellDigit:
      font.setPixelSize(32);
      break;
    case layout::Face::kCandidate:
      font.setPixelSize(12);
      break;
    case layout::Face::kSwatch:
      font.setPixelSize(20);
      font.setBold(true);
      break;
    case layout::Face::kSmall:
      font.setPixelSize(12);
      break;
  }
  return font;
}

namespace {

template <class W>
void ApplyState(W& widget, const Control& control) {
  if (widget.isEnabled() != control.enabled) widget.setEnabled(control.enabled);
  // A hidden parent (a panel not shown yet) must not make its children look hidden here.
  if (widget.isVisibleTo(widget.parentWidget()) != control.visible) {
    widget.setVisible(control.visible);
  }
}

}  // namespace

void ApplyControl(QLabel& label, const Control& control) {
  const QString caption = QString::fromStdString(control.caption);
  if (label.text() != caption) label.setText(caption);
  const QColor text = ToQColor(control.text);
  const QColor background = ToQColor(control.background);
  QPalette palette = label.palette();
  // Setting a palette makes the widget restyle and repaint, so both colours are compared first and
  // set together.
  if (palette.color(QPalette::WindowText) != text ||
      palette.color(QPalette::Window) != background) {
    palette.setColor(QPalette::WindowText, text);
    // A disabled label keeps the model's colours: the model says what the user should see.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, text);
    palette.setColor(QPalette::Window, background);
    label.setPalette(palette);
  }
  // The ground is painted only while this is on; otherwise whatever lies beneath shows through,
  // such as the candidates under a cell's label.
  if (label.autoFillBackground() != control.opaque) label.setAutoFillBackground(control.opaque);
  ApplyState(label, control);
}

void ApplyControl(QPushButton& button, const Control& control) {
  const QString caption = QString::fromStdString(control.caption);
  if (button.text() != caption) button.setText(caption);
  const QColor text = ToQColor(control.text);
  QPalette palette = button.palette();
  // The active group is named because a disabled button would otherwise be compared by its
  // disabled colour. That group is left alone, so a disabled button keeps the style's own look.
  if (palette.color(QPalette::Active, QPalette::ButtonText) != text) {
    palette.setColor(QPalette::Active, QPalette::ButtonText, text);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, text);
    button.setPalette(palette);
  }
  ApplyState(button, control);
}

}  // namespace shudu
