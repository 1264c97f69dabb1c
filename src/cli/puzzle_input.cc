#include "cli/puzzle_input.h"

#include <cctype>
#include <sstream>

namespace shudu::cli {

namespace {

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

bool LooksLikeGridLine(std::string_view line) {
  for (char c : line) {
    if (c == ' ' || c == '\t') return true;
  }
  return false;
}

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
      const uint16_t bit = static_cast<uint16_t>(1u << (c - '0'));
      if ((mask & bit) != 0) return "token " + std::to_string(i + 1) + " repeats a digit";
      mask |= bit;
    }
    board.digits[i] = tokens[i].size() == 1 ? tokens[i][0] - '0' : 0;
    board.candidates[i] = tokens[i].size() == 1 ? 0 : mask;
  }
  return std::nullopt;
}

void ReadBoards(std::istream& in, const std::string& name, bool allow_grids,
                std::vector<InputBoard>& boards, std::vector<std::string>& errors) {
  std::string line;
  int number = 0;
  // A candidates grid being gathered over several lines.
  std::string grid;
  int grid_line = 0;
  int grid_tokens = 0;
  auto where = [&name](int n) { return name + ":" + std::to_string(n); };
  auto finish_grid = [&] {
    InputBoard board;
    board.source = where(grid_line);
    board.text = grid;
    if (std::optional<std::string> fault = ParseGrid(grid, board)) {
      errors.push_back(board.source + ": " + *fault);
    } else {
      boards.push_back(std::move(board));
    }
    grid.clear();
    grid_tokens = 0;
  };
  while (std::getline(in, line)) {
    ++number;
    const std::string_view text = TrimLeft(TrimRight(line));
    const bool skip = text.empty() || text.front() == '#';
    if (grid_tokens > 0 && (skip || !LooksLikeGridLine(text))) finish_grid();
    if (skip) continue;
    if (allow_grids && (grid_tokens > 0 || LooksLikeGridLine(text))) {
      if (grid_tokens == 0) grid_line = number;
      if (!grid.empty()) grid += '\n';
      grid += text;
      grid_tokens += static_cast<int>(Tokens(text).size());
      if (grid_tokens >= 81) finish_grid();
      continue;
    }
    InputBoard board;
    board.source = where(number);
    board.text = std::string(text);
    if (std::optional<std::string> fault = ParsePuzzleLine(text, board.digits)) {
      errors.push_back(board.source + ": " + *fault);
      continue;
    }
    boards.push_back(std::move(board));
  }
  if (grid_tokens > 0) finish_grid();
}

void BuildBoard(const InputBoard& input, Board& board) {
  CellTable& cells = board.cells;
  LoadPuzzle(cells, &input.digits);
  PropagateAll(cells);
  if (input.is_grid) {
    for (int n = 1; n <= 81; ++n) {
      CellRecord& r = cells.Record(n);
      if (r.c[0] != 0) continue;
      for (int d = 1; d <= 9; ++d) {
        const bool wanted = (input.candidates[n - 1] & (1u << d)) != 0;
        if (!wanted && r.a[d] == 0) {
          r.a[d] = 1;
          r.b[0] += 1;
          r.b[1] = 1;
        }
      }
    }
  }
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
