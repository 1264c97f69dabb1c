// Naked subsets (程序15) and hidden subsets (程序16): which candidates go, and the finding fields
// the teaching screens draw from (f<k> per changed cell, d<d> = the subset's cells).
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/skip_memo.h"
#include "engine/technique.h"
#include "support/boards.h"
#include "techniques/programs.h"

namespace shudu {
namespace {

using Removed = std::vector<std::pair<int, int>>;  // (cell code, digit), in record order

// A candidates grid where every cell is open except the ones given (code → token).
std::string OpenGrid(std::initializer_list<std::pair<int, const char*>> cells) {
  std::map<int, std::string> tokens(cells.begin(), cells.end());
  std::string grid;
  for (int n = 1; n <= 81; ++n) {
    auto it = tokens.find(CodeOfRecord(n));
    grid += it == tokens.end() ? "123456789" : it->second;
    grid += n % 9 == 0 ? "\n" : " ";
  }
  return grid;
}

// Expected finding fields of one changed cell: slot k holds `removed`, and each removed digit's
// d<d> is `pattern`.
struct Changed {
  int code;
  int slot;
  const char* removed;
  const char* pattern;
};

struct Case {
  const char* name;
  std::string grid;
  Removed removals;
  std::vector<Changed> fields;
};

// Runs the program and checks the removals, the finding fields and the contract on return.
void Check(TechniqueProgram program, const Case& c) {
  SCOPED_TRACE(c.name);
  const Board before = testing::BoardFromCandidates(c.grid);
  Board board = before;
  RunProgram({"under test", program}, board);
  EXPECT_EQ(testing::Removals(before.cells, board.cells), c.removals);
  for (const Changed& ch : c.fields) {
    const CellRecord& r = testing::Cell(board, ch.code);
    EXPECT_EQ(r.f[ch.slot].str(), ch.removed) << "f" << ch.slot << " of " << ch.code;
    EXPECT_EQ(r.b[1], 1) << ch.code;
    for (const char* d = ch.removed; *d != '\0'; ++d) {
      EXPECT_EQ(r.d[*d - '0'].str(), ch.pattern) << "d" << *d << " of " << ch.code;
    }
  }
  int changed_cells = 0;
  for (int n = 1; n <= 81; ++n) {
    const CellRecord& r = board.cells.Record(n);
    for (int k = 1; k <= 9; ++k) {
      EXPECT_TRUE(r.e[k].empty()) << "neither program marks pattern digits";
      if (!r.f[k].empty()) ++changed_cells;
    }
    for (int i = 2; i <= 8; ++i) EXPECT_EQ(r.b[i], 0) << "b" << i << " left on " << r.a[0];
  }
  EXPECT_EQ(changed_cells, static_cast<int>(c.fields.size())) << "a changed cell is unchecked";
  EXPECT_FALSE(board.cells.filtered());
  EXPECT_EQ(board.cells.CountWhere(), 81);
}

// A state of a real solve (a minimal puzzle of data/hard.txt). Box 2 is a naked triple;
// box 3's five cells hold a triple that only the second pruning uncovers (d = 2 drops the
// three-candidate cells 28, 29; d = 7 finds both gone and drops again); row 1 then sees box 2's
// eliminations. Row 2's pair {2,7} stays unfound: six group cells, five of them pairs, are
// beyond both prunings.
const char kThreeNakedFindings[] =
    "3568 1 358 34568 7 2 49 349 349\n"
    "4 36 38 1368 9 138 5 237 237\n"
    "2 9 7 345 34 35 1 8 6\n"
    "135 235 123459 23579 23 3579 6 123459 8\n"
    "358 235 6 23589 1 4 7 2359 2359\n"
    "1358 7 1234589 23589 238 6 49 123459 23459\n"
    "1567 256 125 1246789 2468 1789 3 45679 4579\n"
    "9 8 35 3467 346 37 2 4567 1\n"
    "1367 4 123 123679 5 1379 8 679 79\n";

TEST(NakedSubsets, FindsSubsetsAndRecordsThem) {
  const Case cases[] = {
      {"row 3: pruning takes the only 7, then the only 5, and leaves the pair",
       OpenGrid({{31, "12"}, {34, "12"}, {37, "125"}, {38, "257"}, {39, "3456789"}}),
       {{32, 1},
        {32, 2},
        {33, 1},
        {33, 2},
        {35, 1},
        {35, 2},
        {36, 1},
        {36, 2},
        {37, 1},
        {37, 2},
        {38, 2}},
       {{32, 1, "12", "3134"},
        {33, 1, "12", "3134"},
        {35, 1, "12", "3134"},
        {36, 1, "12", "3134"},
        {37, 1, "12", "3134"},
        {38, 1, "2", "3134"}}},
      {"quad of pairs over four digits",
       OpenGrid({{51, "12"}, {52, "23"}, {54, "34"}, {57, "14"}, {53, "56789"}}),
       {{55, 1},
        {55, 2},
        {55, 3},
        {55, 4},
        {56, 1},
        {56, 2},
        {56, 3},
        {56, 4},
        {58, 1},
        {58, 2},
        {58, 3},
        {58, 4},
        {59, 1},
        {59, 2},
        {59, 3},
        {59, 4}},
       {{55, 1, "1234", "51525457"},
        {56, 1, "1234", "51525457"},
        {58, 1, "1234", "51525457"},
        {59, 1, "1234", "51525457"}}},
      {"second pruning keeps the pair {1,2} out of five cells",
       OpenGrid({{91, "12"}, {92, "345"}, {93, "345"}, {94, "12"}, {97, "345"}}),
       {{95, 1}, {95, 2}, {96, 1}, {96, 2}, {98, 1}, {98, 2}, {99, 1}, {99, 2}},
       {{95, 1, "12", "9194"},
        {96, 1, "12", "9194"},
        {98, 1, "12", "9194"},
        {99, 1, "12", "9194"}}},
      // Decided here: when one of A, B has already gone, the cell still found is marked before
      // the previous decision (drop) is applied again, so 14 {2,5,6} goes too and the pair
      // {5,6} is found rather than the triple {2,5,6}.
      {"second pruning drops a cell found alone after an earlier drop",
       OpenGrid({{11, "14"}, {12, "124"}, {14, "256"}, {15, "56"}, {17, "56"}}),
       {{13, 5}, {13, 6}, {14, 5}, {14, 6}, {16, 5}, {16, 6}, {18, 5}, {18, 6}, {19, 5}, {19, 6}},
       {{13, 1, "56", "1517"},
        {14, 1, "56", "1517"},
        {16, 1, "56", "1517"},
        {18, 1, "56", "1517"},
        {19, 1, "56", "1517"}}},
      {"three findings of a real solve in box, box, row order",
       kThreeNakedFindings,
       {{11, 3}, {13, 3}, {14, 3}, {14, 4}, {14, 5}, {24, 3}, {26, 3}, {28, 3}, {29, 3}},
       {{14, 1, "345", "343536"},
        {24, 1, "3", "343536"},
        {26, 1, "3", "343536"},
        {28, 2, "3", "171819"},
        {29, 2, "3", "171819"},
        {11, 3, "3", "171819"},
        {13, 3, "3", "171819"}}},
  };
  // Twice over: the second round starts from what the runs before it left in the thread's memo
  // of units that gave nothing (the state each run ended on), and must find the same.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) Check(&NakedSubsets, c);
  }
}

// Run again on the board it left, the program searches again the units its removals changed,
// also those it had searched before them: row 2's pair {3,4} takes 3 from 22, after box 1 gave
// nothing with 22 at {1,2,3}; box 1 then holds the pair {1,2} in 11 and 22.
TEST(NakedSubsets, SearchesAgainTheUnitsItsRemovalsChanged) {
  Board board =
      testing::BoardFromCandidates(OpenGrid({{11, "12"}, {22, "123"}, {24, "34"}, {25, "34"}}));
  RunProgram({"under test", &NakedSubsets}, board);
  EXPECT_EQ(testing::Cell(board, 22).b[0], 7);  // 3 went
  const Board before = board;
  RunProgram({"under test", &NakedSubsets}, board);
  Board full = before;
  full.shortcuts = false;
  RunProgram({"under test", &NakedSubsets}, full);
  EXPECT_TRUE(SameCellFields(full.cells, board.cells));
  const Removed box1 = {{12, 1}, {12, 2}, {13, 1}, {13, 2}, {21, 1}, {21, 2}, {23, 1},
                        {23, 2}, {31, 1}, {31, 2}, {32, 1}, {32, 2}, {33, 1}, {33, 2}};
  EXPECT_EQ(testing::Removals(before.cells, board.cells), box1);
}

TEST(NakedSubsets, PatternsThatMustNotFire) {
  const Case cases[] = {
      {"two digits over three cells", OpenGrid({{51, "12"}, {54, "12"}, {57, "12"}}), {}, {}},
      {"a quad that needs a four-candidate cell",
       OpenGrid({{51, "12"}, {52, "23"}, {54, "1234"}, {57, "14"}}),
       {},
       {}},
      {"a pair whose digits are nowhere else in the unit",
       OpenGrid({{41, "12"},
                 {45, "12"},
                 {42, "3456789"},
                 {43, "3456789"},
                 {44, "3456789"},
                 {46, "3456789"},
                 {47, "3456789"},
                 {48, "3456789"},
                 {49, "3456789"}}),
       {},
       {}},
  };
  for (const Case& c : cases) Check(&NakedSubsets, c);
}

// Box 1 of an open board: 3 and 8 only in 12 and 23; 1 and 2 only in 88 and 99 (box 9).
std::string TwoHiddenPairs() {
  return OpenGrid({{11, "1245679"},
                   {12, "1358"},
                   {13, "1245679"},
                   {21, "1245679"},
                   {22, "1245679"},
                   {23, "23678"},
                   {31, "1245679"},
                   {32, "1245679"},
                   {33, "1245679"},
                   {77, "3456789"},
                   {78, "3456789"},
                   {79, "3456789"},
                   {87, "3456789"},
                   {88, "12345"},
                   {89, "3456789"},
                   {97, "3456789"},
                   {98, "3456789"},
                   {99, "1269"}});
}

// A state of a real solve. Column 1 holds five digits with two or three places; the second
// pruning takes out 2 (its place 61 shares 7 and 8 with 91 and 51 beyond 2's places), the
// first pruning then takes 5, and {3,7,8} is a hidden triple in 51, 61, 91.
const char kHiddenTripleInColumn1[] =
    "4 7 3 9 1 5 6 2 8\n"
    "25 9 6 48 2348 238 35 7 1\n"
    "25 1 8 6 23 7 9 35 4\n"
    "9 348 1 2 7 38 458 458 6\n"
    "38 6 5 1 38 4 2 9 7\n"
    "278 248 247 5 9 6 1 48 3\n"
    "6 2348 9 7 248 1 348 348 5\n"
    "1 248 24 3 5 28 7 6 9\n"
    "378 5 47 48 6 9 348 1 2\n";

TEST(HiddenSubsets, FindsSubsetsAndRecordsThem) {
  const Case cases[] = {
      {"hidden pairs in box 1 and box 9, slots 1 and 2",
       TwoHiddenPairs(),
       {{12, 1}, {12, 5}, {23, 2}, {23, 6}, {23, 7}, {88, 3}, {88, 4}, {88, 5}, {99, 6}, {99, 9}},
       {{12, 1, "15", "1223"},
        {23, 1, "267", "1223"},
        {88, 2, "345", "8899"},
        {99, 2, "69", "8899"}}},
      {"6 alone at 31 is pruned; the pair {3,8} then takes 6 from 23",
       OpenGrid({{11, "124579"},
                 {12, "1358"},
                 {13, "124579"},
                 {21, "124579"},
                 {22, "124579"},
                 {23, "3678"},
                 {31, "1245679"},
                 {32, "124579"},
                 {33, "124579"}}),
       {{12, 1}, {12, 5}, {23, 6}, {23, 7}},
       {{12, 1, "15", "1223"}, {23, 1, "67", "1223"}}},
      // Two stray digits, each alone at its position: the bound of s − 2 = 2 removals holds
      // although s drops to 3 after the first one.
      {"first pruning removes two strays before the pair {3,8}",
       OpenGrid({{11, "12459"},
                 {12, "13578"},
                 {13, "12459"},
                 {21, "12459"},
                 {22, "12459"},
                 {23, "368"},
                 {31, "124569"},
                 {32, "12459"},
                 {33, "124579"}}),
       {{12, 1}, {12, 5}, {12, 7}, {23, 6}},
       {{12, 1, "157", "1223"}, {23, 1, "6", "1223"}}},
      {"second pruning uncovers a triple in column 1",
       kHiddenTripleInColumn1,
       {{61, 2}},
       {{61, 1, "2", "516191"}}},
  };
  // Twice over: the second round starts from what the runs before it left in the thread's memo
  // of units that gave nothing (the state each run ended on), and must find the same.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) Check(&HiddenSubsets, c);
  }
}

TEST(HiddenSubsets, PatternsThatMustNotFire) {
  const Case cases[] = {
      {"two digits over three positions",
       OpenGrid({{11, "1245679"},
                 {12, "1358"},
                 {13, "1245679"},
                 {21, "1245679"},
                 {22, "1245679"},
                 {23, "1235679"},
                 {31, "1245789"},
                 {32, "1245679"},
                 {33, "1245679"}}),
       {},
       {}},
      // 1, 2, 3 have two places each inside 11, 12, 13, 21 and 4 has all four: a real quad,
      // but 4 is not a digit this program looks at.
      {"a quad whose fourth digit has four places",
       OpenGrid({{11, "1456"},
                 {12, "12456"},
                 {13, "23456"},
                 {21, "3456"},
                 {22, "56789"},
                 {23, "56789"},
                 {31, "56789"},
                 {32, "56789"},
                 {33, "56789"}}),
       {},
       {}},
  };
  for (const Case& c : cases) Check(&HiddenSubsets, c);
}

}  // namespace
}  // namespace shudu
