/*
 * Carries out the whole command: it picks the job the options ask for and, when solving, reads
 * boards in batches, works on them and writes the results in input order. The threads share the
 * options, the registry, the boards and the result slots, while each worker has its own board,
 * recorders and catalogue copy. Workers only fill slots; the calling thread alone writes to the
 * streams, so output needs no lock. A bad board does not stop the run but is remembered for the
 * exit status.
 */
#include "cli/cli_run.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "cli/cli_generate.h"
#include "cli/cli_output.h"
#include "cli/puzzle_input.h"
#include "library/import.h"
#include "library/puzzle_check.h"
#include "solver/catalogue_table.h"
#include "solver/default_catalogue.h"
#include "solver/quick_solve.h"
#include "techniques/registry.h"

namespace shudu::cli {

namespace {

// Inputs at least this large show a progress line on a terminal.
constexpr size_t kProgressThreshold = 200;
// Boards read, solved and printed at a time, so that memory stays bounded however long the
// input is.
constexpr size_t kBatchBoards = 1024;

// The output line of one board, or the error that kept it from being worked on; a warning is
// reported beside the line.
struct Result {
  // Not printed when `error` is set, which is written to the error stream instead.
  std::string line;
  std::string error;
  // The line is still printed, but the run ends with kExitMalformedInput all the same.
  std::string warning;
};

// What each worker owns: its own board and catalogue copy (use marks are per solve).
class Worker {
 public:
  // Members are built in the order of their declaration, so walk_ has to stay below catalogue_ and
  // registry_: it is computed from the worker's own copy, not from the argument.
  Worker(const CliOptions& options, const TechniqueCatalogue& catalogue,
         const ProgramRegistry& registry)
      : options_(options),
        catalogue_(catalogue),
        registry_(registry),
        walk_(CatalogueWalk(catalogue_, registry_)) {}

  Result Work(const InputBoard& input) {
    // A single program run leaves before the puzzle check, so its boards need not have exactly one
    // solution.
    if (options_.program) return RunOne(input);
    Result result;
    // A digit twice in a unit is no puzzle; one without exactly one solution is solved as the
    // board would solve it, but the user is told.
    const PuzzleCheck check = CheckPuzzle(input.digits);
    if (check.problem == PuzzleCheck::Problem::kRepeatedDigit) {
      result.error = input.source + ": " + RefusalReason(check);
      return result;
    }
    if (!check.ok()) result.warning = input.source + ": " + RefusalReason(check);
    // The worker serves many boards, so the steps of the last one have to go first.
    recorder_.Clear();
    SolveObserver quiet;
    SolveObserver* observer = &quiet;
    if (options_.steps) observer = &recorder_;
    // Explaining takes the observer's place even when steps are wanted too, and its text also goes
    // before JSON below.
    if (options_.explain) {
      explainer_.Start(input.text);
      // Has to run before the solve: it loads the givens into the same board, and its line belongs
      // ahead of the lines of the steps.
      explainer_.AddLine(ExplainGivens(input.digits));
      observer = &explainer_;
    }
    const SolveOutcome outcome =
        SolveNewPuzzle(input.digits, board_, catalogue_, registry_, *observer, &walk_);
    if (options_.explain) {
      explainer_.AddLine(OutcomeLine(outcome));
      result.line = explainer_.text();
    } else if (options_.json) {
      // The number of solutions comes from the check of the givens above, not from the solve.
      result.line = FormatJson(input, outcome, board_.cells, check.solutions,
                               options_.steps ? &recorder_.steps() : nullptr);
    } else {
      result.line = FormatTsv(input, outcome, board_.cells);
    }
    return result;
  }

 private:
  // Runs one named program on the prepared board and reports what it changed. The name must be
  // registered, since the entry is used without a test; RunShuduSolve turns unknown names away
  // before any worker exists.
  Result RunOne(const InputBoard& input) {
    Result result;
    BuildBoard(input, board_);
    const ProgramEntry* program = registry_.Find(*options_.program);
    // Copied after the preparation and before the run, so that the comparison shows the program's
    // own changes only.
    const CellTable before = board_.cells;
    const CatalogueSteps steps = CatalogueStepsOf(catalogue_, registry_);
    RunProgram(*program, board_, &steps);
    result.line = FormatFindings(input, program->name, before, board_.cells);
    return result;
  }

  // The propagation of the givens, which the driver does before its first step, as one line.
  std::string ExplainGivens(const PuzzleValues& digits) {
    LoadPuzzle(board_.cells, &digits);
    // Sums over all 81 cells, up to 9 each; if the sum falls from 729 to 500, the givens have
    // removed 229.
    auto candidates = [&] {
      int n = 0;
      for (int r = 1; r <= 81; ++r) n += 9 - board_.cells.Record(r).b[0];
      return n;
    };
    const int before = candidates();
    PropagateAll(board_.cells);
    const int removed = before - candidates();
    int givens = 0;
    for (int d : digits) givens += d != 0;
    std::string_view name, english;
    // Without an entry at position 1 both names stay empty and the line is still written.
    if (const std::optional<int> first = catalogue_.FindByPosition(1)) {
      name = Trimmed(catalogue_.row(*first).技巧名);
      english = Trimmed(catalogue_.row(*first).英文名);
    }
    return GivensLine(name, english, givens, removed);
  }

  const CliOptions& options_;
  TechniqueCatalogue catalogue_;
  const ProgramRegistry& registry_;
  // Built once: the solves change only the use marks and counts of the worker's catalogue.
  const std::vector<WalkEntry> walk_;
  Board board_;
  StepRecorder recorder_;
  ExplainRecorder explainer_;
};

// Boards worked on so far, shown on a terminal once there are enough of them.
struct Progress {
  bool terminal = false;
  uint64_t done = 0;
  // Set once a progress text stands on the terminal; messages then begin with a carriage return to
  // write over it.
  bool shown = false;
};

void PrintProgress(std::ostream& err, Progress& progress) {
  progress.shown = true;
  // No newline follows, so the next progress text starts at the same place and covers this one.
  err << "\rshudu-solve: " << progress.done << std::flush;
}

// Works on the boards with `threads` workers and writes each line as soon as all before it are
// written. Returns whether some board could not be worked on.
bool WorkAll(const CliOptions& options, const TechniqueCatalogue& catalogue,
             const ProgramRegistry& registry, const std::vector<InputBoard>& boards,
             Streams& streams, Progress& progress_state) {
  const size_t total = boards.size();
  int threads =
      options.threads > 0 ? options.threads : static_cast<int>(std::thread::hardware_concurrency());
  // hardware_concurrency may return 0, which becomes 1 here. More threads than boards would have
  // nothing to do, so 8 threads for 3 boards become 3. The inner max keeps the upper bound at 1
  // for an empty batch, as clamp needs bounds in order.
  threads = std::clamp(threads, 1, static_cast<int>(std::max<size_t>(total, 1)));
  const bool progress = progress_state.terminal;

  // One slot per board, sized once, so a worker can fill slot i while others are read or emptied.
  std::vector<std::optional<Result>> results(total);
  std::mutex mutex;
  std::condition_variable ready;
  std::atomic<size_t> next{0};
  auto work = [&] {
    Worker worker(options, catalogue, registry);
    // The atomic counter hands out each index once; a slow board holds up only its own worker.
    for (size_t i = next++; i < total; i = next++) {
      Result r = worker.Work(boards[i]);
      // Taken only after the solve, so workers wait for each other just while storing a result.
      std::lock_guard<std::mutex> lock(mutex);
      results[i] = std::move(r);
      // One call is enough, because only the writing thread ever waits.
      ready.notify_one();
    }
  };
  // `threads` workers solve; this thread only writes the lines in order (it waits meanwhile).
  std::vector<std::thread> pool;
  if (threads > 1) {
    // The threads refer to the locals of this function through the lambda, so they must be joined
    // before it returns.
    for (int t = 0; t < threads; ++t) pool.emplace_back(work);
  }

  bool failed = false;
  auto emit = [&](size_t i) {
    const Result& r = *results[i];
    if (!r.warning.empty()) {
      if (progress_state.shown) streams.err << "\r";
      streams.err << "shudu-solve: " << r.warning << "\n";
      failed = true;
    }
    if (!r.error.empty()) {
      if (progress_state.shown) streams.err << "\r";
      streams.err << "shudu-solve: " << r.error << "\n";
      failed = true;
    } else {
      streams.out << r.line << "\n";
    }
    ++progress_state.done;
    // Shows the count at 200, 250, 300 and so on; it carries on across batches and files because
    // the caller owns it.
    if (progress && progress_state.done >= kProgressThreshold && progress_state.done % 50 == 0) {
      PrintProgress(streams.err, progress_state);
    }
  };
  if (threads == 1) {
    Worker worker(options, catalogue, registry);
    for (size_t i = 0; i < total; ++i) {
      // With one thread the board is solved and written in turn, with no pool and no lock.
      results[i] = worker.Work(boards[i]);
      emit(i);
      results[i].reset();
    }
  } else {
    for (size_t i = 0; i < total; ++i) {
      std::unique_lock<std::mutex> lock(mutex);
      // Waits for this very board: if board 5 is done before board 4, it stays in its slot until 4
      // is written.
      ready.wait(lock, [&] { return results[i].has_value(); });
      // Writing may be slow, so workers can store results meanwhile; slot i has been filled and no
      // worker touches it again.
      lock.unlock();
      emit(i);
      // Frees the text at once instead of holding it to the end of the batch.
      results[i].reset();
    }
  }
  for (std::thread& t : pool) t.join();
  streams.out.flush();
  return failed;
}

int ListUnregistered(const TechniqueCatalogue& catalogue, const ProgramRegistry& registry,
                     std::ostream& out) {
  for (int index : UnregisteredEntries(catalogue, registry)) {
    const CatalogueRow& r = catalogue.row(index);
    out << r.序 << "\t" << EscapeTsv(r.程序名) << "\t" << r.关 << "\t" << EscapeTsv(r.技巧名)
        << "\n";
  }
  return kExitOk;
}

int RunGenerate(const CliOptions& options, const TechniqueCatalogue& catalogue,
                const ProgramRegistry& registry, Streams& streams) {
  GenerateRequest request;
  request.count = *options.generate;
  request.grade = options.grade.value_or("");
  request.seed = options.seed ? *options.seed : std::random_device{}();
  request.threads =
      options.threads > 0 ? options.threads : static_cast<int>(std::thread::hardware_concurrency());
  request.max_tries = options.max_tries.value_or(0);
  return GeneratePuzzles(request, catalogue, registry, streams.out, streams.err,
                         streams.err_is_terminal)
             ? kExitOk
             : kExitMalformedInput;
}

}  // namespace

std::variant<TechniqueCatalogue, std::string> LoadCatalogue(
    const CliOptions& options, const std::filesystem::path& working_dir) {
  TechniqueCatalogue catalogue;
  const std::filesystem::path path =
      options.catalogue ? std::filesystem::path(*options.catalogue)
                        : working_dir / (std::string(kCatalogueTableName) + ".dbf");
  CatalogueRead read = ReadCatalogue(path);
  // Only the default file may be missing; a file named by the user must exist, and a file that
  // exists but cannot be read is an error in both cases.
  if (read.not_found && !options.catalogue) {
    catalogue = TechniqueCatalogue(DefaultCatalogue());
  } else if (read.not_found) {
    return "cannot read the catalogue " + path.string() + ": no such file";
  } else if (!read.catalogue) {
    return "cannot read the catalogue: " + read.error;
  } else {
    catalogue = std::move(*read.catalogue);
  }
  if (options.order) catalogue.LoadOrder(*options.order);
  return catalogue;
}

// The order of the tests decides which job wins: help, import, listing, generating, then solving.
// Import comes before the registry and the catalogue are set up and so does not depend on them.
int RunShuduSolve(const CliOptions& options, Streams streams) {
  if (options.help) {
    streams.out << HelpText();
    return kExitOk;
  }
  if (options.import_file) {
    return RunImport(*options.import_file, streams.working_dir, streams.out, streams.err);
  }
  const ProgramRegistry registry(AllPrograms());
  if (options.program && registry.Find(*options.program) == nullptr) {
    streams.err << "shudu-solve: no program named " << *options.program << " (registered: ";
    bool first = true;
    for (const ProgramEntry& e : registry.entries()) {
      streams.err << (first ? "" : " ") << e.name;
      first = false;
    }
    streams.err << ")\n";
    return kExitUnusable;
  }
  std::variant<TechniqueCatalogue, std::string> loaded =
      LoadCatalogue(options, streams.working_dir);
  if (const std::string* error = std::get_if<std::string>(&loaded)) {
    streams.err << "shudu-solve: " << *error << "\n";
    return kExitUnusable;
  }
  const TechniqueCatalogue& catalogue = std::get<TechniqueCatalogue>(loaded);
  if (options.list_unregistered) return ListUnregistered(catalogue, registry, streams.out);
  if (options.generate) return RunGenerate(options, catalogue, registry, streams);

  // Every named file must open before anything is solved.
  std::vector<std::string> names = options.files;
  if (names.empty()) names.push_back("-");
  std::vector<std::ifstream> files(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == "-") continue;
    std::error_code ec;
    // Opening a directory for reading can succeed on POSIX systems and fail only at the first
    // read, so it is refused here. The error code keeps the test from throwing; a missing file is
    // reported by the open below.
    if (std::filesystem::is_directory(names[i], ec)) {
      streams.err << "shudu-solve: " << names[i] << " is a directory\n";
      return kExitUnusable;
    }
    files[i].open(names[i], std::ios::binary);
    if (!files[i]) {
      streams.err << "shudu-solve: cannot open " << names[i] << "\n";
      return kExitUnusable;
    }
  }
  // Candidate grids are accepted only for a single program run; a solve takes puzzle lines.
  const bool grids = options.program.has_value();
  Progress progress;
  progress.terminal = streams.err_is_terminal;
  bool failed = false;
  bool read_failed = false;
  std::vector<InputBoard> boards;
  std::vector<std::string> errors;
  for (size_t i = 0; i < names.size(); ++i) {
    std::istream& in = names[i] == "-" ? streams.in : files[i];
    // A new reader for each name makes the line numbers in messages start again with each file.
    BoardReader reader(in, names[i] == "-" ? "<stdin>" : names[i], grids);
    bool more = true;
    while (more) {
      boards.clear();
      errors.clear();
      more = reader.ReadBatch(kBatchBoards, boards, errors);
      // The errors of a batch come out before its results, so a message may precede the lines of
      // boards that stood above it.
      for (const std::string& e : errors) {
        if (progress.shown) streams.err << "\r";
        streams.err << "shudu-solve: " << e << "\n";
      }
      failed |= !errors.empty();
      // The |= always evaluates its right side; a short-circuit || would skip the work after the
      // first failure.
      failed |= WorkAll(options, catalogue, registry, boards, streams, progress);
    }
    read_failed |= reader.read_failed();
  }
  // Blanks the progress text, which is at most 33 characters: 13 of prefix and 20 digits.
  if (progress.shown) streams.err << "\r" << std::string(40, ' ') << "\r" << std::flush;
  // A read error outranks malformed boards, as part of the input was not seen.
  if (read_failed) return kExitUnusable;
  return failed ? kExitMalformedInput : kExitOk;
}

}  // namespace shudu::cli
