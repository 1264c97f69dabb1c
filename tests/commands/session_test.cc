// Opening the tables of a folder: first start creates them, the next start reads them back as
// they were; a damaged table is reported and left untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "session/session.h"

namespace shudu {
namespace {

namespace fs = std::filesystem;

fs::path FreshFolder() {
  fs::path dir = fs::temp_directory_path() /
                 (std::string("shudu_session_") +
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

}  // namespace
}  // namespace shudu
