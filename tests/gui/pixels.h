#ifndef SHUDU_TESTS_GUI_PIXELS_H_
#define SHUDU_TESTS_GUI_PIXELS_H_

#include <QColor>
#include <QImage>
#include <QRect>

#include "gui/board_layout.h"

namespace shudu {

// Pixels in `rect` of `image` for which `test` holds.
template <class F>
int CountPixels(const QImage& image, QRect rect, F test) {
  int n = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) n += test(image.pixelColor(x, y)) ? 1 : 0;
  }
  return n;
}

// Where candidate `d` of the cell in `row`, `column` (1 … 9) is drawn on the board.
inline QRect CandidateRect(int row, int column, int d) {
  const int third = layout::kCell / 3;
  return QRect(layout::CellOffset(column - 1) + (d - 1) % 3 * third,
               layout::CellOffset(row - 1) + (d - 1) / 3 * third, third, third);
}

}  // namespace shudu

#endif  // SHUDU_TESTS_GUI_PIXELS_H_
