#include "techniques/common_digit_wing_quick_tests.h"

#include <array>
#include <bit>
#include <initializer_list>

#include "techniques/candidate_shapes.h"

namespace shudu::common_digit_quick {
namespace {

using shapes::AnyDigit;
using shapes::AnyOf;
using shapes::Meet;

// Whether the wing's cells confine its digits other than x (as DigitsConfined asks, the count of
// digits aside, which the callers' cells give): two cells that do not see each other share no
// digit but x.
bool BitsConfined(const BoardBits& bits, std::initializer_list<int> wing, int x) {
  for (auto i = wing.begin(); i != wing.end(); ++i) {
    for (auto j = i + 1; j != wing.end(); ++j) {
      if (!kPeers[*i].Has(*j) && (bits.open[*i] & bits.open[*j] & ~(1u << x)) != 0) {
        return false;
      }
    }
  }
  return true;
}

// The first link A–B of the four- and five-cell wings on x: each B of `bs` that a target sees,
// and each A of `starts` seeing B whose digit y besides x fits B's variant (variant 1, a bivalue
// B, has no y; variant 2 has it); `f(a, b, y, t2)` is asked with t2 the targets seeing both.
template <class F>
bool AnyStartLink(const BoardBits& bits, BoardCells bs, BoardCells starts, BoardCells twos,
                  BoardCells targets, int x, F&& f) {
  return AnyOf(bs, [&](int b) {
    const BoardCells t1 = targets & kPeers[b];
    if (t1.empty()) return false;
    const bool b_pair = twos.Has(b);
    return AnyOf(starts & kPeers[b], [&](int a) {
      const unsigned y = bits.open[a] & ~(1u << x);
      if (((bits.open[b] & y) != 0) == b_pair) return false;
      const BoardCells t2 = t1 & kPeers[a];
      return !t2.empty() && f(a, b, y, t2);
    });
  });
}

}  // namespace

// 程序63: B = {x, y, z} with two bivalue cells A = {x, y}, C = {x, z} both seeing it (C never is
// A: their candidates differ).
bool XyzWingMayFind(const BoardBits& bits) {
  const shapes::CandidateCounts counts(bits);
  const std::array<BoardCells, 81>& seen = kPeers;
  const BoardCells pairs_anywhere = bits.bivalue;
  return AnyOf(counts.With(3), [&](int b) {
    const unsigned digits = bits.open[b];
    const BoardCells near_b = pairs_anywhere & seen[b];
    if (near_b.Count() < 2) return false;
    const BoardCells pairs = near_b & shapes::Within(bits, digits);
    if (pairs.Count() < 2) return false;
    return AnyDigit(digits, [&](int x) {
      const BoardCells ends = pairs & bits.allows[x];
      const BoardCells targets = bits.allows[x] & seen[b];
      if (ends.Count() < 2 || targets.empty()) return false;
      return AnyOf(ends, [&](int a) {
        const BoardCells near_a = targets & seen[a];
        if (near_a.empty()) return false;
        return AnyOf(ends, [&](int c) {
          return c > a && bits.open[c] != bits.open[a] && Meet(near_a, seen[c]);
        });
      });
    });
  });
}

// 程序64: C = {x, y, z, w}; A = {x, y} sees B, which is {x, z} (variant 1, D then {w, x}) or
// {x, y, z} (variant 2, D then {w, x} and y or z); B and D see C; not all four in one box; the
// digits confined.
bool FourCellWingMayFind(const BoardBits& bits) {
  const shapes::CandidateCounts counts(bits);
  const std::array<BoardCells, 81>& seen = kPeers;
  const BoardCells twos = counts.With(2);
  const BoardCells small = twos | counts.With(3);
  return AnyOf(counts.With(4), [&](int c) {
    const BoardCells near_small = small & seen[c];
    if (near_small.Count() < 2) return false;
    const unsigned digits = bits.open[c];
    const BoardCells inside = small & shapes::Within(bits, digits);
    const BoardCells near_c = inside & seen[c];
    if (near_c.Count() < 2) return false;
    return AnyDigit(digits, [&](int x) {
      const BoardCells links = near_c & bits.allows[x];
      const BoardCells targets = bits.allows[x] & seen[c];
      if (links.Count() < 2 || targets.empty()) return false;
      const BoardCells starts = inside & twos & bits.allows[x];
      const auto rest_of_wing = [&](int a, int b, unsigned y, BoardCells t2) {
        const unsigned b_digits = bits.open[b];
        const bool b_pair = twos.Has(b);
        const unsigned w = digits & ~b_digits & ~y;
        BoardCells ds = links & bits.allows[std::countr_zero(w)];
        ds = b_pair ? ds & twos : ds - twos;
        ds.Remove(a);
        ds.Remove(b);
        return AnyOf(ds, [&](int d) {
          if (!Meet(t2, seen[d])) return false;
          const int box = kUnitGeometry.unit_of[kUnitBox][a];
          if (kUnitGeometry.unit_of[kUnitBox][b] == box &&
              kUnitGeometry.unit_of[kUnitBox][c] == box &&
              kUnitGeometry.unit_of[kUnitBox][d] == box) {
            return false;
          }
          return BitsConfined(bits, {a, b, c, d}, x);
        });
      };
      return AnyStartLink(bits, links, starts, twos, targets, x, rest_of_wing);
    });
  });
}

// 程序65: C has four candidates without x or five with x, among them y and z and two more, v and
// w; A = {x, y} sees B, which is {x, z} (variant 1) or {x, y, z} (variant 2); D and E, as large as
// B, hold x and v, x and w; B, D, E see C; the digits confined, so all cells hold only digits of
// C and x.
bool FiveCellWingMayFind(const BoardBits& bits) {
  const shapes::CandidateCounts counts(bits);
  const std::array<BoardCells, 81>& seen = kPeers;
  const BoardCells twos = counts.With(2);
  const BoardCells small = twos | counts.With(3);
  return AnyOf(counts.With(4) | counts.With(5), [&](int c) {
    const BoardCells near_small = small & seen[c];
    if (near_small.Count() < 3) return false;
    const unsigned digits = bits.open[c];
    const unsigned xs = shapes::CountOf(digits) == 5 ? digits : 0x3FEu & ~digits;
    return AnyDigit(xs, [&](int x) {
      const BoardCells links = near_small & bits.allows[x];
      if (links.Count() < 3) return false;
      const BoardCells targets = bits.allows[x] & seen[c];
      if (targets.empty()) return false;
      const BoardCells inside = small & bits.allows[x] & shapes::Within(bits, digits | 1u << x);
      const BoardCells near_c = inside & seen[c];
      if (near_c.Count() < 3) return false;
      const BoardCells starts = inside & twos;
      const auto rest_of_wing = [&](int a, int b, unsigned y, BoardCells t2) {
        const unsigned b_digits = bits.open[b];
        const bool b_pair = twos.Has(b);
        const unsigned z = b_digits & ~y & ~(1u << x);
        if ((digits & y) == 0 || (digits & z) == 0) return false;
        const unsigned vw = digits & ~(y | z | 1u << x);
        BoardCells same_size = b_pair ? near_c & twos : near_c - twos;
        same_size.Remove(a);
        same_size.Remove(b);
        const BoardCells ds = same_size & bits.allows[std::countr_zero(vw)];
        const BoardCells es = same_size & bits.allows[31 - std::countl_zero(vw)];
        return AnyOf(ds, [&](int d) {
          const BoardCells t3 = t2 & seen[d];
          if (t3.empty()) return false;
          return AnyOf(es, [&](int e) {
            return e != d && Meet(t3, seen[e]) && BitsConfined(bits, {a, b, c, d, e}, x);
          });
        });
      };
      return AnyStartLink(bits, near_c, starts, twos, targets, x, rest_of_wing);
    });
  });
}

// 程序63 from one start A in one orientation: B = {x, y, z} seeing A, C = {x, z} seeing B, and a
// target.
bool XyzOrientationMayFind(const BoardBits& bits, int a, int x, int y) {
  const std::array<BoardCells, 81>& seen = kPeers;
  const BoardCells targets = bits.allows[x] & seen[a];
  if (targets.empty()) return false;
  return AnyOf(targets & bits.allows[y], [&](int b) {
    if (std::popcount(static_cast<unsigned>(bits.open[b])) != 3) return false;
    const BoardCells t1 = targets & seen[b];
    if (t1.empty()) return false;
    const int z = std::countr_zero(bits.open[b] & ~(1u << x | 1u << y));
    const BoardCells ends = bits.bivalue & seen[b] & bits.allows[x] & bits.allows[z];
    return AnyOf(ends, [&](int c) { return Meet(t1, seen[c]); });
  });
}

}  // namespace shudu::common_digit_quick
