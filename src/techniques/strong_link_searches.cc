// The table searches of the strong-link chains from one base line l and digit d in one
// orientation (see strong_link_chains.cc for the family and its runs): the skyscraper (程序31),
// the turbot fish (程序33) and the two-digit chain (程序34).
#include "engine/finding.h"
#include "techniques/line_places.h"
#include "techniques/place_bits.h"
#include "techniques/strong_link_chains.h"

namespace shudu::strong_link_chain {
namespace {

// Scratch marks: b7 on the places of the base line, b6 on the places of the second lines tried
// (skyscraper), b5 on the cells tried for one end (turbot fish, two-digit chain).
constexpr int kBaseMark = 7;
constexpr int kSecondMark = 6;
constexpr int kTriedMark = 5;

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

}  // namespace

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

}  // namespace shudu::strong_link_chain
