// Rectangles of four cells in two rows and two columns, shared by the unique-rectangle programs
// (unique_rectangles.cc) and the unique rectangles with strong links (rectangle_links.cc).
//
// Such a rectangle is a deadly pattern when its four corners hold the same two digits x and y and
// lie in exactly two boxes: a solution with x and y on one diagonal and the other digit on the
// other would give a second solution with the two swapped. Over three or four boxes the swap
// breaks a box, so the argument proves nothing there.
#ifndef SHUDU_TECHNIQUES_RECTANGLES_H_
#define SHUDU_TECHNIQUES_RECTANGLES_H_

#include <array>
#include <cstdint>

#include "engine/cell_table.h"

namespace shudu::rectangles {

inline constexpr int kBivalue = 7;  // b0 of a cell with two candidates
inline constexpr int kThree = 6;    // ... three candidates
inline constexpr int kFour = 5;     // ... four candidates

inline int Row(const NumericFields& r) { return r.c[kUnitRow]; }
inline int Column(const NumericFields& r) { return r.c[kUnitColumn]; }
inline int Box(const NumericFields& r) { return r.c[kUnitBox]; }

// Whether the cell still allows both x and y (a placed cell never does).
inline bool Holds(const NumericFields& r, int x, int y) { return Allows(r, x) && Allows(r, y); }

// The candidates of a cell as a bit mask (bit d for digit d).
inline int Digits(const NumericFields& r) {
  int mask = 0;
  for (int d = 1; d <= 9; ++d) {
    if (Allows(r, d)) mask |= 1 << d;
  }
  return mask;
}

inline int LowestDigit(int mask) { return __builtin_ctz(static_cast<unsigned>(mask)); }

// The two digits of a two-digit mask, lower first.
inline void PairDigits(int mask, int& x, int& y) {
  x = LowestDigit(mask);
  y = LowestDigit(mask & ~(1 << x));
}

inline CellRecord& CellAt(CellTable& cells, int row, int column) {
  return cells.Record(RecordOfCode(10 * row + column));
}

// The code of the i-th cell (0 … 8, board order) of a unit.
inline int CodeInUnit(int unit_type, int unit, int i) {
  switch (unit_type) {
    case kUnitBox:
      return 10 * (3 * ((unit - 1) / 3) + i / 3 + 1) + 3 * ((unit - 1) % 3) + i % 3 + 1;
    case kUnitRow:
      return 10 * unit + i + 1;
    default:
      return 10 * (i + 1) + unit;
  }
}

inline CellRecord& CellInUnit(CellTable& cells, int unit_type, int unit, int i) {
  return cells.Record(RecordOfCode(CodeInUnit(unit_type, unit, i)));
}

// Whether the four corners of a rectangle lie in exactly two boxes, the only case in which
// swapping its two digits keeps every box valid.
inline bool InTwoBoxes(const NumericFields& a, const NumericFields& b, const NumericFields& c,
                       const NumericFields& d) {
  const unsigned mask = (1u << Box(a)) | (1u << Box(b)) | (1u << Box(c)) | (1u << Box(d));
  return __builtin_popcount(mask) == 2;
}

// Which walk the start set is taken in.
enum class StartOrder {
  kBoard,    // record order: row by row, left to right
  kColumns,  // column by column, top to bottom
};

// The start set: the cells that were bivalue when the run began, with the pair each held then.
// Cells that become bivalue later are not added; the searches read candidates from the live
// cells unless they ask for the pair of the snapshot.
class StartSet {
 public:
  // Takes the start set in the same walk that clears the program's marks. Leaves RecordOrder.
  template <class ClearMarks>
  StartSet(CellTable& cells, ClearMarks clear_marks, StartOrder order = StartOrder::kBoard) {
    if (order == StartOrder::kColumns) {
      cells.OrderBy(UnitKey(kUnitColumn));
    } else {
      cells.Reopen();
    }
    cells.SetAll([&](CellRecord& r) {
      clear_marks(r);
      if (r.c[0] == 0 && r.b[0] == kBivalue) {
        codes_[size_] = static_cast<uint8_t>(r.a[0]);
        pairs_[size_] = static_cast<uint16_t>(Digits(r));
        ++size_;
      }
    });
    if (order != StartOrder::kBoard) cells.Reopen();
  }
  int size() const { return size_; }
  CellRecord& Cell(CellTable& cells, int i) const { return cells.Record(RecordOfCode(codes_[i])); }
  // The candidates of entry i when the start set was taken, as a bit mask.
  int Pair(int i) const { return pairs_[i]; }

  // At the end of a run only start cells can still carry marks.
  template <class ClearMarks>
  void ClearMarksOnCells(CellTable& cells, ClearMarks clear_marks) const {
    for (int i = 0; i < size_; ++i) clear_marks(Cell(cells, i));
  }

 private:
  std::array<uint8_t, 81> codes_{};
  std::array<uint16_t, 81> pairs_{};
  int size_ = 0;
};

}  // namespace shudu::rectangles

#endif  // SHUDU_TECHNIQUES_RECTANGLES_H_
