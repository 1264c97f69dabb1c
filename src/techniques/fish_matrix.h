#ifndef SHUDU_TECHNIQUES_FISH_MATRIX_H_
#define SHUDU_TECHNIQUES_FISH_MATRIX_H_

#include "engine/cell_table.h"

namespace shudu {

// The scratch matrix as the fish programs use it: which chosen base lines reach which cover
// lines for the digit under examination.
//
//   record c (1 … 9)  = cover line c
//   a<L>              = 1 when base line L has a place of the digit on cover line c
//   b0                = row sum: how many of the chosen base lines reach cover line c (kept in
//                       step by Enter and ClearLine; RecomputeRowSums finds the same)
//   c0                = the digit, base key field (c2 or c3) = c, once the lines are all chosen
//   a0                = group of cover line c (1 for lines 1-3, 2 for 4-6, 3 for 7-9), where a
//                       finned fish asks which cover lines share a band or stack
//
// A base line enters its places as it is chosen and clears its own column (a<L> on all nine
// records) when the search moves past it, so the matrix always describes the lines chosen now.
class CoverMatrix {
 public:
  explicit CoverMatrix(ScratchMatrix& matrix) : matrix_(matrix) {}

  // Every field of the nine records back to 0.
  void Clear();
  // Base line `line` reaches cover line `cover`. Cover 0 (a place read past the end of a
  // search) names no record, so nothing is entered for it.
  void Enter(int cover, int line);
  // Clears base line `line`'s column.
  void ClearLine(int line);
  // Base line `line` no longer reaches cover line `cover` (the inverse of Enter).
  void Leave(int cover, int line);
  // The row sum of cover line `cover`.
  int Count(int cover) { return matrix_.Record(cover).b[0]; }
  // b0 = a1 + … + a9 on every record.
  void RecomputeRowSums();
  // c0 = d and the base key field = the record's own number, on all nine records.
  void Label(int d, Field base_key);

  // Cover lines reached by at least one chosen base line (by the row sums).
  int Reached();
  // The cover lines whose row sum lies in fewest … most, in ascending order, into `covers`
  // (room for nine); returns how many. Body covers are those reached at least twice, fin covers
  // those reached once.
  int CoversReached(int fewest, int most, int covers[]);
  // a0 = the group of each record's cover line.
  void WriteGroups();
  // The group as written on cover line `cover`'s record.
  int Group(int cover) { return matrix_.Record(cover).a[0]; }
  // Whether chosen base line `line` reaches cover line `cover`.
  bool Reaches(int cover, int line) { return matrix_.Record(cover).a[line] != 0; }

  // Whether exactly `lines` cover lines are reached, each by at least two chosen base lines
  // (so none is reached by exactly one); then `covers` holds them in ascending order.
  bool CoveredTwice(int lines, int covers[]);

 private:
  ScratchMatrix& matrix_;
};

}  // namespace shudu

#endif  // SHUDU_TECHNIQUES_FISH_MATRIX_H_
