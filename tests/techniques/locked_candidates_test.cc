// Locked candidates (程序14): pointing from boxes (two places, then three), claiming from rows
// and columns (three places only), one finding per pattern, slots capped at 9.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/technique.h"
#include "support/boards.h"
#include "techniques/programs.h"

namespace shudu {
namespace {

using Removed = std::vector<std::pair<int, int>>;  // (cell code, digit), in record order

// A candidates grid under construction: every cell open, then digits confined to some places.
class Grid {
 public:
  Grid() { tokens_.fill("123456789"); }

  // Digit d stays possible among `unit` only in `keep`.
  Grid& Confine(int d, const std::vector<int>& unit, const std::vector<int>& keep) {
    for (int code : unit) {
      if (std::find(keep.begin(), keep.end(), code) != keep.end()) continue;
      std::string& t = tokens_[RecordOfCode(code) - 1];
      t.erase(std::remove(t.begin(), t.end(), static_cast<char>('0' + d)), t.end());
    }
    return *this;
  }

  Grid& Place(int code, int d) {
    tokens_[RecordOfCode(code) - 1] = std::string(1, static_cast<char>('0' + d));
    return *this;
  }

  std::string Text() const {
    std::string grid;
    for (int n = 0; n < 81; ++n) grid += tokens_[n] + (n % 9 == 8 ? "\n" : " ");
    return grid;
  }

 private:
  std::array<std::string, 81> tokens_;
};

std::vector<int> BoxCells(int box) {
  std::vector<int> cells;
  for (int n = 1; n <= 81; ++n) {
    if (BoxOfCode(CodeOfRecord(n)) == box) cells.push_back(CodeOfRecord(n));
  }
  return cells;
}
std::vector<int> RowCells(int row) {
  std::vector<int> cells;
  for (int c = 1; c <= 9; ++c) cells.push_back(10 * row + c);
  return cells;
}

std::vector<int> ColumnCells(int column) {
  std::vector<int> cells;
  for (int r = 1; r <= 9; ++r) cells.push_back(10 * r + column);
  return cells;
}

Removed Every(int d, const std::vector<int>& codes) {
  Removed r;
  for (int code : codes) r.emplace_back(code, d);
  std::sort(r.begin(), r.end(),
            [](auto x, auto y) { return RecordOfCode(x.first) < RecordOfCode(y.first); });
  return r;
}

Board RunLocked(const Board& before) {
  Board board = before;
  RunProgram({"程序14", &LockedCandidates}, board);
  EXPECT_FALSE(board.cells.filtered());
  for (int n = 1; n <= 81; ++n) EXPECT_EQ(board.cells.Record(n).b[7], 0);
  return board;
}

struct Case {
  const char* name;
  Grid grid;
  Removed removed;
  const char* pattern;  // d<d> on every changed cell, all in slot 1
};

TEST(LockedCandidatesTest, OnePatternCases) {
  const std::vector<Case> cases = {
      {"box 1 points along row 1 from two places", Grid().Confine(5, BoxCells(1), {11, 13}),
       Every(5, {14, 15, 16, 17, 18, 19}), "1113"},
      {"box 1 points down column 2 from three places", Grid().Confine(7, BoxCells(1), {12, 22, 32}),
       Every(7, {42, 52, 62, 72, 82, 92}), "122232"},
      {"row 4 with three places in box 4 claims the box",
       Grid().Confine(5, RowCells(4), {41, 42, 43}), Every(5, {51, 52, 53, 61, 62, 63}), "414243"},
      {"row 4 with two places in box 4 is not used",
       Grid().Confine(5, RowCells(4), {41, 42}),
       {},
       ""},
      // Along columns and in the last band too (the cells of row 8 and 9 lie beyond the first 64
      // records), where the quick test reads the places by column segments.
      {"column 9 with three places in box 9 claims the box",
       Grid().Confine(5, ColumnCells(9), {79, 89, 99}), Every(5, {77, 78, 87, 88, 97, 98}),
       "798999"},
      {"box 9 points along row 8 from two places", Grid().Confine(6, BoxCells(9), {87, 89}),
       Every(6, {81, 82, 83, 84, 85, 86}), "8789"},
      {"box 7 points up column 1 from two places", Grid().Confine(2, BoxCells(7), {71, 91}),
       Every(2, {11, 21, 31, 41, 51, 61}), "7191"},
      {"column 5 with two places in box 8 is not used",
       Grid().Confine(4, ColumnCells(5), {75, 85}),
       {},
       ""},
      {"box with two places in different rows and columns",
       Grid().Confine(3, BoxCells(5), {44, 55}),
       {},
       ""},
      {"box with three places not on one line",
       Grid().Confine(3, BoxCells(5), {44, 45, 56}),
       {},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Board before = testing::BoardFromCandidates(c.grid.Text());
    const Board after = RunLocked(before);
    EXPECT_EQ(testing::Removals(before.cells, after.cells), c.removed);
    for (auto [code, d] : c.removed) {
      const CellRecord& r = testing::Cell(after, code);
      EXPECT_EQ(r.f[1].str(), std::string(1, static_cast<char>('0' + d))) << code;
      EXPECT_EQ(r.f[2].str(), "") << code;
      EXPECT_EQ(r.d[d].str(), c.pattern) << code;
      EXPECT_EQ(r.b[1], 1) << code;
    }
    for (int n = 1; n <= 81; ++n) {
      for (int k = 1; k <= 9; ++k) EXPECT_TRUE(after.cells.Record(n).e[k].empty());
    }
  }
}

// A placed cell on the target line and a cell that already lacks the digit are passed over;
// the hidden single's b7 left on a placed cell is cleared like every other mark.
TEST(LockedCandidatesTest, SkipsPlacedAndAlreadyRemoved) {
  Grid grid;
  grid.Confine(5, BoxCells(1), {11, 13}).Confine(5, {16}, {}).Place(17, 8);
  Board before = testing::BoardFromCandidates(grid.Text());
  before.cells.Record(RecordOfCode(19)).b[7] = 2;  // a mark the program may clear
  const Board after = RunLocked(before);
  EXPECT_EQ(testing::Removals(before.cells, after.cells), Every(5, {14, 15, 18, 19}));
  EXPECT_EQ(testing::Cell(after, 17).c[0], 8);
  EXPECT_EQ(testing::Cell(after, 16).f[1].str(), "");
}

// Findings 1 … 9: box 1 confines every digit to a row (three per row); finding 10 is box 2's
// pointing of 1 along row 2 and shares slot 9 with finding 9 (digit 9 along row 3).
TEST(LockedCandidatesTest, TenFindingsShareTheLastSlot) {
  Grid grid;
  const int places[10][2] = {{0, 0},   {11, 12}, {12, 13}, {11, 13}, {21, 22},
                             {22, 23}, {21, 23}, {31, 32}, {32, 33}, {31, 33}};
  for (int d = 1; d <= 9; ++d) grid.Confine(d, BoxCells(1), {places[d][0], places[d][1]});
  grid.Confine(1, BoxCells(2), {24, 25});
  const Board before = testing::BoardFromCandidates(grid.Text());
  const Board after = RunLocked(before);
  for (int d = 1; d <= 9; ++d) {
    const int row = (d - 1) / 3 + 1;
    for (int c = 4; c <= 9; ++c) {
      if (d == 1 && c <= 6) continue;  // box 2's own places (24, 25) and its confined cells
      const CellRecord& r = testing::Cell(after, 10 * row + c);
      EXPECT_EQ(r.a[d], 1) << d << " at " << 10 * row + c;
      EXPECT_EQ(r.f[d].str(), std::string(1, static_cast<char>('0' + d)))
          << "slot " << d << " at " << 10 * row + c;
    }
  }
  // Finding 10: row 2 outside box 2, slot 9, next to finding 9's removals in row 3.
  for (int code : {27, 28, 29}) {
    const CellRecord& r = testing::Cell(after, code);
    EXPECT_EQ(r.a[1], 1) << code;
    EXPECT_EQ(r.f[9].str(), "1") << code;
    EXPECT_EQ(r.d[1].str(), "2425") << code;
  }
  EXPECT_EQ(testing::Cell(after, 37).f[9].str(), "9");
  EXPECT_EQ(testing::Cell(after, 37).d[9].str(), "3133");
}

// Totals are taken once per unit type: box 2 had three places of 4 (15, 24, 26) when the boxes
// were totalled; box 1's pointing along row 1 takes 15, and box 2's two remaining places on row 2
// are not used (fresh totals would remove 4 from 27 … 29 with d4 = "2426"). Row 3 then claims
// box 3 and removes them with its own pattern in slot 2.
TEST(LockedCandidatesTest, StaleTotalsOnlyMissPatterns) {
  Grid grid;
  grid.Confine(4, BoxCells(1), {11, 12}).Confine(4, BoxCells(2), {15, 24, 26});
  const Board before = testing::BoardFromCandidates(grid.Text());
  const Board after = RunLocked(before);
  EXPECT_EQ(testing::Removals(before.cells, after.cells), Every(4, {15, 17, 18, 19, 27, 28, 29}));
  for (int code : {15, 17, 18, 19}) {
    EXPECT_EQ(testing::Cell(after, code).f[1].str(), "4") << code;
    EXPECT_EQ(testing::Cell(after, code).d[4].str(), "1112") << code;
  }
  for (int code : {27, 28, 29}) {
    EXPECT_EQ(testing::Cell(after, code).f[2].str(), "4") << code;
    EXPECT_EQ(testing::Cell(after, code).d[4].str(), "373839") << code;
  }
}

}  // namespace
}  // namespace shudu
