// The built shudu-solve on temporary files: output on standard output, errors on standard
// error, the exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "library/puzzle_library.h"
#include "store/dbf_file.h"
#include "store/folder_lock.h"

namespace {

namespace fs = std::filesystem;

// Drives the compiled program through a shell, the way a user would. The fixture gives a test an
// empty folder; Run changes into it, sends both output streams to files there, and reads them back
// with the exit status into an Outcome. Each Run overwrites those files, so a result lives on only
// in its Outcome. The import tests build on state left on disk: an early import creates 表21.dbf,
// later ones add to it, and the record count or the raw bytes tell whether puzzles were lost.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Reads in binary so that two snapshots of a table can be compared byte for byte. A file that
// cannot be opened gives an empty string, not an error.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ShuduSolveBinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side apart. Tests within one process
    // share the name, hence the removal before the folder is made.
    dir_ = fs::temp_directory_path() / ("shudu_e2e_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the program in the scratch folder with `args` (already quoted).
  Outcome Run(const std::string& args) {
    // The redirections at the end bind to the last command only. A caller that passes a whole
    // script therefore starts it with "--help >/dev/null; " to finish this program call, and sends
    // the output of its own commands elsewhere.
    const std::string command =
        "cd '" + dir_.string() + "' && '" SHUDU_SOLVE_BINARY "' " + args + " >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    Outcome o;
    // std::system returns a wait status, not the exit code: an exit with 1 arrives as 256 on
    // Linux. A shell ended by a signal has no exit code and is reported as -1.
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.out = Slurp(dir_ / "out.txt");
    o.err = Slurp(dir_ / "err.txt");
    return o;
  }

  fs::path dir_;
};

TEST_F(ShuduSolveBinaryTest, SolvesAFileAndReportsItsBadLine) {
  {
    // The inner block closes the stream, which flushes the file before the program reads it.
    std::ofstream f(dir_ / "p.txt");
    f << "# two puzzles and a typo\n"
      << "000095000000400530406018000009542007502600000080070320000960210300051480900034706\n"
      << "00009500000040053040601800000954200750260000008007032000096021030005148090003470\n"
      << "960300024008020005200500380010000053000050102549000678006000000800790540700846200\n";
  }
  const Outcome o = Run("p.txt");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "shudu-solve: p.txt:3: expected 81 characters (1-9, 0 or .), got 80\n");
  std::istringstream lines(o.out);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    EXPECT_NE(line.find("\t容易\t1\t81\t"), std::string::npos) << line;
  }
  EXPECT_EQ(count, 2);
  // Nothing but the program's own output files appeared: no catalogue was written.
  EXPECT_FALSE(fs::exists(dir_ / "表4.dbf"));
}

// Status 2 means nothing could be run, unlike the 1 for a file with some bad lines; asking for
// help is a success.
TEST_F(ShuduSolveBinaryTest, UnusableArguments) {
  EXPECT_EQ(Run("--order 7 p.txt").status, 2);
  EXPECT_EQ(Run("missing.txt").status, 2);
  const Outcome help = Run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--program NAME"), std::string::npos);
}

TEST_F(ShuduSolveBinaryTest, ImportAppendsToTheLibraryOfTheWorkingDirectory) {
  {
    std::ofstream f(dir_ / "new.txt");
    f << "000095000000400530406018000009542007502600000080070320000960210300051480900034706\n"
      << "1234\n";
  }
  const Outcome first = Run("--import new.txt");
  // The four-character second line makes the status 1, yet the good first line is imported all the
  // same.
  EXPECT_EQ(first.status, 1) << first.err;
  EXPECT_NE(first.out.find("added 1 puzzle"), std::string::npos) << first.out;
  EXPECT_NE(first.err.find("new.txt:2:"), std::string::npos) << first.err;
  ASSERT_TRUE(fs::exists(dir_ / "表21.dbf"));
  const std::string library = Slurp(dir_ / "表21.dbf");
  // Refused arguments leave the library as it was.
  EXPECT_EQ(Run("--import new.txt --json").status, 2);
  EXPECT_EQ(Slurp(dir_ / "表21.dbf"), library);
}

// The puzzles of data/hard.txt, one line each.
std::vector<std::string> HardPuzzles() {
  std::ifstream in(SHUDU_SOURCE_DIR "/data/hard.txt");
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) {
    // Skips comments and short lines, and cuts off whatever follows the 81 cells.
    if (line.size() >= 81 && line[0] != '#') out.push_back(line.substr(0, 81));
  }
  return out;
}

// The failure here is non-fatal because ASSERT needs a function returning void; -1 then makes the
// caller's comparison fail as well.
int LibrarySize(const fs::path& folder) {
  shudu::TableResult read = shudu::ReadTable(folder / "表21.dbf");
  EXPECT_TRUE(read.ok()) << read.error();
  return read.ok() ? read.table().record_count() : -1;
}

TEST_F(ShuduSolveBinaryTest, TwoImportRunsAtOnceLoseNothing) {
  const std::vector<std::string> puzzles = HardPuzzles();
  constexpr int kRuns = 10, kPerFile = 12;
  ASSERT_GE(puzzles.size(), size_t{2 * kRuns * kPerFile});
  for (int file = 0; file < 2 * kRuns; ++file) {
    std::ofstream f(dir_ / ("p" + std::to_string(file) + ".txt"));
    for (int i = 0; i < kPerFile; ++i) f << puzzles[file * kPerFile + i] << "\n";
  }
  ASSERT_EQ(Run("--import p0.txt").status, 0);  // creates the library
  // The count without the twelve puzzles of p0, so that the final check can add all 20 files:
  // before + 240.
  const int before = LibrarySize(dir_) - kPerFile;
  // Two shells, each importing its ten files one after the other, both at the same time.
  std::string script;
  for (int side = 0; side < 2; ++side) {
    // Side 0 runs files 1 to 9 and side 1 files 10 to 19, as p0 is already in. A failed import
    // sets ok=1 but the loop goes on.
    script += "(ok=0; for i in $(seq " + std::to_string(side * kRuns + (side == 0)) + " " +
              std::to_string(side * kRuns + kRuns - 1) +
              "); do '" SHUDU_SOLVE_BINARY "' --import p$i.txt >>out" + std::to_string(side) +
              ".txt 2>&1 || ok=1; done; exit $ok) & ";
  }
  // Waiting for each job by itself collects both exit codes; a bare wait would lose them.
  script += "wait %1; a=$?; wait %2; b=$?; exit $((a + b))";
  const Outcome o = Run("--help >/dev/null; " + script);
  EXPECT_EQ(o.status, 0) << Slurp(dir_ / "out0.txt") << Slurp(dir_ / "out1.txt");
  EXPECT_EQ(LibrarySize(dir_), before + 2 * kRuns * kPerFile);
  EXPECT_FALSE(fs::exists(dir_ / "表21.dbf.tmp")) << "nothing left behind";
}

// Two folders whose 表21.dbf is one file (a link): the folder locks do not meet, so only the
// change check keeps the two import runs from losing each other's puzzles: every import that
// says it added its puzzles did, and one that gave up (after many re-reads) says so.
TEST_F(ShuduSolveBinaryTest, TwoImportRunsIntoOneFileThroughALinkLoseNothing) {
  const std::vector<std::string> puzzles = HardPuzzles();
  constexpr int kRuns = 10, kPerFile = 12;
  for (int file = 0; file < 2 * kRuns; ++file) {
    std::ofstream f(dir_ / ("p" + std::to_string(file) + ".txt"));
    for (int i = 0; i < kPerFile; ++i) f << puzzles[file * kPerFile + i] << "\n";
  }
  fs::create_directories(dir_ / "a");
  fs::create_directories(dir_ / "b");
  // After "cd b" the redirected files land in b, so only the status of this Outcome is of use.
  ASSERT_EQ(Run("--help >/dev/null; cd b && '" SHUDU_SOLVE_BINARY "' --import ../p0.txt").status,
            0);
  // The link's target is resolved from the folder that holds the link, so it leads from a to
  // b/表21.dbf.
  fs::create_symlink("../b/表21.dbf", dir_ / "a" / "表21.dbf");
  const int before = LibrarySize(dir_ / "b") - kPerFile;
  std::string script;
  for (int side = 0; side < 2; ++side) {
    script += "(cd " + std::string(side == 0 ? "a" : "b") + "; ok=0; for i in $(seq " +
              std::to_string(side * kRuns + (side == 1)) + " " +
              std::to_string(side * kRuns + kRuns - 1) +
              "); do '" SHUDU_SOLVE_BINARY "' --import ../p$i.txt >>../out" + std::to_string(side) +
              ".txt 2>&1 || ok=1; done; exit $ok) & ";
  }
  script += "wait %1; a=$?; wait %2; b=$?; exit $((a + b))";
  // The status is not checked, since giving up is allowed here; the printed messages are counted
  // instead.
  Run("--help >/dev/null; " + script);
  const std::string said = Slurp(dir_ / "out0.txt") + Slurp(dir_ / "out1.txt");
  int added = 0, gave_up = 0;
  std::istringstream lines(said);
  for (std::string line; std::getline(lines, line);) {
    added += line.starts_with("added 12 puzzles");
    gave_up +=
        line.find("another program changed it since it was read (tried") != std::string::npos;
  }
  // The loops make 10 + 9 = 19 imports, and each must report one of the two endings.
  EXPECT_EQ(added + gave_up, 2 * kRuns - 1) << said;
  // The first import of p0 was taken out of before, so its 12 come back here. With 17 successes
  // the file must hold before + 12 + 204 records.
  EXPECT_EQ(LibrarySize(dir_ / "b"), before + kPerFile + added * kPerFile) << said;
  // Without a lower bound the test would pass even if nearly every import gave up.
  EXPECT_GE(added, kRuns) << said;
  // Saving by renaming a new file over the link would replace it, and the two folders would then
  // have separate libraries.
  EXPECT_TRUE(fs::is_symlink(dir_ / "a" / "表21.dbf"));
}

TEST_F(ShuduSolveBinaryTest, AnImportWaitsForAFolderInUseThenGivesUpWithExit2) {
  {
    std::ofstream f(dir_ / "p.txt");
    f << HardPuzzles()[0] << "\n";
  }
  ASSERT_EQ(Run("--import p.txt").status, 0);
  const std::string library = Slurp(dir_ / "表21.dbf");
  // This process holds the folder, as an open window does.
  shudu::FolderLock::Taken held = shudu::FolderLock::Take(dir_);
  // Without the lock in hand, the refusal expected below would prove nothing.
  ASSERT_TRUE(held.lock) << held.error;
  const Outcome refused = Run("--import p.txt");
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("the data folder is in use by another shudu program (process " +
                             std::to_string(::getpid()) + "); gave up after waiting 5 s"),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(Slurp(dir_ / "表21.dbf"), library);
  // Releasing the lock shows that the refusal came from the lock alone: the same import now
  // succeeds.
  held.lock.reset();
  EXPECT_EQ(Run("--import p.txt").status, 0);
}

}  // namespace
