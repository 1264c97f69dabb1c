// 程序38, 程序39, 程序40: patterns on the crossing of a box and a line (a row or a column) and a
// pair of digits {p, q}.
//   程序38: a bivalue X = {p, q} in the box outside the line and a cell Z holding p and q in the
//           line outside the box; p and q are confined to X, Z and the crossing.
//   程序39: a cell X that ends the strong links on p and on q in a line, both partners in one box
//           that also holds bivalue {p, t} and {q, t}: X must be p or q.
//   程序40: bivalue X = {p, q} in the box, bivalue Z = {r, s} in the line, and the crossing's two
//           empty cells holding exactly p, q, r, s: a Sue de Coq on four cells.
#include <bit>

#include "engine/board_bits.h"
#include "engine/finding.h"
#include "techniques/candidate_shapes.h"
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

// The quick tests follow each program's first attempts on the candidate bits of the board as the
// run starts, cell for cell as the run takes them (the first in record order, or in line order,
// which is the same within a line), up to the first attempt that would remove something. Until
// that removal the run sees that board, so a run that removes anything passes such an attempt.
// A run also clears the scratch marks it uses, so a board on which any of them is set runs in
// full.

// The records (0-based) of unit u of type t that allow d.
BoardCells UnitAllowing(const BoardBits& bits, int t, int u, int d) { return bits.In(t, u, d); }
int UnitOf(int t, int record) { return kUnitGeometry.unit_of[t][record]; }
// The first record of a set, -1 for none.
int FirstOf(BoardCells set) { return set.empty() ? -1 : set.First(); }

// 程序38: X, Y, Z as PairAttempt finds them; Z bivalue removes when exactly one of the box side
// and the line side holds p or q, Z with more candidates when the line side does not.
bool BoxLinePairMayFind(const BoardBits& bits) {
  return shapes::AnyOf(bits.bivalue, [&](int x) {
    const unsigned pq = bits.open[x];
    const int p = std::countr_zero(pq);
    const int q = 31 - std::countl_zero(pq);
    const BoardCells both = bits.allows[p] & bits.allows[q];
    const BoardCells either = bits.allows[p] | bits.allows[q];
    const int box = UnitOf(kUnitBox, x);
    const BoardCells box_cells = kUnitCells[kUnitBox][box];
    for (int line_type : {kUnitRow, kUnitColumn}) {
      const int y = FirstOf(both & (box_cells - kUnitCells[line_type][UnitOf(line_type, x)]));
      if (y < 0) continue;
      const BoardCells line_cells = kUnitCells[line_type][UnitOf(line_type, y)];
      const int z = FirstOf(both & (line_cells - box_cells));
      if (z < 0) continue;
      BoardCells box_rest = box_cells - line_cells;
      box_rest.Remove(x);
      BoardCells line_rest = line_cells - box_cells;
      line_rest.Remove(z);
      const bool box_side = shapes::Meet(box_rest, either);
      const bool line_side = shapes::Meet(line_rest, either);
      if (bits.bivalue.Has(z) ? box_side != line_side : !line_side) return true;
    }
    return false;
  });
}

// 程序39: per line, the first cell X with two digits of two places in the line, the ends of
// their links (each the first cell whose smallest such digit it is), both in one box, the two
// cells of the box off the line and off the ends' cross lines bivalue {p, t} and {q, t}; X must
// hold a third digit.
bool StrongLinkPairMayFind(const BoardBits& bits) {
  for (int line_type : {kUnitRow, kUnitColumn}) {
    const int cross_type = CrossOf(line_type);
    for (int line = 1; line <= 9; ++line) {
      unsigned two = 0;
      for (int d = 1; d <= 9; ++d) {
        if (UnitAllowing(bits, line_type, line, d).Count() == 2) two |= 1u << d;
      }
      if (std::popcount(two) < 2) continue;
      const std::array<uint8_t, 9>& cells = kUnitGeometry.records[line_type][line];
      int x = -1;
      for (const int r : cells) {
        if (std::popcount(bits.open[r] & two) >= 2) {
          x = r;
          break;
        }
      }
      if (x < 0) continue;
      const unsigned links = bits.open[x] & two;
      const int p = std::countr_zero(links);
      const int q = 31 - std::countl_zero(links);
      if ((bits.open[x] & ~(1u << p | 1u << q)) == 0) continue;
      const auto end_of = [&](int d) {
        for (const int r : cells) {
          const unsigned own = bits.open[r] & two;
          if (r != x && own != 0 && std::countr_zero(own) == d) return static_cast<int>(r);
        }
        return -1;
      };
      const int p_end = end_of(p);
      const int q_end = end_of(q);
      if (p_end < 0 || q_end < 0) continue;
      const int box = UnitOf(kUnitBox, p_end);
      if (UnitOf(kUnitBox, q_end) != box) continue;
      const BoardCells outside = kUnitCells[kUnitBox][box] - kUnitCells[line_type][line] -
                                 kUnitCells[cross_type][UnitOf(cross_type, p_end)] -
                                 kUnitCells[cross_type][UnitOf(cross_type, q_end)];
      const BoardCells pairs = outside & bits.bivalue;
      const int r1 = FirstOf(pairs & (bits.allows[p] - bits.allows[q]));
      if (r1 < 0) continue;
      const int t = std::countr_zero(bits.open[r1] & ~(1u << p));
      const int r2 = FirstOf(pairs & bits.allows[q] & bits.allows[t]);
      if (r2 >= 0 && UnitOf(cross_type, r1) == UnitOf(cross_type, r2)) return true;
    }
  }
  return false;
}

// 程序40: X, Y, Z as DoublePairAttempt finds them, the crossing's two empty cells holding
// exactly p, q, r, s, a cell of the box holding all four; something of p, q in the box or of r, s
// in the line to remove.
bool DoublePairMayFind(const BoardBits& bits) {
  return shapes::AnyOf(bits.bivalue, [&](int x) {
    const unsigned pq = bits.open[x];
    const int p = std::countr_zero(pq);
    const int q = 31 - std::countl_zero(pq);
    const int box = UnitOf(kUnitBox, x);
    const BoardCells box_cells = kUnitCells[kUnitBox][box];
    for (int line_type : {kUnitRow, kUnitColumn}) {
      const int y = FirstOf(bits.allows[p] & bits.allows[q] &
                            (box_cells - kUnitCells[line_type][UnitOf(line_type, x)]));
      if (y < 0) continue;
      const BoardCells line_cells = kUnitCells[line_type][UnitOf(line_type, y)];
      const int z = FirstOf(bits.bivalue & (line_cells - box_cells));
      if (z < 0) continue;
      const unsigned rs = bits.open[z];
      if ((rs & pq) != 0) continue;
      const BoardCells crossing = box_cells & line_cells & bits.empty;
      if (crossing.Count() != 2) continue;
      const int first = crossing.First();
      BoardCells second = crossing;
      second.Remove(first);
      if ((bits.open[first] | bits.open[second.First()]) != (pq | rs)) continue;
      const int r = std::countr_zero(rs);
      const int s = 31 - std::countl_zero(rs);
      // A cell of the box, in the crossing or not, holding all four.
      if (!shapes::Meet(box_cells,
                        bits.allows[p] & bits.allows[q] & bits.allows[r] & bits.allows[s])) {
        continue;
      }
      BoardCells box_rest = box_cells - line_cells;
      box_rest.Remove(x);
      BoardCells line_rest = line_cells - box_cells;
      line_rest.Remove(z);
      if (shapes::Meet(box_rest, bits.allows[p] | bits.allows[q]) ||
          shapes::Meet(line_rest, bits.allows[r] | bits.allows[s])) {
        return true;
      }
    }
    return false;
  });
}

// Each start X of a run (the cells bivalue as it begins, in board order), marked b6 for the rest of
// the run, with its digits p < q: `visit(x, p, q)`. A start that an earlier finding of this run
// reduced to one candidate has no pair p, q and is passed by.
template <class Visit>
void ForEachStart(CellTable& cells, Visit visit) {
  const patterns::BivalueStarts starts(cells);
  for (int i = 0; i < starts.size(); ++i) {
    CellRecord& x = starts.Cell(cells, i);
    x.b[6] = 1;
    if (x.b[0] != patterns::kBivalue) continue;
    const int p = LowestDigit(Digits(x));
    visit(x, p, LowestDigit(Digits(x) & ~Bit(p)));
  }
}

}  // namespace

void BoxLinePair(Board& board) {
  if (shapes::PassOver<5, 8>(board, BoxLinePairMayFind)) return;
  CellTable& cells = board.cells;
  cells.Reopen();
  ClearMarks(cells, 5, 8);
  SlotCounter slots;
  ForEachStart(cells, [&](CellRecord& x, int p, int q) {
    x.b[5] = 1;
    for (int line_type : {kUnitRow, kUnitColumn}) PairAttempt(cells, x, line_type, p, q, slots);
    x.b[5] = 0;
  });
  cells.Reopen();
  ClearMarks(cells, 5, 8);
}

// The totals of the pass's lines are taken when the pass starts; a count that earlier findings
// of the pass lowered only marks fewer places.
void BoxLineStrongLinkPair(Board& board) {
  if (shapes::PassOver<2, 5>(board, StrongLinkPairMayFind)) return;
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
  if (shapes::PassOver<6, 7>(board, DoublePairMayFind)) return;
  CellTable& cells = board.cells;
  cells.Reopen();
  ClearMarks(cells, 6, 7);
  int slot = 1;
  ForEachStart(cells, [&](CellRecord& x, int p, int q) {
    x.b[7] = 1;
    for (int line_type : {kUnitRow, kUnitColumn}) {
      if (DoublePairAttempt(cells, x, line_type, p, q, slot) && slot < kMaxSlot) ++slot;
    }
    x.b[7] = 0;
  });
  cells.Reopen();
  ClearMarks(cells, 6, 7);
}

}  // namespace shudu
