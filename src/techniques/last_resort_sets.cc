// The almost locked sets of the last resort (程序57) and their exits.
//
// An almost locked set (ALS) is N unsolved cells of one unit holding N + 1 digits. Reducing each
// unit's cells of at most five candidates step by step leaves such a set with an "exit": a digit
// confined to one cell of the set (or to two cells of one box). The reduction works on a copy of
// the unit; only the exits found and the set's cells are kept.
#include <array>
#include <bit>
#include <cstdint>
#include <utility>

#include "engine/board_bits.h"
#include "engine/cell_table.h"
#include "engine/unit_geometry.h"
#include "techniques/last_resort.h"

namespace shudu::last_resort {
namespace {

// The index of the lowest set bit, and of the k-th lowest (k = 0, 1, …).
int Lowest(unsigned bits) { return std::countr_zero(bits); }
int NthLowest(unsigned bits, int k) {
  for (; k > 0; --k) bits &= bits - 1;
  return std::countr_zero(bits);
}

// How the reduction of a unit's set ended.
enum class Stop { kA, kB, kC };

// One evaluation of the set: how many digits have a position, and the digits (bit d) with one,
// two or three positions; S1, S2, S3 are these digits in ascending order.
struct Evaluation {
  int digits = 0;
  unsigned one = 0, two = 0, three = 0;
};

// The working copy of one unit: its cells of at most five candidates (placed cells too, b0 = 9),
// by their index 0 … 8 in the unit's record order. Taking a cell out of the set sets all its
// flags and b0 = 9 on the copy only.
struct WorkingSet {
  unsigned copied = 0;                 // the copied cells
  unsigned members = 0;                // copied, unsolved, b0 < 9: the set's cells
  std::array<uint16_t, 10> holders{};  // per digit the copied cells that hold it
  // A digit's positions are the copied cells less its flag total over them. On a clean table
  // that is the number of holders; `odd` marks a table on which it is not, and then `excess`
  // holds per digit the flag total beyond that of the holders' count, over the cells not taken
  // out, and excess_of per cell its part.
  bool odd = false;
  std::array<int, 10> excess{};
  std::array<std::array<int, 10>, 9> excess_of;  // written only when odd

  int Positions(int d) const { return std::popcount(holders[d]) - (odd ? excess[d] : 0); }
  void Remove(int i) {
    const auto keep = static_cast<uint16_t>(~(1u << i));
    for (int d = 1; d <= 9; ++d) holders[d] &= keep;
    members &= keep;
    if (odd) {
      for (int d = 1; d <= 9; ++d) excess[d] -= std::exchange(excess_of[i][d], 0);
    }
  }
  // The first copied cell from index `from` on that holds x and y; -1 if none.
  int CellWithBoth(int x, int y, int from = 0) const {
    const unsigned both = (holders[x] & holders[y]) >> from << from;
    return both == 0 ? -1 : Lowest(both);
  }
  int CellOf(int x, int from = 0) const { return CellWithBoth(x, x, from); }
};

// Finds the sets of the units one at a time, recording what each leaves in `found`.
class SetReduction {
 public:
  SetReduction(const CellTable& cells, SetExits& found) : cells_(cells), found_(found) {}

  // The set of unit u of type t: the unit's cells with at most five candidates, reduced.
  void FindSet(const BoardBits& bits, int t, int u) {
    WorkingSet set;
    set.odd = !bits.clean;
    const std::array<uint8_t, 9>& unit = kUnitGeometry.records[t][u];
    for (int i = 0; i < 9; ++i) {
      const int r = unit[i];
      const unsigned bit = 1u << i;
      if (bits.clean) {
        const unsigned open = bits.open[r];
        if (bits.placed[r] == 0 && std::popcount(open) > 5) continue;
        set.copied |= bit;
        if (open != 0) set.members |= bit;
        for (unsigned left = open; left != 0; left &= left - 1) set.holders[Lowest(left)] |= bit;
        continue;
      }
      const CellRecord& cell = cells_.Record(r + 1);
      if (cell.b[0] <= 3) continue;
      set.copied |= bit;
      if (cell.c[0] == 0 && cell.b[0] < 9) set.members |= bit;
      for (int d = 1; d <= 9; ++d) {
        const bool holds = Holds(cell, d);
        if (holds) set.holders[d] |= bit;
        set.excess_of[i][d] = cell.a[d] - (holds ? 0 : 1);
        set.excess[d] += set.excess_of[i][d];
      }
    }
    if (set.copied != 0) ReduceUnit(set, t, u);
  }

 private:
  static Evaluation Evaluate(const WorkingSet& set) {
    Evaluation e;
    for (int d = 1; d <= 9; ++d) {
      const int positions = set.Positions(d);
      e.digits += positions >= 1;
      e.one |= static_cast<unsigned>(positions == 1) << d;
      e.two |= static_cast<unsigned>(positions == 2) << d;
      e.three |= static_cast<unsigned>(positions == 3) << d;
    }
    return e;
  }

  // Takes cells out of the unit's set until the rest may be an almost locked set, then records
  // that set's exits.
  void ReduceUnit(WorkingSet& set, int t, int u) {
    Evaluation e;
    Stop stop = Stop::kA;
    for (;;) {
      e = Evaluate(set);
      if ((e.one | e.two | e.three) == 0) {
        stop = Stop::kA;
        break;
      }
      const int n1 = std::popcount(e.one), n2 = std::popcount(e.two);
      const int n3 = std::popcount(e.three);
      int out = -1;
      int second = -1;
      if (n1 == 2 && e.digits < 6) {
        out = set.CellWithBoth(Lowest(e.one), NthLowest(e.one, 1));
        if (out < 0) {
          stop = Stop::kB;
          break;
        }
      } else if (n1 == 2 && n2 == 2) {
        // Both digits of S2 in the same two cells: those two cells go together.
        const int x = Lowest(e.two), y = NthLowest(e.two, 1);
        out = set.CellWithBoth(x, y);
        if (out >= 0) second = set.CellWithBoth(x, y, out + 1);
        if (second < 0) out = set.CellOf(Lowest(e.one));
      } else if (n1 == 2) {
        out = set.CellOf(Lowest(e.one));
      } else if (n1 > 2) {
        out = set.CellWithBoth(Lowest(e.one), NthLowest(e.one, 1));
        if (out < 0) out = set.CellOf(Lowest(e.one));
      } else if (n1 == 1) {
        const bool pair_in_one_box =
            n2 == 1 && t != kUnitBox && PositionsInOneBox(set, t, u, Lowest(e.two));
        if (pair_in_one_box) {
          stop = Stop::kC;
          break;
        }
        out = set.CellOf(Lowest(e.one));
      } else if (n2 == 1) {
        out = set.CellOf(Lowest(e.two));
      } else if (n2 == 2) {
        out = set.CellWithBoth(Lowest(e.two), NthLowest(e.two, 1));
        if (out < 0) out = set.CellOf(Lowest(e.two));
      } else if (n2 > 2) {
        const int x = Lowest(e.two);
        for (unsigned others = e.two & (e.two - 1); others != 0 && out < 0; others &= others - 1) {
          out = set.CellWithBoth(x, Lowest(others));
        }
        if (out < 0) out = set.CellOf(x);
      } else if (n3 > 1) {
        out = set.CellWithBoth(Lowest(e.three), NthLowest(e.three, 1));
        if (out < 0) out = set.CellOf(Lowest(e.three));
      } else {
        out = set.CellOf(Lowest(e.three));
      }
      // On a clean table a digit's positions are cells that hold it; a table whose flags say
      // otherwise ends the reduction here.
      if (out < 0) return;
      set.Remove(out);
      if (second >= 0) set.Remove(second);
    }
    RecordSet(set, t, u, e, stop);
  }

  static bool PositionsInOneBox(const WorkingSet& set, int t, int u, int d) {
    const int first = set.CellOf(d);
    if (first < 0) return false;
    const int next = set.CellOf(d, first + 1);
    const std::array<uint8_t, 9>& unit = kUnitGeometry.records[t][u];
    return next >= 0 && UnitOf(kUnitBox, unit[next]) == UnitOf(kUnitBox, unit[first]);
  }

  void RecordSet(const WorkingSet& set, int t, int u, const Evaluation& e, Stop stop) {
    if (e.digits - 1 != std::popcount(set.members)) return;
    // After stop A no digit has one, two or three positions, so the set has no digit confined to
    // one cell: it records no exits (none from an earlier evaluation either).
    if (stop == Stop::kA) return;
    const std::array<uint8_t, 9>& unit = kUnitGeometry.records[t][u];
    SetText& text = found_.sets[t][u];
    for (unsigned left = set.members; left != 0; left &= left - 1) {
      text.Add(CodeOfRecord(unit[Lowest(left)] + 1));
    }
    const auto add_exit = [&](int i, int digit) {
      if (i < 0) return;
      found_.exits[t].Add(unit[i]);
      found_.exit_digit[t][unit[i]] = static_cast<uint8_t>(digit);
    };
    add_exit(set.CellOf(Lowest(e.one)), Lowest(e.one));
    if (stop == Stop::kB) {
      add_exit(set.CellOf(NthLowest(e.one, 1)), NthLowest(e.one, 1));
    } else if (stop == Stop::kC) {
      const int d = Lowest(e.two);
      const int one = set.CellOf(d);
      add_exit(one, d);
      if (one >= 0) add_exit(set.CellOf(d, one + 1), d);
    }
  }

  const CellTable& cells_;
  SetExits& found_;
};

}  // namespace

void FindSets(const BoardBits& bits, const CellTable& cells, SetExits& found) {
  SetReduction reduction(cells, found);
  for (int t = kUnitBox; t <= kUnitColumn; ++t) {
    for (int u = 1; u <= 9; ++u) reduction.FindSet(bits, t, u);
  }
  for (int r = 0; r < 81; ++r) {
    found.exit_types[r] =
        static_cast<uint8_t>(found.exits[kUnitBox].Has(r) + found.exits[kUnitRow].Has(r) +
                             found.exits[kUnitColumn].Has(r));
  }
}

}  // namespace shudu::last_resort
