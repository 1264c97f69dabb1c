// shudu-technique-sweep: runs every registered technique program on many solving states and
// checks each run against the puzzle's unique solution and the program contract. A long,
// opt-in check (it is not part of the test suite); build it with assertions on, for example
// -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2.
//
//   shudu-technique-sweep [--nudges N] [--seed N] [--states N] [--examples N]
//                         [--driver full|basic|singles] FILE ...
//
// FILEs hold one puzzle a line (81 characters, 0 or . for an empty cell; # lines skipped).
// Each puzzle with exactly one solution gives two kinds of states:
//   - the boards the drivers' step order reaches with every solving program (as the committed
//     soundness test takes them), at most --states of them;
//   - nudged boards: whenever the programs are stuck, one candidate the solution does not need
//     is taken away at random and solving goes on, up to --nudges times. Between nudges the
//     board is solved on with every solving program (--driver full, the default), with locked
//     candidates, subsets and X-wing only (basic), or with singles only (singles); the weaker
//     drivers leave boards with many more candidates for the programs to work on.
// Every registered program runs once on every state. A run is a fault when it
//   - removes a candidate that is the cell's solution digit, or places a wrong digit,
//   - changes a placed cell,
//   - leaves a scratch mark (b2 … b8, g1 … g5) neither 0 nor as it was before the run,
//   - leaves a filtered view,
//   - leaves b0 out of step with the flags a1 … a9 (b0 = a1 + … + a9),
//   - leaves f1 set on a cell with b1 >= 3,
//   - leaves the table unlike the same program run with its quick tests off (shortcuts).
// Runs that remove candidates without the drivers seeing progress (no cell with f1 set and
// b1 < 3) or show progress without removing anything (the drivers would loop) are counted apart as
// notes; the teaching hint 程序60 is meant to mark without removing, so its notes are expected.
//
// Prints every fault with the puzzle and the candidates grid it was found on (the first
// --examples of each kind per program), then one line per program: states run, states it fired
// on, candidates removed, faults and notes.
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skip_memo.h"
#include "engine/technique.h"
#include "parse_number.h"
#include "support/boards.h"
#include "support/brute_force.h"
#include "support/nudge.h"
#include "techniques/registry.h"

namespace shudu::tools {
namespace {

struct Options {
  int nudges = 60;
  std::uint64_t seed = 2026;
  int states = 1000;
  int examples = 3;
  // Programs the nudged boards are solved on with between nudges: every solving program, the
  // first few (locked candidates, subsets, X-wing), or none (singles only).
  std::string driver = "full";
  std::vector<std::string> files;
};

struct Tally {
  std::int64_t runs = 0;
  std::int64_t fired = 0;
  std::int64_t removed = 0;
  std::int64_t faults = 0;
  std::int64_t progress_unseen = 0;  // removed candidates, no f1 set
  std::int64_t progress_empty = 0;   // f1 set, nothing removed
  double seconds = 0;
  std::map<std::string, int> shown;  // fault kind -> examples printed
};

struct Sweep {
  Options options;
  std::vector<ProgramEntry> programs;
  std::vector<Tally> tallies;
  std::int64_t puzzles = 0;
  std::int64_t skipped = 0;
  std::int64_t driver_states = 0;
  std::int64_t nudged_states = 0;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    auto number = [&]() -> std::optional<std::int64_t> {
      if (i + 1 >= argc) return std::nullopt;
      return ParseNumber<std::int64_t>(argv[++i]);
    };
    std::optional<std::int64_t> value;
    if (flag == "--nudges" && (value = number()) && *value >= 0) {
      options.nudges = static_cast<int>(*value);
    } else if (flag == "--seed" && (value = number()) && *value >= 0) {
      options.seed = static_cast<std::uint64_t>(*value);
    } else if (flag == "--states" && (value = number()) && *value >= 0) {
      options.states = static_cast<int>(*value);
    } else if (flag == "--examples" && (value = number()) && *value >= 0) {
      options.examples = static_cast<int>(*value);
    } else if (flag == "--driver" && i + 1 < argc) {
      options.driver = argv[++i];
      if (options.driver != "full" && options.driver != "basic" && options.driver != "singles") {
        std::cerr << "shudu-technique-sweep: --driver is full, basic or singles\n";
        return std::nullopt;
      }
    } else if (!flag.starts_with("--")) {
      options.files.emplace_back(flag);
    } else {
      std::cerr << "usage: shudu-technique-sweep [--nudges N] [--seed N] [--states N] "
                   "[--examples N] [--driver full|basic|singles] FILE ...\n";
      return std::nullopt;
    }
  }
  if (options.files.empty()) {
    std::cerr << "shudu-technique-sweep: no puzzle files\n";
    return std::nullopt;
  }
  return options;
}

// The contract checks of one run: every broken rule, in words, with the cell it shows on.
std::vector<std::pair<std::string, std::string>> ContractBreaks(const CellTable& before,
                                                                const CellTable& after) {
  std::vector<std::pair<std::string, std::string>> breaks;
  auto add = [&](const std::string& kind, int n, const std::string& what) {
    breaks.emplace_back(kind, "cell " + std::to_string(CodeOfRecord(n)) + ": " + what);
  };
  if (after.filtered()) breaks.emplace_back("filtered view", "a filtered view was left active");
  for (int n = 1; n <= 81; ++n) {
    const CellRecord& x = before.Record(n);
    const CellRecord& y = after.Record(n);
    for (int i = 2; i <= 8; ++i) {
      if (y.b[i] != 0 && y.b[i] != x.b[i]) {
        add("scratch mark", n,
            "b" + std::to_string(i) + " = " + std::to_string(y.b[i]) + " (was " +
                std::to_string(x.b[i]) + ")");
      }
    }
    for (int i = 1; i <= 5; ++i) {
      if (y.g[i] != 0 && y.g[i] != x.g[i]) {
        add("scratch mark", n,
            "g" + std::to_string(i) + " = " + std::to_string(y.g[i]) + " (was " +
                std::to_string(x.g[i]) + ")");
      }
    }
    int flags = 0;
    for (int d = 1; d <= 9; ++d) flags += y.a[d];
    if (flags != y.b[0]) {
      add("b0 out of step", n,
          "b0 = " + std::to_string(y.b[0]) + ", flags total " + std::to_string(flags));
    }
    if (!y.f[1].empty() && y.b[1] >= 3) {
      add("f1 on a settled cell", n, "f1 set with b1 = " + std::to_string(y.b[1]));
    }
    if (x.c[0] != 0 && y.c[0] != x.c[0]) {
      add("placed cell changed", n,
          "digit " + std::to_string(x.c[0]) + " became " + std::to_string(y.c[0]));
    }
  }
  return breaks;
}

void Report(Sweep& sweep, Tally& tally, std::string_view program, const std::string& kind,
            const std::string& what, const Board& state, const std::string& puzzle) {
  ++tally.faults;
  if (tally.shown[kind]++ >= sweep.options.examples) return;
  std::cout << "FAULT " << program << " [" << kind << "] " << what << "\npuzzle " << puzzle << "\n"
            << testing::CandidatesGrid(state.cells) << "\n";
}

// Runs every program once on `state` and checks each run.
void CheckState(Sweep& sweep, const Board& state, const testing::DigitGrid& solution,
                const std::string& puzzle) {
  for (size_t p = 0; p < sweep.programs.size(); ++p) {
    const ProgramEntry& program = sweep.programs[p];
    Tally& tally = sweep.tallies[p];
    Board after = state;
    after.catalogue = &testing::DefaultCatalogueSteps();
    const auto start = std::chrono::steady_clock::now();
    // The contract is checked here, not by the Debug-build assertions of RunProgram, so that
    // a break is reported with its board instead of stopping the sweep.
    program.run(after);
    tally.seconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++tally.runs;
    int removed = 0;
    for (int n = 1; n <= 81; ++n) {
      const CellRecord& x = state.cells.Record(n);
      const CellRecord& y = after.cells.Record(n);
      if (x.c[0] != 0) continue;
      const int need = solution[n - 1];
      if (y.c[0] != 0) {
        ++removed;
        if (y.c[0] != need) {
          Report(sweep, tally, program.name, "wrong placement",
                 "placed " + std::to_string(y.c[0]) + " in cell " +
                     std::to_string(CodeOfRecord(n)) + ", the solution has " + std::to_string(need),
                 state, puzzle);
        }
        continue;
      }
      for (int d = 1; d <= 9; ++d) {
        if (x.a[d] != 0 || y.a[d] == 0) continue;
        ++removed;
        if (d == need) {
          Report(sweep, tally, program.name, "solution digit removed",
                 "removed " + std::to_string(d) + " from cell " + std::to_string(CodeOfRecord(n)) +
                     ", the solution digit there",
                 state, puzzle);
        }
      }
    }
    for (const auto& [kind, what] : ContractBreaks(state.cells, after.cells)) {
      Report(sweep, tally, program.name, kind, what, state, puzzle);
    }
    // The quick tests and the bit-set runs must leave the table as the full run on the table
    // does.
    Board full = state;
    full.catalogue = after.catalogue;
    full.shortcuts = false;
    program.run(full);
    if (!SameCellFields(full.cells, after.cells)) {
      Report(sweep, tally, program.name, "shortcut differs",
             "the run with its quick tests left the table unlike the full run", state, puzzle);
    }
    const bool progress = MadeProgress(after.cells);
    if (removed > 0) {
      ++tally.fired;
      tally.removed += removed;
      if (!progress) ++tally.progress_unseen;
    } else if (progress) {
      ++tally.progress_empty;
    }
  }
}

// Clears the finding slots and scratch marks as the drivers hand a board to a program.
Board Handed(const Board& board) {
  Board state = board;
  state.cells.SetAll([](CellRecord& r) {
    for (int k = 1; k <= 9; ++k) {
      r.e[k].Clear();
      r.f[k].Clear();
    }
  });
  state.cells.Reopen();
  return state;
}

void SweepPuzzle(Sweep& sweep, const std::string& puzzle, std::mt19937_64& random) {
  std::optional<testing::DigitGrid> givens = testing::ParsePuzzle(puzzle);
  if (!givens) {
    ++sweep.skipped;
    return;
  }
  const testing::BruteForceResult solved = testing::SolveBruteForce(*givens);
  if (solved.solutions != 1) {
    ++sweep.skipped;
    return;
  }
  ++sweep.puzzles;
  const std::vector<ProgramEntry> solving = testing::SolvingPrograms();
  for (const Board& state : testing::SolvingStates(puzzle, solving, sweep.options.states)) {
    ++sweep.driver_states;
    CheckState(sweep, state, solved.solution, puzzle);
  }
  std::vector<ProgramEntry> driver;
  if (sweep.options.driver == "full") driver = solving;
  if (sweep.options.driver == "basic") {
    for (const ProgramEntry& p : solving) {
      if (p.name == "程序14" || p.name == "程序15" || p.name == "程序16" || p.name == "程序17") {
        driver.push_back(p);
      }
    }
  }
  Board board = testing::BoardFromGivens(puzzle);
  for (int nudge = 0; nudge < sweep.options.nudges; ++nudge) {
    while (testing::DriverStep(board, driver)) {
    }
    if (!testing::NudgeSpareCandidate(board, solved.solution, random)) break;
    Board state = board;
    while (testing::DriverStep(state, {})) {
    }
    if (state.cells.CountWhere([](const CellRecord& c) { return c.c[0] == 0; }) == 0) break;
    ++sweep.nudged_states;
    CheckState(sweep, Handed(state), solved.solution, puzzle);
  }
}

int Main(int argc, char** argv) {
  std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) return 2;
  Sweep sweep;
  sweep.options = *options;
  for (const ProgramEntry& p : AllPrograms()) sweep.programs.push_back(p);
  sweep.tallies.resize(sweep.programs.size());
  std::mt19937_64 random(sweep.options.seed);
  for (const std::string& file : sweep.options.files) {
    std::ifstream in(file);
    if (!in) {
      std::cerr << "shudu-technique-sweep: cannot read " << file << "\n";
      return 2;
    }
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      SweepPuzzle(sweep, line.substr(0, 81), random);
    }
  }
  std::cout << "puzzles " << sweep.puzzles << " (skipped " << sweep.skipped << "), states "
            << sweep.driver_states << " on the drivers' path + " << sweep.nudged_states
            << " nudged\n";
  std::cout << "program\truns\tfired\tremoved\tfaults\tunseen\tempty\tseconds\n";
  std::int64_t faults = 0;
  for (size_t p = 0; p < sweep.programs.size(); ++p) {
    const Tally& t = sweep.tallies[p];
    faults += t.faults;
    std::cout << sweep.programs[p].name << "\t" << t.runs << "\t" << t.fired << "\t" << t.removed
              << "\t" << t.faults << "\t" << t.progress_unseen << "\t" << t.progress_empty << "\t"
              << t.seconds << "\n";
  }
  return faults == 0 ? 0 : 1;
}

}  // namespace
}  // namespace shudu::tools

int main(int argc, char** argv) { return shudu::tools::Main(argc, argv); }
