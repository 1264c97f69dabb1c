#ifndef SHUDU_TECHNIQUES_FISH_PLACES_H_
#define SHUDU_TECHNIQUES_FISH_PLACES_H_

#include "engine/cell_table.h"
#include "engine/finding.h"

namespace shudu {

// The cover (cross) line type of a base line type: columns for rows, rows for columns.
constexpr int CoverType(int base_type) { return base_type == kUnitRow ? kUnitColumn : kUnitRow; }

// One place of the digit in a base line, read from the current cell. Past the end of a search
// no cell is current and every field reads 0: such a place lies on cover line 0 and in box 0.
struct Place {
  int record;
  int code;
  int cover;
  int box;
};

inline Place CurrentPlace(const CellTable& cells, Field cover_key) {
  const CellRecord& r = cells.Cur();
  return {cells.RecordNumber(), r.a[0], FieldValue(r, cover_key), r.c[1]};
}

// Names a place in a pattern list. A place read past the end of a search is no cell and adds
// no code, so a list never holds "00".
inline void AddPlace(PatternList& pattern, const Place& place) {
  if (place.record != 0) pattern.Add(place.code);
}

}  // namespace shudu

#endif  // SHUDU_TECHNIQUES_FISH_PLACES_H_
