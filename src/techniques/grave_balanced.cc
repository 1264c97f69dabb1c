// The programs that look at the balanced units of the whole board: the teaching hint (程序60),
// bivalue universal grave plus n (程序61) and the choice on a balanced board (程序62). None of
// them counts findings: each writes its result into slot 1 directly.
#include <bit>

#include "engine/finding.h"
#include "techniques/grave_units.h"
#include "techniques/programs.h"

namespace shudu {
namespace {

using grave::Exceptional;

constexpr int kSlot = 1;

// A cell without candidates is no part of the grave, whatever unit it lies in.
void UnmarkDeadCells(CellTable& cells) {
  cells.SetAll([](CellRecord& r) { r.b[6] = 0; },
               [](const CellRecord& r) { return r.c[0] == 0 && r.b[0] == 9; });
}

// Quick tests on the board as the run starts.
// Grave plus n: two to fourteen exceptional cells, and a digit that only one of them allows, with
// more candidates than that one.
bool GravePlusNMayFind(const BoardBits& bits) {
  const BoardCells exceptional = grave::ExceptionalCells(bits, grave::Lines::kUnmarkedOnly, true);
  const int n = exceptional.Count();
  if (n < 2 || n > 14) return false;
  for (int d = 1; d <= 9; ++d) {
    const BoardCells holders = exceptional & bits.allows[d];
    if (holders.Count() == 1 && std::popcount(bits.open[holders.First()]) > 1) return true;
  }
  return false;
}

// The choice: no exceptional cell and some empty cell.
bool BalancedChoiceMayFind(const BoardBits& bits) {
  return !bits.empty.empty() && grave::ExceptionalCells(bits, grave::Lines::kAll, true).empty();
}

}  // namespace

// Leaves for the teaching commands, on every empty cell of a balanced unit (and nowhere else):
// f1 = its candidates in digit order, and for each of them d<d> = the cell's own code, so that
// drawing f1 "as removed" with d<d> as the pattern lights up exactly the balanced units' cells.
// No candidate is removed and b1 is not touched; f1 of every other cell is empty. Every other
// slot and e field is left as it was.
void BalancedUnitHint(Board& board) {
  CellTable& cells = board.cells;
  cells.Reopen();
  cells.SetAll([](CellRecord& r) { r.f[kSlot].Clear(); });
  grave::MarkBalancedUnits(cells, grave::Lines::kUnmarkedOnly);

  auto marked_empty = [](const CellRecord& r) { return r.c[0] == 0 && r.b[6] == 1; };
  for (bool more = cells.FirstMatch(marked_empty); more; more = cells.NextMatch()) {
    CellRecord& r = *cells.Mut();
    r.b[6] = 0;
    PatternList own;
    own.Add(r.a[0]);
    for (int d = 1; d <= 9; ++d) {
      if (r.a[d] != 0) continue;
      r.f[kSlot].AppendDigit(d);
      r.d[d].Set(own);
    }
  }

  cells.SetAll([](CellRecord& r) { r.b[5] = r.b[6] = r.b[7] = 0; });
  cells.Reopen();
}

void GravePlusN(Board& board) {
  CellTable& cells = board.cells;
  if (const StartBits bits(board); bits->clean && MayPassOver(board) && !GravePlusNMayFind(*bits)) {
    grave::ClearGraveMarks(cells);
    PassedOver(board);
    return;
  }
  // The cells of balanced units are marked; a cell without candidates is no part of the grave.
  grave::MarkBalancedUnits(cells, grave::Lines::kUnmarkedOnly);
  UnmarkDeadCells(cells);

  // The n cells outside the balanced units.
  const int n = cells.CountWhere(Exceptional);
  if (n >= 2 && n <= 14) {
    // One row of sums over the n cells; a digit totalling n − 1 is held by one of them.
    cells.OrderBy(UnitKey(kUnitRow), Exceptional);
    const TotalsTable sums = cells.ColumnSums();
    cells.Reopen();
    const NumericFields& totals = sums.Record(1);

    PatternList pattern;  // the n cells in board order, built at the first digit that needs it
    for (int d = 1; d <= 9; ++d) {
      if (totals.a[d] != n - 1) continue;
      // The n cells make the pattern and get b7.
      if (pattern.empty()) {
        for (bool more = cells.FirstMatch(Exceptional); more; more = cells.NextMatch()) {
          pattern.Add(cells.Cur().a[0]);
          cells.Mut()->b[7] = 1;
        }
      }
      // The first of them that still holds d keeps d only.
      if (!cells.FirstMatch([d](const CellRecord& r) { return r.b[7] == 1 && Allows(r, d); })) {
        continue;
      }
      CellRecord& cell = *cells.Mut();
      for (int e = 1; e <= 9; ++e) {
        if (e != d) RemoveCandidate(cell, e, kSlot, pattern, SlotWrite::kAppend);
      }
    }
  }

  // Every mark of the run is cleared.
  cells.Reopen();
  cells.SetAll([](CellRecord& r) { r.b[5] = r.b[6] = r.b[7] = 0; });
  cells.Reopen();
}

void BalancedBoardChoice(Board& board) {
  CellTable& cells = board.cells;
  if (const StartBits bits(board);
      bits->clean && MayPassOver(board) && !BalancedChoiceMayFind(*bits)) {
    grave::ClearGraveMarks(cells);
    PassedOver(board);
    return;
  }
  // The cells of balanced units are marked; a cell without candidates is no part of the grave.
  grave::MarkBalancedUnits(cells, grave::Lines::kAll);
  UnmarkDeadCells(cells);

  // No exceptional cell: the first empty cell of a balanced unit loses its smallest digit.
  if (cells.CountWhere(Exceptional) == 0 &&
      cells.FirstMatch([](const CellRecord& r) { return r.c[0] == 0 && r.b[6] == 1; })) {
    CellRecord& cell = *cells.Mut();
    int d = 1;
    while (d <= 9 && !Allows(cell, d)) ++d;
    PatternList own;
    own.Add(cell.a[0]);
    if (d <= 9) RemoveCandidate(cell, d, kSlot, own, SlotWrite::kReplace);
  }

  // Every mark of the run is cleared.
  cells.Reopen();
  cells.SetAll([](CellRecord& r) { r.b[5] = r.b[6] = r.b[7] = 0; });
  cells.Reopen();
}

}  // namespace shudu
