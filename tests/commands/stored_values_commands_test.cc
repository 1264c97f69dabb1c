// Values a table file written elsewhere may hold in wider fields than this program's: each has
// its defined outcome, and the file stays as it is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "commands/board_commands.h"
#include "commands/common.h"
#include "commands/entry_commands.h"
#include "commands/library_commands.h"
#include "library/import.h"
#include "session/session.h"
#include "store/dbf_file.h"

namespace shudu {
namespace {

namespace fs = std::filesystem;

constexpr char kPuzzle[] =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";

std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class StoredValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("shudu_values_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes `table` (of `schema`) as 表21 or 表1 and opens the folder as a start does.
  std::unique_ptr<Session> OpenWith(const std::string& name, const DbfTable& table) {
    EXPECT_TRUE(WriteTable(dir_ / (name + ".dbf"), table).ok());
    Session::Opened opened = Session::Open(dir_);
    EXPECT_NE(opened.session, nullptr) << opened.error;
    return std::move(opened.session);
  }

  // The library schema with wider 编号 and xy11 fields, holding kPuzzle as puzzle 7, marked.
  static DbfTable WideLibrary(int64_t number, int64_t xy11) {
    Schema schema = PuzzleLibrary::TableSchema();
    for (FieldSpec& f : schema) {
      if (f.name == "编号") f.width = 6;
      if (f.name == "xy11") f.width = 10;
    }
    DbfTable t(schema);
    PuzzleLibrary library(t);
    const int r = library.Append();
    PuzzleValues v{};
    for (int i = 0; i < 81; ++i) v[i] = kPuzzle[i] - '0';
    library.SetValues(r, v);
    library.table().SetNumber(r, "编号", number);
    library.table().SetNumber(r, "xy11", xy11);
    library.SetMark(r);
    return library.table();
  }

  fs::path dir_;
};

TEST_F(StoredValuesTest, ACellValueOutsideZeroToNineKeepsThePuzzleOffTheBoard) {
  for (int64_t value : {int64_t{12}, int64_t{-1}, int64_t{4294967301}}) {
    std::unique_ptr<Session> s = OpenWith("表21", WideLibrary(7, value));
    const std::string before = Bytes(dir_ / "表21.dbf");
    ShowStartPuzzle(*s);
    EXPECT_TRUE(s->screen.form2.visible) << value;
    EXPECT_EQ(s->screen.form2.label1.caption, "编号为7的数独题不能载入：");
    EXPECT_EQ(s->screen.form2.label2.caption,
              "第1行第1列的数值" + std::to_string(value > INT_MAX ? int64_t{INT_MAX} : value) +
                  "不在0到9之间。");
    for (int n = 1; n <= 81; ++n) ASSERT_EQ(s->board.cells.Record(n).c[0], 0) << "empty board";
    for (int b : {5, 6, 8, 15}) EXPECT_FALSE(s->screen.Button(b).enabled) << "Command" << b;
    EXPECT_EQ(CopyPuzzle(*s), "") << "nothing to copy";
    // Choosing it again says the same.
    HideMessage(s->screen);
    ShowChosenPuzzle(*s, ButtonEvent::kChoose);
    EXPECT_EQ(s->screen.form2.label1.caption, "编号为7的数独题不能载入：");
    for (int b : {5, 6, 8, 15}) EXPECT_FALSE(s->screen.Button(b).enabled) << "Command" << b;
    EXPECT_EQ(Bytes(dir_ / "表21.dbf"), before) << "the table untouched";
  }
}

TEST_F(StoredValuesTest, AnEntryGridValueOutsideZeroToNineIsNotSaved) {
  Schema schema = EntryGrid::TableSchema();
  schema[0].width = 2;  // xy11
  DbfTable grid(schema);
  grid.Append();
  for (int i = 0; i < 81; ++i) {
    grid.SetNumber(0, CellFieldName(CodeOfRecord(i + 1)), kPuzzle[i] - '0');
  }
  grid.SetNumber(0, "xy11", 12);
  std::unique_ptr<Session> s = OpenWith("表1", grid);
  const int size = s->library.size();
  EXPECT_FALSE(SavePuzzle(*s));
  EXPECT_EQ(s->screen.form2.label1.caption, "第1行第1列的数值12不在0到9之间，不能保存。");
  EXPECT_EQ(s->library.size(), size);
}

// Numbers outside 1 … 999 in a wider 编号 field: shown as they are, and the next puzzle gets a
// number a save keeps (1 after 0 or a negative one, 100 after 999 or more).
TEST_F(StoredValuesTest, TheNextNumberIsNeverZeroOrNegative) {
  struct Case {
    int64_t last;
    int next;
  };
  for (const Case c : {Case{-5, 1}, Case{0, 1}, Case{5000, 100}, Case{999999, 100}}) {
    std::unique_ptr<Session> s = OpenWith("表21", WideLibrary(c.last, 5));
    ShowStartPuzzle(*s);
    EXPECT_EQ(MarkedHeader(*s).number, std::to_string(c.last));
    { std::ofstream(dir_ / "p.txt") << kPuzzle << "\n"; }
    s.reset();
    std::ostringstream out, err;
    ASSERT_EQ(RunImport(dir_ / "p.txt", dir_, out, err), 0) << err.str();
    TableResult read = ReadTable(dir_ / "表21.dbf");
    ASSERT_TRUE(read.ok());
    PuzzleLibrary library(std::move(read).table());
    EXPECT_EQ(library.Number(library.size() - 1), c.next) << "after " << c.last;
    // A record numbered 0 counts as blank and goes, as a save drops it; the others stay.
    EXPECT_EQ(library.size(), c.last == 0 ? 1 : 2) << "after " << c.last;
  }
}

}  // namespace
}  // namespace shudu
