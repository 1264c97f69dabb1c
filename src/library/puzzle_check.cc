#include "library/puzzle_check.h"

#include <array>
#include <bit>
#include <cstdint>

#include "engine/board_bits.h"
#include "engine/candidate_index.h"

namespace shudu {

namespace {

// The 27 units as cell sets (boxes, rows, columns) and, per cell, the units it lies in.
struct Units {
  std::array<BoardCells, 27> cells{};
  std::array<uint32_t, 81> of{};  // bit k for unit k
};

constexpr Units MakeUnits() {
  Units u{};
  for (int t = kUnitBox; t <= kUnitColumn; ++t) {
    for (int n = 1; n <= 9; ++n) u.cells[9 * (t - 1) + n - 1] = kUnitCells[t][n];
  }
  for (int k = 0; k < 27; ++k) {
    for (int r = 0; r < 81; ++r) {
      if (u.cells[k].Has(r)) u.of[r] |= uint32_t{1} << k;
    }
  }
  return u;
}
constexpr Units kUnits = MakeUnits();
constexpr uint32_t kAllUnits = (uint32_t{1} << 27) - 1;

// The search state: per digit the cells that may still take it and the units that hold it, and
// the cells still open; copied at each branch.
struct Grid {
  std::array<BoardCells, 10> allows{};
  std::array<uint32_t, 10> placed_in{};
  BoardCells open;
};

// Depth-first search with naked and hidden singles at every node, branching on an open cell with
// the fewest candidates; stops at the second solution.
class SolutionCounter {
 public:
  int Count(const PuzzleValues& values) {
    Grid grid;
    grid.open = {~uint64_t{0}, (uint64_t{1} << 17) - 1};
    for (int d = 1; d <= 9; ++d) grid.allows[d] = grid.open;
    for (int i = 0; i < 81; ++i) {
      if (values[i] == 0) continue;
      if (!grid.allows[values[i]].Has(i)) return 0;
      Place(grid, i, values[i]);
    }
    Search(grid);
    return found_;
  }

 private:
  // Places d in cell i: no other digit there, no d among its peers.
  static void Place(Grid& g, int i, int d) {
    for (int e = 1; e <= 9; ++e) g.allows[e].Remove(i);
    g.allows[d] = g.allows[d] - kPeers[i];
    g.placed_in[d] |= kUnits.of[i];
    g.open.Remove(i);
  }

  // Naked and hidden singles until none is left; false on a contradiction.
  static bool Simplify(Grid& g) {
    for (;;) {
      // Per open cell: whether it has one candidate or more, and two or more.
      BoardCells some, several;
      for (int d = 1; d <= 9; ++d) {
        several = several | (some & g.allows[d]);
        some = some | g.allows[d];
      }
      if (!(g.open - some).empty()) return false;  // an open cell without candidates
      BoardCells single = some - several;
      bool changed = !single.empty();
      while (!single.empty()) {
        const int i = single.First();
        single.Remove(i);
        int d = 1;
        while (d <= 9 && !g.allows[d].Has(i)) ++d;
        if (d > 9) return false;  // a single placed before took its one candidate
        Place(g, i, d);
      }
      // Hidden singles: a digit with one place in a unit that does not hold it yet.
      for (int d = 1; d <= 9; ++d) {
        for (uint32_t free = kAllUnits & ~g.placed_in[d]; free != 0; free &= free - 1) {
          const int k = std::countr_zero(free);
          if ((g.placed_in[d] >> k) & 1u) continue;  // placed there by this pass
          const BoardCells places = g.allows[d] & kUnits.cells[k];
          const int count = places.Count();
          if (count == 0) return false;
          if (count == 1) {
            Place(g, places.First(), d);
            changed = true;
          }
        }
      }
      if (!changed) return true;
    }
  }

  void Search(Grid& g) {
    if (!Simplify(g)) return;
    if (g.open.empty()) {
      ++found_;
      return;
    }
    // An open cell with exactly two candidates if there is one, else the one with the fewest.
    BoardCells some, two, three;
    for (int d = 1; d <= 9; ++d) {
      three = three | (two & g.allows[d]);
      two = two | (some & g.allows[d]);
      some = some | g.allows[d];
    }
    int best = -1;
    const BoardCells pairs = two - three;
    if (!pairs.empty()) {
      best = pairs.First();
    } else {
      int best_count = 10;
      for (BoardCells rest = g.open; !rest.empty();) {
        const int i = rest.First();
        rest.Remove(i);
        int count = 0;
        for (int d = 1; d <= 9; ++d) count += g.allows[d].Has(i);
        if (count < best_count) {
          best = i;
          best_count = count;
        }
      }
    }
    for (int d = 1; d <= 9 && found_ < 2; ++d) {
      if (!g.allows[d].Has(best)) continue;
      Grid next = g;
      Place(next, best, d);
      Search(next);
    }
  }

  int found_ = 0;
};

int UnitOf(int type, int i) {
  const int row = i / 9 + 1, column = i % 9 + 1;
  if (type == 1) return BoxOf(row, column);
  return type == 2 ? row : column;
}

constexpr const char* kUnitWord[4] = {"", "宫", "行", "列"};
constexpr const char* kUnitEnglish[4] = {"", "box", "row", "column"};

}  // namespace

int CountSolutions(const PuzzleValues& values) { return SolutionCounter().Count(values); }

PuzzleCheck CheckPuzzle(const PuzzleValues& values) {
  for (int i = 0; i < 81; ++i) {
    if (values[i] < 0 || values[i] > 9) {
      PuzzleCheck bad;
      bad.problem = PuzzleCheck::Problem::kBadValue;
      bad.cell = i;
      bad.value = values[i];
      return bad;
    }
  }
  PuzzleCheck check;
  // seen[type][unit][digit], filled cell by cell in record order; each cell is held against its
  // row, then its column, then its box, so the first clash found is the one reported.
  bool seen[4][10][10] = {};
  for (int i = 0; i < 81; ++i) {
    const int d = values[i];
    if (d < 1 || d > 9) continue;
    for (int type : {2, 3, 1}) {
      const int unit = UnitOf(type, i);
      if (seen[type][unit][d]) {
        check.problem = PuzzleCheck::Problem::kRepeatedDigit;
        check.unit_type = type;
        check.unit = unit;
        check.digit = d;
        return check;
      }
      seen[type][unit][d] = true;
    }
  }
  check.solutions = CountSolutions(values);
  if (check.solutions == 0) check.problem = PuzzleCheck::Problem::kNoSolution;
  if (check.solutions > 1) check.problem = PuzzleCheck::Problem::kSeveralSolutions;
  return check;
}

std::string ProblemText(const PuzzleCheck& check) {
  switch (check.problem) {
    case PuzzleCheck::Problem::kNone:
      return {};
    case PuzzleCheck::Problem::kBadValue:
      return "第" + std::to_string(check.cell / 9 + 1) + "行第" +
             std::to_string(check.cell % 9 + 1) + "列的数值" + std::to_string(check.value) +
             "不在0到9之间";
    case PuzzleCheck::Problem::kRepeatedDigit:
      return "第" + std::to_string(check.unit) + kUnitWord[check.unit_type] + "有两个" +
             std::to_string(check.digit);
    case PuzzleCheck::Problem::kNoSolution:
      return "此题无解";
    case PuzzleCheck::Problem::kSeveralSolutions:
      return "此题不止一个解";
  }
  return {};
}

std::string RefusalText(const PuzzleCheck& check) {
  return check.ok() ? std::string() : ProblemText(check) + "，不能保存。";
}

std::string RefusalReason(const PuzzleCheck& check) {
  switch (check.problem) {
    case PuzzleCheck::Problem::kNone:
      return {};
    case PuzzleCheck::Problem::kBadValue:
      return "cell r" + std::to_string(check.cell / 9 + 1) + "c" +
             std::to_string(check.cell % 9 + 1) + " holds " + std::to_string(check.value) +
             ", not 0-9";
    case PuzzleCheck::Problem::kRepeatedDigit:
      return "digit " + std::to_string(check.digit) + " twice in " + kUnitEnglish[check.unit_type] +
             " " + std::to_string(check.unit);
    case PuzzleCheck::Problem::kNoSolution:
      return "no solution";
    case PuzzleCheck::Problem::kSeveralSolutions:
      return "more than one solution";
  }
  return {};
}

}  // namespace shudu
