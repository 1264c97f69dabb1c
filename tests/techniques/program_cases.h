// A table of cases for one technique program: each case is a candidates grid, the candidates the
// program must remove and the finding fields it must leave; every case also checks the contract
// (b0 matches the flags, b1 on changed cells, scratch marks cleared, all cells visible).
#ifndef SHUDU_TESTS_TECHNIQUES_PROGRAM_CASES_H_
#define SHUDU_TESTS_TECHNIQUES_PROGRAM_CASES_H_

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

// A candidates grid where every cell is empty and allows the digits `others` (every digit unless
// told), except the cells listed.
inline std::string Grid(std::initializer_list<std::pair<int, std::string_view>> cells,
                        std::string_view others = "123456789") {
  std::vector<std::string> tokens(81, std::string(others));
  for (auto [code, digits] : cells) tokens[RecordOfCode(code) - 1] = std::string(digits);
  std::string grid;
  for (const std::string& t : tokens) grid += t + " ";
  return grid;
}

struct ProgramCase {
  const char* name;
  std::string grid;
  std::vector<std::string> removed;  // "7@85,86"
  std::vector<std::string> fields;   // "f1=37@85", "e1=12@11,12", "d3=545584@85"
};

// What every case checks of the contract beyond the removals and fields: the scratch marks from
// `first_mark` to b8 back at 0, and (when `flags`) b0 equal to the sum of the flags.
struct ContractChecks {
  int first_mark = 2;
  bool flags = true;
};

inline void RunProgramCases(const char* program_name, TechniqueProgram program,
                            const std::vector<ProgramCase>& cases, ContractChecks checks = {}) {
  const ProgramEntry entry{program_name, program};
  for (const ProgramCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Board before = BoardFromCandidates(c.grid);
    Board board = before;
    RunProgram(entry, board);
    EXPECT_EQ(RemovedList(before.cells, board.cells), ExpandGroups(c.removed));
    EXPECT_EQ(FindingFields(before.cells, board.cells), ExpandGroups(c.fields));
    for (int n = 1; n <= 81; ++n) {
      const CellRecord& r = board.cells.Record(n);
      if (checks.flags) {
        int flags = 0;
        for (int d = 1; d <= 9; ++d) flags += r.a[d];
        EXPECT_EQ(r.b[0], flags) << "cell " << r.a[0];
      }
      if (!r.f[1].empty()) {
        EXPECT_EQ(r.b[1], 1) << "cell " << r.a[0];
      }
      for (int mark = checks.first_mark; mark <= 8; ++mark)
        EXPECT_EQ(r.b[mark], 0) << "b" << mark << " " << r.a[0];
    }
    EXPECT_FALSE(board.cells.filtered());
    EXPECT_EQ(board.cells.CountWhere(), 81);
  }
}

}  // namespace shudu::testing

#endif  // SHUDU_TESTS_TECHNIQUES_PROGRAM_CASES_H_
