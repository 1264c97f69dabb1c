#ifndef SHUDU_GUI_BOARD_LAYOUT_H_
#define SHUDU_GUI_BOARD_LAYOUT_H_

#include <QRect>
#include <vector>

namespace shudu {

// Where every control of the board window sits, in pixels of the fixed-size window. The window
// is laid out by hand, like the form it mirrors, so that every label keeps one place and size
// whatever its caption.
namespace layout {

// Small enough for a 1024 × 768 screen, as classroom projectors often still are.
inline constexpr int kWindowWidth = 1014;
inline constexpr int kWindowHeight = 621;

// The big board: cells of kCell pixels, a line of 1 pixel between cells and 3 between boxes
// (and around the board).
inline constexpr int kCell = 51;
inline constexpr int kThinLine = 1;
inline constexpr int kThickLine = 3;
inline constexpr int kBoardSide = 9 * kCell + 6 * kThinLine + 4 * kThickLine;
inline constexpr QRect kBoard{24, 70, kBoardSide, kBoardSide};

// The entry grid: smaller boxes with a wider gap between the 3 × 3 groups.
inline constexpr int kEntry = 22;
inline constexpr int kEntryGap = 1;
inline constexpr int kEntryGroupGap = 6;
inline constexpr QRect kEntryGrid{535, 96, 9 * kEntry + 6 * kEntryGap + 2 * kEntryGroupGap,
                                  9 * kEntry + 6 * kEntryGap + 2 * kEntryGroupGap};

// Offset of cell column (or row) i (0 … 8) from the board's top-left corner.
constexpr int CellOffset(int i) {
  return kThickLine + i * kCell + (i - i / 3) * kThinLine + (i / 3) * kThickLine;
}
constexpr int EntryOffset(int i) {
  return i * kEntry + (i - i / 3) * kEntryGap + (i / 3) * kEntryGroupGap;
}

// The white rounded cards behind the groups of controls.
std::vector<QRect> Cards();

// Fonts, by role.
enum class Face { kText, kHeading, kTitle, kCellDigit, kCandidate, kSwatch, kSmall };

// A label other than a cell or candidate label.
struct LabelPlace {
  int number;
  QRect rect;
  Face face;
  Qt::Alignment align;
};
const std::vector<LabelPlace>& InfoLabels();

struct ButtonPlace {
  int number;
  QRect rect;
};
const std::vector<ButtonPlace>& Buttons();

}  // namespace layout
}  // namespace shudu

#endif  // SHUDU_GUI_BOARD_LAYOUT_H_
