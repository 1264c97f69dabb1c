#ifndef SHUDU_TECHNIQUES_COMPLETION_SEARCH_H_
#define SHUDU_TECHNIQUES_COMPLETION_SEARCH_H_

#include "engine/cell_table.h"

namespace shudu {

// Whether some valid grid keeps every placed digit of the board (c0) and gives every empty cell
// one of its open candidates (a<d> = 0): an exhaustive search, placing forced digits first and
// trying the cell with the fewest candidates left. Reads only c0 and a1 … a9 of each record.
bool HasCompletion(const CellTable& cells);

}  // namespace shudu

#endif  // SHUDU_TECHNIQUES_COMPLETION_SEARCH_H_
