/*
 * Loads a dBASE table into a DbfTable and stamps it with the state of the file it came from.
 * ReadTable reads all bytes through one descriptor, has ParseDbfLayout check them, and builds the
 * schema from the result. Only then does shapelib open the file, and ReadRecords decodes the
 * records one after another. The first fault ends the read with an error, and a partly filled
 * table is discarded.
 */
#include <fcntl.h>
#include <shapefil.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <memory>

#include "store/dbf_file.h"
#include "store/dbf_layout.h"
#include "store/file_util.h"
#include "store/gbk.h"
#include "store/shapelib_fd.h"

namespace shudu {
namespace {

// The header length is a 16-bit number.
constexpr uint64_t kMaxHeaderLength = 65535;

// Lets DbfPtr close the shapelib handle on every return path, including the error returns after
// opening.
struct DbfCloser {
  void operator()(DBFInfo* dbf) const { DBFClose(dbf); }
};
using DbfPtr = std::unique_ptr<DBFInfo, DbfCloser>;

// Bytes of a damaged field as they can be shown in a message.
std::string Shown(std::string_view bytes) {
  std::string out = "\"";
  for (unsigned char c : bytes) {
    // Quotes and backslashes are escaped too, so the closing quote in a message cannot be mistaken
    // for data.
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out + "\"";
}

std::string FieldAt(int record, const FieldSpec& field) {
  return "record " + std::to_string(record + 1) + ", field '" + field.name + "'";
}

// Decodes the records that shapelib hands out; `dbf` was checked against `layout`.
std::optional<std::string> ReadRecords(DBFHandle dbf, GbkCodec& codec, DbfTable& table) {
  const Schema& schema = table.schema();
  for (int r = 0; r < DBFGetRecordCount(dbf); ++r) {
    // The tuple points into a buffer that shapelib reuses, so a record is decoded completely
    // before the next one is requested.
    const char* tuple = DBFReadTuple(dbf, r);
    if (tuple == nullptr) return "record " + std::to_string(r + 1) + " cannot be read";
    if (tuple[0] != ' ' && tuple[0] != '*') {
      return "record " + std::to_string(r + 1) + " has the deletion flag " +
             Shown(std::string_view(tuple, 1)) + " (neither blank nor '*')";
    }
    int record = table.Append();
    // Deleted records are loaded with their flag rather than skipped, so record numbers in the
    // table match those in the file.
    table.SetDeleted(record, tuple[0] == '*');
    // Byte 0 is the deletion flag. With widths 10 and 5, the fields start at offsets 1 and 11.
    int offset = 1;
    for (int f = 0; f < table.field_count(); ++f) {
      const FieldSpec& field = schema[f];
      std::string_view raw(tuple + offset, field.width);
      offset += field.width;
      if (field.type == FieldType::kNumeric) {
        std::optional<int64_t> value = ParseDbfNumber(raw);
        if (!value) return FieldAt(r, field) + ": " + Shown(raw) + " is not an integer";
        table.SetNumber(record, f, *value);
      } else {
        // Some writers pad with NUL rather than blanks.
        size_t end = raw.find_last_not_of(std::string_view(" \0", 2));
        // A field holding only padding becomes an empty text; leading blanks are kept.
        raw = end == std::string_view::npos ? std::string_view() : raw.substr(0, end + 1);
        std::optional<std::string> text = codec.ToUtf8(raw);
        if (!text) return FieldAt(r, field) + ": " + Shown(raw) + " is not GBK text";
        table.SetText(record, f, *text);
      }
    }
  }
  return std::nullopt;
}

}  // namespace

TableResult ReadTable(const std::filesystem::path& path) {
  // The type is checked before the file is opened: opening a FIFO for reading waits for a
  // writer. O_NONBLOCK covers a file swapped for one in between.
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return TableResult::NotFound();
    return TableResult::Error(FileError(path, "cannot be examined: " + ErrnoText(errno)));
  }
  if (!S_ISREG(st.st_mode)) return TableResult::Error(FileError(path, NotRegularFile(st.st_mode)));
  UniqueFd fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) {
    // The file may vanish between stat and open; that still counts as not found, not as an error.
    if (errno == ENOENT) return TableResult::NotFound();
    return TableResult::Error(FileError(path, "cannot be opened: " + ErrnoText(errno)));
  }
  // Refills st from the open descriptor, so the size and time used below belong to the file being
  // read, even if path now names another.
  if (fstat(fd.get(), &st) != 0) {
    return TableResult::Error(FileError(path, "cannot be examined: " + ErrnoText(errno)));
  }
  if (!S_ISREG(st.st_mode)) return TableResult::Error(FileError(path, NotRegularFile(st.st_mode)));

  uint64_t size = static_cast<uint64_t>(st.st_size);
  std::string bytes;
  if (!ReadWhole(fd.get(), size, bytes)) {
    return TableResult::Error(FileError(path, "cannot be read: " + ErrnoText(errno)));
  }
  // The hash covers the same bytes that the layout check sees, which ties the stamp to the content
  // that was checked.
  FileStamp stamp{true, size, StampTime(st), HashBytes(bytes)};
  std::string_view head = std::string_view(bytes).substr(0, std::min(size, kMaxHeaderLength));
  // back() must not be called on an empty string; ParseDbfLayout then reports the size of 0.
  char last = size > 0 ? bytes.back() : 0;
  DbfLayout layout;
  if (std::optional<std::string> fault =
          ParseDbfLayout(head, size, static_cast<uint8_t>(last), &layout)) {
    return TableResult::Error(FileError(path, *fault));
  }
  // shapelib counts records in an int, and the comparison below casts to int, so larger counts are
  // refused here.
  if (layout.record_count > static_cast<uint32_t>(INT_MAX)) {
    return TableResult::Error(FileError(path, "holds too many records"));
  }

  GbkCodec codec;
  if (std::optional<std::string> fault = codec.error()) {
    return TableResult::Error(FileError(path, "cannot be read: " + *fault));
  }
  Schema schema;
  // Keeps the order and widths of the file's descriptors, because ReadRecords finds each field by
  // adding up the widths before it.
  for (const DbfFieldLayout& f : layout.fields) {
    std::optional<std::string> name = codec.ToUtf8(f.raw_name);
    if (!name) {
      return TableResult::Error(FileError(
          path, "field " + std::to_string(schema.size() + 1) + " has a name that is not GBK"));
    }
    schema.push_back(FieldSpec{*name, f.type == 'N' ? FieldType::kNumeric : FieldType::kCharacter,
                               f.width, f.decimals});
  }
  if (std::optional<std::string> fault = CheckSchema(schema)) {
    return TableResult::Error(FileError(path, "has a layout this program cannot keep: " + *fault));
  }

  // shapelib goes through this same descriptor, so its position must be back at the start.
  if (lseek(fd.get(), 0, SEEK_SET) != 0) {
    return TableResult::Error(FileError(path, "cannot be read: " + ErrnoText(errno)));
  }
  SAHooks hooks = ShapelibFdHooks();
  // The name is made from the descriptor, not from path. As dbf is declared after fd and hooks, it
  // is destroyed before them, while both are still usable.
  DbfPtr dbf(DBFOpenLL(ShapelibNameForFd(fd.get()).c_str(), "rb", &hooks));
  if (!dbf) return TableResult::Error(FileError(path, "cannot be opened as a dBASE table"));
  // shapelib reads the header again; a file replaced in between must not slip through.
  if (DBFGetRecordCount(dbf.get()) != static_cast<int>(layout.record_count) ||
      DBFGetFieldCount(dbf.get()) != static_cast<int>(layout.fields.size()) ||
      dbf->nRecordLength != layout.record_length || dbf->nHeaderLength != layout.header_length) {
    return TableResult::Error(FileError(path, "changed while it was being read"));
  }

  DbfTable table(std::move(schema));
  if (std::optional<std::string> fault = ReadRecords(dbf.get(), codec, table)) {
    return TableResult::Error(FileError(path, *fault));
  }
  TableResult loaded = TableResult::Loaded(std::move(table));
  // A caller that changes the table can hand this stamp to WriteTable to detect a change made by
  // another writer.
  loaded.set_stamp(stamp);
  return loaded;
}

}  // namespace shudu
