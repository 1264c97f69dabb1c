/*
 * Keeps sudoku puzzles as table records with one numeric field per cell code, for a library of
 * many records and an entry grid of one. A cell is reached by a two-digit code that names its
 * field, or, when whole grids are copied, by a position 1 … 81 that CodeOfRecord turns into such a
 * code. Edits change the table in memory; Save() writes it through SaveChecked, which both classes
 * share and which carries the file stamp from one save to the next.
 */
#include "library/puzzle_library.h"

#include <algorithm>
#include <climits>

#include "library/starter_puzzles.h"

namespace shudu {

std::string CellFieldName(int code) { return "xy" + std::to_string(code); }

// Codes 11 to 99 give 89 fields: the 81 cells and the eight gap codes 20, 30 … 90.
Schema CellFields() {
  Schema fields;
  for (int code = 11; code <= 99; ++code) fields.push_back(NumericField(CellFieldName(code), 1));
  return fields;
}

// ----- PuzzleLibrary -------------------------------------------------------------------------

Schema PuzzleLibrary::TableSchema() {
  Schema s = {
      CharacterField("aa1", 1),  NumericField("编号", 3),   NumericField("已知数", 2),
      NumericField("完成数", 2), CharacterField("难度", 6), CharacterField("技巧名称", 30),
      NumericField("级别", 3),
  };
  Schema cells = CellFields();
  s.insert(s.end(), cells.begin(), cells.end());
  return s;
}

DbfTable PuzzleLibrary::DefaultTable() {
  PuzzleLibrary library;
  for (size_t i = 0; i < StarterPuzzles().size(); ++i) {
    int r = library.Append();
    PuzzleValues v{};
    for (int n = 0; n < 81; ++n) v[n] = StarterPuzzles()[i][n] - '0';
    library.SetValues(r, v);
    library.table().SetNumber(r, "编号", static_cast<int64_t>(i + 1));
    // Counts what SetValues has just stored, so it has to follow that call.
    library.table().SetNumber(r, "已知数", library.CountGivens(r));
  }
  library.SetMark(0);
  return library.table();
}

std::optional<int> PuzzleLibrary::Marked() const {
  for (int r = 0; r < size(); ++r) {
    if (table_.Text(r, "aa1") == "*") return r;
  }
  return std::nullopt;
}

void PuzzleLibrary::SetMark(std::optional<int> record) {
  // An empty optional equals no index, so passing none clears every mark.
  for (int r = 0; r < size(); ++r) table_.SetText(r, "aa1", record == r ? "*" : "");
}

namespace {

// A stored cell value as an int; one beyond the int range stays out of range.
int CellValue(int64_t stored) {
  // Clamped before the cast: 4294967301 would otherwise narrow to 5 and pass for a valid digit;
  // here it becomes 2147483647.
  return static_cast<int>(std::clamp<int64_t>(stored, INT_MIN, INT_MAX));
}

}  // namespace

PuzzleValues PuzzleLibrary::Values(int record) const {
  PuzzleValues v{};
  for (int n = 1; n <= 81; ++n) {
    v[n - 1] = CellValue(table_.Number(record, CellFieldName(CodeOfRecord(n))));
  }
  return v;
}

void PuzzleLibrary::SetValues(int record, const PuzzleValues& values) {
  for (int n = 1; n <= 81; ++n) {
    table_.SetNumber(record, CellFieldName(CodeOfRecord(n)), values[n - 1]);
  }
}

int PuzzleLibrary::CountGivens(int record) const {
  int n = 0;
  for (int code = 11; code <= 99; ++code) {
    if (table_.Number(record, CellFieldName(code)) != 0) ++n;
  }
  return n;
}

void PuzzleLibrary::RemoveBlankRecords() {
  for (int r : table_.VisibleRecords()) {
    // Flagging here and removing once after the loop keeps the record indexes valid while it runs.
    if (table_.Number(r, "编号") == 0) table_.SetDeleted(r);
  }
  table_.RemoveDeleted();
}

void PuzzleLibrary::Remove(int record) {
  table_.SetDeleted(record);
  table_.RemoveDeleted();
}

namespace {

WriteResult SaveChecked(const std::filesystem::path& path, const DbfTable& table,
                        std::optional<FileStamp>& stamp) {
  if (path.empty()) return WriteResult::Ok();
  WriteResult r = WriteTable(path, table, stamp ? &*stamp : nullptr);
  // The next save has to compare against the file just written; with the old stamp it would take
  // its own write for a conflict.
  if (r.ok() && stamp) stamp = r.stamp();
  return r;
}

}  // namespace

WriteResult PuzzleLibrary::Save() { return SaveChecked(path_, table_, stamp_); }

int NextPuzzleNumber(int64_t last) {
  if (last < 1) return 1;
  // Tested before the cast, so 998 gives 999 and a value beyond the int range never reaches the
  // conversion.
  if (last >= 999) return 100;
  return static_cast<int>(last) + 1;
}

// ----- EntryGrid -----------------------------------------------------------------------------

Schema EntryGrid::TableSchema() { return CellFields(); }

DbfTable EntryGrid::DefaultTable() {
  DbfTable t(TableSchema());
  t.Append();
  return t;
}

EntryGrid::EntryGrid(DbfTable table, std::filesystem::path path, std::optional<FileStamp> stamp)
    : table_(std::move(table)), path_(std::move(path)), stamp_(stamp) {
  // The grid is one record; a file without one gets it.
  if (table_.VisibleRecords().empty()) table_.Append();
}

// Needs at least one visible record, since front() of an empty list is undefined; both
// constructors provide one.
int EntryGrid::Value(int code) const {
  return CellValue(table_.Number(table_.VisibleRecords().front(), CellFieldName(code)));
}

void EntryGrid::SetValue(int code, int value) {
  table_.SetNumber(table_.VisibleRecords().front(), CellFieldName(code), value);
}

PuzzleValues EntryGrid::Values() const {
  PuzzleValues v{};
  for (int n = 1; n <= 81; ++n) v[n - 1] = Value(CodeOfRecord(n));
  return v;
}

int EntryGrid::CountGivens() const {
  int n = 0;
  for (int code = 11; code <= 99; ++code) {
    if (Value(code) != 0) ++n;
  }
  return n;
}

void EntryGrid::Clear() {
  // Covers the gap fields too, so CountGivens returns 0 afterwards.
  for (int code = 11; code <= 99; ++code) SetValue(code, 0);
}

WriteResult EntryGrid::Save() { return SaveChecked(path_, table_, stamp_); }

}  // namespace shudu
