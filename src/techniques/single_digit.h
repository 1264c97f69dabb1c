// Helpers of the programs that follow one digit at a time through strong links (the single-digit
// chains and simple colouring).
//
// Such a search reads only where its digit d can still go (the empty cells with a<d> = 0) and the
// unit totals of a<d>; it writes only scratch marks and removals of d. So the search for one digit
// depends on nothing of the other digits, and a caller may leave out a digit whose places have not
// changed since a run that found nothing for it: DigitSet says which digits a run searches.
#ifndef SHUDU_TECHNIQUES_SINGLE_DIGIT_H_
#define SHUDU_TECHNIQUES_SINGLE_DIGIT_H_

#include <array>
#include <cstdint>

#include "engine/cell_table.h"

namespace shudu {

// The digits a run searches, bit d for digit d.
class DigitSet {
 public:
  static constexpr DigitSet All() { return DigitSet(0x3fe); }
  constexpr explicit DigitSet(int bits) : bits_(bits) {}
  constexpr bool Has(int d) const { return (bits_ >> d & 1) != 0; }

 private:
  int bits_;
};

// The unit totals of the candidate flags for the unit types asked for: Total(t, u, d) is the sum
// of a<d> over the cells of unit u of type t, the number UnitTotals gives for that unit over all
// 81 cells; 7 means the unit has exactly two places of d. The totals are those of the moment they
// were taken; later removals do not change them. They are summed in one walk of the table, for
// all types at once, instead of one ordered view and one totals table per type.
class DigitTotals {
 public:
  // Takes the totals of the unit types whose bit (1 << t) is set; the table is left in
  // RecordOrder.
  DigitTotals(CellTable& cells, int unit_types) {
    cells.Reopen();
    cells.ForEachVisible([&](const CellRecord& r) {
      for (int t = kUnitBox; t <= kUnitColumn; ++t) {
        if ((unit_types >> t & 1) == 0) continue;
        auto& unit = total_[t][r.c[t]];
        for (int d = 1; d <= 9; ++d) unit[d] = static_cast<int8_t>(unit[d] + r.a[d]);
      }
    });
  }
  int Total(int unit_type, int unit, int d) const {
    return unit >= 1 && unit <= 9 ? total_[unit_type][unit][d] : 0;
  }
  bool TwoPlaces(int unit_type, int unit, int d) const { return Total(unit_type, unit, d) == 7; }

 private:
  std::array<std::array<std::array<int8_t, 10>, 10>, 4> total_{};
};

// Scratch marks as a bit set: bit k stands for b<k>.
constexpr int Mark(int k) { return 1 << k; }

// The marks b2 … b8 a cell carries, as a bit set.
inline int MarksOf(const NumericFields& r) {
  int bits = 0;
  for (int k = 2; k <= 8; ++k) {
    if (r.b[k] != 0) bits |= Mark(k);
  }
  return bits;
}

// Whether the cell carries any of the marks in the bit set.
inline bool HasAnyMark(const NumericFields& r, int marks) {
  for (; marks != 0; marks &= marks - 1) {
    if (r.b[__builtin_ctz(static_cast<unsigned>(marks))] != 0) return true;
  }
  return false;
}

// Sets scratch marks and remembers the cells that carry any, so that clearing a mark "on every
// cell" visits only those cells.
class MarkedCells {
 public:
  explicit MarkedCells(CellTable& cells) : cells_(cells) {}

  void Set(int record, int marks) {
    CellRecord& r = cells_.Record(record);
    for (int k = 2; k <= 8; ++k) {
      if ((marks & Mark(k)) != 0) r.b[k] = 1;
    }
    if (!listed_[record]) {
      listed_[record] = true;
      records_[size_++] = static_cast<uint8_t>(record);
    }
  }

  // Clears the given marks on every cell.
  void Clear(int marks) {
    int kept = 0;
    for (int i = 0; i < size_; ++i) {
      const int record = records_[i];
      CellRecord& r = cells_.Record(record);
      for (int k = 2; k <= 8; ++k) {
        if ((marks & Mark(k)) != 0) r.b[k] = 0;
      }
      if (MarksOf(r) != 0) {
        records_[kept++] = static_cast<uint8_t>(record);
      } else {
        listed_[record] = false;
      }
    }
    size_ = kept;
  }

 private:
  CellTable& cells_;
  std::array<uint8_t, 81> records_{};
  std::array<bool, 82> listed_{};
  int size_ = 0;
};

}  // namespace shudu

#endif  // SHUDU_TECHNIQUES_SINGLE_DIGIT_H_
