#ifndef SHUDU_TECHNIQUES_FISH_BITS_H_
#define SHUDU_TECHNIQUES_FISH_BITS_H_

#include "engine/board_bits.h"

namespace shudu {

// The quick tests of the basic fish, read from the candidates as bit sets. Each answers, per
// pass (rows as base lines, then columns) and digit, whether the pass may remove the digit
// anywhere: a digit it leaves out has no pattern with a cell to remove on the board as it stands,
// so its search in that pass changes nothing.
//
// A pass is index 0 (base lines rows, cover lines columns) or 1 (base lines columns).
struct FishDigits {
  unsigned pass[2] = {};  // bit d: digit d may be removed in that pass
  bool any() const { return (pass[0] | pass[1]) != 0; }
};

// The X-wing: two base lines with exactly two places of the digit each, on the same two cover
// lines, and a cell allowing the digit on those cover lines outside the four places; when the two
// places of a line share a box, also in the two boxes of the pattern.
FishDigits XWingDigits(const BoardBits& bits);

// The larger fish of `lines` base lines (3 or 4): base lines with 2 … `most_places` places each,
// whose places reach exactly `lines` cover lines, each of them at least twice, and a cell allowing
// the digit on those cover lines outside the base lines.
FishDigits FishSearchDigits(const BoardBits& bits, int lines, int most_places);

// Whether a run may be worked on the bits: shortcuts allowed, and a clean table with its unit
// index (the lines and boxes of the records are those of their places) and no filtered view (the
// run over the table opens the record order).
inline bool MayWorkOnBits(const Board& board, const BoardBits& bits) {
  return bits.clean && board.cells.units_indexed() && !board.cells.filtered() && MayPassOver(board);
}

// Sets the marks b<first> … b7 to 0 on every cell, as a full run leaves them.
void ClearFishMarks(CellTable& cells, int first);

}  // namespace shudu

#endif  // SHUDU_TECHNIQUES_FISH_BITS_H_
