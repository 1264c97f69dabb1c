#include "techniques/grave_units.h"

namespace shudu::grave {

bool IsBalanced(const NumericFields& totals) {
  int two_places = 0;
  int completed = 0;
  for (int d = 1; d <= 9; ++d) {
    if (totals.a[d] == 7) ++two_places;
    if (totals.a[d] == 9) ++completed;
  }
  return two_places + completed == 9;
}

// The line tests of the hint and of grave plus n skip a line that meets a marked cell instead of
// totalling only its unmarked cells: a row that meets a marked box keeps at most six unmarked
// cells and could never pass anyway, and a column that meets marked rows would pass whenever its
// seven unmarked cells are all placed, with its unit number then read as 7 × column / 9, which
// names some other column. Skipping marks no column in that case.
void MarkBalancedUnits(CellTable& cells, Lines lines) {
  cells.Reopen();
  cells.SetAll([](CellRecord& r) { r.b[5] = r.b[6] = r.b[7] = 0; });
  for (int t = kUnitBox; t <= kUnitColumn; ++t) {
    const Field key = UnitKey(t);
    cells.OrderBy(key);
    // Taken before this kind of unit marks anything: the row of unit u sums the b6 marks that
    // the earlier kinds left on its cells.
    TotalsTable totals = cells.UnitTotals(key);
    for (int u = 1; u <= 9; ++u) {
      totals.GoToRecord(u);
      const NumericFields& row = totals.Cur();
      if (lines == Lines::kUnmarkedOnly && t != kUnitBox && row.b[6] > 0) continue;
      if (!IsBalanced(row)) continue;
      for (bool more = cells.FirstMatch(key, u); more; more = cells.NextMatch()) {
        cells.Mut()->b[6] = 1;
      }
    }
  }
  cells.Reopen();
}

namespace {

// Whether every digit has two places in the unit or none, on the bits.
bool BalancedOnBits(const BoardBits& bits, int t, int u) {
  const BoardCells unit = kUnitCells[t][u];
  for (int d = 1; d <= 9; ++d) {
    const int places = (bits.allows[d] & unit).Count();
    if (places != 0 && places != 2) return false;
  }
  return true;
}

}  // namespace

BoardCells BalancedUnitCells(const BoardBits& bits, Lines lines) {
  BoardCells marked;
  for (int t = kUnitBox; t <= kUnitColumn; ++t) {
    // As the marking, a line meeting a cell an earlier kind of unit marked is skipped.
    const BoardCells before = marked;
    for (int u = 1; u <= 9; ++u) {
      const BoardCells unit = kUnitCells[t][u];
      if (lines == Lines::kUnmarkedOnly && t != kUnitBox && !(unit & before).empty()) continue;
      if (BalancedOnBits(bits, t, u)) marked = marked | unit;
    }
  }
  return marked;
}

void ClearGraveMarks(CellTable& cells) {
  for (int n = 1; n <= cells.size(); ++n) {
    CellRecord& r = cells.Record(n);
    if ((r.b[5] | r.b[6] | r.b[7]) != 0) r.b[5] = r.b[6] = r.b[7] = 0;
  }
}

}  // namespace shudu::grave
