/*
 * Turns technique results into sorted lists of short strings, so that a test can compare a whole
 * outcome with one vector equality. Expected values are expanded from grouped shorthand, while
 * actual values are read off two snapshots of the cell table, and both sides end up in the same
 * "value@code" form.
 */
#include "support/findings.h"

#include <algorithm>
#include <sstream>

#include "support/boards.h"

namespace shudu::testing {

std::vector<std::string> ExpandGroups(const std::vector<std::string>& groups) {
  std::vector<std::string> out;
  for (const std::string& group : groups) {
    const size_t at = group.find('@');
    std::istringstream codes(group.substr(at + 1));
    for (std::string code; std::getline(codes, code, ',');) {
      out.push_back(group.substr(0, at) + "@" + code);
    }
  }
  // Sorting is by text, not by cell number, and the other two functions sort alike, so groups may
  // be written in any order.
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> RemovedList(const CellTable& before, const CellTable& after) {
  std::vector<std::string> removed;
  for (auto [code, d] : Removals(before, after)) {
    removed.push_back(std::to_string(d) + "@" + std::to_string(code));
  }
  std::sort(removed.begin(), removed.end());
  return removed;
}

std::vector<std::string> FindingFields(const CellTable& before, const CellTable& after) {
  std::vector<std::string> out;
  for (int n = 1; n <= 81; ++n) {
    const CellRecord& x = before.Record(n);
    const CellRecord& y = after.Record(n);
    const std::string at = "@" + std::to_string(y.a[0]);
    for (int k = 1; k <= 9; ++k) {
      if (!y.f[k].empty()) out.push_back("f" + std::to_string(k) + "=" + y.f[k].str() + at);
      if (!y.e[k].empty()) out.push_back("e" + std::to_string(k) + "=" + y.e[k].str() + at);
      // Unlike f and e, a d field counts only when it differs from `before`; one that was emptied
      // is listed too, as "d3=@85".
      if (!(y.d[k] == x.d[k].view())) {
        out.push_back("d" + std::to_string(k) + "=" + y.d[k].str() + at);
      }
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace shudu::testing
