// The window over a real session: restart and quick solve clicked by object name, checked on
// the widgets.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "app/session_sink.h"
#include "gui/board_window.h"
#include "gui/entry_box.h"
#include "gui/panel_window.h"
#include "session/session.h"

namespace shudu {
namespace {

// Stands in for the modal grid and answers at once with the record it was opened on, so a command
// that shows the library finishes without a user.
class NoGrid : public GridDialog {
 public:
  int Show(DbfTable&, const std::vector<std::string>&, int current) override { return current; }
};

class BoardFlowTest : public testing::Test {
 protected:
  // The order of these members matters: the sink is built from the session and the grid, the
  // window from the session's screen and the sink. Members are destroyed in reverse, so the window
  // goes first.
  std::unique_ptr<Session> session = Session::InMemory();
  NoGrid grid;
  SessionSink sink{*session, grid};
  BoardWindow window{session->screen, sink};

  QLabel* Label(int number) {
    return window.findChild<QLabel*>(QStringLiteral("Label%1").arg(number));
  }
  QPushButton* Button(int number) {
    return window.findChild<QPushButton*>(QStringLiteral("Command%1").arg(number));
  }
};

TEST_F(BoardFlowTest, RestartThenQuickSolveFillTheBoard) {
  Button(7)->click();
  int givens = 0;
  for (int code = 11; code <= 99; ++code) {
    // A cell's code is row * 10 + column, so 20, 30 … 90 name no cell; of the 89 codes from 11 to
    // 99, 81 remain.
    if (code % 10 == 0) continue;
    QLabel* cell = Label(code);
    if (!cell->text().isEmpty()) {
      ++givens;
      EXPECT_TRUE(cell->autoFillBackground()) << code;
      EXPECT_EQ(cell->palette().color(QPalette::Window), QColor(192, 192, 192)) << code;
    } else {
      EXPECT_FALSE(cell->autoFillBackground()) << code;
    }
  }
  // A standard sudoku needs at least 17 givens to have a single solution.
  EXPECT_GT(givens, 16);
  // Label30 counts the filled cells: the givens now, 81 after the solve below.
  EXPECT_EQ(Label(30)->text(), QString::number(givens));
  EXPECT_TRUE(Button(6)->isEnabled());
  EXPECT_FALSE(Button(7)->isEnabled());

  Button(6)->click();
  for (int code = 11; code <= 99; ++code) {
    if (code % 10 == 0) continue;
    EXPECT_EQ(Label(code)->text().size(), 1) << code;
    EXPECT_TRUE(Label(code)->autoFillBackground()) << code;
  }
  EXPECT_EQ(Label(30)->text(), "81");
  EXPECT_FALSE(Label(50)->text().isEmpty());
  EXPECT_FALSE(Button(6)->isEnabled());
  EXPECT_TRUE(Button(7)->isEnabled());
  PanelWindow& form2 = window.panel(2);
  EXPECT_TRUE(form2.isVisible());
  EXPECT_TRUE(form2.findChild<QLabel*>("Label1")->text().contains(QString::fromUtf8("计算完成")));

  // Closing the message keeps line 1 and clears line 2.
  const QString line1 = form2.findChild<QLabel*>("Label1")->text();
  form2.findChild<QPushButton*>("Command1")->click();
  EXPECT_FALSE(form2.isVisible());
  EXPECT_EQ(form2.findChild<QLabel*>("Label1")->text(), line1);
  EXPECT_TRUE(form2.findChild<QLabel*>("Label2")->text().isEmpty());
}

TEST_F(BoardFlowTest, LibraryTeachingAndEntryButtonsReachTheirCommands) {
  Button(11)->click();  // the grid closes on the record it opened on
  const QString first = Label(10)->text();
  ASSERT_FALSE(first.isEmpty());
  ASSERT_TRUE(Button(13)->isEnabled());
  Button(13)->click();
  // This holds only while neighbouring library records show different texts in Label10.
  EXPECT_NE(Label(10)->text(), first);

  ASSERT_TRUE(Button(5)->isEnabled());
  Button(5)->click();
  EXPECT_FALSE(Label(100)->text().isEmpty());
  EXPECT_FALSE(Label(101)->text().isEmpty());

  Button(3)->click();  // clear: the boxes edit the entry grid again
  for (int code : {11, 55, 99}) EXPECT_TRUE(Label(code)->text().isEmpty()) << code;
  EntryBox& box = window.entry(41);
  EXPECT_FALSE(box.isReadOnly());
  // An empty entry box shows "0", whereas an empty cell label on the board shows no text at all.
  EXPECT_EQ(box.text(), "0");
}

}  // namespace
}  // namespace shudu
