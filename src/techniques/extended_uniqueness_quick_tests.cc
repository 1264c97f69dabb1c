// The quick tests of the unique loop and the extended rectangles, each a walk of its program's
// pattern on the start bits (see extended_uniqueness_quick_tests.h).
#include "techniques/extended_uniqueness_quick_tests.h"

#include <array>
#include <bit>
#include <initializer_list>
#include <utility>

#include "techniques/uniqueness_bits.h"

namespace shudu::extended_uniqueness_quick {

namespace quick = uniqueness_bits;

// 程序21: the greedy chain of each start cell followed on the start board, where a start cell
// holding x and y is a bivalue cell of exactly {x, y}, with its T and the unit count: until the
// first removal every chain is the one the run builds, and every closed loop removes x.
bool UniqueLoopMayFind(const BoardBits& bits) {
  const quick::SamePair pairs(bits);
  BoardCells seen;  // bivalue cells whose pair was looked at already
  return quick::AnyOf(bits.bivalue, [&](int first) {
    if (seen.Has(first)) return false;
    const unsigned pair = bits.open[first];
    const BoardCells same = pairs.Of(pair);
    seen = seen | same;
    if (same.Count() < 5) return false;
    int x = 0, y = 0;
    quick::PairOf(pair, x, y);
    const BoardCells more = quick::HoldingMore(bits, x, y);
    if (more.empty()) return false;
    return quick::AnyOf(same, [&](int a) {
      BoardCells chain = quick::Single(a);
      std::array<int, 6> loop{a};
      int length = 1;
      for (; length < 5; ++length) {
        const BoardCells next = (same - chain) & kPeers[loop[length - 1]];
        if (next.empty()) return false;
        loop[length] = next.First();
        chain.Add(loop[length]);
      }
      int corners[2] = {quick::RecordAt(quick::RowOf(a), quick::ColumnOf(loop[4])),
                        quick::RecordAt(quick::RowOf(loop[4]), quick::ColumnOf(a))};
      if (corners[1] < corners[0]) std::swap(corners[0], corners[1]);
      if (more.Has(corners[0])) {
        loop[5] = corners[0];
      } else if (more.Has(corners[1])) {
        loop[5] = corners[1];
      } else {
        return false;
      }
      int rows[10] = {}, columns[10] = {}, boxes[10] = {};
      for (const int r : loop) {
        ++rows[quick::RowOf(r)];
        ++columns[quick::ColumnOf(r)];
        ++boxes[quick::BoxOf(r)];
      }
      for (int u = 1; u <= 9; ++u) {
        if ((rows[u] | 2) != 2 || (columns[u] | 2) != 2 || (boxes[u] | 2) != 2) return false;
      }
      return true;
    });
  });
}

namespace {

// The partners B of A that 程序29 and 程序30 may take: bivalue cells of A's pair in A's row or
// column.
BoardCells FloorPartners(const BoardBits& bits, const quick::SamePair& same, int a) {
  return (same.Of(bits.open[a]) &
          (quick::UnitThrough(kUnitRow, a) | quick::UnitThrough(kUnitColumn, a))) -
         quick::Single(a);
}

}  // namespace

// 程序29: the rectangle A, B, C, D with roofs {x, y, z}, an E on A's line with z, one of x, y
// and two or three candidates, and an F in its row and box; one of E, F with three.
bool ExtendedType2MayFind(const BoardBits& bits) {
  const quick::SamePair same(bits);
  return quick::AnyOf(bits.bivalue, [&](int a) {
    const unsigned pair = bits.open[a];
    int x = 0, y = 0;
    quick::PairOf(pair, x, y);
    return quick::AnyOf(FloorPartners(bits, same, a), [&](int b) {
      const bool floor_in_row = quick::RowOf(b) == quick::RowOf(a);
      const BoardCells a_line = quick::UnitThrough(floor_in_row ? kUnitColumn : kUnitRow, a);
      return quick::AnyOf(quick::HoldingMore(bits, x, y) & a_line, [&](int c) {
        if (quick::Count(bits, c) != 3) return false;
        const int d = floor_in_row ? quick::RecordAt(quick::RowOf(c), quick::ColumnOf(b))
                                   : quick::RecordAt(quick::RowOf(b), quick::ColumnOf(c));
        // D holds x, y and C's third digit z, and nothing else.
        if (bits.open[d] != bits.open[c]) return false;
        const int z = std::countr_zero(bits.open[c] & ~pair);
        for (const int u : {x, y}) {
          const bool found =
              quick::AnyOf(quick::Holding(bits, u, z) & (a_line - quick::Single(c)), [&](int e) {
                if (quick::Count(bits, e) > 3) return false;
                const BoardCells f_row = quick::UnitThrough(kUnitRow, floor_in_row ? e : b);
                const BoardCells f_box = quick::UnitThrough(kUnitBox, floor_in_row ? b : e);
                return quick::AnyOf(quick::Holding(bits, u, z) & f_row & f_box, [&](int f) {
                  const int ne = quick::Count(bits, e), nf = quick::Count(bits, f);
                  return nf <= 3 && (ne == 3 || nf == 3);
                });
              });
          if (found) return true;
        }
        return false;
      });
    });
  });
}

// 程序30: A and B bivalue {x, y} in one line; on the near line (A's or B's cross line) E {x, z}
// and F {y, z}; across on the far line G {y, z, w} and H {x, z, w}; some other cell of the far
// line or the far cell's box with w.
bool SixCellsMayFind(const BoardBits& bits) {
  const quick::SamePair same(bits);
  return quick::AnyOf(bits.bivalue, [&](int a) {
    const unsigned pair = bits.open[a];
    int x = 0, y = 0;
    quick::PairOf(pair, x, y);
    return quick::AnyOf(FloorPartners(bits, same, a), [&](int b) {
      const bool floor_in_row = quick::RowOf(b) == quick::RowOf(a);
      const int cross = floor_in_row ? kUnitColumn : kUnitRow;
      for (const int near_cell : {a, b}) {
        const int far_cell = near_cell == a ? b : a;
        const BoardCells near_line = quick::UnitThrough(cross, near_cell);
        // The near cell, E and F are three bivalue cells of the near line.
        if ((bits.bivalue & near_line).Count() < 3) continue;
        const BoardCells far_line = quick::UnitThrough(cross, far_cell);
        auto across = [&](int r) {
          return floor_in_row ? quick::RecordAt(quick::RowOf(r), quick::ColumnOf(far_cell))
                              : quick::RecordAt(quick::RowOf(far_cell), quick::ColumnOf(r));
        };
        const bool found = quick::AnyOf(bits.bivalue & bits.allows[x] & near_line, [&](int e) {
          const unsigned xz = bits.open[e];
          const unsigned z_bit = xz & ~(1u << x);
          if (z_bit == (1u << y)) return false;
          const unsigned yz = z_bit | (1u << y);
          const BoardCells fs = same.Of(yz) & near_line;
          return quick::AnyOf(fs, [&](int f) {
            const int g = across(f), h = across(e);
            if ((bits.open[g] & yz) != yz || quick::Count(bits, g) != 3) return false;
            if ((bits.open[h] & xz) != xz || quick::Count(bits, h) != 3) return false;
            const unsigned w_bit = bits.open[g] & ~yz;
            if ((bits.open[h] & ~xz) != w_bit) return false;
            const int w = std::countr_zero(w_bit);
            const BoardCells targets =
                bits.allows[w] & ((far_line | quick::UnitThrough(kUnitBox, far_cell)) -
                                  quick::Single(g) - quick::Single(h) - quick::Single(far_cell));
            return !targets.empty();
          });
        });
        if (found) return true;
      }
      return false;
    });
  });
}

}  // namespace shudu::extended_uniqueness_quick
