#ifndef SHUDU_TECHNIQUES_LINE_PLACES_H_
#define SHUDU_TECHNIQUES_LINE_PLACES_H_

// The places of one digit in a row or a column, for the programs that compare such places
// across lines (the strong-link chains and the skyscraper family).
//
// In a pass over rows the lines are the rows and a cell's cover line (its cross line) is its
// column; in a pass over columns the other way round.

#include "engine/cell_table.h"
#include "engine/finding.h"

namespace shudu {

struct LineOrientation {
  int line_type;  // kUnitRow or kUnitColumn
  Field line_key;
  Field cover_key;
};
inline constexpr LineOrientation kRowLines{kUnitRow, UnitKey(kUnitRow), UnitKey(kUnitColumn)};
inline constexpr LineOrientation kColumnLines{kUnitColumn, UnitKey(kUnitColumn), UnitKey(kUnitRow)};
// Rows first, then columns.
inline constexpr LineOrientation kLineOrientations[2] = {kRowLines, kColumnLines};

// One place of a digit. A place read past the end of a search (no record current) has every
// field 0: it lies in box 0, on line 0 and cover 0, and compares with other places by those
// values. No cell lies in box 0 or on line 0, so a target set named by such a place is empty.
struct LinePlace {
  int record = 0;
  int code = 0;
  int box = 0;
  int row = 0;
  int column = 0;
  int line = 0;
  int cover = 0;
  bool found() const { return record != 0; }
};

inline LinePlace PlaceOfRecord(const CellTable& cells, int record, const LineOrientation& o) {
  if (record == 0) return {};
  const CellRecord& r = cells.Record(record);
  return {record,
          r.a[0],
          r.c[kUnitBox],
          r.c[kUnitRow],
          r.c[kUnitColumn],
          FieldValue(r, o.line_key),
          FieldValue(r, o.cover_key)};
}

inline LinePlace CurrentPlace(const CellTable& cells, const LineOrientation& o) {
  return PlaceOfRecord(cells, cells.RecordNumber(), o);
}

// Reads the first `count` places of d in `line`, in the order of the active view (left to right
// in a row, top to bottom in a column on a unit-key or record-order view): a FirstMatch, then
// NextMatch. Cells that carry b<skip_mark> are passed over (skip_mark 0: none). Places the line
// no longer has read as all zero.
inline void ReadPlaces(CellTable& cells, const LineOrientation& o, int line, int d, int count,
                       LinePlace* out, int skip_mark = 0) {
  cells.FirstMatch(o.line_key, line, [d, skip_mark](const CellRecord& r) {
    return Allows(r, d) && (skip_mark == 0 || r.b[skip_mark] == 0);
  });
  for (int i = 0; i < count; ++i) {
    out[i] = CurrentPlace(cells, o);
    if (i + 1 < count) cells.NextMatch();
  }
}

// The cell where a line meets a cover line; null when either is 0.
inline CellRecord* CellAt(CellTable& cells, const LineOrientation& o, int line, int cover) {
  if (line < 1 || line > 9 || cover < 1 || cover > 9) return nullptr;
  const int code = o.line_type == kUnitRow ? 10 * line + cover : 10 * cover + line;
  return &cells.Record(RecordOfCode(code));
}

// Whether d has a place where a line meets a cover line (none when either is 0).
inline bool HoldsAt(CellTable& cells, const LineOrientation& o, int line, int cover, int d) {
  const CellRecord* cell = CellAt(cells, o, line, cover);
  return cell != nullptr && Allows(*cell, d);
}

// Whether some existing place among `places` has a place of d in `line` aligned with it. Every
// pattern that needs a place of `line` aligned with one of `places` (an alignment of real cells,
// not of two missing places) fails when this is false, so the search may pass the line over
// without reading its places.
inline bool MayAlign(CellTable& cells, const LineOrientation& o, int line, int d,
                     const LinePlace* places, int count) {
  for (int i = 0; i < count; ++i) {
    if (places[i].found() && HoldsAt(cells, o, line, places[i].cover, d)) return true;
  }
  return false;
}

// Two places see each other: same box, row or column. A missing place sees nothing.
inline bool Sees(const LinePlace& x, const LinePlace& y) {
  return x.found() && y.found() && (x.box == y.box || x.row == y.row || x.column == y.column);
}

// Sets b<mark> = 1 on the places that exist and remembers them, so that the mark can be taken off
// those cells again (the only cells that carry it).
class MarkedPlaces {
 public:
  explicit MarkedPlaces(int mark) : mark_(mark) {}
  void Mark(CellTable& cells, const LinePlace* places, int count) {
    for (int i = 0; i < count; ++i) Mark(cells, places[i].record);
  }
  void Mark(CellTable& cells, int record) {
    if (record == 0 || cells.Record(record).b[mark_] == 1) return;
    cells.Record(record).b[mark_] = 1;
    records_[size_++] = record;
  }
  void Clear(CellTable& cells) {
    for (int i = 0; i < size_; ++i) cells.Record(records_[i]).b[mark_] = 0;
    size_ = 0;
  }
  int size() const { return size_; }
  int record(int i) const { return records_[i]; }

 private:
  int mark_;
  int records_[81];  // the first size_ are in use
  int size_ = 0;
};

// Adds the codes of the places that exist to a pattern list.
inline void AddPlaces(PatternList& pattern, const LinePlace* places, int count) {
  for (int i = 0; i < count; ++i) {
    if (places[i].found()) pattern.Add(places[i].code);
  }
}

}  // namespace shudu

#endif  // SHUDU_TECHNIQUES_LINE_PLACES_H_
