// Quick questions on the candidate bits of a board (board_bits.h) that the pattern programs of the
// wings, chains, box–line pairs and Sue de Coq ask before a full run: which empty cells have k
// candidates, which hold only digits of a given set, and a walk over the cells of a set in record
// order. Records are 0-based here, as in BoardBits.
#ifndef SHUDU_TECHNIQUES_CANDIDATE_SHAPES_H_
#define SHUDU_TECHNIQUES_CANDIDATE_SHAPES_H_

#include <array>
#include <bit>

#include "engine/board_bits.h"

namespace shudu::shapes {

// The empty cells of a board by their number of candidates, counted digit by digit in four bit
// planes (bit k of each cell's count in plane k) over the per-digit sets.
class CandidateCounts {
 public:
  explicit CandidateCounts(const BoardBits& bits) : empty_(bits.empty) {
    for (int d = 1; d <= 9; ++d) {
      BoardCells carry = bits.allows[d];
      for (BoardCells& plane : planes_) {
        const BoardCells next = plane & carry;
        plane = {plane.low ^ carry.low, plane.high ^ carry.high};
        carry = next;
      }
    }
  }
  // The empty cells with exactly k candidates (0 … 9).
  BoardCells With(int k) const {
    BoardCells set = empty_;
    for (int i = 0; i < 4; ++i) set = (k >> i & 1) != 0 ? set & planes_[i] : set - planes_[i];
    return set;
  }

 private:
  BoardCells empty_;
  std::array<BoardCells, 4> planes_{};
};

// The empty cells whose candidates all lie in `mask` (bit d for digit d).
inline BoardCells Within(const BoardBits& bits, unsigned mask) {
  BoardCells outside;
  for (int d = 1; d <= 9; ++d) {
    if ((mask >> d & 1) == 0) outside = outside | bits.allows[d];
  }
  return bits.empty - outside;
}

// Whether two sets share a cell.
inline bool Meet(BoardCells x, BoardCells y) { return !(x & y).empty(); }

// Calls f(record) for each record of `set` in record order; stops and returns true as soon as f
// returns true.
template <class F>
bool AnyOf(BoardCells set, F&& f) {
  while (!set.empty()) {
    const int r = set.First();
    set.Remove(r);
    if (f(r)) return true;
  }
  return false;
}

// The same for the digits of a mask, ascending.
template <class F>
bool AnyDigit(unsigned mask, F&& f) {
  while (mask != 0) {
    const int d = std::countr_zero(mask);
    mask &= mask - 1;
    if (f(d)) return true;
  }
  return false;
}

inline int CountOf(unsigned mask) { return std::popcount(mask); }

// Whether every record has b<From> … b<To> and g1 … g<GTo> at 0. A run clears the scratch marks
// it uses (and, on the cells of a pattern it tries, marks it sets and clears again), so a caller
// that left such a mark behind sees it go even when the run removes nothing: only a board
// without them may be passed over.
template <int From, int To, int GTo = 0>
bool MarksClear(const CellTable& cells) {
  unsigned any = 0;
  for (int n = 1; n <= 81; ++n) {
    const CellRecord& r = cells.Record(n);
    for (int k = From; k <= To; ++k) any |= static_cast<unsigned>(r.b[k]);
    for (int k = 1; k <= GTo; ++k) any |= static_cast<unsigned>(r.g[k]);
  }
  return any == 0;
}

// Whether a program may return at once: the bits of the board stand for the table, the quick
// test `may_find` on them finds nothing that removes, and no cell carries one of the marks
// b<From> … b<To> that the run would clear. The run then counts as passed over.
template <int From, int To, class Test>
bool PassOver(Board& board, Test may_find) {
  const StartBits bits(board);
  if (!bits->clean || !MayPassOver(board) || may_find(*bits) ||
      !MarksClear<From, To>(board.cells)) {
    return false;
  }
  PassedOver(board);
  return true;
}

}  // namespace shudu::shapes

#endif  // SHUDU_TECHNIQUES_CANDIDATE_SHAPES_H_
