// Clear, save, the modification mode, the entry boxes, paste and copy.
#include "commands/entry_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "commands/board_commands.h"
#include "commands/common.h"
#include "commands/library_commands.h"
#include "library_sessions.h"
#include "store/dbf_file.h"
#include "support/command_checks.h"

namespace shudu {
namespace {

using testing::AllEnabledBut;
using testing::Numbers;
using testing::States;

namespace fs = std::filesystem;

// Drives the entry commands on sessions whose library is filled with a known puzzle, and checks
// what each command leaves in the library, the entry grid, the cell table and the screen. Digits
// get into the entry grid directly through TypeIn, or through EditEntry and PasteEntry, which may
// refuse. SavePuzzle turns the grid into a new marked record, while ToggleModification opens the
// marked record itself for editing. The marked record must be shown with ShowChosenPuzzle before
// it is edited, because the screen's binding decides which table the boxes write to. Two tests
// open a session on a real folder and read the files back.
constexpr char kPuzzle[] =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";

// kPuzzle with only its first `k` givens.
std::string FirstGivens(int k) {
  // Works on a copy of the 81 characters, so cells keep their places and only later givens turn
  // into empty cells.
  std::string p = kPuzzle;
  for (char& c : p) {
    // The zero test comes first, so empty cells do not use up the count. With k = 2 the 5 and the
    // 3 are kept, and the 7 at r1c5 is the first given blanked.
    if (c != '0' && k-- <= 0) c = '0';
  }
  return p;
}

// Reads 81 characters without checking the length, so shorter text must not be passed. Both '.'
// and '0' give an empty cell.
PuzzleValues Values(std::string_view text) {
  PuzzleValues v{};
  for (int i = 0; i < 81; ++i) v[i] = text[i] == '.' ? 0 : text[i] - '0';
  return v;
}

// A session whose library holds kPuzzle-like records numbered `numbers`, the first marked.
std::unique_ptr<Session> WithLibrary(std::initializer_list<int> numbers) {
  // The number is ignored, so all records hold the same 30 givens; a test that must tell records
  // apart changes one with SetValues.
  auto s = testing::SessionWithRecords(numbers, [](int) { return Values(kPuzzle); });
  // An empty library has no record 0 to mark, so it is left without a mark.
  if (!s->library.empty()) s->library.SetMark(0);
  return s;
}

// Writes straight into the entry grid whatever the boxes are bound to, and does not go through
// EditEntry. Empty cells are written as 0 too, so a second call fully replaces the puzzle typed
// before.
void TypeIn(Session& s, std::string_view puzzle) {
  for (int n = 1; n <= 81; ++n) s.entry.SetValue(CodeOfEntry(n), puzzle[n - 1] - '0');
}

TEST(Clear, EmptiesTheEntryGridAndTheBoardButNotTheCellTable) {
  auto s = WithLibrary({1});
  ShowChosenPuzzle(*s, ButtonEvent::kChoose);
  // Puts a digit in the grid so that the count of 0 below proves it was emptied; code 55 is row 5,
  // column 5.
  s->entry.SetValue(55, 4);
  s->screen.form2.visible = true;
  // The boxes start disabled so that the checks on boxes 1, 41 and 81 show that clearing enables
  // them again.
  for (int n = 1; n <= 81; ++n) s->screen.Entry(n).enabled = false;
  AllEnabledBut(s->screen);
  ClearEntry(*s);
  EXPECT_EQ(s->entry.CountGivens(), 0);
  EXPECT_FALSE(s->screen.form2.visible);
  EXPECT_EQ(s->screen.binding, EntryBinding::kEntryGrid);
  for (int n : {1, 41, 81}) {
    EXPECT_TRUE(s->screen.Entry(n).enabled);
    EXPECT_FALSE(s->screen.Entry(n).read_only);
  }
  const Control& cell = s->screen.Cell(11);
  EXPECT_EQ(cell.caption, "");
  EXPECT_TRUE(cell.opaque);
  EXPECT_EQ(cell.background, colour::kWhite);
  EXPECT_EQ(s->screen.Label(10).caption, "");
  EXPECT_EQ(s->screen.Label(9).caption, "");
  // Record 1 is r1c1, whose 5 came from the library puzzle shown at the start. Clearing blanks its
  // caption on the screen but not this value.
  EXPECT_EQ(s->board.cells.Record(1).c[0], 5) << "restart still has the puzzle";
  EXPECT_EQ(s->selected, SelectedTable::kEntryGrid);
  //                           C1 C3 C5 C6 C7 C8 C10 C11 C12 C13 C14 C15 C16 C17 C18
  EXPECT_EQ(States(s->screen), "YNNNYNNYNNNNNNN");
}

// kPuzzle with cell `index` (0 … 80) set to `digit`.
std::string WithCell(int index, char digit) {
  // The index runs along the rows: 72 = 8 * 9 + 0 is r9c1, and 10 = 1 * 9 + 1 is r2c2.
  std::string p = kPuzzle;
  p[index] = digit;
  return p;
}

TEST(Save, ThirteenGivensAreRefusedAndAValidPuzzleSaved) {
  auto s = WithLibrary({1, 2});
  // Thirteen givens fall below the threshold for saving, while the 20 givens used in the next test
  // get past it and fail on uniqueness instead.
  TypeIn(*s, FirstGivens(13));
  AllEnabledBut(s->screen);
  EXPECT_FALSE(SavePuzzle(*s));
  EXPECT_EQ(s->library.size(), 2);
  EXPECT_EQ(s->library.Marked(), 0);
  EXPECT_EQ(s->entry.CountGivens(), 13) << "the entry is kept for correcting";
  EXPECT_TRUE(s->screen.form2.visible);
  EXPECT_EQ(s->screen.form2.label1.caption, "    对不起,已知数太少，算不出来,");
  EXPECT_EQ(s->screen.form2.label2.caption, "不能保存。");
  EXPECT_EQ(s->screen.form2.label1.text, colour::kBlue);
  // Quick solve and teaching would work on the previous puzzle under the typed entry.
  //                           C1 C3 C5 C6 C7 C8 C10 C11 C12 C13 C14 C15 C16 C17 C18
  EXPECT_EQ(States(s->screen), "NYNNNNYYYYYNYYY");

  // Overwrites all 81 cells, so nothing of the refused entry is left in the puzzle saved next.
  TypeIn(*s, kPuzzle);
  // The refusal switched this button off. Turning it on again makes the N in the first place below
  // the work of the successful save.
  s->screen.Button(1).enabled = true;
  EXPECT_TRUE(SavePuzzle(*s));
  EXPECT_EQ(s->library.size(), 3);
  // The breakdown has no step to break down; it stays off until a teaching step.
  EXPECT_EQ(States(s->screen), "NYYYNNYYYYYYYYY");
}

// A digit twice in a unit, no solution or several: refused with the reason, nothing saved, the
// board and the buttons as after the threshold refusal.
TEST(Save, PuzzlesThatBreakTheRulesOrTheUniquenessAreRefused) {
  struct Case {
    std::string puzzle;
    const char* message;
  };
  // The first case clashes in row 1 and in box 1 alike, and the expected message fixes that the
  // row is the one named. The 1 at r1c3 repeats no digit in its row, column or box, so that case
  // gets past the duplicate check and fails only for want of a solution.
  const Case cases[] = {
      {WithCell(2, '5'), "第1行有两个5，不能保存。"},   // r1c3 = 5 beside r1c1 = 5
      {WithCell(72, '5'), "第1列有两个5，不能保存。"},  // r9c1 = 5 under r1c1 = 5
      {WithCell(10, '8'), "第1宫有两个8，不能保存。"},  // r2c2 = 8 beside r3c3 = 8 in box 1
      {WithCell(2, '1'), "此题无解，不能保存。"},       // r1c3 is 4 in the only solution
      {FirstGivens(20), "此题不止一个解，不能保存。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    auto s = WithLibrary({1, 2});
    // Loads a library puzzle and then clears the entry, so the cell table still holds the previous
    // puzzle when the refusal comes, which is why solving has to be off.
    ShowChosenPuzzle(*s, ButtonEvent::kChoose);
    ClearEntry(*s);
    TypeIn(*s, c.puzzle);
    AllEnabledBut(s->screen);
    EXPECT_FALSE(SavePuzzle(*s));
    EXPECT_EQ(s->library.size(), 2);
    EXPECT_EQ(s->library.Marked(), 0);
    EXPECT_EQ(s->entry.Values(), Values(c.puzzle)) << "the entry is kept for correcting";
    EXPECT_TRUE(s->screen.form2.visible);
    EXPECT_EQ(s->screen.form2.label1.caption, c.message);
    EXPECT_EQ(s->screen.form2.label1.text, colour::kBlue);
    EXPECT_EQ(States(s->screen), "NYNNNNYYYYYNYYY");
  }
}

TEST(Save, ASavedPuzzleClearsTheTechniqueLineOfTheLastStep) {
  auto s = WithLibrary({1});
  s->screen.Label(100).caption = "进阶技巧：";
  s->screen.Label(101).caption = " 7。矩形顶点删除法";
  s->screen.Label(6).caption = " 7。X-Wing";
  s->screen.Label(104).caption = "7";
  s->screen.Label(104).background = colour::kYellow;
  s->screen.Label(103).caption = "删除数";
  TypeIn(*s, kPuzzle);
  ASSERT_TRUE(SavePuzzle(*s));
  // An untouched screen supplies the expected captions and colours, so the test holds no copy of
  // the defaults.
  const BoardScreen fresh;
  for (int label : {100, 101, 6, 102, 103, 104, 105, 8}) {
    EXPECT_EQ(s->screen.Label(label).caption, fresh.Label(label).caption) << label;
    EXPECT_EQ(s->screen.Label(label).background, fresh.Label(label).background) << label;
  }
}

TEST(Save, NumbersAfterTheLastRecordWith100After999AndBlankRecordsRemoved) {
  struct Case {
    const char* name;
    std::initializer_list<int> before;
    std::vector<int> after;
  };
  // The new number follows the last record, not the highest: 3, 9, 4 gives 5, not 10. Records
  // numbered 0 count as blank although they hold a puzzle here, and they go before the number is
  // chosen: 3, 0, 7, 0 shrinks to 3, 7 and the new one is 8.
  const Case cases[] = {
      {"after the last", {3, 9, 4}, {3, 9, 4, 5}},
      {"100 after 999", {998, 999}, {998, 999, 100}},
      {"blank records first", {3, 0, 7, 0}, {3, 7, 8}},
      {"an empty library", {}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = WithLibrary(c.before);
    // Starts the counters away from the values expected after the save, so that the checks at the
    // end prove they were reset.
    s->vars = {.zc14 = 5, .zc15 = 1, .zc16 = 7, .zc17 = 40};
    TypeIn(*s, kPuzzle);
    // Empties r9c9, which held 9. With 29 givens the new record differs from the 30 of the records
    // already there.
    s->entry.SetValue(99, 0);  // 29 givens
    ASSERT_TRUE(SavePuzzle(*s));
    EXPECT_EQ(Numbers(s->library), c.after);
    const int r = s->library.size() - 1;
    EXPECT_EQ(s->library.Marked(), r);
    EXPECT_EQ(s->library.table().Number(r, "已知数"), 29);
    // A puzzle just saved has no solved cells yet, so the completed count equals the givens.
    EXPECT_EQ(s->library.table().Number(r, "完成数"), 29);
    EXPECT_EQ(s->library.Values(r)[0], 5);
    EXPECT_EQ(s->library.Values(r)[80], 0);
    // A successful save empties the entry grid; a refused one keeps it.
    EXPECT_EQ(s->entry.CountGivens(), 0);
    EXPECT_EQ(s->board.cells.Record(1).c[0], 5);
    EXPECT_EQ(s->screen.Cell(11).background, colour::kGrey);
    EXPECT_EQ(s->screen.binding, EntryBinding::kLibrary);
    EXPECT_TRUE(s->screen.Entry(1).read_only);
    const std::string number = std::to_string(c.after.back());
    EXPECT_EQ(s->screen.Label(10).caption, number);
    EXPECT_EQ(s->screen.Label(30).caption, "29");
    EXPECT_EQ(s->screen.form2.label1.caption, "    标准数独题已保存，编号" + number + "，");
    EXPECT_EQ(s->screen.form2.label2.caption, "点击[解题教学]可逐步解题。");
    EXPECT_EQ(s->screen.form2.label1.text, colour::kSuccess);
    EXPECT_EQ(s->screen.form2.label2.text, colour::kSuccess);
    EXPECT_EQ(s->vars.zc14, 0);
    EXPECT_EQ(s->vars.zc15, 0);
    EXPECT_EQ(s->vars.zc16, 1);
    EXPECT_EQ(s->vars.zc17, 1);
  }
}

// With records present, a refusal leaves buttons 10 and 14 enabled; with none there is no puzzle
// for them to work on.
TEST(Save, ARefusalWithAnEmptyLibraryLeavesThePuzzleCommandsDisabled) {
  auto s = WithLibrary({});
  TypeIn(*s, FirstGivens(5));
  EXPECT_FALSE(SavePuzzle(*s));
  EXPECT_FALSE(s->screen.Button(6).enabled);
  EXPECT_FALSE(s->screen.Button(10).enabled);
  EXPECT_FALSE(s->screen.Button(14).enabled);
}

TEST(Modification, OpeningCountsTheGivensBeforeAnyCorrectionAndEditsTheRecord) {
  auto s = WithLibrary({1, 2});
  s->library.SetMark(1);
  // Keeps 25 of the 30 givens, so r9c9 is empty and this record can be told from record 0.
  s->library.SetValues(1, Values(FirstGivens(25)));
  ShowChosenPuzzle(*s, ButtonEvent::kChoose);
  ASSERT_FALSE(EditEntry(*s, 81, 9)) << "a library puzzle is read-only";

  ToggleModification(*s);
  EXPECT_TRUE(InModification(*s));
  EXPECT_EQ(s->screen.Button(10).caption, "关闭修改");
  EXPECT_EQ(s->screen.Label(3).caption, "数字键盘输入");
  // The helper that builds the library leaves this field unset, so the 25 is written when the mode
  // opens.
  EXPECT_EQ(s->library.table().Number(1, "已知数"), 25);
  //                           C1 C3 C5 C6 C7 C8 C10 C11 C12 C13 C14 C15 C16 C17 C18
  EXPECT_EQ(States(s->screen), "NNNNNNYNNNNNNNN");

  // Add a given at r9c9 and correct r1c1: the record changes at once, 已知数 does not.
  ASSERT_TRUE(EditEntry(*s, 81, 9));
  // This 4 repeats the one at r5c1. The correction is stored all the same, since EditEntry does
  // not check the rules.
  ASSERT_TRUE(EditEntry(*s, 1, 4));
  EXPECT_EQ(s->library.Values(1)[80], 9);
  EXPECT_EQ(s->library.Values(1)[0], 4);
  EXPECT_EQ(s->library.CountGivens(0), 30) << "other records untouched";
  EXPECT_EQ(s->library.table().Number(1, "已知数"), 25);

  // Plants a blank candidate; if closing the mode reset the candidates, the check below would find
  // a digit here.
  s->screen.Candidate(22, 3).caption = " ";
  ToggleModification(*s);
  EXPECT_FALSE(InModification(*s));
  EXPECT_EQ(s->screen.Button(10).caption, "打开修改");
  EXPECT_EQ(s->screen.Label(3).caption, "输入错误修改");
  EXPECT_TRUE(s->screen.Entry(1).read_only);
  EXPECT_FALSE(s->screen.Entry(1).enabled);
  EXPECT_EQ(s->board.cells.Record(81).c[0], 9) << "the corrected record is loaded";
  EXPECT_EQ(s->board.cells.Record(1).c[0], 4);
  EXPECT_EQ(s->screen.Cell(99).caption, "9");
  EXPECT_EQ(s->screen.Candidate(22, 3).caption, " ") << "candidates are not reset";
  EXPECT_EQ(s->selected, SelectedTable::kEntryGrid);
  // The record now has 26 givens, but the field keeps the count taken at opening.
  EXPECT_EQ(s->library.table().Number(1, "已知数"), 25);
  //                           C1 C3 C5 C6 C7 C8 C10 C11 C12 C13 C14 C15 C16 C17 C18
  EXPECT_EQ(States(s->screen), "NYNNYNYYYYYNNYY");
  EXPECT_FALSE(EditEntry(*s, 1, 5)) << "closed again";
}

// The correction is in the library at once; one that breaks the rules is told, and restart keeps
// solving and teaching off until the puzzle is corrected again.
TEST(Modification, ACorrectionThatBreaksTheRulesIsToldAndKeepsSolvingOff) {
  auto s = WithLibrary({1});
  ShowChosenPuzzle(*s, ButtonEvent::kChoose);
  ToggleModification(*s);
  ASSERT_TRUE(EditEntry(*s, 2, 5));  // r1c2 = 5 beside r1c1 = 5
  ToggleModification(*s);
  EXPECT_EQ(s->library.Values(0)[1], 5) << "written in place";
  EXPECT_TRUE(s->screen.form2.visible);
  EXPECT_EQ(s->screen.form2.label1.caption, "第1行有两个5，请修改后再解题。");
  // Restart must check the stored puzzle again, since the clash is in the library record and not
  // just on the screen.
  Restart(*s);
  for (int b : {5, 6, 8, 15}) EXPECT_FALSE(s->screen.Button(b).enabled) << "Command" << b;
  EXPECT_TRUE(s->screen.form2.visible);

  ToggleModification(*s);
  ASSERT_TRUE(EditEntry(*s, 2, 3));  // back to the puzzle's own 3
  ToggleModification(*s);
  Restart(*s);
  EXPECT_FALSE(s->screen.form2.visible);
  for (int b : {5, 6}) EXPECT_TRUE(s->screen.Button(b).enabled) << "Command" << b;
}

TEST(EntryBoxes, TakeOneDigitIntoTheBoundTableOnly) {
  auto s = WithLibrary({1});
  // A box takes 0 to 9, where 0 empties it. Boxes are numbered 1 to 81, so 0 and 82 below are
  // refused too.
  for (int v : {-1, 10, 55}) EXPECT_FALSE(EditEntry(*s, 5, v)) << v;
  EXPECT_FALSE(EditEntry(*s, 0, 1));
  EXPECT_FALSE(EditEntry(*s, 82, 1));
  EXPECT_TRUE(EditEntry(*s, 5, 7));
  // Box 5 is the fifth cell of row 1, which has the code 15 in the grid.
  EXPECT_EQ(s->entry.Value(15), 7);
  EXPECT_TRUE(EditEntry(*s, 5, 0));
  EXPECT_EQ(s->entry.Value(15), 0);
  EXPECT_EQ(s->library.CountGivens(0), 30);
}

TEST(EntryBoxes, EditsAreOnDiskAtOnce) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / (std::string("shudu_entry_commands_disk") + "_" +
                                                    std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    Session::Opened opened = Session::Open(dir);
    ASSERT_NE(opened.session, nullptr) << opened.error;
    Session& s = *opened.session;
    ClearEntry(s);
    ASSERT_TRUE(EditEntry(s, 5, 7));
    // Reads the file while the session is still open, so a write put off until closing would fail
    // here.
    TableResult entry = ReadTable(s.TablePath(EntryGrid::kTableName));
    ASSERT_TRUE(entry.ok());
    EXPECT_EQ(EntryGrid(std::move(entry).table()).Value(15), 7);

    // A correction in the modification mode goes into 表21.dbf, 已知数 with it.
    ShowChosenPuzzle(s, ButtonEvent::kChoose);
    ToggleModification(s);
    // Needs a marked record, as the optional is dereferenced without a check.
    const int r = *s.library.Marked();
    const int givens = s.library.CountGivens(r);
    // Looks for the first given, so that emptying the box really lowers the count. The record must
    // have at least one given, or the search would run past the last cell.
    int box = 1;
    while (s.library.Values(r)[box - 1] == 0) ++box;
    ASSERT_TRUE(EditEntry(s, box, 0));
    TableResult library = ReadTable(s.TablePath(PuzzleLibrary::kTableName));
    ASSERT_TRUE(library.ok());
    PuzzleLibrary disk(std::move(library).table());
    EXPECT_EQ(disk.table(), s.library.table());
    // The file holds the count from before the correction, one more than the givens now left in
    // the record.
    EXPECT_EQ(disk.table().Number(r, "已知数"), givens);
  }
  fs::remove_all(dir);
}

TEST(Save, AFailedWriteKeepsTheTypedPuzzleAndItsMessage) {
  const fs::path dir =
      fs::temp_directory_path() /
      (std::string("shudu_entry_commands_failed_write") + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    Session::Opened opened = Session::Open(dir);
    ASSERT_NE(opened.session, nullptr) << opened.error;
    Session& s = *opened.session;
    TypeIn(s, kPuzzle);
    // TypeIn changes only the grid in memory, so the typed puzzle is written out here to give the
    // later read something to find.
    ASSERT_TRUE(s.SaveEntry());
    // A directory in the library file's place: the rename over it fails.
    fs::remove(s.TablePath(PuzzleLibrary::kTableName));
    fs::create_directory(s.TablePath(PuzzleLibrary::kTableName));
    SavePuzzle(s);
    EXPECT_EQ(s.screen.form2.label1.caption, "保存失败：");
    // The entry may be cleared only once the library is written; otherwise a failed save would
    // lose the typed puzzle, in memory and on disk.
    EXPECT_EQ(s.entry.CountGivens(), 30);
    TableResult entry = ReadTable(s.TablePath(EntryGrid::kTableName));
    ASSERT_TRUE(entry.ok());
    EXPECT_EQ(EntryGrid(std::move(entry).table()).CountGivens(), 30);
  }
  fs::remove_all(dir);
}

TEST(Paste, FillsTheEntryGridInEntryModeOnly) {
  auto s = WithLibrary({1});
  std::string dotted = kPuzzle;
  for (char& c : dotted) c = c == '0' ? '.' : c;
  std::string lines;
  // Each row becomes nine characters and a line break, 99 in all, so pasting has to skip the
  // breaks and read dots as empty cells.
  for (int row = 0; row < 9; ++row) lines += dotted.substr(row * 9, 9) + "\r\n";

  ShowChosenPuzzle(*s, ButtonEvent::kChoose);
  EXPECT_FALSE(PasteEntry(*s, kPuzzle)) << "a library puzzle is shown";
  ClearEntry(*s);
  // Switched off so that the check after the good paste shows that pasting enables saving.
  s->screen.Button(1).enabled = false;
  // One digit too few, one too many, and a letter among 81 characters. The count of 0 afterwards
  // shows that a refused text is not written even in part.
  const std::string bad_texts[] = {std::string(kPuzzle).substr(0, 80), std::string(kPuzzle) + "1",
                                   "x" + std::string(kPuzzle).substr(1)};
  for (const std::string& bad : bad_texts) {
    EXPECT_FALSE(PasteEntry(*s, bad));
  }
  EXPECT_EQ(s->entry.CountGivens(), 0);

  ASSERT_TRUE(PasteEntry(*s, lines));
  EXPECT_EQ(s->entry.Values(), Values(kPuzzle));
  EXPECT_EQ(s->screen.Cell(11).caption, "5");
  EXPECT_EQ(s->screen.Cell(11).background, colour::kGrey);
  EXPECT_EQ(s->screen.Cell(13).caption, "");
  EXPECT_EQ(s->screen.Cell(13).background, colour::kWhite);
  EXPECT_TRUE(s->screen.Button(1).enabled);
  // Copying writes empty cells as 0, even though they were pasted as dots.
  EXPECT_EQ(CopyPuzzle(*s), kPuzzle);
}

TEST(Copy, GivesThePuzzleTheBoxesShow) {
  auto s = WithLibrary({1, 2});
  s->library.SetValues(1, Values(FirstGivens(20)));
  // Marks the second record, whose 20 givens differ from the 30 of the first, so copying the wrong
  // record would show.
  s->library.SetMark(1);
  ShowChosenPuzzle(*s, ButtonEvent::kChoose);
  EXPECT_EQ(CopyPuzzle(*s), FirstGivens(20));
  ClearEntry(*s);
  EXPECT_EQ(CopyPuzzle(*s), std::string(81, '0'));
  auto empty = WithLibrary({});
  ShowChosenPuzzle(*empty, ButtonEvent::kChoose);
  // With no record to show, the boxes are bound to nothing that can be copied, so the text is
  // empty rather than 81 zeros.
  EXPECT_EQ(CopyPuzzle(*empty), "");
}

}  // namespace
}  // namespace shudu
