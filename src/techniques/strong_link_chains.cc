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

void SkyscraperFrom(CellTable& cells, const LineOrientation& o, const UnitTotalsOf& totals, int l,
                    int d, SlotCounter& slots) {
  LinePlace p[2];
  ReadPlaces(cells, o, l, d, 2, p);
  MarkedPlaces base(kBaseMark);
  MarkedPlaces tried(kSecondMark);
  base.Mark(cells, p, 2);
  // The second lines come after L; lines before it were base lines already.
  for (int l2 = l + 1; l2 <= 9; ++l2) {
    if (totals.Total(l2, d) != kTwoPlaces) continue;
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
    const auto target = [d, cover_key, box1, cover1, box2, cover2](const CellRecord& r) {
      const int cover = FieldValue(r, cover_key);
      const bool target =
          (r.c[kUnitBox] == box1 && cover == cover1) || (r.c[kUnitBox] == box2 && cover == cover2);
      return target && Allows(r, d) && r.b[kBaseMark] == 0 && r.b[kSecondMark] == 0;
    };
    const auto remove = [&](CellRecord& r) { slots.Remove(&r, d, pattern, SlotWrite::kAppend); };
    if (cells.units_indexed()) {
      // The targets lie in the two boxes: each cell is written on its own, so visiting the
      // boxes' cells writes what the walk of the view does.
      const int boxes[2] = {box1, box2 != box1 ? box2 : 0};
      for (const int box : boxes) {
        if (box < 1 || box > 9) continue;
        for (const uint8_t record : kUnitGeometry.records[kUnitBox][box]) {
          CellRecord& r = cells.Record(record + 1);
          if (target(r)) remove(r);
        }
      }
    } else {
      cells.SetAll(remove, target);
    }
    slots.EndPattern();
  }
  tried.Clear(cells);
  base.Clear(cells);
}

// ----- 程序33 ---------------------------------------------------------------------------------

void TurbotFishFrom(CellTable& cells, const LineOrientation& o, const UnitTotalsOf& boxes, int l,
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
      if (boxes.Total(q.box, d) != kTwoPlaces) continue;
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
// The position of the search from line l and digit d in a run's pass.
int SearchAt(int pass, int l, int d) { return pass * 81 + (l - 1) * 9 + d - 1; }

// Whether the skyscraper search from line l and digit d removes anything.
bool SkyscraperRemoves(const BoardBits& bits, const FewPlaces& few, int t, int l, int d) {
  // The second lines come after L.
  const unsigned later = few.two[t][d] & ~((2u << l) - 1);
  if (later == 0) return false;
  const unsigned pm = few.Covers(t, l, d);
  const int c0 = LowBit(pm), c1 = HighBit(pm);
  const int p0_box = BoxAt(t, l, c0), p1_box = BoxAt(t, l, c1);
  if (p0_box == p1_box) return false;
  const int cover_type = t == kUnitRow ? kUnitColumn : kUnitRow;
  for (unsigned lines = later; lines != 0; lines &= lines - 1) {
    const int l2 = std::countr_zero(lines);
    const unsigned qm = few.Covers(t, l2, d);
    const int e0 = LowBit(qm), e1 = HighBit(qm);
    if (e0 != c0 && e1 != c1) continue;
    const int q0_box = BoxAt(t, l2, e0), q1_box = BoxAt(t, l2, e1);
    if (q0_box == q1_box || p0_box == q0_box || p1_box == q1_box) continue;
    BoardCells targets;
    if (c0 == e0) {
      targets = (CellsOf(kUnitBox, q1_box) & CellsOf(cover_type, c1)) |
                (CellsOf(kUnitBox, p1_box) & CellsOf(cover_type, e1));
    } else {
      targets = (CellsOf(kUnitBox, q0_box) & CellsOf(cover_type, c0)) |
                (CellsOf(kUnitBox, p0_box) & CellsOf(cover_type, e0));
    }
    targets = targets & bits.allows[d];
    if (targets.empty()) continue;
    // Spared: the places of L and of every second line taken up so far.
    targets = targets - bits.In(t, l, d);
    for (unsigned tried = few.two[t][d] & ((2u << l2) - 1) & ~((2u << l) - 1); tried != 0;
         tried &= tried - 1) {
      targets = targets - bits.In(t, std::countr_zero(tried), d);
    }
    if (!targets.empty()) return true;
  }
  return false;
}

int FirstSkyscraper(const BoardBits& bits, const FewPlaces& few, unsigned skipped) {
  return FirstFromTwoPlaces(
      few, skipped, 2, [&](int t, int l, int d) { return SkyscraperRemoves(bits, few, t, l, d); });
}

// Whether the kite search from row `row` and digit d removes anything.
bool KiteRemoves(const BoardBits& bits, const FewPlaces& few, int row, int d) {
  const unsigned pm = few.Covers(kUnitRow, row, d);
  const int p0_column = LowBit(pm), p1_column = HighBit(pm);
  const int p0_box = BoxOf(row, p0_column), p1_box = BoxOf(row, p1_column);
  if (p0_box == p1_box) return false;
  for (unsigned columns = few.two[kUnitColumn][d]; columns != 0; columns &= columns - 1) {
    const int column = std::countr_zero(columns);
    const unsigned qm = few.Covers(kUnitColumn, column, d);
    const int q0_row = LowBit(qm), q1_row = HighBit(qm);
    const int q0_box = BoxOf(q0_row, column), q1_box = BoxOf(q1_row, column);
    if (q0_box == q1_box) continue;
    // Two places are one cell when they have the same row and column.
    const auto linked = [row, column](int p_box, int p_column, int q_box, int q_row) {
      return p_box == q_box && (p_column != column || q_row != row);
    };
    int target_row, target_column;
    if (linked(p0_box, p0_column, q0_box, q0_row)) {
      target_row = q1_row, target_column = p1_column;
    } else if (linked(p1_box, p1_column, q1_box, q1_row)) {
      target_row = q0_row, target_column = p0_column;
    } else if (linked(p0_box, p0_column, q1_box, q1_row)) {
      target_row = q0_row, target_column = p1_column;
    } else if (linked(p1_box, p1_column, q0_box, q0_row)) {
      target_row = q1_row, target_column = p0_column;
    } else {
      continue;
    }
    if (bits.allows[d].Has(RecordAt(kUnitRow, target_row, target_column))) return true;
  }
  return false;
}

// Positions (row - 1) * 9 + d - 1.
int FirstKite(const BoardBits& bits, const FewPlaces& few, unsigned skipped) {
  return FirstFromTwoPlaces(few, skipped, 1,
                            [&](int, int l, int d) { return KiteRemoves(bits, few, l, d); });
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

// The lines of type t (bit u for line u) that meet cover line `cover` in one of the boxes
// `boxes` (bit b for box b) other than box `except`.
unsigned LinesThroughBoxes(int t, int cover, unsigned boxes, int except) {
  const int fixed = (cover - 1) / 3;
  unsigned lines = 0;
  for (int k = 0; k < 3; ++k) {
    const int box = t == kUnitRow ? 3 * k + fixed + 1 : 3 * fixed + k + 1;
    if (box != except && (boxes >> box & 1u) != 0) lines |= 7u << (3 * k + 1);
  }
  return lines;
}

// Whether the turbot fish search from line l and digit d removes anything.
bool TurbotRemoves(const BoardBits& bits, const FewPlaces& few, int t, int l, int d) {
  const unsigned pm = few.Covers(t, l, d);
  const int covers[2] = {LowBit(pm), HighBit(pm)};
  const int boxes[2] = {BoxAt(t, l, covers[0]), BoxAt(t, l, covers[1])};
  if (boxes[0] == boxes[1]) return false;
  const int records[2] = {RecordAt(t, l, covers[0]), RecordAt(t, l, covers[1])};
  const int cross_type = t == kUnitRow ? kUnitColumn : kUnitRow;
  for (int end = 0; end < 2; ++end) {
    BoardCells tried;
    // Q: a place of the end's cross line outside its box, in a box with two places.
    const unsigned q_lines = few.Covers(cross_type, covers[end], d) &
                             LinesThroughBoxes(t, covers[end], few.two[kUnitBox][d], boxes[end]);
    for (unsigned lines = q_lines; lines != 0; lines &= lines - 1) {
      const int q_line = std::countr_zero(lines);
      const int q_box = BoxAt(t, q_line, covers[end]);
      if (q_box == boxes[end] || !few.Two(kUnitBox, q_box, d)) continue;
      const int q = RecordAt(t, q_line, covers[end]);
      if (tried.Has(q)) continue;
      const int r = BoxPartner(bits, q, d);
      if (UnitOf(kUnitRow, r) == UnitOf(kUnitRow, q) ||
          UnitOf(kUnitColumn, r) == UnitOf(kUnitColumn, q) || r == records[0] || r == records[1]) {
        continue;
      }
      tried.Add(r);
      if (bits.allows[d].Has(RecordAt(t, UnitOf(t, r), covers[1 - end]))) return true;
    }
  }
  return false;
}

int FirstTurbot(const BoardBits& bits, const FewPlaces& few, unsigned skipped) {
  return FirstFromTwoPlaces(few, skipped, 2, [&](int t, int l, int d) {
    // Every pattern has its Q–R link in a box with two places.
    return few.two[kUnitBox][d] != 0 && TurbotRemoves(bits, few, t, l, d);
  });
}

// Whether the two-digit chain search from line l and digit d removes anything.
bool TwoDigitChainRemoves(const BoardBits& bits, const FewPlaces& few, int t, int l, int d) {
  const unsigned pm = few.Covers(t, l, d);
  const int covers[2] = {LowBit(pm), HighBit(pm)};
  const int boxes[2] = {BoxAt(t, l, covers[0]), BoxAt(t, l, covers[1])};
  const int records[2] = {RecordAt(t, l, covers[0]), RecordAt(t, l, covers[1])};
  const int cross_type = t == kUnitRow ? kUnitColumn : kUnitRow;
  for (int end = 0; end < 2; ++end) {
    const int other = records[1 - end];
    BoardCells tried;
    // Q lies outside the end's box, in a box with two places.
    const unsigned q_lines = few.Covers(cross_type, covers[end], d) &
                             LinesThroughBoxes(t, covers[end], few.two[kUnitBox][d], boxes[end]);
    for (unsigned lines = q_lines; lines != 0; lines &= lines - 1) {
      const int q_line = std::countr_zero(lines);
      const int q_box = BoxAt(t, q_line, covers[end]);
      const int q = RecordAt(t, q_line, covers[end]);
      if (q_box == boxes[end] || tried.Has(q) || q == records[0] || q == records[1] ||
          !few.Two(kUnitBox, q_box, d)) {
        continue;
      }
      BoardCells rest = bits.In(kUnitBox, q_box, d) - tried;
      rest.Remove(q);
      const int r = FirstByColumn(rest);
      tried.Add(q);
      if (r < 0) continue;
      tried.Add(r);
      const int r_cover = UnitOf(cross_type, r);
      const unsigned second = bits.open[r] & ~(1u << d) & bits.open[other];
      for (unsigned xs = second; xs != 0; xs &= xs - 1) {
        const int x = std::countr_zero(xs);
        if (!few.Two(cross_type, r_cover, x)) continue;
        BoardCells s_places =
            bits.In(cross_type, r_cover, x) - CellsOf(kUnitBox, UnitOf(kUnitBox, r));
        s_places.Remove(records[0]);
        s_places.Remove(records[1]);
        if (!s_places.empty() && SameUnit(s_places.First(), other)) return true;
      }
    }
  }
  return false;
}

int FirstTwoDigitChain(const BoardBits& bits, const FewPlaces& few) {
  return FirstFromTwoPlaces(few, 0, 2, [&](int t, int l, int d) {
    return few.two[kUnitBox][d] != 0 && TwoDigitChainRemoves(bits, few, t, l, d);
  });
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
