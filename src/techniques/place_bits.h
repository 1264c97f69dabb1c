// The places of each digit as bit sets, for the quick tests of the programs that follow one digit
// through lines and boxes with few places (the strong-link chains, the skyscraper family, the
// single-digit chains and simple colouring).
//
// Such a test replays a program's search on the bits of the board as the run starts, as far as
// the search goes before its first removal: until then the table holds just those candidates,
// and the scratch marks the search sets are followed as bit sets of their own. A replay that
// meets no removal shows that the run leaves the table as it was; one that meets a removal tells
// where the run's first finding is made, and the run may pass over the searches before it (they
// change nothing).
//
// Records are 0-based here (bit r of a BoardCells), as in board_bits.h.
#ifndef SHUDU_TECHNIQUES_PLACE_BITS_H_
#define SHUDU_TECHNIQUES_PLACE_BITS_H_

#include <array>
#include <bit>
#include <cstdint>

#include "engine/board_bits.h"
#include "engine/candidate_index.h"
#include "engine/cell_table.h"
#include "engine/skip_memo.h"
#include "engine/unit_geometry.h"

namespace shudu {

// Unit number of type t (1 box, 2 row, 3 column) of record r.
inline int UnitOf(int t, int r) { return kUnitGeometry.unit_of[t][r]; }

// The cells of unit u of type t; no cells for unit 0.
inline BoardCells CellsOf(int t, int u) {
  return u >= 1 && u <= 9 ? kUnitCells[t][u] : BoardCells{};
}

// Visits the records of a set in record order.
template <class F>
inline void ForEachCell(BoardCells s, F&& visit) {
  for (uint64_t w = s.low; w != 0; w &= w - 1) visit(std::countr_zero(w));
  for (uint64_t w = s.high; w != 0; w &= w - 1) visit(64 + std::countr_zero(w));
}

// The same, stopping at the first visit that returns true; returns whether one did.
template <class F>
inline bool AnyCell(BoardCells s, F&& visit) {
  for (uint64_t w = s.low; w != 0; w &= w - 1) {
    if (visit(std::countr_zero(w))) return true;
  }
  for (uint64_t w = s.high; w != 0; w &= w - 1) {
    if (visit(64 + std::countr_zero(w))) return true;
  }
  return false;
}

// The record of a set first in column order (the left column top to bottom, then the next); -1
// when the set is empty.
inline int FirstByColumn(BoardCells s) {
  int best = -1;
  ForEachCell(s, [&best](int r) {
    if (best < 0 || r % 9 < best % 9 || (r % 9 == best % 9 && r < best)) best = r;
  });
  return best;
}

// The first `n` records of a set in record order, -1 for those the set lacks.
inline void FirstCells(BoardCells s, int n, int* out) {
  for (int i = 0; i < n; ++i) {
    if (s.empty()) {
      out[i] = -1;
      continue;
    }
    out[i] = s.First();
    s.Remove(out[i]);
  }
}

// Whether the quick tests may stand for the program's run on this board: the bits describe the
// table, the unit keys are those of a loaded board, and the board lets programs return early.
inline bool QuickTestsApply(const Board& board, const BoardBits& bits) {
  return bits.clean && board.cells.units_indexed() && MayPassOver(board);
}

// One place of a digit seen from an orientation: lines of type `line_type`, covers the other line
// type.
struct BitPlace {
  int record = -1;
  int box = 0;
  int line = 0;
  int cover = 0;
};
inline BitPlace PlaceOf(int record, int line_type) {
  if (record < 0) return {};
  return {record, UnitOf(kUnitBox, record), UnitOf(line_type, record),
          UnitOf(line_type == kUnitRow ? kUnitColumn : kUnitRow, record)};
}

// The record where line `line` of type line_type meets cover line `cover`.
inline int RecordAt(int line_type, int line, int cover) {
  return line_type == kUnitRow ? (line - 1) * 9 + cover - 1 : (cover - 1) * 9 + line - 1;
}

// Per unit type and digit the units with exactly two (three) places, bit u for unit u.
struct FewPlaces {
  // Only the unit types whose bit (1 << t) is set are counted; the others have none.
  explicit FewPlaces(const BoardBits& bits,
                     int unit_types = 1 << kUnitBox | 1 << kUnitRow | 1 << kUnitColumn) {
    for (int t = kUnitBox; t <= kUnitColumn; ++t) {
      if ((unit_types >> t & 1) == 0) continue;
      for (int d = 1; d <= 9; ++d) {
        unsigned two_bits = 0, three_bits = 0;
        for (int u = 1; u <= 9; ++u) {
          const int n = bits.Places(t, u, d);
          two_bits |= static_cast<unsigned>(n == 2) << u;
          three_bits |= static_cast<unsigned>(n == 3) << u;
        }
        two[t][d] = static_cast<uint16_t>(two_bits);
        three[t][d] = static_cast<uint16_t>(three_bits);
      }
    }
  }
  bool Two(int t, int u, int d) const { return (two[t][d] >> u) & 1u; }
  bool Three(int t, int u, int d) const { return (three[t][d] >> u) & 1u; }
  std::array<std::array<uint16_t, 10>, 4> two{};
  std::array<std::array<uint16_t, 10>, 4> three{};
};

// The digits (bit d) that the memo lets a run pass over.
inline unsigned SkippedDigits(const DigitSkips& skips) {
  unsigned mask = 0;
  for (int d = 1; d <= 9; ++d) mask |= static_cast<unsigned>(skips.Skip(d)) << d;
  return mask;
}

// Sets the scratch marks b<first> … b<last> to 0 on every cell, as a run that clears them on the
// whole table leaves them (the hidden single's marks on its cell go too).
inline void ClearMarks(CellTable& cells, int first, int last) {
  for (int n = 1; n <= cells.size(); ++n) {
    CellRecord& r = cells.Record(n);
    for (int k = first; k <= last; ++k) r.b[k] = 0;
  }
}

// Where a run starts: the position of the first search (in the run's own loop order) that can
// remove anything, kNoFinding when none can. A run passes over the searches before it.
inline constexpr int kNoFinding = 1 << 30;

}  // namespace shudu

#endif  // SHUDU_TECHNIQUES_PLACE_BITS_H_
