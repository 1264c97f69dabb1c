#ifndef SHUDU_GUI_ENTRY_BOX_H_
#define SHUDU_GUI_ENTRY_BOX_H_

#include <QLineEdit>
#include <functional>

namespace shudu {

// One entry box Text<n> of the entry grid: it holds exactly one digit 0 … 9. A digit key
// replaces the value and hands the focus on to the next box, as a filled field does in this
// program; the arrow keys move among the boxes; every other key that would change the text is
// refused, and so are pasting, dropping and input-method composition.
class EntryBox : public QLineEdit {
 public:
  EntryBox(int n, QWidget* parent);

  int number() const { return n_; }

  // Called with (n, digit) when the user typed a digit into a writable box.
  std::function<void(int, int)> on_edited;
  // Called with n when the box lost the focus.
  std::function<void(int)> on_left;
  // Called with (n, target) to move the focus to box `target` (1 … 81).
  std::function<void(int, int)> on_move;
  // Paste and copy are the board's, not the box's: they go to the window.
  std::function<void()> on_paste;
  std::function<void()> on_copy;

  // Shows a value, the digit with 0 drawn muted (the cell is empty), and whether the box takes
  // digits.
  void Show(int value, bool read_only);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  int n_;
  int look_ = -1;  // the style sheet in force: bit 0 value 0, bit 1 read-only
};

}  // namespace shudu

#endif  // SHUDU_GUI_ENTRY_BOX_H_
