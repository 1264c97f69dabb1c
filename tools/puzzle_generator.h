// Random minimal puzzles for the test and benchmark sets.
//
// Everything random goes through Rng, whose stream is fixed by the seed on every platform (the
// standard library's distributions and std::shuffle are not), so a set can be rebuilt from the
// command line recorded in its header.
#ifndef SHUDU_TOOLS_PUZZLE_GENERATOR_H_
#define SHUDU_TOOLS_PUZZLE_GENERATOR_H_

#include <cstdint>
#include <random>

#include "support/brute_force.h"

namespace shudu::tools {

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : engine_(seed) {}
  // Uniform in [0, bound); bound must be at least 1.
  int Below(int bound);

 private:
  std::mt19937_64 engine_;
};

// A random complete, valid grid.
testing::DigitGrid RandomFullGrid(Rng& rng);

struct RemovalOptions {
  // Remove the cells n and 80 - n together, so the givens are symmetric under a half turn. The
  // result is then minimal among symmetric puzzles only: a single given may still be removable.
  bool symmetric = false;
  // Stop removing once this many givens remain (0: go on until no given can go). A puzzle stopped
  // early is unique but not minimal.
  int keep_givens = 0;
};

// Takes givens away from `full` in random order, keeping each removal only while the puzzle still
// has exactly one solution.
testing::DigitGrid RemoveGivens(const testing::DigitGrid& full, Rng& rng,
                                const RemovalOptions& options);

int CountGivens(const testing::DigitGrid& board);

// True when the puzzle is unique and no single given can be removed without losing that.
bool IsMinimal(const testing::DigitGrid& puzzle);

}  // namespace shudu::tools

#endif  // SHUDU_TOOLS_PUZZLE_GENERATOR_H_
