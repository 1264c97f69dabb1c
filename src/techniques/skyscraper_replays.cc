// The searches of the skyscraper family replayed on the bits of the board as the run starts
// (place_bits.h), as far as each goes before its first removal: they tell a run where its first
// finding is made, or that it makes none. Each follows its table search case by case.
#include <bit>

#include "engine/board_bits.h"
#include "techniques/place_bits.h"
#include "techniques/skyscrapers.h"

namespace shudu::skyscraper {

namespace {

int CoverTypeOf(int line_type) { return line_type == kUnitRow ? kUnitColumn : kUnitRow; }

// The places of line l as BitPlaces, `n` of them (missing ones with record -1).
void PlacesOfLine(const BoardBits& bits, int t, int l, int d, int n, BitPlace* out) {
  int records[3];
  FirstCells(bits.In(t, l, d), n, records);
  for (int i = 0; i < n; ++i) out[i] = PlaceOf(records[i], t);
}

BoardCells RecordsOf(const BitPlace* places, int n) {
  BoardCells set;
  for (int i = 0; i < n; ++i) {
    if (places[i].record >= 0) set.Add(places[i].record);
  }
  return set;
}

// The records of box `box` that allow d, first in the order of the pass's view (record order in
// a row pass, column order in a column pass); -1 for none.
int FirstInView(BoardCells s, int t) {
  return s.empty() ? -1 : t == kUnitRow ? s.First() : FirstByColumn(s);
}

}  // namespace

// 程序73 from line l1 and digit d: whether it removes anything.
bool GroupedRemoves(const BoardBits& bits, const FewPlaces& few, int t, int l1, int d) {
  const int ct = CoverTypeOf(t);
  const unsigned pm = few.Covers(t, l1, d);
  const int c0 = LowBit(pm), c1 = HighBit(pm);
  const int p0_box = BoxAt(t, l1, c0), p1_box = BoxAt(t, l1, c1);
  const BoardCells first = bits.In(t, l1, d);
  const BoardCells allows = bits.allows[d];
  // Every case aligns a place of L2 with P1 or P2.
  for (unsigned lines = (few.two[t][d] | few.three[t][d]) & ~(1u << l1); lines != 0;
       lines &= lines - 1) {
    const int l2 = std::countr_zero(lines);
    const unsigned qm = few.Covers(t, l2, d);
    if ((qm & pm) == 0) continue;
    BoardCells targets;
    if (few.Two(t, l2, d)) {
      const int e0 = LowBit(qm), e1 = HighBit(qm);
      if (c0 == e0) {
        targets = (CellsOf(kUnitBox, BoxAt(t, l2, e1)) & CellsOf(ct, c1)) |
                  (CellsOf(kUnitBox, p1_box) & CellsOf(ct, e1));
      } else if (c1 == e1) {
        targets = (CellsOf(kUnitBox, BoxAt(t, l2, e0)) & CellsOf(ct, c0)) |
                  (CellsOf(kUnitBox, p0_box) & CellsOf(ct, e0));
      } else {
        continue;
      }
    } else {
      const int e0 = LowBit(qm), e2 = HighBit(qm), e1 = LowBit(qm & ~(1u << e0));
      const int q0_box = BoxAt(t, l2, e0), q1_box = BoxAt(t, l2, e1), q2_box = BoxAt(t, l2, e2);
      if (c0 == e0 && q1_box == q2_box) {
        targets = CellsOf(kUnitBox, q1_box) & CellsOf(ct, c1);
      } else if (c1 == e2 && q0_box == q1_box) {
        targets = CellsOf(kUnitBox, q1_box) & CellsOf(ct, c0);
      } else {
        continue;
      }
    }
    if (!((targets & allows) - first - bits.In(t, l2, d)).empty()) return true;
  }
  return false;
}

// Positions pass * 81 + (l1 - 1) * 9 + d - 1.
int FirstGrouped(const BoardBits& bits, const FewPlaces& few, unsigned skipped) {
  return FirstFromTwoPlaces(
      few, skipped, 2, [&](int t, int l, int d) { return GroupedRemoves(bits, few, t, l, d); });
}

namespace {

// ClosedByBoxFinds on the bits: Y and the target cover a, or false.
bool ClosedByBoxFindsBits(const BoardBits& bits, int t, const BitPlace* p, const BitPlace* q, int d,
                          int& y, int& a) {
  if (p[0].box != p[1].box || q[1].cover != p[2].cover || q[1].box == p[2].box) return false;
  if (q[0].cover != p[0].cover && q[0].cover != p[1].cover) return false;
  y = q[0].box;
  a = q[0].cover;
  const int ct = CoverTypeOf(t);
  // The places of Y off cover a must all lie on one cover line, that of P1 or of P2.
  const BoardCells rest = bits.In(kUnitBox, y, d) - CellsOf(ct, a);
  if (rest.empty()) return false;
  const int c = UnitOf(ct, rest.First());
  return (c == p[0].cover || c == p[1].cover) && (rest - CellsOf(ct, c)).empty();
}

}  // namespace

bool ClosedByBoxRemoves(const BoardBits& bits, const FewPlaces& few, int t, int d) {
  const int ct = CoverTypeOf(t);
  for (int l1 = 1; l1 <= 9; ++l1) {
    if (!few.Three(t, l1, d)) continue;
    BitPlace p[3];
    PlacesOfLine(bits, t, l1, d, 3, p);
    const BitPlace p_backwards[3] = {p[2], p[1], p[0]};
    for (int l2 = 1; l2 <= 9; ++l2) {
      if (!few.Two(t, l2, d) || (few.Covers(t, l2, d) & few.Covers(t, l1, d)) == 0) continue;
      // Either way round an aligned pair lies in two boxes: L2 is in another band than L1.
      if ((l2 - 1) / 3 == (l1 - 1) / 3) continue;
      BitPlace q[2];
      PlacesOfLine(bits, t, l2, d, 2, q);
      const BitPlace q_backwards[2] = {q[1], q[0]};
      int y = 0, a = 0;
      if (!ClosedByBoxFindsBits(bits, t, p, q, d, y, a) &&
          !ClosedByBoxFindsBits(bits, t, p_backwards, q_backwards, d, y, a)) {
        continue;
      }
      const BoardCells targets =
          bits.In(ct, a, d) - RecordsOf(p, 3) - RecordsOf(q, 2) - CellsOf(kUnitBox, y);
      if (!targets.empty()) return true;
    }
  }
  return false;
}

int FirstDigit(const BoardBits& bits, const FewPlaces& few, unsigned skipped,
               DigitRemoves removes) {
  for (int pass = kRowPass; pass <= kColumnPass; ++pass) {
    for (int d = 1; d <= 9; ++d) {
      if ((skipped >> d & 1u) == 0 && removes(bits, few, LineTypeOfPass(pass), d)) {
        return pass * 9 + d - 1;
      }
    }
  }
  return kNoFinding;
}

namespace {

// Whether x's cover line passes through y's box.
bool InStackOfBits(const BitPlace& x, const BitPlace& y, int t) {
  if (x.cover == 0 || y.box == 0) return false;
  const int box_third = t == kUnitRow ? (y.box - 1) % 3 : (y.box - 1) / 3;
  return (x.cover - 1) / 3 == box_third;
}

// FindClosingCase on the bits (every place of the two lines exists).
bool FindClosingCaseBits(const BitPlace* p, int n1, const BitPlace* q, int n2, int t,
                         ClosingCase& out) {
  const BitPlace &p1 = p[0], &p2 = p[1], &p3 = p[2];
  const BitPlace &q1 = q[0], &q2 = q[1], &q3 = q[2];
  const auto aligned = [](const BitPlace& x, const BitPlace& y) { return x.cover == y.cover; };
  if (n1 == 2 && n2 == 2) {
    if (aligned(p2, q2) && p2.box != q2.box && p1.box != p2.box && q1.box != q2.box &&
        !aligned(p1, q1) && InStackOfBits(p1, q1, t)) {
      out = {p1.box, q1.box, {p1.cover, q1.cover}};
      return true;
    }
    if (aligned(p1, q1) && p1.box != q1.box && p1.box != p2.box && q1.box != q2.box &&
        !aligned(p2, q2) && InStackOfBits(p2, q2, t)) {
      out = {p2.box, q2.box, {p2.cover, q2.cover}};
      return true;
    }
    return false;
  }
  if (n1 == 2 && n2 == 3) {
    if (aligned(p2, q3) && p2.box != q3.box && p1.box != p2.box && q2.box != q3.box &&
        q1.box == q2.box && (aligned(p1, q1) || aligned(p1, q2))) {
      out = {p1.box, q1.box, {q1.cover, q2.cover}};
      return true;
    }
    if (aligned(p1, q1) && p1.box != q1.box && p1.box != p2.box && q1.box != q2.box &&
        q2.box == q3.box && (aligned(p2, q2) || aligned(p2, q3))) {
      out = {p2.box, q2.box, {q3.cover, q2.cover}};
      return true;
    }
    return false;
  }
  if (n1 == 3 && n2 == 2) {
    if (aligned(p3, q2) && p3.box != q2.box && p2.box != p3.box && q1.box != q2.box &&
        p1.box == p2.box && (aligned(q1, p1) || aligned(q1, p2))) {
      out = {p1.box, q1.box, {p1.cover, p2.cover}};
      return true;
    }
    if (aligned(p1, q1) && p1.box != q1.box && p1.box != p2.box && q1.box != q2.box &&
        p2.box == p3.box && (aligned(q2, p2) || aligned(q2, p3))) {
      out = {p2.box, q2.box, {p2.cover, p3.cover}};
      return true;
    }
    return false;
  }
  if (aligned(p1, q1) && aligned(p2, q2) && aligned(p3, q3) && p1.box == p2.box &&
      p1.box != q1.box && p2.box != p3.box) {
    out = {p1.box, q1.box, {p1.cover, p2.cover}};
    return true;
  }
  if (aligned(p1, q1) && p1.box != q1.box && p1.box != p2.box && q1.box != q2.box &&
      p2.box == p3.box && aligned(p2, q2) && aligned(p3, q3)) {
    out = {p2.box, q2.box, {p2.cover, p3.cover}};
    return true;
  }
  return false;
}

}  // namespace

bool ClosedByCoverRemoves(const BoardBits& bits, const FewPlaces& few, int t, int d) {
  const int ct = CoverTypeOf(t);
  const unsigned lines = few.two[t][d] | few.three[t][d];
  for (int l1 = 1; l1 <= 9; ++l1) {
    if ((lines >> l1 & 1u) == 0) continue;
    const int n1 = few.Three(t, l1, d) ? 3 : 2;
    BitPlace p[3];
    PlacesOfLine(bits, t, l1, d, n1, p);
    // Every case aligns a place of L1 with one of L2 in another box: L2 lies in another band
    // (stack) than L1.
    for (int l2 = 3 * ((l1 - 1) / 3) + 4; l2 <= 9; ++l2) {
      if ((lines >> l2 & 1u) == 0 || (few.Covers(t, l2, d) & few.Covers(t, l1, d)) == 0) continue;
      const int n2 = few.Three(t, l2, d) ? 3 : 2;
      BitPlace q[3];
      PlacesOfLine(bits, t, l2, d, n2, q);
      ClosingCase c;
      if (!FindClosingCaseBits(p, n1, q, n2, t, c)) continue;
      const int first = FirstInView(
          bits.In(kUnitBox, c.u, d) - CellsOf(ct, c.excluded[0]) - CellsOf(ct, c.excluded[1]), t);
      if (first < 0) continue;
      const BoardCells closing = bits.In(ct, UnitOf(ct, first), d);
      if (!(closing - CellsOf(kUnitBox, c.u) - CellsOf(kUnitBox, c.v)).empty()) continue;
      const BoardCells targets =
          ((CellsOf(kUnitBox, c.u) | CellsOf(kUnitBox, c.v)) & bits.allows[d]) - RecordsOf(p, n1) -
          RecordsOf(q, n2) - closing;
      if (!targets.empty()) return true;
    }
  }
  return false;
}

}  // namespace shudu::skyscraper
