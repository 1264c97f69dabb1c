#ifndef SHUDU_TECHNIQUES_COMPLETION_SEARCH_H_
#define SHUDU_TECHNIQUES_COMPLETION_SEARCH_H_

#include "engine/cell_table.h"

namespace shudu {

// Whether some valid grid keeps every placed digit of the board (c0) and gives every empty cell
// one of its open candidates (a<d> = 0): an exhaustive search, placing forced digits first and
// trying the cell with the fewest candidates left. Reads only c0 and a1 … a9 of each record.
bool HasCompletion(const CellTable& cells);

// Whether naked and hidden singles alone, each propagated before the next is placed, fill the
// board; false when they get stuck or meet a contradiction, or when it cannot be said: on a
// table that is not clean, or whose placed cells are not propagated (a placed cell with b1 = 1
// counts as waiting to be propagated, and is propagated first).
//
// On a board with some completion (HasCompletion), a solve that places a single whenever one
// is left, in whatever order, then fills the board as well: the singles found here fill it
// with a valid grid within the candidates; every single placed on the way keeps that grid
// within them, and every board on the way that is not full still has a single (the one placed
// here next among the cells still empty). So such a solve neither gets stuck nor meets a
// contradiction.
bool SinglesFill(const CellTable& cells);

}  // namespace shudu

#endif  // SHUDU_TECHNIQUES_COMPLETION_SEARCH_H_
