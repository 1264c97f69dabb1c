/*
 * Applies a single elimination to a cell and looks up codes in pattern lists.
 */
#include "engine/finding.h"

namespace shudu {

bool PatternList::Has(int code) const {
  for (int i = 0; i < cells(); ++i) {
    if (CodeAt(i) == code) return true;
  }
  return false;
}

bool RemoveCandidate(CellRecord& cell, int d, int slot, std::string_view pattern, SlotWrite how) {
  // Refusing a digit already gone keeps b0 equal to the flag sum.
  if (cell.c[0] != 0 || cell.a[d] != 0) return false;
  cell.a[d] = 1;
  cell.b[0] += 1;
  cell.b[1] = 1;
  if (how == SlotWrite::kReplace) cell.f[slot].Clear();
  cell.f[slot].AppendDigit(d);
  cell.d[d].Set(pattern);
  return true;
}

}  // namespace shudu
