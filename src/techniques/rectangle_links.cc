// 程序25 … 程序28: unique rectangles whose corners are tied by strong links.
//
// A strong link on digit s in a line: s has exactly two places there, so one of them is s. Each
// program finds a rectangle A, B, C, D whose corners all hold x and y, with at least one bivalue
// corner, and strong links on s (one of x, y; o is the other) along some of its sides. If the
// chosen corner were o, the links and the bivalue corners would put s and o alternately round
// the whole rectangle: the deadly pattern (rectangles.h), which a puzzle with one solution cannot
// hold. So o leaves that corner:
//   程序25: A, B bivalue in one line, links A–C and B–D on the cross lines; o leaves C and D.
//   程序26 (hidden rectangle): A bivalue, links B–D in B's column and C–D in C's row; o leaves D.
//   程序27: A bivalue, links A–B and C–D on two parallel lines; o leaves C.
//   程序28: A and C bivalue on a diagonal, links A–B, B–C and C–D; o leaves A and C.
// The argument needs the four corners in exactly two boxes, so every program checks that before
// it removes anything; over three or four boxes the rectangle is passed over.
//
// 程序25 counts the places of s on the live board; 程序26 … 程序28 read line totals taken when the
// run (程序27: each pass) begins. A total of 7 that has gone stale is still a strong link wherever
// the two cells the search found hold s now: places only ever go, so they are the only two.
//
// The quick tests that let a run return at once live in rectangle_link_quick_tests.cc.
#include <bit>
#include <initializer_list>
#include <optional>

#include "engine/finding.h"
#include "techniques/marked_cells.h"
#include "techniques/programs.h"
#include "techniques/rectangle_link_quick_tests.h"
#include "techniques/rectangles.h"
#include "techniques/uniqueness_bits.h"

namespace shudu {
namespace {

using scratch::MarkedCells;

using rectangles::CellAt;
using rectangles::CellInUnit;
using rectangles::Column;
using rectangles::Digits;
using rectangles::Holds;
using rectangles::InTwoBoxes;
using rectangles::kBivalue;
using rectangles::PairDigits;
using rectangles::Row;
using rectangles::StartOrder;
using rectangles::StartSet;

constexpr int kTwoPlaces = 7;  // total of a<d> over a line where d has two places

// The totals of the candidate flags over each line of one type, taken now; row u is line u.
// Record order already walks the rows in key order; columns need their view. Leaves
// RecordOrder.
TotalsTable LineTotals(CellTable& cells, int unit_type) {
  if (unit_type == kUnitRow) {
    cells.Reopen();
    return cells.UnitTotals(UnitKey(kUnitRow));
  }
  cells.OrderBy(UnitKey(unit_type));
  TotalsTable totals = cells.UnitTotals(UnitKey(unit_type));
  cells.Reopen();
  return totals;
}

// Whether d had exactly two places in the line when the totals were taken.
bool TwoPlaces(const TotalsTable& totals, int line, int d) {
  return totals.Record(line).a[d] == kTwoPlaces;
}

// Which lines had d in two places when the run began: the row and column totals, or on a clean
// board the start bits, whose counts are the totals' (a total of 7 is two places). Reading the
// bits instead counts as passing the totals over, so that Debug builds check the run against
// one that takes them.
class StartLinks {
 public:
  StartLinks(Board& board, const BoardBits& bits) {
    if (bits.clean && MayPassOver(board)) {
      bits_ = &bits;
      PassedOver(board);
      return;
    }
    rows_.emplace(LineTotals(board.cells, kUnitRow));
    columns_.emplace(LineTotals(board.cells, kUnitColumn));
  }
  // The start bits when the links come from them, else null.
  const BoardBits* bits() const { return bits_; }
  bool Row(int line, int d) const {
    return bits_ != nullptr ? bits_->Places(kUnitRow, line, d) == 2 : TwoPlaces(*rows_, line, d);
  }
  bool Column(int line, int d) const {
    return bits_ != nullptr ? bits_->Places(kUnitColumn, line, d) == 2
                            : TwoPlaces(*columns_, line, d);
  }

 private:
  const BoardBits* bits_ = nullptr;
  std::optional<TotalsTable> rows_;
  std::optional<TotalsTable> columns_;
};

// How many cells of the line hold d now.
int PlacesNow(CellTable& cells, int unit_type, int line, int d) {
  int places = 0;
  for (int i = 0; i < 9; ++i) places += Allows(CellInUnit(cells, unit_type, line, i), d);
  return places;
}

// The first cell of the line, in board order, that satisfies `cond`; null when there is none.
template <class Cond>
CellRecord* FirstInLine(CellTable& cells, int unit_type, int line, Cond cond) {
  for (int i = 0; i < 9; ++i) {
    CellRecord& r = CellInUnit(cells, unit_type, line, i);
    if (cond(r)) return &r;
  }
  return nullptr;
}

PatternList PatternOf(std::initializer_list<const CellRecord*> cells) {
  PatternList list;
  for (const CellRecord* r : cells) list.Add(r->a[0]);
  return list;
}

// e<k> = s on the cells of a finding's pattern.
void MarkPattern(std::initializer_list<CellRecord*> cells, int slot, int s) {
  for (CellRecord* r : cells) {
    r->e[slot].Clear();
    MarkPatternDigit(*r, slot, s);
  }
}

void ClearLinkMarks(CellRecord& r) { r.b[4] = r.b[5] = r.b[6] = r.b[7] = 0; }

// Each entry of the snapshot that is still bivalue, as A with its digits x < y, in the snapshot's
// order: `visit(a, x, y)`, with A marked b4 first.
template <class Visit>
void ForEachBivalueStart(CellTable& cells, const StartSet& start, Visit visit) {
  for (int i = 0; i < start.size(); ++i) {
    CellRecord& a = start.Cell(cells, i);
    if (a.b[0] != kBivalue) continue;
    a.b[4] = 1;
    int x = 0, y = 0;
    PairDigits(Digits(a), x, y);
    visit(a, x, y);
  }
}

// 程序28 for one A and one s: B below or above A with the link A–B in A's column, C bivalue in
// B's row with the link B–C, D in A's row with the link C–D in C's column. B and C carry b5
// (kept in `marked`) until the caller clears them after this s.
void ThreeLinks(CellTable& cells, const TotalsTable& rows, const TotalsTable& columns,
                CellRecord& a, int x, int y, int s, SlotCounter& slots, MarkedCells& marked) {
  const int o = x + y - s;
  if (!TwoPlaces(columns, Column(a), s)) return;
  CellRecord* b = FirstInLine(cells, kUnitColumn, Column(a), [&](const CellRecord& r) {
    return Holds(r, x, y) && r.b[0] < kBivalue && r.b[4] == 0;
  });
  if (b == nullptr) return;
  marked.Mark(*b);
  if (!TwoPlaces(rows, Row(*b), s)) return;
  CellRecord* c = FirstInLine(cells, kUnitRow, Row(*b), [&](const CellRecord& r) {
    return Holds(r, x, y) && r.b[0] == kBivalue && &r != b;
  });
  if (c == nullptr) return;
  marked.Mark(*c);
  if (!TwoPlaces(columns, Column(*c), s)) return;
  CellRecord& d = CellAt(cells, Row(a), Column(*c));
  if (!Holds(d, x, y) || d.b[0] >= kBivalue || !InTwoBoxes(a, *b, *c, d)) return;
  // o leaves the bivalue corners, A and C in board order; d<o> names B then D.
  const PatternList pattern = PatternOf({b, &d});
  const bool a_first = a.a[0] < c->a[0];
  slots.Remove(a_first ? &a : c, o, pattern);
  slots.Remove(a_first ? c : &a, o, pattern);
  if (slots.changed()) MarkPattern({&a, b, c, &d}, slots.slot(), s);
  slots.EndPattern();
}

// Quick tests, on the board as the run starts (rectangle_link_quick_tests.h), and the bit-set
// helpers that the runs use where the start bits are at hand.
namespace quick = uniqueness_bits;
using rectangle_link_quick::HiddenRectangleMayFind;
using rectangle_link_quick::ParallelLinksMayFind;
using rectangle_link_quick::SideLinksMayFind;
using rectangle_link_quick::ThreeLinksMayFind;

}  // namespace

// 程序25
void UniqueRectangleSideLinks(Board& board) {
  CellTable& cells = board.cells;
  const StartBits bits(board);
  if (quick::PassOver<4, 5, 6, 7>(board, *bits, SideLinksMayFind)) {
    return;
  }
  // Clear the marks and take the snapshot; b4 marks the entries taken up.
  const StartSet start(cells, ClearLinkMarks);
  // With the start bits at hand, B is looked for among the entries of A's pair only and C among
  // the cells that held x, y and more at the start (candidates only go). Debug builds check the
  // run against one that walks the whole snapshot and line.
  std::optional<quick::SamePair> same;
  if (bits->clean && MayPassOver(board)) {
    same.emplace(*bits);
    PassedOver(board);
  }
  SlotCounter slots;
  MarkedCells pattern_cells(7);
  MarkedCells tried(5);
  for (int i = 0; i < start.size(); ++i) {
    // A is the first entry not yet taken up: the marks only grow, so the forward walk meets the
    // entries in that order.
    CellRecord& a = start.Cell(cells, i);
    if (a.b[4] != 0) continue;
    a.b[4] = 1;
    const int pair = start.Pair(i);
    // B: the first entry not yet taken up with A's pair (as the snapshot has it) in A's row or
    // column; it is never an A later.
    CellRecord* b = nullptr;
    if (same) {
      const int record = RecordOfCode(a.a[0]) - 1;
      quick::AnyOf(same->Of(pair) & (quick::UnitThrough(kUnitRow, record) |
                                     quick::UnitThrough(kUnitColumn, record)),
                   [&](int r) {
                     CellRecord& entry = cells.Record(r + 1);
                     if (entry.b[4] != 0) return false;
                     b = &entry;
                     return true;
                   });
    } else {
      for (int j = 0; j < start.size() && b == nullptr; ++j) {
        CellRecord& r = start.Cell(cells, j);
        if (r.b[4] == 0 && start.Pair(j) == pair && (Row(r) == Row(a) || Column(r) == Column(a))) {
          b = &r;
        }
      }
    }
    if (b == nullptr) continue;
    b->b[4] = 1;
    pattern_cells.Mark(a);
    pattern_cells.Mark(*b);
    int x = 0, y = 0;
    PairDigits(pair, x, y);
    // The cross lines: A's and B's columns when they share a row, their rows otherwise.
    const bool floor_in_row = Row(*b) == Row(a);
    const int cross_type = floor_in_row ? kUnitColumn : kUnitRow;
    const int a_cross = floor_in_row ? Column(a) : Row(a);
    const int b_cross = floor_in_row ? Column(*b) : Row(*b);
    // Each C on A's cross line with x, y and more, tried once; D faces it on B's cross line.
    unsigned places = 0x1FF;  // bit n for the n-th cell of the line
    if (same) {
      places = 0;
      quick::AnyOf(quick::HoldingMore(*bits, x, y) & quick::Unit(cross_type, a_cross), [&](int r) {
        const int n = cross_type == kUnitColumn ? quick::RowOf(r) - 1 : quick::ColumnOf(r) - 1;
        places |= 1u << n;
        return false;
      });
    }
    for (; places != 0; places &= places - 1) {
      CellRecord& c = CellInUnit(cells, cross_type, a_cross, std::countr_zero(places));
      if (!Holds(c, x, y) || c.b[0] >= kBivalue || c.b[7] != 0) continue;
      pattern_cells.Mark(c);
      tried.Mark(c);
      CellRecord& d =
          floor_in_row ? CellAt(cells, Row(c), Column(*b)) : CellAt(cells, Row(*b), Column(c));
      if (!Holds(d, x, y) || d.b[0] >= kBivalue || !InTwoBoxes(a, *b, c, d)) continue;
      // s = x, then s = y, until one removes o: both cross lines must have s in two cells now.
      for (const int s : {x, y}) {
        if (PlacesNow(cells, cross_type, a_cross, s) != 2 ||
            PlacesNow(cells, cross_type, b_cross, s) != 2) {
          continue;
        }
        const int o = x + y - s;
        const PatternList pattern = PatternOf({&a, b, &c, &d});
        const bool c_first = c.a[0] < d.a[0];
        slots.Remove(c_first ? &c : &d, o, pattern);
        slots.Remove(c_first ? &d : &c, o, pattern);
        if (!slots.changed()) continue;
        MarkPattern({&a, b, &c, &d}, slots.slot(), s);
        slots.EndPattern();
        break;
      }
    }
    pattern_cells.Clear();
    tried.Clear();
  }
  start.ClearMarksOnCells(cells, [](CellRecord& r) { r.b[4] = 0; });
}

// 程序26
void HiddenRectangle(Board& board) {
  CellTable& cells = board.cells;
  const StartBits bits(board);
  if (quick::PassOver<4, 5, 6, 7>(board, *bits, HiddenRectangleMayFind)) {
    return;
  }
  // Clear the marks; take the snapshot and the row and column totals.
  const StartSet start(cells, ClearLinkMarks);
  const StartLinks links(board, *bits);
  SlotCounter slots;
  MarkedCells tried_b(6);
  MarkedCells tried_c(5);
  // A keeps b4 to the end of the run: it is never B, C or D later.
  ForEachBivalueStart(cells, start, [&](CellRecord& a, int x, int y) {
    // Each B of A's row and each C of A's column with x and y; D is their opposite corner.
    // Candidates only go, so the cells that hold x and y now are among those that held them at
    // the start: with the start bits at hand only those columns and rows are looked at.
    unsigned b_columns = 0x3FE, c_rows = 0x3FE;  // bit n for column (row) n
    if (const BoardBits* start_bits = links.bits()) {
      const BoardCells holding = quick::Holding(*start_bits, x, y);
      b_columns = c_rows = 0;
      quick::AnyOf(holding & quick::Unit(kUnitRow, Row(a)), [&](int r) {
        b_columns |= 1u << quick::ColumnOf(r);
        return false;
      });
      quick::AnyOf(holding & quick::Unit(kUnitColumn, Column(a)), [&](int r) {
        c_rows |= 1u << quick::RowOf(r);
        return false;
      });
    }
    for (unsigned nbs = b_columns; nbs != 0; nbs &= nbs - 1) {
      CellRecord& b = CellAt(cells, Row(a), std::countr_zero(nbs));
      if (!Holds(b, x, y) || b.b[4] != 0 || b.b[6] != 0) continue;
      tried_b.Mark(b);
      for (unsigned ncs = c_rows; ncs != 0; ncs &= ncs - 1) {
        CellRecord& c = CellAt(cells, std::countr_zero(ncs), Column(a));
        if (!Holds(c, x, y) || c.b[4] != 0 || c.b[5] != 0) continue;
        tried_c.Mark(c);
        CellRecord& d = CellAt(cells, Row(c), Column(b));
        if (!InTwoBoxes(a, b, c, d)) continue;
        // Both values of s: links on s in B's column and C's row, both through D.
        for (const int s : {x, y}) {
          if (!links.Column(Column(b), s) || !links.Row(Row(c), s) || !Allows(d, s) ||
              d.b[4] != 0) {
            continue;
          }
          slots.Remove(&d, x + y - s, PatternOf({&a, &b, &c}));
          if (slots.changed()) MarkPattern({&a, &b, &c, &d}, slots.slot(), s);
          slots.EndPattern();
        }
      }
      tried_c.Clear();
    }
    tried_b.Clear();
  });
  start.ClearMarksOnCells(cells, [](CellRecord& r) { r.b[4] = 0; });
}

// 程序27
void UniqueRectangleParallelLinks(Board& board) {
  CellTable& cells = board.cells;
  if (const StartBits bits(board);
      quick::PassOver<4, 5, 6, 7>(board, *bits, ParallelLinksMayFind)) {
    return;
  }
  SlotCounter slots;  // one count over both passes
  // Rows as base lines first, then columns.
  for (const int base : {kUnitRow, kUnitColumn}) {
    const int cross = base == kUnitRow ? kUnitColumn : kUnitRow;
    // Clear the marks; take the snapshot, ordered by base line, and the base-line totals.
    const StartSet start(cells, ClearLinkMarks,
                         base == kUnitRow ? StartOrder::kBoard : StartOrder::kColumns);
    const TotalsTable totals = LineTotals(cells, base);
    MarkedCells tried_c(6);
    // A keeps b4 to the end of the pass.
    ForEachBivalueStart(cells, start, [&](CellRecord& a, int x, int y) {
      for (const int s : {x, y}) {
        const int o = x + y - s;
        // The link A–B on A's base line: B is its other place of s.
        if (!TwoPlaces(totals, a.c[base], s)) continue;
        CellRecord* b = FirstInLine(cells, base, a.c[base], [&](const CellRecord& r) {
          return Holds(r, x, y) && r.b[4] == 0;
        });
        if (b == nullptr) continue;
        b->b[5] = 1;
        // Each C on B's cross line, tried once, with the link C–D on its own base line; D must
        // close the rectangle on A's cross line.
        for (int n = 0; n < 9; ++n) {
          CellRecord& c = CellInUnit(cells, cross, b->c[cross], n);
          if (&c == b || !Holds(c, x, y) || c.b[6] != 0) continue;
          tried_c.Mark(c);
          if (!TwoPlaces(totals, c.c[base], s)) continue;
          CellRecord* d = FirstInLine(cells, base, c.c[base], [&](const CellRecord& r) {
            return &r != &c && Holds(r, x, y);
          });
          if (d == nullptr || d->c[cross] != a.c[cross] || !InTwoBoxes(a, *b, c, *d)) continue;
          slots.Remove(&c, o, PatternOf({&a, b, d}));
          if (slots.changed()) MarkPattern({&a, b, d, &c}, slots.slot(), s);
          slots.EndPattern();
        }
        b->b[5] = 0;
        tried_c.Clear();
      }
    });
    start.ClearMarksOnCells(cells, [](CellRecord& r) { r.b[4] = 0; });
  }
}

// 程序28
void UniqueRectangleThreeLinks(Board& board) {
  CellTable& cells = board.cells;
  if (const StartBits bits(board); quick::PassOver<4, 5>(board, *bits, ThreeLinksMayFind)) {
    return;
  }
  // Clear the marks; take the snapshot and the row and column totals.
  const StartSet start(cells, [](CellRecord& r) { r.b[4] = r.b[5] = 0; });
  const TotalsTable rows = LineTotals(cells, kUnitRow);
  const TotalsTable columns = LineTotals(cells, kUnitColumn);
  SlotCounter slots;
  MarkedCells marked(5);
  for (int i = 0; i < start.size(); ++i) {
    // Entries are taken up in order, so those not yet taken up are the later ones: A needs one
    // with its pair (as the snapshot has it).
    const int pair = start.Pair(i);
    bool partner = false;
    for (int j = i + 1; j < start.size() && !partner; ++j) partner = start.Pair(j) == pair;
    if (!partner) continue;
    CellRecord& a = start.Cell(cells, i);
    a.b[4] = 1;
    int x = 0, y = 0;
    PairDigits(pair, x, y);
    for (const int s : {x, y}) {
      ThreeLinks(cells, rows, columns, a, x, y, s, slots, marked);
      marked.Clear();
    }
  }
  start.ClearMarksOnCells(cells, [](CellRecord& r) { r.b[4] = 0; });
}

}  // namespace shudu
