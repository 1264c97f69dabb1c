#ifndef SHUDU_STORE_DBF_LAYOUT_H_
#define SHUDU_STORE_DBF_LAYOUT_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shudu {

// What the header of a table file says, checked against itself and against the file's size
// before shapelib sees the file: shapelib accepts a header that promises more records than the
// file holds, or fields wider than the record, and then reads short or past the data.
struct DbfFieldLayout {
  std::string raw_name;  // GBK bytes as stored
  char type = 'C';
  int width = 0;
  int decimals = 0;
};

struct DbfLayout {
  uint8_t version = 0;
  uint32_t record_count = 0;
  int header_length = 0;
  int record_length = 0;
  uint8_t language_driver = 0;
  std::vector<DbfFieldLayout> fields;
};

// The language driver ids that mean code page 936.
bool IsGbkLanguageDriver(uint8_t id);

// `head` holds the file's first bytes, at least its whole header when the file is that long;
// `last_byte` is the file's last byte. Returns what is wrong, without the file's name.
std::optional<std::string> ParseDbfLayout(std::string_view head, uint64_t file_size,
                                          uint8_t last_byte, DbfLayout* layout);

// Reads a numeric field's bytes: blank means 0; a fraction must be all zeros.
std::optional<int64_t> ParseDbfNumber(std::string_view raw);

}  // namespace shudu

#endif  // SHUDU_STORE_DBF_LAYOUT_H_
