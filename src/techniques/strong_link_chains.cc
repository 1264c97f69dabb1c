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
#include "engine/finding.h"
#include "engine/skip_memo.h"
#include "techniques/line_places.h"
#include "techniques/place_bits.h"
#include "techniques/programs.h"

namespace shudu {
namespace {

constexpr int kTwoPlaces = 7;  // total of a<d> over a unit where d has two places

// Scratch marks: b7 on the places of the base line, b6 on the places of the second lines tried
// (skyscraper), b5 on the cells tried for one end (turbot fish, two-digit chain).
constexpr int kBaseMark = 7;
constexpr int kSecondMark = 6;
constexpr int kTriedMark = 5;

TotalsTable TotalsBy(CellTable& cells, int unit_type) {
  cells.OrderBy(UnitKey(unit_type));
  return cells.UnitTotals(UnitKey(unit_type));
}

// The records of a unit's cells in line order (a row left to right, a column top to bottom).
void LineRecords(int unit_type, int unit, int out[9]) {
  for (int i = 0; i < 9; ++i) {
    out[i] =
        unit_type == kUnitRow ? RecordOfCode(10 * unit + i + 1) : RecordOfCode(10 * (i + 1) + unit);
  }
}

// The records of a box's cells in column order (left column top to bottom, then the next).
void BoxRecordsByColumn(int box, int out[9]) {
  const int top = 3 * ((box - 1) / 3) + 1;
  const int left = 3 * ((box - 1) % 3) + 1;
  for (int i = 0; i < 9; ++i) out[i] = RecordOfCode(10 * (top + i % 3) + left + i / 3);
}

int CrossType(const LineOrientation& o) { return o.line_type == kUnitRow ? kUnitColumn : kUnitRow; }

// ----- 程序31 ---------------------------------------------------------------------------------

void SkyscraperFrom(CellTable& cells, const LineOrientation& o, const TotalsTable& totals, int l,
                    int d, SlotCounter& slots) {
  LinePlace p[2];
  ReadPlaces(cells, o, l, d, 2, p);
  MarkedPlaces base(kBaseMark);
  MarkedPlaces tried(kSecondMark);
  base.Mark(cells, p, 2);
  // The second lines come after L; lines before it were base lines already.
  for (int l2 = l + 1; l2 <= 9; ++l2) {
    if (totals.Record(l2).a[d] != kTwoPlaces) continue;
    LinePlace q[2];
    ReadPlaces(cells, o, l2, d, 2, q);
    // Every second line taken up counts as tried, whether it forms a skyscraper or not: its
    // places are spared by the later skyscrapers of this L and d.
    tried.Mark(cells, q, 2);
    if (p[0].box == p[1].box || q[0].box == q[1].box || p[0].box == q[0].box ||
        p[1].box == q[1].box) {
      continue;
    }
    // The aligned ends see each other, so one of the free ends holds d: the targets see both
    // free ends. Alignments of P1 with Q2 or P2 with Q1 are not sought.
    int box1, cover1, box2, cover2;
    if (p[0].cover == q[0].cover) {
      box1 = q[1].box, cover1 = p[1].cover, box2 = p[1].box, cover2 = q[1].cover;
    } else if (p[1].cover == q[1].cover) {
      box1 = q[0].box, cover1 = p[0].cover, box2 = p[0].box, cover2 = q[0].cover;
    } else {
      continue;
    }
    PatternList pattern;
    AddPlaces(pattern, p, 2);
    AddPlaces(pattern, q, 2);
    const Field cover_key = o.cover_key;
    // Visits the targets in base-line order (the active view is ordered by the base lines).
    cells.SetAll([&](CellRecord& r) { slots.Remove(&r, d, pattern, SlotWrite::kAppend); },
                 [d, cover_key, box1, cover1, box2, cover2](const CellRecord& r) {
                   const int cover = FieldValue(r, cover_key);
                   const bool target = (r.c[kUnitBox] == box1 && cover == cover1) ||
                                       (r.c[kUnitBox] == box2 && cover == cover2);
                   return target && Allows(r, d) && r.b[kBaseMark] == 0 && r.b[kSecondMark] == 0;
                 });
    slots.EndPattern();
  }
  tried.Clear(cells);
  base.Clear(cells);
}

// ----- 程序33 ---------------------------------------------------------------------------------

void TurbotFishFrom(CellTable& cells, const LineOrientation& o, const TotalsTable& boxes, int l,
                    int d, SlotCounter& slots) {
  LinePlace p[2];
  ReadPlaces(cells, o, l, d, 2, p);
  if (p[0].box == p[1].box) return;
  const int cross_type = CrossType(o);
  for (int end = 0; end < 2; ++end) {
    const LinePlace& e = p[end];
    const LinePlace& other = p[1 - end];
    if (!e.found()) continue;  // cross line 0 has no cells
    MarkedPlaces tried(kTriedMark);
    int cross[9];
    LineRecords(cross_type, e.cover, cross);
    for (int record : cross) {
      const CellRecord& cell = cells.Record(record);
      if (cell.c[kUnitBox] == e.box || !Allows(cell, d) || cell.b[kTriedMark] != 0) continue;
      const LinePlace q = PlaceOfRecord(cells, record, o);
      if (boxes.Record(q.box).a[d] != kTwoPlaces) continue;
      // R, the other place of d in Q's box, must see Q only through the box.
      cells.FirstMatch(UnitKey(kUnitBox), q.box, [d, q_code = q.code](const CellRecord& r) {
        return Allows(r, d) && r.a[0] != q_code;
      });
      const LinePlace r = CurrentPlace(cells, o);
      if (r.row == q.row || r.column == q.column) continue;
      if (r.code == p[0].code || r.code == p[1].code) continue;
      tried.Mark(cells, r.record);
      // If the other end lacks d, E holds it, Q does not, and R does: the cell in R's base line
      // and the other end's cross line sees both.
      PatternList pattern;
      AddPlaces(pattern, p, 2);
      pattern.Add(q.code);
      if (r.found()) pattern.Add(r.code);
      slots.Remove(CellAt(cells, o, r.line, other.cover), d, pattern);
      slots.EndPattern();
    }
    tried.Clear(cells);
  }
}

// ----- 程序34 ---------------------------------------------------------------------------------

struct ChainTotals {
  TotalsTable boxes, rows, columns;
  const TotalsTable& Cross(const LineOrientation& o) const {
    return o.line_type == kUnitRow ? columns : rows;
  }
};

void TwoDigitChainFrom(CellTable& cells, const LineOrientation& o, const ChainTotals& totals, int l,
                       int d, SlotCounter& slots) {
  LinePlace p[2];
  ReadPlaces(cells, o, l, d, 2, p);
  const int cross_type = CrossType(o);
  const TotalsTable& cross_totals = totals.Cross(o);
  for (int end = 0; end < 2; ++end) {
    const LinePlace& e = p[end];
    const LinePlace& other = p[1 - end];
    if (!e.found()) continue;  // cross line 0 has no cells
    MarkedPlaces tried(kTriedMark);
    int cross[9];
    LineRecords(cross_type, e.cover, cross);
    for (int record : cross) {
      const CellRecord& cell = cells.Record(record);
      if (cell.c[kUnitBox] == e.box || !Allows(cell, d) || cell.b[kTriedMark] != 0 ||
          record == p[0].record || record == p[1].record) {
        continue;
      }
      const LinePlace q = PlaceOfRecord(cells, record, o);
      if (totals.boxes.Record(q.box).a[d] != kTwoPlaces) continue;
      // R is the other place of d in Q's box, never Q itself.
      int box_cells[9];
      BoxRecordsByColumn(q.box, box_cells);
      int r_record = 0;
      for (int b : box_cells) {
        const CellRecord& c = cells.Record(b);
        if (b != record && Allows(c, d) && c.b[kTriedMark] == 0) {
          r_record = b;
          break;
        }
      }
      tried.Mark(cells, record);
      tried.Mark(cells, r_record);
      if (r_record == 0) continue;
      const LinePlace r = PlaceOfRecord(cells, r_record, o);
      for (int x = 1; x <= 9; ++x) {
        if (x == d || !Allows(cells.Record(r_record), x)) continue;
        if (cross_totals.Record(r.cover).a[x] != kTwoPlaces) continue;
        int r_cross[9];
        LineRecords(cross_type, r.cover, r_cross);
        int s_record = 0;
        for (int s : r_cross) {
          const CellRecord& c = cells.Record(s);
          if (c.c[kUnitBox] != r.box && Allows(c, x) && s != p[0].record && s != p[1].record) {
            s_record = s;
            break;
          }
        }
        const LinePlace s = PlaceOfRecord(cells, s_record, o);
        // If the other end held x it would lack d: E holds d, Q does not, R does, so R lacks x
        // and S, R's partner for x, holds it; S sees the other end.
        if (!other.found() || !Allows(cells.Record(other.record), x) || !Sees(s, other)) {
          continue;
        }
        PatternList pattern;
        AddPlaces(pattern, p, 2);
        pattern.Add(q.code);
        pattern.Add(r.code);
        pattern.Add(s.code);
        if (!slots.Remove(&cells.Record(other.record), x, pattern)) continue;
        const int k = slots.slot();
        for (int pattern_cell : {p[0].record, p[1].record, q.record}) {
          cells.Record(pattern_cell).e[k].SetDigit(d);
        }
        CellRecord& r_cell = cells.Record(r_record);
        r_cell.e[k].SetDigit(d);
        r_cell.e[k].AppendDigit(x);
        cells.Record(s_record).e[k].SetDigit(x);
        slots.EndPattern();
      }
    }
    tried.Clear(cells);
  }
}

// ----- Replays on the bits of the board as the run starts (place_bits.h) ---------------------

constexpr int kRowPass = 0, kColumnPass = 1;
int LineTypeOfPass(int pass) { return pass == kRowPass ? kUnitRow : kUnitColumn; }
// The position of the search from line l and digit d in a run's pass.
int SearchAt(int pass, int l, int d) { return pass * 81 + (l - 1) * 9 + d - 1; }

// Whether the skyscraper search from line l and digit d removes anything.
bool SkyscraperRemoves(const BoardBits& bits, const FewPlaces& few, int t, int l, int d) {
  const BoardCells base = bits.In(t, l, d);
  int pr[2];
  FirstCells(base, 2, pr);
  const BitPlace p[2] = {PlaceOf(pr[0], t), PlaceOf(pr[1], t)};
  if (p[0].box == p[1].box) return false;
  const int cover_type = t == kUnitRow ? kUnitColumn : kUnitRow;
  BoardCells tried;
  for (int l2 = l + 1; l2 <= 9; ++l2) {
    if (!few.Two(t, l2, d)) continue;
    const BoardCells second = bits.In(t, l2, d);
    tried = tried | second;
    int qr[2];
    FirstCells(second, 2, qr);
    const BitPlace q[2] = {PlaceOf(qr[0], t), PlaceOf(qr[1], t)};
    if (q[0].box == q[1].box || p[0].box == q[0].box || p[1].box == q[1].box) continue;
    BoardCells targets;
    if (p[0].cover == q[0].cover) {
      targets = (CellsOf(kUnitBox, q[1].box) & CellsOf(cover_type, p[1].cover)) |
                (CellsOf(kUnitBox, p[1].box) & CellsOf(cover_type, q[1].cover));
    } else if (p[1].cover == q[1].cover) {
      targets = (CellsOf(kUnitBox, q[0].box) & CellsOf(cover_type, p[0].cover)) |
                (CellsOf(kUnitBox, p[0].box) & CellsOf(cover_type, q[0].cover));
    } else {
      continue;
    }
    if (!((targets & bits.allows[d]) - base - tried).empty()) return true;
  }
  return false;
}

int FirstSkyscraper(const BoardBits& bits, unsigned skipped) {
  const FewPlaces few(bits, 1 << kUnitRow | 1 << kUnitColumn);
  for (int pass = kRowPass; pass <= kColumnPass; ++pass) {
    const int t = LineTypeOfPass(pass);
    for (int l = 1; l <= 9; ++l) {
      for (int d = 1; d <= 9; ++d) {
        if ((skipped >> d & 1u) == 0 && few.Two(t, l, d) && SkyscraperRemoves(bits, few, t, l, d))
          return SearchAt(pass, l, d);
      }
    }
  }
  return kNoFinding;
}

// Whether the kite search from row `row` and digit d removes anything.
bool KiteRemoves(const BoardBits& bits, const FewPlaces& few, int row, int d) {
  int pr[2];
  FirstCells(bits.In(kUnitRow, row, d), 2, pr);
  const BitPlace p[2] = {PlaceOf(pr[0], kUnitRow), PlaceOf(pr[1], kUnitRow)};
  if (p[0].box == p[1].box) return false;
  for (int column = 1; column <= 9; ++column) {
    if (!few.Two(kUnitColumn, column, d)) continue;
    int qr[2];
    FirstCells(bits.In(kUnitColumn, column, d), 2, qr);
    const BitPlace q[2] = {PlaceOf(qr[0], kUnitRow), PlaceOf(qr[1], kUnitRow)};
    if (q[0].box == q[1].box) continue;
    // Seen from the rows, a place's line is its row and its cover its column.
    const auto linked = [](const BitPlace& x, const BitPlace& y) {
      return x.box == y.box && x.record != y.record;
    };
    int target_row, target_column;
    if (linked(p[0], q[0])) {
      target_row = q[1].line, target_column = p[1].cover;
    } else if (linked(p[1], q[1])) {
      target_row = q[0].line, target_column = p[0].cover;
    } else if (linked(p[0], q[1])) {
      target_row = q[0].line, target_column = p[1].cover;
    } else if (linked(p[1], q[0])) {
      target_row = q[1].line, target_column = p[0].cover;
    } else {
      continue;
    }
    if (bits.allows[d].Has(RecordAt(kUnitRow, target_row, target_column))) return true;
  }
  return false;
}

// Positions (row - 1) * 9 + d - 1.
int FirstKite(const BoardBits& bits, unsigned skipped) {
  const FewPlaces few(bits, 1 << kUnitRow | 1 << kUnitColumn);
  for (int row = 1; row <= 9; ++row) {
    for (int d = 1; d <= 9; ++d) {
      if ((skipped >> d & 1u) == 0 && few.Two(kUnitRow, row, d) && KiteRemoves(bits, few, row, d))
        return (row - 1) * 9 + d - 1;
    }
  }
  return kNoFinding;
}

// The other place of d in the box of q, which has two places.
int BoxPartner(const BoardBits& bits, int q, int d) {
  BoardCells rest = bits.In(kUnitBox, UnitOf(kUnitBox, q), d);
  rest.Remove(q);
  return rest.empty() ? -1 : rest.First();
}

bool SameUnit(int x, int y) {
  return UnitOf(kUnitBox, x) == UnitOf(kUnitBox, y) || UnitOf(kUnitRow, x) == UnitOf(kUnitRow, y) ||
         UnitOf(kUnitColumn, x) == UnitOf(kUnitColumn, y);
}

// Whether the turbot fish search from line l and digit d removes anything.
bool TurbotRemoves(const BoardBits& bits, const FewPlaces& few, int t, int l, int d) {
  int pr[2];
  FirstCells(bits.In(t, l, d), 2, pr);
  const BitPlace p[2] = {PlaceOf(pr[0], t), PlaceOf(pr[1], t)};
  if (p[0].box == p[1].box) return false;
  const int cross_type = t == kUnitRow ? kUnitColumn : kUnitRow;
  for (int end = 0; end < 2; ++end) {
    const BitPlace& e = p[end];
    const BitPlace& other = p[1 - end];
    BoardCells tried;
    const BoardCells cross = bits.In(cross_type, e.cover, d) - CellsOf(kUnitBox, e.box);
    const bool removes = AnyCell(cross, [&](int q) {
      if (tried.Has(q) || !few.Two(kUnitBox, UnitOf(kUnitBox, q), d)) return false;
      const int r = BoxPartner(bits, q, d);
      if (UnitOf(kUnitRow, r) == UnitOf(kUnitRow, q) ||
          UnitOf(kUnitColumn, r) == UnitOf(kUnitColumn, q) || r == p[0].record ||
          r == p[1].record) {
        return false;
      }
      tried.Add(r);
      return bits.allows[d].Has(RecordAt(t, UnitOf(t, r), other.cover));
    });
    if (removes) return true;
  }
  return false;
}

int FirstTurbot(const BoardBits& bits, unsigned skipped) {
  const FewPlaces few(bits);
  for (int pass = kRowPass; pass <= kColumnPass; ++pass) {
    const int t = LineTypeOfPass(pass);
    for (int l = 1; l <= 9; ++l) {
      for (int d = 1; d <= 9; ++d) {
        if ((skipped >> d & 1u) == 0 && few.Two(t, l, d) && TurbotRemoves(bits, few, t, l, d))
          return SearchAt(pass, l, d);
      }
    }
  }
  return kNoFinding;
}

// Whether the two-digit chain search from line l and digit d removes anything.
bool TwoDigitChainRemoves(const BoardBits& bits, const FewPlaces& few, int t, int l, int d) {
  int pr[2];
  FirstCells(bits.In(t, l, d), 2, pr);
  const BitPlace p[2] = {PlaceOf(pr[0], t), PlaceOf(pr[1], t)};
  const int cross_type = t == kUnitRow ? kUnitColumn : kUnitRow;
  for (int end = 0; end < 2; ++end) {
    const BitPlace& e = p[end];
    const BitPlace& other = p[1 - end];
    BoardCells tried;
    BoardCells cross = bits.In(cross_type, e.cover, d) - CellsOf(kUnitBox, e.box);
    cross.Remove(p[0].record);
    cross.Remove(p[1].record);
    const bool removes = AnyCell(cross, [&](int q) {
      if (tried.Has(q) || !few.Two(kUnitBox, UnitOf(kUnitBox, q), d)) return false;
      BoardCells rest = bits.In(kUnitBox, UnitOf(kUnitBox, q), d) - tried;
      rest.Remove(q);
      const int r = FirstByColumn(rest);
      tried.Add(q);
      if (r < 0) return false;
      tried.Add(r);
      const int r_cover = UnitOf(cross_type, r);
      const unsigned second = bits.open[r] & ~(1u << d) & bits.open[other.record];
      for (int x = 1; x <= 9; ++x) {
        if ((second >> x & 1u) == 0 || !few.Two(cross_type, r_cover, x)) continue;
        BoardCells s_places =
            bits.In(cross_type, r_cover, x) - CellsOf(kUnitBox, UnitOf(kUnitBox, r));
        s_places.Remove(p[0].record);
        s_places.Remove(p[1].record);
        if (!s_places.empty() && SameUnit(s_places.First(), other.record)) return true;
      }
      return false;
    });
    if (removes) return true;
  }
  return false;
}

int FirstTwoDigitChain(const BoardBits& bits) {
  const FewPlaces few(bits);
  for (int pass = kRowPass; pass <= kColumnPass; ++pass) {
    const int t = LineTypeOfPass(pass);
    for (int l = 1; l <= 9; ++l) {
      for (int d = 1; d <= 9; ++d) {
        if (few.Two(t, l, d) && TwoDigitChainRemoves(bits, few, t, l, d)) {
          return SearchAt(pass, l, d);
        }
      }
    }
  }
  return kNoFinding;
}

// Where a run starts, by its replay; a run that would find nothing returns at once. Any search
// passed over counts for the Debug builds' check of the run.
template <class Replay>
int StartOf(Board& board, Replay replay) {
  const StartBits bits(board);
  if (!QuickTestsApply(board, *bits)) return 0;
  const int start = replay(*bits);
  if (start > 0) PassedOver(board);
  return start;
}

// The same for a program with a memo: the replay passes over the digits the memo does, and a
// run that finds nothing leaves its digits in the memo as a full run would.
template <class Replay>
int StartOf(Board& board, DigitSkips& skips, Replay replay) {
  const unsigned skipped = SkippedDigits(skips);
  const int start = StartOf(board, [&](const BoardBits& bits) { return replay(bits, skipped); });
  if (start == kNoFinding) skips.Finish();
  return start;
}

}  // namespace

// 程序31: line totals at the start of each pass.
void Skyscraper(Board& board) {
  DigitSkips skips(board, 31);
  const int start = StartOf(board, skips, FirstSkyscraper);
  if (start == kNoFinding) return;
  CellTable& cells = board.cells;
  SlotCounter slots;
  for (int pass = kRowPass; pass <= kColumnPass; ++pass) {
    if (SearchAt(pass, 9, 9) < start) continue;
    const LineOrientation& o = kLineOrientations[pass];
    cells.Reopen();
    const TotalsTable totals = TotalsBy(cells, o.line_type);
    for (int l = 1; l <= 9; ++l) {
      for (int d = 1; d <= 9; ++d) {
        if (SearchAt(pass, l, d) < start) continue;
        if (skips.Skip(d) || totals.Record(l).a[d] != kTwoPlaces) continue;
        SkyscraperFrom(cells, o, totals, l, d, slots);
      }
    }
  }
  skips.Finish();
}

// 程序32: one pass pairing every row with every column; row and column totals taken once.
void TwoStringKite(Board& board) {
  DigitSkips skips(board, 32);
  const int start = StartOf(board, skips, FirstKite);
  if (start == kNoFinding) return;
  CellTable& cells = board.cells;
  SlotCounter slots;
  cells.Reopen();
  const TotalsTable rows = TotalsBy(cells, kUnitRow);
  const TotalsTable columns = TotalsBy(cells, kUnitColumn);
  cells.Reopen();
  for (int row = 1; row <= 9; ++row) {
    for (int d = 1; d <= 9; ++d) {
      if ((row - 1) * 9 + d - 1 < start) continue;
      if (skips.Skip(d) || rows.Record(row).a[d] != kTwoPlaces) continue;
      LinePlace p[2];
      ReadPlaces(cells, kRowLines, row, d, 2, p);
      if (p[0].box == p[1].box) continue;
      for (int column = 1; column <= 9; ++column) {
        if (columns.Record(column).a[d] != kTwoPlaces) continue;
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
    }
  }
  skips.Finish();
}

// 程序33: box totals once when the run begins, line totals at the start of each pass.
void TurbotFish(Board& board) {
  DigitSkips skips(board, 33);
  const int start = StartOf(board, skips, FirstTurbot);
  if (start == kNoFinding) return;
  CellTable& cells = board.cells;
  SlotCounter slots;
  cells.Reopen();
  const TotalsTable boxes = TotalsBy(cells, kUnitBox);
  for (int pass = kRowPass; pass <= kColumnPass; ++pass) {
    if (SearchAt(pass, 9, 9) < start) continue;
    const LineOrientation& o = kLineOrientations[pass];
    const TotalsTable totals = TotalsBy(cells, o.line_type);
    for (int l = 1; l <= 9; ++l) {
      for (int d = 1; d <= 9; ++d) {
        if (SearchAt(pass, l, d) < start) continue;
        if (skips.Skip(d) || totals.Record(l).a[d] != kTwoPlaces) continue;
        TurbotFishFrom(cells, o, boxes, l, d, slots);
      }
    }
  }
  skips.Finish();
}

// 程序34: every total taken once when the run begins. The ends of the line pair may share a box.
void TwoDigitChain(Board& board) {
  const int start = StartOf(board, FirstTwoDigitChain);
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
