/*
 * Checks an in-memory table of typed fields, the rules a schema must meet, and the conversion
 * between UTF-8 and GBK that the field name limit rests on. Each table test builds a DbfTable from
 * field specs, appends records and reads values back by field name or by index; records and fields
 * both count from 0. CheckSchema reports through its return value, while misuse of a table throws,
 * so the two are tested in different ways.
 */
#include "store/dbf_table.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "store/gbk.h"

namespace shudu {
namespace {

// Only the whole name matches: "xy1" is a prefix of "xy11" and "编" the first character of "编号",
// and both must give nullopt.
TEST(DbfTableTest, FieldsAreFoundByNameIgnoringAsciiCase) {
  DbfTable table({CharacterField("aa1", 1), NumericField("编号", 3), NumericField("xy11", 1)});
  EXPECT_EQ(table.FieldIndex("aa1"), 0);
  EXPECT_EQ(table.FieldIndex("AA1"), 0);
  EXPECT_EQ(table.FieldIndex("编号"), 1);
  EXPECT_EQ(table.FieldIndex("XY11"), 2);
  EXPECT_EQ(table.FieldIndex("xy1"), std::nullopt);
  EXPECT_EQ(table.FieldIndex("编"), std::nullopt);
}

TEST(DbfTableTest, ValuesByNameAndIndexAndBlankRecords) {
  DbfTable table({CharacterField("难度", 6), NumericField("编号", 3)});
  int r = table.Append();
  EXPECT_EQ(table.Text(r, "难度"), "");
  EXPECT_EQ(table.Number(r, "编号"), 0);
  table.SetText(r, "难度", "骨灰  ");
  // Index 1 and the name "编号" reach the same value. With its sign, -12 takes up all 3 characters
  // of the field.
  table.SetNumber(r, 1, -12);
  EXPECT_EQ(table.Text(r, 0), "骨灰");  // trailing blanks dropped, as the file would
  EXPECT_EQ(table.Number(r, "编号"), -12);
  table.SetText(r, "难度", "　中等");  // a leading ideographic space is text, kept
  EXPECT_EQ(table.Text(r, "难度"), "　中等");
}

TEST(DbfTableTest, DeletedRecordsStayUntilRemoved) {
  DbfTable table({NumericField("编号", 3)});
  // Each record holds its number plus 1, so the values show which records survive once the numbers
  // shift.
  for (int i = 0; i < 4; ++i) table.SetNumber(table.Append(), 0, i + 1);
  table.SetDeleted(1);
  table.SetDeleted(3);
  EXPECT_EQ(table.record_count(), 4);
  EXPECT_TRUE(table.IsDeleted(1));
  EXPECT_EQ(table.VisibleRecords(), (std::vector<int>{0, 2}));
  table.SetDeleted(3, false);
  EXPECT_EQ(table.VisibleRecords(), (std::vector<int>{0, 2, 3}));
  // Removal renumbers: records 0, 2 and 3 become 0, 1 and 2, holding 1, 3 and 4. A record number
  // kept from before may then point at another record.
  table.RemoveDeleted();
  ASSERT_EQ(table.record_count(), 3);
  EXPECT_EQ(table.Number(0, 0), 1);
  EXPECT_EQ(table.Number(1, 0), 3);
  EXPECT_EQ(table.Number(2, 0), 4);
}

TEST(DbfTableTest, MisuseThrowsNamingTheField) {
  DbfTable table({CharacterField("难度", 6), NumericField("编号", 3)});
  int r = table.Append();
  EXPECT_THROW(table.Number(r, "难度"), std::logic_error);
  EXPECT_THROW(table.SetText(r, "编号", "x"), std::logic_error);
  EXPECT_THROW(table.Text(r, 2), std::out_of_range);
  EXPECT_THROW(table.Number(1, "编号"), std::out_of_range);
  // Written out instead of EXPECT_THROW because the message is inspected too; FAIL() covers the
  // case where nothing is thrown.
  try {
    table.Number(r, "级别");
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("级别"), std::string::npos);
  }
}

TEST(CheckSchemaTest, AcceptsWhatFitsAndNamesWhatDoesNot) {
  struct Case {
    Schema schema;
    const char* fault;  // a piece of the message, or nullptr when the schema is fine
  };
  // The cases sit on both sides of each limit: names of 10 and 11 GBK bytes, character widths 254
  // and 255, numeric widths 20 and 21. Width 3 with 2 decimals fails because the point and
  // decimals leave no room for a digit before them.
  const Case cases[] = {
      {{CharacterField("技巧名称", 30)}, nullptr},    // 8 GBK bytes
      {{CharacterField("技巧名称名", 30)}, nullptr},  // 10 GBK bytes
      {{NumericField("abcdefghij", 20)}, nullptr},
      {{CharacterField("技巧名称名称", 30)}, "12 GBK bytes"},  // UTF-8 18, GBK 12
      {{CharacterField("abcdefghijk", 1)}, "11 GBK bytes"},
      {{CharacterField("x😀", 1)}, "does not convert to GBK"},
      {{CharacterField("a b", 1)}, "blank"},
      {{CharacterField("", 1)}, "no name"},
      {{}, "at least one field"},
      {{NumericField("编号", 3), CharacterField("编号", 3)}, "appears twice"},
      {{NumericField("xy11", 1), NumericField("XY11", 1)}, "appears twice"},
      {{CharacterField("c", 0)}, "width 0"},
      {{CharacterField("c", 254)}, nullptr},
      {{CharacterField("c", 255)}, "width 255"},
      {{NumericField("n", 21)}, "width 21"},
      {{NumericField("n", 5, 2)}, nullptr},
      {{NumericField("n", 3, 2)}, "decimals"},
      {{FieldSpec{"c", FieldType::kCharacter, 5, 1}}, "decimals"},
  };
  for (const Case& c : cases) {
    std::optional<std::string> fault = CheckSchema(c.schema);
    // The last field labels a failure, as it is the one that repeats a name in the duplicate
    // cases. back() needs a non-empty schema, hence the check.
    std::string name = c.schema.empty() ? "(none)" : c.schema.back().name;
    if (c.fault == nullptr) {
      EXPECT_EQ(fault, std::nullopt) << name;
    } else {
      // ASSERT, not EXPECT, because the next line dereferences the message.
      ASSERT_TRUE(fault.has_value()) << name;
      EXPECT_NE(fault->find(c.fault), std::string::npos) << *fault;
    }
  }
}

TEST(GbkTest, ConvertsBothWaysAndCountsGbkBytes) {
  GbkCodec codec;
  EXPECT_EQ(codec.ToGbk("技巧名称"), std::string("\xBC\xBC\xC7\xC9\xC3\xFB\xB3\xC6"));
  EXPECT_EQ(codec.ToUtf8("\xBC\xBC\xC7\xC9\xC3\xFB\xB3\xC6"), "技巧名称");
  EXPECT_EQ(codec.ToGbk("　"), std::string("\xA1\xA1"));  // ideographic space
  EXPECT_EQ(codec.ToGbk("\xFF"), std::nullopt);           // not UTF-8
  EXPECT_EQ(codec.ToUtf8("\xBC"), std::nullopt);          // a cut-off double byte
  EXPECT_EQ(GbkLength("唯一余数摒除法"), 14);
  EXPECT_EQ(GbkLength("Hidden Pair"), 11);
  EXPECT_EQ(GbkLength("😀"), std::nullopt);
}

}  // namespace
}  // namespace shudu
