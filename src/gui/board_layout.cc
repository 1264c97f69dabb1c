#include "gui/board_layout.h"

namespace shudu::layout {

namespace {

constexpr Qt::Alignment kAlignLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kAlignRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kAlignCentre = Qt::AlignCenter;

// Columns of the window: the board on the left, the entry grid, puzzle info and legend in the
// middle, the button groups on the right, the last technique along the bottom.
constexpr int kMiddle = 562;
constexpr int kRight = 814;
constexpr int kButtonWidth = 98;
constexpr int kButtonHeight = 30;

constexpr QRect ButtonAt(int column, int y) {
  return QRect(kRight + 12 + column * (kButtonWidth + 8), y, kButtonWidth, kButtonHeight);
}

}  // namespace

std::vector<QRect> Cards() {
  return {
      {18, 8, 1024, 42},         // title and version
      {18, 56, 528, 528},        // board
      {kMiddle, 56, 240, 266},   // entry grid
      {kMiddle, 334, 240, 128},  // puzzle info
      {kMiddle, 474, 240, 110},  // legend
      {kRight, 56, 228, 194},    // 选题
      {kRight, 262, 228, 156},   // 标准数独计算
      {kRight, 430, 228, 114},   // 解题过程教学
      {18, 596, 1024, 44},       // last technique
  };
}

const std::vector<LabelPlace>& InfoLabels() {
  static const std::vector<LabelPlace> places = [] {
    std::vector<LabelPlace> p = {
        {1, {26, 13, 300, 34}, Face::kTitle, kAlignLeft},
        {4, {834, 20, 196, 22}, Face::kSmall, kAlignRight},
        {3, {574, 64, 216, 24}, Face::kHeading, kAlignLeft},
        {5, {826, 64, 204, 24}, Face::kHeading, kAlignLeft},
        {2, {826, 270, 204, 24}, Face::kHeading, kAlignLeft},
        {7, {826, 438, 204, 24}, Face::kHeading, kAlignLeft},
        // Technique of the last step: level, then position and name in both languages.
        {100, {30, 606, 96, 24}, Face::kText, kAlignLeft},
        {101, {130, 606, 366, 24}, Face::kText, kAlignLeft},
        {6, {500, 606, 530, 24}, Face::kText, kAlignLeft},
    };
    // The current puzzle: four title/value pairs.
    const int pairs[][2] = {{9, 10}, {20, 30}, {40, 50}, {60, 70}};
    for (int i = 0; i < 4; ++i) {
      const int y = 346 + i * 28;
      p.push_back({pairs[i][0], {574, y, 62, 24}, Face::kText, kAlignLeft});
      p.push_back({pairs[i][1], {638, y, 152, 24}, Face::kText, kAlignLeft});
    }
    // Legend: a swatch with a sample digit over its title.
    const int legend[][2] = {{102, 103}, {104, 105}, {8, 80}};
    for (int i = 0; i < 3; ++i) {
      const int centre = kMiddle + 40 + i * 80;
      p.push_back({legend[i][0], {centre - 19, 488, 38, 38}, Face::kSwatch, kAlignCentre});
      p.push_back({legend[i][1], {centre - 38, 534, 76, 22}, Face::kText, kAlignCentre});
    }
    return p;
  }();
  return places;
}

const std::vector<ButtonPlace>& Buttons() {
  static const std::vector<ButtonPlace> places = {
      // 选题
      {11, ButtonAt(0, 96)},
      {14, ButtonAt(1, 96)},
      {12, ButtonAt(0, 134)},
      {13, ButtonAt(1, 134)},
      {10, ButtonAt(0, 172)},
      {1, ButtonAt(1, 172)},
      {3, ButtonAt(0, 210)},
      // 标准数独计算
      {6, ButtonAt(0, 302)},
      {7, ButtonAt(1, 302)},
      {17, ButtonAt(0, 340)},
      {18, ButtonAt(1, 340)},
      {16, ButtonAt(0, 378)},
      // 解题过程教学
      {5, ButtonAt(0, 470)},
      {15, ButtonAt(1, 470)},
      {8, ButtonAt(0, 508)},
      // Notes and exit
      {2, ButtonAt(0, 554)},
      {4, ButtonAt(1, 554)},
  };
  return places;
}

}  // namespace shudu::layout
