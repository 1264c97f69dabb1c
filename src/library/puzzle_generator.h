// Random minimal puzzles: the starter library, the test and benchmark sets and shudu-solve
// --generate all come from here.
//
// Everything random goes through Rng, whose stream is fixed by the seed on every platform (the
// standard library's distributions and std::shuffle are not), so a set can be rebuilt from the
// command line recorded in its header.
#ifndef SHUDU_LIBRARY_PUZZLE_GENERATOR_H_
#define SHUDU_LIBRARY_PUZZLE_GENERATOR_H_

#include <cstdint>
#include <random>

#include "engine/base_programs.h"

namespace shudu {

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : engine_(seed) {}
  // Uniform in [0, bound); bound must be at least 1.
  int Below(int bound);

 private:
  std::mt19937_64 engine_;
};

// A seed of its own for try number `index` of a run seeded with `seed`, so that a try gives the
// same puzzle whichever thread makes it and in whatever order the tries are made.
std::uint64_t TrySeed(std::uint64_t seed, std::uint64_t index);

// A random complete, valid grid (cells in row-major order, digits 1 … 9).
PuzzleValues RandomFullGrid(Rng& rng);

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
PuzzleValues RemoveGivens(const PuzzleValues& full, Rng& rng, const RemovalOptions& options);

// A random minimal puzzle with exactly one solution: RemoveGivens of a RandomFullGrid.
PuzzleValues RandomMinimalPuzzle(Rng& rng);

int CountGivens(const PuzzleValues& board);

// True when the puzzle is unique and no single given can be removed without losing that.
bool IsMinimal(const PuzzleValues& puzzle);

}  // namespace shudu

#endif  // SHUDU_LIBRARY_PUZZLE_GENERATOR_H_
