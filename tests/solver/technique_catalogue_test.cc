// The catalogue's behaviour: find by position, hardest used technique, use marks and counts,
// the rewrite, the order switch and the start-up captions.
#include "solver/technique_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "solver/default_catalogue.h"

namespace shudu {
namespace {

CatalogueRow Row(int position, std::string program, int o1 = 0, int o2 = 0, int o3 = 0) {
  CatalogueRow r;
  r.序 = position;
  r.程序名 = std::move(program);
  r.关 = 1;
  r.技巧名 = r.程序名 + "名";
  r.序1 = o1;
  r.序2 = o2;
  r.序3 = o3;
  return r;
}

std::vector<std::string> Programs(const TechniqueCatalogue& c) {
  std::vector<std::string> names;
  for (const CatalogueRow& r : c.rows()) names.push_back(r.程序名);
  return names;
}

// The program names of the default catalogue in stored order m, the mark record first.
std::vector<std::string> DefaultInOrder(int m) {
  std::vector<CatalogueRow> rows = DefaultCatalogue();
  std::stable_sort(rows.begin(), rows.end(), [m](const CatalogueRow& x, const CatalogueRow& y) {
    auto pos = [m](const CatalogueRow& r) { return m == 1 ? r.序1 : m == 2 ? r.序2 : r.序3; };
    return pos(x) < pos(y);
  });
  std::vector<std::string> names;
  for (const CatalogueRow& r : rows) names.push_back(r.程序名);
  names[0] = "排序" + std::to_string(m);
  return names;
}

TEST(TechniqueCatalogueTest, FindByPositionSeesFirstLiveRecord) {
  TechniqueCatalogue c({Row(1, "排序1"), Row(4, "程序14"), Row(4, "程序15"), Row(5, "程序16")});
  EXPECT_EQ(c.FindByPosition(4), 1);
  c.row(1).deleted = true;
  EXPECT_EQ(c.FindByPosition(4), 2);
  EXPECT_EQ(c.FindByPosition(5), 3);
  EXPECT_EQ(c.FindByPosition(2), std::nullopt);
}

TEST(TechniqueCatalogueTest, HardestUsedIsTheLastMarkedRecordAfterTheFirst) {
  TechniqueCatalogue c({Row(1, "排序1"), Row(2, "程序14"), Row(3, "程序17"), Row(4, "程序15")});
  c.row(0).用 = "**";  // the mark record is never looked at
  EXPECT_EQ(c.HardestUsed("区块摒除法"), "区块摒除法");
  EXPECT_EQ(c.HardestUsed(""), "");
  c.row(1).用 = "**";
  c.row(2).用 = "** ";
  c.row(2).技巧名 = "矩形顶点删除法   ";
  EXPECT_EQ(c.HardestUsed("区块摒除法"), "矩形顶点删除法");
  c.ClearUseMarks();
  EXPECT_EQ(c.HardestUsed("x"), "x");
  for (const CatalogueRow& r : c.rows()) EXPECT_EQ(r.用, "");
}

// A solve that needed no catalogue technique is named by the singles it used: the position-3 name
// once a naked single was placed, else the position-2 name; a use mark still wins.
TEST(TechniqueCatalogueTest, SinglesNameFollowsTheLastSinglePositionUsed) {
  TechniqueCatalogue c(DefaultCatalogue());
  EXPECT_EQ(c.HardestUsed(c.SinglesName()), "行摒除法");
  c.MarkNakedSingle();
  EXPECT_EQ(c.HardestUsed(c.SinglesName()), "唯一余数摒除法");
  c.MarkUse(*c.FindByPosition(7), /*count_use=*/false);
  EXPECT_EQ(c.HardestUsed(c.SinglesName()), "矩形顶点删除法");
  c.ClearUseMarks();
  EXPECT_EQ(c.HardestUsed(c.SinglesName()), "行摒除法") << "a load forgets the naked single";
  // A catalogue without the singles' records falls back on their built-in names.
  TechniqueCatalogue bare({Row(1, "排序1"), Row(4, "程序14")});
  EXPECT_EQ(bare.SinglesName(), "行摒除法");
  bare.MarkNakedSingle();
  EXPECT_EQ(bare.SinglesName(), "唯一余数摒除法");
}

TEST(TechniqueCatalogueTest, MarkUseCountsAndWrapsAt99999) {
  TechniqueCatalogue c({Row(1, "排序1"), Row(2, "程序14")});
  struct Case {
    int before;
    bool count;
    int after;
  };
  for (const Case& k :
       {Case{0, true, 1}, Case{41, true, 42}, Case{99998, true, 1}, Case{99997, true, 99998},
        Case{99999, true, 1}, Case{7, false, 7}, Case{INT_MAX, true, 1}}) {
    c.row(1).使用数 = k.before;
    c.row(1).用.clear();
    c.MarkUse(1, k.count);
    EXPECT_EQ(c.row(1).使用数, k.after) << k.before;
    EXPECT_EQ(c.row(1).用, "**");
  }
}

TEST(TechniqueCatalogueTest, RewriteSortsStablyRenumbersAndDropsDeleted) {
  TechniqueCatalogue c({Row(1, "排序1", 1, 1, 1), Row(7, "程序14", 2, 3, 4),
                        Row(3, "程序15", 3, 2, 2), Row(3, "程序16", 4, 4, 3),
                        Row(9, "程序17", 5, 5, 5)});
  c.row(4).deleted = true;
  c.Rewrite();
  EXPECT_EQ(Programs(c), (std::vector<std::string>{"排序1", "程序15", "程序16", "程序14"}));
  for (int i = 0; i < c.size(); ++i) EXPECT_EQ(c.row(i).序, i + 1);
  EXPECT_EQ(c.row(3).序1, 2);  // stored orders are not touched
  EXPECT_EQ(c.row(3).序2, 3);
}

// 序 edited to 0 moves a technique before the mark record; the next start then reads no mark
// and keeps the design captions.
TEST(TechniqueCatalogueTest, PositionZeroGoesFirstAndHidesTheMark) {
  TechniqueCatalogue c({Row(1, "排序3"), Row(2, "程序14"), Row(3, "程序15")});
  EXPECT_EQ(StartupCaptions(c), (OrderCaptions{"程序排序3", "排序（1）"}));
  c.row(2).序 = 0;
  c.Rewrite();
  EXPECT_EQ(Programs(c), (std::vector<std::string>{"程序15", "排序3", "程序14"}));
  EXPECT_EQ(StartupCaptions(c), (OrderCaptions{"程序排序1", "排序（2）"}));
}

TEST(TechniqueCatalogueTest, StartupCaptionsFromTheFirstRecordsMark) {
  struct Case {
    const char* mark;
    OrderCaptions captions;
  };
  for (const Case& k :
       {Case{"排序1", {"程序排序1", "排序（2）"}}, Case{"排序2", {"程序排序2", "排序（3）"}},
        Case{"排序3  ", {"程序排序3", "排序（1）"}}, Case{"排序", {"程序排序1", "排序（2）"}},
        Case{"排序31", {"程序排序1", "排序（2）"}}}) {
    TechniqueCatalogue c({Row(1, k.mark), Row(2, "程序14")});
    EXPECT_EQ(StartupCaptions(c), k.captions) << k.mark;
  }
  EXPECT_EQ(StartupCaptions(TechniqueCatalogue()), (OrderCaptions{"程序排序1", "排序（2）"}));
}

// Three clicks from "排序（2）" load orders 2, 3 and 1 and bring the captions back.
TEST(TechniqueCatalogueTest, ThreeOrderSwitchesComeBackToTheStart) {
  TechniqueCatalogue c(DefaultCatalogue());
  std::string caption = "排序（2）";
  const int expected_orders[] = {2, 3, 1};
  const OrderCaptions expected_captions[] = {
      {"程序排序2", "排序（3）"}, {"程序排序3", "排序（1）"}, {"程序排序1", "排序（2）"}};
  for (int click = 0; click < 3; ++click) {
    const int m = expected_orders[click];
    std::optional<OrderCaptions> after = SwitchOrder(c, caption);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(*after, expected_captions[click]);
    EXPECT_EQ(Programs(c), DefaultInOrder(m)) << "order " << m;
    for (int i = 0; i < c.size(); ++i) EXPECT_EQ(c.row(i).序, i + 1);
    EXPECT_EQ(StartupCaptions(c), *after);
    caption = after->command18;
  }
  EXPECT_EQ(caption, "排序（2）");
  EXPECT_EQ(SwitchOrder(c, "排序（4）"), std::nullopt);
}

// Two techniques with the same stored position: the earlier in record order comes first.
TEST(TechniqueCatalogueTest, OrderSwitchTiesKeepRecordOrder) {
  TechniqueCatalogue c({Row(1, "排序1", 1, 1, 1), Row(2, "程序14", 2, 3, 2),
                        Row(3, "程序15", 3, 2, 3), Row(4, "程序16", 4, 2, 4)});
  c.LoadOrder(2);
  EXPECT_EQ(Programs(c), (std::vector<std::string>{"排序2", "程序15", "程序16", "程序14"}));
  EXPECT_EQ(c.row(1).序, 2);
  EXPECT_EQ(c.row(2).序, 3);
}

}  // namespace
}  // namespace shudu
