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
#include <fstream>
#include <memory>
#include <string>

#include "commands/common.h"
#include "gui/board_layout.h"
#include "gui/board_picture.h"
#include "gui/board_window.h"
#include "gui/command_sink.h"
#include "session/session.h"
#include "solver/quick_solve.h"
#include "teaching/finding_display.h"
#include "teaching/step_teaching.h"

namespace shudu {
namespace {

std::vector<std::string> HardPuzzles() {
  std::ifstream in(std::string(SHUDU_SOURCE_DIR) + "/data/hard.txt");
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) {
    if (line.size() >= 81 && line[0] != '#') out.push_back(line.substr(0, 81));
  }
  return out;
}

// A session at the first technique step of display type 17 that a puzzle of the data reaches
// by step teaching.
std::unique_ptr<Session> AtPatternStep() {
  for (const std::string& puzzle : HardPuzzles()) {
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

QRect CandidateRect(int code, int d) {
  const int third = layout::kCell / 3;
  return QRect(layout::CellOffset(code % 10 - 1) + (d - 1) % 3 * third,
               layout::CellOffset(code / 10 - 1) + (d - 1) / 3 * third, third, third);
}

template <class F>
int CountPixels(const QImage& image, QRect rect, F test) {
  int n = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) n += test(image.pixelColor(x, y)) ? 1 : 0;
  }
  return n;
}

bool Near(const QColor& c, Rgb want) {
  return std::abs(c.red() - want.r) < 40 && std::abs(c.green() - want.g) < 40 &&
         std::abs(c.blue() - want.b) < 40;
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

  int pattern = 0;
  int removed = 0;
  for (int n = 1; n <= 81; ++n) {
    const int code = CodeOfRecord(n);
    if (s->board.cells.Record(n).c[0] != 0) continue;
    for (int d = 1; d <= 9; ++d) {
      const Control& c = s->screen.Candidate(code, d);
      const QRect rect = CandidateRect(code, d);
      const int area = rect.width() * rect.height();
      if (c.background == colour::kLightBlue) {
        ++pattern;
        EXPECT_GT(CountPixels(board, rect, [](QColor p) { return Near(p, colour::kLightBlue); }),
                  area / 2)
            << "pattern candidate " << code << d;
      } else if (c.text == colour::kOrange && c.background == colour::kYellow) {
        ++removed;
        EXPECT_GT(CountPixels(board, rect, [](QColor p) { return Near(p, colour::kYellow); }),
                  area / 2)
            << "removed candidate " << code << d;
        EXPECT_GT(CountPixels(board, rect, [](QColor p) { return Near(p, colour::kOrange); }), 0)
            << "removed candidate " << code << d;
      }
    }
  }
  EXPECT_GT(pattern, 0);
  EXPECT_GT(removed, 0);

  // Legend: the removed digit on light blue and orange on yellow, with their titles.
  const QImage removed_swatch = window.label(102).grab().toImage();
  const QImage orange_swatch = window.label(104).grab().toImage();
  EXPECT_GT(CountPixels(removed_swatch, removed_swatch.rect(),
                        [](QColor p) { return Near(p, colour::kLightBlue); }),
            removed_swatch.width() * removed_swatch.height() / 3);
  EXPECT_GT(CountPixels(orange_swatch, orange_swatch.rect(),
                        [](QColor p) { return Near(p, colour::kYellow); }),
            orange_swatch.width() * orange_swatch.height() / 3);
  EXPECT_GT(CountPixels(orange_swatch, orange_swatch.rect(),
                        [](QColor p) { return Near(p, colour::kOrange); }),
            0);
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
  auto scaled = [](QRect r) {
    return QRect(r.topLeft() * kPictureScale, r.size() * kPictureScale);
  };
  int pattern = 0;
  int removed = 0;
  for (int n = 1; n <= 81; ++n) {
    const int code = CodeOfRecord(n);
    if (s->board.cells.Record(n).c[0] != 0) continue;
    for (int d = 1; d <= 9; ++d) {
      const Control& c = s->screen.Candidate(code, d);
      const QRect rect = scaled(CandidateRect(code, d));
      const int area = rect.width() * rect.height();
      if (c.background == colour::kLightBlue) {
        ++pattern;
        EXPECT_GT(CountPixels(picture, rect, [](QColor p) { return Near(p, colour::kLightBlue); }),
                  area / 2)
            << "pattern candidate " << code << d;
      } else if (c.text == colour::kOrange && c.background == colour::kYellow) {
        ++removed;
        EXPECT_GT(CountPixels(picture, rect, [](QColor p) { return Near(p, colour::kYellow); }),
                  area / 2)
            << "removed candidate " << code << d;
        EXPECT_GT(CountPixels(picture, rect, [](QColor p) { return Near(p, colour::kOrange); }), 0)
            << "removed candidate " << code << d;
      }
    }
  }
  EXPECT_GT(pattern, 0);
  EXPECT_GT(removed, 0);
  // A given shows grey, and the strip under the board names the technique.
  for (int n = 1; n <= 81; ++n) {
    if (s->screen.Cell(CodeOfRecord(n)).background != colour::kGrey) continue;
    const int code = CodeOfRecord(n);
    const QRect cell =
        scaled(QRect(layout::CellOffset(code % 10 - 1), layout::CellOffset(code / 10 - 1),
                     layout::kCell, layout::kCell));
    EXPECT_GT(CountPixels(picture, cell, [](QColor p) { return Near(p, colour::kGrey); }),
              cell.width() * cell.height() / 2);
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
    EXPECT_GT(CountPixels(page, page.rect(), [](QColor p) { return Near(p, colour::kLightBlue); }),
              0)
        << name.toStdString();
  }

  // A file that cannot be written is told in the message panel.
  EXPECT_FALSE(window.SavePictureTo(dir.filePath("no such folder/board.png")));
  EXPECT_TRUE(s->screen.form2.visible);
  EXPECT_EQ(s->screen.form2.label1.caption, "无法写入文件：");
  EXPECT_NE(s->screen.form2.label2.caption.find("board.png"), std::string::npos);
}

}  // namespace
}  // namespace shudu
