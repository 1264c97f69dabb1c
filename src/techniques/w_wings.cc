// 程序41, 程序42, 程序43: W-wings. Two bivalue cells W1 and W2 hold the same digits {x, y} and
// are joined by strong links on x: if W1 is not y it is x, x passes along the chain until W2
// cannot be x, so one of W1 and W2 is y and y leaves the cells that see both.
//
//   程序41  W1 sees S; S–T are the two places of x in a line; T sees W2 along the cross line.
//   程序42  W1 sees S along a line; S–T are the two places of x in a box (in neither's row or
//           column); W2 sees T along the other line type.
//   程序43  W1 sees S1 along the line; S1–T1 are the two places of x in the cross line (or S1
//           and a group T1, T1' in one box: three places); T1 sees S2 along the line; S2–T2 are
//           the two places in the cross line; T2 sees W2 along the line.
//
// A start W1 is taken from the start list (the cells that were bivalue when the list was made),
// in the list's order, and only while a later entry of the list had the same two digits. The
// unit totals that tell two (or three) places are those of the moment the list was made.
#include <array>
#include <utility>

#include "engine/board_bits.h"
#include "techniques/programs.h"
#include "techniques/w_wing_quick_tests.h"
#include "techniques/w_wing_search.h"
#include "techniques/wing_bits.h"

namespace shudu {
namespace wing {
namespace {

using DigitPair = std::pair<int, int>;  // (x, y)

// y leaves every cell of the box that lies in (unit_type, unit), holds y and is not `excluded`.
template <class Excluded>
void RemoveInCrossing(CellTable& cells, Findings& findings, int box, int unit_type, int unit, int y,
                      Excluded excluded) {
  for (CellRecord* r =
           FirstInUnit(cells, kUnitBox, box,
                       [unit_type, unit](const CellRecord& c) { return c.c[unit_type] == unit; });
       r != nullptr; r = cells.NextMatch() ? cells.Mut() : nullptr) {
    if (!excluded(*r)) findings.Remove(*r, y);
  }
}

// y leaves the first region of cells that see both W1 and W2 that is not empty on the board:
// for each unit type in `crossing_types` in turn, (box of W1 ∩ that unit of W2) ∪ (box of W2 ∩
// that unit of W1); otherwise the two cells at (row of W1, column of W2) and (row of W2, column
// of W1). Whether a region is empty depends on where W1 and W2 lie, not on the candidates.
template <class Excluded>
void RemoveSeeingBoth(CellTable& cells, Findings& findings, const CellRecord& w1,
                      const CellRecord& w2, std::initializer_list<int> crossing_types, int y,
                      Excluded excluded) {
  for (int t : crossing_types) {
    const bool from_w1_box = Crosses(Box(w1), t, w2.c[t]);
    const bool from_w2_box = Crosses(Box(w2), t, w1.c[t]);
    if (!from_w1_box && !from_w2_box) continue;
    if (from_w1_box) RemoveInCrossing(cells, findings, Box(w1), t, w2.c[t], y, excluded);
    if (from_w2_box) RemoveInCrossing(cells, findings, Box(w2), t, w1.c[t], y, excluded);
    return;
  }
  for (CellRecord* corner :
       {&CellAt(cells, Row(w1), Column(w2)), &CellAt(cells, Row(w2), Column(w1))}) {
    if (!excluded(*corner)) findings.Remove(*corner, y);
  }
}

using quick::AnyStartMayFind;
using quick::BoxLinkStartMayFind;
using quick::ExtendedStartMayFind;
using quick::LineLinkMayFind;
using quick::LineLinkStartMayFind;
using wingbits::LinkSets;
using wingbits::RunBits;
using wingbits::UnitThrough;

// Each start W1 of the list in the list's order, taken once, and only while another untaken entry
// (a later one) had the same two digits p < q: `visit(i, w1, p, q)` for entry i.
template <class Visit>
void ForEachPairedStart(CellTable& cells, StartList& starts, Visit visit) {
  for (int i = 0; i < starts.size(); ++i) {
    if (starts.taken(i)) continue;
    starts.Take(i);
    if (!starts.HasUntakenPartner(i)) continue;
    visit(i, starts.Cell(cells, i), starts.p(i), starts.q(i));
  }
}

bool HasW7(const CellRecord& r) { return r.b[7] != 0; }

// 程序41's search of one start, on the bits: the table's searches below in bit form, each taking
// the first cell in the order of the view by lines (record order, but column by column in a box
// when the lines are columns), the marks kept as sets, so that none is written to the table. The
// line places are those of the pass's start (its totals); `cur` follows the candidates, read
// again after each pattern that removed something.
void SearchStartOnBits(CellTable& cells, Findings& findings, Pass pass,
                       const std::array<BoardCells, 10>& start_allows, BoardBits& cur, int w1_index,
                       int p, int q) {
  CellRecord& w1 = cells.Record(w1_index + 1);
  BoardCells b6;
  BoardCells b7 = wingbits::Only(w1_index);
  for (int s_place : {pass.cross, kUnitBox}) {
    const bool by_columns = s_place == kUnitBox && pass.line == kUnitColumn;
    for (const DigitPair& xy : {DigitPair{p, q}, DigitPair{q, p}}) {
      const int x = xy.first, y = xy.second;
      while (true) {
        const BoardCells s_cells = (cur.allows[x] & UnitThrough(s_place, w1_index)) - b6 - b7;
        if (s_cells.empty()) break;
        const int s = by_columns ? wingbits::FirstByColumns(s_cells) : s_cells.First();
        b6.Add(s);
        BoardCells b5 = wingbits::Only(s);
        const BoardCells line = UnitThrough(pass.line, s);
        int t = -1;
        if ((start_allows[x] & line).Count() == 2) {
          const BoardCells ts = (cur.allows[x] & line) - b6 - b7;
          if (!ts.empty()) t = ts.First();
        }
        if (t < 0) continue;
        b5.Add(t);
        const BoardCells w2s = (wingbits::PairCells(cur, p, q) & UnitThrough(pass.cross, t)) - b5;
        if (w2s.empty()) continue;
        const int w2 = w2s.First();
        b7.Add(w2);
        CellRecord& w2_cell = cells.Record(w2 + 1);
        findings.SetPattern({&w1, &w2_cell});
        const int found = findings.found();
        RemoveSeeingBoth(cells, findings, w1, w2_cell, {pass.line, pass.cross}, y,
                         [&b7](const CellRecord& r) { return b7.Has(RecordOfCode(r.a[0]) - 1); });
        findings.End({&cells.Record(s + 1), &cells.Record(t + 1)}, x);
        if (findings.found() != found) cur.Read(cells);
      }
    }
  }
}

// 程序41 for one pass: the strong link S–T lies in a line, W1 sees S along the cross line
// (first) or in its box (then), and W2 sees T along T's cross line.
void LinePass(CellTable& cells, Marks& marks, Findings& findings, Pass pass, RunBits& now) {
  Mark& b5 = marks.b(5);
  Mark& b6 = marks.b(6);
  Mark& b7 = marks.b(7);
  // Every search of the pass walks the table by line, ties in record order. With the bits at
  // hand the start list comes from them and the starts are searched on them (SearchStartOnBits),
  // with the candidates as the pass starts and as they follow: the view and the totals are not
  // needed then.
  const BoardBits* bits_now = now.Current(findings.found());
  TotalsTable totals;
  std::array<BoardCells, 10> start_allows{};
  BoardBits cur;
  if (bits_now == nullptr) {
    cells.OrderBy(UnitKey(pass.line));
    totals = cells.UnitTotals(UnitKey(pass.line));
  } else {
    start_allows = bits_now->allows;
    cur = *bits_now;
  }
  StartList starts = bits_now != nullptr ? StartList(*bits_now, pass.line) : StartList(cells);
  ForEachPairedStart(cells, starts, [&](int i, CellRecord& w1, int p, int q) {
    if (!now.MustSearch(findings.found(), [&](const BoardBits& bits, const LinkSets& links) {
          return LineLinkStartMayFind(bits, links, starts.Index(i), p, q, pass);
        })) {
      return;
    }
    if (bits_now != nullptr) {
      now.SearchOnBits();
      SearchStartOnBits(cells, findings, pass, start_allows, cur, starts.Index(i), p, q);
      return;
    }
    b7.Set(w1);
    for (int s_place : {pass.cross, kUnitBox}) {
      for (const DigitPair& xy : {DigitPair{p, q}, DigitPair{q, p}}) {
        const int x = xy.first, y = xy.second;
        // Each cell is tried as S once per start (b6), so the attempts end.
        while (CellRecord* s = FirstInUnit(cells, s_place, w1.c[s_place], [x](const CellRecord& r) {
                 return Holds(r, x) && r.b[7] == 0 && r.b[6] == 0;
               })) {
          b6.Set(*s);
          b5.Set(*s);
          const int line = pass.Line(*s);
          CellRecord* t = nullptr;
          CellRecord* w2 = nullptr;
          if (TwoPlaces(totals, line, x)) {
            t = FirstInUnit(cells, pass.line, line, [x](const CellRecord& r) {
              return Holds(r, x) && r.b[6] == 0 && r.b[7] == 0;
            });
          }
          if (t != nullptr) {
            b5.Set(*t);
            // W1 itself may be W2: then W1 sees both ends of the link and must be y.
            w2 = FirstInUnit(cells, pass.cross, pass.Cross(*t), [p, q](const CellRecord& r) {
              return IsPair(r, p, q) && r.b[5] == 0;
            });
          }
          if (w2 != nullptr) {
            b7.Set(*w2);
            findings.SetPattern({&w1, w2});
            RemoveSeeingBoth(cells, findings, w1, *w2, {pass.line, pass.cross}, y, HasW7);
            findings.End({s, t}, x);
          }
          b5.ClearEverywhere();
        }
      }
    }
    b7.ClearEverywhere();
    b6.ClearEverywhere();
  });
}

// 程序43, one attempt from S1 (marked). Returns whether it got as far as finding L with two
// places: only then are the T1 and T2 marks (b4, b3) cleared afterwards, so T1 cells of attempts
// that stopped earlier stay out of later T1 searches.
bool ExtendedAttempt(CellTable& cells, Marks& marks, Findings& findings, Pass pass,
                     const TotalsTable& line_totals, const TotalsTable& cross_totals,
                     CellRecord& w1, CellRecord& s1, int form, int p, int q, int x, int y) {
  Mark& b3 = marks.b(3);
  Mark& b4 = marks.b(4);
  Mark& b6 = marks.b(6);
  Mark& b7 = marks.b(7);
  // The first link: S1 and T1 alone in S1's cross line, or S1 and the group T1, T1'.
  const int cross1 = pass.Cross(s1);
  if (form == 1 ? !TwoPlaces(cross_totals, cross1, x) : !ThreePlaces(cross_totals, cross1, x)) {
    return false;
  }
  CellRecord* t1 = FirstInUnit(cells, pass.cross, cross1, [x](const CellRecord& r) {
    return Holds(r, x) && r.b[6] == 0 && r.b[4] == 0;
  });
  if (t1 == nullptr) return false;
  b6.Set(*t1);
  b4.Set(*t1);
  CellRecord* t1_group = nullptr;  // T1', the third place
  if (form == 2) {
    if (!cells.NextMatch()) return false;
    t1_group = cells.Mut();
    b6.Set(*t1_group);
    b4.Set(*t1_group);
  }
  // T1 (or T1') sees S2 along the line L, which has two places of x.
  const int line = pass.Line(form == 1 ? *t1 : *t1_group);
  if (!TwoPlaces(line_totals, line, x)) return false;
  CellRecord* s2 = FirstInUnit(cells, pass.line, line, [x](const CellRecord& r) {
    return Holds(r, x) && r.b[6] == 0 && r.b[7] == 0;
  });
  if (s2 == nullptr) return true;
  // A group works as one end only inside one box, which S2 must share.
  if (form == 2 && (Box(*s2) != Box(*t1) || Box(*t1) != Box(*t1_group))) return true;
  b6.Set(*s2);
  // The second link: S2 and T2 alone in S2's cross line; T2 sees W2 along the line.
  const int cross2 = pass.Cross(*s2);
  if (!TwoPlaces(cross_totals, cross2, x)) return true;
  CellRecord* t2 = FirstInUnit(cells, pass.cross, cross2, [x](const CellRecord& r) {
    return Holds(r, x) && r.b[6] == 0 && r.b[3] == 0;
  });
  if (t2 == nullptr) return true;
  b6.Set(*t2);
  b3.Set(*t2);
  CellRecord* w2 = FirstInUnit(cells, pass.line, pass.Line(*t2), [p, q](const CellRecord& r) {
    return IsPair(r, p, q) && r.b[7] == 0 && r.b[6] == 0;
  });
  if (w2 == nullptr) return true;
  b7.Set(*w2);
  findings.SetPattern({&w1, w2});
  RemoveSeeingBoth(cells, findings, w1, *w2, {pass.cross}, y,
                   [](const CellRecord& r) { return r.b[7] != 0 || r.b[6] != 0; });
  if (form == 1) {
    findings.End({&s1, t1, s2, t2}, x);
  } else {
    findings.End({&s1, t1, t1_group, s2, t2}, x);
  }
  return true;
}

// 程序41: the row pass, then the column pass, each with its own start list and line totals.
void LineLinkProgram(Board& board) {
  const StartBits bits(board);
  if (wingbits::PassOverIfFruitless(board, *bits, 3, 8, LineLinkMayFind)) return;
  RunBits now(board, *bits);
  CellTable& cells = board.cells;
  cells.Reopen();
  Marks marks(cells);
  Findings findings(/*mark_last_slot=*/true);
  for (const Pass& pass : kPasses) LinePass(cells, marks, findings, pass, now);
  cells.Reopen();
}

// 程序42: one pass with box totals; every search walks the table by box, ties in record order.
void BoxLinkProgram(Board& board) {
  const StartBits bits(board);
  if (wingbits::PassOverIfFruitless(board, *bits, 3, 8, [](const BoardBits& b) {
        return AnyStartMayFind(b, &BoxLinkStartMayFind);
      })) {
    return;
  }
  RunBits now(board, *bits);
  CellTable& cells = board.cells;
  cells.Reopen();
  Marks marks(cells);
  Findings findings(/*mark_last_slot=*/true);
  Mark& b5 = marks.b(5);
  Mark& b6 = marks.b(6);
  Mark& b7 = marks.b(7);
  StartList starts(cells);  // row-major
  cells.OrderBy(UnitKey(kUnitBox));
  const TotalsTable totals = cells.UnitTotals(UnitKey(kUnitBox));
  ForEachPairedStart(cells, starts, [&](int i, CellRecord& w1, int p, int q) {
    if (!now.MustSearch(findings.found(), [&](const BoardBits& bits, const LinkSets& links) {
          return BoxLinkStartMayFind(bits, links, starts.Index(i), p, q);
        })) {
      return;
    }
    b7.Set(w1);
    // S in W1's row, then in W1's column; W2 sees T along the other line type.
    for (int s_place : {kUnitRow, kUnitColumn}) {
      const int w2_line = s_place == kUnitRow ? kUnitColumn : kUnitRow;
      for (const DigitPair& xy : {DigitPair{p, q}, DigitPair{q, p}}) {
        const int x = xy.first, y = xy.second;
        while (CellRecord* s = FirstInUnit(cells, s_place, w1.c[s_place], [x](const CellRecord& r) {
                 return Holds(r, x) && r.b[7] == 0 && r.b[6] == 0;
               })) {
          b6.Set(*s);
          b5.Set(*s);
          CellRecord* t = nullptr;
          CellRecord* w2 = nullptr;
          if (TwoPlaces(totals, Box(*s), x)) {
            // Two places sharing a row or column make no link that turns the corner.
            const int s_row = Row(*s);
            const int s_column = Column(*s);
            t = FirstInUnit(cells, kUnitBox, Box(*s), [x, s_row, s_column](const CellRecord& r) {
              return Holds(r, x) && Row(r) != s_row && Column(r) != s_column && r.b[6] == 0 &&
                     r.b[7] == 0;
            });
          }
          if (t != nullptr) {
            b5.Set(*t);
            const int t_box = Box(*t);
            w2 = FirstInUnit(cells, w2_line, t->c[w2_line], [p, q, t_box](const CellRecord& r) {
              return IsPair(r, p, q) && r.b[5] == 0 && Box(r) != t_box;
            });
          }
          if (w2 != nullptr) {
            b7.Set(*w2);
            findings.SetPattern({&w1, w2});
            // The one cell that sees W1 along the S line's cross line and W2 along its line.
            CellRecord& target = s_place == kUnitRow ? CellAt(cells, Row(*w2), Column(w1))
                                                     : CellAt(cells, Row(w1), Column(*w2));
            if (target.b[7] == 0) findings.Remove(target, y);
            findings.End({s, t}, x);
          }
          b5.ClearEverywhere();
        }
      }
    }
    b7.ClearEverywhere();
    b6.ClearEverywhere();
  });
  cells.Reopen();
}

// 程序43: for each start, the row pass and then the column pass; in each, link form 1 (two
// strong links) and then form 2 (the first link grouped), each for x = p and then x = q.
void ExtendedProgram(Board& board) {
  const StartBits bits(board);
  if (wingbits::PassOverIfFruitless(board, *bits, 3, 8, [](const BoardBits& b) {
        return AnyStartMayFind(b, &ExtendedStartMayFind);
      })) {
    return;
  }
  RunBits now(board, *bits);
  CellTable& cells = board.cells;
  cells.Reopen();
  Marks marks(cells);
  Findings findings(/*mark_last_slot=*/true);
  StartList starts(cells);  // row-major
  // Record order walks the rows one after the other; the column totals need the column view.
  const TotalsTable row_totals = cells.UnitTotals(UnitKey(kUnitRow));
  cells.OrderBy(UnitKey(kUnitColumn));
  const TotalsTable column_totals = cells.UnitTotals(UnitKey(kUnitColumn));
  cells.Reopen();
  ForEachPairedStart(cells, starts, [&](int i, CellRecord& w1, int p, int q) {
    // W2 is never W1 here (it must not carry b7).
    if (!AnotherPair(cells, w1, p, q)) return;
    if (!now.MustSearch(findings.found(), [&](const BoardBits& bits, const LinkSets& links) {
          return ExtendedStartMayFind(bits, links, starts.Index(i), p, q);
        })) {
      return;
    }
    for (const Pass& pass : kPasses) {
      const TotalsTable& line_totals = pass.line == kUnitRow ? row_totals : column_totals;
      const TotalsTable& cross_totals = pass.line == kUnitRow ? column_totals : row_totals;
      marks.b(7).Set(w1);
      for (int form = 1; form <= 2; ++form) {
        for (const DigitPair& xy : {DigitPair{p, q}, DigitPair{q, p}}) {
          const int x = xy.first, y = xy.second;
          // Every chain cell of this digit carries b6, so each cell is S1 at most once.
          while (CellRecord* s1 =
                     FirstInUnit(cells, pass.line, pass.Line(w1), [x](const CellRecord& r) {
                       return Holds(r, x) && r.b[7] == 0 && r.b[6] == 0;
                     })) {
            marks.b(6).Set(*s1);
            marks.b(5).Set(*s1);
            if (ExtendedAttempt(cells, marks, findings, pass, line_totals, cross_totals, w1, *s1,
                                form, p, q, x, y)) {
              marks.b(3).ClearEverywhere();
              marks.b(4).ClearEverywhere();
            }
            marks.b(5).ClearEverywhere();
          }
          marks.b(6).ClearEverywhere();
        }
      }
    }
    for (int m = 3; m <= 7; ++m) marks.b(m).ClearEverywhere();
  });
  cells.Reopen();
}

}  // namespace
}  // namespace wing

void WWing(Board& board) { wing::LineLinkProgram(board); }          // 程序41
void WWingBoxLink(Board& board) { wing::BoxLinkProgram(board); }    // 程序42
void ExtendedWWing(Board& board) { wing::ExtendedProgram(board); }  // 程序43

}  // namespace shudu
