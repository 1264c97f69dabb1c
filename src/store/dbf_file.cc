/*
 * Opens a table file and checks it against the fields the caller needs, or creates it from a
 * default table. Only a not-found result from ReadTable leads to WriteTable; a read error or a
 * fault from MissingFields is returned, so a damaged file is not replaced by defaults.
 */
#include "store/dbf_file.h"

#include "store/file_util.h"

namespace shudu {
namespace {

const char* TypeName(FieldType type) {
  return type == FieldType::kNumeric ? "numeric" : "character";
}

}  // namespace

std::optional<std::string> MissingFields(const DbfTable& table, const Schema& expected) {
  for (const FieldSpec& want : expected) {
    std::optional<int> field = table.FieldIndex(want.name);
    if (!field) return "the field '" + want.name + "' is missing";
    FieldType got = table.schema()[*field].type;
    if (got != want.type) {
      return "the field '" + want.name + "' is " + TypeName(got) + ", not " + TypeName(want.type);
    }
  }
  return std::nullopt;
}

TableResult OpenOrCreate(const std::filesystem::path& path, const Schema& schema,
                         const DbfTable& default_table) {
  if (default_table.schema() != schema) {
    return TableResult::Error(
        FileError(path, "the default table given for it does not have the table's fields"));
  }
  TableResult read = ReadTable(path);
  if (read.is_error()) return read;
  if (read.ok()) {
    if (std::optional<std::string> fault = MissingFields(read.table(), schema)) {
      return TableResult::Error(FileError(path, *fault));
    }
    return read;
  }
  // A stamp with exists false tells WriteTable that no file may be there, so one that appeared
  // since the read causes a conflict.
  const FileStamp none;
  WriteResult written = WriteTable(path, default_table, &none);
  if (!written.ok()) return TableResult::Error(written.error());
  TableResult created = TableResult::Created(default_table);
  // Lets a later rewrite compare against the file just created.
  created.set_stamp(written.stamp());
  return created;
}

}  // namespace shudu
