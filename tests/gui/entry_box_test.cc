// The entry grid: one digit per box, a digit hands the focus on, everything else is refused;
// leaving a box is reported, another window coming forward is not.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <algorithm>
#include <QKeyEvent>
#include <QTest>

#include "gui/board_window.h"
#include "gui/fake_sink.h"
#include "ui/board_screen.h"

namespace shudu {
namespace {

class EntryBoxTest : public testing::Test {
 protected:
  void SetUp() override {
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  EntryBox& Box(int n) { return window.entry(n); }
  void FocusBox(int n) {
    Box(n).setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    sink.log.clear();
  }

  BoardScreen screen;
  FakeSink sink;
  BoardWindow window{screen, sink};
};

TEST_F(EntryBoxTest, DigitIsTakenAndTheFocusMovesOn) {
  FocusBox(5);
  QTest::keyClick(&Box(5), Qt::Key_7, Qt::NoModifier);
  EXPECT_EQ(sink.log, (std::vector<std::string>{"EntryEdited 5 7", "EntryLeft 5"}));
  EXPECT_EQ(Box(5).text(), "7");
  EXPECT_TRUE(Box(6).hasFocus());

  // The last box of a row hands on to the first of the next row, the last box to the first.
  FocusBox(9);
  QTest::keyClick(&Box(9), Qt::Key_0, Qt::KeypadModifier);
  EXPECT_TRUE(Box(10).hasFocus());
  FocusBox(81);
  QTest::keyClick(&Box(81), Qt::Key_3);
  EXPECT_TRUE(Box(1).hasFocus());
  EXPECT_EQ(sink.values[81], 3);
}

TEST_F(EntryBoxTest, EverythingButADigitIsRefusedAtTheKey) {
  sink.values[5] = 4;
  window.Redraw();
  FocusBox(5);
  for (Qt::Key key : {Qt::Key_A, Qt::Key_Space, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Minus,
                      Qt::Key_Period}) {
    QTest::keyClick(&Box(5), key);
  }
  QTest::keyClick(&Box(5), Qt::Key_X, Qt::ControlModifier);  // cut
  QKeyEvent wide(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("五"));
  QApplication::sendEvent(&Box(5), &wide);
  EXPECT_EQ(Box(5).text(), "4");
  EXPECT_TRUE(sink.log.empty());
  EXPECT_TRUE(Box(5).hasFocus());
}

TEST_F(EntryBoxTest, ReadOnlyBoxTakesNoDigit) {
  for (int n = 1; n <= 81; ++n) screen.Entry(n).read_only = true;
  sink.values[20] = 6;
  window.Redraw();
  FocusBox(20);
  QTest::keyClick(&Box(20), Qt::Key_2);
  EXPECT_EQ(Box(20).text(), "6");
  EXPECT_TRUE(sink.log.empty());
  EXPECT_TRUE(Box(20).hasFocus());
}

TEST_F(EntryBoxTest, ArrowsMoveAmongTheBoxesAndLeavingIsReported) {
  FocusBox(41);
  QTest::keyClick(&Box(41), Qt::Key_Down);
  EXPECT_TRUE(Box(50).hasFocus());
  QTest::keyClick(&Box(50), Qt::Key_Left);
  EXPECT_TRUE(Box(49).hasFocus());
  EXPECT_EQ(sink.log, (std::vector<std::string>{"EntryLeft 41", "EntryLeft 50"}));
}

TEST_F(EntryBoxTest, AnotherWindowComingForwardIsNoLeaving) {
  FocusBox(12);
  screen.form5.visible = true;
  window.Redraw();
  window.panel(5).activateWindow();
  QApplication::setActiveWindow(&window.panel(5));
  QApplication::processEvents();
  EXPECT_TRUE(sink.log.empty());
}

TEST_F(EntryBoxTest, PasteAndCopyAreTheBoardsNotTheBoxs) {
  const std::string puzzle(81, '5');
  QApplication::clipboard()->setText(QString::fromStdString(puzzle));
  FocusBox(30);
  QTest::keyClick(&Box(30), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(sink.log, std::vector<std::string>{"Pasted " + puzzle});
  EXPECT_EQ(Box(30).text(), "0");

  sink.copy_text = "53..7....";
  QTest::keyClick(&Box(30), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "53..7....");
  // With the focus on a button the window takes the keys.
  window.button(7).setFocus();
  QApplication::processEvents();
  sink.log.clear();
  QTest::keyClick(&window.button(7), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(sink.log, std::vector<std::string>{"Pasted 53..7...."});
}

TEST_F(EntryBoxTest, ShowsTheValueOfTheBoundTable) {
  // Bound to the library in the same redraw that brings the values: read-only, digits dark,
  // zeros muted.
  for (int n = 1; n <= 81; ++n) {
    sink.values[n] = n % 10;
    screen.Entry(n).read_only = true;
  }
  window.Redraw();
  EXPECT_EQ(Box(1).text(), "1");
  EXPECT_EQ(Box(10).text(), "0");
  EXPECT_EQ(Box(79).text(), "9");
  EXPECT_TRUE(Box(79).isReadOnly());
  // What is drawn: the digit dark, the 0 muted.
  auto darkest = [](EntryBox& box) {
    const QImage image = box.grab().toImage();
    int lightness = 255;
    for (int y = 4; y < image.height() - 4; ++y) {
      for (int x = 4; x < image.width() - 4; ++x) {
        lightness = std::min(lightness, image.pixelColor(x, y).lightness());
      }
    }
    return lightness;
  };
  EXPECT_LT(darkest(Box(79)), 60);
  EXPECT_GT(darkest(Box(10)), 120);
}

}  // namespace
}  // namespace shudu
