#ifndef SHUDU_CLI_PUZZLE_INPUT_H_
#define SHUDU_CLI_PUZZLE_INPUT_H_

#include <array>
#include <cstdint>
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

// The longest input line read; a longer one is reported and skipped, so that a file without
// line breaks cannot fill the memory.
inline constexpr size_t kMaxLineBytes = 65536;

// Reads boards from a stream named `name`, a batch at a time. Blank lines and lines starting
// with '#' are skipped, and so is a UTF-8 byte-order mark at the start. With `allow_grids`, a
// line of whitespace-separated tokens starts a candidates grid, which may go on over the
// following lines until it holds 81 tokens. Every malformed line or grid, a line longer than
// kMaxLineBytes and a read error are reported in `errors` as "name:line: reason"; the first two
// are skipped, a read error ends the input.
class BoardReader {
 public:
  BoardReader(std::istream& in, std::string name, bool allow_grids)
      : in_(in), name_(std::move(name)), allow_grids_(allow_grids) {}

  // Appends up to `max_boards` boards; false once the input is used up (the last boards may
  // come with it).
  bool ReadBatch(size_t max_boards, std::vector<InputBoard>& boards,
                 std::vector<std::string>& errors);
  // Whether the input ended in a read error.
  bool read_failed() const { return read_failed_; }

 private:
  enum class Line { kText, kEnd, kTooLong, kError };
  Line NextLine(std::string& line, std::string& error);
  std::string Where(uint64_t line) const { return name_ + ":" + std::to_string(line); }
  void FinishGrid(std::vector<InputBoard>& boards, std::vector<std::string>& errors);

  std::istream& in_;
  std::string name_;
  bool allow_grids_;
  bool done_ = false;
  bool read_failed_ = false;
  uint64_t number_ = 0;  // lines read so far
  // A candidates grid being gathered over several lines.
  std::string grid_;
  uint64_t grid_line_ = 0;
  int grid_tokens_ = 0;
};

// The whole stream at once (tests and small inputs).
void ReadBoards(std::istream& in, const std::string& name, bool allow_grids,
                std::vector<InputBoard>& boards, std::vector<std::string>& errors);

// The board as the drivers hand it to a technique: loaded, every placement propagated, then
// every empty cell of a grid keeps only its token's digits; the finding fields empty,
// RecordOrder.
void BuildBoard(const InputBoard& input, Board& board);

}  // namespace shudu::cli

#endif  // SHUDU_CLI_PUZZLE_INPUT_H_
