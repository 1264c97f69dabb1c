#include "techniques/fish_search.h"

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
  // `may`: the quick test's digits per pass, null for a run in full.
  FishSearch(Board& board, const FishShape& shape, const FishDigits* may)
      : board_(board),
        cells_(board.cells),
        matrix_(board.matrix),
        shape_(shape),
        skips_(board, shape.program),
        quick_(may != nullptr),
        may_(quick_ ? *may : FishDigits{}) {}

  void Run() {
    matrix_.Clear();  // no cover counted yet
    for (int t = kUnitRow; t <= kUnitColumn; ++t) Pass(t);
    // The totals go with the pass; the marks of every chosen line go back to 0.
    const int lines = shape_.lines;
    cells_.SetAll([lines](CellRecord& r) {
      for (int k = 0; k < lines; ++k) r.b[kLineMark[k]] = 0;
    });
    skips_.Finish();
    if (passed_) PassedOver(board_);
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
        if (quick_ &&
            ((may_.pass[t - kUnitRow] | (t == kUnitColumn ? removed_ : 0)) >> d & 1) == 0) {
          passed_ = true;  // the quick test shows nothing to remove in this pass
          continue;
        }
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
    cells_.SetAll(
        [&](CellRecord& r) {
          if (slots_.Remove(&r, d, pattern)) removed_ |= 1u << d;
        },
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

  Board& board_;
  CellTable& cells_;
  CoverMatrix matrix_;
  const FishShape& shape_;
  SlotCounter slots_;
  // Each digit is searched on its own: its places, the marks and matrix of its own lines.
  DigitSkips skips_;
  // Whether the quick test is used, its digits per pass, whether it passed a digit over, and
  // the digits removed in the pass over rows (their column test is out of date).
  bool quick_;
  FishDigits may_;
  bool passed_ = false;
  unsigned removed_ = 0;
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

}  // namespace

void RunFishSearch(Board& board, const FishShape& shape) {
  // The quick test on the candidates: a digit with no fish that leaves a cell to remove in a
  // pass is passed over there, and with none at all the run only leaves the marks at 0.
  const StartBits bits(board);
  if (!bits->clean || !board.cells.units_indexed() || !MayPassOver(board)) {
    FishSearch(board, shape, nullptr).Run();
    return;
  }
  const FishDigits may = FishSearchDigits(*bits, shape.lines, 9 - shape.fewest_flags);
  if (!may.any()) {
    ClearFishMarks(board.cells, kLineMark[shape.lines - 1]);
    PassedOver(board);
    return;
  }
  FishSearch(board, shape, &may).Run();
}

}  // namespace shudu
