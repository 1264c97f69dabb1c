// Boards drawn as pictures of single digits, and a check of a program's removals and finding
// fields on them, for the tests of the programs that compare a digit's places across lines.
#ifndef SHUDU_TESTS_TECHNIQUES_DIGIT_PICTURES_H_
#define SHUDU_TESTS_TECHNIQUES_DIGIT_PICTURES_H_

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

// A candidates grid in which every cell allows every digit, except that each picture (81
// characters, blanks ignored) allows its digit only where it shows 'x'.
inline std::string PictureGrid(std::initializer_list<std::pair<int, std::string_view>> pictures) {
  std::vector<std::string> tokens(81, "123456789");
  for (auto [d, picture] : pictures) {
    int n = 0;
    for (char ch : picture) {
      if (ch == ' ') continue;
      if (n < 81 && ch == '.') std::erase(tokens[n], static_cast<char>('0' + d));
      ++n;
    }
    EXPECT_EQ(n, 81) << "a picture has 81 cells";
  }
  std::string grid;
  for (const std::string& t : tokens) grid += t + " ";
  return grid;
}

// One board and what a program must do on it: the removals as "d@code,code", the finding fields
// (every f<k> and e<k> set afterwards, every d<d> changed) as "f1=3@85" (see findings.h).
struct PictureCase {
  const char* name;
  std::string grid;
  std::vector<std::string> removed;
  std::vector<std::string> fields;
};

// Runs the program as a driver would (the contract is checked on return in debug builds) on
// each case and checks its removals, its finding fields and what it must leave behind.
inline void ExpectCases(const char* program_name, TechniqueProgram program,
                        const std::vector<PictureCase>& cases) {
  const ProgramEntry entry{program_name, program};
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Board before = BoardFromCandidates(c.grid);
    Board board = before;
    RunProgram(entry, board);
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
      for (int mark = 2; mark <= 8; ++mark) {
        EXPECT_EQ(r.b[mark], before.cells.Record(n).b[mark]) << "b" << mark << " on " << r.a[0];
      }
    }
    EXPECT_EQ(MadeProgress(board.cells), !c.removed.empty());
    EXPECT_FALSE(board.cells.filtered());
    EXPECT_EQ(board.cells.CountWhere(), 81);
  }
}

}  // namespace shudu::testing

#endif  // SHUDU_TESTS_TECHNIQUES_DIGIT_PICTURES_H_
