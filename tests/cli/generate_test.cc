// shudu-solve --generate: puzzles made to order, checked against the contract (unique, minimal,
// all different, graded as asked by the same catalogue, the same for a seed) rather than against
// fixed puzzles, since the grade a puzzle gets moves with the catalogue's programs.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "library/puzzle_check.h"
#include "library/puzzle_generator.h"

namespace shudu::cli {
namespace {

namespace fs = std::filesystem;

struct RunResult {
  int status;
  std::string out, err;
};

// An empty working folder: the built-in catalogue is in force.
class GenerateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("shudu_generate_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  RunResult Run(std::vector<std::string_view> args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    auto parsed = ParseArguments(args);
    if (const std::string* error = std::get_if<std::string>(&parsed)) {
      return {kExitUnusable, "", *error};
    }
    const int status = RunShuduSolve(std::get<CliOptions>(parsed), {in, out, err, false, dir_});
    return {status, out.str(), err.str()};
  }

  fs::path dir_;
};

std::vector<std::string> Lines(const std::string& s) {
  std::vector<std::string> lines;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

PuzzleValues Values(const std::string& line) {
  PuzzleValues values{};
  for (int cell = 0; cell < 81; ++cell) values[cell] = line[cell] == '.' ? 0 : line[cell] - '0';
  return values;
}

TEST_F(GenerateTest, Options) {
  const auto o = std::get<CliOptions>(ParseArguments(std::vector<std::string_view>{
      "--generate", "3", "--grade", "困难", "--seed=7", "--threads", "2", "--max-tries", "50"}));
  EXPECT_EQ(o.generate, 3);
  EXPECT_EQ(o.grade, "困难");
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.max_tries, 50);
  const std::vector<std::vector<std::string_view>> bad = {
      {"--generate", "0"},
      {"--generate"},
      {"--generate", "2", "--grade", "未完成"},
      {"--generate", "2", "--grade", "hard"},
      {"--generate", "2", "--seed", "-1"},
      {"--generate", "2", "--max-tries", "0"},
      {"--grade", "容易"},
      {"--seed", "3", "a.txt"},
      {"--generate", "2", "a.txt"},
      {"--generate", "2", "--json"},
  };
  for (const auto& args : bad) {
    EXPECT_TRUE(std::holds_alternative<std::string>(ParseArguments(args))) << args[0];
  }
}

// Fewer puzzles than the 20 of the closing note's measurement keep a Debug build quick; the
// contract is the same for every count.
TEST_F(GenerateTest, HardestGradeUniqueMinimalAndTheSameForASeed) {
  const RunResult one =
      Run({"--generate", "6", "--grade", "骨灰", "--seed", "1", "--threads", "1"});
  ASSERT_EQ(one.status, kExitOk) << one.err;
  EXPECT_EQ(one.err, "");
  const std::vector<std::string> lines = Lines(one.out);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), lines.size());
  for (const std::string& line : lines) {
    ASSERT_EQ(line.size(), 81u);
    EXPECT_TRUE(IsMinimal(Values(line))) << line;
  }
  // Graded by shudu-solve itself with the same catalogue: the grade column reads 骨灰.
  const RunResult graded = Run({}, one.out);
  EXPECT_EQ(graded.status, kExitOk) << graded.err;
  for (const std::string& row : Lines(graded.out)) {
    EXPECT_NE(row.find("\t骨灰\t"), std::string::npos) << row;
  }
  // The same seed gives the same puzzles on any number of threads; another seed others.
  EXPECT_EQ(Run({"--generate", "6", "--grade", "骨灰", "--seed", "1", "--threads", "3"}).out,
            one.out);
  const std::vector<std::string> other =
      Lines(Run({"--generate", "6", "--grade", "骨灰", "--seed", "2", "--threads", "3"}).out);
  ASSERT_EQ(other.size(), 6u);
  EXPECT_NE(other[0], lines[0]);
}

TEST_F(GenerateTest, EveryGradeIsTheOneQuickSolveGives) {
  for (std::string_view grade : {"容易", "中等", "困难"}) {
    const RunResult r = Run({"--generate", "2", "--grade", grade, "--seed", "5"});
    ASSERT_EQ(r.status, kExitOk) << grade << ": " << r.err;
    const std::vector<std::string> rows = Lines(Run({}, r.out).out);
    ASSERT_EQ(rows.size(), 2u);
    for (const std::string& row : rows) {
      EXPECT_NE(row.find("\t" + std::string(grade) + "\t"), std::string::npos) << row;
    }
  }
  // Without a grade any puzzle goes, still unique.
  const RunResult any = Run({"--generate", "3", "--seed", "9"});
  ASSERT_EQ(any.status, kExitOk);
  for (const std::string& line : Lines(any.out)) EXPECT_EQ(CountSolutions(Values(line)), 1);
}

TEST_F(GenerateTest, RunningOutOfTriesEndsWithExitOne) {
  // Three tries cannot make five puzzles: whatever was found is printed, then the reason.
  const RunResult r = Run({"--generate", "5", "--max-tries", "3", "--seed", "1", "--threads", "2"});
  EXPECT_EQ(r.status, kExitMalformedInput);
  EXPECT_EQ(Lines(r.out).size(), 3u);
  EXPECT_EQ(r.err, "shudu-solve: gave up after 3 tries: found 3 of 5 puzzles\n");
}

}  // namespace
}  // namespace shudu::cli
