#ifndef SHUDU_TECHNIQUES_FISH_SEARCH_H_
#define SHUDU_TECHNIQUES_FISH_SEARCH_H_

#include "engine/cell_table.h"

namespace shudu {

// What sets the swordfish and the jellyfish apart; the rest of their search is one.
struct FishShape {
  int lines;         // base lines of the pattern, and cover lines it must reach
  int fewest_flags;  // a base line qualifies for d while its total of a<d> is fewest_flags … 7
  // Whether the search goes on to choose another line once `chosen` lines (2 ≤ chosen < lines)
  // reach `reached` cover lines.
  bool (*go_on)(int chosen, int reached);
  int program;  // the program's number, for the memo of fruitless digits
};

// The base-line search of the larger fish: for base lines rows, then columns, choose `lines`
// qualifying base lines in ascending order (first line, then digit, then the others), keep in the
// scratch matrix which cover lines they reach, and when every reached cover line is reached by at
// least two of them and there are exactly `lines` such cover lines, remove d from the other
// cells of those cover lines. The places of the k-th chosen line are marked b7, b6, b5, b4.
void RunFishSearch(Board& board, const FishShape& shape);

}  // namespace shudu

#endif  // SHUDU_TECHNIQUES_FISH_SEARCH_H_
