// Choose, previous, next and delete; and the library as a new user works it, from typing a
// puzzle to deleting it, with the library file read back after every step.
#include "commands/library_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "commands/board_commands.h"
#include "commands/common.h"
#include "commands/entry_commands.h"
#include "library_sessions.h"
#include "store/dbf_file.h"
#include "support/command_checks.h"

namespace shudu {
namespace {

using testing::AllEnabledBut;
using testing::Numbers;
using testing::States;

namespace fs = std::filesystem;

constexpr char kSinglesOnly[] =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";

// A puzzle that tells the records apart: kSinglesOnly with its first cell set to `number` % 9
// + 1 (never mind the clashes; nothing here solves it).
PuzzleValues PuzzleFor(int number) {
  PuzzleValues v{};
  for (int i = 0; i < 81; ++i) v[i] = kSinglesOnly[i] - '0';
  v[0] = number % 9 + 1;
  return v;
}

// A session whose library holds puzzles numbered `numbers`, record `marked` marked (-1: none).
std::unique_ptr<Session> WithLibrary(std::initializer_list<int> numbers, int marked) {
  auto s = testing::SessionWithRecords(numbers, PuzzleFor);
  for (int r = 0; r < s->library.size(); ++r) {
    s->library.table().SetNumber(r, "已知数", s->library.CountGivens(r));
  }
  s->library.SetMark(marked < 0 ? std::nullopt : std::optional<int>(marked));
  return s;
}

int MarkCount(const PuzzleLibrary& library) {
  int n = 0;
  for (int r = 0; r < library.size(); ++r) n += library.table().Text(r, "aa1") == "*";
  return n;
}

// The board shows the marked record: its number in the header, its digits in the cell table.
void ExpectShowsMarked(const Session& s) {
  std::optional<int> r = s.library.Marked();
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(MarkCount(s.library), 1);
  EXPECT_EQ(s.screen.Label(10).caption, std::to_string(s.library.Number(*r)));
  const PuzzleValues v = s.library.Values(*r);
  for (int n = 1; n <= 81; ++n) ASSERT_EQ(s.board.cells.Record(n).c[0], v[n - 1]) << n;
  EXPECT_EQ(s.screen.binding, EntryBinding::kLibrary);
  EXPECT_TRUE(s.screen.Entry(40).read_only);
}

class FakeGrid : public GridDialog {
 public:
  std::function<int(DbfTable&, int)> user = [](DbfTable&, int current) { return current; };
  std::vector<std::string> columns_seen{"not shown"};
  int start = -1;
  int Show(DbfTable& table, const std::vector<std::string>& columns, int current) override {
    columns_seen = columns;
    start = current;
    return user(table, current);
  }
};

struct StepCase {
  const char* name;
  int marked;  // -1: none
  bool next;
  int expected;
};

TEST(PreviousNext, StepOneRecord) {
  const StepCase cases[] = {
      {"previous from the middle", 1, false, 0},
      {"next from the middle", 1, true, 2},
      {"previous with no mark", -1, false, 2},
      {"next with no mark", -1, true, 2},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = WithLibrary({11, 12, 13}, c.marked);
    s->screen.form2.visible = true;
    s->vars.zc14 = 3;
    s->vars.zc15 = 1;
    s->vars.zc17 = 40;
    s->catalogue.row(5).用 = "*";
    AllEnabledBut(s->screen, {5, 6, 7, 10, 15});
    c.next ? NextPuzzle(*s) : PreviousPuzzle(*s);
    EXPECT_EQ(s->library.Marked(), c.expected);
    ExpectShowsMarked(*s);
    EXPECT_FALSE(s->screen.form2.visible);
    EXPECT_EQ(s->vars.zc14, 0);
    EXPECT_EQ(s->vars.zc15, 0);
    EXPECT_EQ(s->vars.zc16, 1);
    EXPECT_EQ(s->vars.zc17, 0);
    EXPECT_EQ(s->catalogue.row(5).用, "") << "use marks cleared";
    EXPECT_EQ(s->screen.Candidate(13, 4).caption, "4");
    //                           C1 C3 C5 C6 C7 C8 C10 C11 C12 C13 C14 C15 C16 C17 C18
    EXPECT_EQ(States(s->screen), "YYYYNYYYYYYYYYY");
  }
}

// At the ends the user is told, and the board stays as it is (no reload of the same puzzle).
TEST(PreviousNext, AtTheEndsTellTheUserAndLeaveTheBoard) {
  const StepCase cases[] = {{"previous on the first", 0, false, 0},
                            {"next on the last", 2, true, 2}};
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = WithLibrary({11, 12, 13}, c.marked);
    ShowChosenPuzzle(*s, ButtonEvent::kChoose);
    s->vars.zc17 = 40;
    s->screen.Candidate(13, 4).caption = " ";
    const std::string states = States(s->screen);
    c.next ? NextPuzzle(*s) : PreviousPuzzle(*s);
    EXPECT_EQ(s->library.Marked(), c.expected);
    EXPECT_TRUE(s->screen.form2.visible);
    EXPECT_EQ(s->screen.form2.label1.caption, c.next ? "已是最后一题。" : "已是第一题。");
    EXPECT_EQ(s->vars.zc17, 40);
    EXPECT_EQ(s->screen.Candidate(13, 4).caption, " ") << "nothing reloaded";
    EXPECT_EQ(States(s->screen), states);
  }
}

// Loading another puzzle takes down the technique line and the legend of the last step.
TEST(PreviousNext, TheNextPuzzleShowsNoTechniqueOfTheLast) {
  auto s = WithLibrary({11, 12}, 0);
  s->screen.Label(101).caption = " 7。矩形顶点删除法";
  s->screen.Label(6).caption = " 7。X-Wing";
  s->screen.Label(100).caption = "进阶技巧：";
  s->screen.Label(102).caption = "7";
  s->screen.Label(102).background = colour::kYellow;
  NextPuzzle(*s);
  for (int label : {100, 101, 6, 102}) EXPECT_EQ(s->screen.Label(label).caption, "") << label;
  EXPECT_EQ(s->screen.Label(102).background, colour::kLightGrey);
}

TEST(Choose, TheRecordCurrentWhenTheGridClosesGetsTheMark) {
  auto s = WithLibrary({1, 2, 3}, 0);
  s->vars.zc14 = s->vars.zc15 = s->vars.zc16 = 4;
  AllEnabledBut(s->screen, {5, 6, 10, 12, 13, 14, 15});
  FakeGrid grid;
  grid.user = [&](DbfTable& t, int) {
    EXPECT_EQ(MarkCount(s->library), 0) << "the mark is off while the grid is shown";
    t.SetNumber(2, "已知数", 77);  // an edit in the grid is kept
    return 2;
  };
  ChoosePuzzle(*s, grid);
  EXPECT_TRUE(grid.columns_seen.empty()) << "all fields are shown";
  EXPECT_EQ(grid.start, 0);
  EXPECT_EQ(s->library.Marked(), 2);
  EXPECT_EQ(s->library.table().Number(2, "已知数"), 77);
  ExpectShowsMarked(*s);
  EXPECT_EQ(s->vars.zc14, 0);
  EXPECT_EQ(s->vars.zc15, 0);
  EXPECT_EQ(s->vars.zc16, 1) << "the common tail sets it after choose cleared it";
  //                           C1 C3 C5 C6 C7 C8 C10 C11 C12 C13 C14 C15 C16 C17 C18
  EXPECT_EQ(States(s->screen), "NYYYNYYYYYYYYYY");

  // Closing without moving reloads the same puzzle.
  s->board.cells.Record(3).c[0] = 0;
  FakeGrid still;
  ChoosePuzzle(*s, still);
  EXPECT_EQ(still.start, 2);
  EXPECT_EQ(s->library.Marked(), 2);
  ExpectShowsMarked(*s);
}

TEST(Choose, RecordsMarkedDeletedInTheGridAreRemovedAndANeighbourTakesTheMark) {
  struct Case {
    const char* name;
    std::vector<int> deleted;
    int closed_on;
    std::vector<int> numbers_left;
    int marked_number;
  };
  const Case cases[] = {
      {"closed on a live record", {0}, 2, {2, 3, 4}, 3},
      {"closed on a deleted one: the previous live one", {1, 2}, 2, {1, 4}, 1},
      {"the first deleted: the next live one", {0, 1}, 0, {3, 4}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = WithLibrary({1, 2, 3, 4}, 0);
    FakeGrid grid;
    grid.user = [&](DbfTable& t, int) {
      for (int r : c.deleted) t.SetDeleted(r);
      return c.closed_on;
    };
    ChoosePuzzle(*s, grid);
    EXPECT_EQ(Numbers(s->library), c.numbers_left);
    ExpectShowsMarked(*s);
    EXPECT_EQ(s->library.Number(*s->library.Marked()), c.marked_number);
  }
}

struct DeleteCase {
  const char* name;
  std::vector<int> numbers;  // the library before
  int marked;
  std::vector<int> numbers_left;
  int marked_number;
};

TEST(Delete, TheNeighbourBecomesCurrentAndTheOtherNumbersStay) {
  const DeleteCase cases[] = {
      {"the first of three", {1, 2, 3}, 0, {2, 3}, 2},
      {"the third of three", {1, 2, 3}, 2, {1, 2}, 2},
      {"number 5 of 1 … 7", {1, 2, 3, 4, 5, 6, 7}, 4, {1, 2, 3, 4, 6, 7}, 4},
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = testing::SessionWithRecords(c.numbers, PuzzleFor);
    s->library.SetMark(c.marked);
    s->vars = {.zc14 = 2, .zc15 = 1, .zc16 = 9};
    s->catalogue.row(5).用 = "*";
    AllEnabledBut(s->screen, {5, 6, 15});

    AskDelete(*s);
    EXPECT_TRUE(s->screen.form3.visible);
    char question[64];
    std::snprintf(question, sizeof question, "是否确定删除编号为%3d的数独题。",
                  c.numbers[c.marked]);
    EXPECT_EQ(s->screen.form3.label2.caption, question);
    EXPECT_EQ(s->screen.form3.label2.text, colour::kBlue);
    EXPECT_EQ(Numbers(s->library), c.numbers) << "nothing is deleted before the confirmation";

    ConfirmDelete(*s);
    EXPECT_EQ(Numbers(s->library), c.numbers_left);
    ExpectShowsMarked(*s);
    EXPECT_EQ(s->library.Number(*s->library.Marked()), c.marked_number);
    EXPECT_FALSE(s->screen.form3.visible);
    EXPECT_EQ(s->selected, SelectedTable::kLibrary);
    EXPECT_EQ(s->vars.zc17, 1);
    EXPECT_EQ(s->vars.zc14, 2) << "delete keeps the grade counters";
    EXPECT_EQ(s->vars.zc15, 1);
    EXPECT_EQ(s->vars.zc16, 9);
    EXPECT_EQ(s->catalogue.row(5).用, "*") << "delete keeps the use marks";
    //                           C1 C3 C5 C6 C7 C8 C10 C11 C12 C13 C14 C15 C16 C17 C18
    EXPECT_EQ(States(s->screen), "YYYYNYYYYYYYNYY");
  }
}

TEST(Delete, TheQuestionShowsTheNumberInThreeCharacters) {
  auto s = WithLibrary({7, 123}, 0);
  AskDelete(*s);
  EXPECT_EQ(s->screen.form3.label2.caption, "是否确定删除编号为  7的数独题。");
  s->library.SetMark(1);
  AskDelete(*s);
  EXPECT_EQ(s->screen.form3.label2.caption, "是否确定删除编号为123的数独题。");
}

TEST(Delete, LeavingTheQuestionChangesNothing) {
  auto s = WithLibrary({1, 2, 3}, 1);
  PreviousPuzzle(*s);
  NextPuzzle(*s);
  const DbfTable before = s->library.table();
  const std::string states = States(s->screen);
  AskDelete(*s);
  CancelDelete(*s);
  EXPECT_FALSE(s->screen.form3.visible);
  EXPECT_EQ(s->selected, SelectedTable::kLibrary);
  EXPECT_EQ(s->library.table(), before);
  EXPECT_EQ(States(s->screen), states);
  ExpectShowsMarked(*s);
}

TEST(Delete, AConfirmationAfterMovingToAnotherPuzzleDeletesNothing) {
  // The question stays on screen while the user steps on; it named puzzle 2, not puzzle 3.
  auto s = WithLibrary({1, 2, 3}, 1);
  AskDelete(*s);
  NextPuzzle(*s);
  ConfirmDelete(*s);
  EXPECT_EQ(Numbers(s->library), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(s->library.Marked(), 2);
  EXPECT_FALSE(s->screen.form3.visible);
}

TEST(Delete, AConfirmationAfterMovingToAPuzzleOfTheSameNumberDeletesNothing) {
  // An endgame save may repeat a number: the question about the second 8 does not delete the
  // first one.
  auto s = WithLibrary({7, 8, 8}, 2);
  AskDelete(*s);
  PreviousPuzzle(*s);
  ASSERT_EQ(DeleteQuestion(*s), s->screen.form3.label2.caption);
  ConfirmDelete(*s);
  EXPECT_EQ(Numbers(s->library), (std::vector<int>{7, 8, 8}));
  EXPECT_EQ(s->library.Marked(), 1);
}

TEST(Delete, TheOnlyPuzzleLeavesAnEmptyBoardAndThePuzzleCommandsDisabled) {
  auto s = WithLibrary({5}, 0);
  NextPuzzle(*s);
  AskDelete(*s);
  ConfirmDelete(*s);
  EXPECT_TRUE(s->library.empty());
  EXPECT_EQ(CountPlaced(s->board.cells), 0);
  EXPECT_EQ(s->screen.Cell(11).caption, "");
  EXPECT_EQ(s->screen.Label(10).caption, "");
  EXPECT_EQ(s->screen.Label(9).caption, "");
  //                           C1 C3 C5 C6 C7 C8 C10 C11 C12 C13 C14 C15 C16 C17 C18
  EXPECT_EQ(States(s->screen), "YYNNNNNYNNNNNNN");

  // Nothing to step to, choose or delete: the board stays empty and the buttons as they are.
  PreviousPuzzle(*s);
  NextPuzzle(*s);
  FakeGrid grid;
  ChoosePuzzle(*s, grid);
  AskDelete(*s);
  EXPECT_FALSE(s->screen.form3.visible);
  EXPECT_EQ(States(s->screen), "NYNNNNNYNNNNNNN") << "choose disables save";
  EXPECT_EQ(CountPlaced(s->board.cells), 0);

  // A new puzzle typed in starts the library again at number 1.
  ClearEntry(*s);
  for (int n = 1; n <= 81; ++n) ASSERT_TRUE(EditEntry(*s, n, kSinglesOnly[n - 1] - '0'));
  ASSERT_TRUE(SavePuzzle(*s));
  EXPECT_EQ(Numbers(s->library), (std::vector<int>{1}));
  ExpectShowsMarked(*s);
  EXPECT_TRUE(s->screen.Button(6).enabled);
}

// ----- a new user --------------------------------------------------------------------------

fs::path FreshFolder() {
  fs::path dir = fs::temp_directory_path() /
                 (std::string("shudu_library_commands_") + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// 表21.dbf read back from disk: it must open, hold exactly one mark, and agree with memory.
PuzzleLibrary ReadBack(const Session& s) {
  TableResult read = ReadTable(s.TablePath(PuzzleLibrary::kTableName));
  EXPECT_TRUE(read.ok()) << read.error();
  PuzzleLibrary disk(std::move(read).table());
  EXPECT_EQ(MarkCount(disk), 1);
  EXPECT_EQ(disk.table(), s.library.table());
  return disk;
}

TEST(NewUser, TypesSavesSolvesRestartsStepsAndDeletesAPuzzle) {
  const fs::path dir = FreshFolder();
  Session::Opened opened = Session::Open(dir);
  ASSERT_NE(opened.session, nullptr) << opened.error;
  Session& s = *opened.session;
  const int starters = s.library.size();

  // Type the puzzle into the boxes, leaving each box as the window would.
  ClearEntry(s);
  for (int n = 1; n <= 81; ++n) {
    ASSERT_TRUE(EditEntry(s, n, kSinglesOnly[n - 1] - '0'));
    EntryLeft(s, n);
  }
  EXPECT_EQ(s.screen.Cell(11).caption, "5");
  {
    TableResult entry = ReadTable(s.TablePath(EntryGrid::kTableName));
    ASSERT_TRUE(entry.ok());
    EXPECT_EQ(EntryGrid(std::move(entry).table()).CountGivens(), 30) << "typed digits are on disk";
  }
  ASSERT_TRUE(s.screen.Button(1).enabled);

  ASSERT_TRUE(SavePuzzle(s));
  PuzzleLibrary disk = ReadBack(s);
  ASSERT_EQ(disk.size(), starters + 1);
  EXPECT_EQ(disk.Marked(), starters);
  EXPECT_EQ(disk.Number(starters), disk.Number(starters - 1) + 1);
  EXPECT_EQ(disk.table().Number(starters, "已知数"), 30);
  ExpectShowsMarked(s);
  EXPECT_TRUE(s.screen.form2.visible);

  SolveOutcome solved = QuickSolveCommand(s);
  EXPECT_TRUE(solved.solved);
  disk = ReadBack(s);
  EXPECT_EQ(disk.table().Number(starters, "完成数"), 81);
  EXPECT_EQ(disk.table().Text(starters, "难度"), "容易");
  EXPECT_EQ(CountPlaced(s.board.cells), 81);

  Restart(s);
  disk = ReadBack(s);
  EXPECT_EQ(disk.Marked(), starters);
  EXPECT_EQ(s.vars.zc17, 30);
  EXPECT_EQ(s.screen.Label(30).caption, "30");
  ExpectShowsMarked(s);

  PreviousPuzzle(s);
  disk = ReadBack(s);
  EXPECT_EQ(disk.Marked(), starters - 1);
  ExpectShowsMarked(s);

  NextPuzzle(s);
  disk = ReadBack(s);
  EXPECT_EQ(disk.Marked(), starters);
  ExpectShowsMarked(s);
  EXPECT_EQ(s.screen.Label(50).caption, "容易") << "the solve's grade is shown again";

  AskDelete(s);
  ConfirmDelete(s);
  disk = ReadBack(s);
  EXPECT_EQ(disk.size(), starters);
  EXPECT_EQ(disk.Marked(), starters - 1);
  ExpectShowsMarked(s);

  // The next start finds the library as the user left it.
  Session::Opened again = Session::Open(dir);
  ASSERT_NE(again.session, nullptr) << again.error;
  EXPECT_EQ(again.session->library.table(), s.library.table());
  EXPECT_EQ(again.session->entry.CountGivens(), 0) << "the saved entry was cleared on disk";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace shudu
