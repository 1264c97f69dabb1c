// Fish with a box among the base units, on one digit: one, two or three base lines (rows, or
// columns) and a box X whose places of the digit lie on two cover lines fill as many cover lines
// as there are base units, so the digit can go nowhere else on those cover lines.
#include <bit>

#include "engine/finding.h"
#include "engine/skip_memo.h"
#include "techniques/finned_bits.h"
#include "techniques/finned_search.h"
#include "techniques/fish_places.h"
#include "techniques/programs.h"

namespace shudu {

namespace {

constexpr int kBoxMark = 8;

// The marks that spare a cell from removal: the lines' places (b7, b6, b5) and box X (b8).
constexpr int kSpared = (1 << 5) | (1 << 6) | (1 << 7) | (1 << 8);

bool Spared(const CellRecord& r) {
  return r.b[5] != 0 || r.b[6] != 0 || r.b[7] != 0 || r.b[8] != 0;
}

// The box of the first cell (board order) on cover line `cover` that holds d and lies in
// neither box `u` nor box `v`; 0 when there is none.
int BoxOnCover(CellTable& cells, Field cover_key, int cover, int d, int u, int v) {
  cells.FirstMatch(cover_key, cover, [d, u, v](const CellRecord& r) {
    return Allows(r, d) && r.c[1] != u && r.c[1] != v;
  });
  return cells.Cur().c[1];
}

// Whether box `box` holds d on cover line `cover`.
bool BoxHoldsOn(CellTable& cells, Field cover_key, int box, int cover, int d) {
  return cells.FirstMatch(C(kUnitBox), box, [d, cover, cover_key](const CellRecord& r) {
    return Allows(r, d) && FieldValue(r, cover_key) == cover;
  });
}

// Whether box `box` holds d anywhere off cover lines `a` and `b`.
bool BoxHoldsOff(CellTable& cells, Field cover_key, int box, int a, int b, int d) {
  return cells.FirstMatch(C(kUnitBox), box, [d, a, b, cover_key](const CellRecord& r) {
    const int cover = FieldValue(r, cover_key);
    return Allows(r, d) && cover != a && cover != b;
  });
}

// The cells that carry b8, so that clearing it on all cells visits only them.
struct BoxMarks {
  int records[9] = {};
  int count = 0;
};

// b8 moves to box `box`: to its cells that hold d, or with `whole_box` to all nine.
void MarkBox(CellTable& cells, int box, int d, bool whole_box, BoxMarks& marks) {
  for (int i = 0; i < marks.count; ++i) cells.Record(marks.records[i]).b[kBoxMark] = 0;
  marks.count = 0;
  for (bool more = cells.FirstMatch(
           C(kUnitBox), box,
           [d, whole_box](const CellRecord& r) { return whole_box || Allows(r, d); });
       more; more = cells.NextMatch()) {
    cells.Set([](CellRecord& r) { r.b[kBoxMark] = 1; });
    marks.records[marks.count++] = cells.RecordNumber();
  }
}

// Removes d from every cell on one of `covers` (0 names no line) that holds it and is spared by
// no mark; then, after a removal and while the slot is below 9, e<k> = d on every cell marked b8.
// Returns whether it removed anything.
bool ClearCovers(CellTable& cells, Field cover_key, const int covers[3], int d,
                 const PatternList& pattern, const BoxMarks& marks, SlotCounter& slots) {
  for (int i = 0; i < 3; ++i) {
    if (covers[i] == 0) continue;
    for (bool more = cells.FirstMatch(
             cover_key, covers[i], [d](const CellRecord& r) { return Allows(r, d) && !Spared(r); });
         more; more = cells.NextMatch()) {
      slots.RemoveAtCurrent(cells, d, pattern);
    }
  }
  if (slots.changed() && slots.slot() < kMaxSlot) {
    for (int i = 0; i < marks.count; ++i)
      cells.Record(marks.records[i]).e[slots.slot()].SetDigit(d);
  }
  return slots.EndPattern();
}

// The places of d on base line `line` as they are now, `count` of them (by the totals); missing
// ones read as cover 0 in box 0. Each gets `mark`.
void TakePlaces(CellTable& cells, Field base_key, Field cover_key, int line, int d, int count,
                int mark, Place places[]) {
  cells.FirstMatch(base_key, line, [d](const CellRecord& r) { return Allows(r, d); });
  for (int i = 0; i < count; ++i) {
    places[i] = CurrentPlace(cells, cover_key);
    if (places[i].record != 0) cells.Record(places[i].record).b[mark] = 1;
    cells.NextMatch();
  }
}

// Starts an orientation with base lines of key `base_key`: b7 off every cell, and the totals of
// the base lines (row i is line i); the searches for cells go in board order from here on.
TotalsTable StartOrientation(CellTable& cells, Field base_key) {
  cells.Reopen();
  cells.SetAll([](CellRecord& r) { r.b[7] = 0; });
  cells.OrderBy(base_key);
  const TotalsTable totals = cells.UnitTotals(base_key);
  cells.Reopen();
  return totals;
}

// Clears `mark` on all cells where only `places` can carry it (the places marked last).
void ClearPlaceMarks(CellTable& cells, const Place places[], int count, int mark) {
  for (int i = 0; i < count; ++i) {
    if (places[i].record != 0) cells.Record(places[i].record).b[mark] = 0;
  }
}

// What the full runs of the two programs below leave on a table: the marks they use at 0,
// record order.
void ClearXWingMarks(CellTable& cells) {
  cells.Reopen();
  cells.SetAll([](CellRecord& r) { r.b[7] = r.b[kBoxMark] = 0; });
}
void ClearSwordfishMarks(CellTable& cells) {
  cells.Reopen();
  cells.SetAll([](CellRecord& r) { r.b[6] = r.b[7] = r.b[kBoxMark] = 0; });
}

// The quick test of the Franken X-wing for one digit and orientation (on the bits, see
// finned_bits.h): a line with two places in one box, another box X of that stack (band) that
// holds the digit on both their cover lines and nowhere else, and a cell of those cover lines
// outside the line and X that holds it.
bool FrankenXWingMay(const uint16_t covers[9]) {
  for (int l = 0; l < 9; ++l) {
    if (PlaceCount(covers[l]) != 2) continue;
    const unsigned pair = covers[l];
    const unsigned stack = GroupOfLine(std::countr_zero(pair));
    if ((pair & ~stack) != 0) continue;
    for (int g = 0; g < 3; ++g) {
      if (g == l / 3 || (Reach(covers, LinesOfGroup(g)) & stack) != pair) continue;
      const unsigned rest = 0x1FF & ~LinesOfGroup(g) & ~LineBit(l);
      if ((Reach(covers, rest) & pair) != 0) return true;
    }
  }
  return false;
}

// The quick test of the Franken swordfish for one digit and orientation: two lines with three
// places each on the same three cover lines, two of which share a stack (band); a box X of that
// stack outside both lines' boxes that holds the digit on those two cover lines and nowhere
// else; and a cell of the three cover lines outside the two lines and X that holds it.
bool FrankenSwordfishMay(const uint16_t covers[9]) {
  for (int l1 = 0; l1 < 9; ++l1) {
    if (PlaceCount(covers[l1]) != 3) continue;
    const unsigned three = covers[l1];
    for (int l2 = l1 + 1; l2 < 9; ++l2) {
      if (covers[l2] != three) continue;
      for (unsigned rest = three; rest != 0; rest &= rest - 1) {
        const int a = std::countr_zero(rest);
        const unsigned stack = GroupOfLine(a);
        const unsigned pair = three & stack;
        if (PlaceCount(pair) < 2) continue;
        for (int g = 0; g < 3; ++g) {
          if (g == l1 / 3 || g == l2 / 3) continue;
          const unsigned held = Reach(covers, LinesOfGroup(g)) & stack;
          // X holds the digit on a and on one other of the pair, and nowhere else.
          if ((held & LineBit(a)) == 0 || (held & ~pair) != 0 || PlaceCount(held) != 2) continue;
          for (unsigned others = 0x1FF & ~LineBit(l1) & ~LineBit(l2); others != 0;
               others &= others - 1) {
            const int l = std::countr_zero(others);
            const unsigned spared = (LinesOfGroup(g) & LineBit(l)) != 0 ? stack : 0;
            if ((covers[l] & three & ~spared) != 0) return true;
          }
        }
      }
    }
  }
  return false;
}

}  // namespace

// 程序79: a line whose two places share a box B, and a box X of the same stack (band) whose
// places lie on the same two cover lines.
void FrankenXWing(Board& board) {
  CellTable& cells = board.cells;
  SlotCounter slots;
  BoxMarks marks;
  // Searches one orientation for the digits of `left`; gives the digits it removed.
  const auto search = [&](int t, unsigned left) {
    unsigned removed = 0;
    const Field base_key = UnitKey(t);
    const Field cover_key = UnitKey(CoverType(t));
    const TotalsTable totals = StartOrientation(cells, base_key);
    Place p[2] = {};  // b7 is on these cells only
    for (int d = 1; d <= 9; ++d) {
      if ((left >> d & 1) == 0) continue;
      for (int line = 1; line <= 9; ++line) {
        if (totals.Record(line).a[d] != 7) continue;
        ClearPlaceMarks(cells, p, 2, 7);
        TakePlaces(cells, base_key, cover_key, line, d, 2, 7, p);
        if (p[0].box != p[1].box) continue;
        const int b = p[0].box;
        int x = BoxOnCover(cells, cover_key, p[0].cover, d, b, b);
        if (x == 0) continue;
        // The stack's first other box may miss P2's cover line; then its third box is tried.
        if (!BoxHoldsOn(cells, cover_key, x, p[1].cover, d)) {
          const int third = BoxOnCover(cells, cover_key, p[0].cover, d, b, x);
          if (third == 0 || !BoxHoldsOn(cells, cover_key, third, p[1].cover, d)) continue;
          x = third;
        }
        if (BoxHoldsOff(cells, cover_key, x, p[0].cover, p[1].cover, d)) continue;
        MarkBox(cells, x, d, false, marks);
        PatternList pattern;
        AddPlace(pattern, p[0]);
        AddPlace(pattern, p[1]);
        const int covers[3] = {p[0].cover, p[1].cover, 0};
        if (ClearCovers(cells, cover_key, covers, d, pattern, marks, slots)) removed |= 1u << d;
      }
    }
    return removed;
  };
  RunByOrientation(board, 79, &FrankenXWingMay, &ClearXWingMarks, search);
}

// 程序76: two lines with three places each on the same three cover lines, and a box X, in the
// stack (band) of two of L1's places, outside both lines, whose places lie on those two.
void FrankenSwordfish(Board& board) {
  CellTable& cells = board.cells;
  SlotCounter slots;
  BoxMarks marks;
  // b7 and b6 are on these cells only. They are kept over both orientations: the second
  // orientation's first L2 clears b6 on the first orientation's last L2 too.
  Place p[3] = {};
  Place q[3] = {};
  // Searches one orientation for the digits of `left`; gives the digits it removed.
  const auto search = [&](int t, unsigned left) {
    unsigned removed = 0;
    const Field base_key = UnitKey(t);
    const Field cover_key = UnitKey(CoverType(t));
    const TotalsTable totals = StartOrientation(cells, base_key);
    for (int d = 1; d <= 9; ++d) {
      if ((left >> d & 1) == 0) continue;
      bool taken[10] = {};  // taken as L1, beside the totals
      for (int l1 = 1; l1 <= 9; ++l1) {
        if (totals.Record(l1).a[d] != 6 || taken[l1]) continue;
        taken[l1] = true;
        ClearPlaceMarks(cells, p, 3, 7);
        TakePlaces(cells, base_key, cover_key, l1, d, 3, 7, p);
        bool tried[10] = {};  // tried as L2 for this L1
        for (int l2 = 1; l2 <= 9; ++l2) {
          if (totals.Record(l2).a[d] != 6 || taken[l2] || tried[l2]) continue;
          tried[l2] = true;
          ClearPlaceMarks(cells, q, 3, 6);
          TakePlaces(cells, base_key, cover_key, l2, d, 3, 6, q);
          if (p[0].cover != q[0].cover || p[1].cover != q[1].cover || p[2].cover != q[2].cover) {
            continue;
          }
          // The cases in order, each on its own: two of L1's places share a box U; V is L2's
          // box on cover line a, X the third box there.
          struct Case {
            bool holds;
            int u, v, a, b;
          };
          const Case cases[3] = {
              {p[0].box == p[1].box, p[0].box, q[0].box, p[0].cover, p[1].cover},
              {p[0].box == p[2].box, p[0].box, q[0].box, p[0].cover, p[2].cover},
              {p[2].box == p[1].box, p[2].box, q[2].box, p[2].cover, p[1].cover},
          };
          for (const Case& c : cases) {
            if (!c.holds) continue;
            const int x = BoxOnCover(cells, cover_key, c.a, d, c.u, c.v);
            if (x == 0 || !BoxHoldsOn(cells, cover_key, x, c.b, d) ||
                BoxHoldsOff(cells, cover_key, x, c.a, c.b, d)) {
              continue;
            }
            MarkBox(cells, x, d, true, marks);
            PatternList pattern;
            for (const Place& place : p) AddPlace(pattern, place);
            for (const Place& place : q) AddPlace(pattern, place);
            const int covers[3] = {p[0].cover, p[1].cover, p[2].cover};
            if (ClearCovers(cells, cover_key, covers, d, pattern, marks, slots)) {
              removed |= 1u << d;
            }
          }
        }
      }
    }
    return removed;
  };
  RunByOrientation(board, 76, &FrankenSwordfishMay, &ClearSwordfishMarks, search);
}

namespace {

bool IsBoxMark(const CellRecord& r) { return r.b[kBoxMark] != 0; }

// Gives b8 to the cells of box `box` that hold the digit.
void MarkBoxPlaces(FinnedSearch& fish, int box) {
  CellTable& cells = fish.cells();
  const int d = fish.digit();
  for (bool more =
           cells.FirstMatch(C(kUnitBox), box, [d](const CellRecord& r) { return Allows(r, d); });
       more; more = cells.NextMatch()) {
    fish.SetMark(cells.RecordNumber(), kBoxMark);
  }
}

// Three lines on two body covers and two fin covers f1, f2, and a box X whose places all lie on
// f1 and f2 and that holds no place of the lines: the four units fill the four cover lines.
void ThreeLinesAndABoxFound(FinnedSearch& fish) {
  int body[9];
  int fins[9];
  if (fish.body_count() != 2 || fish.fin_count() != 2) return;
  fish.Covers(2, 9, body);
  fish.Covers(1, 1, fins);
  CellTable& cells = fish.cells();
  const int d = fish.digit();
  const Field cover_key = fish.cover_key();
  const FinnedSearch* self = &fish;
  const int f1 = fins[0];
  const int f2 = fins[1];
  if (!cells.FirstMatch(cover_key, f1, [d, self](const CellRecord& r) {
        return Allows(r, d) && !self->IsPlace(r);
      })) {
    return;
  }
  const int x = cells.Cur().c[1];
  // A place of the lines inside X would let one digit serve two base units.
  if (cells.FirstMatch(C(kUnitBox), x, [self](const CellRecord& r) { return self->IsPlace(r); })) {
    return;
  }
  // X's first other cell that holds d must lie on f2; a box that holds d on f1 alone fails too.
  if (!cells.FirstMatch(C(kUnitBox), x,
                        [d, self, f1, cover_key](const CellRecord& r) {
                          return Allows(r, d) && !self->IsPlace(r) &&
                                 FieldValue(r, cover_key) != f1;
                        }) ||
      FieldValue(cells.Cur(), cover_key) != f2) {
    return;
  }
  if (BoxHoldsOff(cells, cover_key, x, f1, f2, d)) return;
  fish.ClearMark(kBoxMark);
  MarkBoxPlaces(fish, x);
  const int c1 = body[0];
  const int c2 = body[1];
  fish.Remove(
      [c1, c2, f1, f2, cover_key](const CellRecord& r) {
        const int cover = FieldValue(r, cover_key);
        return cover == c1 || cover == c2 || cover == f1 || cover == f2;
      },
      kSpared, fish.Pattern(FinnedSearch::kPlaceMarks));
  fish.EndFinding(&IsBoxMark);
}

// Two lines on two body covers and two fin covers, each fin with a partner in its box on the
// same body cover c, and a box X of that stack (band), outside both fins' boxes, whose places
// lie on c and on the cover line e of one fin. If the other fin does not hold the digit, the
// two lines and X fill their three cover lines; if it does, its box holds it nowhere else. So
// only the cells of c and e inside the other fin's box lose it.
void TwoFinnedLinesAndABoxFound(FinnedSearch& fish) {
  int body[9];
  int fins[9];
  if (fish.body_count() != 2 || fish.fin_count() != 2) return;
  fish.Covers(2, 9, body);
  fish.Covers(1, 1, fins);
  CellTable& cells = fish.cells();
  const int d = fish.digit();
  const Field base_key = fish.base_key();
  const Field cover_key = fish.cover_key();
  fish.ClearMark(kFinMark);
  Fin fin[2];
  int partner_cover[2] = {};
  for (int i = 0; i < 2; ++i) {
    fin[i] = TakeFin(fish, fins[i]);
    const int line = fin[i].line;
    if (!cells.FirstMatch(C(kUnitBox), fin[i].box, [d, line, base_key](const CellRecord& r) {
          return FieldValue(r, base_key) == line && Allows(r, d) && r.b[kFinMark] == 0;
        })) {
      return;
    }
    partner_cover[i] = FieldValue(cells.Cur(), cover_key);
  }
  if (fin[0].box == fin[1].box || partner_cover[0] != partner_cover[1]) return;
  const int c = partner_cover[0];
  const int x = BoxOnCover(cells, cover_key, c, d, fin[0].box, fin[1].box);
  if (x == 0) return;
  if (!cells.FirstMatch(C(kUnitBox), x, [d, c, cover_key](const CellRecord& r) {
        return Allows(r, d) && FieldValue(r, cover_key) != c;
      })) {
    return;
  }
  const int e = FieldValue(cells.Cur(), cover_key);
  if (e != fin[0].cover && e != fin[1].cover) return;
  if (BoxHoldsOff(cells, cover_key, x, c, e, d)) return;
  MarkBoxPlaces(fish, x);
  const int box = e == fin[0].cover ? fin[1].box : fin[0].box;
  fish.Remove(
      [c, e, box, cover_key](const CellRecord& r) {
        const int cover = FieldValue(r, cover_key);
        return r.c[1] == box && (cover == c || cover == e);
      },
      kSpared, fish.Pattern(FinnedSearch::kPlaceMarks));
  fish.EndFinding(&IsBoxMark);
}

// The quick tests (on the bits, see finned_bits.h). The places of the set's lines are all the
// cells of those lines that allow the digit.

// Box X lies in the stack (band) of both fin covers, holds no place of the lines and holds the
// digit on both fin covers and nowhere else; some cell of the four cover lines outside the
// lines and X holds it.
bool ThreeLinesAndABoxMay(const LineSet& set) {
  const int f1 = std::countr_zero(set.fins);
  const int f2 = 31 - std::countl_zero(set.fins);
  const unsigned stack = GroupOfLine(f1);
  if (stack != GroupOfLine(f2)) return false;
  const unsigned covers = set.body | set.fins;
  for (int g = 0; g < 3; ++g) {
    const unsigned lines = LinesOfGroup(g);
    if ((Reach(set.covers, lines & set.members) & stack) != 0) continue;
    if ((Reach(set.covers, lines) & stack) != set.fins) continue;
    for (unsigned rest = ~set.members & 0x1FF; rest != 0; rest &= rest - 1) {
      const int l = std::countr_zero(rest);
      const unsigned spared = (LineBit(l) & lines) != 0 ? stack : 0;
      if ((set.covers[l] & covers & ~spared) != 0) return true;
    }
  }
  return false;
}

// Two fins in different boxes, each with a second place of its line in its box on a common
// body cover c; a box X of c's stack (band) outside both fins' boxes that holds the digit on c
// and on one fin's cover line e and nowhere else; and the other fin's box holds the digit on c
// or e outside the lines.
bool TwoFinnedLinesAndABoxMay(const LineSet& set) {
  const int f[2] = {std::countr_zero(set.fins), 31 - std::countl_zero(set.fins)};
  const int line[2] = {LineReaching(set, f[0]), LineReaching(set, f[1])};
  // A box as (group of its base lines, group of its cover lines).
  const int box[2][2] = {{line[0] / 3, f[0] / 3}, {line[1] / 3, f[1] / 3}};
  if (box[0][0] == box[1][0] && box[0][1] == box[1][1]) return false;
  unsigned partner0 = set.covers[line[0]] & GroupOfLine(f[0]) & ~LineBit(f[0]);
  unsigned partner1 = set.covers[line[1]] & GroupOfLine(f[1]) & ~LineBit(f[1]);
  if (line[0] == line[1]) partner1 &= ~LineBit(f[0]);
  for (unsigned common = partner0 & partner1; common != 0; common &= common - 1) {
    const int c = std::countr_zero(common);
    const unsigned stack = GroupOfLine(c);
    for (int g = 0; g < 3; ++g) {
      if ((g == box[0][0] && c / 3 == box[0][1]) || (g == box[1][0] && c / 3 == box[1][1])) {
        continue;
      }
      const unsigned held = Reach(set.covers, LinesOfGroup(g)) & stack;
      if ((held & LineBit(c)) == 0) continue;
      const unsigned off = held & ~LineBit(c);
      if (std::popcount(off) != 1 || (off & set.fins) == 0) continue;
      const int e = std::countr_zero(off);
      const int other = e == f[0] ? 1 : 0;
      if (box[other][1] != c / 3 && box[other][1] != e / 3) continue;
      const unsigned lines = LinesOfGroup(box[other][0]) & ~set.members;
      if ((Reach(set.covers, lines) & (LineBit(c) | LineBit(e)) & LinesOfGroup(box[other][1])) !=
          0) {
        return true;
      }
    }
  }
  return false;
}

constexpr FinnedShape kThreeLinesAndABox = {.lines = 3,
                                            .fewest = {2, 2, 2},
                                            .most = {3, 3, 4},
                                            .covers_after_two = 4,
                                            .tests = {{2, 2}},
                                            .found = &ThreeLinesAndABoxFound,
                                            .program = 77,
                                            .may_remove = &ThreeLinesAndABoxMay};
constexpr FinnedShape kTwoFinnedLinesAndABox = {.lines = 2,
                                                .fewest = {2, 2},
                                                .most = {4, 4},
                                                .covers_after_two = 9,
                                                .tests = {{2, 2}},
                                                .found = &TwoFinnedLinesAndABoxFound,
                                                .program = 78,
                                                .may_remove = &TwoFinnedLinesAndABoxMay};

}  // namespace

void ThreeLinesAndABox(Board& board) { RunFinnedSearch(board, kThreeLinesAndABox); }

void TwoFinnedLinesAndABox(Board& board) { RunFinnedSearch(board, kTwoFinnedLinesAndABox); }

}  // namespace shudu
