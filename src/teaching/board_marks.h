#ifndef SHUDU_TEACHING_BOARD_MARKS_H_
#define SHUDU_TEACHING_BOARD_MARKS_H_

#include <string>
#include <string_view>

#include "engine/cell_table.h"
#include "ui/board_screen.h"

// Small pieces the teaching screens share: reading the finding fields of the cell table and
// colouring the labels they name.
namespace shudu::teaching {

// Which finding field a pass over slots reads: f<k> (removed digits) or e<k> (pattern digits).
enum class SlotField { kFinding, kExplanation };

inline const SlotText& SlotOf(const CellRecord& r, SlotField field, int k) {
  return field == SlotField::kFinding ? r.f[k] : r.e[k];
}

// Whether some cell uses slot k of the field; a pass over slots ends at the first unused one.
inline bool SlotUsed(const CellTable& cells, SlotField field, int k) {
  for (int n = 1; n <= 81; ++n) {
    if (!SlotOf(cells.Record(n), field, k).empty()) return true;
  }
  return false;
}

// The first cell, in board order, whose field of slot k is not empty; nullptr when none is.
inline const CellRecord* FirstCellWithSlot(const CellTable& cells, SlotField field, int k) {
  for (int n = 1; n <= 81; ++n) {
    if (!SlotOf(cells.Record(n), field, k).empty()) return &cells.Record(n);
  }
  return nullptr;
}

// Calls visit(record) for every cell, in board order, whose field of slot k is not empty.
template <class F>
void ForEachCellWithSlot(const CellTable& cells, SlotField field, int k, F&& visit) {
  for (int n = 1; n <= 81; ++n) {
    const CellRecord& r = cells.Record(n);
    if (!SlotOf(r, field, k).empty()) visit(r);
  }
}

// Calls visit(k) for the slots 1, 2, … that some cell uses, up to 9.
template <class F>
void ForEachUsedSlot(const CellTable& cells, SlotField field, F&& visit) {
  for (int k = 1; k <= 9 && SlotUsed(cells, field, k); ++k) visit(k);
}

// Calls visit(d) for every digit character of a finding field, in its order.
template <class F>
void ForEachDigit(std::string_view text, F&& visit) {
  for (char ch : text) {
    if (ch >= '1' && ch <= '9') visit(ch - '0');
  }
}

// Calls visit(code) for every cell named by a PatternList (two characters per cell).
template <class F>
void ForEachPatternCell(std::string_view pattern, F&& visit) {
  for (size_t i = 0; i + 1 < pattern.size(); i += 2) {
    const int code = (pattern[i] - '0') * 10 + (pattern[i + 1] - '0');
    if (code >= 11 && code <= 99 && code % 10 != 0) visit(code);
  }
}

// A candidate label is shown while its caption is not blank.
inline bool IsShown(const Control& c) {
  return c.caption.find_first_not_of(' ') != std::string::npos;
}

inline void Paint(Control& c, Rgb text, Rgb background) {
  c.text = text;
  c.background = background;
}

inline std::string DigitText(int d) {
  return d >= 1 && d <= 9 ? std::string(1, static_cast<char>('0' + d)) : std::string();
}

// A legend swatch showing `digit` (0: empty) in these colours.
inline void ShowSwatch(Control& swatch, int digit, Rgb text, Rgb background) {
  swatch.caption = DigitText(digit);
  Paint(swatch, text, background);
}

// A swatch not in use: empty on light grey.
inline void ClearSwatch(Control& swatch) { ShowSwatch(swatch, 0, swatch.text, colour::kLightGrey); }

}  // namespace shudu::teaching

#endif  // SHUDU_TEACHING_BOARD_MARKS_H_
