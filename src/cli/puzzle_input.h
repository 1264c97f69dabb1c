#ifndef SHUDU_CLI_PUZZLE_INPUT_H_
#define SHUDU_CLI_PUZZLE_INPUT_H_

#include <array>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base_programs.h"
#include "engine/cell_table.h"

namespace shudu::cli {

// One board of the input. A puzzle line gives the digits only; a candidates grid also the
// candidates of every empty cell (bit d set = d still possible).
struct InputBoard {
  std::string source;  // "file:line" of its (first) line
  std::string text;    // the input as given: the 81 characters, or the grid's tokens
  PuzzleValues digits{};
  bool is_grid = false;
  std::array<uint16_t, 81> candidates{};
};

// A line of 81 characters (1-9 given, 0 or . empty) after trailing blanks and a CR are dropped.
// Returns the reason when it is not one.
std::optional<std::string> ParsePuzzleLine(std::string_view line, PuzzleValues& digits);

// 81 whitespace-separated tokens: the candidate digits of an empty cell, or one digit for a
// placed cell.
std::optional<std::string> ParseGrid(std::string_view text, InputBoard& board);

// Reads boards from a stream named `name`. Blank lines and lines starting with '#' are skipped.
// With `allow_grids`, a line of whitespace-separated tokens starts a candidates grid, which may
// go on over the following lines until it holds 81 tokens. Every malformed line or grid is
// reported in `errors` as "name:line: reason" and skipped.
void ReadBoards(std::istream& in, const std::string& name, bool allow_grids,
                std::vector<InputBoard>& boards, std::vector<std::string>& errors);

// The board as the drivers hand it to a technique: loaded, every placement propagated, then
// every empty cell of a grid keeps only its token's digits; the finding fields empty,
// RecordOrder.
void BuildBoard(const InputBoard& input, Board& board);

}  // namespace shudu::cli

#endif  // SHUDU_CLI_PUZZLE_INPUT_H_
