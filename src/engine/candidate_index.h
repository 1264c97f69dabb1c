#ifndef SHUDU_ENGINE_CANDIDATE_INDEX_H_
#define SHUDU_ENGINE_CANDIDATE_INDEX_H_

#include <array>
#include <bit>
#include <cstdint>

#include "engine/cell_table.h"
#include "engine/unit_geometry.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace shudu {

// A set of cells as 81 bits: bit r (0-based record number) of the two words.
struct BoardCells {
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
  constexpr void Remove(int record) {
    if (record < 64) {
      low &= ~(uint64_t{1} << record);
    } else {
      high &= ~(uint64_t{1} << (record - 64));
    }
  }
  // Adds the record when `in`, else removes it.
  constexpr void Put(int record, bool in) {
    if (in) {
      Add(record);
    } else {
      Remove(record);
    }
  }
  // The lowest record in the set (the first in record order); the set must not be empty.
  int First() const { return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(high); }
  friend BoardCells operator&(BoardCells x, BoardCells y) {
    return {x.low & y.low, x.high & y.high};
  }
  friend BoardCells operator|(BoardCells x, BoardCells y) {
    return {x.low | y.low, x.high | y.high};
  }
  // The cells of x that are not in y.
  friend BoardCells operator-(BoardCells x, BoardCells y) {
    return {x.low & ~y.low, x.high & ~y.high};
  }
  friend bool operator==(BoardCells x, BoardCells y) = default;
};

// The cells of each unit as BoardCells, by type (1 box, 2 row, 3 column) and unit number.
constexpr std::array<std::array<BoardCells, 10>, 4> MakeUnitCells() {
  std::array<std::array<BoardCells, 10>, 4> sets{};
  for (int t = 1; t <= 3; ++t) {
    for (int r = 0; r < 81; ++r) sets[t][kUnitGeometry.unit_of[t][r]].Add(r);
  }
  return sets;
}
inline constexpr std::array<std::array<BoardCells, 10>, 4> kUnitCells = MakeUnitCells();

// Bit d set while a<d> = 0; `odd` set when a flag is neither 0 nor 1.
inline unsigned OpenFlagMask(const NumericFields& r, bool& odd) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&r.a[1]));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&r.a[5]));
  const unsigned open =
      static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(low, zero)))) |
      static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(high, zero)))) << 4 |
      static_cast<unsigned>(r.a[9] == 0) << 8;
  const __m128i beyond = _mm_andnot_si128(_mm_set1_epi32(1), _mm_or_si128(low, high));
  odd |= (_mm_movemask_epi8(_mm_cmpeq_epi32(beyond, zero)) != 0xFFFF) | ((r.a[9] & ~1) != 0);
  return open << 1;
#else
  unsigned mask = 0;
  for (int d = 1; d <= 9; ++d) {
    mask |= static_cast<unsigned>(r.a[d] == 0) << d;
    if ((r.a[d] & ~1) != 0) odd = true;
  }
  return mask;
#endif
}

// The candidate flags of a cell table read once into bit masks: per record its mask (bit d set
// while a<d> = 0); per digit the cells whose flag a<d> is 0 and the unit counts follow from them
// (the places of d in a unit are 9 minus the unit's total of a<d>). Built in one pass over the
// records; it describes the board as it was then (a later write to a flag is not seen until the
// record is refreshed).
//
// clean() tells whether the board keeps the table's invariants as far as the flags go (every flag
// 0 or 1, every placed cell with all nine set); only then do the unit counts answer the
// questions that the unit totals answer.
class CandidateIndex {
 public:
  // The index of no board (not clean): Read or construct from a table before use.
  CandidateIndex() = default;
  explicit CandidateIndex(const CellTable& cells) { Read(cells); }
  // The index of a board of `size` records (at most 81) with no flag at 0, to be Set record by
  // record.
  explicit CandidateIndex(int size) : size_(size) {}

  void Read(const CellTable& cells) {
    size_ = cells.size() < 81 ? cells.size() : 81;
    odd_ = {};
    masks_ = {};
    for (int i = 0; i < size_; ++i) ReadRecord(cells, i);
  }
  // Sets record n (1 … 81) as a read of it gives it now: its mask, and whether it breaks the
  // invariants (a flag neither 0 nor 1, or a placed cell with a flag at 0). For a caller that
  // keeps the index up to date after writes to a few records.
  void Set(int n, unsigned mask, bool odd) {
    masks_[n - 1] = static_cast<uint16_t>(mask);
    odd_.Put(n - 1, odd);
  }

  // Sets every record of an 81-record board that keeps the invariants from its masks.
  void SetClean(const std::array<uint16_t, 81>& masks) {
    masks_ = masks;
    odd_ = {};
    size_ = 81;
  }

  bool clean() const { return size_ == 81 && odd_.empty(); }
  // Bit d set while a<d> = 0, for record n (1 … 81).
  unsigned Mask(int n) const { return masks_[n - 1]; }
  // The records (0-based bits) whose flag a<d> is 0.
  BoardCells CellsAllowing(int d) const {
    BoardCells set;
    for (int r = 0; r < 81; ++r) {
      if ((masks_[r] >> d) & 1) set.Add(r);
    }
    return set;
  }
  // Cells of unit u of type t whose flag a<d> is 0.
  int Places(int t, int u, int d) const {
    int n = 0;
    for (const uint8_t record : kUnitGeometry.records[t][u]) n += (masks_[record] >> d) & 1;
    return n;
  }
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

  friend bool operator==(const CandidateIndex& x, const CandidateIndex& y) = default;

 private:
  void ReadRecord(const CellTable& cells, int i) {
    const CellRecord& r = cells.Record(i + 1);
    bool odd = false;
    const unsigned mask = OpenFlagMask(r, odd);
    Set(i + 1, mask, odd || (r.c[0] != 0 && mask != 0));
  }

  std::array<uint16_t, 81> masks_{};
  BoardCells odd_;  // the records with a flag neither 0 nor 1, or placed with a flag at 0
  int size_ = 0;
};

}  // namespace shudu

#endif  // SHUDU_ENGINE_CANDIDATE_INDEX_H_
