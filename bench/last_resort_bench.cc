// The last resort 程序57 timed per call on the boards where quick solve calls it: every puzzle of
// data/hard.txt solved with 程序57 switched off, then the program run once on the stuck board,
// with the whole catalogue for its nested solve. Reports the median and slowest call.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "puzzle_files.h"
#include "solver/default_catalogue.h"
#include "solver/quick_solve.h"
#include "techniques/registry.h"

namespace shudu {
namespace {

void BM_LastResortPerCallHard(benchmark::State& state) {
  const std::vector<PuzzleValues> puzzles = bench::ReadPuzzles("hard.txt");
  const ProgramRegistry registry(AllPrograms());
  const ProgramEntry* last_resort = registry.Find("程序57");
  TechniqueCatalogue full(DefaultCatalogue());
  TechniqueCatalogue without(DefaultCatalogue());
  for (CatalogueRow& r : without.mutable_rows()) {
    if (Trimmed(r.程序名) == "程序57") r.关 = 0;
  }
  const CatalogueSteps steps = CatalogueStepsOf(full, registry);
  SolveObserver quiet;
  std::vector<Board> stuck;
  for (const PuzzleValues& p : puzzles) {
    Board board;
    if (!SolveNewPuzzle(p, board, without, registry, quiet).solved) stuck.push_back(board);
  }
  std::vector<double> micros;
  int kept = 0;
  for (auto _ : state) {
    micros.clear();
    kept = 0;
    for (const Board& b : stuck) {
      Board board = b;
      board.cells.SetAll([](CellRecord& r) { r.f[1].Clear(); });
      const auto t0 = std::chrono::steady_clock::now();
      RunProgram(*last_resort, board, &steps);
      const auto t1 = std::chrono::steady_clock::now();
      kept += MadeProgress(board.cells);
      micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
  }
  std::sort(micros.begin(), micros.end());
  state.counters["calls"] = static_cast<double>(micros.size());
  state.counters["kept"] = kept;
  state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
  state.counters["max_us"] = micros.empty() ? 0 : micros.back();
}
BENCHMARK(BM_LastResortPerCallHard)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace shudu
