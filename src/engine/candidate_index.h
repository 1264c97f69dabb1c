#ifndef SHUDU_ENGINE_CANDIDATE_INDEX_H_
#define SHUDU_ENGINE_CANDIDATE_INDEX_H_

#include <array>
#include <bit>
#include <cstdint>

#include "engine/cell_table.h"
#include "engine/unit_geometry.h"

namespace shudu {

// A set of cells as 81 bits: bit r (0-based record number) of the two words.
struct CellSet {
  uint64_t low = 0;   // records 0 … 63
  uint64_t high = 0;  // records 64 … 80

  constexpr void Add(int record) {
    if (record < 64) {
      low |= uint64_t{1} << record;
    } else {
      high |= uint64_t{1} << (record - 64);
    }
  }
  constexpr bool Has(int record) const {
    return record < 64 ? (low >> record) & 1 : (high >> (record - 64)) & 1;
  }
  int Count() const { return std::popcount(low) + std::popcount(high); }
  bool empty() const { return (low | high) == 0; }
  friend CellSet operator&(CellSet x, CellSet y) { return {x.low & y.low, x.high & y.high}; }
  friend bool operator==(CellSet x, CellSet y) = default;
};

// The cells of each unit as CellSets, by type (1 box, 2 row, 3 column) and unit number.
constexpr std::array<std::array<CellSet, 10>, 4> MakeUnitCells() {
  std::array<std::array<CellSet, 10>, 4> sets{};
  for (int t = 1; t <= 3; ++t) {
    for (int r = 0; r < 81; ++r) sets[t][kUnitGeometry.unit_of[t][r]].Add(r);
  }
  return sets;
}
inline constexpr std::array<std::array<CellSet, 10>, 4> kUnitCells = MakeUnitCells();

// The candidate flags of a cell table read once into bit sets: per record its mask (bit d set
// while a<d> = 0), per digit the cells whose flag a<d> is 0. The unit counts follow from them:
// the places of d in a unit are 9 minus the unit's total of a<d>. Built in one pass over the
// records; it describes the board as it was then (a later write to a flag is not seen).
//
// clean() tells whether the board keeps the table's invariants as far as the flags go (every flag
// 0 or 1, every placed cell with all nine set); only then do the unit counts answer the
// questions that the unit totals answer.
class CandidateIndex {
 public:
  explicit CandidateIndex(const CellTable& cells) {
    const int n = cells.size() < 81 ? cells.size() : 81;
    for (int i = 0; i < n; ++i) {
      const CellRecord& r = cells.Record(i + 1);
      unsigned mask = 0;
      unsigned odd = 0;
      for (int d = 1; d <= 9; ++d) {
        mask |= static_cast<unsigned>(r.a[d] == 0) << d;
        odd |= static_cast<unsigned>(r.a[d]) & ~1u;
      }
      if (odd != 0 || (r.c[0] != 0 && mask != 0)) clean_ = false;
      masks_[i] = static_cast<uint16_t>(mask);
      for (unsigned m = mask; m != 0; m &= m - 1) cells_[std::countr_zero(m)].Add(i);
    }
    if (n != 81) clean_ = false;
  }

  bool clean() const { return clean_; }
  // Bit d set while a<d> = 0, for record n (1 … 81).
  unsigned Mask(int n) const { return masks_[n - 1]; }
  // The records (0-based bits) whose flag a<d> is 0.
  const CellSet& CellsAllowing(int d) const { return cells_[d]; }
  // Cells of unit u of type t whose flag a<d> is 0.
  int Places(int t, int u, int d) const { return (cells_[d] & kUnitCells[t][u]).Count(); }
  // The digits (bit d) with exactly one such cell in unit u of type t.
  unsigned OnePlace(int t, int u) const {
    unsigned once = 0, twice = 0;
    for (const uint8_t record : kUnitGeometry.records[t][u]) {
      const unsigned m = masks_[record];
      twice |= once & m;
      once |= m;
    }
    return once & ~twice;
  }

 private:
  std::array<uint16_t, 81> masks_{};
  std::array<CellSet, 10> cells_{};
  bool clean_ = true;
};

}  // namespace shudu

#endif  // SHUDU_ENGINE_CANDIDATE_INDEX_H_
