/*
 * Converts the board's cell table and scratch matrix to tables, and the cell table back.
 * NumericColumns is the one list behind the schemas, the writers and the reader, so a column added
 * there reaches all of them. Writing goes by field position and relies on the schema order;
 * reading goes by field name, so a file with other or fewer fields can still be read.
 */
#include "session/board_store.h"

#include <string>

namespace shudu {

namespace {

// Numeric fields of a record, as (name, field) pairs in table order.
struct NumericColumn {
  std::string name;
  Field field;
  int width;
};

// Gives 30 columns: a0 … a9, b0 … b8, c0 … c5 and g1 … g5. The order matters, because the writers
// use the index in this list as the field position.
std::vector<NumericColumn> NumericColumns() {
  std::vector<NumericColumn> cols;
  for (int i = 0; i <= 9; ++i) cols.push_back({"a" + std::to_string(i), A(i), i == 0 ? 3 : 2});
  for (int i = 0; i <= 8; ++i) cols.push_back({"b" + std::to_string(i), B(i), 3});
  for (int i = 0; i <= 5; ++i) cols.push_back({"c" + std::to_string(i), C(i), 3});
  for (int i = 1; i <= 5; ++i) cols.push_back({"g" + std::to_string(i), G(i), 3});
  return cols;
}

Schema NumericSchema() {
  Schema s;
  for (const NumericColumn& c : NumericColumns()) s.push_back(NumericField(c.name, c.width));
  return s;
}

}  // namespace

Schema CellTableSchema() {
  Schema s = NumericSchema();
  for (int i = 1; i <= 9; ++i) s.push_back(CharacterField("d" + std::to_string(i), kPatternWidth));
  for (int i = 1; i <= 9; ++i) s.push_back(CharacterField("e" + std::to_string(i), kSlotWidth));
  for (int i = 1; i <= 9; ++i) s.push_back(CharacterField("f" + std::to_string(i), kSlotWidth));
  return s;
}

Schema ScratchMatrixSchema() { return NumericSchema(); }

DbfTable CellTableToDbf(const CellTable& cells) {
  DbfTable t(CellTableSchema());
  std::vector<NumericColumn> cols = NumericColumns();
  for (int n = 1; n <= cells.size(); ++n) {
    const CellRecord& r = cells.Record(n);
    int row = t.Append();
    for (size_t i = 0; i < cols.size(); ++i) {
      t.SetNumber(row, static_cast<int>(i), FieldValue(r, cols[i].field));
    }
    // The text fields follow the 30 numeric ones, so d1 … d9 land at positions 30 … 38, e at 39 …
    // 47 and f at 48 … 56. These loops must keep the order of CellTableSchema.
    int field = static_cast<int>(cols.size());
    for (int i = 1; i <= 9; ++i) t.SetText(row, field++, r.d[i].view());
    for (int i = 1; i <= 9; ++i) t.SetText(row, field++, r.e[i].view());
    for (int i = 1; i <= 9; ++i) t.SetText(row, field++, r.f[i].view());
  }
  return t;
}

DbfTable ScratchMatrixToDbf(const ScratchMatrix& matrix) {
  DbfTable t(ScratchMatrixSchema());
  std::vector<NumericColumn> cols = NumericColumns();
  for (int n = 1; n <= matrix.size(); ++n) {
    int row = t.Append();
    for (size_t i = 0; i < cols.size(); ++i) {
      t.SetNumber(row, static_cast<int>(i), FieldValue(matrix.Record(n), cols[i].field));
    }
  }
  return t;
}

void CellTableFromDbf(const DbfTable& table, CellTable& cells) {
  std::vector<NumericColumn> cols = NumericColumns();
  std::vector<int> rows = table.VisibleRecords();
  // Stops at the shorter of the two: surplus rows are ignored, and cells without a row keep what
  // they held.
  for (int n = 1; n <= cells.size() && n <= static_cast<int>(rows.size()); ++n) {
    CellRecord& r = cells.Record(n);
    for (const NumericColumn& c : cols) {
      // A field the file lacks is skipped, which leaves the cell's present value in place.
      if (auto f = table.FieldIndex(c.name)) {
        FieldRef(r, c.field) = static_cast<int>(table.Number(rows[n - 1], *f));
      }
    }
    for (int i = 1; i <= 9; ++i) {
      if (auto f = table.FieldIndex("d" + std::to_string(i)))
        r.d[i].Set(table.Text(rows[n - 1], *f));
      if (auto f = table.FieldIndex("e" + std::to_string(i)))
        r.e[i].Set(table.Text(rows[n - 1], *f));
      if (auto f = table.FieldIndex("f" + std::to_string(i)))
        r.f[i].Set(table.Text(rows[n - 1], *f));
    }
  }
}

}  // namespace shudu
