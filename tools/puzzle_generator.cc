#include "puzzle_generator.h"

#include <array>
#include <utility>
#include <vector>

namespace shudu::tools {

using testing::DigitGrid;
using testing::SolveBruteForce;

int Rng::Below(int bound) {
  // Rejection keeps the draw exactly uniform; a plain modulo would favour small values.
  const std::uint64_t range = static_cast<std::uint64_t>(bound);
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
  std::uint64_t draw;
  do {
    draw = engine_();
  } while (draw >= limit);
  return static_cast<int>(draw % range);
}

namespace {

template <typename T, std::size_t N>
void Shuffle(std::array<T, N>& items, Rng& rng) {
  for (int i = static_cast<int>(N) - 1; i > 0; --i) {
    std::swap(items[i], items[rng.Below(i + 1)]);
  }
}

template <typename T>
void Shuffle(std::vector<T>& items, Rng& rng) {
  for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
    std::swap(items[i], items[rng.Below(i + 1)]);
  }
}

}  // namespace

DigitGrid RandomFullGrid(Rng& rng) {
  // The three boxes on the main diagonal share no row or column, so any fill of them is
  // consistent and always completes; the solver finishes the rest. A random relabelling of the
  // digits afterwards spreads the completion over more grids than the solver's fixed search order
  // would reach on its own.
  DigitGrid seed_board{};
  for (int box : {0, 4, 8}) {
    std::array<int, 9> digits = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    Shuffle(digits, rng);
    for (int i = 0; i < 9; ++i) {
      const int cell = (box / 3) * 27 + (box % 3) * 3 + (i / 3) * 9 + i % 3;
      seed_board[cell] = digits[i];
    }
  }
  const DigitGrid full = SolveBruteForce(seed_board, 1).solution;
  std::array<int, 10> relabel = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::array<int, 9> image = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  Shuffle(image, rng);
  for (int d = 1; d <= 9; ++d) relabel[d] = image[d - 1];
  DigitGrid grid{};
  for (int cell = 0; cell < 81; ++cell) grid[cell] = relabel[full[cell]];
  return grid;
}

DigitGrid RemoveGivens(const DigitGrid& full, Rng& rng, const RemovalOptions& options) {
  // Groups of cells that go together: pairs under a half turn, or single cells.
  std::vector<std::vector<int>> groups;
  if (options.symmetric) {
    for (int cell = 0; cell <= 40; ++cell) {
      if (cell == 40) {
        groups.push_back({40});
      } else {
        groups.push_back({cell, 80 - cell});
      }
    }
  } else {
    for (int cell = 0; cell < 81; ++cell) groups.push_back({cell});
  }
  Shuffle(groups, rng);

  // One pass is enough for minimality: a given that could not go from a larger puzzle cannot go
  // from any puzzle with fewer givens either, since fewer givens never mean fewer solutions.
  DigitGrid puzzle = full;
  int givens = CountGivens(puzzle);
  for (const auto& group : groups) {
    int size = 0;
    for (int cell : group) size += puzzle[cell] != 0 ? 1 : 0;
    if (size == 0) continue;
    if (options.keep_givens > 0 && givens - size < options.keep_givens) continue;
    DigitGrid trial = puzzle;
    for (int cell : group) trial[cell] = 0;
    if (SolveBruteForce(trial).solutions == 1) {
      puzzle = trial;
      givens -= size;
    }
  }
  return puzzle;
}

int CountGivens(const DigitGrid& board) {
  int count = 0;
  for (int digit : board) count += digit != 0 ? 1 : 0;
  return count;
}

bool IsMinimal(const DigitGrid& puzzle) {
  if (SolveBruteForce(puzzle).solutions != 1) return false;
  for (int cell = 0; cell < 81; ++cell) {
    if (puzzle[cell] == 0) continue;
    DigitGrid trial = puzzle;
    trial[cell] = 0;
    if (SolveBruteForce(trial).solutions == 1) return false;
  }
  return true;
}

}  // namespace shudu::tools
