// A small, independent Sudoku solver used as the reference answer in tests and tools, and the
// puzzles as text.
//
// It shares no code with the engine on purpose: a test that checks the engine's deductions against
// the true solution is only worth something if that solution comes from somewhere else.
//
// A board is 81 digits in row-major order: cell n (0-based) is row n / 9 + 1, column n % 9 + 1;
// 0 is an empty cell, 1-9 a given.
#ifndef SHUDU_TESTS_SUPPORT_BRUTE_FORCE_H_
#define SHUDU_TESTS_SUPPORT_BRUTE_FORCE_H_

#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shudu::testing {

using DigitGrid = std::array<int, 81>;

struct BruteForceResult {
  // Number of solutions found, counted up to the limit asked for: with the default limit of 2,
  // 0 = none (including contradictory givens), 1 = unique, 2 = two or more.
  int solutions = 0;
  // The first solution found; valid when solutions >= 1, all zeros otherwise.
  DigitGrid solution{};
};

// Counts solutions of `givens` up to `limit` (values below 1 count as 1). Givens that already break
// a rule (two equal digits in a box, row or column, or a value outside 0-9) give 0 solutions.
BruteForceResult SolveBruteForce(const DigitGrid& givens, int limit = 2);

// Reads 81 characters: '1'-'9' for a given, '0' or '.' for an empty cell. Anything else, or any
// other length, gives nullopt.
std::optional<DigitGrid> ParsePuzzle(std::string_view line);

// Writes 81 characters, '0' for an empty cell.
std::string FormatPuzzle(const DigitGrid& board);

// The puzzles of a file of one puzzle a line: the first 81 characters of every line that has
// that many and is not a comment (#), at most `limit` of them. A file that cannot be read has
// none.
std::vector<std::string> ReadPuzzleLines(
    const std::string& path, std::size_t limit = std::numeric_limits<std::size_t>::max());

}  // namespace shudu::testing

#endif  // SHUDU_TESTS_SUPPORT_BRUTE_FORCE_H_
