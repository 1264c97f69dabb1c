#include "support/brute_force.h"

#include <bit>
#include <cstdint>
#include <fstream>
#include <utility>

namespace shudu::testing {
namespace {

constexpr std::uint16_t kAllDigits = 0x1FF;  // bit d - 1 stands for digit d

int BoxOf(int cell) { return (cell / 27) * 3 + (cell % 9) / 3; }

// Used digits per unit; a cell's free digits are what none of its three units uses yet.
class Search {
 public:
  explicit Search(int limit) : limit_(limit) {}

  // False when a given repeats a digit already in one of its units or is out of range.
  bool Place(const DigitGrid& givens) {
    for (int cell = 0; cell < 81; ++cell) {
      const int digit = givens[cell];
      if (digit < 0 || digit > 9) return false;
      if (digit == 0) {
        empty_[empty_count_++] = cell;
        continue;
      }
      const std::uint16_t bit = std::uint16_t{1} << (digit - 1);
      if ((Used(cell) & bit) != 0) return false;
      Mark(cell, bit);
      board_[cell] = digit;
    }
    return true;
  }

  void Run(BruteForceResult& result) {
    result_ = &result;
    Recurse(0);
  }

 private:
  std::uint16_t Used(int cell) const {
    return rows_[cell / 9] | columns_[cell % 9] | boxes_[BoxOf(cell)];
  }
  void Mark(int cell, std::uint16_t bit) {
    rows_[cell / 9] |= bit;
    columns_[cell % 9] |= bit;
    boxes_[BoxOf(cell)] |= bit;
  }
  void Unmark(int cell, std::uint16_t bit) {
    rows_[cell / 9] &= ~bit;
    columns_[cell % 9] &= ~bit;
    boxes_[BoxOf(cell)] &= ~bit;
  }

  // empty_[0 .. filled) are placed; the rest are still open. Returns true once the limit is met.
  bool Recurse(int filled) {
    if (filled == empty_count_) {
      if (result_->solutions++ == 0) result_->solution = board_;
      return result_->solutions >= limit_;
    }
    // Branching on the open cell with the fewest choices keeps the tree small enough that even
    // nearly empty boards answer at once.
    int best = filled;
    std::uint16_t best_free = 0;
    int best_count = 10;
    for (int i = filled; i < empty_count_; ++i) {
      const std::uint16_t free = kAllDigits & ~Used(empty_[i]);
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
    bool done = false;
    for (std::uint16_t free = best_free; free != 0 && !done; free &= free - 1) {
      const std::uint16_t bit = free & -free;
      Mark(cell, bit);
      board_[cell] = std::countr_zero(bit) + 1;
      done = Recurse(filled + 1);
      Unmark(cell, bit);
      board_[cell] = 0;
    }
    std::swap(empty_[filled], empty_[best]);
    return done;
  }

  int limit_;
  BruteForceResult* result_ = nullptr;
  DigitGrid board_{};
  std::array<int, 81> empty_{};
  int empty_count_ = 0;
  std::array<std::uint16_t, 9> rows_{};
  std::array<std::uint16_t, 9> columns_{};
  std::array<std::uint16_t, 9> boxes_{};
};

}  // namespace

BruteForceResult SolveBruteForce(const DigitGrid& givens, int limit) {
  BruteForceResult result;
  Search search(limit < 1 ? 1 : limit);
  if (search.Place(givens)) search.Run(result);
  return result;
}

std::optional<DigitGrid> ParsePuzzle(std::string_view line) {
  if (line.size() != 81) return std::nullopt;
  DigitGrid board{};
  for (int cell = 0; cell < 81; ++cell) {
    const char ch = line[cell];
    if (ch >= '1' && ch <= '9') {
      board[cell] = ch - '0';
    } else if (ch != '0' && ch != '.') {
      return std::nullopt;
    }
  }
  return board;
}

std::string FormatPuzzle(const DigitGrid& board) {
  std::string text(81, '0');
  for (int cell = 0; cell < 81; ++cell) {
    const int digit = board[cell];
    if (digit >= 1 && digit <= 9) text[cell] = static_cast<char>('0' + digit);
  }
  return text;
}

std::vector<std::string> ReadPuzzleLines(const std::string& path, std::size_t limit) {
  std::vector<std::string> puzzles;
  std::ifstream in(path);
  for (std::string line; puzzles.size() < limit && std::getline(in, line);) {
    if (line.size() >= 81 && line[0] != '#') puzzles.push_back(line.substr(0, 81));
  }
  return puzzles;
}

}  // namespace shudu::testing
