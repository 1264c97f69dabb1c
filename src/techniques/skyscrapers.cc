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
//
// This file holds the search of 程序73 and the runs of all three; skyscrapers_closed.cc the
// searches of 程序80 and 程序81, skyscraper_replays.cc their replays on the bits.
#include "techniques/skyscrapers.h"

#include <initializer_list>

#include "engine/finding.h"
#include "engine/skip_memo.h"
#include "techniques/line_places.h"
#include "techniques/place_bits.h"
#include "techniques/programs.h"

namespace shudu::skyscraper {
namespace {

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

// ----- Runs ----------------------------------------------------------------------------------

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
}  // namespace shudu::skyscraper

namespace shudu {

// 程序73
void GroupedSkyscraper(Board& board) { skyscraper::RunGrouped(board); }

// 程序80
void TwoLinesClosedByBox(Board& board) {
  skyscraper::RunByDigit(board, 80, skyscraper::ClosedByBoxDigit, skyscraper::ClosedByBoxRemoves);
}

// 程序81
void SkyscraperClosedByCover(Board& board) {
  skyscraper::RunByDigit(board, 81, skyscraper::ClosedByCoverDigit,
                         skyscraper::ClosedByCoverRemoves);
}

}  // namespace shudu
