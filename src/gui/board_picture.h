#ifndef SHUDU_GUI_BOARD_PICTURE_H_
#define SHUDU_GUI_BOARD_PICTURE_H_

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>

class QPrinter;

#include "ui/board_screen.h"

namespace shudu {

// The board as a picture, drawn from the BoardScreen model (never grabbed from the window):
// the nine by nine cells with their digits, candidate marks and colours as the window shows
// them, and under the board the technique of the step on show (Label100, Label101, Label6).
// Drawn in the window's own pixels and scaled by the painter, so a picture at print
// resolution is as sharp as the fonts.

// The picture in the window's pixels: the board's width, the board and the caption strip high.
QSize BoardPictureSize();

// Paints the picture into `target` (any size; the picture keeps its shape, centred at the top).
void PaintBoardPicture(QPainter& painter, const BoardScreen& screen, const QRectF& target);

// Window pixels to picture pixels of a PNG: 4 × the window is 300 dots per inch at the size the
// board has on paper (about 16 cm wide).
inline constexpr int kPictureScale = 4;
inline constexpr int kPictureDpi = 300;

QImage RenderBoardPicture(const BoardScreen& screen, int scale = kPictureScale);

// Writes the picture to `path`: a PDF page for a name ending in .pdf, else a PNG image. False
// when the file could not be written.
bool SaveBoardPicture(const BoardScreen& screen, const QString& path);

// Prints the picture on one page of `printer`, as large as the page allows. False when the
// printer could not be started.
bool PrintBoardPicture(QPrinter& printer, const BoardScreen& screen);

}  // namespace shudu

#endif  // SHUDU_GUI_BOARD_PICTURE_H_
