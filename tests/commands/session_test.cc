// Opening the tables of a folder: first start creates them, the next start reads them back as
// they were; a damaged table is reported and left untouched.
#include "session/session.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "session/board_store.h"
#include "support/boards.h"

namespace shudu {
namespace {

namespace fs = std::filesystem;

// The folder is named after the running test and emptied before use, because a failed ASSERT
// returns early and skips the removal at the end of a test; tables left that way would otherwise
// be read back as stored data.
fs::path FreshFolder() {
  fs::path dir =
      fs::temp_directory_path() / (std::string("shudu_session_") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Reads the whole file in binary mode, so comparisons are byte for byte. A file that cannot be
// opened gives an empty string, which is why the first test asserts that each table exists before
// it keeps its bytes.
std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The position in this array also pairs each table with its saved bytes in the first test.
constexpr const char* kTables[] = {"表1.dbf", "表4.dbf", "表13.dbf", "表15.dbf", "表21.dbf"};

TEST(Session, FirstStartCreatesTheFiveTablesAndTheNextReadsThemUnchanged) {
  fs::path dir = FreshFolder();
  Session::Opened first = Session::Open(dir);
  ASSERT_NE(first.session, nullptr) << first.error;
  std::vector<std::string> bytes;
  for (const char* t : kTables) {
    ASSERT_TRUE(fs::exists(dir / t)) << t;
    bytes.push_back(Bytes(dir / t));
  }
  // Library positions count from 0, the last being size() - 1, so the mark of a new folder is on
  // the first puzzle.
  EXPECT_EQ(first.session->library.Marked(), 0);
  EXPECT_EQ(first.session->screen.Button(17).caption, "程序排序1");
  EXPECT_EQ(first.session->screen.Button(18).caption, "排序（2）");
  // Cell records count from 1, row by row: record 81 is row 9, column 9, with code 99.
  EXPECT_EQ(first.session->board.cells.Record(81).a[0], 99);

  Session::Opened second = Session::Open(dir);
  ASSERT_NE(second.session, nullptr) << second.error;
  // Saving without an edit must give the same bytes again. A field that was lost or formatted
  // differently on reading would show here, even though opening succeeded.
  EXPECT_TRUE(second.session->SaveLibrary());
  EXPECT_TRUE(second.session->SaveEntry());
  EXPECT_TRUE(second.session->SaveCatalogue());
  for (size_t i = 0; i < std::size(kTables); ++i) {
    EXPECT_EQ(Bytes(dir / kTables[i]), bytes[i]) << kTables[i] << " changed";
  }
  EXPECT_EQ(second.session->library.table(), first.session->library.table());
  fs::remove_all(dir);
}

TEST(Session, ADamagedTableIsReportedByNameAndLeftAsItIs) {
  fs::path dir = FreshFolder();
  { ASSERT_NE(Session::Open(dir).session, nullptr); }
  std::string good = Bytes(dir / "表21.dbf");
  // A dbf header starts with a fixed part of 32 bytes, so 20 bytes cut the file inside it and no
  // field description is left to read.
  std::string damaged = good.substr(0, 20);
  { std::ofstream(dir / "表21.dbf", std::ios::binary) << damaged; }
  Session::Opened again = Session::Open(dir);
  EXPECT_EQ(again.session, nullptr);
  EXPECT_NE(again.error.find("表21"), std::string::npos) << again.error;
  EXPECT_EQ(Bytes(dir / "表21.dbf"), damaged);
  fs::remove_all(dir);
}

TEST(Session, OrderCaptionsFollowTheMarkRecord) {
  fs::path dir = FreshFolder();
  {
    // The inner scope ends this session before the folder is opened again, so the captions below
    // can only come from what SaveCatalogue wrote.
    Session::Opened s = Session::Open(dir);
    ASSERT_NE(s.session, nullptr);
    s.session->catalogue.row(0).程序名 = "排序3";
    ASSERT_TRUE(s.session->SaveCatalogue());
  }
  Session::Opened s = Session::Open(dir);
  ASSERT_NE(s.session, nullptr) << s.error;
  // Button 17 shows the stored order and button 18 the one after it: a new folder gives 1 and 2,
  // and the stored 3 goes round to 1.
  EXPECT_EQ(s.session->screen.Button(17).caption, "程序排序3");
  EXPECT_EQ(s.session->screen.Button(18).caption, "排序（1）");
  fs::remove_all(dir);
}

TEST(Session, ASaveOverATableAnotherProcessChangedIsRefusedAndReported) {
  fs::path dir = FreshFolder();
  Session::Opened opened = Session::Open(dir);
  ASSERT_NE(opened.session, nullptr) << opened.error;
  Session& s = *opened.session;
  // Another process drops the last puzzle of the library and the entry grid's first digit.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child reads the tables after the parent has, so its saves make the parent's copy in
    // memory out of date.
    Session::Opened other = Session::Open(dir);
    if (!other.session) _exit(1);
    other.session->library.Remove(other.session->library.size() - 1);
    other.session->entry.SetValue(11, 7);
    // The exit status is the child's only report to the parent. _exit ends it without running the
    // destructors or exit handlers copied from the test process by fork.
    _exit(other.session->SaveLibrary() && other.session->SaveEntry() ? 0 : 1);
  }
  int status = 0;
  // The wait has to come before the files are read, so that the bytes kept below are those of the
  // child's finished saves.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string library = Bytes(dir / "表21.dbf");
  const std::string entry = Bytes(dir / "表1.dbf");

  // An edit of the parent's own, which must not replace the library the child has written.
  s.library.table().SetText(0, "难度", "容易");
  EXPECT_FALSE(s.SaveLibrary());
  EXPECT_TRUE(s.screen.form2.visible);
  EXPECT_EQ(s.screen.form2.label1.caption, "保存失败：数据表已被另一个程序改动，");
  EXPECT_EQ(s.screen.form2.label2.caption, "这次改动没有保存。请退出后重新启动程序。");
  EXPECT_FALSE(s.SaveEntry());
  EXPECT_EQ(Bytes(dir / "表21.dbf"), library);
  EXPECT_EQ(Bytes(dir / "表1.dbf"), entry);
  // The tables this session alone wrote go on being saved.
  EXPECT_TRUE(s.SaveCatalogue());
  EXPECT_TRUE(s.SaveCells());
  // The second save follows this session's own write, which must not be taken for a change by
  // another process.
  EXPECT_TRUE(s.SaveCells());
  fs::remove_all(dir);
}

TEST(Session, FolderInUseTextNamesTheProcess) {
  EXPECT_EQ(
      FolderInUseText(4242),
      "这个数据文件夹正被另一个数独程序使用（进程号 4242），本窗口不能同时打开它，将会关闭。");
  // Process number 0 stands for an unknown process: the text leaves out the whole bracket instead
  // of showing a 0.
  EXPECT_EQ(FolderInUseText(0),
            "这个数据文件夹正被另一个数独程序使用，本窗口不能同时打开它，将会关闭。");
}

TEST(BoardStore, CellTableRoundTripsThroughItsFile) {
  fs::path dir = FreshFolder();
  Board board = testing::BoardFromGivens(
      "530070000600195000098000060800060003400803001700020006060000280000419005000080079");
  // Record 3 is cell 13, empty in this puzzle. Texts of different lengths and a number are put
  // into four field groups, so that each group is checked on the way back.
  CellRecord& r = board.cells.Record(3);
  r.d[4].Set(std::string(kPatternWidth, '1'));  // the longest PatternList fits
  r.e[9].Set("12");
  r.f[2].Set("348");
  r.g[5] = 7;
  ASSERT_TRUE(WriteTable(dir / "表13.dbf", CellTableToDbf(board.cells)).ok());
  TableResult read = ReadTable(dir / "表13.dbf");
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read.table().record_count(), 81);
  CellTable back = MakeCellTable();
  CellTableFromDbf(read.table(), back);
  EXPECT_EQ(testing::CandidatesGrid(back), testing::CandidatesGrid(board.cells));
  EXPECT_EQ(back.Record(3).d[4].view(), r.d[4].view());
  EXPECT_EQ(back.Record(3).e[9].view(), "12");
  EXPECT_EQ(back.Record(3).f[2].view(), "348");
  EXPECT_EQ(back.Record(3).g[5], 7);
  // Record 41 is row 5, column 5, as 4 * 9 + 5 = 41. It lies on both diagonals, so c[4] is 1 and
  // c[5] is 2.
  EXPECT_EQ(back.Record(41).c[4], 1);
  EXPECT_EQ(back.Record(41).c[5], 2);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace shudu
