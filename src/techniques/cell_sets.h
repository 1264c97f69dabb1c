#ifndef SHUDU_TECHNIQUES_CELL_SETS_H_
#define SHUDU_TECHNIQUES_CELL_SETS_H_

// Sets of cells as bit masks, for chain searches that ask "the first cell in record order that
// holds d, is bivalue, sees P and is not marked" many thousand times per run. Each question is
// a few ANDs and one bit scan instead of a walk over the 81 records; the lowest bit is the first
// match in record order, so a search keeps its tie-breaks.
//
//   bit n - 1 = record n (cell 11 is bit 0, cell 19 bit 8, cell 21 bit 9, cell 99 bit 80)

#include <array>
#include <cstdint>

#include "engine/board_bits.h"
#include "engine/cell_table.h"

namespace shudu {

class CellSet {
 public:
  constexpr CellSet() = default;
  // The same cells as a set of the board bits (bit r there is record r + 1, as here).
  constexpr explicit CellSet(BoardCells cells) : low_(cells.low), high_(cells.high) {}

  constexpr bool Has(int record) const {
    const int bit = record - 1;
    return bit < 64 ? (low_ >> bit) & 1 : (high_ >> (bit - 64)) & 1;
  }
  constexpr void Add(int record) {
    const int bit = record - 1;
    if (bit < 64) {
      low_ |= uint64_t{1} << bit;
    } else {
      high_ |= uint64_t{1} << (bit - 64);
    }
  }
  constexpr void Remove(int record) {
    const int bit = record - 1;
    if (bit < 64) {
      low_ &= ~(uint64_t{1} << bit);
    } else {
      high_ &= ~(uint64_t{1} << (bit - 64));
    }
  }
  constexpr bool empty() const { return (low_ | high_) == 0; }
  // The lowest record number in the set, 0 when it is empty.
  int First() const {
    if (low_ != 0) return __builtin_ctzll(low_) + 1;
    if (high_ != 0) return __builtin_ctzll(high_) + 65;
    return 0;
  }
  constexpr CellSet operator&(CellSet o) const { return {low_ & o.low_, high_ & o.high_}; }
  constexpr CellSet operator|(CellSet o) const { return {low_ | o.low_, high_ | o.high_}; }
  // The cells of this set that are not in `o`.
  constexpr CellSet operator-(CellSet o) const { return {low_ & ~o.low_, high_ & ~o.high_}; }
  constexpr CellSet& operator|=(CellSet o) { return *this = *this | o; }
  constexpr bool operator==(const CellSet& o) const = default;

 private:
  constexpr CellSet(uint64_t low, uint64_t high) : low_(low), high_(high) {}
  uint64_t low_ = 0;
  uint64_t high_ = 0;
};

// The cells of each unit, and the peers of each cell (the cells that share its box, row or
// column, the cell itself not included).
struct UnitSets {
  std::array<CellSet, 10> box{}, row{}, column{};  // [1 … 9]
  std::array<CellSet, 82> peers{};                 // [record 1 … 81]

  constexpr UnitSets() {
    for (int n = 1; n <= 81; ++n) {
      const int r = RowOfRecord(n), c = ColumnOfRecord(n);
      box[BoxOf(r, c)].Add(n);
      row[r].Add(n);
      column[c].Add(n);
    }
    for (int n = 1; n <= 81; ++n) {
      const int r = RowOfRecord(n), c = ColumnOfRecord(n);
      peers[n] = box[BoxOf(r, c)] | row[r] | column[c];
      peers[n].Remove(n);
    }
  }
  // The line of the given kind (kUnitRow or kUnitColumn) through record n.
  constexpr CellSet LineOf(int unit_type, int n) const {
    return unit_type == kUnitRow ? row[RowOfRecord(n)] : column[ColumnOfRecord(n)];
  }
  constexpr CellSet BoxOfRecord(int n) const {
    return box[BoxOf(RowOfRecord(n), ColumnOfRecord(n))];
  }
};
inline constexpr UnitSets kUnits{};

// The candidates of the live cell table as cell sets, built from the records once per run and
// kept in step by the program itself after each of its removals (no one else writes the table
// while a program runs).
class CandidateSets {
 public:
  explicit CandidateSets(const CellTable& cells) {
    for (int n = 1; n <= 81; ++n) {
      const CellRecord& r = cells.Record(n);
      for (int d = 1; d <= 9; ++d) {
        if (Allows(r, d)) {
          holds_[d].Add(n);
          digits_[n] |= static_cast<uint16_t>(1 << d);
        }
      }
      if (r.b[0] == kBivalueB0) bivalue_.Add(n);
    }
  }

  // The same sets from the candidate bits of the table, when they stand for it (clean).
  explicit CandidateSets(const BoardBits& bits) : bivalue_(bits.bivalue) {
    for (int d = 1; d <= 9; ++d) holds_[d] = CellSet(bits.allows[d]);
    for (int n = 1; n <= 81; ++n) digits_[n] = bits.open[n - 1];
  }

  // Empty cells that still allow d.
  CellSet Holding(int d) const { return holds_[d]; }
  // Cells with b0 = 7.
  CellSet Bivalue() const { return bivalue_; }
  // The candidates of record n as a mask, bit d for digit d.
  int Digits(int n) const { return digits_[n]; }

  // Records that record n has just lost d and now has `b0` eliminated digits.
  void Removed(int n, int d, int b0) {
    holds_[d].Remove(n);
    digits_[n] = static_cast<uint16_t>(digits_[n] & ~(1 << d));
    if (b0 == kBivalueB0) {
      bivalue_.Add(n);
    } else {
      bivalue_.Remove(n);
    }
  }

  static constexpr int kBivalueB0 = 7;

 private:
  std::array<CellSet, 10> holds_{};
  CellSet bivalue_;
  std::array<uint16_t, 82> digits_{};
};

// The lowest and the highest digit of a non-empty candidate mask (bit d for digit d).
inline int FirstDigit(int mask) { return __builtin_ctz(static_cast<unsigned>(mask)); }
inline int LastDigit(int mask) { return 31 - __builtin_clz(static_cast<unsigned>(mask)); }

}  // namespace shudu

#endif  // SHUDU_TECHNIQUES_CELL_SETS_H_
