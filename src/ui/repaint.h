#ifndef SHUDU_UI_REPAINT_H_
#define SHUDU_UI_REPAINT_H_

#include <string>

#include "engine/cell_table.h"
#include "ui/board_screen.h"

namespace shudu {

// What the library header shows of the current puzzle (routine 5).
struct LibraryHeader {
  std::string number;     // 编号, trimmed
  int placed = 0;         // 完成数
  std::string grade;      // 难度
  std::string technique;  // 技巧名称
};

// Repaint routines of the board screen.
// 1: every candidate label shows its own digit in blue on white.
void ResetCandidates(BoardScreen& screen);
// 2: placed cells black on grey and opaque, empty cells blank and transparent on white; with
//    `rebind`, the entry boxes are bound to the library and read-only.
void ShowLibraryPuzzle(BoardScreen& screen, const CellTable& cells, bool rebind = true);
// 3: candidate labels of empty cells from the flags (blank when eliminated, else blue), white.
void ShowCandidates(BoardScreen& screen, const CellTable& cells);
// 4: every placed cell's label shows its digit in black, opaque.
void ShowPlacedDigits(BoardScreen& screen, const CellTable& cells);
// 5: the four title captions and the current puzzle's number, placed count, grade, technique.
void ShowLibraryHeader(BoardScreen& screen, const LibraryHeader& header);
// 6: every cell blank, black, opaque, white; entry boxes bound to the entry grid and writable;
//    candidates reset; the eight puzzle-info captions empty.
void ClearBoard(BoardScreen& screen);
// The technique line (level, Chinese and English name) and the legend swatches with their
// titles as the window first shows them: a loaded puzzle shows nothing of an earlier step.
void ClearTechniqueLine(BoardScreen& screen);

// The message panel (Form2): both lines with their colours, shown and brought forward.
void ShowMessage(BoardScreen& screen, const std::string& line1, Rgb colour1,
                 const std::string& line2, Rgb colour2);
inline void ShowMessage(BoardScreen& screen, const std::string& line1, const std::string& line2,
                        Rgb colour) {
  ShowMessage(screen, line1, colour, line2, colour);
}
// A command that starts new work first hides the panel.
inline void HideMessage(BoardScreen& screen) { screen.form2.visible = false; }

}  // namespace shudu

#endif  // SHUDU_UI_REPAINT_H_
