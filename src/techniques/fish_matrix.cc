#include "techniques/fish_matrix.h"

namespace shudu {

void CoverMatrix::Clear() {
  matrix_.Reopen();
  matrix_.SetAll([](NumericFields& r) { r = NumericFields{}; });
}

void CoverMatrix::Enter(int cover, int line) {
  if (cover >= 1 && cover <= matrix_.size()) matrix_.Record(cover).a[line] = 1;
}

// The matrix is walked by record: these run for every base line the fish programs try.
void CoverMatrix::ClearLine(int line) {
  for (int c = 1; c <= matrix_.size(); ++c) matrix_.Record(c).a[line] = 0;
}

void CoverMatrix::RecomputeRowSums() {
  for (int c = 1; c <= matrix_.size(); ++c) {
    NumericFields& r = matrix_.Record(c);
    int sum = 0;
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

bool CoverMatrix::CoveredTwice(int lines, int covers[]) {
  if (matrix_.CountWhere([](const NumericFields& r) { return r.b[0] >= 2; }) != lines) {
    return false;
  }
  if (matrix_.CountWhere([](const NumericFields& r) { return r.b[0] == 1; }) != 0) return false;
  int i = 0;
  for (bool more = matrix_.FirstMatch([](const NumericFields& r) { return r.b[0] >= 2; }); more;
       more = matrix_.NextMatch()) {
    covers[i++] = matrix_.RecordNumber();
  }
  return true;
}

}  // namespace shudu
