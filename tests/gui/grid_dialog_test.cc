// The modal grid over a table: chosen columns in order, edits in place (only what the file can
// hold), deletion marks toggled, the current record reported on close.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "gui/dbf_table_model.h"
#include "gui/table_grid_dialog.h"
#include "store/dbf_table.h"

namespace shudu {
namespace {

DbfTable Catalogue() {
  DbfTable t({NumericField("序", 3), CharacterField("程序名", 8), NumericField("关", 1),
              CharacterField("技巧名", 10)});
  const struct {
    int position;
    const char* program;
    int on;
    const char* name;
  } rows[] = {{1, "排序1", 0, "直接摒除法"},
              {2, "程序13", 1, "行摒除法"},
              {3, "程序12", 1, "唯一余数"},
              {4, "程序14", 1, "区块摒除法"}};
  for (const auto& r : rows) {
    const int i = t.Append();
    t.SetNumber(i, "序", r.position);
    t.SetText(i, "程序名", r.program);
    t.SetNumber(i, "关", r.on);
    t.SetText(i, "技巧名", r.name);
  }
  return t;
}

TEST(DbfTableModel, ShowsChosenColumnsInOrderAndHidesDeletedRecords) {
  DbfTable t = Catalogue();
  t.SetDeleted(1);
  DbfTableModel model(t, {"技巧名", "序"});
  ASSERT_EQ(model.columnCount(), 2);
  ASSERT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
            QString::fromUtf8("技巧名"));
  EXPECT_EQ(model.data(model.index(1, 0), Qt::DisplayRole).toString(),
            QString::fromUtf8("唯一余数"));
  EXPECT_EQ(model.data(model.index(1, 1), Qt::DisplayRole).toString(), "3");
  EXPECT_EQ(model.RecordOf(1), 2);
  EXPECT_EQ(model.RowOf(1), -1);

  DbfTableModel all(t, {});
  EXPECT_EQ(all.columnCount(), 4);
  EXPECT_THROW(DbfTableModel(t, {"页数"}), std::out_of_range);
}

TEST(DbfTableModel, TakesOnlyValuesTheFileCanHold) {
  DbfTable t = Catalogue();
  DbfTableModel model(t, {"序", "程序名", "技巧名"});
  struct Case {
    int column;
    const char* value;
    bool taken;
  };
  const Case cases[] = {
      {0, "12", true},
      {0, "-5", true},
      {0, "1234", false},
      {0, "x", false},
      {0, "", false},
      {0, "3.5", false},
      {1, "程序57", true},
      {1, "程序五十七", false},  // 10 GBK bytes in a field of 8
      {2, "非完全约束集", false},
      {2, "显性数组", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(model.setData(model.index(3, c.column), QString::fromUtf8(c.value), Qt::EditRole),
              c.taken)
        << c.column << " " << c.value;
  }
  EXPECT_EQ(t.Number(3, "序"), -5);
  EXPECT_EQ(t.Text(3, "程序名"), "程序57");
  EXPECT_EQ(t.Text(3, "技巧名"), "显性数组");
}

// The editor the view has open, if any (closed ones linger until deleted later).
QLineEdit* OpenEditor(QTableView& view) {
  for (QLineEdit* e : view.viewport()->findChildren<QLineEdit*>()) {
    if (e->isVisible()) return e;
  }
  return nullptr;
}

TEST(TableGridDialog, EditsMarksAndReportsTheCurrentRecord) {
  DbfTable t = Catalogue();
  TableGridDialog grid;
  bool shown = false;
  grid.on_shown = [&](QDialog& dialog, QTableView& view) {
    shown = true;
    QApplication::setActiveWindow(&dialog);
    EXPECT_TRUE(dialog.isModal());
    // Starts at the record asked for.
    EXPECT_EQ(view.currentIndex().row(), 2);
    // Typing over a cell edits it; moving on commits the edit.
    view.setCurrentIndex(view.model()->index(1, 2));
    QTest::keyClicks(&view, "0");
    ASSERT_NE(OpenEditor(view), nullptr);
    QTest::keyClick(OpenEditor(view), Qt::Key_Return);
    // The Delete key marks the current record deleted; the button takes the mark back and
    // sets it again, so both ways work.
    view.setCurrentIndex(view.model()->index(3, 0));
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_TRUE(t.IsDeleted(3));
    dialog.findChild<QPushButton*>("ToggleDeleted")->click();
    EXPECT_FALSE(t.IsDeleted(3));
    QTest::keyClick(&view, Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(t.IsDeleted(3));
    // An edit still open when the grid closes is kept.
    view.setCurrentIndex(view.model()->index(0, 3));
    view.edit(view.currentIndex());
    QLineEdit* editor = OpenEditor(view);
    ASSERT_NE(editor, nullptr);
    editor->setText(QString::fromUtf8("宫行列"));
    dialog.findChild<QPushButton*>("Close")->click();
  };
  const int current = grid.Show(t, {"序", "程序名", "关", "技巧名"}, 2);
  ASSERT_TRUE(shown);
  EXPECT_EQ(current, 0);
  EXPECT_EQ(t.Number(1, "关"), 0);
  EXPECT_TRUE(t.IsDeleted(3));
  EXPECT_EQ(t.Text(0, "技巧名"), "宫行列");
  EXPECT_EQ(t.record_count(), 4);
}

TEST(TableGridDialog, EmptyTableKeepsTheCurrentRecord) {
  DbfTable t(Catalogue().schema());
  TableGridDialog grid;
  grid.on_shown = [](QDialog& dialog, QTableView&) { dialog.reject(); };
  EXPECT_EQ(grid.Show(t, {}, 5), 5);
}

}  // namespace
}  // namespace shudu
