#include "gui/board_layout.h"

namespace shudu::layout {

namespace {

constexpr Qt::Alignment kAlignLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kAlignRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kAlignCentre = Qt::AlignCenter;

// Columns of the window: the board on the left, the entry grid, puzzle info and legend in the
// middle, the button groups on the right, the last technique along the bottom; notes and exit
// sit in the title bar.
constexpr int kMiddle = 525;
constexpr int kRight = 773;
constexpr int kButtonWidth = 98;
constexpr int kButtonHeight = 30;

constexpr QRect ButtonAt(int column, int y) {
  return QRect(kRight + 12 + column * (kButtonWidth + 9), y, kButtonWidth, kButtonHeight);
}

}  // namespace

std::vector<QRect> Cards() {
  return {
      {12, 8, 990, 42},          // title, version, notes and exit
      {12, 58, 501, 501},        // board
      {kMiddle, 58, 236, 264},   // entry grid
      {kMiddle, 332, 236, 124},  // puzzle info
      {kMiddle, 466, 236, 93},   // legend
      {kRight, 58, 229, 194},    // 选题
      {kRight, 262, 229, 156},   // 标准数独计算
      {kRight, 428, 229, 131},   // 解题过程教学
      {12, 569, 990, 44},        // last technique
  };
}

const std::vector<LabelPlace>& InfoLabels() {
  static const std::vector<LabelPlace> places = [] {
    std::vector<LabelPlace> p = {
        {1, {22, 12, 300, 34}, Face::kTitle, kAlignLeft},
        {4, {600, 18, 194, 22}, Face::kSmall, kAlignRight},
        {3, {537, 66, 212, 24}, Face::kHeading, kAlignLeft},
        {5, {785, 66, 205, 24}, Face::kHeading, kAlignLeft},
        {2, {785, 270, 205, 24}, Face::kHeading, kAlignLeft},
        {7, {785, 436, 205, 24}, Face::kHeading, kAlignLeft},
        // Technique of the last step: level, then position and name in both languages.
        {100, {24, 579, 96, 24}, Face::kText, kAlignLeft},
        {101, {124, 579, 366, 24}, Face::kText, kAlignLeft},
        {6, {494, 579, 500, 24}, Face::kText, kAlignLeft},
    };
    // The current puzzle: four title/value pairs.
    const int pairs[][2] = {{9, 10}, {20, 30}, {40, 50}, {60, 70}};
    for (int i = 0; i < 4; ++i) {
      const int y = 344 + i * 28;
      p.push_back({pairs[i][0], {537, y, 62, 24}, Face::kText, kAlignLeft});
      p.push_back({pairs[i][1], {601, y, 150, 24}, Face::kText, kAlignLeft});
    }
    // Legend: a swatch with a sample digit over its title.
    const int legend[][2] = {{102, 103}, {104, 105}, {8, 80}};
    for (int i = 0; i < 3; ++i) {
      const int centre = kMiddle + 39 + i * 79;
      p.push_back({legend[i][0], {centre - 19, 477, 38, 38}, Face::kSwatch, kAlignCentre});
      p.push_back({legend[i][1], {centre - 38, 521, 76, 22}, Face::kText, kAlignCentre});
    }
    return p;
  }();
  return places;
}

const std::vector<ButtonPlace>& Buttons() {
  static const std::vector<ButtonPlace> places = {
      // 选题
      {11, ButtonAt(0, 98)},
      {14, ButtonAt(1, 98)},
      {12, ButtonAt(0, 136)},
      {13, ButtonAt(1, 136)},
      {10, ButtonAt(0, 174)},
      {1, ButtonAt(1, 174)},
      {3, ButtonAt(0, 212)},
      // 标准数独计算
      {6, ButtonAt(0, 302)},
      {7, ButtonAt(1, 302)},
      {17, ButtonAt(0, 340)},
      {18, ButtonAt(1, 340)},
      {16, ButtonAt(0, 378)},
      // 解题过程教学
      {5, ButtonAt(0, 468)},
      {15, ButtonAt(1, 468)},
      {8, ButtonAt(0, 506)},
      // Notes and exit, in the title bar
      {2, {804, 14, 90, 30}},
      {4, {902, 14, 90, 30}},
  };
  return places;
}

}  // namespace shudu::layout
