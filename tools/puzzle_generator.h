// The puzzle tools use the library's generator (src/library/puzzle_generator.h) under their own
// namespace; a DigitGrid of the test support is the same array as the library's PuzzleValues.
#ifndef SHUDU_TOOLS_PUZZLE_GENERATOR_H_
#define SHUDU_TOOLS_PUZZLE_GENERATOR_H_

#include <type_traits>

#include "library/puzzle_generator.h"
#include "support/brute_force.h"

namespace shudu::tools {

static_assert(std::is_same_v<testing::DigitGrid, PuzzleValues>);

using shudu::CountGivens;
using shudu::IsMinimal;
using shudu::RandomFullGrid;
using shudu::RemovalOptions;
using shudu::RemoveGivens;
using shudu::Rng;

}  // namespace shudu::tools

#endif  // SHUDU_TOOLS_PUZZLE_GENERATOR_H_
