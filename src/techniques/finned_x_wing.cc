// Finned X-wing on one digit (程序53): a base line L0 with exactly two places A and B, and a
// parallel line L1 with three or four places, two of them on the cover lines of A and B and the
// others (the fins) in the box of one of those two. Whether or not a fin holds the digit, the
// cells of that box on the aligned cover line cannot hold it.
#include <bit>
#include <initializer_list>

#include "engine/board_bits.h"
#include "engine/finding.h"
#include "engine/skip_memo.h"
#include "techniques/finned_bits.h"
#include "techniques/fish_places.h"
#include "techniques/programs.h"

namespace shudu {

namespace {

// The match of L1's places against A and B: where the digit goes and which places are fins.
struct FinnedMatch {
  int box = 0;    // target box; 0 = no row of the table matched
  int cover = 0;  // target cover line
  int fins[3] = {};
  int fin_count = 0;
};

// The table of configurations, tried in order; the first that holds wins. `p` holds L1's
// places in line order, `count` of them by the totals (3 or 4). A place read past the end of
// its search sits on cover 0 in box 0, so it aligns only with a place that is missing too.
FinnedMatch MatchFins(const Place& a, const Place& b, const Place p[4], int count) {
  auto aligned = [](const Place& x, const Place& y) { return x.cover == y.cover; };
  auto fins = [](FinnedMatch m, std::initializer_list<Place> cells) {
    for (const Place& c : cells) m.fins[m.fin_count++] = c.record;
    return m;
  };
  if (count == 3) {
    if (aligned(a, p[0]) && aligned(b, p[1]) && p[2].box == p[1].box) {
      return fins({p[1].box, b.cover}, {p[2]});
    }
    if (aligned(a, p[0]) && aligned(b, p[2]) && p[1].box == p[0].box) {
      return fins({p[0].box, a.cover}, {p[1]});
    }
    if (aligned(a, p[0]) && aligned(b, p[2]) && p[1].box == p[2].box) {
      return fins({p[2].box, b.cover}, {p[1]});
    }
    if (aligned(a, p[1]) && aligned(b, p[2]) && p[0].box == p[1].box) {
      return fins({p[1].box, a.cover}, {p[0]});
    }
    return {};
  }
  if (p[0].box == p[1].box && p[1].box == p[2].box && aligned(b, p[3]) &&
      (aligned(a, p[0]) || aligned(a, p[1]) || aligned(a, p[2]))) {
    return fins({p[0].box, a.cover}, {p[0], p[1], p[2]});
  }
  if (p[1].box == p[2].box && p[2].box == p[3].box && aligned(a, p[0]) &&
      (aligned(b, p[1]) || aligned(b, p[2]) || aligned(b, p[3]))) {
    return fins({p[1].box, b.cover}, {p[1], p[2], p[3]});
  }
  return {};
}

void SetMark(CellTable& cells, const Place& place, int mark, int value) {
  if (place.record != 0) cells.Record(place.record).b[mark] = value;
}

// The table of configurations on the bits (lines and cover lines counted from 0, see
// finned_bits.h): `pair` holds the cover lines of L0's places, `places` those of L1's. Gives the
// target cover line, or -1 when no configuration holds; the target box is L1's box on it.
int MatchTarget(unsigned pair, unsigned places) {
  const int a = std::countr_zero(pair);
  const int b = 31 - std::countl_zero(pair);
  int p[4];
  int count = 0;
  for (unsigned rest = places; rest != 0; rest &= rest - 1) p[count++] = std::countr_zero(rest);
  auto same_box = [](int x, int y) { return x / 3 == y / 3; };
  if (count == 3) {
    if (a == p[0] && b == p[1] && same_box(p[2], p[1])) return b;
    if (a == p[0] && b == p[2] && same_box(p[1], p[0])) return a;
    if (a == p[0] && b == p[2] && same_box(p[1], p[2])) return b;
    if (a == p[1] && b == p[2] && same_box(p[0], p[1])) return a;
    return -1;
  }
  if (same_box(p[0], p[1]) && same_box(p[1], p[2]) && b == p[3] &&
      (a == p[0] || a == p[1] || a == p[2])) {
    return a;
  }
  if (same_box(p[1], p[2]) && same_box(p[2], p[3]) && a == p[0] &&
      (b == p[1] || b == p[2] || b == p[3])) {
    return b;
  }
  return -1;
}

// The quick test for one digit and orientation, exact on a clean table: some L0 and L1 match a
// configuration, and a cell of the target box on the target cover line, on neither line, holds
// the digit. (The target box is L1's box on the target cover line.)
bool FinnedXWingMay(const uint16_t covers[9]) {
  unsigned pairs = 0;  // the lines with two places (L0), and those with three or four (L1)
  unsigned wide = 0;
  for (int l = 0; l < 9; ++l) {
    const int count = PlaceCount(covers[l]);
    if (count == 2) pairs |= LineBit(l);
    if (count == 3 || count == 4) wide |= LineBit(l);
  }
  if (pairs == 0 || wide == 0) return false;
  for (; pairs != 0; pairs &= pairs - 1) {
    const int l0 = std::countr_zero(pairs);
    const unsigned pair = covers[l0];
    for (unsigned rest = wide; rest != 0; rest &= rest - 1) {
      const int l1 = std::countr_zero(rest);
      // Every configuration has A and B aligned with places of L1.
      if ((covers[l1] & pair) != pair) continue;
      const int target = MatchTarget(pair, covers[l1]);
      if (target < 0) continue;
      const unsigned others = GroupOfLine(l1) & ~LineBit(l1) & ~LineBit(l0);
      if ((Reach(covers, others) & LineBit(target)) != 0) return true;
    }
  }
  return false;
}

// What the full run leaves on a table: b6 and b7 at 0, record order.
void ClearMarks(CellTable& cells) {
  cells.Reopen();
  cells.SetAll([](CellRecord& r) { r.b[6] = r.b[7] = 0; });
}

}  // namespace

void FinnedXWing(Board& board) {
  CellTable& cells = board.cells;
  SlotCounter slots;
  // Searches one orientation for the digits of `left`; gives the digits it removed.
  const auto search = [&](int t, unsigned left) {
    unsigned removed = 0;
    const Field base_key = UnitKey(t);
    const Field cover_key = UnitKey(CoverType(t));
    cells.Reopen();
    cells.OrderBy(base_key);
    // Totals row i is line i; a count read here holds for the whole pass, the places are
    // looked up live. L1 is sought among all lines, before L0 as well as after it.
    TotalsTable totals = cells.UnitTotals(base_key);
    bool tried[10] = {};  // tried as L1 for the current L0 and digit, beside the totals
    for (int l0 = 1; l0 <= 9; ++l0) {
      for (int d = 1; d <= 9; ++d) {
        if ((left >> d & 1) == 0) continue;
        totals.GoToRecord(l0);
        if (totals.Cur().a[d] != 7) continue;
        auto allows_d = [d](const CellRecord& r) { return Allows(r, d); };
        // A and B, the two places of L0, carry b7 while this L0 and digit are examined.
        cells.FirstMatch(base_key, l0, allows_d);
        const Place a = CurrentPlace(cells, cover_key);
        cells.NextMatch();
        const Place b = CurrentPlace(cells, cover_key);
        SetMark(cells, a, 7, 1);
        SetMark(cells, b, 7, 1);
        Place p[4] = {};
        int marked = 0;  // the places in p that carry b6
        for (int l1 = 1; l1 <= 9; ++l1) {
          totals.GoToRecord(l1);
          const int flags = totals.Cur().a[d];
          if ((flags != 6 && flags != 5) || tried[l1]) continue;
          tried[l1] = true;
          // b6 goes from the previous L1's places (the only cells that carry it) to this one's.
          for (int i = 0; i < marked; ++i) SetMark(cells, p[i], 6, 0);
          const int count = 9 - flags;
          cells.FirstMatch(base_key, l1, allows_d);
          for (int i = 0; i < count; ++i) {
            p[i] = CurrentPlace(cells, cover_key);
            SetMark(cells, p[i], 6, 1);
            cells.NextMatch();
          }
          marked = count;
          const FinnedMatch m = MatchFins(a, b, p, count);
          if (m.box == 0) continue;
          PatternList pattern;
          AddPlace(pattern, a);
          AddPlace(pattern, b);
          for (int i = 0; i < count; ++i) AddPlace(pattern, p[i]);
          const int box = m.box;
          const int cover = m.cover;
          cells.SetAll([&](CellRecord& r) { slots.Remove(&r, d, pattern); },
                       [d, box, cover, cover_key](const CellRecord& r) {
                         return r.c[1] == box && FieldValue(r, cover_key) == cover &&
                                Allows(r, d) && r.b[7] == 0 && r.b[6] == 0;
                       });
          if (slots.changed()) {
            removed |= 1u << d;
            for (int i = 0; i < m.fin_count; ++i) {
              if (m.fins[i] != 0) cells.Record(m.fins[i]).e[slots.slot()].SetDigit(d);
            }
          }
          slots.EndPattern();
        }
        for (int i = 0; i < marked; ++i) SetMark(cells, p[i], 6, 0);
        for (bool& f : tried) f = false;
        // The marks of A and B end with this L0 and digit.
        SetMark(cells, a, 7, 0);
        SetMark(cells, b, 7, 0);
      }
    }
    return removed;
  };
  RunByOrientation(board, 53, &FinnedXWingMay, &ClearMarks, search);
}

}  // namespace shudu
