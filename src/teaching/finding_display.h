#ifndef SHUDU_TEACHING_FINDING_DISPLAY_H_
#define SHUDU_TEACHING_FINDING_DISPLAY_H_

#include "engine/cell_table.h"
#include "ui/board_screen.h"

namespace shudu {

// Display types of the catalogue's ac01 that the teaching screens tell apart.
inline constexpr int kDisplayNone = 1;          // propagation and singles: their step drew them
inline constexpr int kDisplayDiagonal = 15;     // a placement ruled by a diagonal
inline constexpr int kDisplayOneCell = 16;      // a pattern of one cell
inline constexpr int kDisplayCells = 17;        // pattern cells as a whole
inline constexpr int kDisplayDigits = 18;       // pattern digits only
inline constexpr int kDisplayHint = 11;         // the balanced-unit hint after a failure
inline constexpr int kDisplayMarksAbove = 10;   // above: explanation and removed digits coloured
inline constexpr int kDisplayLegendAbove = 13;  // above: the legend shows the removed digit

// Draws the findings of the last technique run, as the cell table's finding fields hold them,
// the way `display_type` asks (after the teaching step's repaint). Returns the display type the
// step keeps for the technique breakdown: 0 after a diagonal placement, which shows all there
// is to show, else `display_type`.
int ShowFinding(BoardScreen& screen, const CellTable& cells, int display_type);

}  // namespace shudu

#endif  // SHUDU_TEACHING_FINDING_DISPLAY_H_
