#include "library/puzzle_check.h"

#include <array>
#include <bit>
#include <cstdint>
#include <utility>

namespace shudu {

namespace {

constexpr uint16_t kAllDigits = 0x3FE;  // bits 1 … 9

// Depth-first search over the empty cells, always branching on the cell with the fewest
// digits left; `found` stops at two.
class SolutionCounter {
 public:
  explicit SolutionCounter(const PuzzleValues& values) {
    for (int i = 0; i < 81; ++i) {
      const int d = values[i];
      if (d == 0) continue;
      const uint16_t bit = static_cast<uint16_t>(1u << d);
      if (((rows_[Row(i)] | columns_[Column(i)] | boxes_[Box(i)]) & bit) != 0) {
        clash_ = true;
        return;
      }
      Place(i, bit);
    }
    for (int i = 0; i < 81; ++i) {
      if (values[i] == 0) empty_[empty_count_++] = static_cast<uint8_t>(i);
    }
  }

  int Count() {
    if (clash_) return 0;
    Search(0);
    return found_;
  }

 private:
  static int Row(int i) { return i / 9; }
  static int Column(int i) { return i % 9; }
  static int Box(int i) { return i / 27 * 3 + i % 9 / 3; }

  uint16_t Free(int i) const {
    return static_cast<uint16_t>(kAllDigits &
                                 ~(rows_[Row(i)] | columns_[Column(i)] | boxes_[Box(i)]));
  }
  void Place(int i, uint16_t bit) {
    rows_[Row(i)] |= bit;
    columns_[Column(i)] |= bit;
    boxes_[Box(i)] |= bit;
  }
  void Lift(int i, uint16_t bit) {
    rows_[Row(i)] &= static_cast<uint16_t>(~bit);
    columns_[Column(i)] &= static_cast<uint16_t>(~bit);
    boxes_[Box(i)] &= static_cast<uint16_t>(~bit);
  }

  void Search(int depth) {
    if (depth == empty_count_) {
      ++found_;
      return;
    }
    // Bring the most constrained cell to this depth.
    int best = depth;
    int best_count = 10;
    for (int k = depth; k < empty_count_; ++k) {
      const int count = std::popcount(Free(empty_[k]));
      if (count < best_count) {
        best = k;
        best_count = count;
        if (count <= 1) break;
      }
    }
    if (best_count == 0) return;
    std::swap(empty_[depth], empty_[best]);
    const int cell = empty_[depth];
    for (uint16_t free = Free(cell); free != 0 && found_ < 2; free &= free - 1) {
      const uint16_t bit = free & static_cast<uint16_t>(-free);
      Place(cell, bit);
      Search(depth + 1);
      Lift(cell, bit);
    }
    std::swap(empty_[depth], empty_[best]);
  }

  std::array<uint16_t, 9> rows_{}, columns_{}, boxes_{};
  std::array<uint8_t, 81> empty_{};
  int empty_count_ = 0;
  int found_ = 0;
  bool clash_ = false;
};

int UnitOf(int type, int i) {
  const int row = i / 9 + 1, column = i % 9 + 1;
  if (type == 1) return BoxOf(row, column);
  return type == 2 ? row : column;
}

constexpr const char* kUnitWord[4] = {"", "宫", "行", "列"};
constexpr const char* kUnitEnglish[4] = {"", "box", "row", "column"};

}  // namespace

int CountSolutions(const PuzzleValues& values) { return SolutionCounter(values).Count(); }

PuzzleCheck CheckPuzzle(const PuzzleValues& values) {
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
