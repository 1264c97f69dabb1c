// A table of cases for one technique program: each case is a candidates grid, the candidates the
// program must remove and the finding fields it must leave; every case also checks the contract
// a driver relies on (see ExpectProgramRun).
#ifndef SHUDU_TESTS_TECHNIQUES_PROGRAM_CASES_H_
#define SHUDU_TESTS_TECHNIQUES_PROGRAM_CASES_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/technique.h"
#include "support/boards.h"
#include "support/findings.h"
#include "techniques/registry.h"

namespace shudu::testing {

// A candidates grid where every cell is empty and allows the digits `others` (every digit unless
// told), except the cells listed.
inline std::string Grid(const std::vector<std::pair<int, std::string_view>>& cells,
                        std::string_view others = "123456789") {
  std::vector<std::string> tokens(81, std::string(others));
  for (auto [code, digits] : cells) tokens[RecordOfCode(code) - 1] = std::string(digits);
  return GridOfTokens(tokens);
}

struct ProgramCase {
  std::string name;
  std::string grid;
  std::vector<std::string> removed;  // "7@85,86"
  std::vector<std::string> fields;   // "f1=37@85", "e1=12@11,12", "d3=545584@85"
};

// What a run is checked for beyond the removals, the fields and the checks every run gets: the
// scratch marks from `first_mark` to b8 back at 0, and (when `flags`) b0 equal to the sum of the
// flags.
struct ContractChecks {
  int first_mark = 2;
  bool flags = true;
};

// Runs the program on `before` as a driver would (the contract is checked on return in debug
// builds) and checks the candidates it removes ("7@85,86"), every finding field set afterwards
// ("f1=37@85", see findings.h) and what it must leave behind: b1 = 1 on every cell that lost a
// candidate or holds an f1, g1 … g5 back at 0, progress exactly when an f1 is expected (every
// removal writes one), no filtered view and all 81 cells visible.
inline void ExpectProgramRun(const ProgramEntry& entry, const Board& before,
                             const std::vector<std::string>& removed,
                             const std::vector<std::string>& fields, ContractChecks checks = {}) {
  Board board = before;
  RunProgram(entry, board);
  EXPECT_EQ(RemovedList(before.cells, board.cells), ExpandGroups(removed));
  EXPECT_EQ(FindingFields(before.cells, board.cells), ExpandGroups(fields));
  for (const auto& [code, digit] : Removals(before.cells, board.cells)) {
    EXPECT_EQ(Cell(board, code).b[1], 1) << "cell " << code;
  }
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
    for (int mark = checks.first_mark; mark <= 8; ++mark) {
      EXPECT_EQ(r.b[mark], 0) << "b" << mark << " " << r.a[0];
    }
    for (int mark = 1; mark <= 5; ++mark) EXPECT_EQ(r.g[mark], 0) << "g" << mark << " " << r.a[0];
  }
  const bool f1_expected = std::any_of(fields.begin(), fields.end(),
                                       [](const std::string& f) { return f.starts_with("f1="); });
  EXPECT_TRUE(removed.empty() || f1_expected) << "a removal is reported in f1";
  EXPECT_EQ(MadeProgress(board.cells), f1_expected);
  EXPECT_FALSE(board.cells.filtered());
  EXPECT_EQ(board.cells.CountWhere(), 81);
}

inline void RunProgramCases(const ProgramEntry& entry, const std::vector<ProgramCase>& cases,
                            ContractChecks checks = {}) {
  for (const ProgramCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectProgramRun(entry, BoardFromCandidates(c.grid), c.removed, c.fields, checks);
  }
}

inline void RunProgramCases(const char* program_name, TechniqueProgram program,
                            const std::vector<ProgramCase>& cases, ContractChecks checks = {}) {
  RunProgramCases(ProgramEntry{program_name, program}, cases, checks);
}

// The cases for the program registered under `name`, found as the drivers find it.
inline void RunRegisteredProgramCases(std::string_view name,
                                      const std::vector<ProgramCase>& cases) {
  const ProgramRegistry registry(AllPrograms());
  const ProgramEntry* program = registry.Find(name);
  ASSERT_NE(program, nullptr) << name << " is not registered";
  RunProgramCases(*program, cases);
}

}  // namespace shudu::testing

#endif  // SHUDU_TESTS_TECHNIQUES_PROGRAM_CASES_H_
