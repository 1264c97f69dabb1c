// Panels Form2 … Form5 and the start picture: sizes within their limits, drawn from the model,
// shown and hidden with it; the texts the program puts on them fit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include "gui/board_window.h"
#include "gui/fake_sink.h"
#include "gui/splash_image.h"
#include "solver/default_catalogue.h"
#include "ui/board_screen.h"
#include "ui/repaint.h"

namespace shudu {
namespace {

// No test here shows the main window itself: panels and picture appear through the model's visible
// flags and a Redraw.
class PanelsTest : public testing::Test {
 protected:
  BoardScreen screen;
  FakeSink sink;
  BoardWindow window{screen, sink};
};

TEST_F(PanelsTest, SizesStayWithinTheirLimits) {
  struct Limit {
    int form, width, height;
  };
  // These are upper limits, not exact sizes. Form5 has none here and is checked only for its
  // window flags and state.
  for (Limit l : {Limit{2, 312, 122}, Limit{3, 312, 122}, Limit{4, 312, 134}}) {
    const QSize size = window.panel(l.form).size();
    EXPECT_LE(size.width(), l.width) << "Form" << l.form;
    EXPECT_LE(size.height(), l.height) << "Form" << l.form;
    // Equal minimum and maximum sizes mean that the panel cannot be resized.
    EXPECT_EQ(window.panel(l.form).minimumSize(), window.panel(l.form).maximumSize());
  }
  for (int form = 2; form <= 5; ++form) {
    const Qt::WindowFlags flags = window.panel(form).windowFlags();
    EXPECT_TRUE(flags & Qt::FramelessWindowHint) << form;
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint) << form;
    EXPECT_FALSE(window.panel(form).isModal()) << form;
    EXPECT_FALSE(window.panel(form).isVisible()) << form;
  }
}

// Esc answers a panel as its cancel button, Enter as its first button.
TEST_F(PanelsTest, EscCancelsAndEnterActsAsTheFirstButton) {
  struct Case {
    int form;
    Qt::Key key;
    const char* report;
  };
  // Form2 is answered by command 1 for both keys, while Form3 tells them apart: Esc gives 2, Enter
  // gives 1. Qt names the main key Key_Return and the keypad's Key_Enter, so both are tried.
  const Case cases[] = {
      {2, Qt::Key_Escape, "PanelClicked 2 1"}, {2, Qt::Key_Return, "PanelClicked 2 1"},
      {3, Qt::Key_Escape, "PanelClicked 3 2"}, {3, Qt::Key_Return, "PanelClicked 3 1"},
      {3, Qt::Key_Enter, "PanelClicked 3 1"},  {4, Qt::Key_Escape, "PanelClicked 4 2"},
      {5, Qt::Key_Escape, "PanelClicked 5 2"},
  };
  // All four panels stay open through the loop, since this sink has no hook that would hide one
  // after its report.
  screen.form2.visible = screen.form3.visible = screen.form4.visible = screen.form5.visible = true;
  window.Redraw();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    sink.log.clear();
    QTest::keyClick(&window.panel(c.form), c.key);
    EXPECT_EQ(sink.log, std::vector<std::string>{c.report});
  }
  // A disabled button does not answer.
  screen.form3.command1.enabled = false;
  // The key looks at the button's enabled state, which reaches the widget only through this
  // redraw.
  window.Redraw();
  sink.log.clear();
  QTest::keyClick(&window.panel(3), Qt::Key_Return);
  EXPECT_TRUE(sink.log.empty());
}

TEST_F(PanelsTest, MessagePanelShowsTwoLinesInTheirColours) {
  ShowMessage(screen, "    计算完成，这题很难，", colour::kSuccess,
              "               怎么样，我还行吧。", colour::kSuccess);
  window.Redraw();
  PanelWindow& form2 = window.panel(2);
  ASSERT_TRUE(form2.isVisible());
  QLabel* line1 = form2.findChild<QLabel*>("Label1");
  QLabel* line2 = form2.findChild<QLabel*>("Label2");
  EXPECT_EQ(line1->text(), QString::fromUtf8("    计算完成，这题很难，"));
  EXPECT_EQ(line2->text(), QString::fromUtf8("               怎么样，我还行吧。"));
  EXPECT_EQ(line1->palette().color(QPalette::WindowText), QColor(255, 0, 128));
  EXPECT_EQ(form2.findChild<QPushButton*>("Command1")->text(), QString::fromUtf8("关  闭"));
  // Centred on the screen.
  const QRect area = form2.screen()->availableGeometry();
  // Adds the horizontal and vertical distance of the two centres. Up to 2 pixels are allowed
  // because the centre of an even size has to be rounded.
  EXPECT_LE((form2.frameGeometry().center() - area.center()).manhattanLength(), 2);

  screen.form2.visible = false;
  window.Redraw();
  EXPECT_FALSE(form2.isVisible());

  // A line longer than the panel keeps both ends and shows whole as a tool tip.
  const std::string path = "/home/user/shudu/" + std::string(60, 'x') + "/表21.dbf: disk full";
  ShowMessage(screen, "保存失败：", path, colour::kPurple);
  window.Redraw();
  EXPECT_TRUE(line2->text().startsWith("/home/user"));
  EXPECT_TRUE(line2->text().endsWith("disk full"));
  // Measured in the label's own font, so this proves that the text was really shortened and is not
  // just cut off at the edge.
  EXPECT_LE(QFontMetrics(line2->font()).horizontalAdvance(line2->text()), line2->width());
  EXPECT_EQ(line2->toolTip(), QString::fromStdString(path));
  EXPECT_TRUE(line1->toolTip().isEmpty());
}

TEST_F(PanelsTest, ConfirmationsAndNotesReportTheirButtons) {
  screen.form3.label2.caption = "确定要删除这道数独题吗？";
  screen.form3.visible = true;
  screen.form4.visible = true;
  screen.form5.visible = true;
  window.Redraw();
  window.panel(3).findChild<QPushButton*>("Command1")->click();
  window.panel(3).findChild<QPushButton*>("Command2")->click();
  window.panel(4).findChild<QPushButton*>("Command1")->click();
  window.panel(5).findChild<QPushButton*>("Command2")->click();
  // A click on the panel's bare surface, near its corner, is reported as command 0, a number that
  // belongs to no button.
  QTest::mouseClick(&window.panel(5), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
  // Comparing the whole log checks the order too, and that no click is reported twice.
  EXPECT_EQ(sink.log,
            (std::vector<std::string>{"PanelClicked 3 1", "PanelClicked 3 2", "PanelClicked 4 1",
                                      "PanelClicked 5 2", "PanelClicked 5 0"}));
  EXPECT_EQ(window.panel(3).findChild<QLabel*>("Label2")->text(),
            QString::fromUtf8("确定要删除这道数独题吗？"));
  // The notes: our own text, with the technique list.
  const QString notes = window.panel(5).findChild<QTextBrowser*>("Notes")->toPlainText();
  for (const char* part : {"使用说明", "颜色的含义", "难度的计算", "区块摒除法", "Sue de Coq"}) {
    EXPECT_TRUE(notes.contains(QString::fromUtf8(part))) << part;
  }
  // Every technique of the built-in catalogue, with its level, in its order; and what becomes
  // of the one without a program.
  qsizetype at = 0;
  // Each search starts where the previous row was found, so a row listed before its predecessor is
  // not found and fails. If rows were found at 100 and 160, the next must lie at 160 or later. A
  // missing row leaves the start unchanged, so it does not make the following rows fail as well.
  for (const CatalogueRow& row : DefaultCatalogue()) {
    // In the notes' plain text the level, the name and the English name stand on three successive
    // lines, so all three must match together.
    const QString line =
        QString::fromStdString(row.技巧级别 + "\n" + row.技巧名 + "\n" + row.英文名);
    const qsizetype found = notes.indexOf(line, at);
    EXPECT_GE(found, 0) << row.程序名 << " " << row.技巧名;
    if (found >= 0) at = found;
  }
  EXPECT_TRUE(notes.contains(QString::fromUtf8("关键数删除法 本版本没有它的程序"))) << "程序59";
}

// The longest texts the commands put into each label still fit it at the default font.
TEST_F(PanelsTest, LongestTextsFitTheirLabels) {
  // The root is needed because names repeat between windows: Label1 is on the board and on Form2,
  // with different widths.
  struct Case {
    QWidget* root;
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {&window, "Label6", "67。Three-Line Fish with One or Two Fins"},
      {&window, "Label101", "67。非完全约束集合删除法"},
      {&window, "Label100", "高级技巧："},
      {&window, "Label70", "非完全约束集合删除法"},
      {&window, "Label10", "12345678"},
      {&window, "Label103", "已摒除数"},
      {&window, "Label1", "标准数独"},
      {&window.panel(2), "Label1", "这题有点难，正在最后一个程序计算，"},
      {&window.panel(2), "Label1", "对不起,算不出来,待升级新版本试试。"},
      {&window.panel(2), "Label2", "                   再来一题试试。"},
      {&window.panel(2), "Label2", "　　（计算中请不要其他操作。）"},
  };
  for (const Case& c : cases) {
    QLabel* label = c.root->findChild<QLabel*>(c.name);
    // Stops the test on a wrong name, since the next line uses the label.
    ASSERT_NE(label, nullptr) << c.name;
    // The width in pixels, not characters: Chinese and Latin texts of equal length differ greatly.
    const int advance = QFontMetrics(label->font()).horizontalAdvance(QString::fromUtf8(c.text));
    EXPECT_LE(advance, label->width()) << c.name << " " << c.text;
  }
  for (QPushButton* button : window.findChildren<QPushButton*>()) {
    const int advance = QFontMetrics(button->font()).horizontalAdvance(button->text());
    // Button captions are taken as the fresh model sets them, with 12 pixels to spare for the
    // frame. A caption that a command sets later is not covered.
    EXPECT_LE(advance + 12, button->width()) << button->objectName().toStdString();
  }
}

TEST_F(PanelsTest, StartPictureShowsAndAClickHidesIt) {
  // Has to come before the board is built. The fixture's window already exists by now, so the test
  // makes a model and board of its own; only the sink is shared.
  InstallFormSearchPath(QStringLiteral(SHUDU_SOURCE_DIR), QString());
  BoardScreen fresh;
  BoardWindow board(fresh, sink);
  SplashImage& image = board.splash();
  ASSERT_TRUE(image.has_picture());
  EXPECT_TRUE(image.isVisibleTo(&board));
  EXPECT_EQ(image.size(), QSize(Splash::kStartWidth, Splash::kStartHeight));
  EXPECT_EQ(board.findChild<QTimer*>("Timer1")->interval(), 3000);
  // The window follows the model: the handler of the click hides the picture, the timer's
  // handler shrinks it.
  sink.on_report = [&](const std::string& report) {
    // Both handlers change only the model; the sizes and the interval checked below reach the
    // widgets through the redraw that follows each report.
    if (report == "SplashClicked") fresh.splash.visible = false;
    if (report == "SplashTicked") {
      fresh.splash.width -= 30;
      fresh.splash.height -= 20;
      fresh.splash.interval_ms = 50;
    }
  };
  // Emits the timer's signal by name, so the test need not wait the 3000 ms. One tick takes 30 by
  // 20 pixels off the start size and shortens the interval to 50 ms.
  QMetaObject::invokeMethod(board.findChild<QTimer*>("Timer1"), "timeout");
  EXPECT_EQ(image.size(), QSize(Splash::kStartWidth - 30, Splash::kStartHeight - 20));
  EXPECT_EQ(board.findChild<QTimer*>("Timer1")->interval(), 50);
  QTest::mouseClick(&image, Qt::LeftButton);
  EXPECT_EQ(sink.log.back(), "SplashClicked");
  // The board itself is not shown, so the picture's visibility is asked relative to it.
  EXPECT_FALSE(image.isVisibleTo(&board));
  // Other tests draw boards without the picture.
  QDir::setSearchPaths("form", {});
}

}  // namespace
}  // namespace shudu
