// Table-driven cases for the W-wing programs: a candidates grid in which digits 1 and 2 (the
// wing's x and y) appear only in the cells a case lists, the removals expected and the finding
// fields expected.
#ifndef SHUDU_TESTS_TECHNIQUES_WING_CASES_H_
#define SHUDU_TESTS_TECHNIQUES_WING_CASES_H_

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/technique.h"
#include "support/boards.h"
#include "support/findings.h"

namespace shudu::testing {

// Every cell empty with the candidates 3 … 9 (never bivalue, never holding 1 or 2), or those of
// `others`, except the cells listed.
inline std::string WingGrid(std::initializer_list<std::pair<int, std::string_view>> cells,
                            std::string_view others = "3456789") {
  std::vector<std::string> tokens(81, std::string(others));
  for (auto [code, digits] : cells) tokens[RecordOfCode(code) - 1] = std::string(digits);
  std::string grid;
  for (const std::string& t : tokens) grid += t + " ";
  return grid;
}

struct WingCase {
  const char* name;
  std::string grid;
  std::vector<std::string> removed;  // "2@18,91"
  std::vector<std::string> fields;   // "f1=2@18,91", "d2=1198@18,91", "e1=1@51,58"
};

inline void RunWingCases(const char* program_name, TechniqueProgram program,
                         const std::vector<WingCase>& cases) {
  const ProgramEntry entry{program_name, program};
  for (const WingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Board before = BoardFromCandidates(c.grid);
    Board board = before;
    RunProgram(entry, board);
    EXPECT_EQ(RemovedList(before.cells, board.cells), ExpandGroups(c.removed));
    EXPECT_EQ(FindingFields(before.cells, board.cells), ExpandGroups(c.fields));
    for (int n = 1; n <= 81; ++n) {
      const CellRecord& r = board.cells.Record(n);
      if (!r.f[1].empty()) EXPECT_EQ(r.b[1], 1) << "cell " << r.a[0];
      for (int mark = 3; mark <= 8; ++mark) EXPECT_EQ(r.b[mark], 0) << "b" << mark << " " << r.a[0];
    }
    EXPECT_FALSE(board.cells.filtered());
    EXPECT_EQ(board.cells.CountWhere(), 81);
  }
}

}  // namespace shudu::testing

#endif  // SHUDU_TESTS_TECHNIQUES_WING_CASES_H_
