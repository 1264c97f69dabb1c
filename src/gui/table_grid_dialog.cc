/*
 * Opens a modal grid on a table, lets the user edit cells and toggle deletion marks, and returns
 * the record that was current at the end. Show builds the dialog, a DbfTableModel and the view on
 * each call, then blocks in exec until the dialog closes. Edits pass through the model straight
 * into the table, so nothing has to be copied back. An editor still open is committed after exec,
 * while the view and the model still exist.
 */
#include "gui/table_grid_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "gui/control_style.h"
#include "gui/dbf_table_model.h"

namespace shudu {

namespace {

// The view commits an open editor when its current cell changes; closing the grid must keep
// what the user was typing too.
void CommitOpenEditor(QTableView& view) {
  // Setting the same index again would change nothing, hence the detour through an invalid one.
  // NoUpdate leaves the selection as it is.
  const QModelIndex current = view.currentIndex();
  view.selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  view.selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
}

}  // namespace

int TableGridDialog::Show(DbfTable& table, const std::vector<std::string>& columns, int current) {
  QDialog dialog(parent_);
  dialog.setObjectName("GridDialog");
  dialog.setWindowTitle(QString::fromUtf8("浏览"));
  dialog.setFont(FontFor(layout::Face::kText));
  dialog.resize(820, 460);

  DbfTableModel model(table, columns);
  auto* view = new QTableView(&dialog);
  view->setObjectName("Grid");
  view->setModel(&model);
  view->setSelectionBehavior(QAbstractItemView::SelectItems);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
  view->setAlternatingRowColors(true);
  view->verticalHeader()->setDefaultSectionSize(24);
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  view->resizeColumnsToContents();

  auto* toggle = new QPushButton(QString::fromUtf8("删除标记"), &dialog);
  toggle->setObjectName("ToggleDeleted");
  // Otherwise Enter pressed in the grid could set off the button.
  toggle->setAutoDefault(false);
  auto* close = new QPushButton(QString::fromUtf8("关  闭"), &dialog);
  close->setObjectName("Close");
  close->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(toggle);
  buttons->addWidget(close);
  auto* column = new QVBoxLayout(&dialog);
  column->addWidget(view);
  column->addLayout(buttons);

  const auto toggle_current = [&] {
    const QModelIndex index = view->currentIndex();
    if (index.isValid()) model.ToggleDeleted(index.row());
  };
  QObject::connect(toggle, &QPushButton::clicked, &dialog, toggle_current);
  for (const QKeySequence& key :
       {QKeySequence(Qt::CTRL | Qt::Key_T), QKeySequence(Qt::Key_Delete)}) {
    auto* shortcut = new QShortcut(key, view);
    // The shortcut works while the view itself has the focus, so Delete in an open cell editor
    // still deletes text.
    shortcut->setContext(Qt::WidgetShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &dialog, toggle_current);
  }
  QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);

  int start_row = model.RowOf(current);
  // A record without a row, such as one already marked deleted, falls back to the first row.
  if (start_row < 0 && model.rowCount() > 0) start_row = 0;
  if (start_row >= 0) {
    view->setCurrentIndex(model.index(start_row, 0));
    view->scrollTo(model.index(start_row, 0));
  }
  view->setFocus();

  if (before_show) before_show();
  if (on_shown) {
    // exec blocks, so the hook is queued and runs from the dialog's own event loop.
    QTimer::singleShot(0, &dialog, [&] { on_shown(dialog, *view); });
  }
  dialog.exec();

  CommitOpenEditor(*view);
  const QModelIndex index = view->currentIndex();
  // An empty grid has no current index; the caller then gets back the record it passed in.
  return index.isValid() ? model.RecordOf(index.row()) : current;
}

}  // namespace shudu
