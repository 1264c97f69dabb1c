// Checks a written file with a reader of its own that takes the bytes apart by hand, so that
// the format on disk does not rest on the library's or shapelib's reading of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "store/dbf_file.h"
#include "store/store_test_util.h"

namespace shudu {
namespace {

struct RawField {
  std::string name;        // bytes before the first NUL
  std::string name_bytes;  // all 11
  char type;
  int width;
  int decimals;
};

struct RawFile {
  int version;
  int year, month, day;
  uint32_t record_count;
  int header_length;
  int record_length;
  int language_driver;
  std::vector<RawField> fields;
  int terminator;
  std::vector<std::string> records;
  std::string tail;
};

// Gives the byte as 0 to 255. The cast keeps bytes from 0x80 up from turning negative where char
// is signed, and at() throws past the end, so a file that is too short fails the test instead of
// being read out of bounds.
unsigned U8(const std::string& b, size_t i) { return static_cast<unsigned char>(b.at(i)); }

RawFile ParseByHand(const std::string& b) {
  RawFile f;
  f.version = U8(b, 0);
  f.year = 1900 + U8(b, 1);
  f.month = U8(b, 2);
  f.day = U8(b, 3);
  // Stored low byte first. U8() returns unsigned, so a top byte of 0x80 or more shifted by 24 does
  // not overflow a signed int.
  f.record_count = U8(b, 4) | U8(b, 5) << 8 | U8(b, 6) << 16 | U8(b, 7) << 24;
  f.header_length = static_cast<int>(U8(b, 8) | U8(b, 9) << 8);
  f.record_length = static_cast<int>(U8(b, 10) | U8(b, 11) << 8);
  f.language_driver = U8(b, 29);
  size_t at = 32;
  // Only the first byte of a 32-byte descriptor is tested, so a 0x0D further inside one does not
  // end the list.
  while (U8(b, at) != 0x0D) {
    RawField field;
    field.name_bytes = b.substr(at, 11);
    // A name that fills all 11 bytes has no NUL; find() then gives npos and substr() keeps the
    // whole of it.
    field.name = field.name_bytes.substr(0, field.name_bytes.find('\0'));
    field.type = b.at(at + 11);
    field.width = static_cast<int>(U8(b, at + 16));
    field.decimals = static_cast<int>(U8(b, at + 17));
    f.fields.push_back(field);
    at += 32;
  }
  f.terminator = U8(b, at);
  for (uint32_t r = 0; r < f.record_count; ++r) {
    // substr() throws only when the start lies past the end; a record that is cut short comes back
    // shorter and shows up in the comparison.
    f.records.push_back(b.substr(f.header_length + r * f.record_length, f.record_length));
  }
  f.tail = b.substr(f.header_length + f.record_count * f.record_length);
  return f;
}

TEST(DbfBytesTest, HeaderFieldsAndRecordsAreStoredAsDbaseWithGbk) {
  testing_store::ScratchDir dir;
  Schema schema = {CharacterField("技巧名称", 16), NumericField("使用数", 5),
                   NumericField("难", 6, 2), CharacterField("aa1", 1)};
  DbfTable table(schema);
  int r = table.Append();
  table.SetText(r, "技巧名称", "唯一余数摒除法");
  table.SetNumber(r, "使用数", 123);
  table.SetNumber(r, "难", -7);
  table.SetText(r, "aa1", "*");
  // Record 2 sets only its name, so its other fields show how unset values look on disk: 0, 0.00
  // and a blank.
  r = table.Append();
  table.SetText(r, "技巧名称", "X");
  table.SetDeleted(r);
  ASSERT_TRUE(WriteTable(dir / "表4.dbf", table).ok());

  const std::string bytes = testing_store::ReadBytes(dir / "表4.dbf");
  RawFile f = ParseByHand(bytes);
  EXPECT_EQ(f.version, 0x03);
  EXPECT_EQ(f.year, 2000);
  EXPECT_EQ(f.month, 1);
  EXPECT_EQ(f.day, 1);
  EXPECT_EQ(f.record_count, 2u);
  EXPECT_EQ(f.header_length, 32 + 4 * 32 + 1);
  EXPECT_EQ(f.record_length, 1 + 16 + 5 + 6 + 1);
  EXPECT_EQ(f.language_driver, 0x7A);
  // Offset 29 is left out of this list because it holds the language driver.
  for (size_t i : {12, 20, 28, 30, 31}) EXPECT_EQ(U8(bytes, i), 0u) << i;
  ASSERT_EQ(f.fields.size(), 4u);
  EXPECT_EQ(f.terminator, 0x0D);

  // 技巧名称 in GBK, NUL padded to 11 bytes.
  EXPECT_EQ(f.fields[0].name_bytes, std::string("\xBC\xBC\xC7\xC9\xC3\xFB\xB3\xC6\0\0\0", 11));
  EXPECT_EQ(f.fields[0].type, 'C');
  EXPECT_EQ(f.fields[0].width, 16);
  EXPECT_EQ(f.fields[1].name, "\xCA\xB9\xD3\xC3\xCA\xFD");  // 使用数
  EXPECT_EQ(f.fields[1].type, 'N');
  EXPECT_EQ(f.fields[1].width, 5);
  EXPECT_EQ(f.fields[1].decimals, 0);
  EXPECT_EQ(f.fields[2].decimals, 2);
  EXPECT_EQ(f.fields[3].name, "aa1");

  // 唯一余数摒除法 in GBK (14 bytes) and two blanks; numbers right-aligned.
  EXPECT_EQ(f.records[0], std::string(" ") +
                              "\xCE\xA8\xD2\xBB\xD3\xE0\xCA\xFD\xDE\xF0\xB3\xFD\xB7\xA8  " +
                              "  123" + " -7.00" + "*");
  // Deleting changes the flag from a blank to '*' and leaves the record's data in place.
  EXPECT_EQ(f.records[1], std::string("*") + "X" + std::string(15, ' ') + "    0" + "  0.00" + " ");
  EXPECT_EQ(f.tail, "\x1A");
}

}  // namespace
}  // namespace shudu
