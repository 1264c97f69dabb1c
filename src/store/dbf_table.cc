/*
 * Keeps a table's records as vectors of variant values and checks whether a schema can be stored.
 * Names are folded by FieldNameKey() both when the constructor builds the index and when a lookup
 * reads it, so the two always agree. Access by name resolves to a field number and continues in
 * the overload by number, which checks field, type and record before touching a value. Append()
 * gives each value the alternative of its field's type and the setters keep it, which is what lets
 * the getters use std::get. The constructor does not run CheckSchema(); Encode() does so before a
 * write.
 */
#include "store/dbf_table.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "store/gbk.h"

namespace shudu {
namespace {

constexpr int kMaxNameBytes = 10;
constexpr int kMaxCharacterWidth = 254;
// An int64_t takes at most 20 characters with its sign.
constexpr int kMaxNumericWidth = 20;
constexpr int kMaxDecimals = 15;
constexpr int kMaxRecordLength = 65535;
// The header takes 32 bytes, 32 per field and one end byte: 2046 fields make 65505, while 2047
// would make 65537.
constexpr int kMaxFields = 2046;  // so that the header length fits its 16 bits

std::string Quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

}  // namespace

FieldSpec CharacterField(std::string name, int width) {
  return FieldSpec{std::move(name), FieldType::kCharacter, width, 0};
}

FieldSpec NumericField(std::string name, int width, int decimals) {
  return FieldSpec{std::move(name), FieldType::kNumeric, width, decimals};
}

// Compares against 'A'..'Z' directly, so the locale plays no part and the bytes of multi-byte
// UTF-8 characters pass unchanged; "XY11" becomes "xy11".
std::string FieldNameKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

// The result views the caller's storage and must not outlive it. Empty or all-blank text gives
// npos and so an empty view.
std::string_view TrimTrailingBlanks(std::string_view text) {
  size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::optional<std::string> CheckSchema(const Schema& schema) {
  if (schema.empty()) return "a table needs at least one field";
  if (schema.size() > static_cast<size_t>(kMaxFields)) return "too many fields";
  GbkCodec codec;
  if (codec.error()) return *codec.error();
  std::unordered_set<std::string> keys;
  // Starts at 1 for the deletion flag: fields of width 8 and 4 make a 13-byte record.
  int record_length = 1;
  for (const FieldSpec& f : schema) {
    if (f.name.empty()) return std::string("a field has no name");
    std::optional<std::string> gbk = codec.ToGbk(f.name);
    if (!gbk) return "field name " + Quoted(f.name) + " does not convert to GBK";
    if (gbk->size() > static_cast<size_t>(kMaxNameBytes)) {
      return "field name " + Quoted(f.name) + " takes " + std::to_string(gbk->size()) +
             " GBK bytes, more than the 10 a dBASE name may have";
    }
    // The bytes must be read as unsigned: GBK lead bytes start at 0x81 and, as negative chars,
    // would pass for control characters.
    for (unsigned char c : *gbk) {
      if (c <= 0x20 || c == 0x7F) {
        return "field name " + Quoted(f.name) + " holds a blank or control character";
      }
    }
    // Compares folded keys, so "Name" and "NAME" clash.
    if (!keys.insert(FieldNameKey(f.name)).second) {
      return "field name " + Quoted(f.name) + " appears twice";
    }
    if (f.type == FieldType::kCharacter) {
      if (f.width < 1 || f.width > kMaxCharacterWidth) {
        return "character field " + Quoted(f.name) + " has width " + std::to_string(f.width) +
               " (1 to 254 allowed)";
      }
      if (f.decimals != 0) return "character field " + Quoted(f.name) + " has decimals";
    } else {
      if (f.width < 1 || f.width > kMaxNumericWidth) {
        return "numeric field " + Quoted(f.name) + " has width " + std::to_string(f.width) +
               " (1 to 20 allowed)";
      }
      // Decimals need room for the point and one digit before it: width 5 takes up to 3 ("1.234"),
      // width 2 takes none. Zero decimals skip that test, since width 1 would give a limit of -1.
      if (f.decimals < 0 || f.decimals > kMaxDecimals ||
          (f.decimals > 0 && f.decimals > f.width - 2)) {
        return "numeric field " + Quoted(f.name) + " has " + std::to_string(f.decimals) +
               " decimals, which do not fit its width " + std::to_string(f.width);
      }
    }
    record_length += f.width;
  }
  // The int sum cannot overflow, as field count and widths are already bounded. 258 fields of
  // width 254 make 65533 and pass; 259 make 65787.
  if (record_length > kMaxRecordLength) return std::string("the record is longer than 65535 bytes");
  return std::nullopt;
}

DbfTable::DbfTable(Schema schema) : schema_(std::move(schema)) {
  for (int i = 0; i < field_count(); ++i) {
    index_.emplace(FieldNameKey(schema_[i].name), i);  // the first of equal names wins
  }
}

std::optional<int> DbfTable::FieldIndex(std::string_view name) const {
  auto it = index_.find(FieldNameKey(name));
  if (it == index_.end()) return std::nullopt;
  return it->second;
}

// The values follow schema order, so a field number indexes both the schema and a record's values.
int DbfTable::Append() {
  Record record;
  record.values.reserve(schema_.size());
  for (const FieldSpec& f : schema_) {
    if (f.type == FieldType::kNumeric) {
      record.values.emplace_back(int64_t{0});
    } else {
      record.values.emplace_back(std::string());
    }
  }
  records_.push_back(std::move(record));
  return record_count() - 1;
}

bool DbfTable::IsDeleted(int record) const { return RequireRecord(record).deleted; }

void DbfTable::SetDeleted(int record, bool deleted) { RequireRecord(record).deleted = deleted; }

std::vector<int> DbfTable::VisibleRecords() const {
  std::vector<int> visible;
  visible.reserve(records_.size());
  for (int i = 0; i < record_count(); ++i) {
    if (!records_[i].deleted) visible.push_back(i);
  }
  return visible;
}

// Later records move down: with record 1 of 0, 1, 2 deleted, the old 2 becomes 1. Indexes obtained
// earlier, also from VisibleRecords(), must be fetched again.
void DbfTable::RemoveDeleted() {
  std::erase_if(records_, [](const Record& r) { return r.deleted; });
}

int64_t DbfTable::Number(int record, std::string_view field) const {
  return Number(record, RequireField(field));
}

int64_t DbfTable::Number(int record, int field) const {
  RequireType(field, FieldType::kNumeric);
  return std::get<int64_t>(RequireRecord(record).values[field]);
}

const std::string& DbfTable::Text(int record, std::string_view field) const {
  return Text(record, RequireField(field));
}

const std::string& DbfTable::Text(int record, int field) const {
  RequireType(field, FieldType::kCharacter);
  return std::get<std::string>(RequireRecord(record).values[field]);
}

void DbfTable::SetNumber(int record, std::string_view field, int64_t value) {
  SetNumber(record, RequireField(field), value);
}

// The field's width is not checked here; a number too long for it is stored and makes
// EncodeValue() refuse the write.
void DbfTable::SetNumber(int record, int field, int64_t value) {
  RequireType(field, FieldType::kNumeric);
  RequireRecord(record).values[field] = value;
}

void DbfTable::SetText(int record, std::string_view field, std::string_view value) {
  SetText(record, RequireField(field), value);
}

void DbfTable::SetText(int record, int field, std::string_view value) {
  RequireType(field, FieldType::kCharacter);
  RequireRecord(record).values[field] = std::string(TrimTrailingBlanks(value));
}

const DbfTable::Value& DbfTable::ValueAt(int record, int field) const {
  RequireField(field);
  return RequireRecord(record).values[field];
}

int DbfTable::RequireField(std::string_view name) const {
  std::optional<int> field = FieldIndex(name);
  if (!field) throw std::out_of_range("no field " + Quoted(name) + " in this table");
  return *field;
}

void DbfTable::RequireField(int field) const {
  if (field < 0 || field >= field_count()) {
    throw std::out_of_range("no field number " + std::to_string(field) + " in this table");
  }
}

const DbfTable::Record& DbfTable::RequireRecord(int record) const {
  if (record < 0 || record >= record_count()) {
    throw std::out_of_range("no record number " + std::to_string(record) + " in this table");
  }
  return records_[record];
}

DbfTable::Record& DbfTable::RequireRecord(int record) {
  // std::as_const picks the const overload, without which this would call itself. Casting const
  // away is sound because this object is not const.
  return const_cast<Record&>(std::as_const(*this).RequireRecord(record));
}

void DbfTable::RequireType(int field, FieldType type) const {
  // Must come first, because the schema access below does no range check.
  RequireField(field);
  if (schema_[field].type != type) {
    throw std::logic_error("field " + Quoted(schema_[field].name) + " is " +
                           (type == FieldType::kNumeric ? "not numeric" : "not a text"));
  }
}

}  // namespace shudu
