// The check a puzzle passes before it enters the library: rules and solution count (stopping
// at the second solution), per puzzle of data/hard.txt.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "library/puzzle_check.h"

namespace shudu {
namespace {

void BM_CheckPuzzleHard(benchmark::State& state) {
  std::ifstream in(std::string(SHUDU_SOURCE_DIR) + "/data/hard.txt");
  std::vector<PuzzleValues> puzzles;
  for (std::string line; std::getline(in, line);) {
    if (line.size() < 81 || line[0] == '#') continue;
    PuzzleValues v{};
    for (int i = 0; i < 81; ++i) v[i] = line[i] >= '1' && line[i] <= '9' ? line[i] - '0' : 0;
    puzzles.push_back(v);
  }
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CheckPuzzle(puzzles[i]).solutions);
    if (++i == puzzles.size()) i = 0;
  }
}
BENCHMARK(BM_CheckPuzzleHard)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace shudu
