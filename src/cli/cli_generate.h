#ifndef SHUDU_CLI_CLI_GENERATE_H_
#define SHUDU_CLI_CLI_GENERATE_H_

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/technique.h"
#include "solver/technique_catalogue.h"

namespace shudu::cli {

// What --generate asks for.
struct GenerateRequest {
  int count = 1;
  std::string grade;  // empty: any grade
  std::uint64_t seed = 1;
  int threads = 1;
  std::int64_t max_tries = 0;  // 0: kTriesPerPuzzle for every puzzle asked
};

// The tries a request may take for each puzzle it asks for, unless it says otherwise.
inline constexpr std::int64_t kTriesPerPuzzle = 10000;

// Makes random minimal puzzles with exactly one solution until `count` of them, all different,
// get the grade asked from quick solve with `catalogue`, and writes each to `out` as 81
// characters (. for an empty cell) in the order of the tries that made them: for one seed the
// same puzzles, however many threads. Shows a progress line on `err` when `progress`. Returns
// false (having said so on `err`) when the tries run out first.
bool GeneratePuzzles(const GenerateRequest& request, const TechniqueCatalogue& catalogue,
                     const ProgramRegistry& registry, std::ostream& out, std::ostream& err,
                     bool progress);

}  // namespace shudu::cli

#endif  // SHUDU_CLI_CLI_GENERATE_H_
