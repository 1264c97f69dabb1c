// Board pictures of one digit for the fish programs, and the check of one program run against
// the removals and finding fields it must make.
#ifndef SHUDU_TESTS_TECHNIQUES_FISH_CASES_H_
#define SHUDU_TESTS_TECHNIQUES_FISH_CASES_H_

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/technique.h"
#include "support/boards.h"
#include "support/findings.h"
#include "techniques/registry.h"

namespace shudu::testing {

// A candidates grid in which every cell allows every digit, except that each picture (81
// characters, blanks ignored) allows its digit only where it shows 'x'. A line on which a digit
// has five or more places takes part in no fish, so only the drawn lines matter.
inline std::string PictureGrid(std::initializer_list<std::pair<int, std::string_view>> pictures) {
  std::vector<std::string> tokens(81, "123456789");
  for (auto [d, picture] : pictures) {
    int n = 0;
    for (char ch : picture) {
      if (ch == ' ') continue;
      if (ch == '.') std::erase(tokens[n], static_cast<char>('0' + d));
      ++n;
    }
    EXPECT_EQ(n, 81) << "a picture has 81 cells";
  }
  std::string grid;
  for (const std::string& t : tokens) grid += t + " ";
  return grid;
}

// The places of one digit on a few lines of one type: {digit, kUnitRow, {{1, "26"}, {5, "69"}}}
// lets 4 stand in row 1 only in columns 2 and 6, and in row 5 only in columns 6 and 9.
struct DigitLines {
  int digit;
  int type;  // kUnitRow or kUnitColumn
  std::vector<std::pair<int, std::string_view>> lines;
  std::vector<int> without = {};  // further cells that do not allow the digit
};

inline std::string LinesGrid(std::initializer_list<DigitLines> digits) {
  std::vector<std::string> tokens(81, "123456789");
  auto drop = [&tokens](int code, int d) {
    std::erase(tokens[RecordOfCode(code) - 1], static_cast<char>('0' + d));
  };
  for (const DigitLines& dl : digits) {
    for (auto [line, places] : dl.lines) {
      for (int other = 1; other <= 9; ++other) {
        if (places.find(static_cast<char>('0' + other)) != std::string_view::npos) continue;
        drop(dl.type == kUnitRow ? 10 * line + other : 10 * other + line, dl.digit);
      }
    }
    for (int code : dl.without) drop(code, dl.digit);
  }
  std::string grid;
  for (const std::string& t : tokens) grid += t + " ";
  return grid;
}

// One run of a program on a board: the candidates it removes ("4@72,92") and every finding
// field set afterwards ("f1=4@72,92", "e1=4@83", "d4=12165659828389@72,92").
struct FindingCase {
  std::string name;
  std::string grid;
  std::vector<std::string> removed;
  std::vector<std::string> fields;
};

// Runs the program registered under `name` as a driver would (the contract is checked on return
// in debug builds) and checks the removals, the finding fields and the bookkeeping: b0 counts
// the flags, b1 marks every changed cell, no scratch mark is left and all 81 cells are visible.
inline void ExpectFindings(std::string_view name, const FindingCase& c) {
  SCOPED_TRACE(c.name);
  const ProgramRegistry registry(AllPrograms());
  const ProgramEntry* program = registry.Find(name);
  ASSERT_NE(program, nullptr) << name << " is not registered";
  const Board before = BoardFromCandidates(c.grid);
  Board board = before;
  RunProgram(*program, board);
  EXPECT_EQ(RemovedList(before.cells, board.cells), ExpandGroups(c.removed));
  EXPECT_EQ(FindingFields(before.cells, board.cells), ExpandGroups(c.fields));
  for (int n = 1; n <= 81; ++n) {
    const CellRecord& r = board.cells.Record(n);
    int flags = 0;
    for (int d = 1; d <= 9; ++d) flags += r.a[d];
    EXPECT_EQ(r.b[0], flags) << "cell " << r.a[0];
    if (!r.f[1].empty()) {
      EXPECT_EQ(r.b[1], 1) << "cell " << r.a[0];
    }
    for (int mark = 2; mark <= 8; ++mark) EXPECT_EQ(r.b[mark], 0) << "b" << mark << " " << r.a[0];
  }
  EXPECT_EQ(MadeProgress(board.cells), !c.removed.empty());
  EXPECT_FALSE(board.cells.filtered());
  EXPECT_EQ(board.cells.CountWhere(), 81);
}

}  // namespace shudu::testing

#endif  // SHUDU_TESTS_TECHNIQUES_FISH_CASES_H_
