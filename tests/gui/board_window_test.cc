// The board window draws the BoardScreen model: every control by name, captions, colours,
// opacity, enabled state; clicks and panel buttons go to the sink, which may change the model.
#include "gui/board_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>

#include "gui/board_layout.h"
#include "gui/fake_sink.h"
#include "gui/pixels.h"
#include "ui/board_screen.h"
#include "ui/colours.h"

namespace shudu {
namespace {

// The tests change the screen directly and then call Redraw, or let the sink change it during a
// report. The window is built from both, so it must stay declared after them.
class BoardWindowTest : public testing::Test {
 protected:
  BoardScreen screen;
  FakeSink sink;
  BoardWindow window{screen, sink};

  template <class W>
  W* Find(const char* name) {
    return window.findChild<W*>(QString::fromUtf8(name));
  }
  // Grabs the board as it would be painted, so the pixel tests work without showing the window.
  QImage BoardImage() { return window.findChild<QWidget*>("Board")->grab().toImage(); }
};

// Accepts only strong blue. Grey (192, 192, 192) fails on red and green, light blue (0, 255, 255)
// on green, so cell backgrounds are not taken for candidate digits.
bool IsBlue(const QColor& c) { return c.blue() > 150 && c.red() < 120 && c.green() < 120; }

TEST_F(BoardWindowTest, EveryControlHasOneWidgetNamedAfterIt) {
  QStringList names;
  for (int code = 11; code <= 99; ++code) {
    if (code % 10 == 0) continue;
    names << QStringLiteral("Label%1").arg(code);
    // A candidate's number is its cell's code with the digit appended: digit 5 of cell 11 is
    // Label115. These run from 111 to 999 and so never meet the cells (11 to 99) or the labels
    // listed below.
    for (int d = 1; d <= 9; ++d) names << QStringLiteral("Label%1").arg(code * 10 + d);
  }
  for (int n :
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40, 50, 60, 70, 80, 100, 101, 102, 103, 104, 105}) {
    names << QStringLiteral("Label%1").arg(n);
  }
  for (int n = 1; n <= 18; ++n) {
    // The buttons run from 1 to 18 with a gap at 9.
    if (n != 9) names << QStringLiteral("Command%1").arg(n);
  }
  for (int n = 1; n <= 81; ++n) names << QStringLiteral("Text%1").arg(n);
  names << "Image1"
        << "Timer1";
  for (const QString& name : names) {
    // Exactly one match catches both a missing control and a name used twice. The search is
    // recursive and the panels have a Label1 of their own, so it also fails if a panel becomes a
    // child of the window. QObject is the type asked for because a timer is no widget.
    EXPECT_EQ(window.findChildren<QObject*>(name).size(), 1) << name.toStdString();
  }
  for (int form = 2; form <= 5; ++form) {
    EXPECT_EQ(window.panel(form).objectName(), QStringLiteral("Form%1").arg(form));
  }
}

TEST_F(BoardWindowTest, DrawsCaptionsColoursAndStatesOfTheModel) {
  EXPECT_EQ(Find<QLabel>("Label4")->text(), QString::fromUtf8("版本号：V2.3"));
  EXPECT_EQ(Find<QPushButton>("Command4")->text(), QString::fromUtf8("退\u3000出"));
  EXPECT_FALSE(Find<QPushButton>("Command6")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>("Command7")->isEnabled());

  screen.Label(50).caption = "骨灰";
  screen.Label(50).text = colour::kPurple;
  screen.Label(102).caption = "7";
  screen.Label(102).background = colour::kLightBlue;
  screen.Button(6).enabled = true;
  screen.Button(17).caption = "程序排序3";
  screen.Label(101).visible = false;
  // Changing the model alone does not touch the widgets; the checks below depend on this call.
  window.Redraw();

  QLabel* grade = Find<QLabel>("Label50");
  EXPECT_EQ(grade->text(), QString::fromUtf8("骨灰"));
  EXPECT_EQ(grade->palette().color(QPalette::WindowText), QColor(128, 0, 128));
  QLabel* swatch = Find<QLabel>("Label102");
  EXPECT_EQ(swatch->palette().color(QPalette::Window), QColor(0, 255, 255));
  EXPECT_TRUE(swatch->autoFillBackground());
  EXPECT_TRUE(Find<QPushButton>("Command6")->isEnabled());
  EXPECT_EQ(Find<QPushButton>("Command17")->text(), QString::fromUtf8("程序排序3"));
  // The window is never shown in this test, so isVisible() would be false for every label.
  // isVisibleTo() asks whether this one would show if the window did.
  EXPECT_FALSE(Find<QLabel>("Label101")->isVisibleTo(&window));
}

TEST_F(BoardWindowTest, TransparentCellShowsItsCandidatesAndOpaqueCellHidesThem) {
  // Cell 11: empty and transparent, candidate 5 eliminated. Cell 12: a given, opaque grey.
  screen.Candidate(11, 5).caption = " ";
  screen.Cell(12).caption = "8";
  screen.Cell(12).background = colour::kGrey;
  screen.Cell(12).opaque = true;
  // Cell 13: after a failed solve, opaque yellow with no digit.
  screen.Cell(13).background = colour::kYellow;
  screen.Cell(13).opaque = true;
  window.Redraw();
  const QImage image = BoardImage();

  // The exact number of blue pixels depends on font and smoothing, so a few are enough to prove
  // that the digit was drawn.
  EXPECT_GT(CountPixels(image, CandidateRect(1, 1, 1), IsBlue), 3);
  EXPECT_GT(CountPixels(image, CandidateRect(1, 1, 9), IsBlue), 3);
  EXPECT_EQ(CountPixels(image, CandidateRect(1, 1, 5), IsBlue), 0);
  // The candidates of cells 12 and 13 were not blanked in the model, so only the opaque background
  // can be what hides them.
  for (int d = 1; d <= 9; ++d) {
    EXPECT_EQ(CountPixels(image, CandidateRect(1, 2, d), IsBlue), 0) << d;
    EXPECT_EQ(CountPixels(image, CandidateRect(1, 3, d), IsBlue), 0) << d;
  }
  // Cuts 14 pixels off the right and bottom of candidate 1's area. What remains lies at the cell's
  // top left, away from the large digit, so each of its pixels must be plain grey.
  const QRect corner = CandidateRect(1, 2, 1).adjusted(0, 0, -14, -14);
  EXPECT_EQ(CountPixels(image, corner, [](QColor c) { return c == QColor(192, 192, 192); }),
            corner.width() * corner.height());
  // With no digit in cell 13, even the area in its middle must be yellow throughout.
  const QRect yellow = CandidateRect(1, 3, 5);
  EXPECT_EQ(CountPixels(image, yellow, [](QColor c) { return c == QColor(255, 255, 0); }),
            yellow.width() * yellow.height());
  // The given's digit is drawn in black over the grey.
  const QRect cell(layout::CellOffset(1), layout::CellOffset(0), layout::kCell, layout::kCell);
  // CellOffset counts from 0 and QRect takes x first, so row 1, column 2 becomes offsets 1 and 0.
  EXPECT_GT(CountPixels(image, cell, [](QColor c) { return c.lightness() < 60; }), 20);
}

TEST_F(BoardWindowTest, ClicksReachTheSinkAndTheWindowRedrawsWhatTheyChanged) {
  screen.Button(6).enabled = true;
  window.Redraw();
  // The hook runs inside the report, while the click is still being handled. The test does not
  // call Redraw afterwards, so the new texts below show that the window redraws by itself once the
  // sink returns.
  sink.on_report = [&](const std::string& report) {
    if (report == "Clicked Command6") {
      screen.Label(50).caption = "容易";
      screen.Button(6).enabled = false;
      screen.form2.label1.caption = "    计算完成，这题简单，";
      screen.form2.visible = true;
    }
  };
  Find<QPushButton>("Command6")->click();
  // The whole log is compared, so the panel that opens as a result must not report anything
  // itself.
  EXPECT_EQ(sink.log, std::vector<std::string>{"Clicked Command6"});
  EXPECT_EQ(Find<QLabel>("Label50")->text(), QString::fromUtf8("容易"));
  EXPECT_FALSE(Find<QPushButton>("Command6")->isEnabled());
  PanelWindow& form2 = window.panel(2);
  EXPECT_TRUE(form2.isVisible());
  EXPECT_EQ(form2.findChild<QLabel*>("Label1")->text(),
            QString::fromUtf8("    计算完成，这题简单，"));

  // Replaces the first hook. The panel's button does not hide the panel; that happens only because
  // the model changes here and is drawn again.
  sink.on_report = [&](const std::string& report) {
    if (report == "PanelClicked 2 1") screen.form2.visible = false;
  };
  form2.findChild<QPushButton*>("Command1")->click();
  EXPECT_EQ(sink.log.back(), "PanelClicked 2 1");
  EXPECT_FALSE(form2.isVisible());
}

TEST_F(BoardWindowTest, CloseFromTheDesktopIsReportedAsShutdown) {
  window.show();
  window.close();
  // Closing must be reported once and as nothing else: no entry for a box left or a button clicked
  // may slip in.
  EXPECT_EQ(sink.log, std::vector<std::string>{"CloseRequested"});
}

TEST_F(BoardWindowTest, WindowIsFramelessFixedAndNothingOverlaps) {
  EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  // Fits a 1024 × 768 screen with room for a task bar.
  EXPECT_LE(window.width(), 1024);
  EXPECT_LE(window.height(), 768 - 48);
  // Every label, button and entry box outside the board lies inside the window and clear of
  // every other one.
  QList<QWidget*> widgets;
  // Direct children only, because widgets nested in another one share its area by design and have
  // positions relative to it.
  for (QWidget* w : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w->objectName() != "Image1" && !w->objectName().isEmpty()) widgets << w;
  }
  for (QWidget* a : widgets) {
    EXPECT_TRUE(window.rect().contains(a->geometry())) << a->objectName().toStdString();
    for (QWidget* b : widgets) {
      // Rectangles that merely touch do not intersect. Each pair is met in both orders, so one
      // overlap gives two failures.
      if (a != b && a->geometry().intersects(b->geometry())) {
        ADD_FAILURE() << a->objectName().toStdString() << " overlaps "
                      << b->objectName().toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace shudu

namespace shudu {
namespace {

// A command that paints at once lets timers run; a click they deliver then must not start a
// second command inside the first.
TEST(BoardWindowCommands, NoCommandRunsInsideAnother) {
  // Measures nesting: depth is the number of Clicked calls running at the moment, deepest the
  // highest value it reached. A click delivered inside another would make deepest 2.
  struct Sink : NullCommandSink {
    BoardWindow* window = nullptr;
    int depth = 0, deepest = 0, calls = 0;
    void Clicked(std::string_view) override {
      ++calls;
      ++depth;
      deepest = std::max(deepest, depth);
      // Only the first call sets the timer and waits; otherwise the click it delivers would set
      // another in turn.
      if (calls == 1) {
        // A timer of 0 ms fires as soon as events are handled, which is during the wait below,
        // with this call still unfinished.
        QTimer::singleShot(0, window,
                           [this] { window->findChild<QPushButton*>("Command7")->click(); });
        QTest::qWait(20);  // what a long command's RedrawNow would let through
        window->RedrawNow();
      }
      --depth;
    }
  } sink;
  BoardScreen screen;
  BoardWindow window(screen, sink);
  // The sink has to exist before the window that takes it, so the pointer back is set afterwards
  // and before the first click.
  sink.window = &window;
  window.findChild<QPushButton*>("Command7")->click();
  // Gives a click that was held back the chance to run. The number of calls is not checked, so the
  // test accepts it being dropped as well as being run later.
  QApplication::processEvents();
  EXPECT_EQ(sink.deepest, 1);
  // The busy state must end with the command, or later clicks would be taken for nested ones.
  EXPECT_FALSE(window.busy());
}

}  // namespace
}  // namespace shudu
