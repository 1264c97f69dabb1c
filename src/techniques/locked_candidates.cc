#include <array>

#include "engine/board_bits.h"
#include "engine/finding.h"
#include "engine/skip_memo.h"
#include "techniques/bit_runs.h"
#include "techniques/programs.h"

namespace shudu {
namespace {

// Where one place of the digit lies; all zero when the search ran past the end, which fails
// every comparison of the target decision (as a place read from no current record does).
struct Place {
  int code = 0, box = 0, row = 0, column = 0;
};

Place TakePlace(CellTable& cells, CellRecord*& marked) {
  CellRecord* r = cells.Mut();
  if (r == nullptr) return {};
  r->b[7] = 3;
  marked = r;
  return {r->a[0], r->c[1], r->c[2], r->c[3]};
}

void ClearMark(CellTable& cells) {
  cells.SetAll([](CellRecord& r) { r.b[7] = 0; });
}

// The unit (type, number) whose cells lose d, or type 0 when the places point nowhere.
struct Target {
  int type = 0, unit = 0;
};

Target DecideTarget(int t, int places, const Place& p0, const Place& p1, const Place& p2) {
  if (t == kUnitBox) {
    if (places == 2) {
      if (p0.row != 0 && p0.row == p1.row) return {kUnitRow, p0.row};
      if (p0.column != 0 && p0.column == p1.column) return {kUnitColumn, p0.column};
      return {};
    }
    if (p0.row != 0 && p0.row == p1.row && p1.row == p2.row) return {kUnitRow, p0.row};
    if (p0.column != 0 && p0.column == p1.column && p1.column == p2.column) {
      return {kUnitColumn, p0.column};
    }
    return {};
  }
  if (p0.box != 0 && p0.box == p1.box && p1.box == p2.box) return {kUnitBox, p0.box};
  return {};
}

// The cells of the unit that the places `here` of a unit of type t share besides their own: the
// row, then the column, of a box's places; the box of a line's places. Empty when there is none.
BoardCells SharedUnit(int t, BoardCells here) {
  const int first = here.First();
  if (t == kUnitBox) {
    for (const int line : {kUnitRow, kUnitColumn}) {
      const BoardCells cells = kUnitCells[line][kUnitGeometry.unit_of[line][first]];
      if ((here - cells).empty()) return cells;
    }
    return {};
  }
  const BoardCells box = kUnitCells[kUnitBox][kUnitGeometry.unit_of[kUnitBox][first]];
  return (here - box).empty() ? box : BoardCells{};
}

// The candidates of a digit as one number: bit 9 × row + column (both from 0) for each cell.
__extension__ using Wide = unsigned __int128;

Wide WideOf(BoardCells cells) { return static_cast<Wide>(cells.high) << 64 | cells.low; }

template <class F>
constexpr Wide CellsWhere(F&& take) {
  Wide cells = 0;
  for (int row = 0; row < 9; ++row) {
    for (int column = 0; column < 9; ++column) {
      if (take(row, column)) cells |= static_cast<Wide>(1) << (9 * row + column);
    }
  }
  return cells;
}

// A row segment (the three cells a row shares with a box) stands at its first cell; a column
// segment at its top cell. By the row's place in its band and the segment's stack, and by the
// column's place in its stack and the segment's band.
constexpr std::array<Wide, 3> kRowSegmentsInRow = {
    CellsWhere([](int r, int c) { return r % 3 == 0 && c % 3 == 0; }),
    CellsWhere([](int r, int c) { return r % 3 == 1 && c % 3 == 0; }),
    CellsWhere([](int r, int c) { return r % 3 == 2 && c % 3 == 0; })};
constexpr std::array<Wide, 3> kRowSegmentsInStack = {CellsWhere([](int, int c) { return c == 0; }),
                                                     CellsWhere([](int, int c) { return c == 3; }),
                                                     CellsWhere([](int, int c) { return c == 6; })};
constexpr Wide kRowSegments = CellsWhere([](int, int c) { return c % 3 == 0; });
constexpr std::array<Wide, 3> kColumnSegmentsInColumn = {
    CellsWhere([](int r, int c) { return r % 3 == 0 && c % 3 == 0; }),
    CellsWhere([](int r, int c) { return r % 3 == 0 && c % 3 == 1; }),
    CellsWhere([](int r, int c) { return r % 3 == 0 && c % 3 == 2; })};
constexpr std::array<Wide, 3> kColumnSegmentsInBand = {
    CellsWhere([](int r, int) { return r == 0; }), CellsWhere([](int r, int) { return r == 3; }),
    CellsWhere([](int r, int) { return r == 6; })};
constexpr Wide kColumnSegments = CellsWhere([](int r, int) { return r % 3 == 0; });

// Per segment (at the segment's place) whether one of the other two segments of its group
// allows d, the groups being runs of `step` bits apart in classes `in[0]`, `in[1]`, `in[2]`.
Wide OthersAllow(Wide any, int step, const std::array<Wide, 3>& in) {
  return ((any >> step | any >> 2 * step) & in[0]) | ((any << step | any >> step) & in[1]) |
         ((any << step | any << 2 * step) & in[2]);
}

// The segments (at their places) where a pattern of d lies on the board: along rows (row
// segments) or columns (column segments). A box's two or three places of d in one segment and
// none elsewhere in the box, with d elsewhere on the segment's line, point; a line's three
// places of d filling one segment, with d elsewhere in the segment's box, claim.
struct SegmentPatterns {
  Wide pointing_two = 0, pointing_three = 0, claiming = 0;
};

SegmentPatterns PatternsOf(Wide a, bool rows) {
  const int cell_step = rows ? 1 : 9;
  const Wide segments = rows ? kRowSegments : kColumnSegments;
  const Wide x1 = a, x2 = a >> cell_step, x3 = a >> 2 * cell_step;
  const Wide any = (x1 | x2 | x3) & segments;
  const Wide two = ((x1 & x2) | (x3 & (x1 | x2))) & segments;
  const Wide full = x1 & x2 & x3 & segments;
  // Whether the box's other segments across the line allow d, and the line's other segments.
  const Wide in_box =
      rows ? OthersAllow(any, 9, kRowSegmentsInRow) : OthersAllow(any, 1, kColumnSegmentsInColumn);
  const Wide on_line =
      rows ? OthersAllow(any, 3, kRowSegmentsInStack) : OthersAllow(any, 27, kColumnSegmentsInBand);
  const Wide pointing = ~in_box & on_line;
  return {two & ~full & pointing, full & pointing, full & ~on_line & in_box};
}

// Whether the run finds anything: it does exactly when a pattern is there on the board as the run
// starts (while nothing is found, nothing changes).
bool MayLock(const BoardBits& bits) {
  for (int d = 1; d <= 9; ++d) {
    const Wide a = WideOf(bits.allows[d]);
    for (const bool rows : {true, false}) {
      const SegmentPatterns p = PatternsOf(a, rows);
      if ((p.pointing_two | p.pointing_three | p.claiming) != 0) return true;
    }
  }
  return false;
}

template <class F>
void ForEachBit(Wide w, F&& visit) {
  for (uint64_t x = static_cast<uint64_t>(w); x != 0; x &= x - 1) visit(std::countr_zero(x));
  for (uint64_t x = static_cast<uint64_t>(w >> 64); x != 0; x &= x - 1) {
    visit(64 + std::countr_zero(x));
  }
}

// The run on bits (bit_runs.h), pattern by pattern in the order of the table walk. The walk tries
// a unit's places of d when the type's totals give the pass's number of places; they make a
// pattern when there are as many now (a count that an earlier finding lowered makes the walk miss
// a place) and they share a line (a box's places) or a box (a line's places) whose other cells
// allow d. Such a pattern was one already when the type began, with the same places: so only the
// patterns there at the type's start are tried, each on the cells as they are now.
void LockedCandidatesOnBits(Board& board, const BoardBits& bits) {
  CellTable& cells = board.cells;
  std::array<BoardCells, 10> allows = bits.allows;
  BitDigitSkips skips(board, 14, bits);
  BitSlots slots;
  PatternList pattern;
  for (int t = kUnitBox; t <= kUnitColumn; ++t) {
    // Per pass (two places, three places) and unit the digits that may make a pattern.
    std::array<std::array<unsigned, 10>, 4> tried{};
    for (int d = 1; d <= 9; ++d) {
      if (skips.Skip(d)) continue;
      const Wide a = WideOf(allows[d]);
      for (const bool rows : {true, false}) {
        if ((t == kUnitRow && !rows) || (t == kUnitColumn && rows)) continue;
        const SegmentPatterns p = PatternsOf(a, rows);
        // A segment stands at its first cell, 9 × row + column; it is tried in its box when
        // boxes are walked, else in its line.
        auto unit_of = [t, rows](int at) {
          const int row = at / 9, column = at % 9;
          if (t == kUnitBox) return 3 * (row / 3) + column / 3 + 1;
          return (rows ? row : column) + 1;
        };
        if (t == kUnitBox) {
          ForEachBit(p.pointing_two, [&](int at) { tried[2][unit_of(at)] |= 1u << d; });
          ForEachBit(p.pointing_three, [&](int at) { tried[3][unit_of(at)] |= 1u << d; });
        } else {
          ForEachBit(p.claiming, [&](int at) { tried[3][unit_of(at)] |= 1u << d; });
        }
      }
    }
    for (int places = t == kUnitBox ? 2 : 3; places <= 3; ++places) {
      for (int u = 1; u <= 9; ++u) {
        const BoardCells unit = kUnitCells[t][u];
        for (unsigned w = tried[places][u]; w != 0; w &= w - 1) {
          const int d = std::countr_zero(w);
          const BoardCells here = allows[d] & unit;
          if (here.Count() != places) continue;
          const BoardCells removed = (allows[d] & SharedUnit(t, here)) - here;
          if (removed.empty()) continue;
          pattern.Clear();
          ForEachRecord(here, [&pattern](int r) { pattern.Add(CodeOfRecord(r + 1)); });
          ForEachRecord(removed, [&](int r) {
            RemoveCandidate(cells.Record(r + 1), d, slots.slot, pattern, SlotWrite::kReplace);
          });
          allows[d] = allows[d] - removed;
          slots.EndFinding();
        }
      }
    }
  }
  skips.Finish(allows);
}

}  // namespace

// 程序14: pointing (a box's places of d on one line) and claiming (a line's three places of d in
// one box). The totals are taken once per unit type, so a count that earlier findings of the same
// type lowered only makes the pattern miss a place and fail.
void LockedCandidates(Board& board) {
  const StartBits bits(board);
  if (BitRunFits(board, *bits, {7})) {
    if (MayLock(*bits)) LockedCandidatesOnBits(board, *bits);
    board.cells.Reopen();
    PassedOver(board);
    return;
  }
  CellTable& cells = board.cells;
  SlotCounter slots;  // findings from slot 1
  PatternList pattern;
  std::array<CellRecord*, 3> marked{};  // the cells that carry b7 = 3 now
  // The search for a unit and digit reads only that digit's places (and the run's own marks)
  // and removes only that digit: the digits that gave nothing on the same layout are passed over.
  DigitSkips skips(board, 14);
  // Boxes, then rows, then columns, each with its unit view and the totals taken once.
  for (int t = kUnitBox; t <= kUnitColumn; ++t) {
    cells.Reopen();
    ClearMark(cells);
    marked = {};
    cells.OrderBy(UnitKey(t));
    TotalsTable totals = cells.UnitTotals(UnitKey(t));
    // Boxes take two places then three; lines only three.
    for (int places = t == kUnitBox ? 2 : 3; places <= 3; ++places) {
      const int wanted_total = 9 - places;
      for (int u = 1; u <= 9; ++u) {
        for (int d = 1; d <= 9; ++d) {
          if (skips.Skip(d)) continue;
          totals.GoToRecord(u);
          if (totals.Cur().a[d] != wanted_total) continue;
          // Only the places of the previous pattern carry b7, so clearing them is
          // clearing every cell.
          for (CellRecord* r : marked) {
            if (r != nullptr) r->b[7] = 0;
          }
          marked = {};
          pattern.Clear();
          // The unit's places of d, in view order.
          cells.FirstMatch(UnitKey(t), u, [d](const CellRecord& r) { return r.a[d] == 0; });
          const Place p0 = TakePlace(cells, marked[0]);
          cells.NextMatch();
          const Place p1 = TakePlace(cells, marked[1]);
          Place p2 = p0;
          if (places == 3) {
            cells.NextMatch();
            p2 = TakePlace(cells, marked[2]);
          }
          if (p0.code != 0) pattern.Add(p0.code);
          if (p1.code != 0) pattern.Add(p1.code);
          if (places == 3 && p2.code != 0) pattern.Add(p2.code);
          // The unit all places share besides their own: the line of a pointing box, the box of
          // a claiming line.
          const Target target = DecideTarget(t, places, p0, p1, p2);
          if (target.type == 0) continue;
          // That unit's other cells lose d.
          for (bool more = cells.FirstMatch(UnitKey(target.type), target.unit); more;
               more = cells.NextMatch()) {
            const CellRecord& r = cells.Cur();
            if (r.a[d] == 0 && r.b[7] == 0 && r.c[0] == 0) {
              slots.RemoveAtCurrent(cells, d, pattern, SlotWrite::kReplace);
            }
          }
          slots.EndPattern();
        }
      }
    }
  }
  // Every mark of the run is cleared.
  cells.Reopen();
  ClearMark(cells);
  skips.Finish();
}

}  // namespace shudu
