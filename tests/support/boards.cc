/*
 * Builds boards for the technique tests, turns them back into text, and steps a puzzle through the
 * solving order. Records count from 1 to 81, while puzzle strings and tokens count from 0. In a
 * record, c[0] is the placed digit or 0, a[d] is 0 while digit d is still a candidate, and b[0]
 * counts the digits removed. SolvingStates starts from BoardFromGivens and calls DriverStep
 * repeatedly, saving the boards on which no single applies.
 */
#include "support/boards.h"

#include <sstream>
#include <stdexcept>

#include "engine/base_programs.h"
#include "solver/default_catalogue.h"
#include "solver/quick_solve.h"
#include "techniques/registry.h"

namespace shudu::testing {

namespace {

void ClearSlots(CellTable& cells) {
  for (int n = 1; n <= 81; ++n) {
    for (int k = 1; k <= 9; ++k) {
      cells.Record(n).e[k].Clear();
      cells.Record(n).f[k].Clear();
    }
  }
}

shudu::Board LoadAndPropagate(const PuzzleValues& values) {
  shudu::Board board;
  LoadPuzzle(board.cells, &values);
  board.cells.Reopen();
  PropagateAll(board.cells);
  board.cells.Reopen();
  return board;
}

}  // namespace

shudu::Board BoardFromGivens(std::string_view puzzle) {
  if (puzzle.size() != 81) throw std::invalid_argument("a puzzle has 81 characters");
  PuzzleValues values{};
  for (int i = 0; i < 81; ++i) {
    char ch = puzzle[i];
    // Every character other than 1-9 counts as empty, not just 0 and the dot.
    values[i] = (ch >= '1' && ch <= '9') ? ch - '0' : 0;
  }
  shudu::Board board = LoadAndPropagate(values);
  ClearSlots(board.cells);
  return board;
}

shudu::Board BoardFromCandidates(std::string_view grid) {
  std::istringstream in{std::string(grid)};
  std::vector<std::string> tokens;
  for (std::string t; in >> t;) tokens.push_back(t);
  if (tokens.size() != 81) throw std::invalid_argument("a candidates grid has 81 tokens");
  PuzzleValues values{};
  // A lone digit means a placed cell: "5" loads 5 and "128" loads 0. An empty cell with one
  // candidate left therefore cannot be expressed in this format.
  for (int i = 0; i < 81; ++i) values[i] = tokens[i].size() == 1 ? tokens[i][0] - '0' : 0;
  shudu::Board board = LoadAndPropagate(values);
  for (int n = 1; n <= 81; ++n) {
    if (values[n - 1] != 0) continue;
    CellRecord& r = board.cells.Record(n);
    for (int d = 1; d <= 9; ++d) {
      bool keep = tokens[n - 1].find(static_cast<char>('0' + d)) != std::string::npos;
      // Candidates are only taken away: a digit that propagation removed stays removed even if the
      // token lists it. Testing a[d] first keeps b[0] from counting a digit twice. With 1, 2, 5
      // and 8 open, the token "128" removes just 5 and raises b[0] by 1.
      if (!keep && r.a[d] == 0) {
        r.a[d] = 1;
        r.b[0] += 1;
        r.b[1] = 1;
      }
    }
  }
  ClearSlots(board.cells);
  return board;
}

std::string CandidateDigits(const CellRecord& cell) {
  std::string s;
  if (cell.c[0] != 0) return s;
  for (int d = 1; d <= 9; ++d) {
    if (cell.a[d] == 0) s.push_back(static_cast<char>('0' + d));
  }
  return s;
}

std::string CandidatesGrid(const CellTable& cells) {
  std::string out;
  for (int n = 1; n <= 81; ++n) {
    const CellRecord& r = cells.Record(n);
    std::string token = r.c[0] != 0 ? std::to_string(r.c[0]) : CandidateDigits(r);
    // A cell with no candidates still needs a token, or splitting on whitespace would give fewer
    // than 81.
    if (token.empty()) token = "-";
    out += token;
    out += (n % 9 == 0) ? "\n" : " ";
  }
  return out;
}

std::string GridOfTokens(const std::vector<std::string>& tokens) {
  std::string grid;
  for (const std::string& t : tokens) grid += t + " ";
  return grid;
}

std::vector<std::pair<int, int>> Removals(const CellTable& before, const CellTable& after) {
  std::vector<std::pair<int, int>> removed;
  for (int n = 1; n <= 81; ++n) {
    for (int d = 1; d <= 9; ++d) {
      // Cells already placed in `before` are skipped, so only candidates of empty cells are
      // reported.
      if (before.Record(n).c[0] == 0 && before.Record(n).a[d] == 0 && after.Record(n).a[d] == 1) {
        removed.emplace_back(CodeOfRecord(n), d);
      }
    }
  }
  return removed;
}

std::string PlacedDigits(const CellTable& cells) {
  std::string s;
  for (int n = 1; n <= 81; ++n) s.push_back(static_cast<char>('0' + cells.Record(n).c[0]));
  return s;
}

std::vector<ProgramEntry> SolvingPrograms() {
  std::vector<ProgramEntry> programs;
  for (const ProgramEntry& p : AllPrograms()) {
    if (p.name != "程序60") programs.push_back(p);
  }
  return programs;
}

const CatalogueSteps& DefaultCatalogueSteps() {
  // Built once, on the first call. The steps are made from the other two objects, so those must be
  // declared first; statics are destroyed in reverse order, so they also outlive the steps.
  static const ProgramRegistry registry(AllPrograms());
  static const TechniqueCatalogue catalogue(DefaultCatalogue());
  static const CatalogueSteps steps = CatalogueStepsOf(catalogue, registry);
  return steps;
}

bool DriverStep(shudu::Board& board, std::span<const ProgramEntry> programs) {
  CellTable& cells = board.cells;
  cells.SetAll([](CellRecord& r) { r.f[1].Clear(); });
  if (cells.FirstMatch([](const CellRecord& r) { return r.c[0] > 0 && r.b[1] == 1; })) {
    // The number is saved before Propagate, so the mark below lands on the matched record wherever
    // the table is positioned afterwards.
    int n = cells.RecordNumber();
    Propagate(cells);
    // With 3 in place of 1 the record no longer matches the search above, so the next call can
    // move on to another cell.
    cells.Record(n).b[1] = 3;
    return true;
  }
  if (NakedSingle(cells) || HiddenSingle(cells)) return true;
  for (const ProgramEntry& p : programs) {
    RunProgram(p, board, &DefaultCatalogueSteps());
    if (MadeProgress(cells)) return true;
  }
  return false;
}

std::vector<shudu::Board> SolvingStates(std::string_view puzzle,
                                        std::span<const ProgramEntry> programs, int limit) {
  std::vector<shudu::Board> states;
  shudu::Board board = BoardFromGivens(puzzle);
  // The guard caps the steps taken, the limit caps the boards collected.
  for (int guard = 0; guard < 2000 && static_cast<int>(states.size()) < limit; ++guard) {
    CellTable& cells = board.cells;
    if (cells.CountWhere([](const CellRecord& r) { return r.c[0] == 0; }) == 0) break;
    // A quick test that saves copying the board: a placed digit still waits to be propagated, or a
    // cell has 8 of 9 digits removed and so one left.
    bool simple =
        cells.CountWhere([](const CellRecord& r) { return r.c[0] > 0 && r.b[1] == 1; }) > 0 ||
        cells.CountWhere([](const CellRecord& r) { return r.b[0] == 8; }) > 0;
    if (!simple) {
      // The singles are tried on a copy because they can change the table; the real board must
      // reach DriverStep untouched.
      shudu::Board probe = board;
      if (!NakedSingle(probe.cells) && !HiddenSingle(probe.cells)) {
        // A second copy is cleaned, so the saved state starts without old marks while the running
        // board keeps its own.
        shudu::Board state = board;
        state.cells.SetAll([](CellRecord& r) {
          for (int k = 1; k <= 9; ++k) {
            r.e[k].Clear();
            r.f[k].Clear();
          }
          r.b[6] = r.b[7] = 0;
        });
        state.cells.Reopen();
        states.push_back(state);
      }
    }
    if (!DriverStep(board, programs)) break;
  }
  return states;
}

}  // namespace shudu::testing
