#include "techniques/fish_search.h"

#include <array>
#include <bit>

#include "engine/board_bits.h"
#include "engine/finding.h"
#include "engine/skip_memo.h"
#include "techniques/fish_bits.h"
#include "techniques/fish_matrix.h"

namespace shudu {

namespace {

// The b-field that marks the places of the first, second, third and fourth chosen line.
constexpr int kLineMark[4] = {7, 6, 5, 4};

constexpr int CoverType(int base_type) { return base_type == kUnitRow ? kUnitColumn : kUnitRow; }

class FishSearch {
 public:
  FishSearch(Board& board, const FishShape& shape)
      : cells_(board.cells), matrix_(board.matrix), shape_(shape), skips_(board, shape.program) {}

  void Run() {
    matrix_.Clear();  // no cover counted yet
    for (int t = kUnitRow; t <= kUnitColumn; ++t) Pass(t);
    // The totals go with the pass; the marks of every chosen line go back to 0.
    const int lines = shape_.lines;
    cells_.SetAll([lines](CellRecord& r) {
      for (int k = 0; k < lines; ++k) r.b[kLineMark[k]] = 0;
    });
    skips_.Finish();
  }

 private:
  void Pass(int t) {
    // A pass over rows or columns starts with nothing marked and the totals of its lines.
    base_key_ = UnitKey(t);
    cover_key_ = UnitKey(CoverType(t));
    matrix_.Clear();
    cells_.Reopen();
    cells_.SetAll([](CellRecord& r) { r.b[7] = r.b[6] = r.b[5] = 0; });
    for (int k = 0; k < 3; ++k) marked_count_[k] = 0;
    cells_.OrderBy(base_key_);
    totals_ = cells_.UnitTotals(base_key_);
    for (auto& level : flags_) {
      for (bool& f : level) f = false;
    }
    // The totals are read as they were taken; a line whose count has dropped since only
    // marks the places it has now.
    for (int l1 = 1; l1 <= 9; ++l1) {
      flags_[0][l1] = true;
      for (int d = 1; d <= 9; ++d) {
        if (skips_.Skip(d)) continue;  // gave nothing on this layout before
        totals_.GoToRecord(l1);
        if (!Qualifies(totals_.Cur(), d)) continue;
        d_ = d;
        CountLater();
        if (later_[l1] < shape_.lines - 1) continue;  // see CountLater
        MarkPlaces(l1, 0);                            // the first line's places
        ChooseLine(1);                                // then every choice of the further lines
        matrix_.ClearLine(l1);                        // the first line's covers go again
      }
    }
  }

  bool Qualifies(const NumericFields& row, int d) const {
    return row.a[d] >= shape_.fewest_flags && row.a[d] <= 7;
  }

  // later_[u] = qualifying lines after base line u for d_. A line with too few of them cannot be
  // completed to a pattern, and neither can any line after it: the search passes them over,
  // which changes no finding and no field the program leaves behind.
  void CountLater() {
    int after = 0;
    for (int line = 9; line >= 1; --line) {
      later_[line] = after;
      if (Qualifies(totals_.Record(line), d_)) ++after;
    }
  }

  // Used as first line, or tried at an index up to k.
  bool Flagged(int line, int k) const {
    for (int j = 0; j <= k; ++j) {
      if (flags_[j][line]) return true;
    }
    return false;
  }

  // Chooses the line at index k (1 = second line) among the qualifying lines that were neither
  // used as first line nor tried at an earlier index (so it comes after the line before it),
  // and goes on with each in ascending order.
  void ChooseLine(int k) {
    for (bool& f : flags_[k]) f = false;
    // Totals row u is base line u (all 81 cells were totalled).
    for (int line = 1; line <= 9; ++line) {
      if (!Qualifies(totals_.Record(line), d_) || Flagged(line, k)) continue;
      if (later_[line] < shape_.lines - k - 1) break;  // see CountLater
      flags_[k][line] = true;
      MarkPlaces(line, k);
      matrix_.RecomputeRowSums();
      const int chosen = k + 1;
      if (chosen == shape_.lines) {
        matrix_.Label(d_, base_key_);
        Apply();
      } else if (shape_.go_on(chosen, matrix_.Reached())) {
        ChooseLine(k + 1);
      }
      matrix_.ClearLine(line);
    }
  }

  // Marks the places of d that `line` has now with the k-th line's mark and enters them in the
  // matrix; the previous line at index k loses its marks first.
  void MarkPlaces(int line, int k) {
    const int mark = kLineMark[k];
    // Set the mark to 0 on all cells: the only cells that can carry it are the places marked
    // last at this index, so clearing those is the same and spares a walk of 81 cells per line.
    for (int i = 0; i < marked_count_[k]; ++i) cells_.Record(marked_[k][i]).b[mark] = 0;
    marked_count_[k] = 0;
    const int d = d_;
    for (bool more =
             cells_.FirstMatch(base_key_, line, [d](const CellRecord& r) { return Allows(r, d); });
         more; more = cells_.NextMatch()) {
      cells_.Set([mark](CellRecord& r) { r.b[mark] = 1; });
      marked_[k][marked_count_[k]++] = cells_.RecordNumber();
      matrix_.Enter(FieldValue(cells_.Cur(), cover_key_), line);
    }
  }

  bool Marked(const CellRecord& r) const {
    for (int k = 0; k < shape_.lines; ++k) {
      if (r.b[kLineMark[k]] != 0) return true;
    }
    return false;
  }

  // The test and the removals once every line is chosen.
  void Apply() {
    int covers[4] = {};
    if (!matrix_.CoveredTwice(shape_.lines, covers)) return;
    PatternList pattern;  // the places, by base line, then record order
    for (bool more = cells_.FirstMatch([this](const CellRecord& r) { return Marked(r); }); more;
         more = cells_.NextMatch()) {
      pattern.Add(cells_.Cur().a[0]);
    }
    const int d = d_;
    const int lines = shape_.lines;
    const Field cover_key = cover_key_;
    const int* cover_list = covers;
    const FishSearch* self = this;
    cells_.SetAll([&](CellRecord& r) { slots_.Remove(&r, d, pattern); },
                  [d, lines, cover_key, cover_list, self](const CellRecord& r) {
                    if (!Allows(r, d) || self->Marked(r)) return false;
                    const int cover = FieldValue(r, cover_key);
                    for (int i = 0; i < lines; ++i) {
                      if (cover_list[i] == cover) return true;
                    }
                    return false;
                  });
    slots_.EndPattern();
  }

  CellTable& cells_;
  CoverMatrix matrix_;
  const FishShape& shape_;
  SlotCounter slots_;
  // Each digit is searched on its own: its places, the marks and matrix of its own lines.
  DigitSkips skips_;
  Field base_key_ = UnitKey(kUnitRow);
  Field cover_key_ = UnitKey(kUnitColumn);
  TotalsTable totals_;
  int d_ = 0;
  int later_[10] = {};
  // Per base line, beside the totals: [0] used as first line, [k] tried as line k + 1.
  bool flags_[4][10] = {};
  // The records that carry the mark of the line chosen at each index.
  int marked_[4][9] = {};
  int marked_count_[4] = {};
};

// The search above worked on the candidates as nine-bit masks per digit and line, for the
// digits the quick test leaves in a pass (and, over columns, the digits the pass over rows
// removed). It chooses the same lines in the same order, and a choice that the search above
// prunes or that fails its test changes nothing, so it meets the same patterns on the same
// places and makes the same removals, slots and pattern lists; the marks end at 0. The places
// of a line are its live places, the lines that qualify those of the pass's start.
class FishOnBits {
 public:
  FishOnBits(Board& board, const FishShape& shape, const BoardBits& bits, const FishDigits& may)
      : cells_(board.cells), shape_(shape), may_(may), skips_(board, shape.program) {
    for (int d = 1; d <= 9; ++d) places_[d] = bits.allows[d];
  }

  void Run() {
    for (int t = kUnitRow; t <= kUnitColumn; ++t) Pass(t);
    ClearFishMarks(cells_, kLineMark[shape_.lines - 1]);
    skips_.Finish();
  }

 private:
  void Pass(int t) {
    rows_ = t == kUnitRow;
    const unsigned digits = may_.pass[t - kUnitRow] | (rows_ ? 0 : removed_);
    const int most_places = 9 - shape_.fewest_flags;
    unsigned qualifying[10] = {};
    for (int d = 1; d <= 9; ++d) {
      if ((digits >> d & 1) == 0 || skips_.Skip(d)) continue;
      ReadLines(d);
      for (int l = 0; l < 9; ++l) {
        const int count = std::popcount(static_cast<unsigned>(base_[d][l]));
        if (count >= 2 && count <= most_places) qualifying[d] |= 1u << l;
      }
    }
    for (int l1 = 0; l1 < 9; ++l1) {
      for (int d = 1; d <= 9; ++d) {
        if ((qualifying[d] >> l1 & 1) == 0) continue;
        d_ = d;
        qualifying_ = qualifying[d];
        Choose(l1, 1, base_[d][l1], 1u << l1);
      }
    }
  }

  // The masks of digit d's live places: base_[d][l] by cover line, cross_[d][c] by base line.
  void ReadLines(int d) {
    for (int l = 0; l < 9; ++l) {
      base_[d][l] = 0;
      cross_[d][l] = 0;
    }
    for (BoardCells left = places_[d]; !left.empty();) {
      const int record = left.First();
      left.Remove(record);
      const int row = record / 9;
      const int column = record % 9;
      const int line = rows_ ? row : column;
      const int cover = rows_ ? column : row;
      base_[d][line] |= static_cast<uint16_t>(1u << cover);
      cross_[d][cover] |= static_cast<uint16_t>(1u << line);
    }
  }

  // `chosen` lines so far, the last `last`; `reached` the cover lines their places reach.
  void Choose(int last, int count, unsigned reached, unsigned chosen) {
    if (count == shape_.lines) {
      Apply(chosen);
      return;
    }
    for (int line = last + 1; line < 9; ++line) {
      if ((qualifying_ >> line & 1) == 0) continue;
      const unsigned more = reached | base_[d_][line];
      if (std::popcount(more) > shape_.lines) continue;  // no pattern on these lines
      Choose(line, count + 1, more, chosen | 1u << line);
    }
  }

  void Apply(unsigned chosen) {
    const uint16_t* base = base_[d_];
    unsigned once = 0;
    unsigned twice = 0;
    for (unsigned m = chosen; m != 0; m &= m - 1) {
      const unsigned p = base[std::countr_zero(m)];
      twice |= once & p;
      once |= p;
    }
    if (once != twice || std::popcount(once) != shape_.lines) return;
    // The places, by base line, then along it (the order of the table's view on the base key).
    PatternList pattern;
    for (unsigned m = chosen; m != 0; m &= m - 1) {
      const int line = std::countr_zero(m);
      for (unsigned c = base[line]; c != 0; c &= c - 1) {
        pattern.Add(CodeOfRecord(Record(line, std::countr_zero(c)) + 1));
      }
    }
    for (unsigned c = once; c != 0; c &= c - 1) {
      const int cover = std::countr_zero(c);
      for (unsigned m = cross_[d_][cover] & ~chosen; m != 0; m &= m - 1) {
        const int line = std::countr_zero(m);
        slots_.Remove(&cells_.Record(Record(line, cover) + 1), d_, pattern);
        Take(line, cover);
      }
    }
    slots_.EndPattern();
  }

  // The record (0-based) of the place on base line `line` and cover line `cover`.
  int Record(int line, int cover) const { return rows_ ? 9 * line + cover : 9 * cover + line; }

  // d_ is no longer allowed at that place.
  void Take(int line, int cover) {
    base_[d_][line] &= static_cast<uint16_t>(~(1u << cover));
    cross_[d_][cover] &= static_cast<uint16_t>(~(1u << line));
    places_[d_].Remove(Record(line, cover));
    removed_ |= 1u << d_;
  }

  CellTable& cells_;
  const FishShape& shape_;
  const FishDigits& may_;
  DigitSkips skips_;
  SlotCounter slots_;
  std::array<BoardCells, 10> places_{};
  uint16_t base_[10][9] = {};
  uint16_t cross_[10][9] = {};
  bool rows_ = true;
  unsigned removed_ = 0;  // digits removed so far
  int d_ = 0;
  unsigned qualifying_ = 0;
};

// Whether a cell carries the fourth line's mark before the run: the search above clears such a
// mark only at its end or once it has marked that cell itself, so until then the cell counts as
// a place of every pattern. The run on the bits leaves such a table to the search above.
bool AnyFourthMark(const CellTable& cells) {
  for (int n = 1; n <= cells.size(); ++n) {
    if (cells.Record(n).b[kLineMark[3]] != 0) return true;
  }
  return false;
}

}  // namespace

void RunFishSearch(Board& board, const FishShape& shape) {
  // On a clean table with its unit index the search is worked on the bits, after a quick test
  // that most often shows it has nothing to remove; it leaves the marks at 0 all the same. Both
  // count as passing over the table: Debug builds run the search above beside and compare.
  const StartBits bits(board);
  if (MayWorkOnBits(board, *bits)) {
    const FishDigits may = FishSearchDigits(*bits, shape.lines, 9 - shape.fewest_flags);
    if (!may.any()) {
      ClearFishMarks(board.cells, kLineMark[shape.lines - 1]);
      PassedOver(board);
      return;
    }
    if (shape.lines < 4 || !AnyFourthMark(board.cells)) {
      FishOnBits(board, shape, *bits, may).Run();
      PassedOver(board);
      return;
    }
  }
  FishSearch(board, shape).Run();
}

}  // namespace shudu
