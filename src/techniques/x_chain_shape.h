// The shape of a single-digit chain of x_chains.cc: the steps that lead from a strong link A–B in
// a line to the chain's last cell, and the region its ends clear. The table search there and the
// replay on the bits (x_chain_replay.h) both follow a chain by its shape.
#ifndef SHUDU_TECHNIQUES_X_CHAIN_SHAPE_H_
#define SHUDU_TECHNIQUES_X_CHAIN_SHAPE_H_

#include <array>
#include <cstdint>

#include "engine/finding.h"
#include "techniques/single_digit.h"

namespace shudu::xchain {

// A unit named relative to a cell, for the pass under way: in a row pass the line is the row and
// the cross line the column; in a column pass the other way round.
enum class Unit : uint8_t { kLine, kCross, kBox };

// Where a step's cell must lie relative to the cell it comes from.
inline constexpr int kOutsideBox = 1;
inline constexpr int kOutsideLine = 2;
inline constexpr int kOutsideCross = 4;

struct Step {
  bool strong;
  Unit unit;        // unit of the previous cell in which the next cell is sought
  int outside;      // kOutside… conditions
  int exclude;      // marks that rule a cell out at this step
  int mark;         // marks the cell taken here receives
  int clear_after;  // weak steps: marks cleared on every cell once all their cells were tried
};

enum class Target {
  kEnds,                    // R0 and Z, which see each other
  kLoopOrBoxCrossings,      // closed loop: three cross lines; else box and cross-line crossings
  kLineBoxCrossingsOrCell,  // line and box crossings; if none, the cell (Z's line, R0's cross)
  kCell,                    // the cell in Z's line and R0's cross line
  kBoxCrossingsOrCell,      // box and cross-line crossings; if none, as kCell
};

inline constexpr int b3 = Mark(3), b4 = Mark(4), b5 = Mark(5), b6 = Mark(6), b7 = Mark(7);
inline constexpr int kAllMarks = b3 | b4 | b5 | b6 | b7;

// The defaults are those of most chains: a row pass and a column pass, A and B marked b7, b6
// cleared after each orientation, and the removals replacing the slot's finding.
struct ChainShape {
  bool column_pass = true;         // a column pass follows the row pass
  bool ends_in_two_boxes = false;  // B must lie outside A's box
  Unit view = Unit::kLine;         // the OrderedView of every search: by line type, cross or box
  int end_mark = b7;               // marks of A and B
  int orientation_clear = b6;      // marks cleared after each orientation
  std::array<Step, 6> steps{};
  int length = 0;
  Target target = Target::kEnds;
  int target_exclude = 0;  // marks that spare a cell of the target region
  SlotWrite write = SlotWrite::kReplace;
  int listed = 0;  // chain cells after A and B named in the PatternList
};

}  // namespace shudu::xchain

#endif  // SHUDU_TECHNIQUES_X_CHAIN_SHAPE_H_
