// Small helpers shared by the pattern programs that start from bivalue cells and work with lines,
// cross lines and boxes (Sue de Coq, the wings on strong links, the box–line pair patterns).
//
// A pass works on one kind of line: in the row pass the line is a row and the cross line a
// column, in the column pass the other way round. A position of digit d is an empty cell that
// still allows d; a unit has exactly two positions of d when its total of a<d> is 7.
#ifndef SHUDU_TECHNIQUES_PATTERN_CELLS_H_
#define SHUDU_TECHNIQUES_PATTERN_CELLS_H_

#include <array>
#include <cstdint>
#include <initializer_list>

#include "engine/cell_table.h"
#include "engine/finding.h"

namespace shudu::patterns {

inline constexpr int kBivalue = 7;  // b0 of a cell with two candidates
inline constexpr int kThree = 6;    // ... three candidates
inline constexpr int kFour = 5;     // ... four candidates

// The candidates of a cell as a bit mask (bit d for digit d); 0 for a placed cell.
inline int Digits(const NumericFields& r) {
  if (r.c[0] != 0) return 0;
  int mask = 0;
  for (int d = 1; d <= 9; ++d) {
    if (r.a[d] == 0) mask |= 1 << d;
  }
  return mask;
}
inline int LowestDigit(int mask) {
  return mask == 0 ? 0 : __builtin_ctz(static_cast<unsigned>(mask));
}
inline int DigitCount(int mask) { return __builtin_popcount(static_cast<unsigned>(mask)); }
constexpr int Bit(int d) { return 1 << d; }

inline bool Holds(const NumericFields& r, int d) { return Allows(r, d); }
inline bool Holds(const NumericFields& r, int x, int y) { return Allows(r, x) && Allows(r, y); }

// The cross-line type of a line type (row ↔ column).
constexpr int CrossOf(int line_type) { return line_type == kUnitRow ? kUnitColumn : kUnitRow; }

// The cell in row-or-column `line` of type `line_type` and cross line `cross`.
inline CellRecord& CellAt(CellTable& cells, int line_type, int line, int cross) {
  const int code = line_type == kUnitRow ? 10 * line + cross : 10 * cross + line;
  return cells.Record(RecordOfCode(code));
}

// The cells that are bivalue when a program starts, in row-major order, with their two
// candidates as they were then. Cells that become bivalue later are not added.
class BivalueStarts {
 public:
  explicit BivalueStarts(const CellTable& cells) {
    for (int n = 1; n <= 81; ++n) {
      const CellRecord& r = cells.Record(n);
      if (r.c[0] == 0 && r.b[0] == kBivalue) {
        codes_[size_] = static_cast<uint8_t>(r.a[0]);
        digits_[size_++] = static_cast<uint16_t>(Digits(r));
      }
    }
  }
  int size() const { return size_; }
  CellRecord& Cell(CellTable& cells, int i) const { return cells.Record(RecordOfCode(codes_[i])); }
  // The start's two candidates as recorded when the program started.
  int RecordedDigits(int i) const { return digits_[i]; }

 private:
  std::array<uint8_t, 81> codes_{};
  std::array<uint16_t, 81> digits_{};
  int size_ = 0;
};

// The cells that got scratch marks since the last Clear. A program clears its marks on the whole
// board when it starts, so clearing them on these cells is clearing them on every cell, without
// a walk of the 81 records each time.
class MarkedCells {
 public:
  explicit MarkedCells(CellTable& cells) : cells_(cells) {}
  void Mark(CellRecord& r, int mark, int value = 1) {
    r.b[mark] = value;
    if (size_ < kCapacity) {
      marked_[size_++] = &r;
    } else {
      overflow_ = true;
    }
  }
  // Sets b<from> … b<to> back to 0 on every marked cell.
  void Clear(int from, int to) {
    if (overflow_) {
      cells_.SetAll([from, to](CellRecord& r) {
        for (int m = from; m <= to; ++m) r.b[m] = 0;
      });
    } else {
      for (int i = 0; i < size_; ++i) {
        for (int m = from; m <= to; ++m) marked_[i]->b[m] = 0;
      }
    }
    size_ = 0;
    overflow_ = false;
  }

 private:
  static constexpr int kCapacity = 96;
  CellTable& cells_;
  std::array<CellRecord*, kCapacity> marked_{};
  int size_ = 0;
  bool overflow_ = false;
};

inline PatternList PatternOf(std::initializer_list<const CellRecord*> cells) {
  PatternList list;
  for (const CellRecord* r : cells) list.Add(r->a[0]);
  return list;
}

// Writes the digits of `mask` in ascending order as the e<k> text of a pattern cell.
inline void SetPatternDigits(CellRecord& r, int slot, int mask) {
  r.e[slot].Clear();
  for (int d = 1; d <= 9; ++d) {
    if (mask & Bit(d)) MarkPatternDigit(r, slot, d);
  }
}

}  // namespace shudu::patterns

#endif  // SHUDU_TECHNIQUES_PATTERN_CELLS_H_
