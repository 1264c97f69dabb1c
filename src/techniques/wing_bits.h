// Quick tests on the candidate bits for the wing programs (w_wings.cc, w_wings_conjugate.cc,
// strong_link_wings.cc): small set helpers on 0-based records, and the early return of a program
// whose quick test shows that its full run would find nothing.
//
// A full run that finds nothing leaves the candidates as they were, so each pattern it tries
// before its first removal is a pattern of the board as it started: a test that looks for every
// such pattern with something to remove on the starting bits, ignoring the scratch marks that
// only keep cells out of a search, says "maybe" whenever the run can remove anything.
#ifndef SHUDU_TECHNIQUES_WING_BITS_H_
#define SHUDU_TECHNIQUES_WING_BITS_H_

#include <array>
#include <bit>

#include "engine/board_bits.h"
#include "engine/candidate_index.h"
#include "engine/unit_geometry.h"

namespace shudu::wingbits {

// The unit number of type t (1 box, 2 row, 3 column) of a 0-based record.
inline int UnitOf(int t, int record) { return kUnitGeometry.unit_of[t][record]; }
// The cells of the unit of type t through the record.
inline BoardCells UnitThrough(int t, int record) { return kUnitCells[t][UnitOf(t, record)]; }
inline BoardCells Only(int record) {
  BoardCells s;
  s.Add(record);
  return s;
}
// The 0-based record of (row, column).
constexpr int RecordAt(int row, int column) { return 9 * (row - 1) + column - 1; }
// The first record of the set in column-major order (as a view ordered by columns walks a box).
inline int FirstByColumns(BoardCells s) {
  for (int c = 1; c <= 9; ++c) {
    const BoardCells in_column = s & kUnitCells[kUnitColumn][c];
    if (!in_column.empty()) return in_column.First();
  }
  return -1;
}
// The record of the cell in the row or column `line` of type `line_type` and cross line `cross`.
constexpr int RecordOnLine(int line_type, int line, int cross) {
  return line_type == kUnitRow ? RecordAt(line, cross) : RecordAt(cross, line);
}

// Calls f(record) for each cell of the set in record order; stops early (returning true) when f
// returns true.
template <class F>
bool AnyCell(BoardCells s, F f) {
  for (uint64_t w = s.low; w != 0; w &= w - 1) {
    if (f(std::countr_zero(w))) return true;
  }
  for (uint64_t w = s.high; w != 0; w &= w - 1) {
    if (f(64 + std::countr_zero(w))) return true;
  }
  return false;
}

// The other place of d in the unit of type t through `self` (which holds d), or -1 unless the
// unit has exactly two places of d.
inline int OtherPlace(const BoardBits& bits, int t, int self, int d) {
  const BoardCells places = bits.allows[d] & UnitThrough(t, self);
  if (places.Count() != 2) return -1;
  BoardCells rest = places;
  rest.Remove(self);
  return rest.First();
}

// Per unit type t and digit d, the places of d in the units of type t that have exactly two:
// the cells that end a strong link on d in a unit of that type. Each set is worked out when
// first asked for.
class LinkSets {
 public:
  BoardCells Ends(int t, int d) const {
    const uint32_t bit = uint32_t{1} << (10 * (t - 1) + d);
    if ((ready_ & bit) == 0) {
      BoardCells ends;
      for (int u = 1; u <= 9; ++u) {
        const BoardCells places = allows_[d] & kUnitCells[t][u];
        if (places.Count() == 2) ends = ends | places;
      }
      ends_[t][d] = ends;
      ready_ |= bit;
    }
    return ends_[t][d];
  }

  // The sets of the candidates of the bits: those at hand while the candidates match.
  friend const LinkSets& Links(const BoardBits& bits);

 private:
  std::array<BoardCells, 10> allows_{};
  mutable std::array<std::array<BoardCells, 10>, 4> ends_{};
  mutable uint32_t ready_ = 0;
  bool valid_ = false;
};

// The programs of one catalogue walk see the same candidates, so the sets of the latest
// candidates asked for are kept and given again while the candidates match.
inline const LinkSets& Links(const BoardBits& bits) {
  thread_local LinkSets kept;
  if (!kept.valid_ || kept.allows_ != bits.allows) {
    kept.allows_ = bits.allows;
    kept.ready_ = 0;
    kept.valid_ = true;
  }
  return kept;
}

// The two candidates of a bivalue record, lower first.
inline int LowDigit(const BoardBits& bits, int record) {
  return std::countr_zero(bits.open[record]);
}
inline int HighDigit(const BoardBits& bits, int record) {
  return 31 - std::countl_zero(static_cast<unsigned>(bits.open[record]));
}
// The cells that are bivalue with exactly the digits p, q.
inline BoardCells PairCells(const BoardBits& bits, int p, int q) {
  return bits.bivalue & bits.allows[p] & bits.allows[q];
}

// The bits of the board as a run goes on, for passing over the starts whose patterns all find
// nothing: those of the board as the run started, read again once a pattern of the run removed
// something. Off (every start searched) on a board that is not clean or where shortcuts are off;
// the first start passed over counts as the run passing something over, so that Debug builds
// check the run against a full one.
class RunBits {
 public:
  RunBits(Board& board, const BoardBits& start)
      : board_(board), bits_(&start), on_(start.clean && MayPassOver(board)) {}
  RunBits(const RunBits&) = delete;
  RunBits& operator=(const RunBits&) = delete;

  // The bits of the board as it is now, `found` being how many patterns of the run removed
  // something so far; null where the run searches every start.
  const BoardBits* Current(int found) {
    if (!on_) return nullptr;
    if (found != found_) {
      own_.Read(board_.cells);
      bits_ = &own_;
      links_ = nullptr;
      found_ = found;
      if (!own_.clean) {
        on_ = false;
        return nullptr;
      }
    }
    return bits_;
  }

  // Whether the search of a start must run: `test` on the bits and their link sets says it may
  // find something. `found` is how many patterns of the run removed something so far.
  // A search that runs on the bits instead of the table's searches counts as passing something
  // over too, so that Debug builds check the run.
  void SearchOnBits() {
    if (!passed_) PassedOver(board_);
    passed_ = true;
  }

  template <class Test>
  bool MustSearch(int found, Test test) {
    const BoardBits* bits = Current(found);
    if (bits == nullptr) return true;
    if (links_ == nullptr) links_ = &Links(*bits);
    if (test(*bits, *links_)) return true;
    if (!passed_) PassedOver(board_);
    passed_ = true;
    return false;
  }

 private:
  Board& board_;
  BoardBits own_;
  const BoardBits* bits_;
  const LinkSets* links_ = nullptr;
  bool on_;
  bool passed_ = false;
  int found_ = 0;
};

// What a full run that finds nothing leaves behind, done without the search: the scratch marks
// b<from> … b<to> cleared on every cell (the run clears them when it starts and ends) and the
// table in record order.
inline void PassOver(Board& board, int from, int to) {
  CellTable& cells = board.cells;
  cells.Reopen();
  cells.SetAll([from, to](CellRecord& r) {
    for (int m = from; m <= to; ++m) r.b[m] = 0;
  });
  PassedOver(board);
}

// Whether a program may return at once: the start bits stand for the table and the quick test
// `may_find` on them finds nothing with something to remove. The board is then left as the full
// run leaves it (PassOver, marks b<from> … b<to>).
template <class Test>
bool PassOverIfFruitless(Board& board, const BoardBits& bits, int from, int to, Test may_find) {
  if (!bits.clean || !MayPassOver(board) || may_find(bits)) return false;
  PassOver(board, from, to);
  return true;
}

}  // namespace shudu::wingbits

#endif  // SHUDU_TECHNIQUES_WING_BITS_H_
