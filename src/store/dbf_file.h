#ifndef SHUDU_STORE_DBF_FILE_H_
#define SHUDU_STORE_DBF_FILE_H_

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "store/dbf_table.h"

namespace shudu {

// What a table file held when this program last read or wrote it. A rewrite compares it with
// the file it is about to replace, so that a change made meanwhile by someone else is never
// overwritten unseen. `exists` false: there was no file.
struct FileStamp {
  bool exists = false;
  uint64_t size = 0;
  int64_t mtime_ns = 0;
  uint64_t hash = 0;  // 64-bit FNV-1a of the bytes

  bool operator==(const FileStamp&) const = default;
};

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
  // The file as it was read (or created); `exists` false for not_found().
  const FileStamp& stamp() const { return stamp_; }
  void set_stamp(const FileStamp& stamp) { stamp_ = stamp; }

  // The table; empty unless ok().
  const DbfTable& table() const& { return table_; }
  DbfTable& table() & { return table_; }
  DbfTable&& table() && { return std::move(table_); }

 private:
  TableResult(Status status, DbfTable table) : status_(status), table_(std::move(table)) {}

  Status status_;
  DbfTable table_;
  std::string error_;
  FileStamp stamp_;
};

class [[nodiscard]] WriteResult {
 public:
  static WriteResult Ok(FileStamp stamp = {}) {
    WriteResult r("");
    r.stamp_ = stamp;
    return r;
  }
  static WriteResult Error(std::string message) { return WriteResult(std::move(message)); }
  // The file changed since it was read; it was left as the other writer left it.
  static WriteResult Conflict(std::string message) {
    WriteResult r(std::move(message));
    r.conflict_ = true;
    return r;
  }

  bool ok() const { return error_.empty(); }
  bool conflict() const { return conflict_; }
  // Names the file and what went wrong; empty when ok().
  const std::string& error() const { return error_; }
  // The file as written; set when ok() and something was written.
  const FileStamp& stamp() const { return stamp_; }

 private:
  explicit WriteResult(std::string error) : error_(std::move(error)) {}
  std::string error_;
  bool conflict_ = false;
  FileStamp stamp_;
};

// Reads a whole table. A missing file gives not_found(). The header is checked against the
// fields and the file's size before any record is read, and every record's flag, numbers and
// texts are checked while reading; the first fault gives is_error(). The file is opened for
// reading only, so it is never changed. A FIFO, device or folder is refused without being
// opened for reading, so that nothing blocks; a symbolic link is followed.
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
//
// With `expected` (the stamp of the read the change was made on), the file at `path` must
// still be what was read: when its size, modification time or bytes differ (or it appeared or
// vanished), nothing is renamed over it and the result is a conflict(); the caller reads the
// file again and applies its change anew, or reports the conflict. A symbolic link at `path`
// is written through: its target is replaced, the link stays. Only a regular file is replaced.
WriteResult WriteTable(const std::filesystem::path& path, const DbfTable& table,
                       const FileStamp* expected = nullptr);

// The stamp of the file at `path` now (not exists when there is none); empty on a read error.
std::optional<FileStamp> StampOf(const std::filesystem::path& path);

// `path` with its symbolic links followed to the file they name (which need not exist yet).
std::filesystem::path WriteTarget(const std::filesystem::path& path);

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
