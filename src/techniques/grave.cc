// 程序19, a board one or two cells away from a bivalue universal grave. The teaching hint and
// the other balanced-board programs (程序60, 程序61, 程序62) are in grave_balanced.cc.
//
// When every unit but those of one or two exceptional cells is balanced, a digit of an
// exceptional cell that has exactly two places in each of the cell's box, row and column is one
// of the grave's digits there. With one exceptional cell, the grave's digits cannot be its
// solution (else the board would have two completions): they leave the cell. With two, each
// cell's digit outside the grave is a candidate for the truth in one of them; when both cells
// have the same such digit and share a line, that digit leaves the rest of the line.
#include <bit>

#include "engine/finding.h"
#include "techniques/grave_units.h"
#include "techniques/programs.h"

namespace shudu {
namespace {

using grave::Exceptional;

// The one cell of unit u (of type t) other than the examined cell (b5 = 1) that allows d;
// 0 when there is none or more than one.
int OnlyOtherPlace(CellTable& cells, int t, int u, int d) {
  auto other_place = [d](const CellRecord& r) { return Allows(r, d) && r.b[5] == 0; };
  if (!cells.FirstMatch(UnitKey(t), u, other_place)) return 0;
  const int code = cells.Cur().a[0];
  return cells.NextMatch() ? 0 : code;
}

// The candidate of an exceptional cell that is not one of the first two of its pattern digits
// (the largest if there are several).
int ThirdDigit(const CellRecord& r, int slot) {
  const std::string_view marked = r.e[slot].view().substr(0, 2);
  for (int d = 9; d >= 1; --d) {
    if (Allows(r, d) && marked.find(static_cast<char>('0' + d)) == std::string_view::npos) {
      return d;
    }
  }
  return 0;
}

// Examines the exceptional cell X: returns how many pattern digits it has (digits with exactly
// two places in each of its box, row and column). With two exceptional cells they are recorded
// in e<k> and d<d>. With one, they leave X only when X holds three candidates, two of them pattern
// digits: then the third is the digit that breaks the grave. A cell of four or more candidates,
// or with another count of pattern digits, proves nothing: its "grave" digits may be its solution.
int ExamineExceptionalCell(CellTable& cells, CellRecord& x_cell, int x, SlotCounter& slots) {
  int pattern_digits = 0;
  int digits[9] = {};
  PatternList patterns[9];
  for (int d = 1; d <= 9; ++d) {
    if (!Allows(x_cell, d)) continue;
    PatternList pattern;  // the other place in the box, the row, the column
    for (int t = kUnitBox; t <= kUnitColumn; ++t) {
      const int partner = OnlyOtherPlace(cells, t, x_cell.c[t], d);
      if (partner == 0) break;
      pattern.Add(partner);
    }
    if (pattern.cells() < 3) continue;
    if (x == 2) {
      // e<k> is read back below; quick solve clears only f1 between steps, so a pattern digit
      // left by an earlier step would otherwise count here.
      if (pattern_digits == 0) x_cell.e[slots.slot()].Clear();
      MarkPatternDigit(x_cell, slots.slot(), d);
      x_cell.d[d].Set(pattern);
    }
    digits[pattern_digits] = d;
    patterns[pattern_digits] = pattern;
    ++pattern_digits;
  }
  if (x == 1 && x_cell.b[0] == 6 && pattern_digits == 2) {
    for (int i = 0; i < pattern_digits; ++i) {
      slots.Remove(&x_cell, digits[i], patterns[i], SlotWrite::kAppend);
    }
  }
  return pattern_digits;
}

// The second stage: both exceptional cells hold three candidates and their grave digits are
// known.
void RemoveSharedThirdDigit(CellTable& cells, SlotCounter& slots) {
  cells.Reopen();
  auto examined = [](const CellRecord& r) { return r.b[6] == 2; };
  if (!cells.FirstMatch(examined)) return;
  CellRecord& x1 = *cells.Mut();
  if (!cells.NextMatch()) return;
  CellRecord& x2 = *cells.Mut();
  if (x1.b[0] != 6 || x2.b[0] != 6) return;

  cells.SetAll([](CellRecord& r) { r.b[7] = 0; });
  x1.b[7] = 1;
  x2.b[7] = 1;
  PatternList pattern;
  pattern.Add(x1.a[0]);
  pattern.Add(x2.a[0]);
  const int t = ThirdDigit(x1, slots.slot());
  if (t == 0 || ThirdDigit(x2, slots.slot()) != t) return;
  const int line = x1.c[kUnitRow] == x2.c[kUnitRow]         ? kUnitRow
                   : x1.c[kUnitColumn] == x2.c[kUnitColumn] ? kUnitColumn
                                                            : 0;
  if (line == 0) return;

  const Field key = UnitKey(line);
  cells.OrderBy(key);
  auto target = [t](const CellRecord& r) { return Allows(r, t) && r.b[7] == 0; };
  for (bool more = cells.FirstMatch(key, x1.c[line], target); more; more = cells.NextMatch()) {
    slots.RemoveAtCurrent(cells, t, pattern, SlotWrite::kReplace);
  }
  cells.Reopen();
  slots.EndPattern();
}

// Quick test on the board as the run starts: only one or two exceptional cells make a grave,
// and one makes a finding only when it holds three candidates (two exceptional cells write
// their pattern digits even where nothing is removed).
bool BivalueGraveMayFind(const BoardBits& bits) {
  const BoardCells exceptional = grave::ExceptionalCells(bits, grave::Lines::kAll, false);
  const int x = exceptional.Count();
  if (x == 2) return true;
  return x == 1 && std::popcount(bits.open[exceptional.First()]) == 3;
}

}  // namespace

void BivalueGrave(Board& board) {
  CellTable& cells = board.cells;
  if (const StartBits bits(board);
      bits->clean && MayPassOver(board) && !BivalueGraveMayFind(*bits)) {
    grave::ClearGraveMarks(cells);
    PassedOver(board);
    return;
  }
  SlotCounter slots;
  // b7, b6, b5 cleared; b6 = 1 on the cells of balanced units.
  grave::MarkBalancedUnits(cells, grave::Lines::kAll);

  // The cells outside every balanced unit are the exceptional ones; one or two make a grave.
  const int x = cells.CountWhere(Exceptional);
  if (x < 3) {
    // Each exceptional cell in record order; b6 = 2 takes it out of the next search.
    int cells_with_pattern = 0;
    int pattern_digits[2] = {0, 0};
    for (int i = 0; cells.FirstMatch(Exceptional); ++i) {
      CellRecord& x_cell = *cells.Mut();
      x_cell.b[6] = 2;
      x_cell.b[5] = 1;
      pattern_digits[i] = ExamineExceptionalCell(cells, x_cell, x, slots);
      if (pattern_digits[i] > 0) ++cells_with_pattern;
      cells.SetAll([](CellRecord& r) { r.b[5] = 0; });
      cells.Reopen();
    }
    if (x == 1) slots.EndPattern();

    // Two exceptional cells: the third digit is only known when a cell has exactly two grave
    // digits; with one, the "third" would be a guess between two candidates and takes solution
    // digits.
    if (x == 2 && cells_with_pattern == 2 && pattern_digits[0] == 2 && pattern_digits[1] == 2) {
      RemoveSharedThirdDigit(cells, slots);
    }
  }

  // Every mark of the run is cleared.
  cells.Reopen();
  cells.SetAll([](CellRecord& r) { r.b[5] = r.b[6] = r.b[7] = 0; });
  cells.Reopen();
}

}  // namespace shudu
