#ifndef SHUDU_SOLVER_QUICK_SOLVE_H_
#define SHUDU_SOLVER_QUICK_SOLVE_H_

#include <string>
#include <string_view>
#include <vector>

#include "engine/base_programs.h"
#include "engine/cell_table.h"
#include "engine/technique.h"
#include "solver/run_variables.h"
#include "solver/solve_observer.h"
#include "solver/technique_catalogue.h"

namespace shudu {

// What a solve stores in the current library record.
struct SolveOutcome {
  bool solved = false;
  bool contradiction = false;  // unfinished, and some empty cell has no candidate left
  int level = 1;               // 级别: zc14 + zc15 + 1
  std::string grade;           // 难度: "容易" … "骨灰", or "未完成"
  std::string hardest;         // 技巧名称
  int placed = 0;              // 完成数: 81 when solved, else the placed cells
};

// Difficulty level from the grade counters, and its grade text.
int DifficultyLevel(const RunVariables& vars);
std::string_view GradeText(int level);

// The catalogue entries (index, program) that a solve runs, in walk order from position 4:
// switched on and registered, up to the first missing position.
struct WalkEntry {
  int index;
  int position;
  const ProgramEntry* program;
};
std::vector<WalkEntry> CatalogueWalk(const TechniqueCatalogue& catalogue,
                                     const ProgramRegistry& registry);

// The catalogue by position, from position 1 up to the first missing one, as a program that
// solves on by itself walks it (the last resort's nested solve): each entry's program name and
// switch, and the program of that name from `registry` or, for the singles, the engine's own.
CatalogueSteps CatalogueStepsOf(const TechniqueCatalogue& catalogue,
                                const ProgramRegistry& registry);

// Quick solve (Command6) on the loaded board: bulk propagation when zc17 = 0, then driver steps
// until the board is full or nothing applies; grades, marks the catalogue's uses and reports
// every visible effect to `observer`. Catalogue entries whose program is not registered are
// passed over like switched-off ones.
//
// `walk`: the CatalogueWalk of this catalogue and registry, for callers that solve many puzzles
// with one catalogue (use marks and counts do not change it); null builds it for this solve.
SolveOutcome QuickSolve(Board& board, TechniqueCatalogue& catalogue,
                        const ProgramRegistry& registry, RunVariables& vars,
                        SolveObserver& observer, const std::vector<WalkEntry>* walk = nullptr);

// Loads `puzzle` as choosing it would (use marks cleared, zc14 = zc15 = zc17 = 0) and solves it.
SolveOutcome SolveNewPuzzle(const PuzzleValues& puzzle, Board& board, TechniqueCatalogue& catalogue,
                            const ProgramRegistry& registry, SolveObserver& observer,
                            const std::vector<WalkEntry>* walk = nullptr);

// Catalogue entries from position 4 on (the ones the walk may reach) whose program is not
// registered, switched on or not, as indexes in record order.
std::vector<int> UnregisteredEntries(const TechniqueCatalogue& catalogue,
                                     const ProgramRegistry& registry);

// A count or position right-aligned in two characters.
std::string TwoCharacterNumber(int n);

}  // namespace shudu

#endif  // SHUDU_SOLVER_QUICK_SOLVE_H_
