// A screenshot of the board window at a technique step of step teaching: the pattern cells'
// candidates on light blue, the removed candidates orange on yellow, and the legend swatches.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <string>

#include "commands/common.h"
#include "gui/board_layout.h"
#include "gui/board_picture.h"
#include "gui/board_window.h"
#include "gui/command_sink.h"
#include "gui/pixels.h"
#include "session/session.h"
#include "solver/quick_solve.h"
#include "support/brute_force.h"
#include "teaching/finding_display.h"
#include "teaching/step_teaching.h"

namespace shudu {
namespace {

// A session at the first technique step of display type 17 that a puzzle of the data reaches
// by step teaching.
std::unique_ptr<Session> AtPatternStep() {
  for (const std::string& puzzle :
       testing::ReadPuzzleLines(std::string(SHUDU_SOURCE_DIR) + "/data/hard.txt")) {
    std::unique_ptr<Session> s = Session::InMemory();
    PuzzleValues values{};
    for (int i = 0; i < 81; ++i) values[i] = puzzle[i] - '0';
    s->library.SetValues(*s->library.Marked(), values);
    ShowChosenPuzzle(*s, ButtonEvent::kChoose);
    for (int click = 0; click < 200 && s->screen.Button(5).enabled; ++click) {
      StepTeaching(*s);
      if (s->vars.last_display_type == kDisplayCells) return s;
    }
  }
  return nullptr;
}

bool Near(const QColor& c, Rgb want) {
  return std::abs(c.red() - want.r) < 40 && std::abs(c.green() - want.g) < 40 &&
         std::abs(c.blue() - want.b) < 40;
}

// Pixels in `rect` of `image` close to `want`.
int CountNear(const QImage& image, QRect rect, Rgb want) {
  return CountPixels(image, rect, [&](QColor p) { return Near(p, want); });
}

QRect Scaled(QRect r, int scale) { return QRect(r.topLeft() * scale, r.size() * scale); }

// Every pattern candidate of the model drawn on light blue in `image`, every removed one orange
// on yellow, and at least one of each: `image` is the board drawn `scale` times its size.
void ExpectPatternAndRemovalColours(const Session& s, const QImage& image, int scale) {
  int pattern = 0;
  int removed = 0;
  for (int n = 1; n <= 81; ++n) {
    const int code = CodeOfRecord(n);
    if (s.board.cells.Record(n).c[0] != 0) continue;
    for (int d = 1; d <= 9; ++d) {
      const Control& c = s.screen.Candidate(code, d);
      const QRect rect = Scaled(CandidateRect(code / 10, code % 10, d), scale);
      const int area = rect.width() * rect.height();
      if (c.background == colour::kLightBlue) {
        ++pattern;
        EXPECT_GT(CountNear(image, rect, colour::kLightBlue), area / 2)
            << "pattern candidate " << code << d;
      } else if (c.text == colour::kOrange && c.background == colour::kYellow) {
        ++removed;
        EXPECT_GT(CountNear(image, rect, colour::kYellow), area / 2)
            << "removed candidate " << code << d;
        EXPECT_GT(CountNear(image, rect, colour::kOrange), 0) << "removed candidate " << code << d;
      }
    }
  }
  EXPECT_GT(pattern, 0);
  EXPECT_GT(removed, 0);
}

TEST(TeachingScreenshot, TechniqueStepShowsPatternRemovalsAndLegend) {
  std::unique_ptr<Session> s = AtPatternStep();
  ASSERT_NE(s, nullptr) << "no puzzle of the data reaches a type 17 technique step";
  s->screen.splash.visible = false;  // the picture is of the board, not of the start picture
  NullCommandSink sink;
  BoardWindow window(s->screen, sink);
  window.Redraw();
  const QImage board = window.findChild<QWidget*>("Board")->grab().toImage();
  window.grab().save("teaching_technique_step.png");

  ExpectPatternAndRemovalColours(*s, board, 1);

  // Legend: the removed digit on light blue and orange on yellow, with their titles.
  const QImage removed_swatch = window.label(102).grab().toImage();
  const QImage orange_swatch = window.label(104).grab().toImage();
  EXPECT_GT(CountNear(removed_swatch, removed_swatch.rect(), colour::kLightBlue),
            removed_swatch.width() * removed_swatch.height() / 3);
  EXPECT_GT(CountNear(orange_swatch, orange_swatch.rect(), colour::kYellow),
            orange_swatch.width() * orange_swatch.height() / 3);
  EXPECT_GT(CountNear(orange_swatch, orange_swatch.rect(), colour::kOrange), 0);
  EXPECT_FALSE(window.label(102).text().isEmpty());
  EXPECT_EQ(window.label(103).text(), QString::fromUtf8("已知数"));
  EXPECT_EQ(window.label(105).text(), QString::fromUtf8("摒除数"));
}

// The same step as a picture: drawn from the model at print resolution, the pattern and
// removal colours where the candidates are; as a PDF page that pdftoppm can turn into an image.
TEST(TeachingScreenshot, PictureOfATechniqueStepAsPngAndPdf) {
  std::unique_ptr<Session> s = AtPatternStep();
  ASSERT_NE(s, nullptr) << "no puzzle of the data reaches a type 17 technique step";
  s->screen.splash.visible = false;
  NullCommandSink sink;
  BoardWindow window(s->screen, sink);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());

  const QString png = dir.filePath("board.png");
  ASSERT_TRUE(window.SavePictureTo(png));
  const QImage picture(png);
  picture.save("teaching_step_picture.png");  // beside the screenshot, for a look by eye
  ASSERT_EQ(picture.size(), BoardPictureSize() * kPictureScale);
  EXPECT_NEAR(picture.dotsPerMeterX() * 0.0254, kPictureDpi, 1);
  ExpectPatternAndRemovalColours(*s, picture, kPictureScale);
  // A given shows grey, and the strip under the board names the technique.
  for (int n = 1; n <= 81; ++n) {
    if (s->screen.Cell(CodeOfRecord(n)).background != colour::kGrey) continue;
    const int code = CodeOfRecord(n);
    const QRect cell =
        Scaled(QRect(layout::CellOffset(code % 10 - 1), layout::CellOffset(code / 10 - 1),
                     layout::kCell, layout::kCell),
               kPictureScale);
    EXPECT_GT(CountNear(picture, cell, colour::kGrey), cell.width() * cell.height() / 2);
    break;
  }
  const QRect strip(0, layout::kBoardSide * kPictureScale, picture.width(),
                    picture.height() - layout::kBoardSide * kPictureScale);
  EXPECT_GT(CountPixels(picture, strip, [](QColor p) { return p.lightness() < 128; }), 100);

  // A PDF by its name, and a print to a PDF printer: both pages open in pdftoppm, A4 at 40 dots
  // per inch with the pattern's light blue on them.
  const QString pdf = dir.filePath("board.pdf");
  ASSERT_TRUE(window.SavePictureTo(pdf));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setOutputFileName(dir.filePath("printed.pdf"));
  ASSERT_TRUE(window.PrintTo(printer));
  const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
  if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  for (const QString& name : {QString("board"), QString("printed")}) {
    QProcess process;
    process.start(pdftoppm, {"-png", "-r", "40", "-singlefile", dir.filePath(name + ".pdf"),
                             dir.filePath(name)});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QImage page(dir.filePath(name + ".png"));
    ASSERT_FALSE(page.isNull()) << name.toStdString();
    EXPECT_NEAR(page.width(), 331, 3) << name.toStdString();
    EXPECT_GT(CountNear(page, page.rect(), colour::kLightBlue), 0) << name.toStdString();
  }

  // A file that cannot be written is told in the message panel.
  EXPECT_FALSE(window.SavePictureTo(dir.filePath("no such folder/board.png")));
  EXPECT_TRUE(s->screen.form2.visible);
  EXPECT_EQ(s->screen.form2.label1.caption, "无法写入文件：");
  EXPECT_NE(s->screen.form2.label2.caption.find("board.png"), std::string::npos);
}

}  // namespace
}  // namespace shudu
