// The quick tests of the W-wing programs of w_wings.cc (程序41, 程序42, 程序43) on the bits of
// the board (wing_bits.h): as a run starts, or as it is when a start comes up. W1 needs a second
// bivalue cell with its digits; the strong links are units with exactly two places of x (a unit
// counted with two when the totals were taken has at most those two now).
#ifndef SHUDU_TECHNIQUES_W_WING_QUICK_TESTS_H_
#define SHUDU_TECHNIQUES_W_WING_QUICK_TESTS_H_

#include <utility>

#include "engine/board_bits.h"
#include "techniques/w_wing_search.h"
#include "techniques/wing_bits.h"

namespace shudu::wing::quick {

using DigitPair = std::pair<int, int>;  // (x, y)
using wingbits::AnyCell;
using wingbits::LinkSets;
using wingbits::OtherPlace;
using wingbits::UnitOf;
using wingbits::UnitThrough;

// The cells RemoveSeeingBoth takes y from, before its exclusions, W1 and W2 left out: the
// crossing types are `first`, then `second` if not 0.
inline BoardCells SeeingBoth(int w1, int w2, int first, int second) {
  const BoardCells box1 = UnitThrough(kUnitBox, w1);
  const BoardCells box2 = UnitThrough(kUnitBox, w2);
  BoardCells region = (box1 & UnitThrough(first, w2)) | (box2 & UnitThrough(first, w1));
  if (region.empty() && second != 0) {
    region = (box1 & UnitThrough(second, w2)) | (box2 & UnitThrough(second, w1));
  }
  if (region.empty()) {
    region.Add(wingbits::RecordAt(UnitOf(kUnitRow, w1), UnitOf(kUnitColumn, w2)));
    region.Add(wingbits::RecordAt(UnitOf(kUnitRow, w2), UnitOf(kUnitColumn, w1)));
  }
  region.Remove(w1);
  region.Remove(w2);
  return region;
}

// Whether any start of a run may find something: `start(bits, links, w1, p, q)` for every
// bivalue W1 with a second bivalue cell of its digits.
template <class StartTest>
bool AnyStartMayFind(const BoardBits& bits, StartTest start) {
  const LinkSets& links = wingbits::Links(bits);
  return AnyCell(bits.bivalue, [&bits, &links, &start](int w1) {
    const int p = wingbits::LowDigit(bits, w1);
    const int q = wingbits::HighDigit(bits, w1);
    return wingbits::PairCells(bits, p, q).Count() >= 2 && start(bits, links, w1, p, q);
  });
}

// 程序41, one start in one pass: S sees W1 along the cross line or in its box and ends a strong
// link on x in its line, T the other end (not W1); W2 the first pair cell of T's cross line
// besides S and T (W1 itself too), as the search takes it; y must be in a cell
// RemoveSeeingBoth takes it from.
inline bool LineLinkStartMayFind(const BoardBits& bits, const LinkSets& links, int w1, int p, int q,
                                 Pass pass) {
  const BoardCells pairs = wingbits::PairCells(bits, p, q);
  if (pairs.empty()) return false;
  const BoardCells near = UnitThrough(pass.cross, w1) | UnitThrough(kUnitBox, w1);
  // T lies in the cross line of a pair cell.
  BoardCells pair_crosses;
  AnyCell(pairs, [&](int w2) {
    pair_crosses = pair_crosses | UnitThrough(pass.cross, w2);
    return false;
  });
  for (const DigitPair& xy : {DigitPair{p, q}, DigitPair{q, p}}) {
    const int x = xy.first, y = xy.second;
    const BoardCells ends = links.Ends(pass.line, x);
    BoardCells s_cells = ends & near;
    s_cells.Remove(w1);
    if (s_cells.empty() || (ends & pair_crosses).empty()) continue;
    if (AnyCell(s_cells, [&](int s) {
          const int t = OtherPlace(bits, pass.line, s, x);
          if (t == w1) return false;
          BoardCells w2s = pairs & UnitThrough(pass.cross, t);
          w2s.Remove(s);
          w2s.Remove(t);
          if (w2s.empty()) return false;
          return !(bits.allows[y] & SeeingBoth(w1, w2s.First(), pass.line, pass.cross)).empty();
        })) {
      return true;
    }
  }
  return false;
}

inline bool LineLinkMayFind(const BoardBits& bits) {
  return AnyStartMayFind(bits, [](const BoardBits& b, const LinkSets& l, int w1, int p, int q) {
    return LineLinkStartMayFind(b, l, w1, p, q, kRowPass) ||
           LineLinkStartMayFind(b, l, w1, p, q, kColumnPass);
  });
}

// 程序42, one start: S in W1's row (or column) ends a strong link on x in its box, T the other
// end (not W1), off S's row and column; W2 the first pair cell of T's column (or row) outside
// T's box, as the search takes it; y must be in the one target cell, which is neither W1 nor
// W2.
inline bool BoxLinkStartMayFind(const BoardBits& bits, const LinkSets& links, int w1, int p,
                                int q) {
  const BoardCells pairs = wingbits::PairCells(bits, p, q);
  if (pairs.empty()) return false;
  for (int s_place : {kUnitRow, kUnitColumn}) {
    const int w2_line = s_place == kUnitRow ? kUnitColumn : kUnitRow;
    for (const DigitPair& xy : {DigitPair{p, q}, DigitPair{q, p}}) {
      const int x = xy.first, y = xy.second;
      BoardCells s_cells = links.Ends(kUnitBox, x) & UnitThrough(s_place, w1);
      s_cells.Remove(w1);
      if (AnyCell(s_cells, [&](int s) {
            const int t = OtherPlace(bits, kUnitBox, s, x);
            if (t == w1 || UnitOf(kUnitRow, t) == UnitOf(kUnitRow, s) ||
                UnitOf(kUnitColumn, t) == UnitOf(kUnitColumn, s)) {
              return false;
            }
            const BoardCells w2s = (pairs & UnitThrough(w2_line, t)) - UnitThrough(kUnitBox, t);
            if (w2s.empty()) return false;
            const int w2 = w2s.First();
            const int target =
                s_place == kUnitRow
                    ? wingbits::RecordAt(UnitOf(kUnitRow, w2), UnitOf(kUnitColumn, w1))
                    : wingbits::RecordAt(UnitOf(kUnitRow, w1), UnitOf(kUnitColumn, w2));
            return target != w1 && target != w2 && bits.allows[y].Has(target);
          })) {
        return true;
      }
    }
  }
  return false;
}

// 程序43, one start (both passes, both forms), followed from W2 back: W2 a pair cell besides W1
// with y in a cell RemoveSeeingBoth takes it from; T2 in W2's line ends a strong link on x in
// its cross line, S2 the other end; T1 (or T1') the other place of x in S2's line; S1 holds x
// where T1's cross line meets W1's line, and that cross line has two places of x (form 1) or
// three (form 2, the two besides S1 and S2 in S2's box).
inline bool ExtendedStartMayFind(const BoardBits& bits, const LinkSets& links, int w1, int p,
                                 int q) {
  BoardCells pairs = wingbits::PairCells(bits, p, q);
  pairs.Remove(w1);
  for (const Pass& pass : kPasses) {
    const int w1_line = UnitOf(pass.line, w1);
    for (const DigitPair& xy : {DigitPair{p, q}, DigitPair{q, p}}) {
      const int x = xy.first, y = xy.second;
      if (AnyCell(pairs, [&](int w2) {
            if ((bits.allows[y] & SeeingBoth(w1, w2, pass.cross, 0)).empty()) return false;
            BoardCells t2s = links.Ends(pass.cross, x) & UnitThrough(pass.line, w2);
            t2s.Remove(w2);
            return AnyCell(t2s, [&](int t2) {
              const int s2 = OtherPlace(bits, pass.cross, t2, x);
              const int t1 = OtherPlace(bits, pass.line, s2, x);
              if (t1 < 0) return false;
              const int s1 = wingbits::RecordOnLine(pass.line, w1_line, UnitOf(pass.cross, t1));
              if (s1 == w1 || !bits.allows[x].Has(s1)) return false;
              BoardCells others = bits.allows[x] & UnitThrough(pass.cross, s1);
              others.Remove(s1);
              const int n = others.Count();
              if (n == 1) return true;
              return n == 2 && (others - UnitThrough(kUnitBox, s2)).empty();
            });
          })) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace shudu::wing::quick

#endif  // SHUDU_TECHNIQUES_W_WING_QUICK_TESTS_H_
