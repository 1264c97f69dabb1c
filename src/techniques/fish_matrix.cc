/*
 * Keeps a flag per cover line and base line, plus a count of the flags set, so a search can add
 * and withdraw lines without rebuilding the table. Enter, Leave and ClearLine change flag and
 * count together. Reached, CoversReached and CoveredTwice read only that count, so it must be in
 * step before they run.
 */
#include "techniques/fish_matrix.h"

namespace shudu {

void CoverMatrix::Clear() {
  matrix_.Reopen();
  matrix_.SetAll([](NumericFields& r) { r = NumericFields{}; });
}

void CoverMatrix::Enter(int cover, int line) {
  if (cover < 1 || cover > matrix_.size()) return;
  NumericFields& r = matrix_.Record(cover);
  // A repeated entry counts once; a second increment would outlast the single decrement on
  // removal.
  if (r.a[line] != 0) return;
  r.a[line] = 1;
  ++r.b[0];
}

// The matrix is walked by record: these run for every base line the fish programs try.
void CoverMatrix::ClearLine(int line) {
  for (int c = 1; c <= matrix_.size(); ++c) {
    NumericFields& r = matrix_.Record(c);
    if (r.a[line] == 0) continue;
    r.a[line] = 0;
    --r.b[0];
  }
}

void CoverMatrix::Leave(int cover, int line) {
  if (cover < 1 || cover > matrix_.size()) return;
  NumericFields& r = matrix_.Record(cover);
  if (r.a[line] == 0) return;
  r.a[line] = 0;
  --r.b[0];
}

void CoverMatrix::RecomputeRowSums() {
  for (int c = 1; c <= matrix_.size(); ++c) {
    NumericFields& r = matrix_.Record(c);
    int sum = 0;
    // Starts at a1 because a0 may hold the group number from WriteGroups.
    for (int j = 1; j <= 9; ++j) sum += r.a[j];
    r.b[0] = sum;
  }
}

void CoverMatrix::Label(int d, Field base_key) {
  for (int c = 1; c <= matrix_.size(); ++c) {
    NumericFields& r = matrix_.Record(c);
    r.c[0] = d;
    FieldRef(r, base_key) = c;
  }
}

int CoverMatrix::Reached() {
  int reached = 0;
  for (int c = 1; c <= matrix_.size(); ++c) reached += matrix_.Record(c).b[0] > 0 ? 1 : 0;
  return reached;
}

int CoverMatrix::CoversReached(int fewest, int most, int covers[]) {
  int n = 0;
  for (int c = 1; c <= matrix_.size(); ++c) {
    const int count = matrix_.Record(c).b[0];
    // With `fewest` 0, unreached cover lines are listed too.
    if (count >= fewest && count <= most) covers[n++] = c;
  }
  return n;
}

void CoverMatrix::WriteGroups() {
  for (int c = 1; c <= matrix_.size(); ++c) matrix_.Record(c).a[0] = (c - 1) / 3 + 1;
}

bool CoverMatrix::CoveredTwice(int lines, int covers[]) {
  // Tested before any write, so `covers` needs room for just `lines` entries.
  if (matrix_.CountWhere([](const NumericFields& r) { return r.b[0] >= 2; }) != lines) {
    return false;
  }
  // For three lines, sums 2, 2, 3, 1 pass the test above but fail here.
  if (matrix_.CountWhere([](const NumericFields& r) { return r.b[0] == 1; }) != 0) return false;
  int i = 0;
  for (bool more = matrix_.FirstMatch([](const NumericFields& r) { return r.b[0] >= 2; }); more;
       more = matrix_.NextMatch()) {
    covers[i++] = matrix_.RecordNumber();
  }
  return true;
}

}  // namespace shudu
