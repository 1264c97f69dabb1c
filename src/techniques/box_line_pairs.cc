// 程序38, 程序39, 程序40: patterns on the crossing of a box and a line (a row or a column) and a
// pair of digits {p, q}.
//   程序38: a bivalue X = {p, q} in the box outside the line and a cell Z holding p and q in the
//           line outside the box; p and q are confined to X, Z and the crossing.
//   程序39: a cell X that ends the strong links on p and on q in a line, both partners in one box
//           that also holds bivalue {p, t} and {q, t}: X must be p or q.
//   程序40: bivalue X = {p, q} in the box, bivalue Z = {r, s} in the line, and the crossing's two
//           empty cells holding exactly p, q, r, s: a Sue de Coq on four cells.
#include "engine/finding.h"
#include "techniques/pattern_cells.h"
#include "techniques/programs.h"

namespace shudu {
namespace {

using patterns::Bit;
using patterns::CrossOf;
using patterns::Digits;
using patterns::Holds;
using patterns::LowestDigit;

void ClearMarks(CellTable& cells, int from, int to) {
  cells.SetAll([from, to](CellRecord& r) {
    for (int m = from; m <= to; ++m) r.b[m] = 0;
  });
}

bool HoldsEither(const CellRecord& r, int p, int q) { return Holds(r, p) || Holds(r, q); }

// 程序38 on one orientation of X. Y is the first cell of X's box outside X's row (or column)
// holding p and q; L is Y's line; Z the first cell of L outside the box holding p and q.
void PairAttempt(CellTable& cells, CellRecord& x, int line_type, int p, int q, SlotCounter& slots) {
  const int box = x.c[kUnitBox];
  const int x_line = x.c[line_type];
  const Field line_key = UnitKey(line_type);
  if (!cells.FirstMatch(UnitKey(kUnitBox), box, [line_type, x_line, p, q](const CellRecord& r) {
        return r.c[line_type] != x_line && Holds(r, p, q);
      })) {
    return;
  }
  const int line = cells.Cur().c[line_type];
  if (!cells.FirstMatch(line_key, line, [box, p, q](const CellRecord& r) {
        return r.c[kUnitBox] != box && Holds(r, p, q);
      })) {
    return;
  }
  CellRecord& z = *cells.Mut();
  z.b[7] = 1;
  const PatternList pattern = patterns::PatternOf({&x, &z});
  // Whether the box outside L (X aside) and L outside the box (Z aside) hold p or q elsewhere.
  const bool box_side =
      cells.FirstMatch(UnitKey(kUnitBox), box, [line_type, line, p, q](const CellRecord& r) {
        return r.c[line_type] != line && r.b[5] == 0 && HoldsEither(r, p, q);
      });
  const bool line_side = cells.FirstMatch(line_key, line, [box, p, q](const CellRecord& r) {
    return r.c[kUnitBox] != box && r.b[7] == 0 && HoldsEither(r, p, q);
  });
  const auto remove_pair = [&](bool more) {
    for (; more; more = cells.NextMatch()) {
      slots.RemoveAtCurrent(cells, p, pattern, SlotWrite::kReplace);
      slots.RemoveAtCurrent(cells, q, pattern, SlotWrite::kAppend);
    }
  };
  if (z.b[0] == patterns::kBivalue) {
    if (box_side && !line_side) {
      // Z takes one digit, the crossing the other, so X the first: the box is done with both.
      remove_pair(cells.FirstMatch(UnitKey(kUnitBox), box, [line_type, line](const CellRecord& r) {
        return r.c[line_type] != line && r.c[0] == 0 && r.b[5] == 0 && r.b[7] == 0;
      }));
    } else if (!box_side) {
      // X takes one digit, the crossing the other, so Z the first: the line is done with both.
      remove_pair(cells.FirstMatch(line_key, line, [box](const CellRecord& r) {
        return r.c[kUnitBox] != box && r.c[0] == 0 && r.b[5] == 0 && r.b[7] == 0;
      }));
    }
  } else if (!line_side) {
    // X's digit cannot sit in the crossing, so Z, its only other place in L, holds it.
    for (int d = 1; d <= 9; ++d) {
      if (d != p && d != q) slots.Remove(&z, d, pattern, SlotWrite::kAppend);
    }
  }
  if (slots.changed()) {
    const int k = slots.slot();
    for (bool more = cells.FirstMatch(UnitKey(kUnitBox), box,
                                      [line_type, line, p, q](const CellRecord& r) {
                                        return r.c[line_type] == line && HoldsEither(r, p, q);
                                      });
         more; more = cells.NextMatch()) {
      CellRecord& r = *cells.Mut();
      if (Holds(r, p)) r.e[k].SetDigit(p);
      if (Holds(r, q) && r.b[7] == 0) MarkPatternDigit(r, k, q);
    }
  }
  slots.EndPattern();
  z.b[7] = 0;  // only Z carries b7
}

// 程序39 on line L after its strong links are marked (b2 = the smaller digit of a cell's links,
// b3 = the larger). If X were neither p nor q, P would be p and Q q, both in box B; then
// R1 = {p, t} and R2 = {q, t} of B would both be t. R1 and R2 must be bivalue with the same
// third digit: cells that merely hold p (or q) could take any other digit.
void StrongLinkPairOnLine(CellTable& cells, int line_type, int line, patterns::MarkedCells& marks,
                          SlotCounter& slots) {
  const int cross_type = CrossOf(line_type);
  const Field line_key = UnitKey(line_type);
  if (!cells.FirstMatch(line_key, line, [](const CellRecord& r) { return r.b[3] > 0; })) return;
  CellRecord& x = *cells.Mut();
  const int p = x.b[2];
  const int q = x.b[3];
  marks.Mark(x, 5);
  if (!cells.FirstMatch(line_key, line,
                        [p](const CellRecord& r) { return r.b[2] == p && r.b[5] == 0; })) {
    return;
  }
  CellRecord& p_end = *cells.Mut();
  marks.Mark(p_end, 5);
  if (!cells.FirstMatch(line_key, line,
                        [q](const CellRecord& r) { return r.b[2] == q && r.b[5] == 0; })) {
    return;
  }
  CellRecord& q_end = *cells.Mut();
  marks.Mark(q_end, 5);
  const int box = p_end.c[kUnitBox];
  if (q_end.c[kUnitBox] != box) return;
  const int p_cross = p_end.c[cross_type];
  const int q_cross = q_end.c[cross_type];
  const auto outside = [line_type, line, cross_type, p_cross, q_cross](const CellRecord& r) {
    return r.c[line_type] != line && r.c[cross_type] != p_cross && r.c[cross_type] != q_cross;
  };
  if (!cells.FirstMatch(UnitKey(kUnitBox), box, [outside, p, q](const CellRecord& r) {
        return outside(r) && r.b[0] == patterns::kBivalue && Holds(r, p) && !Holds(r, q);
      })) {
    return;
  }
  CellRecord& r1 = *cells.Mut();
  marks.Mark(r1, 5);
  const int t = LowestDigit(Digits(r1) & ~Bit(p));
  if (!cells.FirstMatch(UnitKey(kUnitBox), box, [outside, q, t](const CellRecord& r) {
        return outside(r) && r.b[0] == patterns::kBivalue && Holds(r, q, t);
      })) {
    return;
  }
  CellRecord& r2 = *cells.Mut();
  marks.Mark(r2, 5);
  if (r1.c[cross_type] != r2.c[cross_type]) return;
  PatternList pattern;
  pattern.Add(x.a[0]);
  for (int d = 1; d <= 9; ++d) {
    if (d != p && d != q) slots.Remove(&x, d, pattern, SlotWrite::kAppend);
  }
  if (slots.changed()) {
    const int k = slots.slot();
    for (CellRecord* r : {&p_end, &q_end, &r1, &r2}) {
      if (Holds(*r, p)) r->e[k].SetDigit(p);
      if (Holds(*r, q)) MarkPatternDigit(*r, k, q);
    }
  }
  slots.EndPattern();
}

// 程序40 on one orientation of X. Returns whether p or q was removed (the slot then advances).
bool DoublePairAttempt(CellTable& cells, CellRecord& x, int line_type, int p, int q, int slot) {
  const int box = x.c[kUnitBox];
  const int x_line = x.c[line_type];
  const Field line_key = UnitKey(line_type);
  if (!cells.FirstMatch(UnitKey(kUnitBox), box, [line_type, x_line, p, q](const CellRecord& r) {
        return r.c[line_type] != x_line && Holds(r, p, q) && r.b[7] == 0;
      })) {
    return false;
  }
  const int line = cells.Cur().c[line_type];
  if (!cells.FirstMatch(line_key, line, [box](const CellRecord& r) {
        return r.c[kUnitBox] != box && r.b[0] == patterns::kBivalue;
      })) {
    return false;
  }
  CellRecord& z = *cells.Mut();
  z.b[7] = 1;
  const int rs = Digits(z);
  const int pq = Bit(p) | Bit(q);
  const int r_digit = LowestDigit(rs);
  const int s_digit = LowestDigit(rs & ~Bit(r_digit));
  // The crossing must hold exactly two empty cells that together hold exactly p, q, r and s:
  // otherwise its digits are not limited and the four cells prove nothing.
  int crossing_cells = 0;
  int crossing_digits = 0;
  for (bool more = cells.FirstMatch(UnitKey(kUnitBox), box,
                                    [line_type, line](const CellRecord& r) {
                                      return r.c[line_type] == line && r.c[0] == 0;
                                    });
       more; more = cells.NextMatch()) {
    ++crossing_cells;
    crossing_digits |= Digits(cells.Cur());
  }
  const bool sound = crossing_cells == 2 && crossing_digits == (pq | rs);
  if ((rs & pq) != 0 || !sound ||
      !cells.FirstMatch(UnitKey(kUnitBox), box, [p, q, r_digit, s_digit](const CellRecord& r) {
        return Holds(r, p, q) && Holds(r, r_digit, s_digit);
      })) {
    z.b[7] = 0;
    return false;
  }
  const PatternList pattern = patterns::PatternOf({&x, &z});
  bool took_pq = false;
  for (bool more = cells.FirstMatch(UnitKey(kUnitBox), box,
                                    [line_type, line](const CellRecord& r) {
                                      return r.c[line_type] != line && r.c[0] == 0 && r.b[7] == 0;
                                    });
       more; more = cells.NextMatch()) {
    took_pq |= RemoveCandidate(*cells.Mut(), p, slot, pattern, SlotWrite::kReplace);
    took_pq |= RemoveCandidate(*cells.Mut(), q, slot, pattern, SlotWrite::kAppend);
  }
  for (bool more = cells.FirstMatch(line_key, line,
                                    [box](const CellRecord& r) {
                                      return r.c[kUnitBox] != box && r.c[0] == 0 && r.b[7] == 0;
                                    });
       more; more = cells.NextMatch()) {
    RemoveCandidate(*cells.Mut(), r_digit, slot, pattern, SlotWrite::kReplace);
    RemoveCandidate(*cells.Mut(), s_digit, slot, pattern, SlotWrite::kAppend);
  }
  if (took_pq) {
    for (bool more = cells.FirstMatch(
             UnitKey(kUnitBox), box,
             [line_type, line](const CellRecord& r) { return r.c[line_type] == line; });
         more; more = cells.NextMatch()) {
      CellRecord& r = *cells.Mut();
      if (Holds(r, p)) r.e[slot].SetDigit(p);
      for (int d : {q, r_digit, s_digit}) {
        if (Holds(r, d)) MarkPatternDigit(r, slot, d);
      }
    }
  }
  z.b[7] = 0;
  return took_pq;
}

}  // namespace

void BoxLinePair(Board& board) {
  CellTable& cells = board.cells;
  cells.Reopen();
  ClearMarks(cells, 5, 8);
  const patterns::BivalueStarts starts(cells);
  SlotCounter slots;
  for (int i = 0; i < starts.size(); ++i) {
    CellRecord& x = starts.Cell(cells, i);
    x.b[6] = 1;
    // A start that an earlier finding of this run reduced to one candidate has no pair p, q.
    if (x.b[0] != patterns::kBivalue) continue;
    const int p = LowestDigit(Digits(x));
    const int q = LowestDigit(Digits(x) & ~Bit(p));
    x.b[5] = 1;
    for (int line_type : {kUnitRow, kUnitColumn}) PairAttempt(cells, x, line_type, p, q, slots);
    x.b[5] = 0;
  }
  cells.Reopen();
  ClearMarks(cells, 5, 8);
}

// The totals of the pass's lines are taken when the pass starts; a count that earlier findings
// of the pass lowered only marks fewer places.
void BoxLineStrongLinkPair(Board& board) {
  CellTable& cells = board.cells;
  cells.Reopen();
  cells.SetAll([](CellRecord& r) { r.b[2] = r.b[3] = r.b[5] = 0; });
  SlotCounter slots;
  patterns::MarkedCells marks(cells);
  for (int line_type : {kUnitRow, kUnitColumn}) {
    const Field line_key = UnitKey(line_type);
    cells.OrderBy(line_key);
    TotalsTable totals = cells.UnitTotals(line_key);
    for (int line = 1; line <= 9; ++line) {
      totals.GoToRecord(line);
      const NumericFields sums = totals.Cur();
      for (int d = 1; d <= 9; ++d) {
        if (sums.a[d] != 7) continue;
        for (bool more =
                 cells.FirstMatch(line_key, line, [d](const CellRecord& r) { return Holds(r, d); });
             more; more = cells.NextMatch()) {
          CellRecord& r = *cells.Mut();
          if (r.b[2] == 0) {
            marks.Mark(r, 2, d);
          } else {
            marks.Mark(r, 3, d);
          }
        }
      }
      StrongLinkPairOnLine(cells, line_type, line, marks, slots);
      marks.Clear(2, 5);
    }
  }
  cells.Reopen();
}

// The slot advances only after a pattern that removed p or q; one that removed only r or s
// leaves its removals in the slot that the next pattern writes too.
void BoxLineDoublePair(Board& board) {
  CellTable& cells = board.cells;
  cells.Reopen();
  ClearMarks(cells, 6, 7);
  const patterns::BivalueStarts starts(cells);
  int slot = 1;
  for (int i = 0; i < starts.size(); ++i) {
    CellRecord& x = starts.Cell(cells, i);
    x.b[6] = 1;
    // A start that an earlier finding of this run reduced to one candidate has no pair p, q.
    if (x.b[0] != patterns::kBivalue) continue;
    const int p = LowestDigit(Digits(x));
    const int q = LowestDigit(Digits(x) & ~Bit(p));
    x.b[7] = 1;
    for (int line_type : {kUnitRow, kUnitColumn}) {
      if (DoublePairAttempt(cells, x, line_type, p, q, slot) && slot < kMaxSlot) ++slot;
    }
    x.b[7] = 0;
  }
  cells.Reopen();
  ClearMarks(cells, 6, 7);
}

}  // namespace shudu
