// The quick tests of the unique rectangles with strong links, each a walk of its program's
// rectangle and links on the start bits (see rectangle_link_quick_tests.h).
#include "techniques/rectangle_link_quick_tests.h"

#include <initializer_list>

#include "techniques/uniqueness_bits.h"

namespace shudu::rectangle_link_quick {

namespace quick = uniqueness_bits;

// 程序25: A and B bivalue with one pair in one line, C and D with x, y and more on their cross
// lines, s with two places on both cross lines.
bool SideLinksMayFind(const BoardBits& bits) {
  const quick::SamePair same(bits);
  return quick::AnyOf(bits.bivalue, [&](int a) {
    const unsigned pair = bits.open[a];
    int x = 0, y = 0;
    quick::PairOf(pair, x, y);
    const BoardCells partners =
        (same.Of(pair) & (quick::UnitThrough(kUnitRow, a) | quick::UnitThrough(kUnitColumn, a))) -
        quick::Single(a);
    return quick::AnyOf(partners, [&](int b) {
      const bool floor_in_row = quick::RowOf(b) == quick::RowOf(a);
      const int cross = floor_in_row ? kUnitColumn : kUnitRow;
      const int a_cross = quick::UnitOf(cross, a), b_cross = quick::UnitOf(cross, b);
      const bool linked =
          (quick::TwoPlaces(bits, cross, a_cross, x) &&
           quick::TwoPlaces(bits, cross, b_cross, x)) ||
          (quick::TwoPlaces(bits, cross, a_cross, y) && quick::TwoPlaces(bits, cross, b_cross, y));
      if (!linked) return false;
      const BoardCells more = quick::HoldingMore(bits, x, y);
      return quick::AnyOf(more & quick::Unit(cross, a_cross), [&](int c) {
        const int d = floor_in_row ? quick::RecordAt(quick::RowOf(c), quick::ColumnOf(b))
                                   : quick::RecordAt(quick::RowOf(b), quick::ColumnOf(c));
        return more.Has(d) && quick::InTwoBoxes(a, b, c, d);
      });
    });
  });
}

// 程序26: A bivalue, B in its row and C in its column with x and y, D across holding x and y;
// s with two places in B's column and in C's row.
bool HiddenRectangleMayFind(const BoardBits& bits) {
  return quick::AnyOf(bits.bivalue, [&](int a) {
    int x = 0, y = 0;
    quick::PairOf(bits.open[a], x, y);
    const BoardCells holding = quick::Holding(bits, x, y);
    if (!quick::CornersBeside(holding, a)) return false;
    for (const int s : {x, y}) {
      BoardCells bs, cs;
      quick::AnyOf(holding & (quick::UnitThrough(kUnitRow, a) - quick::Single(a)), [&](int b) {
        if (quick::TwoPlaces(bits, kUnitColumn, quick::ColumnOf(b), s)) bs.Add(b);
        return false;
      });
      if (bs.empty()) continue;
      quick::AnyOf(holding & (quick::UnitThrough(kUnitColumn, a) - quick::Single(a)), [&](int c) {
        if (quick::TwoPlaces(bits, kUnitRow, quick::RowOf(c), s)) cs.Add(c);
        return false;
      });
      const bool found = quick::AnyOf(bs, [&](int b) {
        return quick::AnyOf(cs, [&](int c) {
          const int d = quick::RecordAt(quick::RowOf(c), quick::ColumnOf(b));
          return holding.Has(d) && quick::InTwoBoxes(a, b, c, d);
        });
      });
      if (found) return true;
    }
    return false;
  });
}

// 程序27, both passes: A bivalue with s twice on its base line, B on that line with x and y, C on
// B's cross line with x and y and s twice on its own base line, D across from C on A's cross
// line holding x and y.
bool ParallelLinksMayFind(const BoardBits& bits) {
  return quick::AnyOf(bits.bivalue, [&](int a) {
    int x = 0, y = 0;
    quick::PairOf(bits.open[a], x, y);
    const BoardCells holding = quick::Holding(bits, x, y);
    if (!quick::CornersBeside(holding, a)) return false;
    for (const int base : {kUnitRow, kUnitColumn}) {
      const int cross = base == kUnitRow ? kUnitColumn : kUnitRow;
      for (const int s : {x, y}) {
        // The cells holding x and y on A's base line all allow s: with s twice there, B can only
        // be its other place.
        const BoardCells places = bits.allows[s] & quick::UnitThrough(base, a);
        if (places.Count() != 2) continue;
        const int b = (places - quick::Single(a)).First();
        if (!holding.Has(b)) continue;
        const bool linked =
            quick::AnyOf(holding & (quick::UnitThrough(cross, b) - quick::Single(b)), [&](int c) {
              const int d = base == kUnitRow ? quick::RecordAt(quick::RowOf(c), quick::ColumnOf(a))
                                             : quick::RecordAt(quick::RowOf(a), quick::ColumnOf(c));
              return holding.Has(d) && quick::TwoPlaces(bits, base, quick::UnitOf(base, c), s) &&
                     quick::InTwoBoxes(a, b, c, d);
            });
        if (linked) return true;
      }
    }
    return false;
  });
}

// 程序28: A bivalue with s twice in its column, B there with x, y and more and s twice in its
// row, C bivalue {x, y} in that row with s twice in its column, D across from B in A's row with
// x, y and more.
bool ThreeLinksMayFind(const BoardBits& bits) {
  const quick::SamePair same(bits);
  return quick::AnyOf(bits.bivalue, [&](int a) {
    const unsigned pair = bits.open[a];
    // C is another bivalue cell of the pair.
    if ((same.Of(pair) - quick::Single(a)).empty()) return false;
    int x = 0, y = 0;
    quick::PairOf(pair, x, y);
    if (!quick::CornersBeside(quick::Holding(bits, x, y), a)) return false;
    const BoardCells more = quick::HoldingMore(bits, x, y);
    for (const int s : {x, y}) {
      if (!quick::TwoPlaces(bits, kUnitColumn, quick::ColumnOf(a), s)) continue;
      const bool found = quick::AnyOf(more & quick::UnitThrough(kUnitColumn, a), [&](int b) {
        if (!quick::TwoPlaces(bits, kUnitRow, quick::RowOf(b), s)) return false;
        const BoardCells cs = same.Of(pair) & quick::UnitThrough(kUnitRow, b);
        return quick::AnyOf(cs, [&](int c) {
          if (!quick::TwoPlaces(bits, kUnitColumn, quick::ColumnOf(c), s)) return false;
          const int d = quick::RecordAt(quick::RowOf(a), quick::ColumnOf(c));
          return more.Has(d) && quick::InTwoBoxes(a, b, c, d);
        });
      });
      if (found) return true;
    }
    return false;
  });
}

}  // namespace shudu::rectangle_link_quick
