// The check a puzzle passes before it enters the library: rules and solution count (stopping
// at the second solution), per puzzle of data/hard.txt.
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

}  // namespace
}  // namespace shudu
