/*
 * Draws the board model as a picture for an image, a PDF file or a printer. The three outputs
 * differ in their paint device and target rectangle, and all meet in PaintBoardPicture, which fits
 * the drawing into the target and hands over to PaintInWindowPixels. That function works in plain
 * window pixels, so the scaling stays in the painter's transform. The model is only read, and
 * failure to start or finish a page comes back as false.
 */
#include "gui/board_picture.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>

#include "gui/board_layout.h"
#include "gui/control_style.h"
#include "gui/gui_texts.h"

namespace shudu {

namespace {

const QColor kPaper(255, 255, 255);
// Both line colours have the same values as in board_window.cc, so a change there must be repeated
// here to keep picture and window alike.
const QColor kThickLineColour(44, 56, 72);
const QColor kThinLineColour(160, 170, 182);
constexpr int kStripHeight = 56;  // the caption strip under the board, in window pixels

// One label as the window draws it: its ground when opaque, then its caption centred.
void PaintControl(QPainter& painter, const Control& control, const QRectF& rect, layout::Face face,
                  Qt::Alignment align = Qt::AlignCenter) {
  if (!control.visible) return;
  if (control.opaque) painter.fillRect(rect, ToQColor(control.background));
  // An empty caption or one of spaces alone leaves just the ground, without the cost of setting a
  // font and drawing text.
  if (control.caption.find_first_not_of(' ') == std::string::npos) return;
  painter.setFont(FontFor(face));
  painter.setPen(ToQColor(control.text));
  painter.drawText(rect, static_cast<int>(align), QString::fromStdString(control.caption));
}

// The board and its strip in window pixels, the board's top-left corner at the origin.
void PaintInWindowPixels(QPainter& painter, const BoardScreen& screen) {
  const int side = layout::kBoardSide;
  painter.fillRect(QRect(0, 0, side, side + kStripHeight), kPaper);
  // The thin lines are what remains of this fill between the cells, so the fill must come before
  // the thick lines and the labels.
  painter.fillRect(QRect(0, 0, side, side), kThinLineColour);
  for (int i = 0; i <= 9; i += 3) {
    // CellOffset covers 0 to 8, so the closing line is measured from the far edge. The lines start
    // at 0, 158, 316 and 474 on a side of 477.
    const int at = i == 9 ? side - layout::kThickLine : layout::CellOffset(i) - layout::kThickLine;
    painter.fillRect(at, 0, layout::kThickLine, side, kThickLineColour);
    painter.fillRect(0, at, side, layout::kThickLine, kThickLineColour);
  }
  const int third = layout::kCell / 3;
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      const int code = row * 10 + column;
      const QRect cell(layout::CellOffset(column - 1), layout::CellOffset(row - 1), layout::kCell,
                       layout::kCell);
      // The candidates first: the cell's own label lies over them, as in the window.
      for (int d = 1; d <= 9; ++d) {
        // Candidates fill the cell row by row in squares of 17 pixels: d = 6 lies 34 to the right
        // and 17 down.
        const QRect mark(cell.x() + (d - 1) % 3 * third, cell.y() + (d - 1) / 3 * third, third,
                         third);
        PaintControl(painter, screen.Candidate(code, d), mark, layout::Face::kCandidate);
      }
      PaintControl(painter, screen.Cell(code), cell, layout::Face::kCellDigit);
    }
  }
  // The step on show: level and name, then the English name.
  const Control& level = screen.Label(100);
  // A copy, since the joined caption and the dropped ground are for the picture alone. Visibility
  // and text colour still come from label 101.
  Control name = screen.Label(101);
  name.caption = level.caption + name.caption;
  name.opaque = false;
  Control english = screen.Label(6);
  english.opaque = false;
  const int half = kStripHeight / 2;
  PaintControl(painter, name, QRectF(4, side + 2, side - 8, half - 2), layout::Face::kText,
               Qt::AlignLeft | Qt::AlignVCenter);
  PaintControl(painter, english, QRectF(4, side + half, side - 8, half - 2), layout::Face::kText,
               Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace

QSize BoardPictureSize() { return {layout::kBoardSide, layout::kBoardSide + kStripHeight}; }

void PaintBoardPicture(QPainter& painter, const BoardScreen& screen, const QRectF& target) {
  const QSizeF size = BoardPictureSize();
  // The smaller ratio keeps the whole picture inside the target. The picture measures 477 × 533,
  // so a target of 1908 × 3000 gives min(4, 5.6) = 4.
  const double scale = std::min(target.width() / size.width(), target.height() / size.height());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // Moved before scaling, so the centring offset counts in target units.
  painter.translate(target.x() + (target.width() - size.width() * scale) / 2, target.y());
  painter.scale(scale, scale);
  PaintInWindowPixels(painter, screen);
  painter.restore();
}

QImage RenderBoardPicture(const BoardScreen& screen, int scale) {
  QImage image(BoardPictureSize() * scale, QImage::Format_RGB32);
  // Dots per inch become dots per metre, rounded: 300 / 0.0254 gives 11811.
  const int dots_per_metre = static_cast<int>(kPictureDpi / 0.0254 + 0.5);
  image.setDotsPerMeterX(dots_per_metre);
  image.setDotsPerMeterY(dots_per_metre);
  image.fill(kPaper);
  QPainter painter(&image);
  PaintBoardPicture(painter, screen, QRectF(QPointF(0, 0), QSizeF(image.size())));
  return image;
}

bool SaveBoardPicture(const BoardScreen& screen, const QString& path) {
  if (QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0) {
    QPdfWriter pdf(path);
    // Resolution, page size and margins must be set before the painter begins, because they fix
    // the first page and the width and height read below.
    pdf.setResolution(kPictureDpi);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    pdf.setTitle(QString::fromUtf8(gui_text::kPictureTitle));
    QPainter painter;
    if (!painter.begin(&pdf)) return false;
    PaintBoardPicture(painter, screen, QRectF(QPointF(0, 0), QSizeF(pdf.width(), pdf.height())));
    return painter.end();
  }
  return RenderBoardPicture(screen).save(path, "PNG");
}

bool PrintBoardPicture(QPrinter& printer, const BoardScreen& screen) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // The painter's origin is the top-left corner of the printable area.
  const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
  PaintBoardPicture(painter, screen, QRectF(QPointF(0, 0), area.size()));
  return painter.end();
}

}  // namespace shudu
