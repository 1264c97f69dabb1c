// Damaged files, refused writes and failed rewrites: in every case the file on disk stays
// byte for byte as it was and no temporary file is left behind.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <functional>

#include "store/dbf_file.h"
#include "store/store_test_util.h"

namespace shudu {
namespace {

using testing_store::ReadBytes;
using testing_store::SampleSchema;
using testing_store::SampleTable;
using testing_store::ScratchDir;
using testing_store::WriteBytes;

// Offsets in the sample file: 9 fields, so the header is 32 + 9 * 32 + 1 bytes.
constexpr size_t kHeaderLength = 32 + 9 * 32 + 1;
// The deletion flag and the nine field widths in order, 93 bytes together. With the 321-byte
// header, a sample file of three records and an end mark is 601 bytes long.
constexpr size_t kRecordLength = 1 + 2 + 10 + 1 + 2 + 5 + 30 + 40 + 1 + 1;
constexpr size_t kFirstRecord = kHeaderLength;
// Skips record 1, the flag of record 2 and the 2-byte 序: 321 + 93 + 1 + 2 = 417.
constexpr size_t kProgramNameOfRecord2 = kFirstRecord + kRecordLength + 1 + 2;
// Skips two records, then the flag and the four fields before 使用数: 321 + 186 + 16 = 523.
constexpr size_t kUsesOfRecord3 = kFirstRecord + 2 * kRecordLength + 1 + 2 + 10 + 1 + 2;

// EXPECT is used here because ASSERT returns without a value, which does not compile in a function
// that returns a string.
std::string SampleBytes() {
  ScratchDir dir;
  EXPECT_TRUE(WriteTable(dir / "s.dbf", SampleTable()).ok());
  return ReadBytes(dir / "s.dbf");
}

// Overwrites as many bytes as `with` holds, so the size and the offsets behind the patch stay the
// same. The by-value parameter leaves the caller's string intact for the next case.
std::string Patched(std::string bytes, size_t offset, const std::string& with) {
  bytes.replace(offset, with.size(), with);
  return bytes;
}

TEST(DbfDamageTest, DamagedFilesGiveAClearErrorAndStayUntouched) {
  const std::string good = SampleBytes();
  // The patches below rest on the offsets above; if the sample schema changes, this stops the test
  // before they hit the wrong bytes.
  ASSERT_EQ(good.size(), kHeaderLength + 3 * kRecordLength + 1);
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;  // a piece of the error
  };
  // A patch of one length leaves the others alone, so the reader has to notice the contradiction.
  // The count 3 patched to 4 asks for 321 + 4 * 93 = 693 bytes of header and records, but the file
  // has 601. The record length 93 patched to 94 still fits the low byte at offset 10.
  const Case cases[] = {
      {"empty file", "", "empty"},
      {"header cut at 20 bytes", good.substr(0, 20), "truncated header"},
      {"header cut inside the fields", good.substr(0, 100), "truncated header"},
      {"record length one more than the fields",
       Patched(good, 10, std::string(1, static_cast<char>(kRecordLength + 1))),
       "record length " + std::to_string(kRecordLength + 1) +
           " does not match the fields, which need " + std::to_string(kRecordLength)},
      {"one record more announced than held", Patched(good, 4, "\x04"),
       "does not match the 4 records"},
      {"last record cut off", good.substr(0, good.size() - 10), "file size"},
      {"bytes after the end mark", good + "junk", "file size"},
      {"garbage bytes", std::string("\x89PNG\r\n\x1a\n") + std::string(200, '\x5a'),
       "not a dBASE table"},
      {"text only", "hello, this is not a table but it is longer than thirty-two bytes",
       "not a dBASE table"},
      {"garbage deletion flag", Patched(good, kFirstRecord, "X"), "record 1 has the deletion flag"},
      {"garbage in a number", Patched(good, kUsesOfRecord3, "12a45"),
       "record 3, field '使用数': \"12a45\" is not an integer"},
      {"garbage in a text", Patched(good, kProgramNameOfRecord2, "\xFF\xFF"),
       "record 2, field '程序名'"},
      {"no end of the field list", Patched(good, kHeaderLength - 1, " "), "run past the header"},
      {"a logical field", Patched(good, 32 + 11, "L"), "type 'L'"},
      {"another code page", Patched(good, 29, "\x57"), "language driver 0x57"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    WriteBytes(dir / "表21.dbf", c.bytes);
    TableResult read = ReadTable(dir / "表21.dbf");
    ASSERT_TRUE(read.is_error()) << c.what;
    // rfind() with position 0 can match only at the start, so this checks that the message begins
    // with the path.
    EXPECT_EQ(read.error().rfind((dir / "表21.dbf").string() + ": ", 0), 0) << read.error();
    EXPECT_NE(read.error().find(c.message), std::string::npos) << c.what << ": " << read.error();
    EXPECT_EQ(ReadBytes(dir / "表21.dbf"), c.bytes) << c.what;
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"表21.dbf"}) << c.what;
  }
}

TEST(DbfDamageTest, AFileWithoutTheEndMarkIsAccepted) {
  ScratchDir dir;
  std::string good = SampleBytes();
  WriteBytes(dir / "t.dbf", good.substr(0, good.size() - 1));
  TableResult read = ReadTable(dir / "t.dbf");
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read.table(), SampleTable());
}

TEST(DbfDamageTest, AFolderIsNoTable) {
  ScratchDir dir;
  std::filesystem::create_directory(dir / "表4.dbf");
  TableResult read = ReadTable(dir / "表4.dbf");
  ASSERT_TRUE(read.is_error());
  EXPECT_NE(read.error().find("表4.dbf"), std::string::npos);
}

// Runs `change` on a folder holding the sample table as 表4.dbf and checks that the file is
// still the sample, byte for byte, and alone in its folder.
void ExpectOldFileKept(const std::function<WriteResult(const ScratchDir&)>& change,
                       const char* message) {
  // ASSERT leaves only this helper, so a failing case does not keep the caller from trying the
  // next one.
  ScratchDir dir;
  ASSERT_TRUE(WriteTable(dir / "表4.dbf", SampleTable()).ok());
  const std::string before = ReadBytes(dir / "表4.dbf");
  WriteResult result = change(dir);
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error().find("表4.dbf"), std::string::npos) << result.error();
  EXPECT_NE(result.error().find(message), std::string::npos) << result.error();
  EXPECT_EQ(ReadBytes(dir / "表4.dbf"), before);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"表4.dbf"});
}

TEST(DbfRefusalTest, ValuesThatDoNotFitAreRefusedAndNothingIsWritten) {
  struct Case {
    const char* field;
    const char* text;  // for a character field
    int64_t number;    // for a numeric field
    const char* message;
  };
  const Case cases[] = {
      // 7 characters, 14 GBK bytes: fits 30 but not 10.
      {"程序名", "唯一余数摒除法", 0,
       "record 2, field '程序名': the text \"唯一余数摒除法\" takes 14"},
      {"用", "***", 0, "takes 3 GBK bytes, the field holds 2"},
      {"技巧名称", "Größe 😀", 0, "does not convert to GBK"},
      {"使用数", nullptr, 100000, "the number 100000 does not fit in 5"},
      {"序", nullptr, -10, "the number -10 does not fit in 2"},
  };
  for (const Case& c : cases) {
    ExpectOldFileKept(
        [&](const ScratchDir& dir) {
          // Record index 1 is the "record 2" of the messages, which count from 1. The setters
          // report nothing about the oversized value; the refusal is expected from WriteTable().
          DbfTable table = SampleTable();
          if (c.text != nullptr) {
            table.SetText(1, c.field, c.text);
          } else {
            table.SetNumber(1, c.field, c.number);
          }
          return WriteTable(dir / "表4.dbf", table);
        },
        c.message);
  }
}

TEST(DbfRefusalTest, ABadSchemaIsRefused) {
  ExpectOldFileKept(
      [](const ScratchDir& dir) {
        // Six characters take 12 GBK bytes, while the 11-byte name slot of a dBASE field leaves
        // room for 10 and a NUL.
        return WriteTable(dir / "表4.dbf", DbfTable({CharacterField("技巧名称名称", 30)}));
      },
      "12 GBK bytes");
}

TEST(DbfRewriteTest, ReplacingKeepsTheFilesPermissions) {
  ScratchDir dir;
  ASSERT_TRUE(WriteTable(dir / "t.dbf", SampleTable()).ok());
  // The new content arrives through a temporary file, which would bring permissions of its own
  // unless the old ones are carried over.
  ASSERT_EQ(chmod((dir / "t.dbf").c_str(), 0640), 0);
  DbfTable changed = SampleTable();
  changed.SetNumber(0, "使用数", 3);
  ASSERT_TRUE(WriteTable(dir / "t.dbf", changed).ok());
  struct stat st;
  ASSERT_EQ(stat((dir / "t.dbf").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadTable(dir / "t.dbf").table(), changed);
}

TEST(DbfRewriteTest, AWriteCutShortLeavesTheOldFileWhole) {
  // A file size limit makes the writes into the temporary file fail part way, as a full disk
  // would. Cut early, shapelib notices when it writes the next record; cut at the last byte,
  // inside DBFClose(), it does not, and the check of the written file must.
  constexpr int kRecords = 23;
  // With 23 records the file needs 321 + 23 * 93 + 1 = 2461 bytes. The limit 600 is the header
  // plus three records, so the fourth has no room; the limit 2460 lacks only the end mark.
  const uint64_t full_size = kHeaderLength + kRecords * kRecordLength + 1;
  const struct {
    uint64_t limit;
    const char* message;
  } cases[] = {{600, "could not be written"}, {full_size - 1, "bytes instead of"}};
  for (const auto& c : cases) {
    ExpectOldFileKept(
        [&](const ScratchDir& dir) {
          DbfTable bigger = SampleTable();
          while (bigger.record_count() < kRecords) bigger.Append();
          struct rlimit old_limit;
          getrlimit(RLIMIT_FSIZE, &old_limit);
          // Only the soft limit is lowered. The hard limit stays, so an unprivileged process can
          // raise the soft one again afterwards.
          struct rlimit low = old_limit;
          low.rlim_cur = c.limit;
          // By default SIGXFSZ kills the process on a write past the limit. Once ignored, the
          // write fails with an error instead, so this has to come before the limit is set.
          auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
          setrlimit(RLIMIT_FSIZE, &low);
          WriteResult result = WriteTable(dir / "表4.dbf", bigger);
          // No assertion stands between lowering and restoring, since leaving early would keep the
          // low limit for the later tests of this process.
          setrlimit(RLIMIT_FSIZE, &old_limit);
          std::signal(SIGXFSZ, old_handler);
          return result;
        },
        c.message);
  }
}

TEST(DbfRewriteTest, AFolderNamedAsTheTableIsNotReplaced) {
  ScratchDir dir;
  std::filesystem::create_directory(dir / "表4.dbf");
  WriteResult result = WriteTable(dir / "表4.dbf", SampleTable());
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error().find("is a folder, not a table file"), std::string::npos)
      << result.error();
  EXPECT_TRUE(std::filesystem::is_directory(dir / "表4.dbf"));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"表4.dbf"});
}

TEST(DbfRewriteTest, AMissingFolderIsAnError) {
  ScratchDir dir;
  WriteResult result = WriteTable(dir / "nope" / "表4.dbf", SampleTable());
  ASSERT_FALSE(result.ok());
  // The missing folder already stops the making of the temporary file, and the empty listing below
  // shows that `nope` was not created on the way.
  EXPECT_NE(result.error().find("no temporary file"), std::string::npos) << result.error();
  EXPECT_TRUE(dir.Entries().empty());
}

}  // namespace
}  // namespace shudu
