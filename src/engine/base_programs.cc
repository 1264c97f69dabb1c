#include "engine/base_programs.h"

#include <bit>
#include <cassert>
#include <string_view>

#include "engine/candidate_index.h"

namespace shudu {

void LoadPuzzle(CellTable& cells, const PuzzleValues* values) {
  cells.Reopen();
  // Every field cleared: the numbers to 0, the texts to empty.
  for (int n = 1; n <= 81; ++n) {
    CellRecord& r = cells.Record(n);
    static_cast<NumericFields&>(r) = NumericFields{};
    for (int k = 0; k <= 9; ++k) {
      r.d[k].Clear();
      r.e[k].Clear();
      r.f[k].Clear();
    }
  }
  // Codes run 11 … 19, 21 … 99: after a code ending in 9 comes the next ten plus 1.
  int code = 11;
  for (int n = 1; n <= 81; ++n) {
    CellRecord& r = cells.Record(n);
    int v = values != nullptr ? (*values)[n - 1] : 0;
    if (v > 0) {
      for (int d = 1; d <= 9; ++d) r.a[d] = 1;
      r.c[0] = v;
      r.b[0] = 9;
      r.b[1] = 1;
    } else {
      r.b[1] = 2;
    }
    r.a[0] = code;
    r.c[2] = (n - 1) / 9 + 1;
    r.c[3] = (n - 1) % 9 + 1;
    code = code % 10 == 9 ? code + 2 : code + 1;
  }
  for (int box = 1; box <= 9; ++box) {
    int first = 27 * ((box - 1) / 3) + 3 * ((box - 1) % 3) + 1;
    for (int row = 0; row < 3; ++row) {
      for (int i = 0; i < 3; ++i) cells.Record(first + 9 * row + i).c[1] = box;
    }
  }
  cells.IndexUnits();
  for (int i = 1; i <= 9; ++i) {
    if (cells.FirstMatch(A(0), 11 * i)) cells.Mut()->c[4] = 1;
    if (cells.FirstMatch(A(0), 10 * i + (10 - i))) cells.Mut()->c[5] = 2;
  }
  cells.GoToRecord(73);  // cell 91 is the last one the diagonal step writes
}

namespace {

// Whether it wrote to the record.
bool Eliminate(CellRecord& r, int d, std::string_view pattern) {
  if (r.c[0] == 0 && r.a[d] == 0 && r.b[0] < 9) {
    r.a[d] = 1;
    r.b[0] += 1;
    r.f[1].SetDigit(d);
    r.d[d].Set(pattern);
    r.b[1] = 1;
    return true;
  }
  return false;
}

}  // namespace

void Propagate(CellTable& cells) {
  BoardCells written;
  Propagate(cells, written);
}

void Propagate(CellTable& cells, BoardCells& written) {
  written = {};
  const CellRecord& placed = cells.Cur();
  const int d = placed.c[0];
  const int code = placed.a[0];
  const int units[4] = {0, placed.c[1], placed.c[2], placed.c[3]};
  if (d <= 0 || d > 9) return;
  const std::string pattern = CodeText(code);
  if (cells.units_indexed() && !cells.filtered()) {
    // Every cell is visible and each visit changes only the cell visited, so the peers can be
    // visited straight from the unit index; the table is left as the last unit's search leaves it.
    for (int t = kUnitBox; t <= kUnitColumn; ++t) {
      const std::array<uint8_t, 9>& unit = kUnitGeometry.records[t][units[t]];
      unsigned wrote = 0;  // bit k: the unit's k-th record
      for (int k = 0; k < 9; ++k) {
        wrote |= static_cast<unsigned>(Eliminate(cells.Record(unit[k] + 1), d, pattern)) << k;
      }
      for (; wrote != 0; wrote &= wrote - 1) written.Add(unit[std::countr_zero(wrote)]);
    }
    cells.SearchToEnd(UnitKey(kUnitColumn), units[kUnitColumn]);
    return;
  }
  for (int t = kUnitBox; t <= kUnitColumn; ++t) {
    for (bool more = cells.FirstMatch(UnitKey(t), units[t]); more; more = cells.NextMatch()) {
      if (Eliminate(*cells.Mut(), d, pattern)) written.Add(cells.RecordNumber() - 1);
    }
  }
}

void PropagateAll(CellTable& cells) {
  for (int n = 1; n <= 81; ++n) {
    cells.GoToRecord(n);
    if (cells.Cur().c[0] > 0) {
      cells.Mut()->b[1] = 3;
      Propagate(cells);
    }
  }
}

bool NakedSingle(CellTable& cells) {
  // Record order shows every record: the first match is the first record with b0 = 8.
  int first = 0;
  for (int n = 1; n <= cells.size() && first == 0; ++n) {
    if (cells.Record(n).b[0] == 8) first = n;
  }
  return NakedSingleAt(cells, first);
}

bool NakedSingleAt(CellTable& cells, int first) {
  cells.Reopen();
  if (!cells.FirstMatchAt([](const CellRecord& r) { return r.b[0] == 8; }, first)) return false;
  CellRecord& r = *cells.Mut();
  int d = 1;
  while (d <= 9 && r.a[d] != 0) ++d;
  if (d > 9) return false;  // b0 out of step with the flags; nothing safe to place
  r.a[d] = 1;
  r.b[0] += 1;
  r.d[d].Set(CodeText(r.a[0]));
  r.c[0] = d;
  r.b[1] = 1;
  r.f[1].SetDigit(d);
  return true;
}

namespace {

// The first unit type (box, row, column) in which some digit has exactly one place, 0 if none.
// A unit type without such a digit has no unit total of 8, so its pass below makes no
// FirstMatch and places nothing: the search may start at this type. When there is none, the
// search only leaves the column view with its first record current.
int FirstTypeWithOnePlace(const CellTable& cells) {
  unsigned once[4][10] = {}, twice[4][10] = {};
  for (int n = 1; n <= 81; ++n) {
    const CellRecord& r = cells.Record(n);
    unsigned m = 0;
    for (int d = 1; d <= 9; ++d) m |= static_cast<unsigned>(r.a[d] == 0) << d;
    for (int t = kUnitBox; t <= kUnitColumn; ++t) {
      const int u = r.c[t];
      if (u < 1 || u > 9) return kUnitBox;  // no geometry: let the search itself decide
      twice[t][u] |= once[t][u] & m;
      once[t][u] |= m;
    }
  }
  for (int t = kUnitBox; t <= kUnitColumn; ++t) {
    for (int u = 1; u <= 9; ++u) {
      if ((once[t][u] & ~twice[t][u]) != 0) return t;
    }
  }
  return 0;
}

// Where the search below places its digit, found from the candidate masks in one pass: the first
// unit type, unit and digit (in that order) where the digit has exactly one place. Valid only on
// a board whose flags are all 0 or 1 and whose placed cells have every flag set (the table's
// invariants): a total of 8 then means one place, which is an empty cell, so the search's
// FirstMatch finds it. Returns false when the board is not so; `t` = 0 when no digit has one place.
bool FindOnePlace(const CandidateIndex& index, int& t, int& u, int& d) {
  if (!index.clean()) return false;
  t = 0;
  for (int type = kUnitBox; type <= kUnitColumn; ++type) {
    for (int unit = 1; unit <= 9; ++unit) {
      const unsigned once = index.OnePlace(type, unit);
      if (once != 0) {
        t = type;
        u = unit;
        d = std::countr_zero(once);
        return true;
      }
    }
  }
  return true;
}

void PlaceHiddenSingle(CellRecord& r, int t, int u, int d) {
  for (int x = 1; x <= 9; ++x) r.a[x] = 1;
  r.b[0] = 9;
  r.c[0] = d;
  r.d[d].Set(CodeText(r.a[0]));
  r.f[1].SetDigit(d);
  r.b[1] = 1;
  r.b[6] = u;
  r.b[7] = t;
}

// The unit-by-unit search itself, on the unit totals: for a board without the unit index or with
// flags that break the table's invariants.
bool HiddenSingleByTotals(CellTable& cells) {
  const int first_type = FirstTypeWithOnePlace(cells);
  if (first_type == 0) {
    cells.Reopen();
    cells.OrderBy(UnitKey(kUnitColumn));
    return false;
  }
  for (int t = first_type; t <= kUnitColumn; ++t) {
    cells.Reopen();
    cells.OrderBy(UnitKey(t));
    TotalsTable totals = cells.UnitTotals(UnitKey(t));
    for (int u = 1; u <= 9; ++u) {
      totals.GoToRecord(u);
      for (int d = 1; d <= 9; ++d) {
        if (totals.Cur().a[d] != 8) continue;
        if (!cells.FirstMatch(UnitKey(t), u,
                              [d](const CellRecord& r) { return r.c[0] == 0 && r.a[d] == 0; })) {
          continue;
        }
        PlaceHiddenSingle(*cells.Mut(), t, u, d);
        return true;
      }
    }
  }
  return false;
}

}  // namespace

bool HiddenSingle(CellTable& cells) {
  if (cells.units_indexed()) return HiddenSingle(cells, CandidateIndex(cells));
  return HiddenSingleByTotals(cells);
}

bool HiddenSingle(CellTable& cells, const CandidateIndex& index) {
  assert(index == CandidateIndex(cells) && "the index does not describe the table");
  int found_t = 0, found_u = 0, found_d = 0;
  if (cells.units_indexed() && FindOnePlace(index, found_t, found_u, found_d)) {
    // The unit-by-unit search makes its views, totals and searches only to reach this place;
    // it ends in the view of the type it stopped at, with the placed cell found by its search.
    cells.Reopen();
    if (found_t == 0) {
      cells.OrderBy(UnitKey(kUnitColumn));
      return false;
    }
    cells.OrderBy(UnitKey(found_t));
    const int d = found_d;
    const bool found = cells.FirstMatch(
        UnitKey(found_t), found_u, [d](const CellRecord& r) { return r.c[0] == 0 && r.a[d] == 0; });
    assert(found && "one place that is no empty cell");
    if (!found) return false;
    PlaceHiddenSingle(*cells.Mut(), found_t, found_u, d);
    return true;
  }
  return HiddenSingleByTotals(cells);
}

}  // namespace shudu
