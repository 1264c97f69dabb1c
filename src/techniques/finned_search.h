#ifndef SHUDU_TECHNIQUES_FINNED_SEARCH_H_
#define SHUDU_TECHNIQUES_FINNED_SEARCH_H_

#include <bit>
#include <cstdint>

#include "engine/cell_table.h"
#include "engine/finding.h"
#include "engine/skip_memo.h"
#include "techniques/fish_matrix.h"

namespace shudu {

class FinnedSearch;

// One set of base lines as a quick test sees it, for one digit and orientation (lines and cover
// lines counted from 0, see finned_bits.h): the lines, ascending, and the cover lines they reach
// twice or more (body) and once (fins).
struct LineSet {
  const uint16_t* covers = nullptr;  // the cover lines of the places of each of the nine lines
  int line[4] = {};
  int count = 0;
  unsigned members = 0;  // one bit per line of the set
  unsigned body = 0;
  unsigned fins = 0;
};

// What sets one finned-fish program's line search apart: how many base lines it chooses, how
// many places each may have, how far the cover lines in use may spread while lines are being
// added, and what it does once the last line is chosen.
struct FinnedShape {
  int lines = 3;       // base lines chosen: 2, 3 or 4
  int fewest[4] = {};  // the line chosen at each level has fewest … most places by its total
  int most[4] = {};
  int covers_after_two = 9;          // most cover lines in use once two lines are chosen (9: any)
  bool body_after_two = false;       // and at least one of them reached by both lines
  int covers_after_three = 9;        // four lines: most cover lines in use once three are chosen
  bool exactly_after_three = false;  // and no fewer
  bool clears_fin_mark = false;      // choosing the last line also clears b8
  // The fish test: the (body covers, fin covers) pairs the last line may leave; {0, 0} is none.
  // The program's rule is called only when one holds.
  int tests[2][2] = {};
  // Called once the last line's places are entered: the program's rule.
  void (*found)(FinnedSearch& fish) = nullptr;
  int program = 0;  // the program's number, for the memo of fruitless digits
  // The quick test of the rule: whether it could remove anything from a set of lines of the
  // shape that passes the fish test, on the board as it is.
  bool (*may_remove)(const LineSet& set) = nullptr;
};

// The line of the set that reaches cover line `cover` (one must), the first if several do.
inline int LineReaching(const LineSet& set, int cover) {
  for (int i = 0; i < set.count; ++i) {
    if ((set.covers[set.line[i]] >> cover & 1) != 0) return set.line[i];
  }
  return 0;
}

// Runs the search of `shape` on the board. On a clean table it first looks, for each
// orientation and digit, through the sets of lines that could pass the fish test, on the bits:
// a digit for which none of them lets the rule remove anything is passed over (as long as it
// has not been removed anywhere in the run), and when that holds for every digit the program
// returns at once, leaving the table as the full run would.
void RunFinnedSearch(Board& board, const FinnedShape& shape);

// The base-line search the finned fish share. For each orientation (rows as base lines and
// columns as cover lines, then the reverse) it takes every base line in turn as line 1 and,
// for each digit whose places there fall in the first level's range, chooses the further lines
// in ascending order among the lines not yet used at any level so far; the scratch matrix says
// which chosen lines reach which cover lines. The places of the lines chosen at levels 1 … 4
// carry b7, b6, b5, b4. The totals are taken at the start of an orientation and not refreshed;
// the places themselves are looked up live.
//
// A program's rule reads the state through the accessors below, marks its cells, removes the
// digit and ends the finding. On return every mark b4 … b8 is 0 on all cells.
class FinnedSearch {
 public:
  // Every digit is searched (but those the memo passes over). The second form searches only the
  // digits of may[o] in orientation o (rows as base lines, then columns; bit d each) and those
  // removed earlier in the run, with the memo's `skips` read already.
  FinnedSearch(Board& board, const FinnedShape& shape);
  FinnedSearch(Board& board, const FinnedShape& shape, const DigitSkips& skips,
               const unsigned may[2]);
  void Run();

  CellTable& cells() { return cells_; }
  int digit() const { return d_; }
  Field base_key() const { return base_key_; }
  Field cover_key() const { return cover_key_; }
  // The base line chosen at level k (0 = line 1).
  int line(int k) const { return line_[k]; }

  // How many cover lines the chosen lines reach twice or more (body covers), and once (fin
  // covers).
  int body_count() const { return std::popcount(static_cast<unsigned>(twice_)); }
  int fin_count() const { return std::popcount(static_cast<unsigned>(once_)); }
  // The cover lines reached by at least `fewest` and at most `most` chosen lines, ascending.
  int Covers(int fewest, int most, int covers[]) {
    return matrix_.CoversReached(fewest, most, covers);
  }
  void WriteGroups() { matrix_.WriteGroups(); }
  int Group(int cover) { return matrix_.Group(cover); }
  bool Reaches(int cover, int line) { return matrix_.Reaches(cover, line); }

  // Whether a cell is a place of one of the chosen lines.
  bool IsPlace(const CellRecord& r) const;

  // Marks other than the lines' own (b8, or b4 where no fourth line is chosen), kept with the
  // cells that carry them so that clearing a mark on all cells visits only those.
  void SetMark(int record, int mark);
  void ClearMark(int mark);

  // The cells (board order) that carry any mark of `marks`, a bit set of b-field numbers.
  PatternList Pattern(int marks) const;

  // Removes the digit, recording it with `pattern`, from every cell (board order) that meets
  // `target`, is empty, holds the digit and carries none of `excluded` marks (a bit set).
  void Remove(Condition<CellRecord> target, int excluded, const PatternList& pattern);
  // Ends the pattern: after a removal, and while the slot is below 9, e<k> = the digit on every
  // cell that meets `pattern_cells`; then the slot moves on.
  void EndFinding(Condition<CellRecord> pattern_cells);

  static constexpr int Bit(int mark) { return 1 << mark; }
  static constexpr int kPlaceMarks = (1 << 4) | (1 << 5) | (1 << 6) | (1 << 7);

 private:
  void Orientation(int base_type);
  void CountLater();
  bool InRange(int line, int k);
  bool Flagged(int line, int k) const;
  void ChooseLine(int k);
  int LineCovers(int line);
  int RecordAt(int line, int cover) const;
  bool Promising(int chosen, int covers) const;
  void MarkPlaces(int line, int k);
  void ReleaseLine(int line, int k);
  void Tally(int cover, int count);

  Board& board_;
  CellTable& cells_;
  CoverMatrix matrix_;
  const FinnedShape& shape_;
  SlotCounter slots_;
  // Each digit is searched on its own: its places, the marks and matrix of its own lines.
  DigitSkips skips_;
  Field base_key_ = UnitKey(kUnitRow);
  Field cover_key_ = UnitKey(kUnitColumn);
  TotalsTable totals_;
  int d_ = 0;
  int line_[4] = {};
  // Per base line, beside the totals: [0] taken as line 1, [k] tried at level k.
  bool flags_[4][10] = {};
  int later_[10][10] = {};
  // Per base line and digit, the cover lines of its places, valid where covers_read_ has the
  // line's bit.
  int covers_[10][10] = {};
  int covers_read_[10] = {};
  // The cover lines that the line chosen at each level entered in the matrix.
  int entered_[4][9] = {};
  int entered_count_[4] = {};
  // The body covers and fin covers of the chosen lines, one bit per cover line, kept in step
  // with the matrix's row sums.
  int once_ = 0;
  int twice_ = 0;
  // The records that carry each mark b0 … b8 now (only b4 … b8 are used).
  int marked_[9][81] = {};
  int marked_count_[9] = {};
  // The digits the quick test left to search per orientation, those removed somewhere in this
  // run (searched in full from then on), and whether the test passed a digit over.
  unsigned may_[2] = {~0u, ~0u};
  unsigned removed_ = 0;
  bool passed_over_ = false;
};

// The mark of a fin, and of the cells of a box that closes a fish.
inline constexpr int kFinMark = 8;

// A fin: the one place of the chosen lines on a cover line reached once.
struct Fin {
  int record = 0;
  int box = 0;
  int cover = 0;
  int line = 0;
};

// Finds the fin on fin cover `cover` and marks it b8.
Fin TakeFin(FinnedSearch& fish, int cover);

}  // namespace shudu

#endif  // SHUDU_TECHNIQUES_FINNED_SEARCH_H_
