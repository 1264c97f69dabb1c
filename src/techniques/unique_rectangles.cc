// 程序20, 程序22, 程序23: unique rectangles whose floor cells are bivalue {x, y}.
//
// A rectangle of four cells in two rows, two columns and two boxes cannot keep only x and y in
// all four corners in a puzzle with one solution (the two digits could be swapped). So some
// corner must hold a digit other than x and y, and each program draws a different conclusion
// from where the extra digits can be:
//   type 1: three corners are {x, y}; the fourth loses x and y.
//   type 2: both roofs are {x, y, z}; one of them is z, so z leaves the cells that see both.
//   type 3: the roofs' extra digits {p, q} act as one cell and form a naked pair with a
//           bivalue {p, q} cell E; p and q leave the cells that see the pair.
//
// Every program takes its floor cell A from the cells that were bivalue when the run began (the
// start set), in board order; cells that become bivalue during the run are not added. Candidates
// are always read from the live cells, so a later search sees what earlier findings removed.
#include <optional>

#include "engine/finding.h"
#include "techniques/programs.h"
#include "techniques/rectangles.h"
#include "techniques/uniqueness_bits.h"

namespace shudu {
namespace {

using rectangles::Box;
using rectangles::CellAt;
using rectangles::CodeInUnit;
using rectangles::Column;
using rectangles::Digits;
using rectangles::Holds;
using rectangles::InTwoBoxes;
using rectangles::kBivalue;
using rectangles::kFour;
using rectangles::kThree;
using rectangles::LowestDigit;
using rectangles::Row;
using rectangles::StartSet;

// One rectangle found by the floor-pair search of types 2 and 3.
struct Rectangle {
  int x = 0;
  int y = 0;
  CellRecord* a = nullptr;
  CellRecord* b = nullptr;
  CellRecord* c = nullptr;
  CellRecord* d = nullptr;
};

// e<k> = x then y on the four corners of a rectangle that made a finding.
void MarkCorners(const Rectangle& rect, int slot) {
  for (CellRecord* corner : {rect.a, rect.b, rect.c, rect.d}) {
    corner->e[slot].Clear();
    MarkPatternDigit(*corner, slot, rect.x);
    MarkPatternDigit(*corner, slot, rect.y);
  }
}

// The search shared by types 2 and 3: floor pairs A, B (bivalue {x, y}, one box, one line) and
// for each of them the roof pairs C, D in the next box along the floor's cross lines. `roofs` is
// called for every such C, D (both holding x and y, D outside A's box).
template <class Roofs>
void FloorPairSearch(Board& board, Roofs&& roofs) {
  CellTable& cells = board.cells;
  // Clear the marks and take the start set.
  const StartSet start(cells, [](CellRecord& r) { r.b[4] = r.b[5] = r.b[6] = r.b[7] = 0; });
  SlotCounter slots;
  for (int i = 0; i < start.size(); ++i) {
    // A is the first start cell not yet used as a floor. Marks only ever grow, so walking the
    // start set forward meets the cells in the order "the first with b4 = 0" picks them.
    CellRecord& a = start.Cell(cells, i);
    if (a.b[4] != 0) continue;
    a.b[4] = 1;
    a.b[7] = 1;
    if (a.b[0] != kBivalue) continue;  // no longer bivalue: passed over
    const int pair = Digits(a);
    Rectangle rect;
    rect.x = LowestDigit(pair);
    rect.y = LowestDigit(pair & ~(1 << rect.x));
    rect.a = &a;
    // B is a start cell in A's box and line holding x and y. The cell marked b7 above stays marked
    // when no B is found: the marks of the pattern being built are cleared only after the roofs.
    for (int j = 0; j < start.size() && rect.b == nullptr; ++j) {
      CellRecord& r = start.Cell(cells, j);
      if (j != i && Box(r) == Box(a) && (Row(r) == Row(a) || Column(r) == Column(a)) &&
          Holds(r, rect.x, rect.y)) {
        rect.b = &r;
      }
    }
    if (rect.b == nullptr) continue;
    CellRecord& b = *rect.b;
    b.b[4] = 1;
    b.b[7] = 1;
    // Where the roofs are: a floor in a row has them in the columns of A and B, and the other way
    // round.
    const bool floor_in_row = Row(b) == Row(a);
    const int a_line_type = floor_in_row ? kUnitColumn : kUnitRow;
    const int a_line = floor_in_row ? Column(a) : Row(a);
    // Each roof C on A's line, tried once per floor pair.
    for (int n = 0; n < 9; ++n) {
      CellRecord& c = cells.Record(RecordOfCode(CodeInUnit(a_line_type, a_line, n)));
      if (&c == &a || c.b[6] != 0 || !Holds(c, rect.x, rect.y)) continue;
      c.b[6] = 1;
      // D crosses B's line in C's row (or column), outside A's box.
      CellRecord& d =
          floor_in_row ? CellAt(cells, Row(c), Column(b)) : CellAt(cells, Row(b), Column(c));
      if (Box(d) == Box(a) || !Holds(d, rect.x, rect.y)) continue;
      d.b[5] = 1;
      rect.c = &c;
      rect.d = &d;
      roofs(cells, rect, slots);
    }
    // The roof marks and the pattern marks go before the next floor.
    cells.SetAll([](CellRecord& r) { r.b[5] = r.b[6] = r.b[7] = 0; });
  }
  // b4 is left on floors (start cells), and b7 on the last floors that found no B; the clearing
  // after each floor took every other mark.
  start.ClearMarksOnCells(cells, [](CellRecord& r) { r.b[4] = r.b[7] = 0; });
}

// 程序22, the roofs: both {x, y, z} with the same z; z leaves the rest of the roofs' box.
void Type2Roofs(CellTable& cells, const Rectangle& rect, SlotCounter& slots) {
  const CellRecord& c = *rect.c;
  const CellRecord& d = *rect.d;
  if (c.b[0] != kThree || d.b[0] != kThree) return;
  const int xy = (1 << rect.x) | (1 << rect.y);
  const int z = LowestDigit(Digits(c) & ~xy);
  if (LowestDigit(Digits(d) & ~xy) != z) return;
  PatternList pattern;
  pattern.Add(c.a[0]);
  pattern.Add(d.a[0]);
  for (int n = 0; n < 9; ++n) {
    CellRecord& r = cells.Record(RecordOfCode(CodeInUnit(kUnitBox, Box(d), n)));
    if (&r == rect.c || &r == rect.d) continue;
    slots.Remove(&r, z, pattern, SlotWrite::kReplace);
  }
  if (slots.changed()) MarkCorners(rect, slots.slot());
  slots.EndPattern();
}

// 程序23, the roofs: the roofs' extra digits {p, q} with a bivalue {p, q} cell E.
void Type3Roofs(CellTable& cells, const Rectangle& rect, SlotCounter& slots) {
  CellRecord& c = *rect.c;
  CellRecord& d = *rect.d;
  // Both roofs need an extra digit.
  if (c.b[0] >= kBivalue || d.b[0] >= kBivalue) return;
  const int xy = (1 << rect.x) | (1 << rect.y);
  const int c_extra = Digits(c) & ~xy;
  const int d_extra = Digits(d) & ~xy;
  const int roofs_box = Box(d);
  int extra = 0;
  int unit_type = 0;  // where E and the targets are
  int unit = 0;
  if (c.b[0] == kFour && d.b[0] == kFour) {
    // Both roofs {x, y, p, q}; E and the targets in their common line, outside their box.
    if (c_extra != d_extra) return;
    extra = c_extra;
    unit_type = Row(c) == Row(d) ? kUnitRow : kUnitColumn;
    unit = Row(c) == Row(d) ? Row(c) : Column(c);
  } else if ((c.b[0] == kFour && d.b[0] == kThree) || (c.b[0] == kThree && d.b[0] == kFour)) {
    // {x, y, p, q} and {x, y, r}; E and the targets in the roofs' box. Only when r is p or q
    // are the roofs' extra digits two, as the naked pair with E needs; with a third digit the
    // pair proves nothing and solution digits would go.
    extra = c.b[0] == kFour ? c_extra : d_extra;
    const int other_extra = c.b[0] == kFour ? d_extra : c_extra;
    if ((other_extra & ~extra) != 0) return;
    unit_type = kUnitBox;
    unit = roofs_box;
  } else {
    return;  // any other candidate counts give nothing
  }
  const int p = LowestDigit(extra);
  const int q = LowestDigit(extra & ~(1 << p));
  const bool line = unit_type != kUnitBox;
  CellRecord* e = nullptr;
  for (int n = 0; n < 9 && e == nullptr; ++n) {
    CellRecord& r = cells.Record(RecordOfCode(CodeInUnit(unit_type, unit, n)));
    if (r.b[0] == kBivalue && Holds(r, p, q) && r.b[7] == 0 && !(line && Box(r) == roofs_box)) {
      e = &r;
    }
  }
  if (e == nullptr) return;
  // E joins the pattern; p and q leave the targets.
  e->b[7] = 1;
  PatternList pattern;
  pattern.Add(c.a[0]);
  pattern.Add(d.a[0]);
  pattern.Add(e->a[0]);
  for (int n = 0; n < 9; ++n) {
    CellRecord& r = cells.Record(RecordOfCode(CodeInUnit(unit_type, unit, n)));
    if (&r == e || (line ? Box(r) == roofs_box : (&r == &c || &r == &d))) continue;
    const bool took_p = slots.Remove(&r, p, pattern, SlotWrite::kReplace);
    slots.Remove(&r, q, pattern, took_p ? SlotWrite::kAppend : SlotWrite::kReplace);
  }
  // The corners carry x and y when something was removed.
  if (slots.changed()) MarkCorners(rect, slots.slot());
  slots.EndPattern();
}

// Quick tests, on the board as the run starts (uniqueness_bits.h). Until the first removal
// every start cell is still bivalue with its pair, so a start cell holding x and y is a bivalue
// cell of exactly {x, y}.
namespace quick = uniqueness_bits;

// 程序20: A with its leftmost partner B in its row and its topmost partner C in its column (of
// A's pair), D across from A holding x, y and more, the four in two boxes.
bool Type1MayFind(const BoardBits& bits) {
  const quick::SamePair same(bits);
  return quick::AnyOf(bits.bivalue, [&](int a) {
    const unsigned pair = bits.open[a];
    const BoardCells row = quick::Unit(kUnitRow, quick::RowOf(a));
    const BoardCells column = quick::Unit(kUnitColumn, quick::ColumnOf(a));
    const BoardCells mates = (same.Of(pair) & (row | column)) - quick::Single(a);
    const BoardCells in_row = mates & row;
    const BoardCells in_column = mates & column;
    if (in_row.empty() || in_column.empty()) return false;
    const int b = in_row.First();
    const int c = in_column.First();
    const int d = quick::RecordAt(quick::RowOf(c), quick::ColumnOf(b));
    return (bits.open[d] & pair) == pair && quick::Count(bits, d) >= 3 &&
           quick::InTwoBoxes(a, b, c, d);
  });
}

// What the roofs of types 2 and 3 need to remove something, on the start board.
bool Type2RoofsMayFind(const BoardBits& bits, const quick::SamePair&, unsigned xy, int c, int d) {
  if (quick::Count(bits, c) != 3 || quick::Count(bits, d) != 3) return false;
  const unsigned extra = bits.open[c] & ~xy;
  if ((bits.open[d] & ~xy) != extra) return false;
  const int z = std::countr_zero(extra);
  const BoardCells targets = bits.allows[z] & (quick::Unit(kUnitBox, quick::BoxOf(d)) -
                                               quick::Single(c) - quick::Single(d));
  return !targets.empty();
}

bool Type3RoofsMayFind(const BoardBits& bits, const quick::SamePair& same, unsigned xy, int c,
                       int d) {
  const int nc = quick::Count(bits, c);
  const int nd = quick::Count(bits, d);
  const unsigned c_extra = bits.open[c] & ~xy;
  const unsigned d_extra = bits.open[d] & ~xy;
  const int roofs_box = quick::BoxOf(d);
  unsigned extra = 0;
  BoardCells unit;      // where E and the targets are
  BoardCells kept_out;  // cells that are never E or a target
  if (nc == 4 && nd == 4) {
    if (c_extra != d_extra) return false;
    extra = c_extra;
    unit = quick::RowOf(c) == quick::RowOf(d) ? quick::Unit(kUnitRow, quick::RowOf(c))
                                              : quick::Unit(kUnitColumn, quick::ColumnOf(c));
    kept_out = quick::Unit(kUnitBox, roofs_box);
  } else if ((nc == 4 && nd == 3) || (nc == 3 && nd == 4)) {
    extra = nc == 4 ? c_extra : d_extra;
    if (((nc == 4 ? d_extra : c_extra) & ~extra) != 0) return false;
    unit = quick::Unit(kUnitBox, roofs_box);
    kept_out = quick::Single(c) | quick::Single(d);
  } else {
    return false;
  }
  int p = 0, q = 0;
  quick::PairOf(extra, p, q);
  const BoardCells open_to = (bits.allows[p] | bits.allows[q]) & (unit - kept_out);
  const BoardCells es = same.Of(extra) & open_to;
  return quick::AnyOf(es, [&](int e) { return !(open_to - quick::Single(e)).empty(); });
}

// The floor pair search of types 2 and 3 on the start board: every A (a superset of the floors
// the run takes), its first B in its box and line, each roof pair C, D; `roofs` says whether the
// roofs would remove something.
template <class Roofs>
bool FloorPairMayFind(const BoardBits& bits, Roofs roofs) {
  const quick::SamePair same(bits);
  return quick::AnyOf(bits.bivalue, [&](int a) {
    const unsigned pair = bits.open[a];
    const int row = quick::RowOf(a), column = quick::ColumnOf(a);
    const BoardCells partners = (same.Of(pair) - quick::Single(a)) &
                                quick::Unit(kUnitBox, quick::BoxOf(a)) &
                                (quick::Unit(kUnitRow, row) | quick::Unit(kUnitColumn, column));
    if (partners.empty()) return false;
    const int b = partners.First();
    const bool floor_in_row = quick::RowOf(b) == row;
    int x = 0, y = 0;
    quick::PairOf(pair, x, y);
    const BoardCells a_line =
        floor_in_row ? quick::Unit(kUnitColumn, column) : quick::Unit(kUnitRow, row);
    const BoardCells cs =
        quick::Holding(bits, x, y) & (a_line - quick::Unit(kUnitBox, quick::BoxOf(a)));
    return quick::AnyOf(cs, [&](int c) {
      const int d = floor_in_row ? quick::RecordAt(quick::RowOf(c), quick::ColumnOf(b))
                                 : quick::RecordAt(quick::RowOf(b), quick::ColumnOf(c));
      if ((bits.open[d] & pair) != pair) return false;
      return roofs(bits, same, pair, c, d);
    });
  });
}

}  // namespace

// 程序20
void UniqueRectangleType1(Board& board) {
  CellTable& cells = board.cells;
  const StartBits bits(board);
  if (bits->clean && MayPassOver(board) && !Type1MayFind(*bits)) {
    quick::ClearMarks<6, 7>(cells);
    PassedOver(board);
    return;
  }
  // Clear the marks and take the start set.
  const StartSet start(cells, [](CellRecord& r) { r.b[6] = r.b[7] = 0; });
  // With the start bits at hand the partners are looked for among the start cells of A's pair
  // only: a start cell that holds x and y now held them at the start, and a bivalue cell that
  // held them had no other candidate. Debug builds check the run against one that walks the
  // whole start set.
  std::optional<quick::SamePair> same;
  if (bits->clean && MayPassOver(board)) {
    same.emplace(*bits);
    PassedOver(board);
  }
  SlotCounter slots;
  for (int i = 0; i < start.size(); ++i) {
    // A is the first start cell not yet taken up: b6 only grows, so the forward walk meets them
    // in order.
    CellRecord& a = start.Cell(cells, i);
    if (a.b[6] != 0) continue;
    a.b[6] = 1;
    a.b[7] = 1;
    CellRecord* b = nullptr;
    if (a.b[0] == kBivalue) {
      const int pair = Digits(a);
      const int x = LowestDigit(pair);
      const int y = LowestDigit(pair & ~(1 << x));
      // B is the leftmost partner in A's row, C the topmost in A's column.
      CellRecord* c = nullptr;
      auto partner = [&](CellRecord& r) {
        if (!Holds(r, x, y)) return;
        if (b == nullptr && Row(r) == Row(a)) b = &r;
        if (c == nullptr && Column(r) == Column(a)) c = &r;
      };
      if (same) {
        const int record = RecordOfCode(a.a[0]) - 1;
        const BoardCells lines = quick::Unit(kUnitRow, quick::RowOf(record)) |
                                 quick::Unit(kUnitColumn, quick::ColumnOf(record));
        quick::AnyOf((same->Of(pair) & lines) - quick::Single(record), [&](int r) {
          partner(cells.Record(r + 1));
          return false;
        });
      } else {
        for (int j = 0; j < start.size(); ++j) {
          if (j != i) partner(start.Cell(cells, j));
        }
      }
      if (b != nullptr) b->b[7] = 1;
      if (b != nullptr && c != nullptr) {
        // D needs three candidates or more. Over four boxes, one corner per box, swapping x and
        // y would break the boxes, so nothing forces a third digit into D: only rectangles over two
        // boxes remove anything.
        CellRecord& d = CellAt(cells, Row(*c), Column(*b));
        if (Holds(d, x, y) && d.b[0] < kBivalue && InTwoBoxes(a, *b, *c, d)) {
          // x and y leave D; d<x> names A, B, C, d<y> is left as it was.
          PatternList pattern;
          pattern.Add(a.a[0]);
          pattern.Add(b->a[0]);
          pattern.Add(c->a[0]);
          const PatternText kept_y = d.d[y];
          slots.Remove(&d, x, pattern, SlotWrite::kReplace);
          slots.Remove(&d, y, pattern, SlotWrite::kAppend);
          d.d[y] = kept_y;
          slots.EndPattern();
        }
      }
    }
    // Only A and B carry b7.
    a.b[7] = 0;
    if (b != nullptr) b->b[7] = 0;
  }
  // b6 is only ever set on start cells.
  start.ClearMarksOnCells(cells, [](CellRecord& r) { r.b[6] = 0; });
}

// 程序22
void UniqueRectangleType2(Board& board) {
  const StartBits bits(board);
  if (bits->clean && MayPassOver(board) && !FloorPairMayFind(*bits, Type2RoofsMayFind)) {
    quick::ClearMarks<4, 5, 6, 7>(board.cells);
    PassedOver(board);
    return;
  }
  FloorPairSearch(board, Type2Roofs);
}

// 程序23
void UniqueRectangleType3(Board& board) {
  const StartBits bits(board);
  if (bits->clean && MayPassOver(board) && !FloorPairMayFind(*bits, Type3RoofsMayFind)) {
    quick::ClearMarks<4, 5, 6, 7>(board.cells);
    PassedOver(board);
    return;
  }
  FloorPairSearch(board, Type3Roofs);
}

}  // namespace shudu
