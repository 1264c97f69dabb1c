// Endgame save: the board's placed digits become a new puzzle after the current one.
#include "commands/endgame_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "commands/board_commands.h"
#include "commands/common.h"
#include "library_sessions.h"
#include "store/dbf_file.h"
#include "support/command_checks.h"

namespace shudu {
namespace {

using testing::AllEnabledBut;
using testing::Numbers;
using testing::States;

namespace fs = std::filesystem;

// Checks how a half-solved board is turned into a new puzzle. Solving prepares the state a solve
// would leave: a marked puzzle on the board with some more digits placed. AskEndgameSave then only
// puts the question; CancelEndgameSave drops it, while ConfirmEndgameSave appends the record,
// marks it and loads it onto the board. Most tests stay in memory; the last goes through a real
// quick solve in a temporary folder and reads the table back from disk.
constexpr char kPuzzle[] =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
constexpr char kSolution[] =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// A session whose library holds kPuzzle under `numbers`, record `marked` marked and loaded,
// with `extra` more cells placed from the solution as a solve would have placed them.
std::unique_ptr<Session> Solving(std::initializer_list<int> numbers, int marked, int extra) {
  // Each record gets the same 81 values, so records differ by number and position only. `marked`
  // is a position in the list, not a puzzle number: in {5, 999}, 1 means puzzle 999.
  PuzzleValues v{};
  for (int i = 0; i < 81; ++i) v[i] = kPuzzle[i] - '0';
  auto s = testing::SessionWithRecords(numbers, [&](int) { return v; });
  s->library.SetMark(marked);
  ShowChosenPuzzle(*s, ButtonEvent::kChoose);
  // Fills the empty cells from the top left and skips the givens. The digits go straight into the
  // board, so the screen and the library do not know of them; a test that needs matching counts
  // sets them itself.
  for (int n = 1; n <= 81 && extra > 0; ++n) {
    CellRecord& cell = s->board.cells.Record(n);
    if (cell.c[0] != 0) continue;
    cell.c[0] = kSolution[n - 1] - '0';
    --extra;
  }
  return s;
}

TEST(EndgameSave, AsksAndDisablesItsButtonUntilConfirmed) {
  auto s = Solving({1, 2}, 0, 10);
  s->screen.Button(16).enabled = true;
  // A copy, so the comparison after cancelling covers the whole table and not just its size.
  const DbfTable before = s->library.table();
  AskEndgameSave(*s);
  EXPECT_TRUE(s->screen.form4.visible);
  EXPECT_EQ(s->screen.form4.label2.caption, "是否确定保存这题残局。");
  EXPECT_EQ(s->screen.form4.label2.text, colour::kBlue);
  EXPECT_FALSE(s->screen.Button(16).enabled);
  CancelEndgameSave(*s);
  EXPECT_FALSE(s->screen.form4.visible);
  EXPECT_EQ(s->selected, SelectedTable::kLibrary);
  EXPECT_EQ(s->library.table(), before);
  // Cancelling does not give the button back.
  EXPECT_FALSE(s->screen.Button(16).enabled);
}

TEST(EndgameSave, ThePlacedDigitsBecomeTheGivensOfAPuzzleNumberedAfterTheCurrentOne) {
  // Puzzle 7 is current and a puzzle 8 exists already: the endgame is numbered 8 all the same.
  auto s = Solving({7, 8, 3}, 0, 22);
  // A reference into the session's library, so the checks after the save see the appended record
  // through it.
  DbfTable& t = s->library.table();
  t.SetText(0, "难度", "未完成");
  t.SetText(0, "技巧名称", "X-Wing");
  t.SetNumber(0, "级别", 2);
  // The 30 givens of kPuzzle plus the 22 placed cells.
  t.SetNumber(0, "完成数", 52);
  // Values as a solve might leave them. The save must set zc17 to 1 and keep the other three,
  // which the checks near the end confirm.
  s->vars = {.zc14 = 3, .zc15 = 1, .zc16 = 6, .zc17 = 52};
  s->catalogue.row(4).用 = "*";
  // Blanked so that its return after the save shows the candidates were drawn afresh.
  s->screen.Candidate(13, 4).caption = " ";
  AskEndgameSave(*s);
  ConfirmEndgameSave(*s);

  // The new record goes to the end of the table, not next to its source, and the number 8 now
  // occurs twice.
  EXPECT_EQ(Numbers(s->library), (std::vector<int>{7, 8, 3, 8}));
  // The mark moves to the new record, which makes the endgame the current puzzle.
  ASSERT_EQ(s->library.Marked(), 3);
  EXPECT_EQ(t.Number(3, "已知数"), 52);
  // The grade and technique name are carried over from the source, but the solved count and level
  // start again at 0.
  EXPECT_EQ(t.Number(3, "完成数"), 0);
  EXPECT_EQ(t.Text(3, "难度"), "未完成");
  EXPECT_EQ(t.Text(3, "技巧名称"), "X-Wing");
  EXPECT_EQ(t.Number(3, "级别"), 0);
  EXPECT_EQ(t.Number(0, "完成数"), 52) << "the source is kept as it was";
  const PuzzleValues v = s->library.Values(3);
  for (int n = 1; n <= 81; ++n) {
    EXPECT_EQ(v[n - 1], s->board.cells.Record(n).c[0]) << n;
  }
  EXPECT_EQ(v[2], 4) << "r1c3, the first cell placed by the solve";
  EXPECT_EQ(CountPlaced(s->board.cells), 52);
  EXPECT_EQ(s->board.cells.Record(3).b[1], 1) << "reloaded: a given not yet propagated";

  EXPECT_EQ(s->screen.Label(10).caption, "8");
  // The reloaded digits are givens that have not been propagated, so the count shown is 0 although
  // 52 cells are filled.
  EXPECT_EQ(s->screen.Label(30).caption, " 0");
  EXPECT_EQ(s->screen.Label(50).caption, "未完成");
  EXPECT_EQ(s->screen.Cell(13).caption, "4");
  EXPECT_EQ(s->screen.Cell(13).background, colour::kGrey);
  EXPECT_EQ(s->screen.Candidate(13, 4).caption, "4") << "candidates reset";
  EXPECT_EQ(s->screen.binding, EntryBinding::kLibrary);
  EXPECT_TRUE(s->screen.Entry(3).read_only);
  EXPECT_FALSE(s->screen.form4.visible);
  EXPECT_EQ(s->vars.zc17, 1);
  EXPECT_EQ(s->vars.zc14, 3);
  EXPECT_EQ(s->vars.zc15, 1);
  EXPECT_EQ(s->vars.zc16, 6);
  EXPECT_EQ(s->catalogue.row(4).用, "*");
  // The board is ready to be solved again, and button 16 stays off because there is no new
  // progress to save.
  EXPECT_TRUE(s->screen.Button(5).enabled);
  EXPECT_TRUE(s->screen.Button(6).enabled);
  EXPECT_TRUE(s->screen.Button(15).enabled);
  EXPECT_FALSE(s->screen.Button(7).enabled);
  EXPECT_FALSE(s->screen.Button(16).enabled);
}

TEST(EndgameSave, AfterPuzzle999ComesPuzzle100) {
  // 编号 holds three digits; 1000 could not be written and would block every later save.
  auto s = Solving({5, 999}, 1, 3);
  // Confirmed without asking first: the save does not depend on the question being shown. 999 + 1
  // would be 1000, so the numbering goes on at 100.
  ConfirmEndgameSave(*s);
  EXPECT_EQ(Numbers(s->library), (std::vector<int>{5, 999, 100}));
}

TEST(EndgameSave, AnUnfinishedQuickSolveIsKeptOnDisk) {
  const fs::path dir = fs::temp_directory_path() / (std::string("shudu_endgame_commands_disk") +
                                                    "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    // The inner block ends the session before its folder is removed.
    Session::Opened opened = Session::Open(dir);
    ASSERT_NE(opened.session, nullptr) << opened.error;
    Session& s = *opened.session;
    // Row 1 holds 1 … 8 and r2c9 a 9: r1c9 is left without a candidate.
    const std::string p = "123456780" + std::string(8, '0') + "9" + std::string(63, '0');
    PuzzleValues v{};
    for (int i = 0; i < 81; ++i) v[i] = p[i] - '0';
    // The opened library brings its own marked puzzle; its values are overwritten, and its number
    // is the base for the new one.
    const int source = *s.library.Marked();
    s.library.SetValues(source, v);
    Restart(s);
    SolveOutcome out = QuickSolveCommand(s);
    ASSERT_FALSE(out.solved);
    ASSERT_TRUE(s.screen.Button(16).enabled);
    // Counted before the save, because confirming reloads the board.
    const int placed = CountPlaced(s.board.cells);

    AskEndgameSave(s);
    ConfirmEndgameSave(s);
    // Read afresh from the file: the session's own table would show the new record even if nothing
    // had been written.
    TableResult read = ReadTable(s.TablePath(PuzzleLibrary::kTableName));
    ASSERT_TRUE(read.ok()) << read.error();
    PuzzleLibrary disk(std::move(read).table());
    EXPECT_EQ(disk.table(), s.library.table());
    // The endgame is the last record, as saving appends.
    const int r = disk.size() - 1;
    EXPECT_EQ(disk.Marked(), r);
    EXPECT_EQ(disk.Number(r), disk.Number(source) + 1);
    EXPECT_EQ(disk.table().Number(r, "已知数"), placed);
    EXPECT_EQ(disk.CountGivens(r), placed);
    EXPECT_EQ(disk.table().Text(r, "难度"), "未完成");
    EXPECT_EQ(disk.table().Text(r, "技巧名称"), out.hardest);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace shudu
