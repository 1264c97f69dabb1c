// 程序66 … 程序69: a bivalue cell A = {x, y} reaching out along its line and cross line through
// conjugate pairs (a digit with exactly two places in a unit). Whichever of x and y A is, the
// pattern forces a digit into one of two cells:
//
//   程序66  W-wing: B holds x in A's line; B, C the two places of x in B's cross line; D = {x, y}
//           in C's line. A or D is y: y leaves the cells in A's box and D's cross line and in
//           D's box and A's cross line.
//   程序67  extended W-wing: B holds x but not y in A's line; B, C the two places of x in B's
//           cross line, C holds y; C, D the two places of y in a unit of C. A or D is y: y leaves
//           (A's row, D's column) and (D's row, A's column).
//   程序68  B, C as in 程序66; D holds y in A's line, D, E the two places of y in D's cross line.
//           C is x or E is y: when C and E share a unit, C loses y and E loses x.
//   程序69  A, B the two places of x in A's line; C holds x in B's box off B's cross line; C, D
//           the two places of x in C's cross line; A, E the two places of y in A's cross line.
//           When D and E share a line, D loses y.
//
// Starts are the cells bivalue when the run begins, in board order; a start that a removal of
// the run left with one candidate is passed over. For each start the lines are rows and then
// columns. Every search walks the board in record order.
#include <utility>

#include "engine/board_bits.h"
#include "techniques/programs.h"
#include "techniques/w_wing_search.h"
#include "techniques/wing_bits.h"

namespace shudu {
namespace wing {
namespace {

// What every search of one start and orientation works with.
struct Frame {
  CellTable& cells;
  Marks& marks;
  Findings& findings;
  Pass pass;
  CellRecord& a;
  int x;
  int y;
  // 程序69: the totals of the lines and of the cross lines of this orientation.
  const TotalsTable* line_totals;
  const TotalsTable* cross_totals;
};

using Search = void (*)(Frame&);
// Whether the start can lead to a finding at all; false only where the search would find nothing.
using Worth = bool (*)(const CellTable&, const CellRecord& a, int p, int q);
bool Always(const CellTable&, const CellRecord&, int, int) { return true; }

// Findings that share slot 9 write f9 again and no e9.
constexpr bool kMarkLastSlot = false;

// The quick tests, on the bits of the board as a run starts (wing_bits.h): every start is a
// bivalue cell A, and the conjugate pairs the searches test are units with exactly two places.
using wingbits::AnyCell;
using wingbits::LinkSets;
using wingbits::OtherPlace;
using wingbits::UnitThrough;
using MayFindFrom = bool (*)(const BoardBits&, const LinkSets&, int a, Pass pass, int x, int y);

// Whether the start A = {p, q} may remove something in either orientation.
bool StartMayFind(const BoardBits& bits, const LinkSets& links, int a, MayFindFrom from,
                  bool both_ways, int p, int q) {
  for (const Pass& pass : kPasses) {
    if (from(bits, links, a, pass, p, q) || (both_ways && from(bits, links, a, pass, q, p))) {
      return true;
    }
  }
  return false;
}

// Whether some start of a run may remove something; with `paired`, only starts with a second
// bivalue cell of their digits count.
bool MayFind(const BoardBits& bits, MayFindFrom from, bool both_ways, bool paired) {
  const LinkSets& links = wingbits::Links(bits);
  return AnyCell(bits.bivalue, [&](int a) {
    const int p = wingbits::LowDigit(bits, a);
    const int q = wingbits::HighDigit(bits, a);
    if (paired && wingbits::PairCells(bits, p, q).Count() < 2) return false;
    return StartMayFind(bits, links, a, from, both_ways, p, q);
  });
}

bool SameUnit(int r, int s) {
  for (int t = kUnitBox; t <= kUnitColumn; ++t) {
    if (wingbits::UnitOf(t, r) == wingbits::UnitOf(t, s)) return true;
  }
  return false;
}

// 程序66: D a pair cell besides A with y in A's box and D's cross line or in D's box and A's
// cross line; C in D's line ends a strong link on x in its cross line; B, the other end, holds
// x in A's line.
bool WWingMayFind(const BoardBits& bits, const LinkSets& links, int a, Pass pass, int x, int y) {
  BoardCells ds = wingbits::PairCells(bits, x, y);
  ds.Remove(a);
  const BoardCells a_line = UnitThrough(pass.line, a);
  return AnyCell(ds, [&](int d) {
    BoardCells targets = bits.allows[y] & ((UnitThrough(kUnitBox, a) & UnitThrough(pass.cross, d)) |
                                           (UnitThrough(kUnitBox, d) & UnitThrough(pass.cross, a)));
    targets.Remove(a);
    targets.Remove(d);
    if (targets.empty()) return false;
    BoardCells cs = links.Ends(pass.cross, x) & UnitThrough(pass.line, d);
    cs.Remove(d);
    return AnyCell(cs, [&](int c) {
      const int b = OtherPlace(bits, pass.cross, c, x);
      return b != a && b != d && a_line.Has(b);
    });
  });
}

// 程序67: B holds x but not y in A's line and ends a strong link on x in its cross line; C, the
// other end, holds y; D the one place of y besides A and C in a unit of C; y must be in a
// corner of A and D.
bool ExtendedMayFind(const BoardBits& bits, const LinkSets& links, int a, Pass pass, int x, int y) {
  BoardCells bs = (links.Ends(pass.cross, x) - bits.allows[y]) & UnitThrough(pass.line, a);
  bs.Remove(a);
  return AnyCell(bs, [&](int b) {
    const int c = OtherPlace(bits, pass.cross, b, x);
    if (!bits.allows[y].Has(c)) return false;
    for (int t = kUnitBox; t <= kUnitColumn; ++t) {
      BoardCells ys = bits.allows[y] & UnitThrough(t, c);
      ys.Remove(a);
      ys.Remove(c);
      if (ys.Count() != 1) continue;
      const int d = ys.First();
      for (int target :
           {wingbits::RecordAt(wingbits::UnitOf(kUnitRow, a), wingbits::UnitOf(kUnitColumn, d)),
            wingbits::RecordAt(wingbits::UnitOf(kUnitRow, d), wingbits::UnitOf(kUnitColumn, a))}) {
        if (target != a && target != b && target != c && target != d &&
            bits.allows[y].Has(target)) {
          return true;
        }
      }
    }
    return false;
  });
}

// 程序68: B in A's line ends a strong link on x in its cross line, C the other end; D in A's
// line ends one on y in its cross line, E the other end; C and E share a unit, and C holds y or
// E holds x.
bool TwoConjugatesMayFind(const BoardBits& bits, const LinkSets& links, int a, Pass pass, int x,
                          int y) {
  BoardCells bs = links.Ends(pass.cross, x) & UnitThrough(pass.line, a);
  bs.Remove(a);
  BoardCells ds = links.Ends(pass.cross, y) & UnitThrough(pass.line, a);
  ds.Remove(a);
  if (bs.empty() || ds.empty()) return false;
  return AnyCell(bs, [&](int b) {
    const int c = OtherPlace(bits, pass.cross, b, x);
    BoardCells others = ds;
    others.Remove(b);
    return AnyCell(others, [&](int d) {
      const int e = OtherPlace(bits, pass.cross, d, y);
      return SameUnit(c, e) && (bits.allows[y].Has(c) || bits.allows[x].Has(e));
    });
  });
}

// 程序69: A ends a strong link on x in its line (B the other end) and one on y in its cross
// line (E the other end); C holds x in B's box off B's cross line and ends a strong link on x
// in its cross line, D the other end; D in E's line holds y.
bool ThreeConjugatesMayFind(const BoardBits& bits, const LinkSets& links, int a, Pass pass, int x,
                            int y) {
  if (!links.Ends(pass.line, x).Has(a) || !links.Ends(pass.cross, y).Has(a)) return false;
  const int b = OtherPlace(bits, pass.line, a, x);
  const int e = OtherPlace(bits, pass.cross, a, y);
  BoardCells cs =
      (links.Ends(pass.cross, x) & UnitThrough(kUnitBox, b)) - UnitThrough(pass.cross, b);
  cs.Remove(a);
  const int e_line = wingbits::UnitOf(pass.line, e);
  return AnyCell(cs, [&](int c) {
    const int d = OtherPlace(bits, pass.cross, c, x);
    return wingbits::UnitOf(pass.line, d) == e_line && bits.allows[y].Has(d);
  });
}

// The frame common to the four programs: starts in board order, each once, for both
// orientations, and for (x, y) = (p, q) then (q, p) unless `both_ways` is false.
//
// `test` tells on the bits whether a start, orientation and (x, y) may find something: the run
// returns early when none may, and passes over each start for which none may.
void RunStarts(Board& board, Search search, MayFindFrom test, bool both_ways, bool with_totals,
               Worth worth = &Always) {
  const StartBits bits(board);
  // A start worth searching only with another pair cell of its digits needs one on the bits.
  const bool paired = worth == &AnotherPair;
  if (wingbits::PassOverIfFruitless(board, *bits, 3, 8, [&](const BoardBits& b) {
        return MayFind(b, test, both_ways, paired);
      })) {
    return;
  }
  wingbits::RunBits now(board, *bits);
  CellTable& cells = board.cells;
  cells.Reopen();
  Marks marks(cells);
  Findings findings(kMarkLastSlot);
  cells.OrderBy(UnitKey(kUnitRow), [](const CellRecord& r) { return IsBivalue(r); });
  StartList starts(cells);
  cells.Reopen();
  // Taken once when the run starts and never refreshed: a line counted with two places of a digit
  // has at most two later.
  TotalsTable row_totals;
  TotalsTable column_totals;
  if (with_totals) {
    row_totals = cells.UnitTotals(UnitKey(kUnitRow));
    cells.OrderBy(UnitKey(kUnitColumn));
    column_totals = cells.UnitTotals(UnitKey(kUnitColumn));
    cells.Reopen();
  }
  for (int i = 0; i < starts.size(); ++i) {
    starts.Take(i);
    CellRecord& a = starts.Cell(cells, i);
    if (!IsBivalue(a)) continue;
    int p = 0;
    int q = 0;
    for (int d = 9; d >= 1; --d) {
      if (Holds(a, d)) {
        q = p;
        p = d;
      }
    }
    if (!worth(cells, a, p, q)) continue;
    if (!now.MustSearch(findings.found(), [&](const BoardBits& b, const LinkSets& links) {
          return StartMayFind(b, links, starts.Index(i), test, both_ways, p, q);
        })) {
      continue;
    }
    for (const Pass& pass : kPasses) {
      // Record order, as every search of the run leaves it: reopening would change nothing.
      if (cells.key() || cells.filtered()) cells.Reopen();
      for (int m = 3; m <= 7; ++m) marks.b(m).ClearEverywhere();
      marks.b(7).Set(a);
      const bool rows = pass.line == kUnitRow;
      for (auto [x, y] : {std::pair{p, q}, std::pair{q, p}}) {
        Frame frame{cells,
                    marks,
                    findings,
                    pass,
                    a,
                    x,
                    y,
                    rows ? &row_totals : &column_totals,
                    rows ? &column_totals : &row_totals};
        search(frame);
        if (!both_ways) break;
      }
    }
    marks.b(7).ClearEverywhere();
  }
  cells.Reopen();
}

// Sets b8 on the pattern cells while its removals are made, which spare them.
void MarkPattern(Frame& f, std::initializer_list<CellRecord*> cells) {
  for (CellRecord* r : cells) f.marks.b(8).Set(*r);
}
bool IsPatternCell(const CellRecord& r) { return r.b[8] != 0; }

// B: the next cell of A's line holding x (and not y when `without_y`) not yet tried.
CellRecord* NextB(Frame& f, bool without_y) {
  const int x = f.x;
  const int y = without_y ? f.y : 0;
  return FirstInUnit(f.cells, f.pass.line, f.pass.Line(f.a), [x, y](const CellRecord& r) {
    return Holds(r, x) && !(y != 0 && Holds(r, y)) && r.b[7] == 0 && r.b[6] == 0;
  });
}

// C: the other place of x in B's cross line (程序66, 程序68), marked b5; null unless B and C are
// its only places there.
CellRecord* ConjugateC(Frame& f, const CellRecord& b) {
  const int x = f.x;
  CellRecord* c = FirstInUnit(f.cells, f.pass.cross, f.pass.Cross(b), [x](const CellRecord& r) {
    return Holds(r, x) && r.b[7] == 0 && r.b[6] == 0 && r.b[5] == 0;
  });
  if (c == nullptr) return nullptr;
  f.marks.b(5).Set(*c);
  return NoFurtherMatch(f.cells) ? c : nullptr;
}

// Each B of A's line holding x (NextB), marked b6, whose other place C of x in B's cross line
// makes a conjugate pair with it (ConjugateC, which marks C b5): `visit(b, c)`. The b5 marks go
// after each B, the b6 marks after the last.
template <class Visit>
void ForEachConjugateBC(Frame& f, Visit visit) {
  while (CellRecord* b = NextB(f, /*without_y=*/false)) {
    f.marks.b(6).Set(*b);
    if (CellRecord* c = ConjugateC(f, *b)) visit(b, c);
    f.marks.b(5).ClearEverywhere();
  }
  f.marks.b(6).ClearEverywhere();
}

// 程序66
void WWingSearch(Frame& f) {
  Mark& b4 = f.marks.b(4);
  const int x = f.x;
  const int y = f.y;
  ForEachConjugateBC(f, [&](CellRecord* b, CellRecord* c) {
    // Every bivalue {x, y} cell D of C's line in turn.
    while (CellRecord* d =
               FirstInUnit(f.cells, f.pass.line, f.pass.Line(*c), [x, y](const CellRecord& r) {
                 return IsPair(r, x, y) && r.b[7] == 0 && r.b[6] == 0 && r.b[5] == 0 && r.b[4] == 0;
               })) {
      b4.Set(*d);
      MarkPattern(f, {&f.a, b, c, d});
      f.findings.SetPattern({&f.a, b, c, d});
      // Only cells in one of the two boxes: the other cells seeing both are not taken.
      const int d_cross = f.pass.Cross(*d);
      const int a_cross = f.pass.Cross(f.a);
      for (const auto& box_cross : {std::pair{Box(f.a), d_cross}, std::pair{Box(*d), a_cross}}) {
        const int box = box_cross.first, cross = box_cross.second;
        const Pass pass = f.pass;
        for (CellRecord* r =
                 FirstInUnit(f.cells, kUnitBox, box,
                             [pass, cross](const CellRecord& t) { return pass.Cross(t) == cross; });
             r != nullptr; r = f.cells.NextMatch() ? f.cells.Mut() : nullptr) {
          if (!IsPatternCell(*r)) f.findings.Remove(*r, y);
        }
      }
      f.findings.End({&f.a, b, c, d}, x);
      f.marks.b(8).ClearEverywhere();
    }
    b4.ClearEverywhere();
  });
}

// 程序67
void ExtendedWWingSearch(Frame& f) {
  Mark& b4 = f.marks.b(4);
  Mark& b5 = f.marks.b(5);
  Mark& b6 = f.marks.b(6);
  const int x = f.x;
  const int y = f.y;
  while (CellRecord* b = NextB(f, /*without_y=*/true)) {
    b6.Set(*b);
    const int b_cross = f.pass.Cross(*b);
    CellRecord* c = FirstInUnit(f.cells, f.pass.cross, b_cross, [x, y](const CellRecord& r) {
      return HoldsBoth(r, x, y) && r.b[7] == 0 && r.b[6] == 0 && r.b[5] == 0;
    });
    if (c == nullptr) {
      b5.ClearEverywhere();
      continue;
    }
    b5.Set(*c);
    // B and C must be the only places of x in B's cross line, whatever else they hold.
    if (FirstInUnit(f.cells, f.pass.cross, b_cross, [x](const CellRecord& r) {
          return Holds(r, x) && r.b[7] == 0 && r.b[6] == 0 && r.b[5] == 0;
        }) != nullptr) {
      b5.ClearEverywhere();
      continue;
    }
    // C, D the two places of y in C's box, row, column. A is not counted (b7): if A is y, D
    // need not be, and A being y is what the targets need anyway.
    for (int t = kUnitBox; t <= kUnitColumn; ++t) {
      CellRecord* d = FirstInUnit(f.cells, t, c->c[t], [y](const CellRecord& r) {
        return Holds(r, y) && r.b[7] == 0 && r.b[6] == 0 && r.b[5] == 0 && r.b[4] == 0;
      });
      if (d != nullptr) {
        b4.Set(*d);
        if (NoFurtherMatch(f.cells)) {
          MarkPattern(f, {&f.a, b, c, d});
          f.findings.SetPattern({&f.a, b, c, d});
          for (CellRecord* target :
               {&CellAt(f.cells, Row(f.a), Column(*d)), &CellAt(f.cells, Row(*d), Column(f.a))}) {
            if (!IsPatternCell(*target)) f.findings.Remove(*target, y);
          }
          f.findings.End({&f.a, b, c, d}, x, y);
          f.marks.b(8).ClearEverywhere();
        }
      }
      b4.ClearEverywhere();
    }
    b5.ClearEverywhere();
  }
  b6.ClearEverywhere();
}

// 程序68, only for (x, y) = (p, q).
void TwoConjugatesSearch(Frame& f) {
  Mark& b3 = f.marks.b(3);
  Mark& b4 = f.marks.b(4);
  const int x = f.x;
  const int y = f.y;
  ForEachConjugateBC(f, [&](CellRecord* b, CellRecord* c) {
    const int a_code = f.a.a[0];
    const int b_code = b->a[0];
    while (CellRecord* d = FirstInUnit(
               f.cells, f.pass.line, f.pass.Line(f.a), [y, a_code, b_code](const CellRecord& r) {
                 return r.a[0] != a_code && r.a[0] != b_code && Holds(r, y) && r.b[4] == 0;
               })) {
      b4.Set(*d);
      // Only the first E of D's cross line is tried.
      CellRecord* e = FirstInUnit(
          f.cells, f.pass.cross, f.pass.Cross(*d),
          [y](const CellRecord& r) { return Holds(r, y) && r.b[7] == 0 && r.b[4] == 0; });
      if (e != nullptr) {
        b3.Set(*e);
        if (NoFurtherMatch(f.cells) &&
            (Box(*c) == Box(*e) || Row(*c) == Row(*e) || Column(*c) == Column(*e))) {
          // A = x makes C x; A = y makes E y. Either way C is not y and E is not x.
          f.findings.SetPattern({&f.a, b, c, d, e});
          f.findings.Remove(*c, y);
          f.findings.Remove(*e, x);
          f.findings.End({&f.a, b, c, d, e}, x, y);
        }
      }
      b3.ClearEverywhere();
    }
    b4.ClearEverywhere();
  });
}

// 程序69
void ThreeConjugatesSearch(Frame& f) {
  Mark& b5 = f.marks.b(5);
  Mark& b6 = f.marks.b(6);
  const int x = f.x;
  const int y = f.y;
  const int a_code = f.a.a[0];
  // A, B the two places of x in A's line.
  if (!TwoPlaces(*f.line_totals, f.pass.Line(f.a), x)) return;
  CellRecord* b =
      FirstInUnit(f.cells, f.pass.line, f.pass.Line(f.a),
                  [x, a_code](const CellRecord& r) { return Holds(r, x) && r.a[0] != a_code; });
  if (b == nullptr) return;
  b6.Set(*b);
  const Pass pass = f.pass;
  const int b_cross = pass.Cross(*b);
  while (CellRecord* c =
             FirstInUnit(f.cells, kUnitBox, Box(*b), [x, pass, b_cross](const CellRecord& r) {
               return Holds(r, x) && pass.Cross(r) != b_cross && r.b[7] == 0 && r.b[6] == 0 &&
                      r.b[5] == 0;
             })) {
    b5.Set(*c);
    // C, D the two places of x in C's cross line; A may be D.
    if (!TwoPlaces(*f.cross_totals, pass.Cross(*c), x)) continue;
    CellRecord* d = FirstInUnit(f.cells, pass.cross, pass.Cross(*c), [x](const CellRecord& r) {
      return Holds(r, x) && r.b[6] == 0 && r.b[5] == 0;
    });
    // A, E the two places of y in A's cross line.
    if (!TwoPlaces(*f.cross_totals, pass.Cross(f.a), y)) continue;
    CellRecord* e =
        FirstInUnit(f.cells, pass.cross, pass.Cross(f.a),
                    [y, a_code](const CellRecord& r) { return Holds(r, y) && r.a[0] != a_code; });
    if (d == nullptr || e == nullptr || pass.Line(*d) != pass.Line(*e)) continue;
    // A = x makes E y; A = y makes B x, C not x and D x. Either way D, in E's line, is not y.
    f.findings.SetPattern({&f.a, b, c, d, e});
    f.findings.Remove(*d, y);
    f.findings.End({&f.a, b, c, d}, x);
  }
  b5.ClearEverywhere();
  b6.ClearEverywhere();
}

}  // namespace
}  // namespace wing

void WWingConjugate(Board& board) {  // 程序66
  // D is bivalue {x, y} besides A.
  wing::RunStarts(board, &wing::WWingSearch, &wing::WWingMayFind, /*both_ways=*/true,
                  /*with_totals=*/false, &wing::AnotherPair);
}
void ExtendedWWingConjugate(Board& board) {  // 程序67
  wing::RunStarts(board, &wing::ExtendedWWingSearch, &wing::ExtendedMayFind, /*both_ways=*/true,
                  /*with_totals=*/false);
}
void BivalueTwoConjugates(Board& board) {  // 程序68
  wing::RunStarts(board, &wing::TwoConjugatesSearch, &wing::TwoConjugatesMayFind,
                  /*both_ways=*/false, /*with_totals=*/false);
}
void BivalueThreeConjugates(Board& board) {  // 程序69
  wing::RunStarts(board, &wing::ThreeConjugatesSearch, &wing::ThreeConjugatesMayFind,
                  /*both_ways=*/true, /*with_totals=*/true);
}

}  // namespace shudu
