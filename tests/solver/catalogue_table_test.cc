// 表4 on disk: the built-in catalogue survives a write and a read, a missing file is created on
// start but never by the read-only path, and a damaged file is reported and left alone.
#include "solver/catalogue_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "solver/default_catalogue.h"

namespace shudu {
namespace {

namespace fs = std::filesystem;

class CatalogueTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id separates test processes running at the same time, and the test name
    // separates tests within one process.
    dir_ = fs::temp_directory_path() /
           ("shudu_catalogue_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path File() const { return dir_ / "表4.dbf"; }
  // Binary mode keeps the bytes exactly as stored, so two results can be compared for equality. A
  // file that cannot be opened gives an empty string.
  std::string Bytes() const {
    std::ifstream in(File(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
};

void ExpectSameRows(const TechniqueCatalogue& a, const TechniqueCatalogue& b) {
  // The size check comes first because row(i) is read from both catalogues. A failed ASSERT leaves
  // only this helper; the calling test continues.
  ASSERT_EQ(a.size(), b.size());
  for (int i = 0; i < a.size(); ++i) {
    const CatalogueRow& x = a.row(i);
    const CatalogueRow& y = b.row(i);
    SCOPED_TRACE(x.程序名);
    EXPECT_EQ(x.序, y.序);
    EXPECT_EQ(x.序1, y.序1);
    EXPECT_EQ(x.序2, y.序2);
    EXPECT_EQ(x.序3, y.序3);
    EXPECT_EQ(x.程序名, y.程序名);
    EXPECT_EQ(x.关, y.关);
    EXPECT_EQ(x.用, y.用);
    EXPECT_EQ(x.使用数, y.使用数);
    EXPECT_EQ(x.技巧级别, y.技巧级别);
    EXPECT_EQ(x.技巧名, y.技巧名);
    EXPECT_EQ(x.英文名, y.英文名);
    EXPECT_EQ(x.页数, y.页数);
    EXPECT_EQ(x.难度, y.难度);
    EXPECT_EQ(x.ac01, y.ac01);
    EXPECT_EQ(x.deleted, y.deleted);
  }
}

TEST_F(CatalogueTableTest, BuiltInCatalogueRoundTrips) {
  TechniqueCatalogue written(DefaultCatalogue());
  // The built-in rows start with no use mark, a zero count and no deletion flag, so these three
  // edits give the round trip values that differ from the defaults. The deleted row must come back
  // too, or the sizes would differ.
  written.MarkUse(5, true);
  written.row(6).使用数 = 99999;
  written.row(7).deleted = true;
  const WriteResult saved = SaveCatalogue(File(), written);
  ASSERT_TRUE(saved.ok()) << saved.error();
  const CatalogueRead read = ReadCatalogue(File());
  ASSERT_TRUE(read.catalogue.has_value()) << read.error;
  ExpectSameRows(*read.catalogue, written);
}

TEST_F(CatalogueTableTest, MissingFile) {
  const CatalogueRead read = ReadCatalogue(File());
  // A missing file has its own flag, which keeps it distinct from a file that exists but cannot be
  // used.
  EXPECT_TRUE(read.not_found);
  EXPECT_FALSE(read.catalogue.has_value());
  EXPECT_FALSE(fs::exists(File())) << "the read-only path writes nothing";

  const CatalogueRead opened = OpenCatalogue(File());
  ASSERT_TRUE(opened.catalogue.has_value()) << opened.error;
  EXPECT_TRUE(opened.created);
  ExpectSameRows(*opened.catalogue, TechniqueCatalogue(DefaultCatalogue()));
  EXPECT_TRUE(fs::exists(File()));
}

TEST_F(CatalogueTableTest, DamagedFilesAreReportedAndKept) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // A table of another kind: valid dBASE, but without the catalogue's fields.
  DbfTable other({NumericField("编号", 3)});
  other.Append();
  ASSERT_TRUE(WriteTable(File(), other).ok());
  // The bytes are taken now because the next save writes to the same path.
  const std::string other_bytes = Bytes();
  ASSERT_TRUE(SaveCatalogue(File(), TechniqueCatalogue(DefaultCatalogue())).ok());
  const std::string good = Bytes();
  for (const Case& k : {Case{"not a table", "hello"}, Case{"cut short", good.substr(0, 700)},
                        Case{"another table", other_bytes}}) {
    SCOPED_TRACE(k.name);
    {
      // The inner scope closes the stream, so the bytes are on disk before the reads below.
      std::ofstream out(File(), std::ios::binary | std::ios::trunc);
      out << k.bytes;
    }
    // Both calls finish, in this order, before the loop body runs. OpenCatalogue creates a file
    // only when none exists; falling back to the defaults here would overwrite the user's damaged
    // table.
    for (const CatalogueRead& read : {ReadCatalogue(File()), OpenCatalogue(File())}) {
      EXPECT_FALSE(read.catalogue.has_value());
      EXPECT_FALSE(read.not_found);
      EXPECT_NE(read.error.find("表4.dbf"), std::string::npos) << read.error;
    }
    // Compared after both calls, so a write by either one would show.
    EXPECT_EQ(Bytes(), k.bytes) << "left untouched";
  }
}

}  // namespace
}  // namespace shudu
