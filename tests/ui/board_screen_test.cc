// The board screen model: design state, control names, repaint routines, button states.
#include <gtest/gtest.h>

#include "support/boards.h"
#include "ui/board_screen.h"
#include "ui/button_states.h"
#include "ui/repaint.h"

namespace shudu {
namespace {

TEST(BoardScreen, DesignState) {
  BoardScreen s;
  EXPECT_EQ(s.Label(4).caption, "版本号：V2.3");
  EXPECT_EQ(s.Button(4).caption, "退\u3000出");
  EXPECT_EQ(s.Button(12).caption, "上 一  题");
  EXPECT_EQ(s.Button(1).caption, "保  存 ");
  struct Case { int button; bool enabled; };
  for (Case c : {Case{11, true}, Case{12, false}, Case{6, false}, Case{7, true}, Case{1, true},
                 Case{17, false}, Case{4, true}}) {
    EXPECT_EQ(s.Button(c.button).enabled, c.enabled) << "Command" << c.button;
  }
  EXPECT_EQ(s.Candidate(55, 9).caption, "9");
  EXPECT_EQ(s.Candidate(55, 9).text, colour::kBlue);
  EXPECT_EQ(s.form2.label2.caption, "\u3000");
  EXPECT_FALSE(s.form2.visible);
}

TEST(BoardScreen, FindsControlsByName) {
  BoardScreen s;
  EXPECT_EQ(s.Find("Label101"), &s.Label(101));
  EXPECT_EQ(s.Find("Label19"), &s.Cell(19));
  EXPECT_EQ(s.Find("Label199"), &s.Candidate(19, 9));
  EXPECT_EQ(s.Find("Command18"), &s.Button(18));
  EXPECT_EQ(s.Find("Text81"), &s.Entry(81));
  for (const char* unknown : {"Label190", "Label0", "Label1000", "Command19", "Text0", "Text82",
                              "Label", "Labelx", "Frame1"}) {
    EXPECT_EQ(s.Find(unknown), nullptr) << unknown;
  }
  EXPECT_EQ(EntryOfCode(15), 5);
  EXPECT_EQ(CodeOfEntry(70), 87);
}

TEST(Repaint, LibraryPuzzleAndCandidates) {
  Board board = testing::BoardFromGivens(
      "530070000600195000098000060800060003400803001700020006060000280000419005000080079");
  BoardScreen s;
  ShowLibraryPuzzle(s, board.cells);
  EXPECT_EQ(s.Cell(11).caption, "5");
  EXPECT_EQ(s.Cell(11).background, colour::kGrey);
  EXPECT_TRUE(s.Cell(11).opaque);
  EXPECT_EQ(s.Cell(13).caption, "");
  EXPECT_FALSE(s.Cell(13).opaque);
  EXPECT_EQ(s.binding, EntryBinding::kLibrary);
  EXPECT_TRUE(s.Entry(1).read_only);
  ShowCandidates(s, board.cells);
  EXPECT_EQ(s.Candidate(13, 5).caption, " ") << "5 is gone from cell 13";
  EXPECT_EQ(s.Candidate(13, 1).caption, "1");
  ClearBoard(s);
  EXPECT_EQ(s.binding, EntryBinding::kEntryGrid);
  EXPECT_EQ(s.Cell(11).caption, "");
  EXPECT_TRUE(s.Cell(13).opaque);
  EXPECT_EQ(s.Candidate(13, 5).caption, "5");
}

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
  for (int b : {3, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18}) EXPECT_FALSE(s.Button(b).enabled);
  EXPECT_TRUE(s.Button(2).enabled);
  ApplyButtonStates(s, ButtonEvent::kLowerEntryLeft);
  EXPECT_TRUE(s.Button(1).enabled);
}

}  // namespace
}  // namespace shudu
