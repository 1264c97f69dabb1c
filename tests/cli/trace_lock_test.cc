// The trace lock: every driver step of quick solve on a fixed set of puzzles, as
// `shudu-solve --json --steps` prints them, must stay byte for byte what was recorded. It guards
// the engine's speed work, which must never change a step, a removed candidate or a field the
// output shows.
//
// The set is data/hard.txt (300 minimal puzzles) and data/trace_lock.txt (200 puzzles of every
// grade and level the techniques reach); the recorded output is tests/cli/trace_lock.jsonl.
//
// When a change alters the steps on purpose (a technique program added or changed, a catalogue
// change), re-record the lock with the one command
//
//   scripts/record-trace-lock
//
// which builds shudu-solve (Release, in build-rel) and rewrites tests/cli/trace_lock.jsonl;
// check a few of the changed puzzles and commit the file with the change. A speed change must
// pass this test without re-recording.
//
// The solve runs in this process through the command's own entry point, one thread, the
// built-in catalogue (the working folder is a fresh empty one).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/cli_run.h"

namespace shudu::cli {
namespace {

namespace fs = std::filesystem;

const std::string kSource = SHUDU_SOURCE_DIR;

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The first character at which two lines differ, with some text around it in each.
std::string FirstDifference(const std::string& want, const std::string& got) {
  size_t i = 0;
  while (i < want.size() && i < got.size() && want[i] == got[i]) ++i;
  const size_t from = i < 80 ? 0 : i - 80;
  return "at character " + std::to_string(i) + "\n  recorded: ..." + want.substr(from, 240) +
         "\n  now:      ..." + got.substr(from, 240);
}

TEST(TraceLockTest, StepsAreByteIdenticalToTheRecording) {
  std::ifstream recorded_file(kSource + "/tests/cli/trace_lock.jsonl", std::ios::binary);
  ASSERT_TRUE(recorded_file)
      << "tests/cli/trace_lock.jsonl is missing: run scripts/record-trace-lock";
  std::stringstream recorded;
  recorded << recorded_file.rdbuf();

  const fs::path dir = fs::temp_directory_path() / ("shudu_trace_lock_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  CliOptions options;
  options.files = {kSource + "/data/hard.txt", kSource + "/data/trace_lock.txt"};
  options.json = true;
  options.steps = true;
  options.threads = 1;
  std::istringstream in;
  std::ostringstream out, err;
  const int status = RunShuduSolve(options, Streams{in, out, err, false, dir});
  fs::remove_all(dir);
  ASSERT_EQ(status, kExitOk) << err.str();
  EXPECT_EQ(err.str(), "");

  const std::vector<std::string> want = SplitLines(recorded.str());
  const std::vector<std::string> got = SplitLines(out.str());
  ASSERT_EQ(got.size(), 500u);
  ASSERT_EQ(want.size(), got.size());
  int differing = 0;
  for (size_t i = 0; i < want.size(); ++i) {
    if (want[i] == got[i]) continue;
    if (++differing <= 3) {
      ADD_FAILURE() << "puzzle " << i + 1 << " of the lock (" << got[i].substr(11, 81)
                    << ") solves differently, " << FirstDifference(want[i], got[i]);
    }
  }
  EXPECT_EQ(differing, 0) << "puzzles that solve differently; if that is meant, run "
                             "scripts/record-trace-lock (see the top of this file)";
  EXPECT_TRUE(out.str() == recorded.str()) << "the output differs from the recording";
}

}  // namespace
}  // namespace shudu::cli
