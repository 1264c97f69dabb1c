// 程序15, naked pairs, triples and quads. 程序16 (hidden subsets) is in subsets_hidden.cc.
//
// Per unit, the cells with two or three candidates (the group) are copied and narrowed by
// pruning: a cell holding a digit that no other group cell holds is set aside, and a rule on
// pairs sets aside further cells of big groups. Whatever the pruning did, the test at the end is
// exact: when the cells left hold exactly as many digits as there are cells, they are a naked
// subset, and those digits leave the unit's other cells.
#include <array>
#include <bit>
#include <cstdint>

#include "engine/board_bits.h"
#include "engine/finding.h"
#include "engine/skip_memo.h"
#include "techniques/bit_runs.h"
#include "techniques/programs.h"

namespace shudu {
namespace {

// b0 of a group cell with two or three candidates.
constexpr int kTwo = 7;
constexpr int kThree = 6;

// Taking a cell out of the working copy closes all its digits, so no digit search finds it any
// more and it stops counting as remaining (b0 < 8); b6 tells it apart from a real cell.
void RemoveFromGroup(NumericFields& r) {
  for (int d = 1; d <= 9; ++d) r.a[d] = 1;
  r.b[0] = 9;
  r.b[6] = 1;
}

bool Remaining(const NumericFields& r) { return r.b[0] < 8; }

// The working copy: the group cells of the unit-key view, in its order. It keeps only the
// numeric fields; its texts would never be read, and copying them was most of the program's
// time.
using GroupCopy = Table<NumericFields>;

GroupCopy CopyGroupView(const CellTable& cells) {
  int n = 0;
  cells.ForEachVisible([&n](const CellRecord&) { ++n; });
  GroupCopy copy(n);
  int i = 0;
  cells.ForEachVisible([&](const CellRecord& r) { copy.Record(++i) = r; });
  copy.Reopen();
  return copy;
}

// The group of one unit in the working copy: its totals and what is derived from them.
struct Group {
  int t = 0;     // UnitType
  int u = 0;     // unit number
  int size = 0;  // g: group cells, removed ones included (sum of b7)
  NumericFields sums;
  int remaining = 0;        // r
  int remaining_pairs = 0;  // r2

  // Remaining group cells that allow d: removed cells have every flag at 1.
  int Allowing(int d) const { return size - sums.a[d]; }
  int DigitMask() const {
    int mask = 0;
    for (int d = 1; d <= 9; ++d) {
      if (Allowing(d) > 0) mask |= 1 << d;
    }
    return mask;
  }
};

int Bits(int mask) { return std::popcount(static_cast<unsigned>(mask)); }

// The totals of the copy's cells of unit u, with the counts of remaining cells (r) and of
// remaining cells with two candidates (r2) taken in the same walk.
void TotalGroup(GroupCopy& copy, Group& group) {
  group.sums = NumericFields{};
  group.remaining = 0;
  group.remaining_pairs = 0;
  for (bool more = copy.FirstMatch(UnitKey(group.t), group.u); more; more = copy.NextMatch()) {
    const NumericFields& r = copy.Cur();
    for (int d = 1; d <= 9; ++d) group.sums.a[d] += r.a[d];
    group.sums.b[0] += r.b[0];
    if (Remaining(r)) ++group.remaining;
    if (r.b[0] == kTwo) ++group.remaining_pairs;
  }
}

// A digit with one remaining place in the group takes that cell out, pass after pass.
void FirstPruning(GroupCopy& copy, Group& group) {
  for (bool removed = true; removed;) {
    removed = false;
    for (int d = 1; d <= 9; ++d) {
      if (group.Allowing(d) != 1) continue;  // totals of the start of the pass
      if (copy.FirstMatch(UnitKey(group.t), group.u,
                          [d](const NumericFields& r) { return r.a[d] == 0; })) {
        RemoveFromGroup(*copy.Mut());
        removed = true;
      }
    }
    TotalGroup(copy, group);
  }
}

enum class Decision { kNone, kKeep, kDrop };

// Keeping the b4-marked cells takes every other cell of the unit out; dropping takes them out.
void Apply(GroupCopy& copy, const Group& group, Decision decision) {
  if (decision == Decision::kNone) return;
  const int t = group.t;
  const int u = group.u;
  const int out_mark = decision == Decision::kKeep ? 0 : 1;
  copy.SetAll(
      [](NumericFields& r) { RemoveFromGroup(r); },
      [t, u, out_mark](const NumericFields& r) { return r.c[t] == u && r.b[4] == out_mark; });
}

// For groups too big to be a subset themselves: for each digit with exactly two places
// A, B (by the totals after the first pruning), keep A and B when B is the pair {d, e} with e
// A's largest other digit, else drop them.
//
// Left open: when A or B has already gone, the cell still found is marked b4 = 1 before the
// previous digit's decision is applied again, so "with the current marks" includes it.
void SecondPruning(GroupCopy& copy, const Group& group) {
  const Field key = UnitKey(group.t);
  Decision last = Decision::kNone;
  for (int d = 1; d <= 9; ++d) {
    if (group.Allowing(d) != 2) continue;
    auto allows_d = [d](const NumericFields& r) { return r.a[d] == 0; };
    NumericFields* a = copy.FirstMatch(key, group.u, allows_d) ? copy.Mut() : nullptr;
    if (a != nullptr) a->b[4] = 1;
    NumericFields* b = (a != nullptr && copy.NextMatch()) ? copy.Mut() : nullptr;
    if (b != nullptr) b->b[4] = 1;
    if (a != nullptr && b != nullptr) {
      if (b->b[0] == kTwo) {
        int e = 0;
        for (int x = 9; x >= 1 && e == 0; --x) {
          if (x != d && a->a[x] == 0) e = x;
        }
        last = (e > 0 && b->a[e] == 0) ? Decision::kKeep : Decision::kDrop;
      } else {
        last = Decision::kDrop;
      }
    }
    Apply(copy, group, last);
  }
}

// Unit u: prune the copy's group, then test it for a subset.
void ExamineUnit(CellTable& cells, GroupCopy& copy, Group& group, SlotCounter& slots) {
  const int t = group.t;
  const int u = group.u;
  TotalGroup(copy, group);
  FirstPruning(copy, group);

  if (group.remaining > 4 && group.remaining_pairs < 4) {
    SecondPruning(copy, group);
    TotalGroup(copy, group);
  }
  const int digits = group.DigitMask();
  const int n = Bits(digits);
  if (!(n > 1 && n == group.remaining && n < 5)) return;
  const int placed =
      cells.CountWhere([t, u](const CellRecord& r) { return r.c[t] == u && r.c[0] > 0; });
  if (group.remaining + placed >= 9) return;

  // The pattern in the copy's order, row-major within the unit.
  PatternList pattern;
  for (bool more = copy.FirstMatch(UnitKey(t), u, Remaining); more; more = copy.NextMatch()) {
    const int code = copy.Cur().a[0];
    pattern.Add(code);
    cells.GoToRecord(RecordOfCode(code));
    cells.Set([](CellRecord& r) { r.b[5] = 1; });
  }
  for (bool more = cells.FirstMatch(UnitKey(t), u, [](const CellRecord& r) { return r.b[5] == 0; });
       more; more = cells.NextMatch()) {
    for (int d = 1; d <= 9; ++d) {
      if (digits & (1 << d)) slots.RemoveAtCurrent(cells, d, pattern, SlotWrite::kAppend);
    }
  }
  slots.EndPattern();
  cells.SetAll([](CellRecord& r) { r.b[5] = 0; });
}

// The same search of one unit on bits: the candidates of its cells in record order (bit d for
// digit d), 0 for a cell outside the group, and the group's cells `left` (bit k for the unit's
// k-th cell). Returns the cells of the subset the same way, 0 when there is none, and its digits
// in `digits`.
unsigned NakedSubsetOfUnit(const uint16_t* masks, unsigned left, unsigned& digits) {
  // The digits held by exactly one cell of `left`, by exactly two, and by three or more.
  auto count_digits = [&](unsigned& once, unsigned& twice, unsigned& more) {
    once = twice = more = 0;
    for (int k = 0; k < 9; ++k) {
      const unsigned m = masks[k] & (0u - ((left >> k) & 1u));
      more |= twice & m;
      twice |= once & m;
      once |= m;
    }
    once &= ~twice;
    twice &= ~more;
  };
  unsigned once = 0, twice = 0, more = 0;
  // The first pruning, pass by pass: every cell holding a digit no other cell holds goes.
  for (;;) {
    count_digits(once, twice, more);
    if (once == 0) break;
    unsigned gone = 0;
    for (int k = 0; k < 9; ++k) gone |= static_cast<unsigned>((masks[k] & once) != 0) << k;
    left &= ~gone;
  }
  if (left == 0) return 0;
  int pairs = 0;
  for (unsigned w = left; w != 0; w &= w - 1) pairs += Bits(masks[std::countr_zero(w)]) == 2;
  if (Bits(left) > 4 && pairs < 4) {
    // The second pruning on the digits with two places after the first; `marked` is b4.
    unsigned marked = 0;
    Decision last = Decision::kNone;
    for (unsigned w = twice; w != 0; w &= w - 1) {
      const int d = std::countr_zero(w);
      int a = -1, b = -1;
      for (unsigned x = left; x != 0; x &= x - 1) {
        const int i = std::countr_zero(x);
        if (((masks[i] >> d) & 1u) == 0) continue;
        if (a < 0) {
          a = i;
        } else {
          b = i;
          break;
        }
      }
      if (a >= 0) marked |= 1u << a;
      if (b >= 0) {
        marked |= 1u << b;
        const unsigned others = masks[a] & ~(1u << d);
        const int e = std::bit_width(others) - 1;
        last = Bits(masks[b]) == 2 && ((masks[b] >> e) & 1u) ? Decision::kKeep : Decision::kDrop;
      }
      if (last == Decision::kKeep) left &= marked;
      if (last == Decision::kDrop) left &= ~marked;
    }
  }
  digits = 0;
  for (unsigned w = left; w != 0; w &= w - 1) digits |= masks[std::countr_zero(w)];
  const int n = Bits(static_cast<int>(digits));
  return n > 1 && n == Bits(static_cast<int>(left)) && n < 5 ? left : 0;
}

// Unit u of type t in the run on bits: whether its search removed anything.
bool ExamineUnitBits(UnitRunOnBits& run, int t, int u) {
  const std::array<uint8_t, 9>& records = kUnitGeometry.records[t][u];
  // The group: the cells with two or three candidates.
  uint16_t masks[9];
  unsigned group = 0;
  for (int k = 0; k < 9; ++k) {
    const uint16_t m = run.open(records[k]);
    const bool in_group = static_cast<unsigned>(std::popcount(m) - 2) <= 1u;
    masks[k] = in_group ? m : 0;
    group |= static_cast<unsigned>(in_group) << k;
  }
  if (std::popcount(group) < 2) return false;
  if (run.Skip(t, u)) return false;
  unsigned digits = 0;
  const unsigned subset = NakedSubsetOfUnit(masks, group, digits);
  if (subset == 0) return false;
  if (std::popcount(subset) + (kUnitCells[t][u] - run.bits().empty).Count() >= 9) return false;
  return run.Remove(t, u, subset, ~subset & 0x1FFu, digits);
}

// The run on bits (bit_runs.h), unit by unit in the order of the table walk. A unit's search reads
// only its own cells, which the earlier units of the same type leave alone, so the group the walk
// copies when the type begins is the unit's cells with two or three candidates now.
void NakedSubsetsOnBits(Board& board, const BoardBits& bits) {
  static thread_local FruitlessUnits fruitless;
  UnitRunOnBits run(board, bits, 15, fruitless);
  run.Run([&run](int t, int u) { return ExamineUnitBits(run, t, u); });
}

}  // namespace

void NakedSubsets(Board& board) {
  const StartBits bits(board);
  if (BitRunFits(board, *bits, {4, 5, 6, 7})) {
    NakedSubsetsOnBits(board, *bits);
    board.cells.Reopen();
    PassedOver(board);
    return;
  }
  CellTable& cells = board.cells;
  SlotCounter slots;
  // A unit's search reads and changes only that unit's cells: the units whose cells are as they
  // were at a search that gave nothing are passed over.
  UnitSkips skips(board, 15);
  for (int t = kUnitBox; t <= kUnitColumn; ++t) {
    const Field key = UnitKey(t);
    cells.Reopen();
    cells.SetAll([](CellRecord& r) {
      r.b[7] = 1;
      r.b[6] = r.b[5] = r.b[4] = 0;
    });
    cells.OrderBy(key, [](const CellRecord& r) { return r.b[0] == kThree || r.b[0] == kTwo; });
    // One copy per unit type is enough: a unit's eliminations never reach another unit of the
    // same type, so the copy stays true for the units after it.
    GroupCopy copy = CopyGroupView(cells);
    const TotalsTable totals = cells.UnitTotals(key);
    // The eliminations walk the unit in record order over every cell, placed ones included.
    cells.Reopen();
    copy.OrderBy(key);  // the copy already is in key order; the view makes unit searches short
    // The totals rows come in ascending unit order and each is examined once.
    for (int row = 1; row <= totals.size(); ++row) {
      const NumericFields& sums = totals.Record(row);
      Group group;
      group.t = t;
      group.size = sums.b[7];
      if (group.size < 2) continue;
      group.u = FieldValue(sums, key) / group.size;
      if (skips.Skip(t, group.u)) continue;
      ExamineUnit(cells, copy, group, slots);
    }
  }
  cells.Reopen();
  cells.SetAll([](CellRecord& r) { r.b[7] = 0; });
  skips.Finish();
}

}  // namespace shudu
