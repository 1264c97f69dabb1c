#include "solver/default_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace shudu {
namespace {

int Position(const CatalogueRow& row, int order) {
  return order == 1 ? row.序1 : order == 2 ? row.序2 : row.序3;
}

// The rows of one stored order, sorted by their position in it.
std::vector<CatalogueRow> InOrder(int order) {
  std::vector<CatalogueRow> rows = DefaultCatalogue();
  std::stable_sort(rows.begin(), rows.end(), [order](const auto& a, const auto& b) {
    return Position(a, order) < Position(b, order);
  });
  return rows;
}

int CodePoints(const std::string& utf8) {
  return static_cast<int>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

TEST(DefaultCatalogueTest, RecordOrderIsOrderOneAndStartsWithTheMark) {
  const std::vector<CatalogueRow> rows = DefaultCatalogue();
  ASSERT_FALSE(rows.empty());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].序, static_cast<int>(i) + 1) << rows[i].程序名;
    EXPECT_EQ(rows[i].序1, rows[i].序) << rows[i].程序名;
  }
  EXPECT_EQ(rows[0].程序名, "排序1");
  EXPECT_EQ(rows[0].序2, 1);
  EXPECT_EQ(rows[0].序3, 1);
  // Start-up and the order switch find the mark as the first record whose name begins "排序".
  for (size_t i = 1; i < rows.size(); ++i) {
    EXPECT_NE(rows[i].程序名.rfind("排序", 0), 0u) << "record " << i + 1;
  }
}

TEST(DefaultCatalogueTest, EveryOrderKeepsTheFixedPointsWithoutGaps) {
  for (int order = 1; order <= 3; ++order) {
    SCOPED_TRACE("order " + std::to_string(order));
    const std::vector<CatalogueRow> rows = InOrder(order);
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(Position(rows[i], order), static_cast<int>(i) + 1) << rows[i].程序名;
    }
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[0].程序名, "排序1");
    EXPECT_EQ(rows[1].程序名, "程序13");
    EXPECT_EQ(rows[2].程序名, "程序12");
    EXPECT_EQ(rows[3].程序名, "程序14");
    EXPECT_EQ(rows[3].技巧名, "区块摒除法");  // the quick-solve default hardest technique

    // The drivers announce 程序57 as the last program: nothing switched on may follow it.
    auto last =
        std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.程序名 == "程序57"; });
    ASSERT_NE(last, rows.end());
    EXPECT_EQ(last->关, 1);
    for (auto it = last + 1; it != rows.end(); ++it) EXPECT_NE(it->关, 1) << it->程序名;
  }
}

TEST(DefaultCatalogueTest, HoldsEveryCatalogueProgramOnce) {
  std::multiset<std::string> expected = {"排序1", "程序12", "程序13", "程序59"};
  for (int n = 14; n <= 82; ++n) {
    if (n == 36 || n == 37 || n == 56 || n == 59 || n == 60) continue;
    expected.insert("程序" + std::to_string(n));
  }
  std::multiset<std::string> names;
  for (const CatalogueRow& row : DefaultCatalogue()) names.insert(row.程序名);
  EXPECT_EQ(names, expected);
}

TEST(DefaultCatalogueTest, SwitchesAndTheCannotFinishRecord) {
  int hint_records = 0;
  for (const CatalogueRow& row : DefaultCatalogue()) {
    if (row.ac01 == 11) {
      ++hint_records;
      EXPECT_EQ(row.程序名, "程序61");
      EXPECT_EQ(row.序1, 50);  // the teaching hint prints "50。双值挌对数(提示)"
      EXPECT_EQ(row.技巧名, "双值挌对数");
      EXPECT_EQ(row.英文名, "Bivalue Universal Grave+n");
    }
    // Only the mark and the record without a program are off; 程序62 is sound and stays on.
    const bool off = row.程序名 == "排序1" || row.程序名 == "程序59";
    EXPECT_EQ(row.关, off ? 0 : 1) << row.程序名;
  }
  EXPECT_EQ(hint_records, 1);
}

TEST(DefaultCatalogueTest, TextsFitTheTableAndStartUnused) {
  const std::set<std::string> levels = {"入门技巧", "初级技巧", "进阶技巧", "高级技巧"};
  for (const CatalogueRow& row : DefaultCatalogue()) {
    SCOPED_TRACE(row.程序名);
    EXPECT_TRUE(levels.count(row.技巧级别));
    EXPECT_FALSE(row.技巧名.empty());
    EXPECT_LE(CodePoints(row.技巧名), 10);
    EXPECT_FALSE(row.英文名.empty());
    EXPECT_LE(row.英文名.size(), 40u);
    EXPECT_TRUE(std::all_of(row.英文名.begin(), row.英文名.end(),
                            [](char c) { return c >= 0x20 && c < 0x7F; }));
    EXPECT_TRUE(row.用.empty());
    EXPECT_EQ(row.使用数, 0);
    EXPECT_FALSE(row.deleted);
  }
}

// The README lists the techniques as the built-in catalogue has them, row for row and in order,
// with their levels; a change of the catalogue shows up here until the README follows it.
TEST(DefaultCatalogueTest, TheReadmeListsEveryRow) {
  std::ifstream in(std::string(SHUDU_SOURCE_DIR) + "/README.md");
  std::stringstream text;
  text << in.rdbuf();
  const std::string readme = text.str();
  size_t at = 0;
  for (const CatalogueRow& row : DefaultCatalogue()) {
    const std::string line = "| " + std::to_string(row.序) + " | " + row.技巧级别 + " | " +
                             row.技巧名 + " | " + row.英文名 + " | `" + row.程序名 + "` | " +
                             (row.关 == 1 ? "yes" : "no") + " |\n";
    const size_t found = readme.find(line, at);
    EXPECT_NE(found, std::string::npos) << "README.md lacks the line " << line;
    if (found != std::string::npos) at = found;
  }
}

}  // namespace
}  // namespace shudu
