// 程序31 … 程序34: a strong link of a digit d in a line (d has exactly two places there, P1 and
// P2, one of which holds d) extended by one or two more links to a cell that must lose a
// candidate:
//   skyscraper (程序31): a second line with two places of d, one end of each pair aligned;
//   2-string kite (程序32): a row pair and a column pair with one end of each in one box;
//   turbot fish (程序33): a cell Q seeing one end and the box pair Q–R of d;
//   two-digit chain (程序34): the same Q–R, then a second digit e of R with two places in R's
//       cross line, R–S; the other end of the line pair loses e.
//
// A line counts as having two places by its totals, taken when the run (or a pass) begins and not
// refreshed by the run's own removals. Places are read live, so a line that lost a place since
// has its second place missing (all zero, see line_places.h).
//
// Every search for one base line and digit is a function of that digit's places alone (other
// digits come in only through 程序34's second link), so a caller that knows a digit's layout
// did not change can pass over the digit without changing any finding: 程序31 … 程序33 pass over
// the digits that gave nothing on the same layout before (skip_memo.h).
//
// This file holds the runs of all four and the search of 程序32; strong_link_searches.cc the
// searches of 程序31, 程序33 and 程序34, strong_link_replays.cc their replays on the bits.
#include "techniques/strong_link_chains.h"

#include "engine/finding.h"
#include "engine/skip_memo.h"
#include "techniques/line_places.h"
#include "techniques/place_bits.h"
#include "techniques/programs.h"

namespace shudu {
namespace {

using strong_link_chain::ChainTotals;
using strong_link_chain::FirstKite;
using strong_link_chain::FirstSkyscraper;
using strong_link_chain::FirstTurbot;
using strong_link_chain::FirstTwoDigitChain;
using strong_link_chain::kColumnPass;
using strong_link_chain::KiteRemoves;
using strong_link_chain::kRowPass;
using strong_link_chain::kTwoPlaces;
using strong_link_chain::SearchAt;
using strong_link_chain::SkyscraperFrom;
using strong_link_chain::SkyscraperRemoves;
using strong_link_chain::TurbotFishFrom;
using strong_link_chain::TurbotRemoves;
using strong_link_chain::TwoDigitChainFrom;

TotalsTable TotalsBy(CellTable& cells, int unit_type) {
  cells.OrderBy(UnitKey(unit_type));
  return cells.UnitTotals(UnitKey(unit_type));
}

// The searches of one pass of 程序31 … 程序33 from line l and digit d, lines and digits in
// order from the run's first finding `start` on: `search(l, d)` for each digit not passed over
// whose line has two places of it by the totals.
template <class Search>
void ForEachLinkedLine(int pass, int start, const RunSkips& skips, const UnitTotalsOf& totals,
                       Search search) {
  for (int l = 1; l <= 9; ++l) {
    for (int d = 1; d <= 9; ++d) {
      if (SearchAt(pass, l, d) < start) continue;
      if (skips.Skip(d) || totals.Total(l, d) != kTwoPlaces) continue;
      search(l, d);
    }
  }
}

// Where a run of 程序31 … 程序33 starts searching: with the replay on, `first()`, the position of
// the first search that removes something on the start bits; else 0. kNoFinding when no search
// removes anything: the run is then recorded as fruitless, with nothing left to do.
template <class First>
int StartOfRun(Replay& replay, First first) {
  const int start = replay.on() ? first() : 0;
  if (start == kNoFinding) replay.Fruitless();
  return start;
}

}  // namespace

// 程序31: line totals at the start of each pass.
void Skyscraper(Board& board) {
  const StartBits bits(board);
  Replay replay(board, *bits, 31);
  const int start =
      StartOfRun(replay, [&] { return FirstSkyscraper(*bits, replay.few(), replay.skipped()); });
  if (start == kNoFinding) return;
  CellTable& cells = board.cells;
  SlotCounter slots;
  RunSkips skips(board, 31, replay);
  for (int pass = kRowPass; pass <= kColumnPass; ++pass) {
    if (SearchAt(pass, 9, 9) < start) continue;
    const LineOrientation& o = kLineOrientations[pass];
    cells.Reopen();
    replay.Refresh(cells);
    const UnitTotalsOf totals(cells, o.line_type, replay);
    ForEachLinkedLine(pass, start, skips, totals, [&](int l, int d) {
      if (replay.Fresh(d) && !SkyscraperRemoves(replay.bits(), replay.few(), o.line_type, l, d)) {
        return;
      }
      SkyscraperFrom(cells, o, totals, l, d, slots);
      replay.Wrote(cells, d, o.line_type, totals.Two(d), 0);
    });
  }
  skips.Finish();
}

// 程序32: one pass pairing every row with every column; row and column totals taken once.
void TwoStringKite(Board& board) {
  const StartBits bits(board);
  Replay replay(board, *bits, 32);
  const int start =
      StartOfRun(replay, [&] { return FirstKite(*bits, replay.few(), replay.skipped()); });
  if (start == kNoFinding) return;
  CellTable& cells = board.cells;
  SlotCounter slots;
  RunSkips skips(board, 32, replay);
  cells.Reopen();
  const UnitTotalsOf rows(cells, kUnitRow, replay);
  const UnitTotalsOf columns(cells, kUnitColumn, replay);
  cells.Reopen();
  ForEachLinkedLine(kRowPass, start, skips, rows, [&](int row, int d) {
    if (replay.Fresh(d) && !KiteRemoves(*bits, replay.few(), row, d)) return;
    replay.Touch(d);
    LinePlace p[2];
    ReadPlaces(cells, kRowLines, row, d, 2, p);
    if (p[0].box == p[1].box) return;
    for (int column = 1; column <= 9; ++column) {
      if (columns.Total(column, d) != kTwoPlaces) continue;
      LinePlace q[2];
      ReadPlaces(cells, kColumnLines, column, d, 2, q);
      if (q[0].box == q[1].box) continue;
      // One end of each pair in one box (two different cells): one of the far ends holds d,
      // and the target sees both.
      auto linked = [](const LinePlace& x, const LinePlace& y) {
        return x.box == y.box && x.code != y.code;
      };
      int target_row, target_column;
      if (linked(p[0], q[0])) {
        target_row = q[1].row, target_column = p[1].column;
      } else if (linked(p[1], q[1])) {
        target_row = q[0].row, target_column = p[0].column;
      } else if (linked(p[0], q[1])) {
        target_row = q[0].row, target_column = p[1].column;
      } else if (linked(p[1], q[0])) {
        target_row = q[1].row, target_column = p[0].column;
      } else {
        continue;
      }
      PatternList pattern;
      AddPlaces(pattern, p, 2);
      AddPlaces(pattern, q, 2);
      slots.Remove(CellAt(cells, kRowLines, target_row, target_column), d, pattern);
      slots.EndPattern();
    }
  });
  skips.Finish();
}

// 程序33: box totals once when the run begins, line totals at the start of each pass.
void TurbotFish(Board& board) {
  const StartBits bits(board);
  Replay replay(board, *bits, 33);
  const int start =
      StartOfRun(replay, [&] { return FirstTurbot(*bits, replay.few(), replay.skipped()); });
  if (start == kNoFinding) return;
  CellTable& cells = board.cells;
  SlotCounter slots;
  RunSkips skips(board, 33, replay);
  cells.Reopen();
  const UnitTotalsOf boxes(cells, kUnitBox, replay);
  for (int pass = kRowPass; pass <= kColumnPass; ++pass) {
    if (SearchAt(pass, 9, 9) < start) continue;
    const LineOrientation& o = kLineOrientations[pass];
    const UnitTotalsOf totals(cells, o.line_type, replay);
    ForEachLinkedLine(pass, start, skips, totals, [&](int l, int d) {
      if (replay.Fresh(d) && !TurbotRemoves(*bits, replay.few(), o.line_type, l, d)) return;
      TurbotFishFrom(cells, o, boxes, l, d, slots);
      replay.Touch(d);
    });
  }
  skips.Finish();
}

// 程序34: every total taken once when the run begins. The ends of the line pair may share a box.
void TwoDigitChain(Board& board) {
  const StartBits bits(board);
  Replay replay(board, *bits, 34);
  const int start = replay.on() ? FirstTwoDigitChain(*bits, replay.few()) : 0;
  if (start == kNoFinding) return;
  CellTable& cells = board.cells;
  SlotCounter slots;
  cells.Reopen();
  ChainTotals totals;
  totals.boxes = TotalsBy(cells, kUnitBox);
  totals.rows = TotalsBy(cells, kUnitRow);
  totals.columns = TotalsBy(cells, kUnitColumn);
  for (int pass = kRowPass; pass <= kColumnPass; ++pass) {
    if (SearchAt(pass, 9, 9) < start) continue;
    const LineOrientation& o = kLineOrientations[pass];
    cells.OrderBy(o.line_key);
    const TotalsTable& lines = o.line_type == kUnitRow ? totals.rows : totals.columns;
    for (int l = 1; l <= 9; ++l) {
      for (int d = 1; d <= 9; ++d) {
        if (SearchAt(pass, l, d) >= start && lines.Record(l).a[d] == kTwoPlaces) {
          TwoDigitChainFrom(cells, o, totals, l, d, slots);
        }
      }
    }
  }
}

}  // namespace shudu
