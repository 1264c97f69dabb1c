// Loading (程序10), propagation (程序11) and the two singles (程序12, 程序13).
#include <gtest/gtest.h>

#include "engine/base_programs.h"
#include "support/boards.h"

namespace shudu {
namespace {

using testing::BoardFromGivens;
using testing::Cell;

// Row by row, 0 for an empty cell. The last test relies on this puzzle needing nothing beyond the
// base steps.
constexpr char kSinglesOnly[] =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";

TEST(Load, GeometryGivensAndEmptyCells) {
  PuzzleValues v{};
  // Index 0 of the values goes to record 1, cell 11; the other 80 cells stay 0 and load as empty.
  v[0] = 5;
  CellTable t = MakeCellTable();
  LoadPuzzle(t, &v);
  EXPECT_EQ(t.RecordNumber(), 73) << "cell 91 is current after the load";
  // The box follows from row and column: cell 19 gives (1 - 1) / 3 * 3 + (9 - 1) / 3 + 1 = 3. main
  // is 1 where row equals column, anti is 2 where they add up to 10, and both are 0 elsewhere.
  struct Case { int code, box, row, column, main, anti; };
  for (Case c : {Case{55, 5, 5, 5, 1, 2}, Case{19, 3, 1, 9, 0, 2}, Case{91, 7, 9, 1, 0, 2},
                 Case{11, 1, 1, 1, 1, 0}, Case{47, 6, 4, 7, 0, 0}}) {
    const CellRecord& r = t.Record(RecordOfCode(c.code));
    EXPECT_EQ(r.a[0], c.code);
    EXPECT_EQ(r.c[1], c.box) << c.code;
    EXPECT_EQ(r.c[2], c.row) << c.code;
    EXPECT_EQ(r.c[3], c.column) << c.code;
    EXPECT_EQ(r.c[4], c.main) << c.code;
    EXPECT_EQ(r.c[5], c.anti) << c.code;
  }
  // b[0] counts the digits ruled out, so a given has 9 and the untouched record 2 has 0. b[1] is 1
  // for the given and 2 for the empty cell.
  const CellRecord& given = t.Record(1);
  EXPECT_EQ(given.c[0], 5);
  EXPECT_EQ(given.b[0], 9);
  EXPECT_EQ(given.b[1], 1);
  const CellRecord& empty = t.Record(2);
  EXPECT_EQ(empty.b[0], 0);
  EXPECT_EQ(empty.b[1], 2);
}

TEST(Load, LoadingAgainLeavesNothingOfTheEarlierBoard) {
  Board once = BoardFromGivens(kSinglesOnly);
  Board twice = once;
  // Leftovers of an earlier search, planted in a number and in a pattern text. Loading must clear
  // them as well as the digits and flags.
  twice.cells.Record(5).g[3] = 7;
  twice.cells.Record(9).d[4].Set("1122");
  PuzzleValues v{};
  for (int i = 0; i < 81; ++i) v[i] = kSinglesOnly[i] - '0';
  LoadPuzzle(once.cells, &v);
  LoadPuzzle(twice.cells, &v);
  EXPECT_EQ(testing::CandidatesGrid(once.cells), testing::CandidatesGrid(twice.cells));
  EXPECT_EQ(twice.cells.Record(5).g[3], 0);
  EXPECT_TRUE(twice.cells.Record(9).d[4].empty());
  // With no marked puzzle the board loads empty.
  LoadPuzzle(once.cells, nullptr);
  EXPECT_EQ(once.cells.CountWhere([](const CellRecord& r) { return r.b[1] == 2; }), 81);
}

TEST(Propagate, RemovesTheDigitOnceFromEachPeer) {
  Board b = BoardFromGivens(std::string(81, '0'));
  CellTable& t = b.cells;
  t.Record(1).c[0] = 4;  // place 4 in cell 11 by hand
  // A placed cell has all nine flags at 1 and b[0] at 9; the loop and the next line bring the
  // hand-made one into that state.
  for (int d = 1; d <= 9; ++d) t.Record(1).a[d] = 1;
  t.Record(1).b[0] = 9;
  t.GoToRecord(1);
  Propagate(t);
  EXPECT_TRUE(t.AtEnd());
  const CellRecord& boxmate = Cell(b, 12);  // shares box and row: one removal, not two
  EXPECT_EQ(boxmate.b[0], 1);
  EXPECT_EQ(boxmate.a[4], 1);
  // f[1] names the digit removed, and d[4] the code of the cell that removed it.
  EXPECT_EQ(boxmate.f[1].view(), "4");
  EXPECT_EQ(boxmate.d[4].view(), "11");
  EXPECT_EQ(boxmate.b[1], 1);
  EXPECT_EQ(Cell(b, 91).a[4], 1);
  EXPECT_EQ(Cell(b, 22).b[0], 1);
  // Cell 55 shares only the main diagonal with cell 11. Diagonals remove nothing here, so its
  // count stays 0.
  EXPECT_EQ(Cell(b, 55).b[0], 0);
  // The peers are 8 in the row, 8 in the column and 4 more in the box, 20 in all. The test on c[0]
  // leaves out the placed cell, whose own flag is 1 too.
  EXPECT_EQ(t.CountWhere([](const CellRecord& r) { return r.a[4] == 1 && r.c[0] == 0; }), 20);
  // Propagating again changes nothing and leaves f1 as it is.
  t.Record(2).f[1].Clear();
  t.GoToRecord(1);
  Propagate(t);
  EXPECT_EQ(Cell(b, 12).b[0], 1);
  EXPECT_TRUE(Cell(b, 12).f[1].empty());
}

TEST(Propagate, SkipsACellWithoutCandidates) {
  Board b = BoardFromGivens(std::string(81, '0'));
  // Cell 19 shares row 1 with cell 11, so without the skip it would lose its 4 and b[0] would go
  // from 9 to 10.
  CellRecord& dead = Cell(b, 19);
  for (int d = 1; d <= 9; ++d) dead.a[d] = 1;
  dead.b[0] = 9;
  dead.a[4] = 0;  // flags and b0 out of step on purpose: b0 = 9 means "no candidate"
  CellRecord& g = Cell(b, 11);
  g.c[0] = 4;
  for (int d = 1; d <= 9; ++d) g.a[d] = 1;
  g.b[0] = 9;
  b.cells.GoToRecord(1);
  Propagate(b.cells);
  EXPECT_EQ(dead.b[0], 9);
  EXPECT_EQ(dead.a[4], 0);
}

TEST(Singles, NakedSingleTakesTheFirstCellInRecordOrder) {
  // Cells 11 and 12 both have one candidate left.
  Board b = BoardFromGivens(std::string(81, '0'));
  for (int code : {11, 12}) {
    CellRecord& r = Cell(b, code);
    for (int d = 1; d <= 9; ++d) r.a[d] = 1;
    // Leaves 6 as the only candidate of cell 11 and 7 as that of cell 12; b[0] = 8 is the matching
    // count of digits ruled out.
    r.a[code == 11 ? 6 : 7] = 0;
    r.b[0] = 8;
  }
  ASSERT_TRUE(NakedSingle(b.cells));
  EXPECT_EQ(b.cells.Cur().a[0], 11);
  EXPECT_EQ(Cell(b, 11).c[0], 6);
  EXPECT_EQ(Cell(b, 11).d[6].view(), "11");
  EXPECT_EQ(Cell(b, 11).f[1].view(), "6");
  EXPECT_EQ(Cell(b, 11).b[1], 1);
  // One call places one digit, so the second single waits for the next call.
  EXPECT_EQ(Cell(b, 12).c[0], 0);
}

TEST(Singles, HiddenSingleFindsTheBoxFirstAndMarksItsUnit) {
  // 7 has only cell 13 in box 1 (and in row 1); the box is found first.
  Board b = BoardFromGivens(std::string(81, '0'));
  // Rules out 7 in the other eight cells of box 1 and the other six of row 1. Cell 13 is then the
  // only place in both units, so the result shows which is searched first.
  for (int code : {11, 12, 21, 22, 23, 31, 32, 33, 14, 15, 16, 17, 18, 19}) {
    CellRecord& r = Cell(b, code);
    r.a[7] = 1;
    r.b[0] = 1;
  }
  ASSERT_TRUE(HiddenSingle(b.cells));
  const CellRecord& placed = Cell(b, 13);
  EXPECT_EQ(placed.c[0], 7);
  EXPECT_EQ(placed.b[6], 1);
  // The row would justify the 7 just as well; the box stored here proves that boxes come before
  // rows.
  EXPECT_EQ(placed.b[7], kUnitBox);
  EXPECT_EQ(placed.b[0], 9);
  EXPECT_EQ(placed.d[7].view(), "13");
  EXPECT_EQ(b.cells.Cur().a[0], 13);
  EXPECT_EQ(b.cells.key(), UnitKey(kUnitBox));
}

TEST(Singles, WithoutAHiddenSingleTheColumnViewIsLeftWithItsFirstCellCurrent) {
  // Every digit has two or more places in every unit of an empty board.
  Board b = BoardFromGivens(std::string(81, '0'));
  EXPECT_FALSE(HiddenSingle(b.cells));
  // The column is the last unit type searched, so a failed search ends in its view.
  EXPECT_EQ(b.cells.key(), UnitKey(kUnitColumn));
  EXPECT_FALSE(b.cells.filtered());
  EXPECT_EQ(b.cells.Cur().a[0], 11);
  ASSERT_TRUE(b.cells.Skip());
  EXPECT_EQ(b.cells.Cur().a[0], 21) << "column order";
}

TEST(Singles, ACellWithoutCandidatesIsNeverChosen) {
  Board b = BoardFromGivens(std::string(81, '0'));
  CellRecord& dead = Cell(b, 11);
  // With b[0] at 9 the cell is no naked single, which needs 8. Each digit still has eight places
  // in each unit of cell 11, so no hidden single arises either.
  for (int d = 1; d <= 9; ++d) dead.a[d] = 1;
  dead.b[0] = 9;
  EXPECT_FALSE(NakedSingle(b.cells));
  EXPECT_FALSE(HiddenSingle(b.cells));
  EXPECT_EQ(dead.c[0], 0);
}

TEST(Singles, APuzzleOfSinglesIsSolvedByTheBaseSteps) {
  Board b = BoardFromGivens(kSinglesOnly);
  // The limit ends the test if the driver goes on reporting steps without finishing.
  int steps = 0;
  while (testing::DriverStep(b, {}) && steps < 1000) ++steps;
  EXPECT_EQ(b.cells.CountWhere([](const CellRecord& r) { return r.c[0] == 0; }), 0);
  EXPECT_EQ(testing::PlacedDigits(b.cells),
            "534678912672195348198342567859761423426853791713924856961537284287419635345286179");
}

}  // namespace
}  // namespace shudu
