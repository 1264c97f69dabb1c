#ifndef SHUDU_TESTS_SUPPORT_FINDINGS_H_
#define SHUDU_TESTS_SUPPORT_FINDINGS_H_

#include <string>
#include <vector>

#include "engine/cell_table.h"

namespace shudu::testing {

// Expected removals written as "7@85,86" (digit 7 from cells 85 and 86), finding fields as
// "f1=37@85" or "e1=12@11,12" (one field, several cells): one entry per cell, sorted.
std::vector<std::string> ExpandGroups(const std::vector<std::string>& groups);

// The candidates `after` lacks and `before` had, as "digit@code", sorted.
std::vector<std::string> RemovedList(const CellTable& before, const CellTable& after);

// Every f<k> and e<k> set in `after`, and every d<d> that changed since `before`, as
// "f1=37@85", sorted.
std::vector<std::string> FindingFields(const CellTable& before, const CellTable& after);

}  // namespace shudu::testing

#endif  // SHUDU_TESTS_SUPPORT_FINDINGS_H_
