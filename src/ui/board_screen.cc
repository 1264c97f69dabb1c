/*
 * Fills the board screen's controls with their starting captions, colours and enabled states, and
 * resolves control names to the controls themselves. The constructor walks the cells and their
 * candidates, then applies two constant tables keyed by control number. Find splits a name into
 * prefix and number, and checks the range before it indexes a control, so an unknown name yields
 * null.
 */
#include "ui/board_screen.h"

#include <charconv>

namespace shudu {

namespace {

// Entries are applied by number, so their order is free; 9 has no entry, and that button keeps its
// default state although Find accepts it.
struct ButtonDesign {
  int number;
  const char* caption;
  bool enabled;
};

// Design captions and states of the buttons (the blanks inside captions are part of them; in
// "退　出" the blank is an ideographic space).
// clang-format off
constexpr ButtonDesign kButtons[] = {
    {11, "选择数独题", true}, {12, "上 一  题", false}, {13, "下 一  题", false},
    {14, "删除数独题", false}, {10, "打开修改", false}, {1, "保  存 ", true},
    {3, "清  空", true},      {2, "备注说明", true},   {6, "快速解题", false},
    {5, "解题教学", false},   {15, "全程教学", false}, {8, "技巧分解", false},
    {7, "重新开始", true},    {16, "残局保存", false}, {17, "程序排序1", false},
    {18, "排序（2）", false}, {4, "退　出", true},
};
// clang-format on

struct LabelDesign {
  int number;
  const char* caption;
};

constexpr LabelDesign kTitles[] = {
    {1, "标准数独"}, {2, "标准数独计算"}, {3, "数字键盘输入"}, {4, BoardScreen::kVersion},
    {5, "选题"},     {7, "解题过程教学"}, {80, "关联数"},      {103, "已知数"},
    {105, "摒除数"},
};

// The whole text must be the number: "12a" stops at the a and fails, though out already holds 12.
// A minus sign parses, so callers check the range.
bool ParseNumber(std::string_view text, int& out) {
  if (text.empty()) return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

bool BoardScreen::IsLabelNumber(int number) {
  if (number >= 1 && number <= 10) return true;
  if (number >= 20 && number <= 80 && number % 10 == 0) return true;
  if (number >= 100 && number <= 105) return true;
  // Multiples of ten up to 80 have returned above, so this rejects only 90.
  if (number >= 11 && number <= 99) return number % 10 != 0;  // cell labels
  if (number >= 111 && number <= 999) {                       // candidate labels
    // Both lower digits must be nonzero: 345 passes, 305 and 340 do not.
    return number % 10 != 0 && (number / 10) % 10 != 0;
  }
  return false;
}

BoardScreen::BoardScreen() {
  for (int code = 11; code <= 99; ++code) {
    // A code is row then column, and no column is 0.
    if (code % 10 == 0) continue;
    Control& cell = Cell(code);
    cell.opaque = false;
    for (int d = 1; d <= 9; ++d) {
      Control& c = Candidate(code, d);
      c.caption = std::string(1, static_cast<char>('0' + d));
      c.text = colour::kBlue;
    }
  }
  for (const LabelDesign& t : kTitles) Label(t.number).caption = t.caption;
  for (int swatch : {102, 104, 8}) Label(swatch).background = colour::kLightGrey;
  for (const ButtonDesign& b : kButtons) {
    Button(b.number).caption = b.caption;
    Button(b.number).enabled = b.enabled;
  }
  for (int n = 1; n <= 81; ++n) Entry(n) = Control{};

  form2.label1.text = colour::kBlue;
  form2.label2.caption = "\u3000";
  form2.label2.text = colour::kBlue;
  form2.command1.caption = "关  闭";
  form3.label2.text = colour::kBlue;
  form3.command1.caption = "删  除";
  form3.command2.caption = "退  出";
  form4.label2.text = colour::kBlue;
  form4.command1.caption = "保  存";
  form4.command2.caption = "退  出";
  form5.command2.caption = "退  出";
}

Control* BoardScreen::Find(std::string_view name) {
  int n = 0;
  if (name.starts_with("Label") && ParseNumber(name.substr(5), n) && IsLabelNumber(n)) {
    return &Label(n);
  }
  if (name.starts_with("Command") && ParseNumber(name.substr(7), n) && n >= 1 && n <= 18) {
    return &Button(n);
  }
  if (name.starts_with("Text") && ParseNumber(name.substr(4), n) && n >= 1 && n <= 81) {
    return &Entry(n);
  }
  return nullptr;
}

std::string TwoCharacters(int n) {
  std::string s = std::to_string(n);
  // Testing the size first keeps the unsigned subtraction from wrapping: 7 gains one leading
  // blank, 123 stays whole.
  return s.size() >= 2 ? s : std::string(2 - s.size(), ' ') + s;
}

}  // namespace shudu
