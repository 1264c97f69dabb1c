// Quick solve timed per puzzle over data/starter.txt and data/hard.txt, propagation with the two
// singles on a puzzle they solve alone, and one catalogue walk in which nothing fires.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/base_programs.h"
#include "puzzle_files.h"
#include "solver/default_catalogue.h"
#include "solver/quick_solve.h"
#include "techniques/registry.h"

namespace shudu {
namespace {

using bench::ReadPuzzles;

// One iteration solves one puzzle, cycling through the set: the time per iteration is the mean
// time per puzzle.
void QuickSolveSet(benchmark::State& state, const char* file) {
  const std::vector<PuzzleValues> puzzles = ReadPuzzles(file);
  if (puzzles.empty()) {
    state.SkipWithError("no puzzles");
    return;
  }
  const ProgramRegistry registry(AllPrograms());
  TechniqueCatalogue catalogue(DefaultCatalogue());
  SolveObserver quiet;
  Board board;
  const std::vector<WalkEntry> walk = CatalogueWalk(catalogue, registry);
  size_t i = 0;
  int solved = 0;
  for (auto _ : state) {
    const SolveOutcome out = SolveNewPuzzle(puzzles[i], board, catalogue, registry, quiet, &walk);
    benchmark::DoNotOptimize(out.placed);
    solved += out.solved;
    if (++i == puzzles.size()) i = 0;
  }
  state.counters["solved_share"] = benchmark::Counter(solved, benchmark::Counter::kAvgIterations);
}

void BM_QuickSolveStarter(benchmark::State& state) { QuickSolveSet(state, "starter.txt"); }
void BM_QuickSolveHard(benchmark::State& state) { QuickSolveSet(state, "hard.txt"); }
BENCHMARK(BM_QuickSolveStarter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuickSolveHard)->Unit(benchmark::kMicrosecond);

// Each puzzle of the set timed on its own (best of a few runs): mean, median and slowest time
// per puzzle in microseconds, and how many puzzles the solve finishes.
void PerPuzzle(benchmark::State& state, const char* file) {
  const std::vector<PuzzleValues> puzzles = ReadPuzzles(file);
  const ProgramRegistry registry(AllPrograms());
  TechniqueCatalogue catalogue(DefaultCatalogue());
  SolveObserver quiet;
  Board board;
  const std::vector<WalkEntry> walk = CatalogueWalk(catalogue, registry);
  std::vector<double> micros(puzzles.size());
  int solved = 0;
  for (auto _ : state) {
    solved = 0;
    for (size_t p = 0; p < puzzles.size(); ++p) {
      double best = 1e30;
      for (int run = 0; run < 3; ++run) {
        const auto t0 = std::chrono::steady_clock::now();
        const SolveOutcome out =
            SolveNewPuzzle(puzzles[p], board, catalogue, registry, quiet, &walk);
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(out.placed);
        best = std::min(best, std::chrono::duration<double, std::micro>(t1 - t0).count());
        if (run == 0) solved += out.solved;
      }
      micros[p] = best;
    }
  }
  std::vector<double> sorted = micros;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (double m : micros) sum += m;
  state.counters["puzzles"] = static_cast<double>(puzzles.size());
  state.counters["solved"] = solved;
  state.counters["mean_us"] = sum / static_cast<double>(micros.size());
  state.counters["median_us"] = sorted[sorted.size() / 2];
  state.counters["max_us"] = sorted.back();
}
void BM_PerPuzzleStarter(benchmark::State& state) { PerPuzzle(state, "starter.txt"); }
void BM_PerPuzzleHard(benchmark::State& state) { PerPuzzle(state, "hard.txt"); }
BENCHMARK(BM_PerPuzzleStarter)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PerPuzzleHard)->Unit(benchmark::kMillisecond)->Iterations(1);

// Propagation and singles only, on starter puzzle 1 (singles solve it): the driver's base
// steps without the catalogue.
void BM_PropagationAndSingles(benchmark::State& state) {
  const PuzzleValues puzzle = ReadPuzzles("starter.txt").at(0);
  Board board;
  for (auto _ : state) {
    CellTable& cells = board.cells;
    LoadPuzzle(cells, &puzzle);
    PropagateAll(cells);
    for (;;) {
      cells.SetAll([](CellRecord& r) { r.f[1].Clear(); });
      if (cells.FirstMatch([](const CellRecord& r) { return r.c[0] > 0 && r.b[1] == 1; })) {
        CellRecord* placed = cells.Mut();
        Propagate(cells);
        placed->b[1] = 3;
        continue;
      }
      if (NakedSingle(cells) || HiddenSingle(cells)) continue;
      break;
    }
    benchmark::DoNotOptimize(cells.Record(1).c[0]);
  }
}
BENCHMARK(BM_PropagationAndSingles)->Unit(benchmark::kMicrosecond);

// One walk of the catalogue in which no program fires: every switched-on program from position
// 4 on runs once, with the driver's progress test after each, on the boards at which quick solve
// of the unfinished puzzles of data/hard.txt got stuck (the first 20 of them, in turn).
void BM_CatalogueWalkNothingFires(benchmark::State& state) {
  const ProgramRegistry registry(AllPrograms());
  TechniqueCatalogue catalogue(DefaultCatalogue());
  SolveObserver quiet;
  std::vector<Board> stuck;
  for (const PuzzleValues& puzzle : ReadPuzzles("hard.txt")) {
    Board board;
    if (SolveNewPuzzle(puzzle, board, catalogue, registry, quiet).solved) continue;
    board.cells.SetAll([](CellRecord& r) { r.f[1].Clear(); });
    stuck.push_back(board);
    if (stuck.size() == 20) break;
  }
  if (stuck.empty()) {
    state.SkipWithError("no unfinished puzzle");
    return;
  }
  const std::vector<WalkEntry> walk = CatalogueWalk(catalogue, registry);
  size_t i = 0;
  for (auto _ : state) {
    Board& board = stuck[i];
    for (const WalkEntry& entry : walk) {
      RunProgram(*entry.program, board);
      if (MadeProgress(board.cells)) {
        state.SkipWithError("a program fired");
        return;
      }
    }
    if (++i == stuck.size()) i = 0;
  }
  state.counters["programs"] = static_cast<double>(walk.size());
}
BENCHMARK(BM_CatalogueWalkNothingFires)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace shudu

BENCHMARK_MAIN();
