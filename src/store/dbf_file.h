#ifndef SHUDU_STORE_DBF_FILE_H_
#define SHUDU_STORE_DBF_FILE_H_

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "store/dbf_table.h"

namespace shudu {

// The outcome of reading or opening a table file: the table, no file at the path (Read only;
// not an error), or an error whose message names the file and what is wrong with it.
class [[nodiscard]] TableResult {
 public:
  enum class Status { kLoaded, kCreated, kNotFound, kError };

  static TableResult Loaded(DbfTable table) {
    return TableResult(Status::kLoaded, std::move(table));
  }
  static TableResult Created(DbfTable table) {
    return TableResult(Status::kCreated, std::move(table));
  }
  static TableResult NotFound() { return TableResult(Status::kNotFound, DbfTable()); }
  static TableResult Error(std::string message) {
    TableResult r(Status::kError, DbfTable());
    r.error_ = std::move(message);
    return r;
  }

  Status status() const { return status_; }
  bool ok() const { return status_ == Status::kLoaded || status_ == Status::kCreated; }
  bool created() const { return status_ == Status::kCreated; }
  bool not_found() const { return status_ == Status::kNotFound; }
  bool is_error() const { return status_ == Status::kError; }
  const std::string& error() const { return error_; }

  // The table; empty unless ok().
  const DbfTable& table() const& { return table_; }
  DbfTable& table() & { return table_; }
  DbfTable&& table() && { return std::move(table_); }

 private:
  TableResult(Status status, DbfTable table) : status_(status), table_(std::move(table)) {}

  Status status_;
  DbfTable table_;
  std::string error_;
};

class [[nodiscard]] WriteResult {
 public:
  static WriteResult Ok() { return WriteResult(""); }
  static WriteResult Error(std::string message) { return WriteResult(std::move(message)); }

  bool ok() const { return error_.empty(); }
  // Names the file and what went wrong; empty when ok().
  const std::string& error() const { return error_; }

 private:
  explicit WriteResult(std::string error) : error_(std::move(error)) {}
  std::string error_;
};

// Reads a whole table. A missing file gives not_found(). The header is checked against the
// fields and the file's size before any record is read, and every record's flag, numbers and
// texts are checked while reading; the first fault gives is_error(). The file is opened for
// reading only, so it is never changed.
TableResult ReadTable(const std::filesystem::path& path);

// Writes `table` to a new file beside `path` (a unique name ending in ".tmp-…"), flushes it to
// disk, checks that it holds what was meant, and renames it over `path`. On any failure `path`
// is left as it was and the temporary file is removed. Before anything is written, the schema
// is checked (CheckSchema) and every value must fit its field: a text must convert to GBK and
// take at most the field's width in GBK bytes, a number at most the width in decimal digits;
// nothing is cut to fit.
//
// The same table always gives the same bytes: the header's date of last update is always
// 2000-01-01, so rewriting an unchanged table leaves the file byte for byte as it was.
WriteResult WriteTable(const std::filesystem::path& path, const DbfTable& table);

// Reads `path`; when there is no file there, writes `default_table` to it and returns that
// (created()). A file that cannot be read is reported and left untouched. A file that lacks a
// field of `schema`, or has it with the other type, is an error naming the field; widths may
// differ (the file's own layout is kept and written back), and fields beyond the schema are
// kept. `default_table` must have `schema`.
TableResult OpenOrCreate(const std::filesystem::path& path, const Schema& schema,
                         const DbfTable& default_table);

// The check that OpenOrCreate makes on a table it read: the first field of `expected` that
// `table` lacks or holds with the other type, described; empty when all are there.
std::optional<std::string> MissingFields(const DbfTable& table, const Schema& expected);

}  // namespace shudu

#endif  // SHUDU_STORE_DBF_FILE_H_
