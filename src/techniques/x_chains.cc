// 程序47 … 程序52: single-digit chains that start from a strong link A–B in a line.
//
// A strong link is a unit with exactly two places of the digit d: one of them holds d. A weak
// step goes from a place X to any other place Y of d in a unit of X: if X holds d, Y does not.
// Every chain starts in a line L0 whose only places of d are A and B. In one orientation it
// leaves from S0 = A (R0 = B is the far end), in the other from S0 = B. If R0 is not d, S0 is;
// then the chain's links force d into its last cell Z. So R0 or Z holds d, and d leaves the cells
// that see both. The six programs differ in the shape of the chain and in the target region.
//
// The chain is followed with the table operations: a weak step tries, in the view's order, every
// place that meets its conditions and carries none of its exclusion marks, marking each (the mark
// is one of its own exclusions), so that every such place leads to its own continuation.
// A strong link takes the unit's other place, and only when the unit totals taken at the start
// of the pass give it exactly two. Candidates removed earlier in the run are seen at once.
//
// What a chain shape holds is in x_chain_shape.h; the quick test that replays a program's chains
// on the bits before the table search runs is in x_chain_replay.h.
#include <array>

#include "engine/finding.h"
#include "engine/skip_memo.h"
#include "techniques/place_bits.h"
#include "techniques/programs.h"
#include "techniques/single_digit.h"
#include "techniques/x_chain_replay.h"
#include "techniques/x_chain_shape.h"

namespace shudu::xchain {
namespace {

// One pass of one program over the board.
class ChainSearch {
 public:
  ChainSearch(CellTable& cells, const ChainShape& shape, int line_type, const DigitTotals& totals,
              MarkedCells& marks, SlotCounter& slots)
      : cells_(cells),
        shape_(shape),
        line_type_(line_type),
        cross_type_(line_type == kUnitRow ? kUnitColumn : kUnitRow),
        totals_(totals),
        marks_(marks),
        slots_(slots) {}

  // The chains of digit d from line L0, whose totals gave two places of d.
  void FromLine(int l0, int d) {
    d_ = d;
    const auto place = [d](const CellRecord& r) { return Allows(r, d); };
    cells_.FirstMatch(UnitKey(line_type_), l0, place);
    a_ = cells_.RecordNumber();
    cells_.NextMatch();
    b_ = cells_.RecordNumber();
    // A line that lost a place of d earlier in the pass has no far end for its chains to meet,
    // so none of them could remove anything.
    if (a_ == 0 || b_ == 0) return;
    if (shape_.ends_in_two_boxes && Box(a_) == Box(b_)) return;
    marks_.Set(a_, shape_.end_mark);
    marks_.Set(b_, shape_.end_mark);
    for (const auto [s0, r0] : {std::array{a_, b_}, std::array{b_, a_}}) {
      r0_ = r0;
      Follow(0, s0);
      marks_.Clear(shape_.orientation_clear);
    }
    marks_.Clear(kAllMarks);
  }

 private:
  int Box(int record) const { return cells_.Record(record).c[kUnitBox]; }
  int TypeOf(Unit u) const {
    return u == Unit::kLine ? line_type_ : u == Unit::kCross ? cross_type_ : kUnitBox;
  }
  // The record of the cell in line `line` and cross line `cross`.
  int CellAt(int line, int cross) const {
    return line_type_ == kUnitRow ? (line - 1) * 9 + cross : (cross - 1) * 9 + line;
  }

  // Follows step i of the chain from the cell `x`.
  void Follow(int i, int x) {
    if (i == shape_.length) {
      Finish(x);
      return;
    }
    const Step& step = shape_.steps[i];
    const CellRecord& from = cells_.Record(x);
    const int type = TypeOf(step.unit);
    const int unit = from.c[type];
    // A field value of 0 in a condition below matches no cell, so an unused condition passes.
    const int d = d_;
    const int exclude = step.exclude;
    const int from_code = from.a[0];
    const int box = step.outside & kOutsideBox ? from.c[kUnitBox] : 0;
    const int line = step.outside & kOutsideLine ? from.c[line_type_] : 0;
    const int cross = step.outside & kOutsideCross ? from.c[cross_type_] : 0;
    const int line_type = line_type_;
    const int cross_type = cross_type_;
    const auto next = [=](const CellRecord& r) {
      return Allows(r, d) && r.a[0] != from_code && r.c[kUnitBox] != box &&
             r.c[line_type] != line && r.c[cross_type] != cross && !HasAnyMark(r, exclude);
    };
    if (step.strong) {
      if (!totals_.TwoPlaces(type, unit, d)) return;
      if (!cells_.FirstMatch(UnitKey(type), unit, next)) return;
      const int y = cells_.RecordNumber();
      marks_.Set(y, step.mark);
      chain_[i] = y;
      Follow(i + 1, y);
      return;
    }
    // The step tries every cell that meets its conditions: FirstMatch, mark it (the mark is one
    // of the step's exclusions), follow it, FirstMatch again. While it runs, the marks it excludes
    // are only ever set and places only go, so a cell that fails the conditions once fails them
    // for good: the cells that meet them now are listed in one walk, and each is tested again
    // when its turn comes, which finds the same cells as the repeated FirstMatch.
    std::array<uint8_t, 9> tries{};
    int count = 0;
    for (bool more = cells_.FirstMatch(UnitKey(type), unit, next); more;
         more = cells_.NextMatch()) {
      tries[count++] = static_cast<uint8_t>(cells_.RecordNumber());
    }
    for (int t = 0; t < count; ++t) {
      const int y = tries[t];
      if (!next(cells_.Record(y))) continue;
      marks_.Set(y, step.mark);
      chain_[i] = y;
      Follow(i + 1, y);
    }
    if (step.clear_after != 0) marks_.Clear(step.clear_after);
  }

  // The chain ends in z: d leaves the target region.
  void Finish(int z) {
    const CellRecord& end = cells_.Record(z);
    const CellRecord& r0 = cells_.Record(r0_);
    const int z_line = end.c[line_type_], z_cross = end.c[cross_type_], z_box = end.c[kUnitBox];
    const int r_line = r0.c[line_type_], r_cross = r0.c[cross_type_], r_box = r0.c[kUnitBox];
    std::array<uint8_t, 27> region{};  // at most three whole cross lines
    std::array<bool, 82> in_region{};
    int cells = 0;
    const auto add = [&](int record) {
      if (in_region[record]) return;
      in_region[record] = true;
      region[cells++] = static_cast<uint8_t>(record);
    };
    // Cells of cross line `cross`, in box `box` (0: in any box).
    const auto cross_line = [&](int cross, int box) {
      for (int l = 1; l <= 9; ++l) {
        if (box == 0 || Box(CellAt(l, cross)) == box) add(CellAt(l, cross));
      }
    };
    const auto line_in_box = [&](int line, int box) {
      for (int c = 1; c <= 9; ++c) {
        if (Box(CellAt(line, c)) == box) add(CellAt(line, c));
      }
    };
    switch (shape_.target) {
      case Target::kEnds:
        if (z_cross != r_cross) return;
        add(r0_);
        add(z);
        break;
      case Target::kLoopOrBoxCrossings:
        if (z_cross == r_cross) {
          // The chain closes into a loop through R0's cross line: each of the loop's three cross
          // lines holds d in one of its two loop cells.
          cross_line(cells_.Record(a_).c[cross_type_], 0);
          cross_line(cells_.Record(b_).c[cross_type_], 0);
          cross_line(cells_.Record(chain_[2]).c[cross_type_], 0);
        } else {
          cross_line(r_cross, z_box);
          cross_line(z_cross, r_box);
        }
        break;
      // "Empty" crossings are crossings without cells (the two boxes lie in different bands,
      // or stacks): taking the one cell only when the crossings' cells have no d left would
      // change nothing, as that cell lies among the crossings whenever they have cells.
      case Target::kLineBoxCrossingsOrCell:
        line_in_box(z_line, r_box);
        line_in_box(r_line, z_box);
        if (cells == 0) add(CellAt(z_line, r_cross));
        break;
      case Target::kCell:
        add(CellAt(z_line, r_cross));
        break;
      case Target::kBoxCrossingsOrCell:
        cross_line(r_cross, z_box);
        cross_line(z_cross, r_box);
        if (cells == 0) add(CellAt(z_line, r_cross));
        break;
    }
    // Most chains end where nothing is left to take: only those that remove d write a finding.
    std::array<CellRecord*, 27> targets{};
    int count = 0;
    for (int i = 0; i < cells; ++i) {
      CellRecord& r = cells_.Record(region[i]);
      if (Allows(r, d_) && !HasAnyMark(r, shape_.target_exclude)) targets[count++] = &r;
    }
    if (count == 0) return;
    PatternList pattern;
    pattern.Add(cells_.Record(a_).a[0]);
    pattern.Add(cells_.Record(b_).a[0]);
    for (int i = 0; i < shape_.listed; ++i) pattern.Add(cells_.Record(chain_[i]).a[0]);
    for (int i = 0; i < count; ++i) slots_.Remove(targets[i], d_, pattern, shape_.write);
    slots_.EndPattern();
  }

  CellTable& cells_;
  const ChainShape& shape_;
  const int line_type_;
  const int cross_type_;
  const DigitTotals& totals_;
  MarkedCells& marks_;
  SlotCounter& slots_;
  int d_ = 0;
  int a_ = 0, b_ = 0, r0_ = 0;  // records of A, B and the far end of the first link
  std::array<int, 6> chain_{};  // records of the cells taken after S0
};

// The passes, lines and digits common to the six programs. Only the digits in `digits` are
// searched (see single_digit.h), and of those not the ones that gave program `program` nothing on
// the same layout before. `replay_removes` is the program's ReplayRemoves.
void RunChains(Board& board, const ChainShape& shape, int program,
               bool (*replay_removes)(const BoardBits&, unsigned),
               DigitSet digits = DigitSet::All()) {
  {
    // A run that finds nothing only clears the scratch marks, and its digits go to the memo.
    const StartBits bits(board);
    if (QuickTestsApply(board, *bits)) {
      ReplayDigits memo(board, *bits, program);
      if (!replay_removes(*bits, memo.skipped())) {
        PassedOver(board);
        ClearMarks(board.cells, 3, 7);
        memo.Fruitless();
        return;
      }
    }
  }
  CellTable& cells = board.cells;
  SlotCounter slots;
  DigitSkips skips(board, program);
  MarkedCells marks(cells);
  for (int line_type = kUnitRow; line_type <= (shape.column_pass ? kUnitColumn : kUnitRow);
       ++line_type) {
    const int cross_type = line_type == kUnitRow ? kUnitColumn : kUnitRow;
    const auto type_of = [&](Unit u) {
      return u == Unit::kLine ? line_type : u == Unit::kCross ? cross_type : kUnitBox;
    };
    // Totals for the line type and for every unit type a strong link uses.
    int types = 1 << line_type;
    for (int i = 0; i < shape.length; ++i) {
      if (shape.steps[i].strong) types |= 1 << type_of(shape.steps[i].unit);
    }
    cells.Reopen();
    const DigitTotals totals(cells, types);
    cells.OrderBy(UnitKey(type_of(shape.view)));
    ChainSearch search(cells, shape, line_type, totals, marks, slots);
    for (int l0 = 1; l0 <= 9; ++l0) {
      for (int d = 1; d <= 9; ++d) {
        if (digits.Has(d) && !skips.Skip(d) && totals.TwoPlaces(line_type, l0, d)) {
          search.FromLine(l0, d);
        }
      }
    }
  }
  cells.Reopen();
  cells.SetAll([](CellRecord& r) { r.b[3] = r.b[4] = r.b[5] = r.b[6] = r.b[7] = 0; });
  skips.Finish();
}

// S0 = C (cross line) = D (box) = E (line), E in R0's cross line: R0 and E are both d or both
// not, and they see each other.
constexpr ChainShape kFourLinks = {
    .view = Unit::kBox,
    .end_mark = b6,
    .orientation_clear = b5,
    .steps = {{{true, Unit::kCross, kOutsideBox, b6, b5, 0},
               {true, Unit::kBox, kOutsideLine | kOutsideCross, b5, b5, 0},
               {true, Unit::kLine, kOutsideBox, b5, b5, 0}}},
    .length = 3,
    .target = Target::kEnds,
    .listed = 2,
};

// S0 − C (cross line) = D (line) − E (cross line) = F (line).
constexpr ChainShape kLineChain = {
    .view = Unit::kLine,
    .steps = {{{false, Unit::kCross, kOutsideBox, b7 | b6, b6, 0},
               {true, Unit::kLine, kOutsideBox, b6, b6, 0},
               {false, Unit::kCross, 0, b7 | b6 | b5, b5, b5 | b4},
               {true, Unit::kLine, kOutsideBox, b7 | b5, b4, 0}}},
    .length = 4,
    .target = Target::kLoopOrBoxCrossings,
    .target_exclude = b7 | b6 | b5 | b4,
    .listed = 4,
};

// Rows only: S0 − C (column) = D (box) − E (row) = F (column).
constexpr ChainShape kBoxLinkChain = {
    .column_pass = false,
    .view = Unit::kCross,
    .steps = {{{false, Unit::kCross, kOutsideBox, b7 | b6, b6, 0},
               {true, Unit::kBox, 0, b6, b6, 0},
               {false, Unit::kLine, 0, b6 | b5, b5, b5 | b4},
               {true, Unit::kCross, kOutsideBox, b5, b4, 0}}},
    .length = 4,
    .target = Target::kLineBoxCrossingsOrCell,
    .target_exclude = b7 | b6 | b5 | b4,
    .listed = 4,
};

// A and B in two boxes: S0 − C (cross line) = D (line) − E (box, off D's lines) = F (cross
// line). Every cell taken keeps b7 for the rest of the digit.
constexpr ChainShape kBoxStepChain = {
    .ends_in_two_boxes = true,
    .view = Unit::kCross,
    .steps = {{{false, Unit::kCross, kOutsideBox, b7 | b6, b7 | b6, 0},
               {true, Unit::kLine, kOutsideBox, b7, b7, 0},
               {false, Unit::kBox, kOutsideLine | kOutsideCross, b7 | b5, b7 | b5, b5},
               {true, Unit::kCross, kOutsideBox, b7, b7, 0}}},
    .length = 4,
    .target = Target::kCell,
    .target_exclude = b7,
    .write = SlotWrite::kAppend,
    .listed = 4,
};

// S0 − C (cross line) = D (line) − E (cross line) = F (box, off E's cross line).
constexpr ChainShape kBoxEndChain = {
    .view = Unit::kLine,
    .steps = {{{false, Unit::kCross, kOutsideBox, b7 | b6, b6, 0},
               {true, Unit::kLine, kOutsideBox, b6, b6, 0},
               {false, Unit::kCross, 0, b6 | b5, b5, b5 | b4},
               {true, Unit::kBox, kOutsideCross, b5, b4, 0}}},
    .length = 4,
    .target = Target::kCell,
    .target_exclude = b7 | b6 | b5 | b4,
    .listed = 4,
};

// As the line chain up to F, then F − G (box) = H (cross line).
constexpr ChainShape kLongChain = {
    .view = Unit::kCross,
    .steps = {{{false, Unit::kCross, kOutsideBox, b7 | b6, b6, 0},
               {true, Unit::kLine, kOutsideBox, b6, b6, 0},
               {false, Unit::kCross, 0, b6 | b5, b5, b5 | b4},
               {true, Unit::kLine, kOutsideBox, b5, b4, 0},
               {false, Unit::kBox, 0, b6 | b4 | b3, b3, b3},
               {true, Unit::kCross, kOutsideBox, b3, b3, 0}}},
    .length = 6,
    .target = Target::kBoxCrossingsOrCell,
    .target_exclude = b7 | b4 | b3,
    .listed = 6,
};

// A weak step tries each cell once: it excludes its own mark, and no step after it clears a
// mark it excludes while it runs (the list of its tries relies on that).
constexpr bool WeakStepsTryEachCellOnce(const ChainShape& shape) {
  for (int i = 0; i < shape.length; ++i) {
    const Step& s = shape.steps[i];
    if (s.strong) continue;
    if ((s.mark & s.exclude) == 0) return false;
    for (int j = i + 1; j < shape.length; ++j) {
      if ((shape.steps[j].clear_after & s.exclude) != 0) return false;
    }
  }
  return true;
}
static_assert(WeakStepsTryEachCellOnce(kLineChain) && WeakStepsTryEachCellOnce(kBoxLinkChain) &&
              WeakStepsTryEachCellOnce(kBoxStepChain) && WeakStepsTryEachCellOnce(kBoxEndChain) &&
              WeakStepsTryEachCellOnce(kLongChain));

// The run of the program whose chains have shape kShape, with the replay of that shape.
template <const ChainShape& kShape>
void RunProgram(Board& board, int program) {
  RunChains(board, kShape, program, &ReplayRemoves<kShape>);
}

}  // namespace
}  // namespace shudu::xchain

namespace shudu {

// 程序47
void XChainFourLinks(Board& board) { xchain::RunProgram<xchain::kFourLinks>(board, 47); }

// 程序48
void XChainLines(Board& board) { xchain::RunProgram<xchain::kLineChain>(board, 48); }

// 程序49
void XChainBoxLink(Board& board) { xchain::RunProgram<xchain::kBoxLinkChain>(board, 49); }

// 程序50
void XChainBoxStep(Board& board) { xchain::RunProgram<xchain::kBoxStepChain>(board, 50); }

// 程序51
void XChainBoxEnd(Board& board) { xchain::RunProgram<xchain::kBoxEndChain>(board, 51); }

// 程序52
void XChainLong(Board& board) { xchain::RunProgram<xchain::kLongChain>(board, 52); }

}  // namespace shudu
