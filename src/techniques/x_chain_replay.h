// The quick test of the single-digit chains of x_chains.cc: the search of one program replayed
// on the bits of the board as the run starts (place_bits.h), up to its first removal. It follows
// the same chains in the same order as the table search, each scratch mark followed as a cell
// set, and is worked out for each chain shape at compile time, step by step.
#ifndef SHUDU_TECHNIQUES_X_CHAIN_REPLAY_H_
#define SHUDU_TECHNIQUES_X_CHAIN_REPLAY_H_

#include <array>
#include <bit>

#include "engine/board_bits.h"
#include "techniques/place_bits.h"
#include "techniques/x_chain_shape.h"

namespace shudu::xchain {

template <const ChainShape& kShape>
class ChainReplay {
 public:
  // Digits whose bit is set in `skipped` are passed over.
  ChainReplay(const BoardBits& bits, unsigned skipped)
      : bits_(bits), skipped_(skipped), few_(PlacesOf(bits, ~skipped)) {}

  // Whether the run removes anything. Each line's chains start with no marks, so the lines may
  // be taken in any order for that question.
  bool Removes() {
    for (int line_type = kUnitRow; line_type <= (shape_.column_pass ? kUnitColumn : kUnitRow);
         ++line_type) {
      line_type_ = line_type;
      cross_type_ = line_type == kUnitRow ? kUnitColumn : kUnitRow;
      view_type_ = TypeOf(shape_.view);
      for (int d = 1; d <= 9; ++d) {
        if ((skipped_ >> d & 1u) != 0 || !MayChain(d)) continue;
        for (int t = kUnitBox; t <= kUnitColumn; ++t) {
          linked_[t] = {};
          for (unsigned units = few_.two[t][d]; units != 0; units &= units - 1) {
            linked_[t] = linked_[t] | bits_.In(t, std::countr_zero(units), d);
          }
        }
        for (unsigned lines = few_.two[line_type_][d]; lines != 0; lines &= lines - 1) {
          if (FromLine(std::countr_zero(lines), d)) return true;
        }
      }
    }
    return false;
  }

 private:
  // Whether d has a unit with two places of the type of every strong step.
  bool MayChain(int d) const {
    for (int i = 0; i < shape_.length; ++i) {
      const Step& step = shape_.steps[i];
      if (step.strong && few_.two[TypeOf(step.unit)][d] == 0) return false;
    }
    return true;
  }
  int TypeOf(Unit u) const {
    return u == Unit::kLine ? line_type_ : u == Unit::kCross ? cross_type_ : kUnitBox;
  }
  int Box(int r) const { return UnitOf(kUnitBox, r); }
  int LineOf(int r) const { return UnitOf(line_type_, r); }
  int CrossOf(int r) const { return UnitOf(cross_type_, r); }
  BoardCells Marked(int marks) const {
    BoardCells set;
    for (int k = 3; k <= 7; ++k) {
      if ((marks & Mark(k)) != 0) set = set | marks_[k];
    }
    return set;
  }
  void Set(int r, int marks) {
    for (int k = 3; k <= 7; ++k) {
      if ((marks & Mark(k)) != 0) marks_[k].Add(r);
    }
  }
  void Clear(int marks) {
    for (int k = 3; k <= 7; ++k) {
      if ((marks & Mark(k)) != 0) marks_[k] = {};
    }
  }

  bool FromLine(int l0, int d) {
    d_ = d;
    int ends[2];
    FirstCells(bits_.In(line_type_, l0, d), 2, ends);
    a_ = ends[0];
    b_ = ends[1];
    if (shape_.ends_in_two_boxes && Box(a_) == Box(b_)) return false;
    Set(a_, shape_.end_mark);
    Set(b_, shape_.end_mark);
    bool removes = false;
    for (const auto [s0, r0] : {std::array{a_, b_}, std::array{b_, a_}}) {
      r0_ = r0;
      removes = Follow<0>(s0);
      if (removes) break;
      Clear(shape_.orientation_clear);
    }
    Clear(kAllMarks);
    return removes;
  }

  // The cells the step from x may take, before its exclusion marks.
  BoardCells StepCells(const Step& step, int x) const {
    BoardCells set = bits_.In(TypeOf(step.unit), UnitOf(TypeOf(step.unit), x), d_);
    set.Remove(x);
    if (step.outside & kOutsideBox) set = set - CellsOf(kUnitBox, Box(x));
    if (step.outside & kOutsideLine) set = set - CellsOf(line_type_, LineOf(x));
    if (step.outside & kOutsideCross) set = set - CellsOf(cross_type_, CrossOf(x));
    return set;
  }

  template <int I>
  bool Follow(int x) {
    if constexpr (I == shape_.length) {
      return Finish(x);
    } else {
      return FollowStep<I>(x);
    }
  }

  template <int I>
  bool FollowStep(int x) {
    constexpr Step step = shape_.steps[I];
    const int type = TypeOf(step.unit);
    if constexpr (step.strong) {
      if (!few_.Two(type, UnitOf(type, x), d_)) return false;
      const BoardCells next = StepCells(step, x) - Marked(step.exclude);
      if (next.empty()) return false;
      const int y = next.First();
      Set(y, step.mark);
      chain_[I] = y;
      return Follow<I + 1>(y);
    } else {
      return WeakStep<I>(x, type);
    }
  }

  template <int I>
  bool WeakStep(int x, int type) {
    constexpr Step step = shape_.steps[I];
    // The tries in the order of the view: a box's cells go column by column in a view on the
    // columns, every other unit's cells in record order.
    const BoardCells tries = StepCells(step, x) - Marked(step.exclude);
    std::array<int, 9> order;  // the first `count` are in use
    int count = 0;
    ForEachCell(tries, [&](int r) { order[count++] = r; });
    if (type == kUnitBox && view_type_ == kUnitColumn) {
      for (int a = 1; a < count; ++a) {
        const int r = order[a];
        int b = a;
        for (;
             b > 0 && (order[b - 1] % 9 > r % 9 || (order[b - 1] % 9 == r % 9 && order[b - 1] > r));
             --b) {
          order[b] = order[b - 1];
        }
        order[b] = r;
      }
    }
    // A strong step next from a cell whose unit has more places than two ends there at once.
    // (The index is kept inside the steps for the last step, whose strong_next is false.)
    constexpr bool strong_next = I + 1 < shape_.length && shape_.steps[I + 1].strong;
    const BoardCells goes_on =
        strong_next ? linked_[TypeOf(shape_.steps[I + 1 < 6 ? I + 1 : 0].unit)] : tries;
    for (int t = 0; t < count; ++t) {
      const int y = order[t];
      if (Marked(step.exclude).Has(y)) continue;
      Set(y, step.mark);
      chain_[I] = y;
      if (goes_on.Has(y) && Follow<I + 1>(y)) return true;
    }
    if constexpr (step.clear_after != 0) Clear(step.clear_after);
    return false;
  }

  // The record in line `line` and cross line `cross`.
  int At(int line, int cross) const { return RecordAt(line_type_, line, cross); }

  bool Finish(int z) {
    const int z_line = LineOf(z), z_cross = CrossOf(z), z_box = Box(z);
    const int r_line = LineOf(r0_), r_cross = CrossOf(r0_), r_box = Box(r0_);
    BoardCells region;
    switch (shape_.target) {
      case Target::kEnds:
        if (z_cross != r_cross) return false;
        region.Add(r0_);
        region.Add(z);
        break;
      case Target::kLoopOrBoxCrossings:
        if (z_cross == r_cross) {
          region = CellsOf(cross_type_, CrossOf(a_)) | CellsOf(cross_type_, CrossOf(b_)) |
                   CellsOf(cross_type_, CrossOf(chain_[2]));
        } else {
          region = (CellsOf(cross_type_, r_cross) & CellsOf(kUnitBox, z_box)) |
                   (CellsOf(cross_type_, z_cross) & CellsOf(kUnitBox, r_box));
        }
        break;
      case Target::kLineBoxCrossingsOrCell:
        region = (CellsOf(line_type_, z_line) & CellsOf(kUnitBox, r_box)) |
                 (CellsOf(line_type_, r_line) & CellsOf(kUnitBox, z_box));
        if (region.empty()) region.Add(At(z_line, r_cross));
        break;
      case Target::kCell:
        region.Add(At(z_line, r_cross));
        break;
      case Target::kBoxCrossingsOrCell:
        region = (CellsOf(cross_type_, r_cross) & CellsOf(kUnitBox, z_box)) |
                 (CellsOf(cross_type_, z_cross) & CellsOf(kUnitBox, r_box));
        if (region.empty()) region.Add(At(z_line, r_cross));
        break;
    }
    return !((region & bits_.allows[d_]) - Marked(shape_.target_exclude)).empty();
  }

  static constexpr const ChainShape& shape_ = kShape;
  const BoardBits& bits_;
  unsigned skipped_;
  const FewPlaces& few_;
  std::array<BoardCells, 4> linked_{};  // per unit type the places of d in units with two
  int line_type_ = kUnitRow, cross_type_ = kUnitColumn, view_type_ = kUnitBox;
  int d_ = 0;
  int a_ = 0, b_ = 0, r0_ = 0;
  std::array<int, 6> chain_{};
  std::array<BoardCells, 8> marks_{};  // marks_[k]: the cells with b<k> set
};

// Whether the run of the program with chains of shape kShape removes anything.
template <const ChainShape& kShape>
bool ReplayRemoves(const BoardBits& bits, unsigned skipped) {
  return ChainReplay<kShape>(bits, skipped).Removes();
}

}  // namespace shudu::xchain

#endif  // SHUDU_TECHNIQUES_X_CHAIN_REPLAY_H_
