// Restart, quick solve, the catalogue buttons, the message panel, entry boxes, exit, splash.
#include "commands/board_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "commands/common.h"
#include "library/puzzle_library.h"
#include "support/command_checks.h"

namespace shudu {
namespace {

// Runs the board commands on sessions held in memory and checks what they leave on the screen
// model, the board and the library. The usual path is WithPuzzle, which puts a puzzle in record 0
// and marks it, then Restart, which loads the marked puzzle and propagates its givens, then
// QuickSolveCommand, which solves from there and writes the grade back to the marked record. The
// catalogue, entry box and splash tests need no puzzle and start from a plain session; FakeGrid
// plays the user's part in the grid dialog.
constexpr char kSinglesOnly[] =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";

// A session whose marked puzzle is `puzzle`.
std::unique_ptr<Session> WithPuzzle(std::string_view puzzle) {
  // The in-memory session already has puzzles; only the values of record 0 are replaced, and the
  // other records stay.
  auto s = Session::InMemory();
  PuzzleValues v{};
  // Both '.' and '0' stand for an empty cell.
  for (int i = 0; i < 81; ++i) v[i] = puzzle[i] == '.' ? 0 : puzzle[i] - '0';
  s->library.SetValues(0, v);
  s->library.SetMark(0);
  return s;
}

// A scripted grid: applies `edit` to the table and closes on record `close_at`.
class FakeGrid : public GridDialog {
 public:
  std::function<void(DbfTable&)> edit;
  std::vector<std::string> columns_seen;
  // Changes the caller's table in place and hands back the record it was given. The test on edit
  // matters: calling an empty std::function throws.
  int Show(DbfTable& table, const std::vector<std::string>& columns, int current) override {
    columns_seen = columns;
    if (edit) edit(table);
    return current;
  }
};

TEST(Restart, PropagatesTheGivensAndShowsTheCount) {
  auto s = WithPuzzle(kSinglesOnly);
  s->screen.form2.visible = true;
  Restart(*s);
  EXPECT_FALSE(s->screen.form2.visible);
  // The puzzle has 30 givens, and the label below shows the same count.
  EXPECT_EQ(s->vars.zc17, 30);
  EXPECT_EQ(s->screen.Label(30).caption, "30");
  // Screen cells are addressed by row and column digits: 11 is row 1, column 1, and 13 is row 1,
  // column 3.
  EXPECT_EQ(s->screen.Cell(11).caption, "5");
  EXPECT_EQ(s->screen.Cell(11).background, colour::kGrey);
  EXPECT_EQ(s->screen.Candidate(13, 5).caption, " ") << "5 is ruled out by the given in 11";
  EXPECT_EQ(s->screen.Candidate(13, 1).caption, "1");
  // Board records count from 1 to 81 along the rows instead, so Record(3) is the cell the screen
  // calls 13.
  EXPECT_EQ(s->board.cells.Record(1).b[1], 3);
  EXPECT_TRUE(s->board.cells.Record(3).f[1].empty());
  EXPECT_TRUE(s->screen.Button(6).enabled);
  EXPECT_FALSE(s->screen.Button(15).enabled);
  EXPECT_EQ(s->screen.binding, EntryBinding::kLibrary);
}

// At start the marked puzzle is on the board, ready to solve, exactly as after restart; with an
// empty library the board stays as the window first shows it.
TEST(StartUp, ShowsTheMarkedPuzzleAsRestartDoes) {
  auto started = WithPuzzle(kSinglesOnly);
  ShowStartPuzzle(*started);
  auto restarted = WithPuzzle(kSinglesOnly);
  Restart(*restarted);
  EXPECT_EQ(started->screen.Cell(11).caption, "5");
  EXPECT_EQ(started->screen.Label(30).caption, "30");
  EXPECT_TRUE(started->screen.Button(6).enabled);
  EXPECT_EQ(started->vars.zc17, restarted->vars.zc17);
  EXPECT_EQ(testing::States(started->screen), testing::States(restarted->screen));
  // A given, an empty cell and the last cell of the grid, which is also a given.
  for (int code : {11, 13, 99}) {
    EXPECT_EQ(started->screen.Cell(code).caption, restarted->screen.Cell(code).caption);
    EXPECT_EQ(started->screen.Candidate(code, 1).caption,
              restarted->screen.Candidate(code, 1).caption);
  }

  auto empty = Session::InMemory();
  // An in-memory session comes with puzzles, so an empty library has to be put in its place.
  empty->library = PuzzleLibrary();
  const std::string before = testing::States(empty->screen);
  ShowStartPuzzle(*empty);
  EXPECT_EQ(testing::States(empty->screen), before);
}

TEST(Restart, AnEmptyRecordPropagatesNothingAndLeavesTheCandidates) {
  auto s = WithPuzzle(std::string(81, '0'));
  // Blanked by hand as a marker: if Restart redrew the candidates of an empty puzzle, the 4 would
  // be back.
  s->screen.Candidate(11, 4).caption = " ";
  Restart(*s);
  // The count is padded to two places.
  EXPECT_EQ(s->screen.Label(30).caption, " 0");
  EXPECT_EQ(s->screen.Candidate(11, 4).caption, " ");
}

TEST(Restart, WithoutAMarkedPuzzleNothingCanBeSolved) {
  auto s = Session::InMemory();
  // Only the mark is taken away; the puzzles are still there, so the disabled buttons depend on
  // the mark and not on the library's size.
  s->library.SetMark(std::nullopt);
  Restart(*s);
  for (int b : {5, 6, 8, 15, 16}) EXPECT_FALSE(s->screen.Button(b).enabled) << "Command" << b;
}

TEST(QuickSolve, SinglesOnlyPuzzleIsEasyAndWrittenToTheLibrary) {
  auto s = WithPuzzle(kSinglesOnly);
  Restart(*s);
  SolveOutcome out = QuickSolveCommand(*s);
  EXPECT_TRUE(out.solved);
  EXPECT_EQ(s->screen.Label(50).caption, "容易");
  EXPECT_EQ(s->screen.Label(70).caption, "唯一余数摒除法");
  EXPECT_EQ(s->screen.Label(30).caption, "81");
  EXPECT_TRUE(s->screen.form2.visible);
  EXPECT_EQ(s->screen.form2.label1.text, colour::kSuccess);
  // Row 1, column 3 was empty in the puzzle, so this digit comes from the solve.
  EXPECT_EQ(s->screen.Cell(13).caption, "4");
  EXPECT_TRUE(s->screen.Cell(13).opaque);
  EXPECT_EQ(s->library.table().Text(0, "难度"), "容易");
  EXPECT_EQ(s->library.table().Number(0, "完成数"), 81);
  EXPECT_EQ(s->library.table().Number(0, "级别"), 1);
  // A solved board leaves nothing to solve and no endgame to save; the contradiction test below
  // expects button 16 enabled instead.
  EXPECT_FALSE(s->screen.Button(6).enabled);
  EXPECT_TRUE(s->screen.Button(7).enabled);
  EXPECT_FALSE(s->screen.Button(16).enabled);
}

TEST(QuickSolve, AContradictionPaintsTheCellYellowAndEnablesTheEndgameSave) {
  // Row 1 holds 1 … 8 and cell 19's column already has a 9: 19 has no candidate.
  std::string p = "123456780" + std::string(8, '0') + "9" + std::string(63, '0');
  // The string has 9 + 8 + 1 + 63 = 81 characters. The 9 is at index 17, which is row 2, column 9;
  // row 1 leaves only 9 for cell 19, and this 9 takes it away.
  auto s = WithPuzzle(p);
  Restart(*s);
  SolveOutcome out = QuickSolveCommand(*s);
  EXPECT_FALSE(out.solved);
  EXPECT_TRUE(out.contradiction);
  EXPECT_EQ(s->screen.Cell(19).background, colour::kYellow);
  EXPECT_TRUE(s->screen.Cell(19).opaque);
  EXPECT_EQ(s->screen.form2.label1.text, colour::kPurple);
  EXPECT_EQ(s->screen.Label(50).caption, "未完成");
  EXPECT_TRUE(s->screen.Button(16).enabled);
  // An unfinished solve is written to the library too.
  EXPECT_EQ(s->library.table().Text(0, "难度"), "未完成");
}

TEST(QuickSolve, TheStarterLibraryRunsFromEasyToHard) {
  auto s = Session::InMemory();
  std::vector<std::string> grades;
  // QuickSolveCommand works on the board, so each puzzle has to be marked and loaded by Restart
  // before its turn.
  for (int r = 0; r < s->library.size(); ++r) {
    s->library.SetMark(r);
    Restart(*s);
    grades.push_back(QuickSolveCommand(*s).grade);
  }
  EXPECT_EQ(grades.front(), "容易");
  for (const char* grade : {"容易", "中等", "困难"}) {
    EXPECT_NE(std::find(grades.begin(), grades.end(), grade), grades.end()) << grade;
  }
  // Easiest first: no puzzle is graded lower than an earlier finished one.
  auto rank = [](const std::string& g) {
    // Any other text, 未完成 included, ranks 5. An unfinished puzzle may therefore stand only after
    // all the finished ones.
    return g == "容易" ? 1 : g == "中等" ? 2 : g == "困难" ? 3 : g == "骨灰" ? 4 : 5;
  };
  // Comparing neighbours is enough to prove the whole list is in order.
  for (size_t i = 1; i < grades.size(); ++i) EXPECT_GE(rank(grades[i]), rank(grades[i - 1])) << i;
}

TEST(CloseMessage, KeepsLineOneAndClearsLineTwo) {
  auto s = WithPuzzle(kSinglesOnly);
  Restart(*s);
  QuickSolveCommand(*s);
  // Copied before closing, so that the caption can be compared with its earlier text.
  std::string line1 = s->screen.form2.label1.caption;
  CloseMessage(*s);
  EXPECT_FALSE(s->screen.form2.visible);
  EXPECT_EQ(s->screen.form2.label1.caption, line1);
  EXPECT_EQ(s->screen.form2.label2.caption, "");
  EXPECT_EQ(s->selected, SelectedTable::kEntryGrid);
}

TEST(CatalogueButtons, ThreeOrderSwitchesComeBackToTheStart) {
  auto s = Session::InMemory();
  const char* expected[][2] = {
      {"程序排序2", "排序（3）"}, {"程序排序3", "排序（1）"}, {"程序排序1", "排序（2）"}};
  // Button 17 names the order now in force and button 18 the one that comes next, wrapping round
  // from 3 to 1.
  for (auto& e : expected) {
    SwitchCatalogueOrder(*s);
    EXPECT_EQ(s->screen.Button(17).caption, e[0]);
    EXPECT_EQ(s->screen.Button(18).caption, e[1]);
  }
  EXPECT_EQ(s->catalogue.row(0).程序名, "排序1");
}

TEST(CatalogueButtons, EditingRewritesSortedAndDropsDeletedRecords) {
  auto s = Session::InMemory();
  FakeGrid grid;
  const int before = s->catalogue.size();
  grid.edit = [](DbfTable& t) {
    // Index 5 is the sixth record; its 0 sorts before the lowest number in use, 1.
    t.SetNumber(5, "序", 0);  // the sixth record moves in front of everything
    t.SetDeleted(7);
  };
  EditCatalogue(*s, grid);
  // 程序名 is not among the columns handed to the grid, though the rows carry it and the checks below
  // identify records by it.
  EXPECT_EQ(grid.columns_seen, (std::vector<std::string>{"序", "技巧级别", "页数", "技巧名",
                                                         "英文名", "关", "用", "难度", "使用数"}));
  EXPECT_EQ(s->catalogue.size(), before - 1);
  // The 0 does not survive: after sorting, the records are numbered again from 1 without gaps, as
  // the loop at the end checks.
  EXPECT_EQ(s->catalogue.row(0).序, 1);
  EXPECT_EQ(s->catalogue.row(0).程序名, "程序16");
  EXPECT_EQ(s->catalogue.row(1).程序名, "排序1");
  for (int i = 0; i < s->catalogue.size(); ++i) EXPECT_EQ(s->catalogue.row(i).序, i + 1);
}

TEST(EntryBoxes, LeavingABoxShowsItsValueAndRowsEightAndNineEnableSave) {
  auto s = Session::InMemory();
  // Switched off first, so that the change made by the second EntryLeft can be seen.
  s->screen.Button(1).enabled = false;
  s->entry.SetValue(15, 7);
  // Boxes are numbered 1 to 81 along the rows: box 5 is cell 15, and box 70 is row 8, column 7,
  // since 69 = 7 × 9 + 6.
  EntryLeft(*s, 5);
  EXPECT_EQ(s->screen.Cell(15).caption, "7");
  EXPECT_EQ(s->screen.Cell(15).background, colour::kGrey);
  EXPECT_FALSE(s->screen.Button(1).enabled);
  EntryLeft(*s, 70);
  // An empty box clears its cell to white, but leaving it still enables button 1: the row counts,
  // not the value.
  EXPECT_EQ(s->screen.Cell(87).caption, "");
  EXPECT_EQ(s->screen.Cell(87).background, colour::kWhite);
  EXPECT_TRUE(s->screen.Button(1).enabled);
}

TEST(Exit, ClearsTheEntryGrid) {
  auto s = Session::InMemory();
  s->entry.SetValue(11, 3);
  Exit(*s);
  EXPECT_EQ(s->entry.CountGivens(), 0);
}

TEST(Splash, ShrinksAfterTheFirstTickAndHides) {
  auto s = Session::InMemory();
  EXPECT_EQ(s->screen.splash.interval_ms, 3000);
  int ticks = 0;
  // The limit of 100 ticks ends the test with a failure, not an endless loop, should the splash
  // never hide.
  while (s->screen.splash.visible && ticks < 100) {
    SplashTick(*s);
    ++ticks;
  }
  EXPECT_FALSE(s->screen.splash.visible);
  // The long first wait of 3000 ms gives way to short steps of 50 ms for the shrinking.
  EXPECT_EQ(s->screen.splash.interval_ms, 50);
  EXPECT_LT(s->screen.splash.height, 100);
  auto t = Session::InMemory();
  // A click hides the splash at once, without a tick.
  SplashClick(*t);
  EXPECT_FALSE(t->screen.splash.visible);
}

}  // namespace
}  // namespace shudu
