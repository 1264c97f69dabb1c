// shudu-make-puzzles: writes random unique puzzles, one per line as 81 digits with 0 for empty.
//
//   shudu-make-puzzles [--count N] [--seed N] [--symmetric] [--keep-givens N]
//                      [--min-givens N] [--max-givens N] [--singles-only | --not-singles]
//                      [--max-tries N]
//
// The same options and seed always give the same lines.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "parse_number.h"
#include "puzzle_generator.h"
#include "singles_solver.h"
#include "support/brute_force.h"

namespace shudu::tools {
namespace {

constexpr std::string_view kUsage =
    "usage: shudu-make-puzzles [options]\n"
    "  --count N         puzzles to write (default 1)\n"
    "  --seed N          random seed (default 1); the same seed gives the same puzzles\n"
    "  --symmetric       remove givens in pairs symmetric under a half turn\n"
    "  --keep-givens N   stop removing at N givens (the puzzle is then not minimal)\n"
    "  --min-givens N    keep only puzzles with at least N givens\n"
    "  --max-givens N    keep only puzzles with at most N givens\n"
    "  --singles-only    keep only puzzles that naked and hidden singles solve\n"
    "  --not-singles     keep only puzzles that naked and hidden singles do not solve\n"
    "  --max-tries N     give up after N candidate puzzles (default 100000 per puzzle asked)\n";

// kAny doubles as "no filter chosen yet", which is how ParseOptions notices two conflicting flags.
enum class SinglesFilter { kAny, kOnly, kNot };

struct Options {
  int count = 1;
  std::uint64_t seed = 1;
  RemovalOptions removal;
  int min_givens = 0;
  int max_givens = 81;
  SinglesFilter singles = SinglesFilter::kAny;
  std::int64_t max_tries = 0;  // 0: 100000 per puzzle asked
};

// Reads the options; on a mistake prints why and returns nullopt.
std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    // Flags without a value are handled before the check for a missing value; otherwise
    // --symmetric as the last argument would be refused.
    if (flag == "--symmetric") {
      options.removal.symmetric = true;
      continue;
    }
    if (flag == "--singles-only" || flag == "--not-singles") {
      const SinglesFilter wanted =
          flag == "--singles-only" ? SinglesFilter::kOnly : SinglesFilter::kNot;
      // Repeating the same flag is fine; only the opposite one is an error.
      if (options.singles != SinglesFilter::kAny && options.singles != wanted) {
        std::cerr << "--singles-only and --not-singles exclude each other\n";
        return std::nullopt;
      }
      options.singles = wanted;
      continue;
    }
    // Exits at once with status 0, so arguments after --help are not looked at.
    if (flag == "--help" || flag == "-h") {
      std::cout << kUsage;
      std::exit(0);
    }
    if (i + 1 >= argc) {
      std::cerr << "missing value after " << flag << "\n";
      return std::nullopt;
    }
    // Takes the next argument whatever it looks like: in "--count --symmetric" the second word
    // becomes the value and then fails to parse as a number.
    const std::string_view value = argv[++i];
    bool ok = false;
    // Stores the number only when it parses in full and lies within low and high, both inclusive.
    // It reports through ok, so bad values share the one error message after the chain.
    auto take_int = [&](int& target, int low, int high) {
      const auto number = ParseNumber<int>(value);
      ok = number.has_value() && *number >= low && *number <= high;
      if (ok) target = *number;
    };
    if (flag == "--seed") {
      const auto number = ParseNumber<std::uint64_t>(value);
      ok = number.has_value();
      if (ok) options.seed = *number;
    } else if (flag == "--count") {
      // Zero is allowed: Run then writes nothing and succeeds. The upper bound keeps the default
      // try limit at 10^13 or less, well inside 64 bits.
      take_int(options.count, 0, 100000000);
    } else if (flag == "--keep-givens") {
      // RemoveGivens reads 0 as "no floor", which is the state without this flag. At 81 nothing
      // may be removed and the full grid comes out.
      take_int(options.removal.keep_givens, 17, 81);
    } else if (flag == "--min-givens") {
      take_int(options.min_givens, 0, 81);
    } else if (flag == "--max-givens") {
      take_int(options.max_givens, 0, 81);
    } else if (flag == "--max-tries") {
      const auto number = ParseNumber<std::int64_t>(value);
      // Zero is refused because in Options it stands for the default limit.
      ok = number.has_value() && *number >= 1;
      if (ok) options.max_tries = *number;
    } else {
      std::cerr << "unknown option " << flag << "\n" << kUsage;
      return std::nullopt;
    }
    if (!ok) {
      std::cerr << "bad value for " << flag << ": " << value << "\n";
      return std::nullopt;
    }
  }
  return options;
}

// Counts givens first, as that is far cheaper than solving, and runs the singles solver only when
// a filter asks for it.
bool Accept(const Options& options, const testing::DigitGrid& puzzle) {
  const int givens = CountGivens(puzzle);
  if (givens < options.min_givens || givens > options.max_givens) return false;
  if (options.singles == SinglesFilter::kAny) return true;
  // With kNot the right side is false, so a puzzle passes exactly when singles fail to solve it;
  // with kOnly it is the reverse.
  return SolvesWithSingles(puzzle) == (options.singles == SinglesFilter::kOnly);
}

// Exit status: 2 for bad options, 1 for giving up or failed output, 0 otherwise.
int Run(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) return 2;
  // Widened before multiplying: in plain int, 100000 * count would overflow from a count of 21475.
  const std::int64_t max_tries =
      options->max_tries > 0 ? options->max_tries : std::int64_t{100000} * options->count;
  // One generator serves the whole run. Rejected candidates also advance it, so any change in the
  // number or order of draws changes every later puzzle.
  Rng rng(options->seed);
  std::unordered_set<std::string> written;
  std::int64_t tries = 0;
  while (static_cast<int>(written.size()) < options->count) {
    // The counter rises after the comparison, so exactly max_tries candidates are made. Rejected
    // and repeated ones count too, and lines already written stay written.
    if (tries++ >= max_tries) {
      std::cerr << "gave up after " << max_tries << " tries with " << written.size() << " of "
                << options->count << " puzzles\n";
      return 1;
    }
    const testing::DigitGrid puzzle = RemoveGivens(RandomFullGrid(rng), rng, options->removal);
    if (!Accept(*options, puzzle)) continue;
    std::string line = testing::FormatPuzzle(puzzle);
    // A repeat is dropped without output, and since the set does not grow, the loop goes on until
    // count different puzzles are out.
    if (!written.insert(line).second) continue;
    std::cout << line << '\n';
  }
  // Flushes before testing the stream, so that a write error still hidden by buffering, such as a
  // full disk, reaches the exit status.
  std::cout.flush();
  return std::cout ? 0 : 1;
}

}  // namespace
}  // namespace shudu::tools

int main(int argc, char** argv) { return shudu::tools::Run(argc, argv); }
