// Opening the tables of a folder: first start creates them, the next start reads them back as
// they were; a damaged table is reported and left untouched.
#include "session/session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "session/board_store.h"
#include "support/boards.h"

namespace shudu {
namespace {

namespace fs = std::filesystem;

fs::path FreshFolder() {
  fs::path dir =
      fs::temp_directory_path() / (std::string("shudu_session_") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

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
  EXPECT_EQ(first.session->library.Marked(), 0);
  EXPECT_EQ(first.session->screen.Button(17).caption, "程序排序1");
  EXPECT_EQ(first.session->screen.Button(18).caption, "排序（2）");
  EXPECT_EQ(first.session->board.cells.Record(81).a[0], 99);

  Session::Opened second = Session::Open(dir);
  ASSERT_NE(second.session, nullptr) << second.error;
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
    Session::Opened s = Session::Open(dir);
    ASSERT_NE(s.session, nullptr);
    s.session->catalogue.row(0).程序名 = "排序3";
    ASSERT_TRUE(s.session->SaveCatalogue());
  }
  Session::Opened s = Session::Open(dir);
  ASSERT_NE(s.session, nullptr) << s.error;
  EXPECT_EQ(s.session->screen.Button(17).caption, "程序排序3");
  EXPECT_EQ(s.session->screen.Button(18).caption, "排序（1）");
  fs::remove_all(dir);
}

TEST(BoardStore, CellTableRoundTripsThroughItsFile) {
  fs::path dir = FreshFolder();
  Board board = testing::BoardFromGivens(
      "530070000600195000098000060800060003400803001700020006060000280000419005000080079");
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
  EXPECT_EQ(back.Record(41).c[4], 1);
  EXPECT_EQ(back.Record(41).c[5], 2);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace shudu
