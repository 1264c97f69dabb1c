/*
 * Reads puzzles from a stream and prepares boards from them. BoardReader takes one line at a time,
 * trims it, drops blank and # lines, and parses the rest as 81-character puzzles or, where
 * allowed, gathers lines into a candidates grid until 81 tokens are there. A faulty entry becomes
 * an error text with its place, and reading goes on. The reader's state lasts between batches, so
 * one reader must serve a whole stream.
 */
#include "cli/puzzle_input.h"

#include <cctype>
#include <cstdint>
#include <exception>
#include <sstream>

namespace shudu::cli {

namespace {

// Strips the carriage return too, so files with CRLF line ends read the same.
std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}
std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

// Expects a trimmed line; a blank at either end would make a plain puzzle look like a grid row.
bool LooksLikeGridLine(std::string_view line) {
  for (char c : line) {
    if (c == ' ' || c == '\t') return true;
  }
  return false;
}

// The results are views into `text`, which has to outlive them. Line breaks separate tokens as
// well, so a grid may span several lines.
std::vector<std::string_view> Tokens(std::string_view text) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    size_t j = i;
    while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j]))) ++j;
    if (j > i) out.push_back(text.substr(i, j - i));
    i = j;
  }
  return out;
}

}  // namespace

// Returns the fault, or nothing on success. `digits` may be partly overwritten when a character is
// refused.
std::optional<std::string> ParsePuzzleLine(std::string_view line, PuzzleValues& digits) {
  line = TrimRight(line);
  if (line.size() != 81) {
    return "expected 81 characters (1-9, 0 or .), got " + std::to_string(line.size());
  }
  for (int i = 0; i < 81; ++i) {
    const char c = line[i];
    if (c >= '1' && c <= '9') {
      digits[i] = c - '0';
    } else if (c == '0' || c == '.') {
      digits[i] = 0;
    } else {
      return "character " + std::to_string(i + 1) + " is not 1-9, 0 or .";
    }
  }
  return std::nullopt;
}

std::optional<std::string> ParseGrid(std::string_view text, InputBoard& board) {
  const std::vector<std::string_view> tokens = Tokens(text);
  if (tokens.size() != 81) {
    return "a candidates grid needs 81 tokens, got " + std::to_string(tokens.size());
  }
  board.is_grid = true;
  for (int i = 0; i < 81; ++i) {
    uint16_t mask = 0;
    for (char c : tokens[i]) {
      if (c < '1' || c > '9') return "token " + std::to_string(i + 1) + " is not digits 1-9";
      // Digit d sets bit d, so the token 137 gives 2 + 8 + 128 = 138.
      const uint16_t bit = static_cast<uint16_t>(1u << (c - '0'));
      if ((mask & bit) != 0) return "token " + std::to_string(i + 1) + " repeats a digit";
      mask |= bit;
    }
    // A token of one digit counts as a placed digit and gets an empty mask; longer ones leave the
    // cell open with their digits as candidates.
    board.digits[i] = tokens[i].size() == 1 ? tokens[i][0] - '0' : 0;
    board.candidates[i] = tokens[i].size() == 1 ? 0 : mask;
  }
  return std::nullopt;
}

BoardReader::Line BoardReader::NextLine(std::string& line, std::string& error) {
  line.clear();
  // Reads from the buffer itself, because the stream's own input functions would catch an
  // exception and keep only a state flag, losing its text.
  std::streambuf* buf = in_.rdbuf();
  bool any = false;
  try {
    for (;;) {
      const int c = buf->sbumpc();
      // A last line without a line feed still counts as text; the end is reported only when
      // nothing was read.
      if (c == std::char_traits<char>::eof()) return any ? Line::kText : Line::kEnd;
      any = true;
      if (c == '\n') return Line::kText;
      // Tested after the line feed, so a line of exactly kMaxLineBytes passes. The rest of a
      // longer one is read and dropped so that the next call starts on a new line.
      if (line.size() == kMaxLineBytes) {
        int rest = c;
        while (rest != '\n' && rest != std::char_traits<char>::eof()) rest = buf->sbumpc();
        return Line::kTooLong;
      }
      line.push_back(static_cast<char>(c));
    }
  } catch (const std::exception& e) {
    // A file stream throws from its buffer when read() fails.
    error = e.what();
    return Line::kError;
  }
}

void BoardReader::FinishGrid(std::vector<InputBoard>& boards, std::vector<std::string>& errors) {
  InputBoard board;
  board.source = Where(grid_line_);
  board.text = grid_;
  if (std::optional<std::string> fault = ParseGrid(grid_, board)) {
    errors.push_back(board.source + ": " + *fault);
  } else {
    boards.push_back(std::move(board));
  }
  // Cleared after a fault as well, or the next grid would be added to this one.
  grid_.clear();
  grid_tokens_ = 0;
}

// Adds at most `max_boards` boards; errors do not count. Returns false once the stream has ended
// or failed, and that last call may still have delivered boards.
bool BoardReader::ReadBatch(size_t max_boards, std::vector<InputBoard>& boards,
                            std::vector<std::string>& errors) {
  const size_t until = boards.size() + max_boards;
  std::string line;
  std::string error;
  while (!done_ && boards.size() < until) {
    const Line got = NextLine(line, error);
    if (got == Line::kEnd || got == Line::kError) {
      if (got == Line::kError) {
        // The failed line has not been counted yet, hence the 1.
        errors.push_back(Where(number_ + 1) + ": read error: " + error);
        read_failed_ = true;
      }
      if (grid_tokens_ > 0) FinishGrid(boards, errors);
      done_ = true;
      break;
    }
    ++number_;
    if (got == Line::kTooLong) {
      if (grid_tokens_ > 0) FinishGrid(boards, errors);
      errors.push_back(Where(number_) + ": the line is longer than " +
                       std::to_string(kMaxLineBytes) + " bytes");
      continue;
    }
    std::string_view text = line;
    if (number_ == 1 && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    text = TrimLeft(TrimRight(text));
    const bool skip = text.empty() || text.front() == '#';
    // A grid still open here has fewer than 81 tokens, so finishing it reports a fault: eight rows
    // of nine give "got 72".
    if (grid_tokens_ > 0 && (skip || !LooksLikeGridLine(text))) FinishGrid(boards, errors);
    if (skip) continue;
    if (allow_grids_ && (grid_tokens_ > 0 || LooksLikeGridLine(text))) {
      if (grid_tokens_ == 0) grid_line_ = number_;
      if (!grid_.empty()) grid_ += '\n';
      grid_ += text;
      grid_tokens_ += static_cast<int>(Tokens(text).size());
      // A last row that overshoots, say from 80 tokens to 82, ends the grid too and is refused by
      // its count.
      if (grid_tokens_ >= 81) FinishGrid(boards, errors);
      continue;
    }
    InputBoard board;
    board.source = Where(number_);
    board.text = std::string(text);
    if (std::optional<std::string> fault = ParsePuzzleLine(text, board.digits)) {
      errors.push_back(board.source + ": " + *fault);
      continue;
    }
    boards.push_back(std::move(board));
  }
  return !done_;
}

void ReadBoards(std::istream& in, const std::string& name, bool allow_grids,
                std::vector<InputBoard>& boards, std::vector<std::string>& errors) {
  BoardReader reader(in, name, allow_grids);
  // The subtraction keeps the limit inside ReadBatch at SIZE_MAX instead of wrapping round.
  while (reader.ReadBatch(SIZE_MAX - boards.size(), boards, errors)) {
  }
}

void BuildBoard(const InputBoard& input, Board& board) {
  CellTable& cells = board.cells;
  LoadPuzzle(cells, &input.digits);
  PropagateAll(cells);
  if (input.is_grid) {
    for (int n = 1; n <= 81; ++n) {
      CellRecord& r = cells.Record(n);
      // Placed cells have an empty mask, which would otherwise strike all nine digits.
      if (r.c[0] != 0) continue;
      for (int d = 1; d <= 9; ++d) {
        const bool wanted = (input.candidates[n - 1] & (1u << d)) != 0;
        // Strikes what the grid does not list and skips digits already struck, so none is counted
        // twice. A listed digit that the propagation removed is not brought back.
        if (!wanted && r.a[d] == 0) {
          r.a[d] = 1;
          r.b[0] += 1;
          r.b[1] = 1;
        }
      }
    }
  }
  // Empties the marks that FormatFindings reports, so that it shows only those of the coming run.
  for (int n = 1; n <= 81; ++n) {
    CellRecord& r = cells.Record(n);
    for (int k = 1; k <= 9; ++k) {
      r.e[k].Clear();
      r.f[k].Clear();
    }
  }
  cells.Reopen();
}

}  // namespace shudu::cli
