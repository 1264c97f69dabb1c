/*
 * Builds sessions, catalogues and registries for the teaching tests and condenses their results
 * into values that are easy to compare. A puzzle string becomes cell values, goes into the marked
 * record of an in-memory library and is then shown as if the user had chosen it, which leaves a
 * session ready for clicks. Small test programs can replace the technique set afterwards, and a
 * bounded loop drives the clicks. Other helpers solve a puzzle without teaching or read the
 * technique families from a source header.
 */
#include "teaching/teaching_support.h"

#include <fstream>
#include <regex>
#include <stdexcept>

#include "commands/common.h"
#include "solver/default_catalogue.h"
#include "solver/quick_solve.h"
#include "support/brute_force.h"
#include "techniques/registry.h"

namespace shudu::testing {

// Reads 81 characters without checking the length, so the caller must supply them; anything
// outside 1 to 9 becomes 0, an empty cell.
PuzzleValues ValuesOf(std::string_view puzzle) {
  PuzzleValues values{};
  for (int i = 0; i < 81; ++i)
    values[i] = puzzle[i] >= '1' && puzzle[i] <= '9' ? puzzle[i] - '0' : 0;
  return values;
}

std::unique_ptr<Session> SessionWithPuzzle(std::string_view puzzle) {
  if (puzzle.size() != 81) throw std::invalid_argument("a puzzle has 81 characters");
  std::unique_ptr<Session> s = Session::InMemory();
  std::optional<int> marked = s->library.Marked();
  if (!marked) throw std::logic_error("the starter library has a marked puzzle");
  // The values must be in the marked record before ShowChosenPuzzle runs, since that call loads
  // the puzzle from there.
  s->library.SetValues(*marked, ValuesOf(puzzle));
  ShowChosenPuzzle(*s, ButtonEvent::kChoose);
  return s;
}

std::vector<std::string> PuzzlesOf(const std::string& name) {
  return ReadPuzzleLines(std::string(SHUDU_SOURCE_DIR) + "/data/" + name);
}

TechniqueCatalogue CatalogueOf(const std::vector<TestRow>& from_four) {
  std::vector<CatalogueRow> rows(3);
  rows[0].程序名 = "排序1";
  rows[1].程序名 = "程序13";
  rows[2].程序名 = "程序12";
  for (const TestRow& t : from_four) {
    CatalogueRow r;
    r.程序名 = t.program;
    r.关 = t.on;
    r.技巧级别 = t.level;
    r.技巧名 = t.name;
    r.英文名 = t.english;
    r.ac01 = t.display;
    rows.push_back(r);
  }
  // Index 3, the first test row, gets number 4. All four order fields receive the same value.
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    rows[i].序 = rows[i].序1 = rows[i].序2 = rows[i].序3 = i + 1;
  }
  return TechniqueCatalogue(std::move(rows));
}

void UsePrograms(Session& s, std::span<const ProgramEntry> programs,
                 const std::vector<TestRow>& from_four) {
  s.registry = ProgramRegistry(programs);
  s.catalogue = CatalogueOf(from_four);
}

std::string BoardPicture(const BoardScreen& screen) {
  std::string out;
  auto add = [&](const Control& c) {
    out += c.caption;
    for (Rgb x : {c.text, c.background}) {
      out += static_cast<char>(x.r);
      out += static_cast<char>(x.g);
      out += static_cast<char>(x.b);
    }
    out += c.opaque ? 'o' : 't';
    out += '|';
  };
  for (int n = 1; n <= 81; ++n) {
    const int code = CodeOfRecord(n);
    add(screen.Cell(code));
    for (int d = 1; d <= 9; ++d) add(screen.Candidate(code, d));
  }
  return out;
}

std::vector<std::string> ProgramsUsedToSolve(const std::string& puzzle) {
  const PuzzleValues values = ValuesOf(puzzle);
  Board board;
  TechniqueCatalogue catalogue(DefaultCatalogue());
  ProgramRegistry registry(AllPrograms());
  SolveObserver quiet;
  SolveOutcome outcome = SolveNewPuzzle(values, board, catalogue, registry, quiet);
  std::vector<std::string> used;
  // An unsolved puzzle gives the same empty list as one solved with no row marked.
  if (!outcome.solved) return used;
  for (const CatalogueRow& r : catalogue.rows()) {
    if (r.用 == "**") used.push_back(r.程序名);
  }
  return used;
}

bool ClickUntil(Session& s, const std::function<void(Session&)>& click,
                const std::function<bool(const Session&)>& stop, int limit) {
  for (int i = 0; i < limit; ++i) {
    click(s);
    // The stop condition is tested before button 5, so a final click that satisfies it still
    // returns true.
    if (stop(s)) return true;
    if (!s.screen.Button(5).enabled) return false;
  }
  return false;
}

std::map<std::string, std::string> ProgramFamilies() {
  std::ifstream in(std::string(SHUDU_SOURCE_DIR) + "/src/techniques/programs.h");
  const std::regex file(R"(^// ([a-z0-9_]+)\.cc)");
  const std::regex program(R"(// (程序[0-9]+))");
  std::map<std::string, std::string> families;
  std::string family;
  std::smatch m;
  for (std::string line; std::getline(in, line);) {
    // A heading line sets the family for the program lines that follow; programs before the first
    // heading are ignored, and a repeated program keeps its first family.
    if (std::regex_search(line, m, file)) {
      family = m[1];
    } else if (!family.empty() && std::regex_search(line, m, program)) {
      families.emplace(m[1], family);
    }
  }
  return families;
}

}  // namespace shudu::testing
