#ifndef SHUDU_LIBRARY_PUZZLE_LIBRARY_H_
#define SHUDU_LIBRARY_PUZZLE_LIBRARY_H_

#include <filesystem>
#include <optional>
#include <string>

#include "engine/base_programs.h"
#include "store/dbf_file.h"
#include "store/dbf_table.h"

namespace shudu {

// The field named "xy" followed by a cell code (xy11 … xy99, and the gap codes xy20 … xy90).
std::string CellFieldName(int code);

// Fields xy11 … xy99 in code order without gaps, as the save's count and copy loops walk them.
Schema CellFields();

// The puzzle library (表21): the user's puzzles in the order they were added, one of them
// marked "*" in aa1 as the current puzzle. Every change is written to the file at once when the
// library has a path (Save()).
class PuzzleLibrary {
 public:
  static constexpr char kTableName[] = "表21";
  static Schema TableSchema();
  // The starter library that a first start creates: puzzle 1 marked.
  static DbfTable DefaultTable();

  PuzzleLibrary() : table_(TableSchema()) {}
  // With `stamp` (the file as it was read), every save first checks that the file is still
  // what was read (WriteTable); without one the file is written without the check.
  explicit PuzzleLibrary(DbfTable table, std::filesystem::path path = {},
                         std::optional<FileStamp> stamp = std::nullopt)
      : table_(std::move(table)), path_(std::move(path)), stamp_(stamp) {}

  DbfTable& table() { return table_; }
  const DbfTable& table() const { return table_; }
  const std::filesystem::path& path() const { return path_; }
  int size() const { return table_.record_count(); }
  bool empty() const { return size() == 0; }

  // The first record carrying the mark "*", if any.
  std::optional<int> Marked() const;
  // Puts the mark on `record` only (none: no record marked).
  void SetMark(std::optional<int> record);

  // The 81 values of a record in record order of the cells; a file may hold values outside
  // 0 … 9 (CheckPuzzle finds them).
  PuzzleValues Values(int record) const;
  void SetValues(int record, const PuzzleValues& values);
  // Non-zero cell fields of a record.
  int CountGivens(int record) const;

  // As stored; a file with a wider field may hold any number, even 0 or a negative one.
  int64_t Number(int record) const { return table_.Number(record, "编号"); }

  // Drops the records numbered 0, which a save and an import drop first as blank records (the
  // grid appends them so). No number this program gives is 0 (NextPuzzleNumber).
  void RemoveBlankRecords();

  // Appends a blank record and returns its index.
  int Append() { return table_.Append(); }
  void Remove(int record);

  // Writes the table atomically to its file (nothing to do without a path). A conflict()
  // leaves the file and the remembered stamp as they were: every later save reports it too.
  WriteResult Save();

 private:
  DbfTable table_;
  std::filesystem::path path_;
  std::optional<FileStamp> stamp_;
};

// The number a puzzle appended after one numbered `last` gets: the next one, 100 after 999 (the
// field holds three digits) and after any larger number a wider field of another file may hold,
// 1 after 0 or a negative number. Never 0 or negative: a save drops records numbered 0.
int NextPuzzleNumber(int64_t last);

// The entry grid (表1): one record of cell fields that the entry boxes edit.
class EntryGrid {
 public:
  static constexpr char kTableName[] = "表1";
  static Schema TableSchema();
  static DbfTable DefaultTable();  // one record, every cell 0

  EntryGrid() : table_(DefaultTable()) {}
  explicit EntryGrid(DbfTable table, std::filesystem::path path = {},
                     std::optional<FileStamp> stamp = std::nullopt);

  DbfTable& table() { return table_; }
  const DbfTable& table() const { return table_; }

  int Value(int code) const;
  void SetValue(int code, int value);
  PuzzleValues Values() const;
  int CountGivens() const;
  void Clear();

  WriteResult Save();

 private:
  DbfTable table_;
  std::filesystem::path path_;
  std::optional<FileStamp> stamp_;
};

}  // namespace shudu

#endif  // SHUDU_LIBRARY_PUZZLE_LIBRARY_H_
