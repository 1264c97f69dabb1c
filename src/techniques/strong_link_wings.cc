// 程序44, 程序45, 程序46: wings made of a bivalue cell (or a cell that ends two strong links) and
// strong links on single digits. Each pattern proves that one of two cells holds a digit; the
// cells that see both lose it.
//
// A strong link on d is a unit with exactly two positions of d: one of the two is d. In the row
// pass the line is a row and the cross line a column; the column pass swaps them.
#include <array>
#include <tuple>
#include <utility>

#include "engine/board_bits.h"
#include "engine/finding.h"
#include "techniques/pattern_cells.h"
#include "techniques/programs.h"
#include "techniques/wing_bits.h"

namespace shudu {
namespace {

using patterns::Bit;
using patterns::CellAt;
using patterns::CrossOf;
using patterns::Digits;
using patterns::Holds;
using patterns::LowestDigit;

// The quick tests, on the bits of the board as a run starts (wing_bits.h): a strong link on d is
// a unit with exactly two places of d.
using wingbits::AnyCell;
using wingbits::LinkSets;
using wingbits::OtherPlace;
using wingbits::UnitOf;
using wingbits::UnitThrough;

// 程序44, one start X = {p, q}: X ends a strong link on x in its line (A the other end) and one
// on y in its cross line (C the other end); B a pair cell {x, y} in A's cross line besides X and
// A, off C's line; y must be in B's box and C's line or in C's box and B's line.
bool CrossWingStartMayFind(const BoardBits& bits, const LinkSets& links, int x, int p, int q) {
  const BoardCells pairs = wingbits::PairCells(bits, p, q);
  for (int line_type : {kUnitRow, kUnitColumn}) {
    const int cross_type = CrossOf(line_type);
    for (const std::pair<int, int>& digits : {std::pair{p, q}, std::pair{q, p}}) {
      const int xd = digits.first, yd = digits.second;
      if (!links.Ends(line_type, xd).Has(x) || !links.Ends(cross_type, yd).Has(x)) continue;
      const int a = OtherPlace(bits, line_type, x, xd);
      const int c = OtherPlace(bits, cross_type, x, yd);
      BoardCells bs = (pairs & UnitThrough(cross_type, a)) - UnitThrough(line_type, c);
      bs.Remove(x);
      bs.Remove(a);
      if (AnyCell(bs, [&](int b) {
            BoardCells targets =
                bits.allows[yd] & ((UnitThrough(kUnitBox, b) & UnitThrough(line_type, c)) |
                                   (UnitThrough(kUnitBox, c) & UnitThrough(line_type, b)));
            for (int r : {x, a, b, c}) targets.Remove(r);
            return !targets.empty();
          })) {
        return true;
      }
    }
  }
  return false;
}

// 程序45, one start X with the digits p, q: S holds x in X's line outside X's box and ends a
// strong link on x in its cross line; B, the other end, holds y, lies outside S's box and ends
// a strong link on y in its line; T, the other end, lies outside B's box; y must be in the cell
// of X's line and T's cross line, which is not X.
bool ChainWingStartMayFind(const BoardBits& bits, const LinkSets& links, int x, int p, int q) {
  for (int line_type : {kUnitRow, kUnitColumn}) {
    const int cross_type = CrossOf(line_type);
    for (const std::pair<int, int>& digits : {std::pair{p, q}, std::pair{q, p}}) {
      const int xd = digits.first, yd = digits.second;
      const BoardCells ss =
          (links.Ends(cross_type, xd) & UnitThrough(line_type, x)) - UnitThrough(kUnitBox, x);
      if (AnyCell(ss, [&](int s) {
            const int b = OtherPlace(bits, cross_type, s, xd);
            if (!links.Ends(line_type, yd).Has(b) || UnitOf(kUnitBox, b) == UnitOf(kUnitBox, s)) {
              return false;
            }
            const int t = OtherPlace(bits, line_type, b, yd);
            if (UnitOf(kUnitBox, t) == UnitOf(kUnitBox, b)) return false;
            const int target =
                wingbits::RecordOnLine(line_type, UnitOf(line_type, x), UnitOf(cross_type, t));
            return target != x && bits.allows[yd].Has(target);
          })) {
        return true;
      }
    }
  }
  return false;
}

template <class StartTest>
bool AnyStartMayFind(const BoardBits& bits, StartTest start) {
  const LinkSets& links = wingbits::Links(bits);
  return AnyCell(bits.bivalue, [&bits, &links, &start](int x) {
    return start(bits, links, x, wingbits::LowDigit(bits, x), wingbits::HighDigit(bits, x));
  });
}

// 程序46, for the lines of one type, X in `within`: X ends the strong links on two digits in
// its line, with other ends P and Q (not one cell); a pair cell Y of those digits in Q's cross
// line, and the cell in Y's line and P's cross line holds P's digit (or the same with the
// digits' roles swapped).
bool DoubleLinkMayFind(const BoardBits& bits, const LinkSets& links, int line_type,
                       BoardCells within) {
  const int cross_type = CrossOf(line_type);
  std::array<uint16_t, 10> seen{};  // per lower digit, the higher digits of the pairs tried
  return AnyCell(bits.bivalue, [&](int pair_cell) {
    const int d1 = wingbits::LowDigit(bits, pair_cell);
    const int d2 = wingbits::HighDigit(bits, pair_cell);
    if (seen[d1] & Bit(d2)) return false;
    seen[d1] |= static_cast<uint16_t>(Bit(d2));
    const BoardCells xs = links.Ends(line_type, d1) & links.Ends(line_type, d2) & within;
    if (xs.empty()) return false;
    const BoardCells pairs = wingbits::PairCells(bits, d1, d2);
    return AnyCell(xs, [&](int x) {
      const int end1 = OtherPlace(bits, line_type, x, d1);
      const int end2 = OtherPlace(bits, line_type, x, d2);
      if (end1 == end2) return false;
      // The removed digit's link ends at `removed_end`; Y lies in the other end's cross line.
      for (const std::tuple<int, int, int>& roles :
           {std::tuple{d1, end1, end2}, std::tuple{d2, end2, end1}}) {
        const int removed = std::get<0>(roles), removed_end = std::get<1>(roles),
                  y_end = std::get<2>(roles);
        const int target_cross = UnitOf(cross_type, removed_end);
        if (AnyCell(pairs & UnitThrough(cross_type, y_end), [&](int y) {
              return bits.allows[removed].Has(
                  wingbits::RecordOnLine(line_type, UnitOf(line_type, y), target_cross));
            })) {
          return true;
        }
      }
      return false;
    });
  });
}

bool DoubleLinkMayFind(const BoardBits& bits) {
  const BoardCells all = bits.empty;
  const LinkSets& links = wingbits::Links(bits);
  return DoubleLinkMayFind(bits, links, kUnitRow, all) ||
         DoubleLinkMayFind(bits, links, kUnitColumn, all);
}

void ClearMarks(CellTable& cells, int from, int to) {
  cells.SetAll([from, to](CellRecord& r) {
    for (int m = from; m <= to; ++m) r.b[m] = 0;
  });
}

void SetTwoDigits(CellRecord& r, int slot, int first, int second) {
  r.e[slot].Clear();
  MarkPatternDigit(r, slot, first);
  MarkPatternDigit(r, slot, second);
}

// 程序44, one attempt with X = {x, y}. X and A are the only positions of x in X's line; B = {x, y}
// lies in A's cross line; X and C are the only positions of y in X's cross line, C outside B's
// line. If X is x, C is y; if X is y, A is x and B is y. So B or C is y.
void CrossWingAttempt(CellTable& cells, CellRecord& x, int line_type, int xd, int yd,
                      patterns::MarkedCells& marks, SlotCounter& slots, int& found) {
  const int cross_type = CrossOf(line_type);
  if (!cells.FirstMatch(UnitKey(line_type), x.c[line_type], [xd](const CellRecord& r) {
        return Holds(r, xd) && r.b[7] == 0 && r.b[6] == 0;
      })) {
    return;
  }
  CellRecord& a = *cells.Mut();
  marks.Mark(a, 6);
  if (cells.NextMatch()) return;  // x has a third position in X's line
  if (!cells.FirstMatch(UnitKey(cross_type), a.c[cross_type], [xd, yd](const CellRecord& r) {
        return r.b[0] == patterns::kBivalue && Holds(r, xd, yd) && r.b[7] == 0 && r.b[6] == 0 &&
               r.b[5] == 0;
      })) {
    return;
  }
  CellRecord& b = *cells.Mut();
  marks.Mark(b, 5);
  // C must be the only position of y in X's cross line besides X, counting the cell where that
  // line meets B's line: a y there would leave X's y-link unproven.
  if (!cells.FirstMatch(UnitKey(cross_type), x.c[cross_type], [yd](const CellRecord& r) {
        return Holds(r, yd) && r.b[7] == 0 && r.b[5] == 0 && r.b[4] == 0;
      })) {
    return;
  }
  CellRecord& c = *cells.Mut();
  marks.Mark(c, 4);
  if (cells.NextMatch()) return;
  if (c.c[line_type] == b.c[line_type]) return;
  for (CellRecord* r : {&x, &a, &b, &c}) r->b[8] = 1;
  const PatternList pattern = patterns::PatternOf({&x, &a, &b, &c});
  // The cells of B's box in C's line, then those of C's box in B's line.
  for (const auto& [target_box, target_line] :
       {std::pair{b.c[kUnitBox], c.c[line_type]}, std::pair{c.c[kUnitBox], b.c[line_type]}}) {
    const int box = target_box;
    const int line = target_line;
    for (bool more = cells.FirstMatch(UnitKey(kUnitBox), box,
                                      [line_type, line, yd](const CellRecord& r) {
                                        return r.c[line_type] == line && Holds(r, yd) &&
                                               r.b[8] == 0;
                                      });
         more; more = cells.NextMatch()) {
      slots.RemoveAtCurrent(cells, yd, pattern, SlotWrite::kReplace);
    }
  }
  if (slots.changed() && slots.slot() < kMaxSlot) {
    for (CellRecord* r : {&x, &a, &b, &c}) SetTwoDigits(*r, slots.slot(), xd, yd);
  }
  if (slots.EndPattern()) ++found;
  for (CellRecord* r : {&x, &a, &b, &c}) r->b[8] = 0;
}

// 程序45, the attempts for X = {x, y} on one line of X: S holds x in X's line outside X's box;
// S and B are the only positions of x in S's cross line, B holds y too and lies outside S's box;
// B and T are the only positions of y in B's line, T outside B's box. If X is not y it is x, so
// S is not x, B is x and T is y: X or T is y.
void ChainWingAttempts(CellTable& cells, CellRecord& x, int line_type, int xd, int yd,
                       TotalsTable& line_totals, TotalsTable& cross_totals,
                       patterns::MarkedCells& marks, SlotCounter& slots, int& found) {
  const int cross_type = CrossOf(line_type);
  const int x_box = x.c[kUnitBox];
  while (cells.FirstMatch(UnitKey(line_type), x.c[line_type], [xd, x_box](const CellRecord& r) {
    return Holds(r, xd) && r.c[kUnitBox] != x_box && r.b[7] == 0 && r.b[6] == 0;
  })) {
    CellRecord& s = *cells.Mut();
    marks.Mark(s, 6);
    cross_totals.GoToRecord(s.c[cross_type]);
    if (cross_totals.Cur().a[xd] != 7) continue;
    const int s_box = s.c[kUnitBox];
    if (!cells.FirstMatch(
            UnitKey(cross_type), s.c[cross_type], [xd, yd, s_box](const CellRecord& r) {
              return Holds(r, xd, yd) && r.c[kUnitBox] != s_box && r.b[7] == 0 && r.b[6] == 0;
            })) {
      continue;
    }
    CellRecord& b = *cells.Mut();
    marks.Mark(b, 6);
    line_totals.GoToRecord(b.c[line_type]);
    if (line_totals.Cur().a[yd] != 7) continue;
    const int b_box = b.c[kUnitBox];
    if (!cells.FirstMatch(UnitKey(line_type), b.c[line_type], [yd, b_box](const CellRecord& r) {
          return Holds(r, yd) && r.c[kUnitBox] != b_box && r.b[6] == 0;
        })) {
      continue;
    }
    CellRecord& t = *cells.Mut();
    marks.Mark(t, 6);
    CellRecord& target = CellAt(cells, line_type, x.c[line_type], t.c[cross_type]);
    if (target.b[7] == 0 && target.b[6] == 0 &&
        slots.Remove(&target, yd, patterns::PatternOf({&x, &b}), SlotWrite::kAppend)) {
      const int k = slots.slot();
      s.e[k].SetDigit(xd);
      SetTwoDigits(b, k, yd, xd);
      t.e[k].SetDigit(yd);
    }
    if (slots.EndPattern()) ++found;
  }
}

// 程序46, step 1 on one line: for each digit with exactly two positions in the line, both
// positions are marked in line order, b7 = the digit on a cell still without b7, else b6.
void MarkStrongLinks(CellTable& cells, int line_type, int line) {
  // One walk of the line gathers each digit's first two positions and its count.
  std::array<int, 10> count{};
  std::array<std::array<CellRecord*, 2>, 10> places{};
  for (bool more = cells.FirstMatch(UnitKey(line_type), line); more; more = cells.NextMatch()) {
    CellRecord& r = *cells.Mut();
    for (int d = 1; d <= 9; ++d) {
      if (Holds(r, d) && count[d]++ < 2) places[d][count[d] - 1] = &r;
    }
  }
  for (int d = 1; d <= 9; ++d) {
    if (count[d] != 2) continue;
    for (CellRecord* r : places[d]) (r->b[7] == 0 ? r->b[7] : r->b[6]) = d;
  }
}

// The four orientations of a start X = {p, q}: rows, then columns, as the line type, each with
// (x, y) = (p, q) and then (q, p): `attempt(line_type, x, y)`. X carries b7 through them.
template <class Attempt>
void ForEachOrientation(CellRecord& x, int p, int q, Attempt attempt) {
  for (int line_type : {kUnitRow, kUnitColumn}) {
    x.b[7] = 1;
    for (const auto& [xd, yd] : {std::pair{p, q}, std::pair{q, p}}) attempt(line_type, xd, yd);
  }
  x.b[7] = 0;
}

}  // namespace

void BivalueStrongLinkWing(Board& board) {
  const StartBits bits(board);
  if (wingbits::PassOverIfFruitless(board, *bits, 4, 8, [](const BoardBits& b) {
        return AnyStartMayFind(b, &CrossWingStartMayFind);
      })) {
    return;
  }
  wingbits::RunBits now(board, *bits);
  int found = 0;
  CellTable& cells = board.cells;
  cells.Reopen();
  ClearMarks(cells, 4, 8);
  const patterns::BivalueStarts starts(cells);
  SlotCounter slots;
  // Between attempts only X carries a mark (b7), so the clearing of b4 … b7 that opens each
  // orientation leaves X's b7 and nothing else to set.
  patterns::MarkedCells marks(cells);
  for (int i = 0; i < starts.size(); ++i) {
    CellRecord& x = starts.Cell(cells, i);
    // A start that an earlier finding of this run reduced to one candidate has no pair p, q.
    if (x.b[0] != patterns::kBivalue) continue;
    const int p = LowestDigit(Digits(x));
    const int q = LowestDigit(Digits(x) & ~Bit(p));
    if (!now.MustSearch(found, [&](const BoardBits& b, const LinkSets& links) {
          return CrossWingStartMayFind(b, links, RecordOfCode(x.a[0]) - 1, p, q);
        })) {
      continue;
    }
    ForEachOrientation(x, p, q, [&](int line_type, int xd, int yd) {
      CrossWingAttempt(cells, x, line_type, xd, yd, marks, slots, found);
      marks.Clear(4, 6);
    });
  }
  cells.Reopen();
  ClearMarks(cells, 4, 8);
}

// The totals of rows and columns are taken once, when the run starts; a count that later
// findings lowered only makes a link fail to be found.
void BivalueTwoStrongLinks(Board& board) {
  const StartBits bits(board);
  if (wingbits::PassOverIfFruitless(board, *bits, 6, 7, [](const BoardBits& b) {
        return AnyStartMayFind(b, &ChainWingStartMayFind);
      })) {
    return;
  }
  wingbits::RunBits now(board, *bits);
  int found = 0;
  CellTable& cells = board.cells;
  cells.Reopen();
  ClearMarks(cells, 6, 7);
  const patterns::BivalueStarts starts(cells);
  cells.OrderBy(UnitKey(kUnitRow));
  TotalsTable row_totals = cells.UnitTotals(UnitKey(kUnitRow));
  cells.OrderBy(UnitKey(kUnitColumn));
  TotalsTable column_totals = cells.UnitTotals(UnitKey(kUnitColumn));
  cells.Reopen();
  SlotCounter slots;
  patterns::MarkedCells marks(cells);
  for (int i = 0; i < starts.size(); ++i) {
    CellRecord& x = starts.Cell(cells, i);
    const int p = LowestDigit(starts.RecordedDigits(i));
    const int q = LowestDigit(starts.RecordedDigits(i) & ~Bit(p));
    if (!now.MustSearch(found, [&](const BoardBits& b, const LinkSets& links) {
          return ChainWingStartMayFind(b, links, RecordOfCode(x.a[0]) - 1, p, q);
        })) {
      continue;
    }
    ForEachOrientation(x, p, q, [&](int line_type, int xd, int yd) {
      TotalsTable& line_totals = line_type == kUnitRow ? row_totals : column_totals;
      TotalsTable& cross_totals = line_type == kUnitRow ? column_totals : row_totals;
      ChainWingAttempts(cells, x, line_type, xd, yd, line_totals, cross_totals, marks, slots,
                        found);
      marks.Clear(6, 6);
    });
  }
  cells.Reopen();
  ClearMarks(cells, 6, 7);
}

// X ends the strong link on p (other end P) and the one on q (other end Q) in a line; a bivalue
// Y = {p, q} in Q's cross line. If X is p, Q is q and Y is p; otherwise P is p. So the cell in
// Y's line and P's cross line loses p; with Y in P's cross line, the same for q. On e<k>, X shows
// the removed digit then the other, and each partner the digit of its own link (the partner on
// the removed digit's link shows that digit, the other partner the other one).
void DoubleStrongLinkPairWing(Board& board) {
  const StartBits bits(board);
  if (wingbits::PassOverIfFruitless(board, *bits, 6, 7,
                                    [](const BoardBits& b) { return DoubleLinkMayFind(b); })) {
    return;
  }
  wingbits::RunBits now(board, *bits);
  int found = 0;
  CellTable& cells = board.cells;
  cells.Reopen();
  ClearMarks(cells, 6, 7);
  SlotCounter slots;
  for (int line_type : {kUnitRow, kUnitColumn}) {
    const int cross_type = CrossOf(line_type);
    const Field line_key = UnitKey(line_type);
    cells.OrderBy(line_key);
    for (int line = 1; line <= 9; ++line) {
      if (!now.MustSearch(found, [&](const BoardBits& b, const LinkSets& links) {
            return DoubleLinkMayFind(b, links, line_type, kUnitCells[line_type][line]);
          })) {
        continue;
      }
      MarkStrongLinks(cells, line_type, line);
      while (cells.FirstMatch(line_key, line, [](const CellRecord& r) { return r.b[6] > 0; })) {
        CellRecord& x = *cells.Mut();
        const int q = x.b[6];
        const int p = x.b[7];
        x.b[6] = x.b[7] = 0;
        if (!cells.FirstMatch(line_key, line, [q](const CellRecord& r) { return r.b[7] == q; })) {
          break;
        }
        CellRecord& q_end = *cells.Mut();
        if (!cells.FirstMatch(line_key, line, [p](const CellRecord& r) { return r.b[7] == p; })) {
          break;
        }
        CellRecord& p_end = *cells.Mut();
        for (int place = 1; place <= 2; ++place) {
          // Place 1: Y in Q's cross line, p leaves the cell in Y's line and P's cross line.
          // Place 2: Y in P's cross line, q leaves the cell in Y's line and Q's cross line.
          CellRecord& y_partner = place == 1 ? q_end : p_end;
          CellRecord& target_partner = place == 1 ? p_end : q_end;
          const int removed = place == 1 ? p : q;
          const int other = place == 1 ? q : p;
          if (!cells.FirstMatch(UnitKey(cross_type), y_partner.c[cross_type],
                                [p, q](const CellRecord& r) {
                                  return r.b[0] == patterns::kBivalue && Holds(r, p, q);
                                })) {
            continue;
          }
          const CellRecord& y = cells.Cur();
          CellRecord& target =
              CellAt(cells, line_type, y.c[line_type], target_partner.c[cross_type]);
          PatternList pattern;
          pattern.Add(y.a[0]);
          if (slots.Remove(&target, removed, pattern, SlotWrite::kReplace)) {
            const int k = slots.slot();
            SetTwoDigits(x, k, removed, other);
            target_partner.e[k].SetDigit(removed);
            y_partner.e[k].SetDigit(other);
          }
          if (slots.EndPattern()) ++found;
        }
      }
      // Only cells of this line were marked.
      for (bool more = cells.FirstMatch(line_key, line); more; more = cells.NextMatch()) {
        CellRecord& r = *cells.Mut();
        r.b[6] = r.b[7] = 0;
      }
    }
  }
  cells.Reopen();
  ClearMarks(cells, 6, 7);
}

}  // namespace shudu
