#ifndef SHUDU_BENCH_PUZZLE_FILES_H_
#define SHUDU_BENCH_PUZZLE_FILES_H_

#include <fstream>
#include <string>
#include <vector>

#include "engine/base_programs.h"

namespace shudu::bench {

// The puzzles of data/<name>, one a line as 81 characters (a digit 1-9 given, anything else
// empty); comment lines (#) and short lines are left out.
inline std::vector<PuzzleValues> ReadPuzzles(const char* name) {
  std::ifstream in(std::string(SHUDU_SOURCE_DIR) + "/data/" + name);
  std::vector<PuzzleValues> out;
  for (std::string line; std::getline(in, line);) {
    if (line.size() < 81 || line[0] == '#') continue;
    PuzzleValues v{};
    for (int i = 0; i < 81; ++i) v[i] = line[i] >= '1' && line[i] <= '9' ? line[i] - '0' : 0;
    out.push_back(v);
  }
  return out;
}

}  // namespace shudu::bench

#endif  // SHUDU_BENCH_PUZZLE_FILES_H_
