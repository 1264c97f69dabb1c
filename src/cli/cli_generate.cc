/*
 * Worker threads draw and grade puzzles by try number, and the calling thread consumes the results
 * strictly in that order, dropping failures and duplicates and writing the rest. The two sides
 * meet in a map of finished tries under one mutex, with one condition variable for "a result
 * arrived" and one for "there is room to go on". Taking results in order keeps thread timing out
 * of the output.
 */
#include "cli/cli_generate.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_set>
#include <vector>

#include "library/puzzle_generator.h"
#include "solver/quick_solve.h"

namespace shudu::cli {

namespace {

// The puzzle of try `index` when quick solve grades it as asked, else nothing.
class Maker {
 public:
  Maker(const GenerateRequest& request, const TechniqueCatalogue& catalogue,
        const ProgramRegistry& registry)
      : request_(request), catalogue_(catalogue), registry_(registry) {}

  std::optional<std::string> Try(std::int64_t index) {
    // The generator is seeded from the request's seed and the try number alone, so the puzzle
    // drawn does not depend on which thread runs the try.
    Rng rng(TrySeed(request_.seed, static_cast<std::uint64_t>(index)));
    const PuzzleValues puzzle = RandomMinimalPuzzle(rng);
    // Without a grade the solve is skipped, since its outcome would decide nothing.
    if (!request_.grade.empty()) {
      SolveObserver quiet;
      const SolveOutcome outcome = SolveNewPuzzle(puzzle, board_, catalogue_, registry_, quiet);
      if (outcome.grade != request_.grade) return std::nullopt;
    }
    std::string line(81, '.');
    for (int cell = 0; cell < 81; ++cell) {
      if (puzzle[cell] != 0) line[cell] = static_cast<char>('0' + puzzle[cell]);
    }
    return line;
  }

 private:
  const GenerateRequest& request_;
  TechniqueCatalogue catalogue_;  // its own copy: a solve marks uses
  const ProgramRegistry& registry_;
  Board board_;
};

void ShowProgress(std::ostream& err, int found, int count, std::int64_t tries) {
  err << "\rshudu-solve: " << found << "/" << count << " puzzles, " << tries << " tries"
      << std::flush;
}

}  // namespace

bool GeneratePuzzles(const GenerateRequest& request, const TechniqueCatalogue& catalogue,
                     const ProgramRegistry& registry, std::ostream& out, std::ostream& err,
                     bool progress) {
  // The product needs 64 bits: 1000000 puzzles at 10000 tries each make 10000000000.
  const std::int64_t max_tries =
      request.max_tries > 0 ? request.max_tries : kTriesPerPuzzle * request.count;
  // At least one worker must exist, or the loop below would wait for a result that nobody makes.
  const int threads = std::max(request.threads, 1);
  // Workers run at most this far ahead of the tries already taken in order, so a run that has
  // found enough stops soon and memory stays small.
  const std::int64_t window = 4 * static_cast<std::int64_t>(threads);

  // Guards the map, both counters and the stop flag. The calling thread alone changes taken, so it
  // may read it without the lock.
  std::mutex mutex;
  std::condition_variable result_ready, room;
  std::map<std::int64_t, std::optional<std::string>> results;
  std::int64_t next = 0;   // the next try a worker takes
  std::int64_t taken = 0;  // tries consumed in order
  bool stop = false;

  auto work = [&] {
    // One Maker for each thread, because solving changes its board and its catalogue.
    Maker maker(request, catalogue, registry);
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      // With 2 threads the window is 8: once 5 tries are taken, try 12 may start but 13 has to
      // wait.
      room.wait(lock, [&] { return stop || next < taken + window; });
      if (stop || next >= max_tries) return;
      const std::int64_t index = next++;
      // The number is already claimed, so the slow part runs unlocked and the workers really work
      // in parallel.
      lock.unlock();
      std::optional<std::string> line = maker.Try(index);
      lock.lock();
      // A failed try is stored too, as an empty optional; the consumer waits for every number in
      // turn and would hang on a gap.
      results.emplace(index, std::move(line));
      result_ready.notify_all();
    }
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) pool.emplace_back(work);

  std::unordered_set<std::string> written;
  int found = 0;
  while (found < request.count && taken < max_tries) {
    std::optional<std::string> line;
    {
      std::unique_lock<std::mutex> lock(mutex);
      // Waits for this very try: if 3 and 4 finish before 2, they stay in the map until 2 has been
      // taken.
      result_ready.wait(lock, [&] { return results.count(taken) > 0; });
      auto it = results.find(taken);
      line = std::move(it->second);
      results.erase(it);
      ++taken;
    }
    // The window has moved on by one, so a waiting worker may start another try.
    room.notify_all();
    // A repeated puzzle uses up a try but does not count as found.
    if (line && written.insert(*line).second) {
      if (progress) err << "\r" << std::string(50, ' ') << "\r";
      out << *line << "\n" << std::flush;
      ++found;
    }
    if (progress && (line || taken % 20 == 0)) ShowProgress(err, found, request.count, taken);
  }
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Set under the lock, so that a worker between testing its condition and going to sleep cannot
    // miss the wake-up.
    stop = true;
  }
  room.notify_all();
  // The workers use this function's locals by reference, so they must end before it returns; tries
  // still running are finished and their results dropped.
  for (std::thread& t : pool) t.join();
  if (progress) err << "\r" << std::string(50, ' ') << "\r" << std::flush;
  out.flush();
  if (found < request.count) {
    err << "shudu-solve: gave up after " << taken << " tries: found " << found << " of "
        << request.count << " puzzles";
    if (!request.grade.empty()) err << " graded " << request.grade;
    err << "\n";
    return false;
  }
  return true;
}

}  // namespace shudu::cli
