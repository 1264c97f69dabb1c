#ifndef SHUDU_GUI_TABLE_GRID_DIALOG_H_
#define SHUDU_GUI_TABLE_GRID_DIALOG_H_

#include <QDialog>
#include <QString>
#include <functional>

#include "commands/grid_dialog.h"

class QTableView;

namespace shudu {

// The modal grid over any table: a table view of the chosen columns, values editable in place,
// the current record's deletion mark toggled by the Delete key, Ctrl+T or the button "删除标记".
// Closing the grid (its button "关  闭", Escape, or the window's close box) keeps every edit
// and returns the record that was current.
class TableGridDialog : public GridDialog {
 public:
  explicit TableGridDialog(QWidget* parent = nullptr) : parent_(parent) {}

  int Show(DbfTable& table, const std::vector<std::string>& columns, int current) override;
  // The window the grid is modal over and centred on.
  void set_parent(QWidget* parent) { parent_ = parent; }

  // Runs just before the grid opens, so that the board can show what the command changed
  // before it (a message panel it hid must not stay on top of the grid).
  std::function<void()> before_show;

  // Tests drive the grid through this hook: it runs once the dialog is shown, with the dialog
  // and its table view; the hook closes the dialog when it is done.
  std::function<void(QDialog&, QTableView&)> on_shown;

 private:
  QWidget* parent_;
};

}  // namespace shudu

#endif  // SHUDU_GUI_TABLE_GRID_DIALOG_H_
