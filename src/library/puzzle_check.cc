#include "library/puzzle_check.h"

#include <array>
#include <bit>
#include <cstdint>

namespace shudu {

namespace {

constexpr uint16_t kAllDigits = 0x3FE;  // bits 1 … 9

// Cells of the 27 units (rows, columns, boxes) and the 20 peers of every cell.
struct Geometry {
  std::array<std::array<uint8_t, 9>, 27> units{};
  std::array<std::array<uint8_t, 20>, 81> peers{};

  Geometry() {
    for (int i = 0; i < 81; ++i) {
      const int row = i / 9, column = i % 9, box = row / 3 * 3 + column / 3;
      units[row][column] = static_cast<uint8_t>(i);
      units[9 + column][row] = static_cast<uint8_t>(i);
      units[18 + box][row % 3 * 3 + column % 3] = static_cast<uint8_t>(i);
    }
    for (int i = 0; i < 81; ++i) {
      int n = 0;
      for (int j = 0; j < 81; ++j) {
        const bool same_row = i / 9 == j / 9, same_column = i % 9 == j % 9;
        const bool same_box = i / 27 == j / 27 && i % 9 / 3 == j % 9 / 3;
        if (j != i && (same_row || same_column || same_box))
          peers[i][n++] = static_cast<uint8_t>(j);
      }
    }
  }
};

const Geometry& Cells() {
  static const Geometry geometry;
  return geometry;
}

// Candidates of every cell, with the placed cells known; copied at each branch.
struct Grid {
  std::array<uint16_t, 81> candidates;
  std::array<uint8_t, 81> digit{};
  int open = 81;
};

// Depth-first search with naked and hidden singles at every node, branching on the open cell
// with the fewest candidates; stops at the second solution.
class SolutionCounter {
 public:
  int Count(const PuzzleValues& values) {
    Grid grid;
    grid.candidates.fill(kAllDigits);
    for (int i = 0; i < 81; ++i) {
      if (values[i] == 0) continue;
      const uint16_t bit = static_cast<uint16_t>(1u << values[i]);
      if ((grid.candidates[i] & bit) == 0 || !Place(grid, i, values[i])) return 0;
    }
    Search(grid);
    return found_;
  }

 private:
  // Places d in cell i and takes d from its peers; false on a contradiction.
  bool Place(Grid& g, int i, int d) {
    if (g.digit[i] != 0) return g.digit[i] == d;
    const uint16_t bit = static_cast<uint16_t>(1u << d);
    if ((g.candidates[i] & bit) == 0) return false;
    g.digit[i] = static_cast<uint8_t>(d);
    g.candidates[i] = bit;
    --g.open;
    for (uint8_t j : Cells().peers[i]) {
      if ((g.candidates[j] & bit) == 0) continue;
      if (g.digit[j] != 0) return false;
      g.candidates[j] = static_cast<uint16_t>(g.candidates[j] & ~bit);
      if (g.candidates[j] == 0) return false;
    }
    return true;
  }

  // Naked and hidden singles until none is left; false on a contradiction.
  bool Simplify(Grid& g) {
    for (bool changed = true; changed;) {
      changed = false;
      for (int i = 0; i < 81; ++i) {
        if (g.digit[i] == 0 && std::has_single_bit(g.candidates[i])) {
          if (!Place(g, i, std::countr_zero(g.candidates[i]))) return false;
          changed = true;
        }
      }
      for (const auto& unit : Cells().units) {
        uint16_t once = 0, twice = 0, placed = 0;
        for (uint8_t i : unit) {
          if (g.digit[i] != 0) {
            placed |= g.candidates[i];
            continue;
          }
          twice |= static_cast<uint16_t>(once & g.candidates[i]);
          once |= g.candidates[i];
        }
        if ((once | placed) != kAllDigits) return false;
        for (uint16_t single = static_cast<uint16_t>(once & ~twice & ~placed); single != 0;
             single &= static_cast<uint16_t>(single - 1)) {
          const int d = std::countr_zero(single);
          for (uint8_t i : unit) {
            if (g.digit[i] == 0 && (g.candidates[i] & (1u << d)) != 0) {
              if (!Place(g, i, d)) return false;
              changed = true;
              break;
            }
          }
        }
      }
    }
    return true;
  }

  void Search(Grid& g) {
    if (!Simplify(g)) return;
    if (g.open == 0) {
      ++found_;
      return;
    }
    int best = -1, best_count = 10;
    for (int i = 0; i < 81; ++i) {
      if (g.digit[i] != 0) continue;
      const int count = std::popcount(g.candidates[i]);
      if (count < best_count) {
        best = i;
        best_count = count;
        if (count == 2) break;
      }
    }
    for (uint16_t free = g.candidates[best]; free != 0 && found_ < 2;
         free &= static_cast<uint16_t>(free - 1)) {
      Grid next = g;
      if (Place(next, best, std::countr_zero(free))) Search(next);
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
