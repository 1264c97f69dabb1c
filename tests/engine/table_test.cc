// The table operations every search is written in: active order, live filters, current record,
// first/next match, counts, SetAll, unit totals.
#include <gtest/gtest.h>

#include "engine/base_programs.h"
#include "engine/cell_table.h"
#include "engine/finding.h"
#include "support/boards.h"

namespace shudu {
namespace {

CellTable LoadedEmpty() {
  CellTable t = MakeCellTable();
  LoadPuzzle(t, nullptr);
  return t;
}

TEST(Table, NoMatchLeavesNoRecordCurrentAndReadsZero) {
  CellTable t = LoadedEmpty();
  EXPECT_FALSE(t.FirstMatch([](const CellRecord& r) { return r.c[0] == 7; }));
  EXPECT_TRUE(t.AtEnd());
  EXPECT_EQ(t.Cur().c[2], 0);
  EXPECT_TRUE(t.Cur().d[1].empty());
  EXPECT_EQ(t.Mut(), nullptr);
  t.Set([](CellRecord& r) { r.b[3] = 5; });  // a write with no record current does nothing
  EXPECT_EQ(t.CountWhere([](const CellRecord& r) { return r.b[3] != 0; }), 0);
  EXPECT_FALSE(t.NextMatch());
}

TEST(Table, OrderedViewWalksByKeyWithTiesInRecordOrder) {
  CellTable t = LoadedEmpty();
  t.OrderBy(UnitKey(kUnitBox));
  std::vector<int> codes;
  for (bool more = t.FirstMatch(UnitKey(kUnitBox), 2); more; more = t.NextMatch()) {
    codes.push_back(t.Cur().a[0]);
  }
  EXPECT_EQ(codes, (std::vector<int>{14, 15, 16, 24, 25, 26, 34, 35, 36}));
  // The same condition written as a plain predicate finds the same cells.
  std::vector<int> again;
  for (bool more = t.FirstMatch([](const CellRecord& r) { return r.c[1] == 2; }); more;
       more = t.NextMatch()) {
    again.push_back(t.Cur().a[0]);
  }
  EXPECT_EQ(again, codes);
}

TEST(Table, LiveFilterMembershipChangesAtOnce) {
  CellTable t = LoadedEmpty();
  for (int n : {1, 2, 3}) t.Record(n).b[0] = 7;
  t.OrderBy(UnitKey(kUnitRow), [](const CellRecord& r) { return r.b[0] == 7; });
  EXPECT_TRUE(t.filtered());
  EXPECT_EQ(t.CountWhere(), 3);
  ASSERT_TRUE(t.FirstMatch({}));
  EXPECT_EQ(t.Cur().a[0], 11);
  t.Record(2).b[0] = 8;  // cell 12 leaves the view
  EXPECT_TRUE(t.NextMatch());
  EXPECT_EQ(t.Cur().a[0], 13);
  EXPECT_EQ(t.CountWhere(), 2);
  t.SetAll([](CellRecord& r) { r.g[1] = 1; });
  EXPECT_EQ(t.Record(2).g[1], 0) << "a record outside the view is not touched";
  EXPECT_EQ(t.Record(1).g[1], 1);
  t.Record(40).b[0] = 7;  // cell 54 joins
  EXPECT_EQ(t.CountWhere(), 3);
  // The current record leaving the view: NextMatch goes on after its place in the order.
  ASSERT_TRUE(t.FirstMatch({}));
  t.Mut()->b[0] = 6;
  ASSERT_TRUE(t.NextMatch());
  EXPECT_EQ(t.Cur().a[0], 13);
  t.Reopen();
  EXPECT_FALSE(t.filtered());
  EXPECT_EQ(t.CountWhere(), 81);
}

TEST(Table, SteppingAtTheEnds) {
  CellTable t = LoadedEmpty();
  t.GoToRecord(1);
  EXPECT_FALSE(t.SkipBack());
  EXPECT_EQ(t.RecordNumber(), 1) << "stepping back from the first record keeps it current";
  t.GoToRecord(81);
  EXPECT_FALSE(t.Skip());
  EXPECT_TRUE(t.AtEnd());
  t.OrderBy(UnitKey(kUnitColumn));
  t.GoToRecord(2);  // cell 12, physical record 2, whatever the order
  EXPECT_EQ(t.Cur().a[0], 12);
  ASSERT_TRUE(t.Skip());
  EXPECT_EQ(t.Cur().a[0], 22) << "column view: 12 is followed by 22";
}

TEST(Table, UnitTotalsRowsAndKeySums) {
  CellTable t = LoadedEmpty();
  t.OrderBy(UnitKey(kUnitBox));
  TotalsTable all = t.UnitTotals(UnitKey(kUnitBox));
  ASSERT_EQ(all.size(), 9);
  all.GoToRecord(5);
  EXPECT_EQ(all.Cur().c[1], 45);
  EXPECT_EQ(all.Cur().c[1] / 9, 5);

  // A filtered walk in which box 4 has no participating cell: no row for it.
  for (int n = 1; n <= 81; ++n) t.Record(n).b[7] = 1;
  TotalsTable some = t.UnitTotals(UnitKey(kUnitBox), [](const CellRecord& r) {
    return r.c[1] != 4 && r.c[2] % 2 == 1;  // odd rows, box 4 left out
  });
  ASSERT_EQ(some.size(), 8);
  some.GoToRecord(4);
  EXPECT_EQ(some.Cur().c[1] / some.Cur().b[7], 5) << "row 4 now holds box 5";
  EXPECT_EQ(some.Cur().b[7], 3) << "box 5 has one odd row (row 5) of three cells";

  // Column sums: one row.
  TotalsTable sums = t.ColumnSums();
  ASSERT_EQ(sums.size(), 1);
  EXPECT_EQ(sums.Cur().c[1], 9 * 45);
}

TEST(Table, CopyViewKeepsTheViewOrderAndIsIndependent) {
  CellTable t = LoadedEmpty();
  t.OrderBy(UnitKey(kUnitColumn), [](const CellRecord& r) { return r.c[2] <= 2; });
  CellTable copy = t.CopyView();
  ASSERT_EQ(copy.size(), 18);
  EXPECT_EQ(copy.Record(1).a[0], 11);
  EXPECT_EQ(copy.Record(2).a[0], 21);
  EXPECT_EQ(copy.Record(3).a[0], 12);
  copy.Record(1).b[4] = 1;
  EXPECT_EQ(t.Record(1).b[4], 0);
}

TEST(CellTable, CodesAndPatternTexts) {
  EXPECT_EQ(CodeText(19), "19");
  PatternList p;
  p.Add(19);
  p.Add(91);
  EXPECT_EQ(p.view(), "1991");
  EXPECT_EQ(MakeCellTable().Record(81).a[0], 99) << "codes exist before the first load";
}

}  // namespace
}  // namespace shudu
