// What guards a table file against other writers and odd files: the change check before a
// rewrite, links written through, FIFOs and devices refused without blocking, and the messages
// of a reader that cannot convert.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "store/dbf_file.h"
#include "store/gbk.h"
#include "store/store_test_util.h"

namespace shudu {
namespace {

using testing_store::ReadBytes;
using testing_store::SampleTable;
using testing_store::ScratchDir;
using testing_store::WriteBytes;

DbfTable Changed(DbfTable table, const std::string& program) {
  table.SetText(0, "程序名", program);
  return table;
}

TEST(ChangeCheckTest, ARewriteOfAnUnchangedFileGoesThroughAndGivesTheNewStamp) {
  ScratchDir dir;
  ASSERT_TRUE(WriteTable(dir / "t.dbf", SampleTable()).ok());
  TableResult read = ReadTable(dir / "t.dbf");
  ASSERT_TRUE(read.ok());
  EXPECT_TRUE(read.stamp().exists);
  EXPECT_EQ(read.stamp(), *StampOf(dir / "t.dbf"));
  // Passing a stamp ties the write to the file state the stamp describes. The write above that
  // creates the file passes none and so is not tied to an earlier state.
  WriteResult written = WriteTable(dir / "t.dbf", Changed(read.table(), "程序99"), &read.stamp());
  ASSERT_TRUE(written.ok()) << written.error();
  EXPECT_EQ(written.stamp(), *StampOf(dir / "t.dbf"));
  // The stamp of the write serves the next rewrite.
  EXPECT_TRUE(WriteTable(dir / "t.dbf", SampleTable(), &written.stamp()).ok());
}

TEST(ChangeCheckTest, AFileWrittenByAnotherProcessMeanwhileIsNotOverwritten) {
  ScratchDir dir;
  ASSERT_TRUE(WriteTable(dir / "t.dbf", SampleTable()).ok());
  TableResult read = ReadTable(dir / "t.dbf");
  ASSERT_TRUE(read.ok());

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // _exit() ends the child at once, without running the destructors of the objects it got
    // through fork() or the rest of the test program. The exit code carries the outcome, as a
    // failed EXPECT in the child would not reach the parent.
    _exit(WriteTable(dir / "t.dbf", Changed(SampleTable(), "其他")).ok() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string theirs = ReadBytes(dir / "t.dbf");

  // This stamp dates from before the child's write. conflict() sets the refusal apart from other
  // write errors.
  WriteResult mine = WriteTable(dir / "t.dbf", Changed(read.table(), "我的"), &read.stamp());
  ASSERT_FALSE(mine.ok());
  EXPECT_TRUE(mine.conflict());
  EXPECT_NE(mine.error().find("another program changed it"), std::string::npos) << mine.error();
  EXPECT_EQ(ReadBytes(dir / "t.dbf"), theirs);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"t.dbf"});
}

TEST(ChangeCheckTest, EveryKindOfChangeIsSeen) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> change;
  };
  const Case cases[] = {
      {"same size and time, other bytes",
       [](const std::filesystem::path& p) {
         // Taken before the edit, so that utimensat() can put the old times back.
         struct stat st;
         ASSERT_EQ(stat(p.c_str(), &st), 0);
         std::string bytes = ReadBytes(p);
         // Flips one bit of the byte before the end mark, the last data byte of the last record.
         // Size and modification time then match the old file, so comparing those two alone would
         // miss the change.
         bytes[bytes.size() - 2] ^= 1;
         WriteBytes(p, bytes);
         const timespec times[2] = {st.st_atim, st.st_mtim};
         ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
       }},
      {"removed", [](const std::filesystem::path& p) { std::filesystem::remove(p); }},
      {"longer", [](const std::filesystem::path& p) { WriteBytes(p, ReadBytes(p) + "x"); }},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    ASSERT_TRUE(WriteTable(dir / "t.dbf", SampleTable()).ok());
    TableResult read = ReadTable(dir / "t.dbf");
    ASSERT_TRUE(read.ok());
    c.change(dir / "t.dbf");
    // The table is the one just read, so only the state of the file on disk can cause the
    // conflict.
    WriteResult r = WriteTable(dir / "t.dbf", read.table(), &read.stamp());
    EXPECT_TRUE(r.conflict()) << c.what << ": " << r.error();
  }
  // A file that was missing when read must still be missing.
  ScratchDir dir;
  // A default stamp stands for a file that did not exist. The file is there by now, so writing
  // over it would destroy content the caller has not seen.
  const FileStamp none;
  ASSERT_TRUE(WriteTable(dir / "t.dbf", SampleTable()).ok());
  EXPECT_TRUE(WriteTable(dir / "t.dbf", SampleTable(), &none).conflict());
}

TEST(LinkTest, ALinkedTableIsWrittenThroughToItsTarget) {
  ScratchDir dir;
  std::filesystem::create_directory(dir / "real");
  ASSERT_TRUE(WriteTable(dir / "real" / "t.dbf", SampleTable()).ok());
  // The target is relative to the folder of the link, not to the working directory.
  std::filesystem::create_symlink("real/t.dbf", dir / "t.dbf");
  TableResult read = ReadTable(dir / "t.dbf");
  ASSERT_TRUE(read.ok()) << read.error();
  // Renaming a new file onto the link's own path would replace the link and leave the real table
  // old. The checks below therefore want the link kept and the new text in the target.
  WriteResult written = WriteTable(dir / "t.dbf", Changed(read.table(), "新"), &read.stamp());
  ASSERT_TRUE(written.ok()) << written.error();
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "t.dbf"));
  TableResult again = ReadTable(dir / "real" / "t.dbf");
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(again.table().Text(0, "程序名"), "新");
  // A dangling link creates its target.
  std::filesystem::create_symlink("real/new.dbf", dir / "new.dbf");
  ASSERT_TRUE(WriteTable(dir / "new.dbf", SampleTable()).ok());
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "new.dbf"));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "real" / "new.dbf"));
}

TEST(FileTypeTest, FifosAndDevicesAreRefusedWithoutBlocking) {
  ScratchDir dir;
  // Nothing opens the other end, so a plain blocking open for reading would hang the test.
  ASSERT_EQ(mkfifo((dir / "fifo.dbf").c_str(), 0600), 0);
  // /dev/zero has no end, so a read up to the end of the file would not return. Behind a link, the
  // type has to be taken from the target.
  std::filesystem::create_symlink("/dev/zero", dir / "zero.dbf");
  struct Case {
    std::filesystem::path path;
    const char* says;
  };
  const Case cases[] = {{dir / "fifo.dbf", "is a FIFO, not a table file"},
                        {"/dev/null", "is a device, not a table file"},
                        {dir / "zero.dbf", "is a device, not a table file"},
                        {dir.path(), "is a folder, not a table file"}};
  for (const Case& c : cases) {
    TableResult read = ReadTable(c.path);
    ASSERT_TRUE(read.is_error()) << c.path;
    EXPECT_NE(read.error().find(c.says), std::string::npos) << read.error();
  }
  WriteResult w = WriteTable(dir / "fifo.dbf", SampleTable());
  EXPECT_NE(w.error().find("is a FIFO"), std::string::npos) << w.error();
  // The refused write must not have put a regular file in place of the FIFO.
  EXPECT_EQ(std::filesystem::status(dir / "fifo.dbf").type(), std::filesystem::file_type::fifo);
}

// Decimals on a field that holds integers: zeros are read and written back as they were, any
// other fraction refuses the table by record and field; a layout the writer could not write
// back refuses it at once.
TEST(ValueTest, DecimalsAndLayoutsTheWriterCannotKeep) {
  ScratchDir dir;
  DbfTable table({NumericField("编号", 6, 2), CharacterField("名", 4)});
  table.SetNumber(table.Append(), 0, 12);
  ASSERT_TRUE(WriteTable(dir / "t.dbf", table).ok());
  const std::string bytes = ReadBytes(dir / "t.dbf");
  // The 32-byte header, two descriptors of 32 and the terminator make 97 bytes, and the deletion
  // flag follows, so the number starts at offset 98.
  const size_t value = 32 + 2 * 32 + 1 + 1;
  ASSERT_EQ(bytes.substr(value, 6), " 12.00");
  TableResult read = ReadTable(dir / "t.dbf");
  ASSERT_TRUE(read.ok()) << read.error();
  ASSERT_TRUE(WriteTable(dir / "back.dbf", read.table()).ok());
  // The table holds 12 as an integer; the ".00" comes back from the decimals kept in the field's
  // layout.
  EXPECT_EQ(ReadBytes(dir / "back.dbf"), bytes);

  std::string half = bytes;
  half.replace(value, 6, " 12.50");
  WriteBytes(dir / "t.dbf", half);
  EXPECT_EQ(ReadTable(dir / "t.dbf").error(),
            (dir / "t.dbf").string() + ": record 1, field '编号': \" 12.50\" is not an integer");

  // Three changes have to agree: the width byte of the first field, the record length 1 + 30 + 4 =
  // 35, and 24 blanks added to the 6-byte value. Otherwise the lengths would contradict each other
  // and the refusal could come from that instead of the width.
  std::string wide = bytes;
  wide[32 + 16] = 30;  // 编号 30 wide: more digits than a number of this program has
  wide[10] = static_cast<char>(1 + 30 + 4);
  wide.insert(value + 6, 24, ' ');
  WriteBytes(dir / "t.dbf", wide);
  TableResult refused = ReadTable(dir / "t.dbf");
  EXPECT_NE(refused.error().find("has a layout this program cannot keep: numeric field '编号' has "
                                 "width 30 (1 to 20 allowed)"),
            std::string::npos)
      << refused.error();
}

TEST(MessageTest, FieldNamesAreShownInUtf8) {
  ScratchDir dir;
  ASSERT_TRUE(WriteTable(dir / "t.dbf", SampleTable()).ok());
  std::string bytes = ReadBytes(dir / "t.dbf");
  bytes[32 + 11] = 'D';  // the type of the first field, 序
  WriteBytes(dir / "t.dbf", bytes);
  TableResult read = ReadTable(dir / "t.dbf");
  ASSERT_TRUE(read.is_error());
  // The file stores the name in GBK, so raw header bytes copied into the message would not match
  // this UTF-8 text.
  EXPECT_NE(read.error().find("field '序' has type 'D'"), std::string::npos) << read.error();
}

TEST(MessageTest, AConverterThatCannotBeOpenedSaysSo) {
  // The constructor does not throw when the converter cannot be opened; it keeps the failure for
  // error(). After that, ToUtf8() gives no value even for plain ASCII.
  GbkCodec codec("NO-SUCH-CHARSET");
  ASSERT_TRUE(codec.error().has_value());
  EXPECT_NE(codec.error()->find("iconv_open"), std::string::npos) << *codec.error();
  EXPECT_FALSE(codec.ToUtf8("abc").has_value());
  EXPECT_FALSE(GbkCodec().error().has_value());
}

}  // namespace
}  // namespace shudu
