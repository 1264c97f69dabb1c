// 程序73, 程序80, 程序81: one digit d in two parallel lines L1 and L2 with two or three places
// each, compared by their cover lines (a cell's column in a row, its row in a column) and boxes:
//   skyscraper, plain and grouped (程序73): one end of L1 sees one end (or the grouped pair) of
//       L2, so one of the free ends holds d; the cells seeing both free ends lose it;
//   two lines closed by a box (程序80): L1's three places, two in one box, with L2's two places
//       aligned with them and a box of L2 where d is confined to two cover lines;
//   skyscraper closed by a cross line (程序81): the free ends lie in two boxes of one stack whose
//       third cover line has d only within those two boxes; the rest of the boxes loses d.
//
// Each program runs over rows, then over columns. The line totals are taken when an orientation
// begins and are not refreshed by its removals; places are read live, so a line that lost a
// place since has its last place missing (all zero, see line_places.h).
//
// 程序80 and 程序81 search one digit at a time (digit outside, lines inside); 程序73 searches line
// by line but its search for one line and digit depends on that digit alone. So each passes over
// the digits that gave nothing on the same layout before (skip_memo.h).
#include <initializer_list>

#include "engine/finding.h"
#include "engine/skip_memo.h"
#include "techniques/line_places.h"
#include "techniques/place_bits.h"
#include "techniques/programs.h"

namespace shudu {
namespace {

constexpr int kTwoPlaces = 7;    // total of a<d> over a line where d has two places
constexpr int kThreePlaces = 6;  // ... three places

// Scratch marks: b7 on L1's places, b6 on L2's places, b8 on the cells of box Y (程序80), b5 on
// the places of the closing cover line (程序81).
constexpr int kFirstMark = 7;
constexpr int kSecondMark = 6;
constexpr int kBoxMark = 8;
constexpr int kCoverMark = 5;

int PlacesOfTotal(int total) { return total == kThreePlaces ? 3 : 2; }

bool Aligned(const LinePlace& x, const LinePlace& y) { return x.cover == y.cover; }

// Removes d from the cells of `box` that lie on cover line `cover` (both may be 0: no cells) and
// carry none of the program's marks.
void RemoveInBoxAndCover(CellTable& cells, const LineOrientation& o, int box, int cover, int d,
                         const PatternList& pattern, SlotCounter& slots) {
  if (box == 0 || cover == 0) return;
  for (bool more = cells.FirstMatch(UnitKey(kUnitBox), box,
                                    [d, cover_key = o.cover_key, cover](const CellRecord& r) {
                                      return FieldValue(r, cover_key) == cover && Allows(r, d) &&
                                             r.b[kFirstMark] == 0 && r.b[kSecondMark] == 0 &&
                                             r.b[kBoxMark] == 0 && r.b[kCoverMark] == 0;
                                    });
       more; more = cells.NextMatch()) {
    slots.RemoveAtCurrent(cells, d, pattern);
  }
}

// e<k> = d on the named pattern cells of a finding, except in slot 9, which later findings
// share.
void MarkPatternCells(CellTable& cells, const SlotCounter& slots, int d,
                      std::initializer_list<int> records) {
  if (slots.slot() >= kMaxSlot) return;
  for (int record : records) {
    if (record != 0) cells.Record(record).e[slots.slot()].SetDigit(d);
  }
}

// Starts an orientation: the active view ordered by its lines, and their totals (row i of the
// totals is line i, all 81 cells being totalled).
TotalsTable StartOrientation(CellTable& cells, const LineOrientation& o) {
  cells.Reopen();
  cells.OrderBy(o.line_key);
  return cells.UnitTotals(o.line_key);
}

// ----- 程序73 ---------------------------------------------------------------------------------

// The targets of one case: the cells of each (box, cover) pair, and the pattern cells that get
// e<k>.
struct SkyscraperCase {
  int box[2] = {};
  int cover[2] = {};
  int marked[2] = {};
};

// The first case that holds for L1's places p and L2's `size` places q; false when none does.
// Both ends aligned (an X-wing) is case 1. P1 with Q2, or P2 with Q1, is no case.
bool FindSkyscraperCase(const LinePlace* p, const LinePlace* q, int size, SkyscraperCase& out) {
  if (size == 2) {
    if (Aligned(p[0], q[0])) {
      out = {{q[1].box, p[1].box}, {p[1].cover, q[1].cover}, {p[1].record, q[1].record}};
      return true;
    }
    if (Aligned(p[1], q[1])) {
      out = {{q[0].box, p[0].box}, {p[0].cover, q[0].cover}, {p[0].record, q[0].record}};
      return true;
    }
    return false;
  }
  // A grouped end: two of L2's three places in one box, seen together from P2's (or P1's) cover.
  if (Aligned(p[0], q[0]) && q[1].box == q[2].box) {
    out = {{q[1].box, 0}, {p[1].cover, 0}, {q[1].record, q[2].record}};
    return true;
  }
  if (Aligned(p[1], q[2]) && q[0].box == q[1].box) {
    out = {{q[1].box, 0}, {p[0].cover, 0}, {q[1].record, q[0].record}};
    return true;
  }
  return false;
}

void GroupedSkyscraperFrom(CellTable& cells, const LineOrientation& o, const UnitTotalsOf& totals,
                           int l1, int d, SlotCounter& slots) {
  LinePlace p[2];
  ReadPlaces(cells, o, l1, d, 2, p);
  MarkedPlaces first(kFirstMark);
  MarkedPlaces second(kSecondMark);
  first.Mark(cells, p, 2);
  // Every line with the size's total is tried, those before L1 and L1 itself included (L1's own
  // places carry b7 and are no places of L2, so L1 meets nothing).
  for (int size = 2; size <= 3; ++size) {
    const int total = size == 2 ? kTwoPlaces : kThreePlaces;
    for (int l2 = 1; l2 <= 9; ++l2) {
      if (totals.Total(l2, d) != total) continue;
      // Every case aligns a place of L2 with P1 or P2; with both of them present, a line without
      // such a place is passed over unread. (A missing P2 aligns with a missing place of L2.)
      if (p[0].found() && p[1].found() && !MayAlign(cells, o, l2, d, p, 2)) continue;
      second.Clear(cells);
      LinePlace q[3];
      ReadPlaces(cells, o, l2, d, size, q, kFirstMark);
      second.Mark(cells, q, size);
      SkyscraperCase c;
      if (!FindSkyscraperCase(p, q, size, c)) continue;
      PatternList pattern;
      AddPlaces(pattern, p, 2);
      AddPlaces(pattern, q, size);
      for (int i = 0; i < 2; ++i) {
        RemoveInBoxAndCover(cells, o, c.box[i], c.cover[i], d, pattern, slots);
      }
      if (slots.changed()) MarkPatternCells(cells, slots, d, {c.marked[0], c.marked[1]});
      slots.EndPattern();
    }
  }
  second.Clear(cells);
  first.Clear(cells);
}

// ----- 程序80 ---------------------------------------------------------------------------------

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
  if (slots.changed() && slots.slot() < kMaxSlot) {
    for (int i = 0; i < box_y.size(); ++i) {
      cells.Record(box_y.record(i)).e[slots.slot()].SetDigit(d);
    }
  }
  slots.EndPattern();
  box_y.Clear(cells);
}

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

// Whether x's cover line passes through y's box (both must exist).
bool InStackOf(const LinePlace& x, const LinePlace& y, const LineOrientation& o) {
  if (x.cover == 0 || y.box == 0) return false;
  const int box_third = o.line_type == kUnitRow ? (y.box - 1) % 3 : (y.box - 1) / 3;
  return (x.cover - 1) / 3 == box_third;
}

struct ClosingCase {
  int u = 0, v = 0;
  int excluded[2] = {};
};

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
  if (slots.changed() && slots.slot() < kMaxSlot) {
    for (int i = 0; i < closing.size(); ++i) {
      cells.Record(closing.record(i)).e[slots.slot()].SetDigit(d);
    }
  }
  slots.EndPattern();
  closing.Clear(cells);
}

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

// ----- Replays on the bits of the board as the run starts (place_bits.h) ---------------------

constexpr int kRowPass = 0, kColumnPass = 1;
int LineTypeOfPass(int pass) { return pass == kRowPass ? kUnitRow : kUnitColumn; }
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

// Positions pass * 9 + d - 1, for the programs that search digit by digit.
template <class Removes>
int FirstDigit(const BoardBits& bits, const FewPlaces& few, unsigned skipped, Removes removes) {
  for (int pass = kRowPass; pass <= kColumnPass; ++pass) {
    for (int d = 1; d <= 9; ++d) {
      if ((skipped >> d & 1u) == 0 && removes(bits, few, LineTypeOfPass(pass), d)) {
        return pass * 9 + d - 1;
      }
    }
  }
  return kNoFinding;
}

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

void RunGrouped(Board& board) {
  const StartBits bits(board);
  Replay replay(board, *bits, 73);
  const int start = replay.on() ? FirstGrouped(*bits, replay.few(), replay.skipped()) : 0;
  if (start == kNoFinding) {
    replay.Fruitless();
    return;
  }
  CellTable& cells = board.cells;
  SlotCounter slots;
  RunSkips skips(board, 73, replay);
  for (int pass = kRowPass; pass <= kColumnPass; ++pass) {
    if (pass * 81 + 80 < start) continue;
    const LineOrientation& o = kLineOrientations[pass];
    cells.Reopen();
    replay.Refresh(cells);
    const UnitTotalsOf totals(cells, o.line_type, replay);
    for (int l1 = 1; l1 <= 9; ++l1) {
      for (int d = 1; d <= 9; ++d) {
        if (pass * 81 + (l1 - 1) * 9 + d - 1 < start) continue;
        if (skips.Skip(d) || totals.Total(l1, d) != kTwoPlaces) continue;
        if (replay.Fresh(d) && !GroupedRemoves(replay.bits(), replay.few(), o.line_type, l1, d)) {
          continue;
        }
        GroupedSkyscraperFrom(cells, o, totals, l1, d, slots);
        replay.Wrote(cells, d, o.line_type, totals.Two(d), totals.Three(d));
      }
    }
  }
  skips.Finish();
}

// The digit-by-digit runs of 程序80 and 程序81: each digit's search passed over where its replay
// shows that it removes nothing.
template <class Search, class Removes>
void RunByDigit(Board& board, int program, Search search, Removes removes) {
  const StartBits bits(board);
  Replay replay(board, *bits, program);
  const int start = replay.on() ? FirstDigit(*bits, replay.few(), replay.skipped(), removes) : 0;
  if (start == kNoFinding) {
    replay.Fruitless();
    return;
  }
  CellTable& cells = board.cells;
  SlotCounter slots;
  RunSkips skips(board, program, replay);
  for (int pass = kRowPass; pass <= kColumnPass; ++pass) {
    if (pass * 9 + 8 < start) continue;
    const LineOrientation& o = kLineOrientations[pass];
    const TotalsTable totals = StartOrientation(cells, o);
    for (int d = 1; d <= 9; ++d) {
      if (pass * 9 + d - 1 < start || skips.Skip(d)) continue;
      if (replay.Fresh(d) && !removes(*bits, replay.few(), o.line_type, d)) continue;
      search(cells, o, totals, d, slots);
      replay.Touch(d);
    }
  }
  skips.Finish();
}

}  // namespace

// 程序73
void GroupedSkyscraper(Board& board) { RunGrouped(board); }

// 程序80
void TwoLinesClosedByBox(Board& board) {
  RunByDigit(board, 80, ClosedByBoxDigit, ClosedByBoxRemoves);
}

// 程序81
void SkyscraperClosedByCover(Board& board) {
  RunByDigit(board, 81, ClosedByCoverDigit, ClosedByCoverRemoves);
}

}  // namespace shudu
