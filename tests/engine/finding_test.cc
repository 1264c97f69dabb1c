// The shared finding bookkeeping and the registry lookup.
#include <gtest/gtest.h>

#include "engine/finding.h"
#include "engine/technique.h"

namespace shudu {
namespace {

TEST(Finding, RemoveWritesEveryFieldOnce) {
  CellRecord r;
  // The state of an empty cell after loading; the first removal turns b[1] into 1.
  r.b[1] = 2;
  EXPECT_TRUE(RemoveCandidate(r, 5, 1, "1113", SlotWrite::kReplace));
  EXPECT_EQ(r.a[5], 1);
  EXPECT_EQ(r.b[0], 1);
  EXPECT_EQ(r.b[1], 1);
  EXPECT_EQ(r.f[1].view(), "5");
  EXPECT_EQ(r.d[5].view(), "1113");
  // A repeated removal is refused as a whole: the count is not raised twice, and the first pattern
  // text stays as the reason.
  EXPECT_FALSE(RemoveCandidate(r, 5, 1, "2222", SlotWrite::kReplace)) << "already gone";
  EXPECT_EQ(r.b[0], 1);
  EXPECT_EQ(r.d[5].view(), "1113");
  // kAppend adds the digit to the slot, so 5 becomes 57; kReplace further down drops both and
  // leaves 8.
  EXPECT_TRUE(RemoveCandidate(r, 7, 1, "22", SlotWrite::kAppend));
  EXPECT_EQ(r.f[1].view(), "57");
  EXPECT_TRUE(RemoveCandidate(r, 8, 1, "22", SlotWrite::kReplace));
  EXPECT_EQ(r.f[1].view(), "8");
  CellRecord placed;
  placed.c[0] = 3;
  // The flag for 4 is still 0 here, so it is the placed digit alone that makes the call refuse.
  EXPECT_FALSE(RemoveCandidate(placed, 4, 1, "11", SlotWrite::kReplace));
}

TEST(Finding, ElevenFindingsUseSlotsOneToNine) {
  SlotCounter slots;
  std::vector<CellRecord> cells(11);
  std::vector<int> used;
  for (CellRecord& c : cells) {
    used.push_back(slots.slot());
    EXPECT_TRUE(slots.Remove(&c, 4, "11"));
    EXPECT_TRUE(slots.EndPattern());
  }
  // Each finished pattern moves on one slot until 9, where the tenth and eleventh stay too.
  EXPECT_EQ(used, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9}));
  // A pattern that changes nothing is no finding and uses no slot.
  SlotCounter idle;
  // A null record is accepted and counts as no change.
  EXPECT_FALSE(idle.Remove(nullptr, 4, "11"));
  EXPECT_FALSE(idle.EndPattern());
  EXPECT_EQ(idle.slot(), 1);
}

void Nothing(Board&) {}

TEST(Registry, UnknownNamesAreNotRegistered) {
  const ProgramEntry entries[] = {{"程序14", &Nothing}};
  ProgramRegistry registry(entries);
  EXPECT_NE(registry.Find("程序14"), nullptr);
  EXPECT_NE(registry.Find("程序14  "), nullptr) << "trailing blanks are ignored";
  EXPECT_EQ(registry.Find("程序1"), nullptr) << "no prefix matching";
  EXPECT_EQ(registry.Find("程序99"), nullptr);
}

}  // namespace
}  // namespace shudu
