// The quick tests of the wings on a common digit (common_digit_wings.cc: 程序63, 程序64, 程序65),
// on the candidate bits (engine/board_bits.h, 0-based records) of the board as a run starts.
//
// Until its first removal a
// run sees that board, so a run that removes anything removes first from a wing of that board;
// each test looks for the cells such a wing needs, whatever the order of the search, and a target
// that allows x and sees all of them. They ask less than the search does (which cell is tried
// first, the variants' exact digits, the confinement), so they may pass a board that the run then
// leaves unchanged, never the other way round.
#ifndef SHUDU_TECHNIQUES_COMMON_DIGIT_WING_QUICK_TESTS_H_
#define SHUDU_TECHNIQUES_COMMON_DIGIT_WING_QUICK_TESTS_H_

#include "engine/board_bits.h"

namespace shudu::common_digit_quick {

// Whether the board as the run starts holds a wing of the program with a target.
bool XyzWingMayFind(const BoardBits& bits);
bool FourCellWingMayFind(const BoardBits& bits);
bool FiveCellWingMayFind(const BoardBits& bits);

// The same for 程序63 from start record a in the orientation x, y.
bool XyzOrientationMayFind(const BoardBits& bits, int a, int x, int y);

}  // namespace shudu::common_digit_quick

#endif  // SHUDU_TECHNIQUES_COMMON_DIGIT_WING_QUICK_TESTS_H_
