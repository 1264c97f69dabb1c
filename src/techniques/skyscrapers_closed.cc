// The table searches of the two skyscraper patterns closed by a third unit, one digit d at a
// time in one orientation (see skyscrapers.cc for the family and its runs):
//   two lines closed by a box (程序80): L1's three places, two in one box, with L2's two places
//       aligned with them and a box of L2 where d is confined to two cover lines;
//   skyscraper closed by a cross line (程序81): the free ends lie in two boxes of one stack whose
//       third cover line has d only within those two boxes; the rest of the boxes loses d.
#include "engine/finding.h"
#include "techniques/line_places.h"
#include "techniques/skyscrapers.h"

namespace shudu::skyscraper {

namespace {

// Ends the pattern: after a removal, and while the slot is below 9 (later findings share slot
// 9), e<k> = d on the cells of `pattern_cells`, whose mark then goes; then the slot moves on.
void EndFinding(CellTable& cells, SlotCounter& slots, int d, MarkedPlaces& pattern_cells) {
  if (slots.changed() && slots.slot() < kMaxSlot) {
    for (int i = 0; i < pattern_cells.size(); ++i) {
      cells.Record(pattern_cells.record(i)).e[slots.slot()].SetDigit(d);
    }
  }
  slots.EndPattern();
  pattern_cells.Clear(cells);
}

}  // namespace

// ----- 程序80 ---------------------------------------------------------------------------------

namespace {

// L1's three places with P1 and P2 in one box B; L2's two places with Q2 aligned with P3 (in
// another box, hence another band) and Q1 aligned with P1 or P2. In Q1's box Y, d lies only on
// the covers of P1 and P2. Then the d of Q1's cover lies in B or Y whichever of P3, Q1 holds d,
// and the rest of that cover loses it. Gives Y and Q1's cover, or false.
//
// With L2 of three places (Q1, Q2, Q3 aligned with P1, P2, P3) P3 may hold d while B holds d
// outside L1 on one of the target covers, so that configuration would remove digits the
// solution needs; it is not searched.
bool ClosedByBoxFinds(CellTable& cells, const LineOrientation& o, const LinePlace* p,
                      const LinePlace* q, int d, int& y, int& a) {
  if (p[0].box != p[1].box || !Aligned(q[1], p[2]) || q[1].box == p[2].box) return false;
  if (!Aligned(q[0], p[0]) && !Aligned(q[0], p[1])) return false;
  y = q[0].box;
  a = q[0].cover;
  const Field cover_key = o.cover_key;
  const int target_cover = a;
  const int cover_p1 = p[0].cover;
  const int cover_p2 = p[1].cover;
  if (!cells.FirstMatch(UnitKey(kUnitBox), y,
                        [d, cover_key, target_cover, cover_p1, cover_p2](const CellRecord& r) {
                          const int cover = FieldValue(r, cover_key);
                          return Allows(r, d) && (cover == cover_p1 || cover == cover_p2) &&
                                 cover != target_cover;
                        })) {
    return false;
  }
  const int c = FieldValue(cells.Cur(), cover_key);
  return !cells.FirstMatch(UnitKey(kUnitBox), y,
                           [d, cover_key, target_cover, c](const CellRecord& r) {
                             const int cover = FieldValue(r, cover_key);
                             return Allows(r, d) && cover != target_cover && cover != c;
                           });
}

// The configuration as above, then its mirror image: the shared box holding L1's last two
// places, Q1 aligned with P1 in another box, Q2 aligned with P2 or P3 and Y = Q2's box (the
// same argument with the lines read backwards, sound likewise). The pattern list keeps the
// places in their order, P1, P2, P3, Q1, Q2, either way.
void ClosedByBoxWith(CellTable& cells, const LineOrientation& o, const LinePlace* p,
                     const LinePlace* q, int d, SlotCounter& slots) {
  int y = 0;
  int a = 0;
  const LinePlace p_backwards[3] = {p[2], p[1], p[0]};
  const LinePlace q_backwards[2] = {q[1], q[0]};
  if (!ClosedByBoxFinds(cells, o, p, q, d, y, a) &&
      !ClosedByBoxFinds(cells, o, p_backwards, q_backwards, d, y, a)) {
    return;
  }
  MarkedPlaces box_y(kBoxMark);
  for (bool more = cells.FirstMatch(UnitKey(kUnitBox), y,
                                    [d](const CellRecord& r) { return Allows(r, d); });
       more; more = cells.NextMatch()) {
    box_y.Mark(cells, cells.RecordNumber());
  }
  PatternList pattern;
  AddPlaces(pattern, p, 3);
  AddPlaces(pattern, q, 2);
  for (bool more = cells.FirstMatch(o.cover_key, a,
                                    [d](const CellRecord& r) {
                                      return Allows(r, d) && r.b[kFirstMark] == 0 &&
                                             r.b[kSecondMark] == 0 && r.b[kBoxMark] == 0;
                                    });
       more; more = cells.NextMatch()) {
    slots.RemoveAtCurrent(cells, d, pattern);
  }
  EndFinding(cells, slots, d, box_y);
}

}  // namespace

void ClosedByBoxDigit(CellTable& cells, const LineOrientation& o, const TotalsTable& totals, int d,
                      SlotCounter& slots) {
  MarkedPlaces first(kFirstMark);
  MarkedPlaces second(kSecondMark);
  for (int l1 = 1; l1 <= 9; ++l1) {
    if (totals.Record(l1).a[d] != kThreePlaces) continue;
    first.Clear(cells);
    LinePlace p[3];
    ReadPlaces(cells, o, l1, d, 3, p);
    first.Mark(cells, p, 3);
    // Only lines with two places can close the pattern; the lines with three, tried too as L2
    // after L1, never do, and are passed over.
    for (int l2 = 1; l2 <= 9; ++l2) {
      if (totals.Record(l2).a[d] != kTwoPlaces) continue;
      // Both configurations align a place of L2 with P3 or P1 (in another box, so not two
      // missing places): a line without such a place is passed over unread.
      if (!MayAlign(cells, o, l2, d, p, 3)) continue;
      second.Clear(cells);
      LinePlace q[2];
      ReadPlaces(cells, o, l2, d, 2, q, kFirstMark);
      second.Mark(cells, q, 2);
      ClosedByBoxWith(cells, o, p, q, d, slots);
    }
  }
  second.Clear(cells);
  first.Clear(cells);
}

// ----- 程序81 ---------------------------------------------------------------------------------

namespace {

// Whether x's cover line passes through y's box (both must exist).
bool InStackOf(const LinePlace& x, const LinePlace& y, const LineOrientation& o) {
  if (x.cover == 0 || y.box == 0) return false;
  const int box_third = o.line_type == kUnitRow ? (y.box - 1) % 3 : (y.box - 1) / 3;
  return (x.cover - 1) / 3 == box_third;
}

// The eight cases for L1's n1 places p and L2's n2 places q: cases 5 to 8 (the free ends are
// the first places) before cases 1 to 4 (the free ends are the last places).
bool FindClosingCase(const LinePlace* p, int n1, const LinePlace* q, int n2,
                     const LineOrientation& o, ClosingCase& out) {
  const LinePlace &p1 = p[0], &p2 = p[1], &p3 = p[2];
  const LinePlace &q1 = q[0], &q2 = q[1], &q3 = q[2];
  if (n1 == 2 && n2 == 2) {
    if (Aligned(p2, q2) && p2.box != q2.box && p1.box != p2.box && q1.box != q2.box &&
        !Aligned(p1, q1) && InStackOf(p1, q1, o)) {
      out = {p1.box, q1.box, {p1.cover, q1.cover}};
      return true;
    }
    if (Aligned(p1, q1) && p1.box != q1.box && p1.box != p2.box && q1.box != q2.box &&
        !Aligned(p2, q2) && InStackOf(p2, q2, o)) {
      out = {p2.box, q2.box, {p2.cover, q2.cover}};
      return true;
    }
    return false;
  }
  if (n1 == 2 && n2 == 3) {
    if (Aligned(p2, q3) && p2.box != q3.box && p1.box != p2.box && q2.box != q3.box &&
        q1.box == q2.box && (Aligned(p1, q1) || Aligned(p1, q2))) {
      out = {p1.box, q1.box, {q1.cover, q2.cover}};
      return true;
    }
    if (Aligned(p1, q1) && p1.box != q1.box && p1.box != p2.box && q1.box != q2.box &&
        q2.box == q3.box && (Aligned(p2, q2) || Aligned(p2, q3))) {
      out = {p2.box, q2.box, {q3.cover, q2.cover}};
      return true;
    }
    return false;
  }
  if (n1 == 3 && n2 == 2) {
    if (Aligned(p3, q2) && p3.box != q2.box && p2.box != p3.box && q1.box != q2.box &&
        p1.box == p2.box && (Aligned(q1, p1) || Aligned(q1, p2))) {
      out = {p1.box, q1.box, {p1.cover, p2.cover}};
      return true;
    }
    if (Aligned(p1, q1) && p1.box != q1.box && p1.box != p2.box && q1.box != q2.box &&
        p2.box == p3.box && (Aligned(q2, p2) || Aligned(q2, p3))) {
      out = {p2.box, q2.box, {p2.cover, p3.cover}};
      return true;
    }
    return false;
  }
  if (Aligned(p1, q1) && Aligned(p2, q2) && Aligned(p3, q3) && p1.box == p2.box &&
      p1.box != q1.box && p2.box != p3.box) {
    out = {p1.box, q1.box, {p1.cover, p2.cover}};
    return true;
  }
  if (Aligned(p1, q1) && p1.box != q1.box && p1.box != p2.box && q1.box != q2.box &&
      p2.box == p3.box && Aligned(p2, q2) && Aligned(p3, q3)) {
    out = {p2.box, q2.box, {p2.cover, p3.cover}};
    return true;
  }
  return false;
}

// Cover line k is the third cover through box U's stack; with d on k only within U and V, one
// of U, V has its d on k and the other at its free end, so the rest of both boxes loses d.
void ClosedByCoverWith(CellTable& cells, const LineOrientation& o, const LinePlace* p, int n1,
                       const LinePlace* q, int n2, int d, SlotCounter& slots) {
  ClosingCase c;
  if (!FindClosingCase(p, n1, q, n2, o, c)) return;
  const Field cover_key = o.cover_key;
  const int x1 = c.excluded[0];
  const int x2 = c.excluded[1];
  if (!cells.FirstMatch(UnitKey(kUnitBox), c.u, [d, cover_key, x1, x2](const CellRecord& r) {
        const int cover = FieldValue(r, cover_key);
        return Allows(r, d) && cover != x1 && cover != x2;
      })) {
    return;
  }
  const int k = FieldValue(cells.Cur(), cover_key);
  const int u = c.u;
  const int v = c.v;
  if (cells.FirstMatch(cover_key, k, [d, u, v](const CellRecord& r) {
        return Allows(r, d) && r.c[kUnitBox] != u && r.c[kUnitBox] != v;
      })) {
    return;
  }
  PatternList pattern;
  AddPlaces(pattern, p, n1);
  AddPlaces(pattern, q, n2);
  // The places of cover line k, in board order (the order of a line's cells in either view).
  MarkedPlaces closing(kCoverMark);
  for (bool more =
           cells.FirstMatch(cover_key, k, [d](const CellRecord& r) { return Allows(r, d); });
       more; more = cells.NextMatch()) {
    closing.Mark(cells, cells.RecordNumber());
    pattern.Add(cells.Cur().a[0]);
  }
  for (int box : {u, v}) {
    for (bool more = cells.FirstMatch(UnitKey(kUnitBox), box,
                                      [d](const CellRecord& r) {
                                        return Allows(r, d) && r.b[kFirstMark] == 0 &&
                                               r.b[kSecondMark] == 0 && r.b[kCoverMark] == 0;
                                      });
         more; more = cells.NextMatch()) {
      slots.RemoveAtCurrent(cells, d, pattern);
    }
  }
  EndFinding(cells, slots, d, closing);
}

}  // namespace

void ClosedByCoverDigit(CellTable& cells, const LineOrientation& o, const TotalsTable& totals,
                        int d, SlotCounter& slots) {
  MarkedPlaces first(kFirstMark);
  MarkedPlaces second(kSecondMark);
  auto qualifies = [&totals, d](int line) {
    const int total = totals.Record(line).a[d];
    return total == kTwoPlaces || total == kThreePlaces;
  };
  for (int l1 = 1; l1 <= 9; ++l1) {
    if (!qualifies(l1)) continue;
    const int n1 = PlacesOfTotal(totals.Record(l1).a[d]);
    first.Clear(cells);
    LinePlace p[3];
    ReadPlaces(cells, o, l1, d, n1, p);
    first.Mark(cells, p, n1);
    // L2 comes after L1: the lines before it were taken as L1 already.
    for (int l2 = l1 + 1; l2 <= 9; ++l2) {
      if (!qualifies(l2)) continue;
      const int n2 = PlacesOfTotal(totals.Record(l2).a[d]);
      // Every case aligns an existing place of L1 with a place of L2 (two missing places in
      // the same box 0 fail each case): a line without such a place is passed over unread.
      if (!MayAlign(cells, o, l2, d, p, n1)) continue;
      second.Clear(cells);
      LinePlace q[3];
      ReadPlaces(cells, o, l2, d, n2, q);
      second.Mark(cells, q, n2);
      ClosedByCoverWith(cells, o, p, n1, q, n2, d, slots);
    }
  }
  second.Clear(cells);
  first.Clear(cells);
}

}  // namespace shudu::skyscraper
