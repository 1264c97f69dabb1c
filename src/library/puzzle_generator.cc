#include "library/puzzle_generator.h"

#include <array>
#include <bit>
#include <utility>
#include <vector>

#include "library/puzzle_check.h"

namespace shudu {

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

std::uint64_t TrySeed(std::uint64_t seed, std::uint64_t index) {
  // Two rounds of the splitmix64 finaliser: neighbouring seeds and indexes land far apart.
  auto mix = [](std::uint64_t z) {
    z += 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  };
  return mix(mix(seed) ^ index);
}

namespace {

// Fisher-Yates from the back, one draw per place: the draws are part of the generator's stream.
template <typename Items>
void Shuffle(Items& items, Rng& rng) {
  for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
    std::swap(items[i], items[rng.Below(i + 1)]);
  }
}

// The first completion of a consistent partial grid in a fixed search order: branch on the first
// open cell (row-major) with the fewest free digits, try digits upward. The order is part of the
// generator's stream: the recorded data sets depend on it.
class Completion {
 public:
  explicit Completion(const PuzzleValues& board) : board_(board) {
    for (int cell = 0; cell < 81; ++cell) {
      if (board_[cell] == 0) {
        empty_[empty_count_++] = cell;
      } else {
        Mark(cell, Bit(board_[cell]));
      }
    }
  }

  bool Run() { return Recurse(0); }
  const PuzzleValues& board() const { return board_; }

 private:
  static constexpr std::uint16_t kAllDigits = 0x1FF;  // bit d - 1 stands for digit d
  static std::uint16_t Bit(int digit) { return static_cast<std::uint16_t>(1u << (digit - 1)); }
  static int BoxOf(int cell) { return (cell / 27) * 3 + (cell % 9) / 3; }

  std::uint16_t Used(int cell) const {
    return rows_[cell / 9] | columns_[cell % 9] | boxes_[BoxOf(cell)];
  }
  void Mark(int cell, std::uint16_t bit) {
    rows_[cell / 9] |= bit;
    columns_[cell % 9] |= bit;
    boxes_[BoxOf(cell)] |= bit;
  }
  void Unmark(int cell, std::uint16_t bit) {
    rows_[cell / 9] &= static_cast<std::uint16_t>(~bit);
    columns_[cell % 9] &= static_cast<std::uint16_t>(~bit);
    boxes_[BoxOf(cell)] &= static_cast<std::uint16_t>(~bit);
  }

  // empty_[0 .. filled) are placed; true once the board is full (the board then keeps it).
  bool Recurse(int filled) {
    if (filled == empty_count_) return true;
    int best = filled;
    std::uint16_t best_free = 0;
    int best_count = 10;
    for (int i = filled; i < empty_count_; ++i) {
      const std::uint16_t free = kAllDigits & static_cast<std::uint16_t>(~Used(empty_[i]));
      const int count = std::popcount(free);
      if (count < best_count) {
        best = i;
        best_free = free;
        best_count = count;
        if (count <= 1) break;
      }
    }
    if (best_count == 0) return false;
    std::swap(empty_[filled], empty_[best]);
    const int cell = empty_[filled];
    for (std::uint16_t free = best_free; free != 0; free &= free - 1) {
      const std::uint16_t bit = free & -free;
      Mark(cell, bit);
      board_[cell] = std::countr_zero(bit) + 1;
      if (Recurse(filled + 1)) return true;
      Unmark(cell, bit);
      board_[cell] = 0;
    }
    std::swap(empty_[filled], empty_[best]);
    return false;
  }

  PuzzleValues board_;
  std::array<int, 81> empty_{};
  int empty_count_ = 0;
  std::array<std::uint16_t, 9> rows_{};
  std::array<std::uint16_t, 9> columns_{};
  std::array<std::uint16_t, 9> boxes_{};
};

}  // namespace

PuzzleValues RandomFullGrid(Rng& rng) {
  // The three boxes on the main diagonal share no row or column, so any fill of them is
  // consistent and always completes; the search finishes the rest. A random relabelling of the
  // digits afterwards spreads the completion over more grids than the fixed search order would
  // reach on its own.
  PuzzleValues seed_board{};
  for (int box : {0, 4, 8}) {
    std::array<int, 9> digits = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    Shuffle(digits, rng);
    for (int i = 0; i < 9; ++i) {
      const int cell = (box / 3) * 27 + (box % 3) * 3 + (i / 3) * 9 + i % 3;
      seed_board[cell] = digits[i];
    }
  }
  Completion completion(seed_board);
  completion.Run();
  const PuzzleValues& full = completion.board();
  std::array<int, 10> relabel = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::array<int, 9> image = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  Shuffle(image, rng);
  for (int d = 1; d <= 9; ++d) relabel[d] = image[d - 1];
  PuzzleValues grid{};
  for (int cell = 0; cell < 81; ++cell) grid[cell] = relabel[full[cell]];
  return grid;
}

PuzzleValues RemoveGivens(const PuzzleValues& full, Rng& rng, const RemovalOptions& options) {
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
  PuzzleValues puzzle = full;
  int givens = CountGivens(puzzle);
  for (const auto& group : groups) {
    int size = 0;
    for (int cell : group) size += puzzle[cell] != 0 ? 1 : 0;
    if (size == 0) continue;
    if (options.keep_givens > 0 && givens - size < options.keep_givens) continue;
    PuzzleValues trial = puzzle;
    for (int cell : group) trial[cell] = 0;
    if (CountSolutions(trial) == 1) {
      puzzle = trial;
      givens -= size;
    }
  }
  return puzzle;
}

PuzzleValues RandomMinimalPuzzle(Rng& rng) {
  const PuzzleValues full = RandomFullGrid(rng);
  return RemoveGivens(full, rng, {});
}

int CountGivens(const PuzzleValues& board) {
  int count = 0;
  for (int digit : board) count += digit != 0 ? 1 : 0;
  return count;
}

bool IsMinimal(const PuzzleValues& puzzle) {
  if (CountSolutions(puzzle) != 1) return false;
  for (int cell = 0; cell < 81; ++cell) {
    if (puzzle[cell] == 0) continue;
    PuzzleValues trial = puzzle;
    trial[cell] = 0;
    if (CountSolutions(trial) == 1) return false;
  }
  return true;
}

}  // namespace shudu
