#ifndef SHUDU_STORE_DBF_TABLE_H_
#define SHUDU_STORE_DBF_TABLE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace shudu {

// A dBASE table held whole in memory. Field names and texts are UTF-8 here and GBK (code page
// 936) on disk, so the 10-byte limit of a dBASE field name counts GBK bytes: "技巧名称" takes 8
// and fits. Every numeric field of this system holds an integer, so numbers are int64_t.
//
// On disk (see dbf_file.h):
//
//   offset 0   version 0x03 | date YY MM DD | record count (u32 LE) | header length (u16 LE)
//              | record length (u16 LE) | 17 zero bytes | LDID 0x7A at 29 | 2 zero bytes
//   offset 32  one 32-byte descriptor per field: name (11 bytes, NUL padded) | type 'C' or 'N'
//              | 4 zero bytes | width | decimals | 14 zero bytes
//              then 0x0D
//   header     records of record-length bytes: flag (' ' live, '*' deleted) | field bytes;
//   length     texts GBK padded with blanks, numbers right-aligned decimal text
//              then 0x1A

enum class FieldType { kCharacter, kNumeric };

struct FieldSpec {
  std::string name;  // UTF-8
  FieldType type = FieldType::kCharacter;
  int width = 1;  // in bytes on disk (GBK bytes for texts)
  int decimals = 0;

  bool operator==(const FieldSpec&) const = default;
};

using Schema = std::vector<FieldSpec>;

FieldSpec CharacterField(std::string name, int width);
FieldSpec NumericField(std::string name, int width, int decimals = 0);

// Checks that a schema can be stored: at least one field; each name 1 to 10 GBK bytes with no
// blank or control character, and unique (ASCII letters compare case-insensitively, as dBASE
// names do); character widths 1..254, numeric widths 1..20 with room for their decimals.
// Returns a description of the first fault.
std::optional<std::string> CheckSchema(const Schema& schema);

// The records of one table. Records marked deleted stay, flag and values kept, until
// RemoveDeleted(); whoever shows a table hides them (VisibleRecords()).
//
// Records and fields are addressed by index; fields also by name. An index out of range, an
// unknown field name or a number read from a text field (and the reverse) is a programming
// error and throws std::out_of_range or std::logic_error naming the field.
class DbfTable {
 public:
  using Value = std::variant<int64_t, std::string>;

  DbfTable() = default;
  explicit DbfTable(Schema schema);

  const Schema& schema() const { return schema_; }
  int field_count() const { return static_cast<int>(schema_.size()); }
  // ASCII letters compare case-insensitively: a file written elsewhere may say "XY11".
  std::optional<int> FieldIndex(std::string_view name) const;
  bool HasField(std::string_view name) const { return FieldIndex(name).has_value(); }

  int record_count() const { return static_cast<int>(records_.size()); }
  // Appends a blank record (numbers 0, texts empty) and returns its index.
  int Append();
  bool IsDeleted(int record) const;
  void SetDeleted(int record, bool deleted = true);
  // Indexes of the records not marked deleted, in record order.
  std::vector<int> VisibleRecords() const;
  // Drops the records marked deleted; the others keep their order.
  void RemoveDeleted();
  void Clear() { records_.clear(); }

  int64_t Number(int record, std::string_view field) const;
  int64_t Number(int record, int field) const;
  const std::string& Text(int record, std::string_view field) const;
  const std::string& Text(int record, int field) const;
  void SetNumber(int record, std::string_view field, int64_t value);
  void SetNumber(int record, int field, int64_t value);
  // Trailing blanks are dropped: the file cannot keep them and texts compare without them.
  void SetText(int record, std::string_view field, std::string_view value);
  void SetText(int record, int field, std::string_view value);

  const Value& ValueAt(int record, int field) const;

  bool operator==(const DbfTable& other) const {
    return schema_ == other.schema_ && records_ == other.records_;
  }

 private:
  struct Record {
    bool deleted = false;
    std::vector<Value> values;
    bool operator==(const Record&) const = default;
  };

  int RequireField(std::string_view name) const;
  void RequireField(int field) const;
  const Record& RequireRecord(int record) const;
  Record& RequireRecord(int record);
  void RequireType(int field, FieldType type) const;

  Schema schema_;
  std::unordered_map<std::string, int> index_;  // ASCII-lowercased name -> field
  std::vector<Record> records_;
};

// The key under which dBASE compares field names: ASCII letters lowercased, other bytes kept.
std::string FieldNameKey(std::string_view name);

// Drops trailing ASCII blanks, as the text comparison of this system ignores them.
std::string_view TrimTrailingBlanks(std::string_view text);

}  // namespace shudu

#endif  // SHUDU_STORE_DBF_TABLE_H_
