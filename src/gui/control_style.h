#ifndef SHUDU_GUI_CONTROL_STYLE_H_
#define SHUDU_GUI_CONTROL_STYLE_H_

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPushButton>

#include "gui/board_layout.h"
#include "ui/board_screen.h"

namespace shudu {

inline QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// The CJK face every text of the program is set in.
inline constexpr char kFontFamily[] = "WenQuanYi Micro Hei";
QFont FontFor(layout::Face face);

// Makes a widget show a control of the model: caption, colours, opacity, enabled, visible.
// Only what changed is touched, so a redraw of the whole board stays cheap.
void ApplyControl(QLabel& label, const Control& control);
void ApplyControl(QPushButton& button, const Control& control);

}  // namespace shudu

#endif  // SHUDU_GUI_CONTROL_STYLE_H_
