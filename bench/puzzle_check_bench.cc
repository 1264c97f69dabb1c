// The check a puzzle passes before it enters the library: rules and solution count (stopping
// at the second solution), per puzzle of data/hard.txt; and the count alone on the expert set
// and on boards with several solutions (the hard puzzles without their first ten givens), as
// the generator meets them.
#include <benchmark/benchmark.h>

#include <vector>

#include "library/puzzle_check.h"
#include "puzzle_files.h"

namespace shudu {
namespace {

void BM_CheckPuzzleHard(benchmark::State& state) {
  const std::vector<PuzzleValues> puzzles = bench::ReadPuzzles("hard.txt");
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CheckPuzzle(puzzles[i]).solutions);
    if (++i == puzzles.size()) i = 0;
  }
}
BENCHMARK(BM_CheckPuzzleHard)->Unit(benchmark::kMicrosecond);

void CountEach(benchmark::State& state, const std::vector<PuzzleValues>& puzzles) {
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CountSolutions(puzzles[i]));
    if (++i == puzzles.size()) i = 0;
  }
}

void BM_CountSolutionsExpert(benchmark::State& state) {
  CountEach(state, bench::ReadPuzzles("expert.txt"));
}
BENCHMARK(BM_CountSolutionsExpert)->Unit(benchmark::kMicrosecond);

void BM_CountSolutionsSeveral(benchmark::State& state) {
  std::vector<PuzzleValues> boards = bench::ReadPuzzles("hard.txt");
  for (PuzzleValues& v : boards) {
    for (int i = 0, removed = 0; i < 81 && removed < 10; ++i) {
      if (v[i] != 0) {
        v[i] = 0;
        ++removed;
      }
    }
  }
  CountEach(state, boards);
}
BENCHMARK(BM_CountSolutionsSeveral)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace shudu
