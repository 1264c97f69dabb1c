// The fast paths under the table operations give what the plain operations give: the unit views
// and unit searches of a loaded table (taken from the worked-out geometry) against the same
// records without the unit index, the lambda forms of the searches against the stored
// conditions, the candidate index against the unit totals, and the registry's lookup by number.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/base_programs.h"
#include "engine/board_bits.h"
#include "engine/candidate_index.h"
#include "engine/cell_table.h"
#include "engine/technique.h"
#include "support/boards.h"

namespace shudu {
namespace {

// A minimal puzzle of data/hard.txt, after its givens are propagated: bivalue cells, some
// three-candidate cells and placed cells all occur.
constexpr char kPuzzle[] =
    "032700500000001000006092408065400000098000000400000086300000900059004620000050004";

bool IsBivalue(const CellRecord& r) { return r.b[0] == 7; }

// The codes that a unit search visits, in order: FirstMatch on the unit, then NextMatch.
std::vector<int> UnitWalk(CellTable& t, int type, int unit, bool lambda) {
  std::vector<int> codes;
  auto open = [](const CellRecord& r) { return r.c[0] == 0; };
  bool more = lambda ? t.FirstMatch(UnitKey(type), unit, open)
                     : t.FirstMatch(UnitKey(type), unit, Condition<CellRecord>(open));
  for (; more; more = t.NextMatch()) codes.push_back(t.Cur().a[0]);
  return codes;
}

std::vector<int> ViewWalk(const CellTable& t) {
  std::vector<int> codes;
  t.ForEachVisible([&codes](const CellRecord& r) { codes.push_back(r.a[0]); });
  return codes;
}

TEST(UnitIndex, ViewsSearchesAndTotalsAgreeWithTheUnindexedTable) {
  Board board = testing::BoardFromGivens(kPuzzle);
  CellTable& indexed = board.cells;
  ASSERT_TRUE(indexed.units_indexed());
  CellTable plain = indexed;
  plain.DropUnitIndex();
  // Views: record order, each unit key, and a unit key with a live filter.
  for (int view = 0; view <= 4; ++view) {
    for (CellTable* t : {&indexed, &plain}) {
      t->Reopen();
      if (view >= 1 && view <= 3) t->OrderBy(UnitKey(view));
      if (view == 4) t->OrderBy(UnitKey(kUnitRow), IsBivalue);
    }
    SCOPED_TRACE(view);
    EXPECT_EQ(ViewWalk(indexed), ViewWalk(plain));
    EXPECT_EQ(indexed.RecordNumber(), plain.RecordNumber());
    for (int type = kUnitBox; type <= kUnitColumn; ++type) {
      for (int unit = 1; unit <= 9; ++unit) {
        const std::vector<int> want = UnitWalk(plain, type, unit, false);
        EXPECT_EQ(UnitWalk(indexed, type, unit, false), want) << type << " " << unit;
        EXPECT_EQ(UnitWalk(indexed, type, unit, true), want) << type << " " << unit;
      }
    }
    if (view >= 1) {
      const int key = view == 4 ? kUnitRow : view;
      const TotalsTable a = indexed.UnitTotals(UnitKey(key));
      const TotalsTable b = plain.UnitTotals(UnitKey(key));
      ASSERT_EQ(a.size(), b.size());
      // Every numeric field of the row: the four groups compared as whole arrays.
      for (int row = 1; row <= a.size(); ++row) {
        const NumericFields& x = a.Record(row);
        const NumericFields& y = b.Record(row);
        EXPECT_TRUE(std::equal(std::begin(x.a), std::end(x.a), std::begin(y.a))) << "row " << row;
        EXPECT_TRUE(std::equal(std::begin(x.b), std::end(x.b), std::begin(y.b))) << "row " << row;
        EXPECT_TRUE(std::equal(std::begin(x.c), std::end(x.c), std::begin(y.c))) << "row " << row;
        EXPECT_TRUE(std::equal(std::begin(x.g), std::end(x.g), std::begin(y.g))) << "row " << row;
      }
    }
  }
  EXPECT_TRUE(indexed.UnitIndexHolds());
  indexed.Record(5).c[kUnitRow] = 4;
  EXPECT_FALSE(indexed.UnitIndexHolds()) << "a changed unit key is seen";
}

TEST(UnitIndex, LambdaAndConditionFormsCountAndSetTheSameRecords) {
  Board board = testing::BoardFromGivens(kPuzzle);
  CellTable& t = board.cells;
  t.OrderBy(UnitKey(kUnitColumn));
  const int bivalue = t.CountWhere(IsBivalue);
  EXPECT_EQ(t.CountWhere(Condition<CellRecord>(IsBivalue)), bivalue);
  EXPECT_GT(bivalue, 0);
  t.SetAll([](CellRecord& r) { r.b[5] = 1; }, IsBivalue);
  EXPECT_EQ(t.CountWhere([](const CellRecord& r) { return r.b[5] == 1; }), bivalue);
  t.SetAll([](CellRecord& r) { r.b[5] = 0; }, Condition<CellRecord>(IsBivalue));
  EXPECT_EQ(t.CountWhere([](const CellRecord& r) { return r.b[5] != 0; }), 0);

  // FirstMatchAt leaves the table as FirstMatch does, NextMatch included.
  t.Reopen();
  ASSERT_TRUE(t.FirstMatch(IsBivalue));
  const int first = t.RecordNumber();
  ASSERT_TRUE(t.NextMatch());
  const int second = t.RecordNumber();
  t.Reopen();
  ASSERT_TRUE(t.FirstMatchAt(IsBivalue, first));
  ASSERT_TRUE(t.NextMatch());
  EXPECT_EQ(t.RecordNumber(), second);
  EXPECT_FALSE(t.FirstMatchAt([](const CellRecord& r) { return r.c[0] > 9; }, 0));
  EXPECT_TRUE(t.AtEnd());
}

TEST(CandidateIndex, AnswersWhatTheUnitTotalsAnswer) {
  Board board = testing::BoardFromGivens(kPuzzle);
  CellTable& t = board.cells;
  const CandidateIndex index(t);
  ASSERT_TRUE(index.clean());
  for (int n = 1; n <= 81; ++n) {
    const CellRecord& r = t.Record(n);
    for (int d = 1; d <= 9; ++d) {
      EXPECT_EQ((index.Mask(n) >> d) & 1, r.a[d] == 0 ? 1u : 0u) << n << " " << d;
      EXPECT_EQ(index.CellsAllowing(d).Has(n - 1), r.a[d] == 0);
    }
  }
  for (int type = kUnitBox; type <= kUnitColumn; ++type) {
    t.Reopen();
    t.OrderBy(UnitKey(type));
    const TotalsTable totals = t.UnitTotals(UnitKey(type));
    for (int unit = 1; unit <= 9; ++unit) {
      unsigned one_place = 0;
      for (int d = 1; d <= 9; ++d) {
        const int total = totals.Record(unit).a[d];
        EXPECT_EQ(index.Places(type, unit, d), 9 - total);
        EXPECT_EQ((index.CellsAllowing(d) & kUnitCells[type][unit]).Count(), 9 - total);
        if (total == 8) one_place |= 1u << d;
      }
      EXPECT_EQ(index.OnePlace(type, unit), one_place) << type << " " << unit;
    }
  }

  // Boards the unit counts cannot stand for: a flag that is neither 0 nor 1, a placed cell with
  // an open flag.
  CellTable odd = t;
  odd.Record(3).a[4] = 2;
  EXPECT_FALSE(CandidateIndex(odd).clean());
  CellTable placed_open = t;
  ASSERT_GT(placed_open.Record(2).c[0], 0);
  placed_open.Record(2).a[1] = 0;
  EXPECT_FALSE(CandidateIndex(placed_open).clean());
}

TEST(BoardBits, DescribeTheTableAndReachTheProgramThatRuns) {
  Board board = testing::BoardFromGivens(kPuzzle);
  const BoardBits bits(board.cells);
  ASSERT_TRUE(bits.clean);
  for (int r = 0; r < 81; ++r) {
    const CellRecord& cell = board.cells.Record(r + 1);
    EXPECT_EQ(bits.placed[r], cell.c[0]);
    EXPECT_EQ(bits.empty.Has(r), cell.c[0] == 0);
    EXPECT_EQ(bits.bivalue.Has(r), cell.c[0] == 0 && cell.b[0] == 7);
    for (int d = 1; d <= 9; ++d) {
      EXPECT_EQ(bits.allows[d].Has(r), cell.a[d] == 0) << r << " " << d;
      EXPECT_EQ((bits.open[r] >> d) & 1, cell.a[d] == 0 ? 1u : 0u);
      EXPECT_EQ(bits.holds[d].Has(r), cell.c[0] == d);
    }
    EXPECT_EQ(kPeers[r].Count(), 20);
    EXPECT_FALSE(kPeers[r].Has(r));
  }
  // A b0 out of step with the flags, a placed digit beyond 9: not clean.
  CellTable odd = board.cells;
  odd.Record(1).b[0] += 1;
  EXPECT_FALSE(BoardBits(odd).clean);
  CellTable beyond = board.cells;
  ASSERT_GT(beyond.Record(2).c[0], 0);
  beyond.Record(2).c[0] = 10;
  EXPECT_FALSE(BoardBits(beyond).clean);

  // The bits a driver hands over are the program's start bits, for that run only; the program
  // reads its own when none were handed over, and the driver's are not left for the next run.
  static const BoardBits* seen = nullptr;
  static BoardBits read;
  const ProgramEntry look{"程序99", [](Board& b) {
                            const StartBits start(b);
                            seen = &*start;
                            read = *start;
                          }};
  board.walk_bits = &bits;
  RunProgram(look, board);
  EXPECT_EQ(seen, &bits);
  EXPECT_EQ(board.walk_bits, nullptr);
  EXPECT_EQ(board.start_bits, nullptr);
  RunProgram(look, board);
  EXPECT_NE(seen, &bits);
  EXPECT_EQ(read.allows, bits.allows);
}

int FirstWithEightFlags(const CellTable& cells) {
  for (int n = 1; n <= 81; ++n) {
    if (cells.Record(n).b[0] == 8) return n;
  }
  return 0;
}

// Writes that leave a record clean or not, each undone afterwards: the kept bits, read again on
// the touched record only, agree with a fresh read both times.
TEST(KeptBits, ReadingTheTouchedRecordsAgainGivesWhatAFreshReadGives) {
  Board board = testing::BoardFromGivens(kPuzzle);
  CellTable& cells = board.cells;
  int open = 0, placed = 0;  // an empty cell with several candidates, and a placed cell
  for (int n = 1; n <= 81; ++n) {
    if (open == 0 && cells.Record(n).c[0] == 0 && cells.Record(n).b[0] <= 6) open = n;
    if (placed == 0 && cells.Record(n).c[0] != 0) placed = n;
  }
  ASSERT_NE(open, 0);
  ASSERT_NE(placed, 0);
  const int digit = [&] {
    int d = 1;
    while (cells.Record(open).a[d] != 0) ++d;
    return d;
  }();
  struct Write {
    const char* what;
    int record;
    void (*write)(CellRecord&, int digit);
  };
  const Write writes[] = {
      {"a candidate removed", open, [](CellRecord& r, int d) { r.a[d] = 1, ++r.b[0]; }},
      {"a flag of 2", open, [](CellRecord& r, int d) { r.a[d] = 2; }},
      {"b0 out of step", open, [](CellRecord& r, int) { r.b[0] = 8; }},
      {"placed with candidates left", open, [](CellRecord& r, int d) { r.c[0] = d; }},
      {"a placed digit out of range", placed, [](CellRecord& r, int) { r.c[0] = 12; }},
      {"a placed cell's flag at 0", placed, [](CellRecord& r, int) { r.a[r.c[0]] = 0; }},
  };
  KeptBits kept;
  kept.Update(cells);
  for (const Write& w : writes) {
    SCOPED_TRACE(w.what);
    const CellRecord saved = cells.Record(w.record);
    for (bool undo : {false, true}) {
      if (undo) {
        cells.Record(w.record) = saved;
      } else {
        w.write(cells.Record(w.record), digit);
      }
      kept.Touched(w.record);
      kept.Update(cells);
      EXPECT_TRUE(kept.bits() == BoardBits(cells));
      EXPECT_TRUE(kept.index() == CandidateIndex(cells));
      EXPECT_EQ(kept.FirstEight(), FirstWithEightFlags(cells));
    }
  }
  EXPECT_TRUE(kept.bits().clean);
}

#ifndef NDEBUG
// A quick test that returns early where the full run would remove a candidate is caught.
TEST(BoardBitsDeathTest, AWrongEarlyReturnIsCaughtByTheFullRun) {
  Board board = testing::BoardFromGivens(kPuzzle);
  const ProgramEntry wrong{"程序99", [](Board& b) {
                             if (MayPassOver(b)) {
                               PassedOver(b);
                               return;
                             }
                             CellRecord& r = b.cells.Record(1);
                             if (r.c[0] == 0) r.f[1].SetDigit(1);
                           }};
  ASSERT_EQ(board.cells.Record(1).c[0], 0);
  EXPECT_DEATH(RunProgram(wrong, board), "quick test");
}
#endif

void Nothing(Board&) {}

TEST(ProgramRegistry, FindsByNumberAndByExactName) {
  const ProgramEntry entries[] = {{"程序14", &Nothing},
                                  {"程序57", &Nothing},
                                  {"程序014", &Nothing},
                                  {"程序14", &Nothing},
                                  {"示例", &Nothing}};
  const ProgramRegistry registry(entries);
  EXPECT_EQ(registry.Find("程序14"), &entries[0]) << "the first entry of a name";
  EXPECT_EQ(registry.Find("程序57  "), &entries[1]) << "trailing blanks are no part of a name";
  EXPECT_EQ(registry.Find("程序014"), &entries[2]) << "another spelling is another name";
  EXPECT_EQ(registry.Find("示例"), &entries[4]);
  EXPECT_EQ(registry.Find("程序15"), nullptr);
  EXPECT_EQ(registry.Find("程序5"), nullptr);
  EXPECT_EQ(registry.Find(" 程序14"), nullptr);
  EXPECT_EQ(registry.Find("程序1400"), nullptr);
  EXPECT_EQ(registry.Find(""), nullptr);
}

}  // namespace
}  // namespace shudu
