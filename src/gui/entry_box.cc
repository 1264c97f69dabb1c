#include "gui/entry_box.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace shudu {

namespace {

// The whole look is one style sheet per state (Qt resets a palette when it polishes a widget
// with a style sheet, so colours set there would not last). 0, the value of an empty cell, is
// muted so that the typed digits stand out; a read-only box has a grey ground.
QString StyleFor(bool zero, bool read_only) {
  return QStringLiteral(
             "QLineEdit { border: 1px solid #b4bfcb; border-radius: 2px; padding: 0px;"
             " color: %1; background: %2; }"
             "QLineEdit:focus { border: 2px solid #3b77b0; }")
      .arg(zero ? "#aab2bc" : "#000000", read_only ? "#eef1f4" : "#ffffff");
}

}  // namespace

EntryBox::EntryBox(int n, QWidget* parent) : QLineEdit(parent), n_(n) {
  setObjectName(QStringLiteral("Text%1").arg(n));
  setMaxLength(1);
  setAlignment(Qt::AlignCenter);
  setFrame(true);
  setContextMenuPolicy(Qt::NoContextMenu);
  setDragEnabled(false);
  setAcceptDrops(false);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setTextMargins(0, 0, 0, 0);
}

void EntryBox::Show(int value, bool read_only) {
  const QString text = QString::number(value);
  if (this->text() != text) setText(text);
  if (isReadOnly() != read_only) setReadOnly(read_only);
  const int look = (value == 0 ? 1 : 0) | (read_only ? 2 : 0);
  if (look != look_) {
    look_ = look;
    setStyleSheet(StyleFor(value == 0, read_only));
  }
}

void EntryBox::keyPressEvent(QKeyEvent* event) {
  const int row = (n_ - 1) / 9;
  const int column = (n_ - 1) % 9;
  auto move = [&](int target) {
    if (on_move) on_move(n_, target);
    event->accept();
  };
  switch (event->key()) {
    case Qt::Key_Left:
      return move(row * 9 + (column + 8) % 9 + 1);
    case Qt::Key_Right:
      return move(row * 9 + (column + 1) % 9 + 1);
    case Qt::Key_Up:
      return move(((row + 8) % 9) * 9 + column + 1);
    case Qt::Key_Down:
      return move(((row + 1) % 9) * 9 + column + 1);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Not ours: focus chain and the window decide.
      return QLineEdit::keyPressEvent(event);
    default:
      break;
  }
  // The board's own keys (undo and redo of teaching steps, picture, print) are the window's.
  if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
      event->matches(QKeySequence::Save) || event->matches(QKeySequence::Print) ||
      (event->key() == Qt::Key_Y && (event->modifiers() & Qt::ControlModifier))) {
    event->ignore();
    return;
  }
  if (event->matches(QKeySequence::Paste)) {
    event->accept();
    if (on_paste) on_paste();
    return;
  }
  if (event->matches(QKeySequence::Copy)) {
    event->accept();
    if (on_copy) on_copy();
    return;
  }
  const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  const QString text = event->text();
  if (mods == Qt::NoModifier && text.size() == 1 && text[0] >= u'0' && text[0] <= u'9') {
    event->accept();
    if (isReadOnly()) return;
    const int digit = text[0].unicode() - u'0';
    Show(digit, false);
    if (on_edited) on_edited(n_, digit);
    if (on_move) on_move(n_, n_ % 81 + 1);
    return;
  }
  // Everything else that would change the text (letters, blanks, Backspace, Delete, cut,
  // undo) is refused.
  event->accept();
}

void EntryBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Another window coming forward (a panel, a menu) leaves the focus where it was inside the
  // board window; only a move to another control counts as leaving the box.
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
  if (on_left) on_left(n_);
}

void EntryBox::inputMethodEvent(QInputMethodEvent* event) { event->ignore(); }

void EntryBox::dragEnterEvent(QDragEnterEvent* event) { event->ignore(); }

void EntryBox::dropEvent(QDropEvent* event) { event->ignore(); }

}  // namespace shudu
