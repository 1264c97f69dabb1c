// The board screen model: design state, control names, repaint routines, button states.
#include <gtest/gtest.h>

#include <utility>

#include "support/boards.h"
#include "ui/board_screen.h"
#include "ui/button_states.h"
#include "ui/repaint.h"

namespace shudu {
namespace {

TEST(BoardScreen, DesignState) {
  BoardScreen s;
  EXPECT_EQ(s.Label(4).caption, "版本号：V2.3");
  // Captions must match exactly, blanks included: Command4 has an ideographic space (U+3000),
  // Command12 one blank and then two, Command1 a trailing blank. Trimming or evening them out
  // fails here.
  EXPECT_EQ(s.Button(4).caption, "退\u3000出");
  EXPECT_EQ(s.Button(12).caption, "上 一  题");
  EXPECT_EQ(s.Button(1).caption, "保  存 ");
  struct Case { int button; bool enabled; };
  for (Case c : {Case{11, true}, Case{12, false}, Case{6, false}, Case{7, true}, Case{1, true},
                 Case{17, false}, Case{4, true}}) {
    EXPECT_EQ(s.Button(c.button).enabled, c.enabled) << "Command" << c.button;
  }
  // Candidate takes a cell code, row digit then column digit, followed by the candidate's own
  // digit: this is the 9 in row 5, column 5.
  EXPECT_EQ(s.Candidate(55, 9).caption, "9");
  EXPECT_EQ(s.Candidate(55, 9).text, colour::kBlue);
  EXPECT_EQ(s.form2.label2.caption, "\u3000");
  EXPECT_FALSE(s.form2.visible);
}

// Compares addresses, so Find must return the screen's own control, not a copy. After "Label", two
// digits from 1 to 9 name a cell and three such digits a cell's candidate, while 101, with a 0 in
// the middle, is a plain label.
TEST(BoardScreen, FindsControlsByName) {
  BoardScreen s;
  EXPECT_EQ(s.Find("Label101"), &s.Label(101));
  EXPECT_EQ(s.Find("Label19"), &s.Cell(19));
  EXPECT_EQ(s.Find("Label199"), &s.Candidate(19, 9));
  EXPECT_EQ(s.Find("Command18"), &s.Button(18));
  EXPECT_EQ(s.Find("Text81"), &s.Entry(81));
  // Near misses: 190 would be a candidate for digit 0, Command19 and Text82 lie one past the last
  // control, and Label and Labelx carry no number.
  for (const char* unknown : {"Label190", "Label0", "Label1000", "Command19", "Text0", "Text82",
                              "Label", "Labelx", "Frame1"}) {
    EXPECT_EQ(s.Find(unknown), nullptr) << unknown;
  }
  // Entries count 1 to 81 row by row, while codes join row and column. Code 15 is row 1, column 5,
  // so entry 5; entry 70 is 7 full rows plus 7, so row 8, column 7, code 87.
  EXPECT_EQ(EntryOfCode(15), 5);
  EXPECT_EQ(CodeOfEntry(70), 87);
}

TEST(Repaint, LibraryPuzzleAndCandidates) {
  Board board = testing::BoardFromGivens(
      "530070000600195000098000060800060003400803001700020006060000280000419005000080079");
  BoardScreen s;
  ShowLibraryPuzzle(s, board.cells);
  int grey = 0, see_through = 0;
  for (int code = 11; code <= 99; ++code) {
    // Columns run from 1 to 9, so codes ending in 0 name no cell; skipping them leaves exactly 81
    // codes.
    if (code % 10 == 0) continue;
    const Control& cell = s.Cell(code);
    if (cell.opaque && cell.background == colour::kGrey && cell.text == colour::kBlack) ++grey;
    if (!cell.opaque && cell.caption.empty() && cell.background == colour::kWhite) ++see_through;
  }
  // A cell cannot be in both counts, since they need opposite values of opaque. As 30 + 51 = 81,
  // no cell is left in some third, mixed state.
  EXPECT_EQ(grey, 30) << "one per given";
  EXPECT_EQ(see_through, 51);
  EXPECT_EQ(s.Cell(11).caption, "5");
  EXPECT_EQ(s.Cell(11).background, colour::kGrey);
  EXPECT_TRUE(s.Cell(11).opaque);
  EXPECT_EQ(s.Cell(13).caption, "");
  EXPECT_FALSE(s.Cell(13).opaque);
  EXPECT_EQ(s.binding, EntryBinding::kLibrary);
  EXPECT_TRUE(s.Entry(1).read_only);
  ShowCandidates(s, board.cells);
  // Row 1 already holds a 5, so the candidate is struck out. It then shows a single blank, not an
  // empty caption.
  EXPECT_EQ(s.Candidate(13, 5).caption, " ") << "5 is gone from cell 13";
  EXPECT_EQ(s.Candidate(13, 1).caption, "1");
  // Runs on the painted screen on purpose: the binding, the digit in cell 11, the see-through cell
  // 13 and the struck candidate 5 all have to be undone.
  ClearBoard(s);
  EXPECT_EQ(s.binding, EntryBinding::kEntryGrid);
  EXPECT_EQ(s.Cell(11).caption, "");
  EXPECT_TRUE(s.Cell(13).opaque);
  EXPECT_EQ(s.Candidate(13, 5).caption, "5");
}

TEST(Repaint, HeaderAndPlacedDigits) {
  BoardScreen s;
  // The count 7 is expected as " 7", with a leading blank, while the puzzle number is text and
  // appears unchanged.
  ShowLibraryHeader(s, {.number = "12", .placed = 7, .grade = "中等", .technique = "X-Wing"});
  const std::pair<int, const char*> captions[] = {
      {9, "编号"},  {10, "12"},   {20, "完成数"},   {30, " 7"},
      {40, "难度"}, {50, "中等"}, {60, "最高技巧"}, {70, "X-Wing"},
  };
  for (const auto& [label, caption] : captions) {
    EXPECT_EQ(s.Label(label).caption, caption) << "Label" << label;
  }

  Board board = testing::BoardFromGivens(
      "530070000600195000098000060800060003400803001700020006060000280000419005000080079");
  // Record counts entries from 1, so Record(3) is cell 13, and the digit written to c[0] is what
  // the cell must show.
  board.cells.Record(3).c[0] = 4;  // placed by a solve
  // Gives the cell a known ground first, so the check below can tell that ShowPlacedDigits does
  // not repaint it the way ShowLibraryPuzzle greys a given.
  s.Cell(13).background = colour::kWhite;
  ShowPlacedDigits(s, board.cells);
  EXPECT_EQ(s.Cell(13).caption, "4");
  EXPECT_EQ(s.Cell(13).text, colour::kBlack);
  EXPECT_TRUE(s.Cell(13).opaque);
  EXPECT_EQ(s.Cell(13).background, colour::kWhite) << "the ground is left as it was";
  EXPECT_FALSE(s.Cell(14).opaque) << "an empty cell is left alone";
}

TEST(ButtonStates, EveryRowAsTheBoardTableGivesIt) {
  // Typed from the board's table of button states, independently of the code's own table.
  struct Row {
    ButtonEvent event;
    const char* states;  // C1 C3 C5 C6 C7 C8 C10 C11 C12 C13 C14 C15 C16 C17 C18; '.' unchanged
  };
  // Each string needs exactly fifteen characters in the order of columns below; the loop reads
  // indexes 0 to 14, so a shorter string would be read past its end.
  const Row rows[] = {
      {ButtonEvent::kChoose, "N.YYN.Y.YYYY..."},
      {ButtonEvent::kPreviousNext, "..YYN.Y....Y..."},
      {ButtonEvent::kDeleteConfirmed, "..YYN......YN.."},
      {ButtonEvent::kOpenModification, ".NNNNN.NNNNNNNN"},
      {ButtonEvent::kCloseModification, ".Y..Y..YYYY..YY"},
      {ButtonEvent::kSave, "NYYYN.Y.YYYY.YY"},
      {ButtonEvent::kClear, "YNNNYNN.NNNNNNN"},
      {ButtonEvent::kRestart, "NYYYNNY.YYYNNYY"},
      {ButtonEvent::kQuickSolveSolved, "..NNYNN....NN.."},
      {ButtonEvent::kQuickSolveUnfinished, "..NNYNN....NY.."},
      {ButtonEvent::kEndgameAsked, "............N.."},
      {ButtonEvent::kEndgameSaved, "..YYN......Y..."},
      {ButtonEvent::kLowerEntryLeft, "Y.............."},
  };
  const int columns[] = {1, 3, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.states);
    // Both starting states are needed: from all enabled, an unchanged button looks like one set to
    // Y, and from all disabled like one set to N.
    for (bool before : {true, false}) {
      BoardScreen s;
      for (int b = 1; b <= 18; ++b) s.Button(b).enabled = before;
      ApplyButtonStates(s, row.event);
      for (int i = 0; i < 15; ++i) {
        const bool expected = row.states[i] == '.' ? before : row.states[i] == 'Y';
        EXPECT_EQ(s.Button(columns[i]).enabled, expected) << "Command" << columns[i];
      }
      // Commands 2, 4 and 9 have no column in the table, so every event must leave them as they
      // were.
      for (int b : {2, 4, 9}) EXPECT_EQ(s.Button(b).enabled, before) << "Command" << b;
    }
  }
}

// The events pile up on one screen, so their order matters: each check relies on what the earlier
// rows set or left alone.
TEST(ButtonStates, RowsSetOnlyTheirButtons) {
  BoardScreen s;
  ApplyButtonStates(s, ButtonEvent::kRestart);
  EXPECT_FALSE(s.Button(1).enabled);
  EXPECT_TRUE(s.Button(6).enabled);
  EXPECT_FALSE(s.Button(15).enabled);
  EXPECT_TRUE(s.Button(17).enabled);
  ApplyButtonStates(s, ButtonEvent::kQuickSolveUnfinished);
  EXPECT_TRUE(s.Button(16).enabled);
  EXPECT_FALSE(s.Button(6).enabled);
  EXPECT_TRUE(s.Button(17).enabled) << "quick solve leaves Command17 as it was";
  ApplyButtonStates(s, ButtonEvent::kQuickSolveSolved);
  EXPECT_FALSE(s.Button(16).enabled);
  ApplyButtonStates(s, ButtonEvent::kOpenModification);
  // These are the thirteen N entries of the kOpenModification row. Command1 and Command10 are
  // missing because that row leaves them unchanged.
  for (int b : {3, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18}) EXPECT_FALSE(s.Button(b).enabled);
  EXPECT_TRUE(s.Button(2).enabled);
  // Command1 has been disabled since kRestart, and neither quick-solve row nor kOpenModification
  // touches it, so only this event can have enabled it.
  ApplyButtonStates(s, ButtonEvent::kLowerEntryLeft);
  EXPECT_TRUE(s.Button(1).enabled);
}

}  // namespace
}  // namespace shudu
