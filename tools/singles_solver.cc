/*
 * Fills a board by repeated sweeps for naked and hidden singles and tells whether they alone solve
 * it. FillWithSingles loads the givens into a Grid and calls Sweep until it returns false;
 * SolvesWithSingles judges the result. Grid keeps masks of the digits used in each row, column and
 * box in step with the board, so a digit placed early in a sweep already narrows the cells visited
 * later.
 */
#include "singles_solver.h"

#include <array>
#include <bit>
#include <cstdint>

namespace shudu::tools {
namespace {

using testing::DigitGrid;

constexpr std::uint16_t kAllDigits = 0x1FF;  // bit d - 1 stands for digit d

// The 27 units: boxes 0-8, rows 9-17, columns 18-26, each as its nine cells.
constexpr std::array<std::array<int, 9>, 27> MakeUnits() {
  std::array<std::array<int, 9>, 27> units{};
  for (int u = 0; u < 9; ++u) {
    for (int i = 0; i < 9; ++i) {
      // Box 4, i = 5: 27 + 3 + 9 + 2 = cell 41.
      units[u][i] = (u / 3) * 27 + (u % 3) * 3 + (i / 3) * 9 + i % 3;
      units[9 + u][i] = u * 9 + i;
      units[18 + u][i] = i * 9 + u;
    }
  }
  return units;
}
constexpr auto kUnits = MakeUnits();

class Grid {
 public:
  explicit Grid(const DigitGrid& givens) : board_(givens) {
    for (int cell = 0; cell < 81; ++cell) {
      const int digit = board_[cell];
      if (digit < 0 || digit > 9) {
        broken_ = true;
      } else if (digit != 0) {
        // Must come before Mark, or every given would clash with itself.
        if ((Used(cell) & Bit(digit)) != 0) broken_ = true;
        Mark(cell, digit);
      }
    }
  }

  bool broken() const { return broken_; }
  const DigitGrid& board() const { return board_; }

  // A filled cell also gives 0, so callers must rule it out before reading 0 as a contradiction.
  std::uint16_t Free(int cell) const {
    return board_[cell] != 0 ? 0 : static_cast<std::uint16_t>(kAllDigits & ~Used(cell));
  }

  void Place(int cell, int digit) {
    board_[cell] = digit;
    Mark(cell, digit);
  }

  void Break() { broken_ = true; }

 private:
  static std::uint16_t Bit(int digit) { return static_cast<std::uint16_t>(1u << (digit - 1)); }
  static int BoxOf(int cell) { return (cell / 27) * 3 + (cell % 9) / 3; }
  std::uint16_t Used(int cell) const {
    return rows_[cell / 9] | columns_[cell % 9] | boxes_[BoxOf(cell)];
  }
  void Mark(int cell, int digit) {
    rows_[cell / 9] |= Bit(digit);
    columns_[cell % 9] |= Bit(digit);
    boxes_[BoxOf(cell)] |= Bit(digit);
  }

  DigitGrid board_;
  bool broken_ = false;
  std::array<std::uint16_t, 9> rows_{};
  std::array<std::uint16_t, 9> columns_{};
  std::array<std::uint16_t, 9> boxes_{};
};

// One sweep of both singles; false when nothing was placed or a contradiction turned up.
bool Sweep(Grid& grid) {
  bool placed = false;
  for (int cell = 0; cell < 81; ++cell) {
    if (grid.board()[cell] != 0) continue;
    const std::uint16_t free = grid.Free(cell);
    if (free == 0) {
      grid.Break();
      return false;
    }
    if (std::popcount(free) == 1) {
      // If only bit 4 is set, countr_zero gives 4 and the digit is 5.
      grid.Place(cell, std::countr_zero(free) + 1);
      placed = true;
    }
  }
  for (const auto& unit : kUnits) {
    for (int digit = 1; digit <= 9; ++digit) {
      int places = 0;
      int where = -1;
      bool present = false;
      for (int cell : unit) {
        if (grid.board()[cell] == digit) present = true;
        if ((grid.Free(cell) >> (digit - 1)) & 1) {
          ++places;
          where = cell;
        }
      }
      // A digit already in the unit usually has no free place left, which the next test would take
      // for a contradiction.
      if (present) continue;
      if (places == 0) {
        grid.Break();
        return false;
      }
      if (places == 1) {
        grid.Place(where, digit);
        placed = true;
      }
    }
  }
  return placed;
}

}  // namespace

DigitGrid FillWithSingles(const DigitGrid& givens) {
  Grid grid(givens);
  if (grid.broken()) return givens;
  // Ends because each true result means at least one more cell was filled.
  while (Sweep(grid)) {
  }
  return grid.board();
}

bool SolvesWithSingles(const DigitGrid& givens) {
  const DigitGrid filled = FillWithSingles(givens);
  // A contradiction found while sweeping leaves a cell empty, so it is caught here.
  for (int digit : filled) {
    if (digit == 0) return false;
  }
  // A full board can still be wrong if the givens were; the reference solver settles it.
  return testing::SolveBruteForce(filled, 1).solutions == 1;
}

}  // namespace shudu::tools
