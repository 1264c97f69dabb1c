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

// The run on bits (bit_runs.h), pattern by pattern in the order of the table walk. A unit's places
// of d make a pattern when there are as many as the pass asks both by the totals of the type's
// start and now (a count that an earlier finding lowered makes the walk miss a place), and they
// share a line (a box's places) or a box (a line's places); the other cells of that unit lose d.
void LockedCandidatesOnBits(Board& board, const BoardBits& bits) {
  CellTable& cells = board.cells;
  std::array<BoardCells, 10> allows = bits.allows;
  BitDigitSkips skips(board, 14, bits);
  BitSlots slots;
  PatternList pattern;
  for (int t = kUnitBox; t <= kUnitColumn; ++t) {
    const std::array<BoardCells, 10> totals = allows;
    for (int places = t == kUnitBox ? 2 : 3; places <= 3; ++places) {
      for (int u = 1; u <= 9; ++u) {
        const BoardCells unit = kUnitCells[t][u];
        for (int d = 1; d <= 9; ++d) {
          if (skips.Skip(d) || (totals[d] & unit).Count() != places) continue;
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
    LockedCandidatesOnBits(board, *bits);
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
