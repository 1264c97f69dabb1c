// The puzzle library and entry grid tables: schema, starter content, marks, files.
#include <gtest/gtest.h>

#include <filesystem>

#include "library/puzzle_library.h"
#include "support/brute_force.h"

namespace shudu {
namespace {

namespace fs = std::filesystem;

// The test name keeps tests of one run apart. The seed can repeat between runs, so whatever an
// earlier run left under the same name is deleted before the directory is made.
fs::path TempDir() {
  fs::path dir = fs::temp_directory_path() /
                 ("shudu_library_test_" + std::to_string(::testing::UnitTest::GetInstance()
                                                            ->random_seed()) +
                  "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

TEST(PuzzleLibrary, CellFieldsRunWithoutGapsIncludingTheGapCodes) {
  Schema cells = CellFields();
  // Codes run from 11 to 99 without a break, so there are 99 - 11 + 1 = 89 fields and a field's
  // index is its code minus 11: xy20 sits at index 9.
  ASSERT_EQ(cells.size(), 89u);
  EXPECT_EQ(cells.front().name, "xy11");
  EXPECT_EQ(cells[9].name, "xy20");
  EXPECT_EQ(cells.back().name, "xy99");
}

TEST(PuzzleLibrary, StarterLibraryHasUniquePuzzlesNumberedFromOneWithTheFirstMarked) {
  PuzzleLibrary library(PuzzleLibrary::DefaultTable());
  ASSERT_GE(library.size(), 15);
  // Marks and rows count from 0, while the stored puzzle numbers count from 1.
  EXPECT_EQ(library.Marked(), 0);
  for (int r = 0; r < library.size(); ++r) {
    EXPECT_EQ(library.Number(r), r + 1);
    PuzzleValues v = library.Values(r);
    // The given count is stored in its own column, so it has to agree with a fresh count of the
    // cells.
    EXPECT_EQ(library.table().Number(r, "已知数"), library.CountGivens(r));
    EXPECT_EQ(testing::SolveBruteForce(v).solutions, 1) << "puzzle " << r + 1;
    // Codes ending in 0 have a column but no cell on the board; those columns stay 0.
    for (int code : {20, 30, 90}) EXPECT_EQ(library.table().Number(r, CellFieldName(code)), 0);
  }
}

TEST(PuzzleLibrary, MarkMovesAndValuesRoundTrip) {
  PuzzleLibrary library(PuzzleLibrary::DefaultTable());
  library.SetMark(2);
  EXPECT_EQ(library.Marked(), 2);
  library.SetMark(std::nullopt);
  EXPECT_EQ(library.Marked(), std::nullopt);
  PuzzleValues v{};
  v[0] = 9;
  v[80] = 1;
  // SetValues replaces the whole grid: the 79 zeros overwrite the old givens, which is why the
  // count below is exactly 2.
  library.SetValues(1, v);
  EXPECT_EQ(library.Values(1), v);
  EXPECT_EQ(library.table().Number(1, "xy99"), 1);
  EXPECT_EQ(library.CountGivens(1), 2);
  int before = library.size();
  library.Remove(0);
  EXPECT_EQ(library.size(), before - 1);
  // Row 0 is now the former row 1, still carrying its stored number.
  EXPECT_EQ(library.Number(0), 2) << "numbers of the others do not change";
}

TEST(PuzzleLibrary, SavedFileReadsBackTheSame) {
  fs::path dir = TempDir();
  PuzzleLibrary library(PuzzleLibrary::DefaultTable(), dir / "表21.dbf");
  library.table().SetText(3, "难度", "未完成");
  library.table().SetText(3, "技巧名称", "非完全约束集合删除法");
  ASSERT_TRUE(library.Save().ok());
  // Reading with ReadTable checks the file itself, without going through PuzzleLibrary.
  TableResult read = ReadTable(dir / "表21.dbf");
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read.table(), library.table());
  fs::remove_all(dir);
}

TEST(EntryGrid, OneRecordOfZerosThatClears) {
  EntryGrid grid;
  EXPECT_EQ(grid.table().record_count(), 1);
  EXPECT_EQ(grid.CountGivens(), 0);
  grid.SetValue(87, 5);
  grid.SetValue(11, 1);
  EXPECT_EQ(grid.CountGivens(), 2);
  // SetValue takes a cell code, but Values() is indexed from 0 and records count from 1, hence the
  // minus one.
  EXPECT_EQ(grid.Values()[RecordOfCode(87) - 1], 5);
  grid.Clear();
  EXPECT_EQ(grid.CountGivens(), 0);
  EntryGrid empty_file{DbfTable(EntryGrid::TableSchema())};
  EXPECT_EQ(empty_file.table().record_count(), 1) << "a grid file without a record gets one";
}

}  // namespace
}  // namespace shudu
