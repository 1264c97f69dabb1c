// Fish on one digit: X-wing (two base lines), swordfish (three) and jellyfish (four). Base lines
// are rows on the first pass and columns on the second; the cover lines are the other kind.
#include <array>

#include "engine/board_bits.h"
#include "engine/finding.h"
#include "engine/skip_memo.h"
#include "techniques/fish_bits.h"
#include "techniques/fish_places.h"
#include "techniques/fish_search.h"
#include "techniques/programs.h"

namespace shudu {

namespace {

// Marks a place as a pattern cell (b7) and names it in the pattern list. A place read past the
// end of a search is no cell and adds no code, so a list never holds "00".
void TakePlace(CellTable& cells, const Place& place, PatternList& pattern) {
  if (place.record == 0) return;
  cells.Record(place.record).b[7] = 1;
  AddPlace(pattern, place);
}

bool SwordfishGoesOn(int /*chosen*/, int reached) { return reached < 4; }

bool JellyfishGoesOn(int chosen, int reached) { return chosen == 2 ? reached <= 4 : reached == 4; }

// A place of the X-wing's digit in a base line, taken from the bits: the lowest record of the
// line's places (the first in the table's view on the base key). With none left it is no cell,
// on cover line 0 and in box 0, as a place read past the end of a search.
struct BitPlace {
  int record = -1;  // 0-based
  int cover = 0;
  int box = 0;
};

BitPlace TakeFirst(BoardCells& line, int cover_type) {
  BitPlace place;
  if (line.empty()) return place;
  place.record = line.First();
  line.Remove(place.record);
  place.cover = kUnitGeometry.unit_of[cover_type][place.record];
  place.box = kUnitGeometry.unit_of[kUnitBox][place.record];
  return place;
}

void TakeBitPlace(const BitPlace& place, BoardCells& marked, PatternList& pattern) {
  if (place.record < 0) return;
  marked.Add(place.record);
  pattern.Add(CodeOfRecord(place.record + 1));
}

// The X-wing run below, worked on the candidates as bit sets for the digits the quick test
// leaves (and, over columns, the digits the pass over rows removed): the same partners in the
// same order, the same removals, slots and pattern lists, and b7 at 0 on every cell at the end.
// The places of a line are its live places; the counts that choose the lines are those of the
// pass's start, as the totals are.
void XWingOnBits(Board& board, const BoardBits& bits, const FishDigits& may) {
  CellTable& cells = board.cells;
  std::array<BoardCells, 10> places = bits.allows;
  SlotCounter slots;
  unsigned removed = 0;
  // The digits that gave nothing on the same layout before are passed over, as in the run below.
  DigitSkips skips(board, 17);
  for (int t = kUnitRow; t <= kUnitColumn; ++t) {
    const int cover_type = CoverType(t);
    const unsigned digits = may.pass[t - kUnitRow] | (t == kUnitColumn ? removed : 0);
    // Per digit the base lines with two places as the pass starts.
    unsigned two[10] = {};
    for (int d = 1; d <= 9; ++d) {
      if ((digits >> d & 1) == 0 || skips.Skip(d)) continue;
      for (int l = 1; l <= 9; ++l) {
        if ((places[d] & kUnitCells[t][l]).Count() == 2) two[d] |= 1u << l;
      }
    }
    for (int l1 = 1; l1 <= 9; ++l1) {
      for (int d = 1; d <= 9; ++d) {
        if ((two[d] >> l1 & 1) == 0) continue;
        BoardCells first = places[d] & kUnitCells[t][l1];
        const BitPlace p = TakeFirst(first, cover_type);
        const BitPlace q = TakeFirst(first, cover_type);
        PatternList pattern;
        BoardCells marked;
        TakeBitPlace(p, marked, pattern);
        TakeBitPlace(q, marked, pattern);
        const bool one_box = p.box == q.box;
        for (int l2 = l1 + 1; l2 <= 9; ++l2) {
          if ((two[d] >> l2 & 1) == 0) continue;
          BoardCells second = places[d] & kUnitCells[t][l2];
          const BitPlace r = TakeFirst(second, cover_type);
          const BitPlace s = TakeFirst(second, cover_type);
          if (r.cover != p.cover || s.cover != q.cover) continue;
          TakeBitPlace(r, marked, pattern);
          TakeBitPlace(s, marked, pattern);
          BoardCells area = kUnitCells[cover_type][p.cover] | kUnitCells[cover_type][q.cover];
          if (one_box) area = area | kUnitCells[kUnitBox][p.box] | kUnitCells[kUnitBox][r.box];
          for (BoardCells targets = (places[d] & area) - marked; !targets.empty();) {
            const int record = targets.First();
            targets.Remove(record);
            places[d].Remove(record);
            slots.Remove(&cells.Record(record + 1), d, pattern);
            removed |= 1u << d;
          }
          slots.EndPattern();  // one partner, one finding
        }
      }
    }
  }
  ClearFishMarks(cells, 7);
  skips.Finish();
}

constexpr FishShape kSwordfish = {3, 6, &SwordfishGoesOn, 18};
constexpr FishShape kJellyfish = {4, 5, &JellyfishGoesOn, 24};

}  // namespace

// 程序17
void XWing(Board& board) {
  CellTable& cells = board.cells;
  // On a clean table with its unit index the run is worked on the bits, after a quick test that
  // most often shows it has nothing to remove; it leaves b7 at 0 all the same. Both count as
  // passing over the table: Debug builds run the search below beside and compare.
  {
    const StartBits bits(board);
    if (MayWorkOnBits(board, *bits)) {
      const FishDigits may = XWingDigits(*bits);
      if (may.any()) {
        XWingOnBits(board, *bits, may);
      } else {
        ClearFishMarks(cells, 7);
      }
      PassedOver(board);
      return;
    }
  }
  SlotCounter slots;  // findings from slot 1
  // Each digit is searched on its own (its places, its own marks); the digits that gave nothing
  // on the same layout before are passed over.
  DigitSkips skips(board, 17);
  for (int t = kUnitRow; t <= kUnitColumn; ++t) {
    const Field base_key = UnitKey(t);
    const Field cover_key = UnitKey(CoverType(t));
    // A pass over rows, then one over columns: no place marked, the totals of the base lines.
    cells.Reopen();
    cells.SetAll([](CellRecord& r) { r.b[7] = 0; });
    cells.OrderBy(base_key);
    TotalsTable totals = cells.UnitTotals(base_key);
    // Flags per base line, beside the totals.
    bool used[10] = {};   // used as first line
    bool tried[10] = {};  // tried as partner of the current first line and digit
    // The totals stay as taken; a line whose count has dropped since has its second place
    // on cover line 0 and fails the test.
    for (int l1 = 1; l1 <= 9; ++l1) {
      used[l1] = true;
      for (int d = 1; d <= 9; ++d) {
        if (skips.Skip(d)) continue;
        totals.GoToRecord(l1);
        if (totals.Cur().a[d] != 7) continue;
        auto allows_d = [d](const CellRecord& r) { return Allows(r, d); };
        // The first line's two places P and Q.
        PatternList pattern;
        cells.FirstMatch(base_key, l1, allows_d);
        const Place p = CurrentPlace(cells, cover_key);
        cells.NextMatch();
        const Place q = CurrentPlace(cells, cover_key);
        TakePlace(cells, p, pattern);
        TakePlace(cells, q, pattern);
        const bool one_box = p.box == q.box;
        // Every later line with two places that is not yet used or tried is a partner.
        while (totals.FirstMatch([d, t, &used, &tried](const NumericFields& row) {
          const int line = row.c[t] / 9;
          return row.a[d] == 7 && !used[line] && !tried[line];
        })) {
          const int l2 = totals.Cur().c[t] / 9;
          tried[l2] = true;
          cells.FirstMatch(base_key, l2, allows_d);
          const Place r = CurrentPlace(cells, cover_key);
          cells.NextMatch();
          const Place s = CurrentPlace(cells, cover_key);
          if (r.cover != p.cover || s.cover != q.cover) continue;
          // The list and the marks grow with every matching partner.
          TakePlace(cells, r, pattern);
          TakePlace(cells, s, pattern);
          // The two cover lines lose d, and both boxes when P and Q share one.
          const int c1 = p.cover;
          const int c2 = q.cover;
          const int box_p = p.box;
          const int box_r = r.box;
          cells.SetAll([&](CellRecord& cell) { slots.Remove(&cell, d, pattern); },
                       [d, cover_key, c1, c2, one_box, box_p, box_r](const CellRecord& cell) {
                         const int cover = FieldValue(cell, cover_key);
                         const bool target =
                             cover == c1 || cover == c2 ||
                             (one_box && (cell.c[1] == box_p || cell.c[1] == box_r));
                         return target && Allows(cell, d) && cell.b[7] == 0;
                       });
          slots.EndPattern();  // one partner, one finding
        }
        // Set b7 = 0 on all cells; the cells that carry it are the pattern list's.
        for (int i = 0; i < pattern.cells(); ++i) {
          cells.Record(RecordOfCode(pattern.CodeAt(i))).b[7] = 0;
        }
        for (bool& f : tried) f = false;
      }
    }
  }
  // The totals go with the pass; b7 is 0 on all cells.
  skips.Finish();
}

// 程序18
void Swordfish(Board& board) { RunFishSearch(board, kSwordfish); }

// 程序24
void Jellyfish(Board& board) { RunFishSearch(board, kJellyfish); }

}  // namespace shudu
