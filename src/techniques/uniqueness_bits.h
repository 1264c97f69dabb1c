// Helpers for the quick tests of the uniqueness programs (unique rectangles, rectangles with
// strong links, loops, extended rectangles, bivalue graves): the candidates of the board as the
// program finds it, read as bit sets (engine/board_bits.h), with which a program learns that
// its pattern cannot occur before it walks the table.
//
// Every quick test looks only at the board as the run starts: until a run removes its first
// candidate the table's candidates are those of the start, so a run that removes something
// has found a pattern on that board first. The tests ask for less than the programs do (a
// superset of their patterns), never more.
#ifndef SHUDU_TECHNIQUES_UNIQUENESS_BITS_H_
#define SHUDU_TECHNIQUES_UNIQUENESS_BITS_H_

#include <array>
#include <bit>
#include <cstdint>

#include "engine/board_bits.h"

namespace shudu::uniqueness_bits {

// Records are 0-based here, in record order (row by row).
inline int RowOf(int record) { return record / 9 + 1; }
inline int ColumnOf(int record) { return record % 9 + 1; }
inline int BoxOf(int record) { return kUnitGeometry.unit_of[kUnitBox][record]; }
inline int RecordAt(int row, int column) { return 9 * (row - 1) + column - 1; }
inline int UnitOf(int unit_type, int record) { return kUnitGeometry.unit_of[unit_type][record]; }

inline BoardCells Unit(int unit_type, int unit) { return kUnitCells[unit_type][unit]; }
// The cells of the unit of the type that holds the record.
inline BoardCells UnitThrough(int unit_type, int record) {
  return Unit(unit_type, UnitOf(unit_type, record));
}
inline BoardCells Single(int record) {
  BoardCells s;
  s.Add(record);
  return s;
}

// How many candidates the record has.
inline int Count(const BoardBits& bits, int record) { return std::popcount(bits.open[record]); }
// The empty cells that allow both x and y.
inline BoardCells Holding(const BoardBits& bits, int x, int y) {
  return bits.allows[x] & bits.allows[y];
}
// The cells that allow both x and y and at least one more digit.
inline BoardCells HoldingMore(const BoardBits& bits, int x, int y) {
  return Holding(bits, x, y) - bits.bivalue;
}
// The cells of `among` whose candidates are exactly `digits` (bit d for digit d).
inline BoardCells WithDigits(const BoardBits& bits, BoardCells among, unsigned digits) {
  BoardCells out;
  for (uint64_t w = among.low; w != 0; w &= w - 1) {
    const int r = std::countr_zero(w);
    if (bits.open[r] == digits) out.Add(r);
  }
  for (uint64_t w = among.high; w != 0; w &= w - 1) {
    const int r = 64 + std::countr_zero(w);
    if (bits.open[r] == digits) out.Add(r);
  }
  return out;
}

// The bivalue cells grouped by their pair.
class SamePair {
 public:
  explicit SamePair(const BoardBits& bits) {
    for (uint64_t w = bits.bivalue.low; w != 0; w &= w - 1) Put(bits, std::countr_zero(w));
    for (uint64_t w = bits.bivalue.high; w != 0; w &= w - 1) Put(bits, 64 + std::countr_zero(w));
  }
  // The bivalue cells with candidates `pair` (two digits).
  BoardCells Of(unsigned pair) const { return sets_[Index(pair)]; }

 private:
  static int Index(unsigned pair) {
    return 9 * std::countr_zero(pair) + (31 - std::countl_zero(pair));
  }
  void Put(const BoardBits& bits, int r) { sets_[Index(bits.open[r])].Add(r); }
  std::array<BoardCells, 90> sets_{};
};

// Whether `visit` answers true for some record of the set, in record order.
template <class Visit>
bool AnyOf(BoardCells cells, Visit visit) {
  for (uint64_t w = cells.low; w != 0; w &= w - 1) {
    if (visit(std::countr_zero(w))) return true;
  }
  for (uint64_t w = cells.high; w != 0; w &= w - 1) {
    if (visit(64 + std::countr_zero(w))) return true;
  }
  return false;
}

// Whether the cell has another cell of `holding` in its row and another in its column: every
// rectangle has such corners beside each of its cells.
inline bool CornersBeside(BoardCells holding, int record) {
  const BoardCells others = holding - Single(record);
  return !(others & Unit(kUnitRow, RowOf(record))).empty() &&
         !(others & Unit(kUnitColumn, ColumnOf(record))).empty();
}

// The two digits of a two-digit mask, lower first.
inline void PairOf(unsigned mask, int& x, int& y) {
  x = std::countr_zero(mask);
  y = std::countr_zero(mask & ~(1u << x));
}

inline bool InTwoBoxes(int a, int b, int c, int d) {
  const unsigned boxes = (1u << BoxOf(a)) | (1u << BoxOf(b)) | (1u << BoxOf(c)) | (1u << BoxOf(d));
  return std::popcount(boxes) == 2;
}

// Whether d has exactly two places in unit u of type t.
inline bool TwoPlaces(const BoardBits& bits, int t, int u, int d) {
  return bits.Places(t, u, d) == 2;
}

// Sets the given scratch marks to 0 on every cell, as a full run that finds nothing leaves
// them. Marks are nearly always 0 already: they are read first, and only a cell with one set is
// written.
template <int... kMarks>
void ClearMarks(CellTable& cells) {
  for (int n = 1; n <= cells.size(); ++n) {
    CellRecord& r = cells.Record(n);
    if ((r.b[kMarks] | ...) != 0) ((r.b[kMarks] = 0), ...);
  }
}

// Whether a program may return at once: the start bits stand for the table and its quick test
// `may_find` on them shows that the run finds nothing. The marks are then left as the run would
// leave them, and the run counts as passed over.
template <int... kMarks, class Test>
bool PassOver(Board& board, const BoardBits& bits, Test may_find) {
  if (!bits.clean || !MayPassOver(board) || may_find(bits)) return false;
  ClearMarks<kMarks...>(board.cells);
  PassedOver(board);
  return true;
}

}  // namespace shudu::uniqueness_bits

#endif  // SHUDU_TECHNIQUES_UNIQUENESS_BITS_H_
