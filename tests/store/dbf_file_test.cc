/*
 * Writes tables into a scratch folder and reads them back, comparing whole tables or raw bytes.
 * The first tests use WriteTable() and ReadTable() alone: what was written must come back equal,
 * down to the deletion flags, and equal tables must give equal bytes. The later ones go through
 * OpenOrCreate(), which writes the fallback when the file is missing and otherwise returns the
 * file's own table, or an error that leaves the file as it was. Each test works in its own
 * ScratchDir, so their order does not matter.
 */
#include "store/dbf_file.h"

#include <gtest/gtest.h>

#include "store/store_test_util.h"

namespace shudu {
namespace {

using testing_store::ReadBytes;
using testing_store::SampleSchema;
using testing_store::SampleTable;
using testing_store::ScratchDir;
using testing_store::WriteBytes;

TEST(DbfFileTest, RoundTripKeepsGbkNamesTextsNumbersAndDeletedFlags) {
  ScratchDir dir;
  DbfTable table = SampleTable();
  ASSERT_TRUE(WriteTable(dir / "表4.dbf", table).ok());

  TableResult read = ReadTable(dir / "表4.dbf");
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_FALSE(read.created());
  const DbfTable& back = read.table();
  EXPECT_EQ(back.schema(), SampleSchema());
  ASSERT_EQ(back.record_count(), 3);
  EXPECT_EQ(back.Text(1, "技巧名称"), "唯一余数摒除法");
  EXPECT_EQ(back.Number(1, "使用数"), 12345);
  EXPECT_EQ(back.Text(1, "用"), "**");
  // The full-width space inside this name is a two-byte GBK character of its own, not padding, and
  // has to survive.
  EXPECT_EQ(back.Text(2, "技巧名称"), "退　出");
  EXPECT_EQ(back.Text(2, "英文名"), "  Hidden Pair");  // leading blanks are kept
  EXPECT_EQ(back.Text(0, "技巧名称"), "");
  EXPECT_FALSE(back.IsDeleted(0));
  EXPECT_TRUE(back.IsDeleted(1));
  EXPECT_FALSE(back.IsDeleted(2));
  // A deleted record keeps its place in the table: the record after it is still number 2, not
  // moved up to 1.
  EXPECT_EQ(back.VisibleRecords(), (std::vector<int>{0, 2}));
  EXPECT_EQ(back, table);
}

TEST(DbfFileTest, NumbersAtTheEdgesOfTheirWidths) {
  ScratchDir dir;
  DbfTable table({NumericField("n", 20), NumericField("d", 6, 2), NumericField("one", 1)});
  // INT64_MIN needs all 20 characters with its sign, 999 written as "999.00" fills all 6, and 9
  // fills the width of 1.
  const int64_t values[][3] = {{INT64_MIN, -9, 0}, {INT64_MAX, 999, 9}, {0, 0, 0}};
  for (const auto& v : values) {
    int r = table.Append();
    for (int f = 0; f < 3; ++f) table.SetNumber(r, f, v[f]);
  }
  ASSERT_TRUE(WriteTable(dir / "n.dbf", table).ok());
  TableResult read = ReadTable(dir / "n.dbf");
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read.table(), table);
}

TEST(DbfFileTest, AWholeNumberTooWideForItsDecimalsIsWrittenWithoutThem) {
  ScratchDir dir;
  DbfTable table({NumericField("编号", 3, 1), NumericField("d", 6, 2)});
  // 10 with one decimal would be "10.0", four characters in a field of 3, so it is stored as "
  // 10"; 9 still fits as "9.0". In the second field 999 gives "999.00", while 1000 loses its
  // decimals and is stored as "  1000".
  const int64_t values[][2] = {{10, 999}, {-10, -999}, {9, 99}, {999, 1000}};
  for (const auto& v : values) {
    int r = table.Append();
    for (int f = 0; f < 2; ++f) table.SetNumber(r, f, v[f]);
  }
  ASSERT_TRUE(WriteTable(dir / "n.dbf", table).ok());
  const std::string bytes = ReadBytes(dir / "n.dbf");
  EXPECT_NE(bytes.find(" 10999.00"), std::string::npos);  // the first record, after its flag
  EXPECT_NE(bytes.find("9.0 99.00"), std::string::npos);
  EXPECT_NE(bytes.find("999  1000"), std::string::npos);
  TableResult read = ReadTable(dir / "n.dbf");
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read.table(), table);
  // Dropping the decimals does not help here, because 1000 has four digits by itself.
  table.SetNumber(0, "编号", 1000);
  WriteResult refused = WriteTable(dir / "n.dbf", table);
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error().find("the number 1000 does not fit in 3"), std::string::npos)
      << refused.error();
}

TEST(DbfFileTest, RewritingAnUnchangedTableGivesTheSameBytes) {
  ScratchDir dir;
  ASSERT_TRUE(WriteTable(dir / "a.dbf", SampleTable()).ok());
  std::string first = ReadBytes(dir / "a.dbf");
  TableResult read = ReadTable(dir / "a.dbf");
  ASSERT_TRUE(read.ok()) << read.error();
  ASSERT_TRUE(WriteTable(dir / "a.dbf", read.table()).ok());
  EXPECT_EQ(ReadBytes(dir / "a.dbf"), first);
  // A new file under another name must match as well, so the bytes may depend only on the table. A
  // header date taken from the clock would break this from one day to the next.
  ASSERT_TRUE(WriteTable(dir / "b.dbf", SampleTable()).ok());
  EXPECT_EQ(ReadBytes(dir / "b.dbf"), first);
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"a.dbf", "b.dbf"}));
}

TEST(DbfFileTest, EmptyTableRoundTrips) {
  ScratchDir dir;
  DbfTable empty(SampleSchema());
  ASSERT_TRUE(WriteTable(dir / "e.dbf", empty).ok());
  TableResult read = ReadTable(dir / "e.dbf");
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read.table(), empty);
}

TEST(DbfFileTest, MissingFileIsNotFoundAndNotAnError) {
  ScratchDir dir;
  TableResult read = ReadTable(dir / "表21.dbf");
  // Missing is a third state beside ok and error, so a caller can create an absent file without
  // mistaking a damaged one for it.
  EXPECT_TRUE(read.not_found());
  EXPECT_FALSE(read.ok());
  EXPECT_FALSE(read.is_error());
  EXPECT_TRUE(dir.Entries().empty());
}

TEST(OpenOrCreateTest, CreatesTheDefaultThenReadsTheFile) {
  ScratchDir dir;
  DbfTable fallback = SampleTable();
  TableResult first = OpenOrCreate(dir / "表4.dbf", SampleSchema(), fallback);
  ASSERT_TRUE(first.ok()) << first.error();
  EXPECT_TRUE(first.created());
  EXPECT_EQ(first.table(), fallback);

  DbfTable changed = fallback;
  // Makes the file differ from the fallback, so the second call shows which of the two it
  // returned.
  changed.SetNumber(0, "使用数", 42);
  ASSERT_TRUE(WriteTable(dir / "表4.dbf", changed).ok());
  TableResult second = OpenOrCreate(dir / "表4.dbf", SampleSchema(), fallback);
  ASSERT_TRUE(second.ok()) << second.error();
  EXPECT_FALSE(second.created());
  EXPECT_EQ(second.table(), changed);
}

TEST(OpenOrCreateTest, AFileWithoutAnExpectedFieldIsAnErrorNamingIt) {
  ScratchDir dir;
  // One file serves both cases below: 级别 is absent from it, and 技巧名称 is there but numeric where
  // text is wanted.
  DbfTable old({NumericField("编号", 3), NumericField("技巧名称", 3)});
  old.Append();
  ASSERT_TRUE(WriteTable(dir / "表21.dbf", old).ok());
  std::string bytes = ReadBytes(dir / "表21.dbf");

  Schema wants_level = {NumericField("编号", 3), NumericField("级别", 2)};
  TableResult missing = OpenOrCreate(dir / "表21.dbf", wants_level, DbfTable(wants_level));
  ASSERT_TRUE(missing.is_error());
  EXPECT_NE(missing.error().find("表21.dbf"), std::string::npos) << missing.error();
  EXPECT_NE(missing.error().find("'级别' is missing"), std::string::npos) << missing.error();

  Schema wants_text = {NumericField("编号", 3), CharacterField("技巧名称", 30)};
  TableResult wrong_type = OpenOrCreate(dir / "表21.dbf", wants_text, DbfTable(wants_text));
  ASSERT_TRUE(wrong_type.is_error());
  EXPECT_NE(wrong_type.error().find("'技巧名称' is numeric"), std::string::npos)
      << wrong_type.error();
  EXPECT_EQ(ReadBytes(dir / "表21.dbf"), bytes);
}

TEST(OpenOrCreateTest, OtherWidthsAndExtraFieldsOfTheFileAreKept) {
  ScratchDir dir;
  DbfTable wide({NumericField("编号", 5), CharacterField("备注", 8), CharacterField("难度", 12)});
  int r = wide.Append();
  wide.SetText(r, "备注", "keep");
  ASSERT_TRUE(WriteTable(dir / "t.dbf", wide).ok());
  // Fields are matched by name: the order and the widths differ from the file, and 备注 is not asked
  // for at all. The file's own layout must come back, or a later rewrite would lose the extra
  // column.
  Schema schema = {CharacterField("难度", 6), NumericField("编号", 3)};
  TableResult read = OpenOrCreate(dir / "t.dbf", schema, DbfTable(schema));
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read.table(), wide);
}

TEST(OpenOrCreateTest, ADamagedFileIsReportedAndLeftAlone) {
  ScratchDir dir;
  WriteBytes(dir / "表4.dbf", "not a table at all, just some words");
  // A file that exists but cannot be read must not be replaced by the fallback.
  TableResult read = OpenOrCreate(dir / "表4.dbf", SampleSchema(), SampleTable());
  ASSERT_TRUE(read.is_error());
  EXPECT_NE(read.error().find("表4.dbf"), std::string::npos);
  EXPECT_EQ(ReadBytes(dir / "表4.dbf"), "not a table at all, just some words");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"表4.dbf"});
}

TEST(OpenOrCreateTest, ADefaultThatCannotBeWrittenIsAnError) {
  ScratchDir dir;
  Schema schema = {CharacterField("难度", 2)};
  DbfTable fallback(schema);
  // The three characters need 6 GBK bytes against a width of 2, so the fallback can be built in
  // memory but not written.
  fallback.SetText(fallback.Append(), 0, "未完成");
  TableResult read = OpenOrCreate(dir / "t.dbf", schema, fallback);
  ASSERT_TRUE(read.is_error());
  EXPECT_NE(read.error().find("未完成"), std::string::npos) << read.error();
  EXPECT_TRUE(dir.Entries().empty());
}

}  // namespace
}  // namespace shudu
