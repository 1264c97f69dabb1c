// shudu-solve without a process: argument parsing, input reading, output formats, exit codes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/cli_output.h"
#include "cli/cli_run.h"
#include "cli/puzzle_input.h"
#include "solver/catalogue_table.h"
#include "solver/default_catalogue.h"
#include "solver/quick_solve.h"
#include "techniques/registry.h"

namespace shudu::cli {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Puzzle 1 of the starter set (singles solve it) and puzzle 20 (they do not).
constexpr char kEasy[] =
    "000095000000400530406018000009542007502600000080070320000960210300051480900034706";
// Its 25 givens are counted in the --explain output, and its first three characters are zeros, so
// a test can swap them for dots without changing the puzzle.
constexpr char kHard[] =
    "000807000008031050000520800020000006007040000000000100080003510009000067053070040";

// Lets a test write its arguments as a braced list. The result holds the options on success and a
// message on refusal, so std::get<CliOptions> on a refused list throws and fails the test.
std::variant<CliOptions, std::string> Parse(std::vector<std::string_view> args) {
  return ParseArguments(args);
}

TEST(CliOptionsTest, Accepted) {
  // Files and options may be mixed, and files keep their order. A lone "-" counts as a file, and a
  // value may follow its option as the next argument or after an equals sign.
  auto o = std::get<CliOptions>(Parse({"a.txt", "--json", "--steps", "--order", "3",
                                       "--catalogue=c.dbf", "--threads", "4", "-", "b.txt"}));
  EXPECT_EQ(o.files, (std::vector<std::string>{"a.txt", "-", "b.txt"}));
  EXPECT_TRUE(o.json);
  EXPECT_TRUE(o.steps);
  EXPECT_EQ(o.order, 3);
  EXPECT_EQ(o.catalogue, "c.dbf");
  EXPECT_EQ(o.threads, 4);
  // After "--" everything is a file name, so this "--json" does not switch on JSON. As an option
  // it would be refused next to --program, as the test below checks.
  o = std::get<CliOptions>(Parse({"--program", "程序14", "--", "--json"}));
  EXPECT_EQ(o.program, "程序14");
  EXPECT_EQ(o.files, (std::vector<std::string>{"--json"}));
  EXPECT_TRUE(std::get<CliOptions>(Parse({"--help"})).help);
  EXPECT_TRUE(std::get<CliOptions>(Parse({"--list-unregistered"})).list_unregistered);
}

TEST(CliOptionsTest, Refused) {
  // Covers values out of range, not numeric or left out, an unknown option, a value given to a
  // plain switch, and combinations: --steps is refused without --json, and --program is refused
  // with it.
  const std::vector<std::vector<std::string_view>> bad = {
      {"--order", "4"},    {"--order"},
      {"--order", "x"},    {"--threads", "0"},
      {"--threads", "-2"}, {"--frobnicate"},
      {"--steps"},         {"--catalogue"},
      {"--json=yes"},      {"--program", "程序14", "--json"},
      {"--program"},
  };
  for (const auto& args : bad) {
    EXPECT_TRUE(std::holds_alternative<std::string>(Parse(args))) << args[0];
  }
}

TEST(PuzzleInputTest, ReadBoardsSkipsAndReports) {
  std::istringstream in(std::string("# comment\n\n") + kEasy + "\r\n" +      // line 3
                        std::string(kEasy).substr(0, 80) + "\n" +            // 4: too short
                        std::string(kEasy).replace(10, 1, "x") + "\n" +      // 5: bad character
                        "   \n" + std::string(kHard).replace(0, 3, "..."));  // line 7
  std::vector<InputBoard> boards;
  std::vector<std::string> errors;
  ReadBoards(in, "p.txt", false, boards, errors);
  ASSERT_EQ(boards.size(), 2u);
  EXPECT_EQ(boards[0].source, "p.txt:3");
  EXPECT_EQ(boards[0].text, kEasy);
  // Digits are stored row by row from index 0: index 4 is r1c5, the 9 in "000095000".
  EXPECT_EQ(boards[0].digits[4], 9);
  EXPECT_EQ(boards[1].source, "p.txt:7");
  EXPECT_EQ(boards[1].digits[0], 0);
  EXPECT_EQ(errors,
            (std::vector<std::string>{"p.txt:4: expected 81 characters (1-9, 0 or .), got 80",
                                      "p.txt:5: character 11 is not 1-9, 0 or ."}));
}

// A candidates grid on one line or over several; a grid that is cut short is reported.
TEST(PuzzleInputTest, CandidatesGrids) {
  // One token for each cell: the nine here and the 72 below make the 81 that a grid needs.
  std::string row1 = "5 1234 1234 6789 6789 6789 6789 6789 6789";
  std::string rest;
  for (int i = 0; i < 72; ++i) rest += " 123456789";
  std::istringstream in(row1 + rest + "\n" +                   // line 1: one-line grid
                        row1 + "\n" + rest.substr(1) + "\n" +  // lines 2-3: two lines
                        "1 2 3\n\n" + kEasy + "\n");           // line 4 cut short; 6: a puzzle
  std::vector<InputBoard> boards;
  std::vector<std::string> errors;
  ReadBoards(in, "g", true, boards, errors);
  ASSERT_EQ(boards.size(), 3u);
  EXPECT_EQ(boards[0].source, "g:1");
  EXPECT_EQ(boards[1].source, "g:2");
  EXPECT_TRUE(boards[1].is_grid);
  EXPECT_EQ(boards[1].digits[0], 5);
  // Bit d stands for digit d and bit 0 is unused, so the token 1234 sets bits 1 to 4.
  EXPECT_EQ(boards[1].candidates[1], 0b11110);
  EXPECT_FALSE(boards[2].is_grid);
  EXPECT_EQ(errors, (std::vector<std::string>{"g:4: a candidates grid needs 81 tokens, got 3"}));

  // The grid's tokens narrow what propagation leaves: 1234 in r1c2 (5 by propagation, 6789
  // by the grid), and r1c4 (token 6789) loses the 5 placed in its row once.
  Board board;
  BuildBoard(boards[1], board);
  // b[0] counts the removed digits: with 1234 left, the digits 5 to 9 are gone, which makes 5.
  EXPECT_EQ(board.cells.Record(2).b[0], 5);
  // Both the token and the 5 in r1c1 rule out a 5 here. Removed are 1, 2, 3, 4 and 5; counting the
  // 5 twice would give 6 in the next check.
  EXPECT_EQ(board.cells.Record(4).a[5], 1);
  EXPECT_EQ(board.cells.Record(4).b[0], 5);  // 6789 left
  EXPECT_EQ(board.cells.Record(4).f[1].str(), "") << "finding fields start empty";
}

// A stream buffer that hands out `text` and then fails as a file stream's buffer does when
// read() fails.
class FailingBuffer : public std::streambuf {
 public:
  // The get area must point into the member, which lives as long as the buffer, and not into the
  // parameter, which has been moved from and ends with the constructor.
  explicit FailingBuffer(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  // Called once the stored text is used up, so the lines before the failure are delivered first.
  // Returning end-of-file instead would look like a normal end of input.
  int_type underflow() override { throw std::ios_base::failure("Input/output error"); }

 private:
  std::string text_;
};

TEST(PuzzleInputTest, OddInputIsReportedWithFileAndLine) {
  struct Case {
    std::string input;
    size_t boards;
    std::vector<std::string> errors;
  };
  // One byte over the limit, the shortest line that has to be refused.
  const std::string long_line(kMaxLineBytes + 1, '1');
  const Case cases[] = {
      {"\xEF\xBB\xBF" + std::string(kEasy) + "\n", 1, {}},
      {"\xEF\xBB\xBF# a comment first\n" + std::string(kEasy), 1, {}},
      {std::string(kEasy) + "\n" + long_line + "\n" + kEasy + "\n",
       2,
       {"f:2: the line is longer than 65536 bytes"}},
      {long_line, 0, {"f:1: the line is longer than 65536 bytes"}},
      // A mark later in the file is no mark but a bad character.
      {std::string(kEasy) + "\n\xEF\xBB\xBF" + kEasy + "\n",
       1,
       {"f:2: expected 81 characters (1-9, 0 or .), got 84"}},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.input);
    std::vector<InputBoard> boards;
    std::vector<std::string> errors;
    ReadBoards(in, "f", false, boards, errors);
    EXPECT_EQ(boards.size(), c.boards) << c.input.substr(0, 40);
    EXPECT_EQ(errors, c.errors) << c.input.substr(0, 40);
  }

  FailingBuffer failing(std::string(kEasy) + "\n" + kEasy + "\n");
  std::istream in(&failing);
  BoardReader reader(in, "f", false);
  std::vector<InputBoard> boards;
  std::vector<std::string> errors;
  EXPECT_FALSE(reader.ReadBatch(10, boards, errors));
  EXPECT_EQ(boards.size(), 2u);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("f:3: read error: Input/output error")) << errors[0];
  EXPECT_TRUE(reader.read_failed());
}

TEST(PuzzleInputTest, BatchesEndWhereTheyShouldAndGridsGoOnAcrossThem) {
  std::string grid;
  for (int i = 0; i < 81; ++i) grid += i % 9 == 8 ? "123456789\n" : "123456789 ";
  const std::string input = std::string(kEasy) + "\n" + kHard + "\n" + grid + kEasy + "\n";
  std::istringstream in(input);
  BoardReader reader(in, "f", true);
  std::vector<InputBoard> boards;
  std::vector<std::string> errors;
  // The number limits the boards of this call, not the lines: the next call takes one board and
  // reads nine lines for it. Boards are appended to the same vector, so its size grows from 2 to 3
  // to 4, and true means that the end has not been reached yet.
  EXPECT_TRUE(reader.ReadBatch(2, boards, errors));
  EXPECT_EQ(boards.size(), 2u);
  EXPECT_TRUE(reader.ReadBatch(1, boards, errors));
  ASSERT_EQ(boards.size(), 3u);
  EXPECT_TRUE(boards[2].is_grid);
  EXPECT_EQ(boards[2].source, "f:3");
  EXPECT_FALSE(reader.ReadBatch(5, boards, errors));
  ASSERT_EQ(boards.size(), 4u);
  EXPECT_EQ(boards[3].source, "f:12");
  EXPECT_TRUE(errors.empty());
}

TEST(CliOutputTest, TabsAndLineBreaksOfTextsAreEscaped) {
  // The backslash is doubled as well, so that a text holding a backslash and an "n" can be told
  // from an escaped line break. Chinese text passes through unchanged.
  EXPECT_EQ(EscapeTsv("a\tb\nc\rd\\e 技巧"), "a\\tb\\nc\\rd\\\\e 技巧");
}

struct RunResult {
  int status;
  std::string out, err;
};

// Runs the parser and the solver in this process on string streams. Refused arguments end with
// kExitUnusable and empty texts before the solver is called, so the parser's message is not
// visible here. `dir` plays the working directory; tests that place a catalogue file pass their
// own.
RunResult RunWith(std::vector<std::string_view> args, const std::string& input,
                  const fs::path& dir = fs::temp_directory_path()) {
  std::istringstream in(input);
  std::ostringstream out, err;
  auto parsed = ParseArguments(args);
  if (std::holds_alternative<std::string>(parsed)) return {kExitUnusable, "", ""};
  const int status = RunShuduSolve(std::get<CliOptions>(parsed), {in, out, err, false, dir});
  return {status, out.str(), err.str()};
}

std::vector<std::string> Lines(const std::string& s) {
  std::vector<std::string> lines;
  std::istringstream in(s);
  // getline takes the final newline as an end, so complete output gives no empty last element.
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

TEST(ShuduSolveTest, TsvLinesAndExitStatus) {
  const std::string input = std::string(kEasy) + "\nbad line\n" + kHard + "\n";
  const RunResult r = RunWith({}, input);
  // A malformed line decides the exit status but does not stop the run: the puzzles before and
  // after it are both answered, and the error goes to err alone.
  EXPECT_EQ(r.status, kExitMalformedInput);
  EXPECT_EQ(r.err, "shudu-solve: <stdin>:2: expected 81 characters (1-9, 0 or .), got 8\n");
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 2u);
  // The columns are the puzzle, the board reached, grade, level, placed count and the hardest
  // technique.
  EXPECT_EQ(lines[0], std::string(kEasy) + "\t" +
                          "213795648798426531456318972139542867572683194684179325845967213367251"
                          "489921834756\t容易\t1\t81\t唯一余数摒除法");
  EXPECT_TRUE(lines[1].starts_with(std::string(kHard) + "\t")) << lines[1];
  EXPECT_EQ(RunWith({}, std::string(kEasy) + "\n").status, kExitOk);
}

TEST(ShuduSolveTest, JsonWithSteps) {
  const RunResult r = RunWith({"--json", "--steps"}, std::string(kHard) + "\n");
  ASSERT_EQ(r.status, kExitOk) << r.err;
  const json j = json::parse(r.out);
  for (const char* key : {"puzzle", "board", "grade", "level", "placed", "hardest", "candidates",
                          "solved", "contradiction", "steps"}) {
    EXPECT_TRUE(j.contains(key)) << key;
  }
  ASSERT_EQ(j["candidates"].size(), 81u);
  const std::string board = j["board"];
  int placed = 0;
  for (int i = 0; i < 81; ++i) {
    // A cell either shows a digit or has candidates: a dot must come with a non-empty list, a
    // digit with an empty one.
    EXPECT_EQ(board[i] == '.', !j["candidates"][i].get<std::string>().empty()) << i;
    placed += board[i] != '.';
  }
  // A solved puzzle must report 81; an unsolved one must report as many digits as the board shows.
  EXPECT_EQ(j["placed"], j["solved"].get<bool>() ? 81 : placed);
  bool technique = false;
  for (const json& s : j["steps"]) {
    if (s["kind"] != "technique") continue;
    technique = true;
    EXPECT_TRUE(s["program"].get<std::string>().starts_with("程序"));
    // The singles hold the places before 4, so a technique step cannot have a lower position. Such
    // a step removes candidates and places no digit, which the checks below rely on.
    EXPECT_GE(s["position"].get<int>(), 4);
    EXPECT_FALSE(s["name"].get<std::string>().empty());
    EXPECT_FALSE(s["removed"].empty());
    EXPECT_TRUE(s["placed"].empty());
  }
  // Without this the loop would pass even if no technique step had been listed.
  EXPECT_TRUE(technique);
  EXPECT_EQ(j["steps"][0]["kind"], "hidden_single");
}

// A line against the rules is reported and skipped like a malformed one; a puzzle without
// exactly one solution is graded and reported; JSON says how many solutions it has.
TEST(ShuduSolveTest, RuleBreaksAndSolutionCountsAreReported) {
  std::string clash = kEasy;
  clash[0] = '9';  // r1c1 = 9 beside the 9 of r1c5
  // A filled first row and nothing else: free of clashes, but with a great many solutions.
  std::string several(81, '0');
  several.replace(0, 9, "123456789");
  std::string none = kEasy;
  none[0] = '1';  // no clash, but r1c1 is 2 in the only solution
  const std::string input = std::string(kEasy) + "\n" + clash + "\n" + several + "\n" + none + "\n";
  const RunResult r = RunWith({"--json"}, input);
  EXPECT_EQ(r.status, kExitMalformedInput);
  EXPECT_EQ(r.err,
            "shudu-solve: <stdin>:2: digit 9 twice in row 1\n"
            "shudu-solve: <stdin>:3: more than one solution\n"
            "shudu-solve: <stdin>:4: no solution\n");
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 3u);
  // In the order of the output lines. The 2 means more than one: the nearly empty board has far
  // more solutions than that.
  const int solutions[] = {1, 2, 0};
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(json::parse(lines[i])["solutions"], solutions[i]) << lines[i];
  }
}

TEST(ShuduSolveTest, ADirectoryAsInputIsAnError) {
  const RunResult r = RunWith({fs::temp_directory_path().string()}, "");
  EXPECT_EQ(r.status, kExitUnusable);
  EXPECT_EQ(r.err, "shudu-solve: " + fs::temp_directory_path().string() + " is a directory\n");
  EXPECT_EQ(r.out, "");
}

// The solving path in words: the puzzle, the givens' propagation in one line, one line per
// driver step named as the teaching screen names it, then the grade.
TEST(ShuduSolveTest, ExplainNamesEveryStep) {
  const RunResult r = RunWith({"--explain"}, std::string(kHard) + "\n");
  ASSERT_EQ(r.status, kExitOk) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  const RunResult steps = RunWith({"--json", "--steps"}, std::string(kHard) + "\n");
  const json j = json::parse(steps.out);
  // The three extra lines are the puzzle, the propagation of the givens and the closing grade.
  ASSERT_EQ(lines.size(), j["steps"].size() + 3);
  EXPECT_EQ(lines[0], kHard);
  EXPECT_TRUE(
      lines[1].starts_with("  1。(宫行列)直接摒除法 / Hidden Single Box/Row/Column: the 25 "
                           "givens remove "))
      << lines[1];
  EXPECT_EQ(lines.back(), "  " + j["grade"].get<std::string>() + " (level " +
                              std::to_string(j["level"].get<int>()) + "), " +
                              std::to_string(j["placed"].get<int>()) + " placed, hardest " +
                              j["hardest"].get<std::string>());
  bool technique = false;
  for (size_t i = 0; i < j["steps"].size(); ++i) {
    const json& s = j["steps"][i];
    const std::string& line = lines[i + 2];
    if (s["kind"] == "hidden_single") {
      EXPECT_TRUE(line.starts_with("  2。") && line.find(" / Hidden Single ") != std::string::npos)
          << line;
    }
    // Hidden singles are checked on each of their lines, a technique only at its first appearance.
    if (s["kind"] != "technique" || technique) continue;
    technique = true;
    // e.g. "  4。区块摒除法 / Locked Candidates: r4c8 r4c9 −1"
    const std::string head = "  " + std::to_string(s["position"].get<int>()) + "。" +
                             s["name"].get<std::string>() + " / " +
                             s["english"].get<std::string>() + ": ";
    EXPECT_TRUE(line.starts_with(head)) << line;
    // A removal is a pair of cell code and digit: 48 and 1 must appear as r4c8 and −1. The sign is
    // the typographic minus, not a hyphen.
    const int code = s["removed"][0][0], digit = s["removed"][0][1];
    EXPECT_NE(line.find("r" + std::to_string(code / 10) + "c" + std::to_string(code % 10)),
              std::string::npos)
        << line;
    EXPECT_NE(line.find("−" + std::to_string(digit)), std::string::npos) << line;
  }
  EXPECT_TRUE(technique);
  // The two output forms exclude each other, and this is refused before any input is read, so the
  // input can be empty.
  EXPECT_EQ(RunWith({"--explain", "--json"}, "").status, kExitUnusable);
}

// More boards than one batch holds, with threads: every line in input order.
TEST(ShuduSolveTest, ThreadsKeepInputOrderAcrossBatches) {
  std::ifstream in(std::string(SHUDU_SOURCE_DIR) + "/data/starter.txt");
  std::vector<std::string> puzzles;
  for (std::string line; std::getline(in, line);) {
    // Only the first 81 characters of a line are the puzzle; text after them is cut off.
    if (line.size() >= 81 && line[0] != '#') puzzles.push_back(line.substr(0, 81));
  }
  ASSERT_FALSE(puzzles.empty());
  std::string input;
  std::vector<std::string> expected;
  for (int i = 0; i < 1500; ++i) {
    // Steps of 7 put different puzzles on neighbouring lines, unless the list has just 1 or 7
    // entries, so that results in the wrong order are noticed.
    expected.push_back(puzzles[(i * 7) % puzzles.size()]);
    input += expected.back() + "\n";
  }
  const RunResult r = RunWith({"--threads", "3"}, input);
  EXPECT_EQ(r.status, kExitOk) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    // The tab makes sure that the whole first column equals the puzzle.
    ASSERT_TRUE(lines[i].starts_with(expected[i] + "\t")) << "line " << i + 1;
  }
}

TEST(ShuduSolveTest, ThreadsKeepInputOrder) {
  std::ifstream in(std::string(SHUDU_SOURCE_DIR) + "/data/hard.txt");
  std::stringstream all;
  all << in.rdbuf();
  const RunResult one = RunWith({"--threads", "1"}, all.str());
  const RunResult many = RunWith({"--threads", "7"}, all.str());
  EXPECT_EQ(one.status, kExitOk);
  EXPECT_EQ(many.status, kExitOk);
  // Two empty outputs would also be equal, so the number of results is fixed first.
  EXPECT_EQ(Lines(one.out).size(), 300u);
  EXPECT_EQ(one.out, many.out);
}

// 程序14 on a candidates grid: 5 placed at 11, box 1 holds 1 … 4 only in 12 and 13 (row 1).
TEST(ShuduSolveTest, ProgramFindings) {
  std::string input;
  for (int n = 1; n <= 81; ++n) {
    const int code = 10 * ((n - 1) / 9 + 1) + (n - 1) % 9 + 1;
    // The conditions are tried in order: cell 11, then 12 and 13, then the other cells of box 1
    // (row and column at most 3), then the rest of the board. This leaves 1 to 4 in box 1 to row 1
    // alone, so they can be removed from the rest of that row.
    const char* token = code == 11                         ? "5"
                        : code == 12 || code == 13         ? "1234"
                        : code / 10 <= 3 && code % 10 <= 3 ? "6789"
                                                           : "123456789";
    input += token;
    input += n % 9 == 0 ? "\n" : " ";
  }
  const RunResult r = RunWith({"--program", "程序14"}, input);
  ASSERT_EQ(r.status, kExitOk) << r.err;
  const json j = json::parse(r.out);
  EXPECT_EQ(j["program"], "程序14");
  ASSERT_FALSE(j["slots"].empty());
  EXPECT_EQ(j["slots"][0]["slot"], 1);
  // Each digit points along row 1: one finding, one slot each.
  EXPECT_EQ(j["slots"].size(), 4u);
  // Cell 14 is the first cell of row 1 outside box 1, and digit 1 is the first digit found.
  EXPECT_EQ(j["slots"][0]["removed"][0], json({14, 1}));
  bool seen = false;
  for (const json& c : j["cells"]) {
    if (c["cell"] != 14) continue;
    seen = true;
    // All four findings reach cell 14, one slot each: slot 1 holds digit 1 and slot 4 digit 4. The
    // text 1213 joins the codes 12 and 13, the cells that confine digit 1.
    EXPECT_EQ(c["f"]["1"], "1");
    EXPECT_EQ(c["f"]["4"], "4");
    EXPECT_EQ(c["d"]["1"], "1213");
  }
  EXPECT_TRUE(seen);
  EXPECT_EQ(RunWith({"--program", "程序999"}, input).status, kExitUnusable);
}

class CatalogueFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process number and test name keep tests that run at the same time out of each other's
    // directories. Leftovers under the same name are removed first, because the tests count on an
    // empty start.
    dir_ = fs::temp_directory_path() /
           ("shudu_cli_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// 表4.dbf of the working directory is used when present; nothing is written back.
TEST_F(CatalogueFileTest, WorkingDirectoryCatalogue) {
  TechniqueCatalogue catalogue(DefaultCatalogue());
  // With the same name in every row, the last column must show it whichever technique turns out
  // hardest, which proves that the file was read.
  for (CatalogueRow& row : catalogue.mutable_rows()) row.技巧名 = "换了名字";
  const fs::path file = dir_ / "表4.dbf";
  ASSERT_TRUE(SaveCatalogue(file, catalogue).ok());
  // Taken after the test's own save, so a later time could only come from the run.
  const auto written = fs::last_write_time(file);
  const RunResult r = RunWith({}, std::string(kHard) + "\n", dir_);  // needs a technique
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_TRUE(r.out.ends_with("\t换了名字\n")) << r.out;
  EXPECT_EQ(fs::last_write_time(file), written);
  EXPECT_EQ(fs::directory_iterator(dir_)->path(), file);  // the only file

  // A catalogue named on the command line must exist. The valid file in dir_ is not used in its
  // place.
  const RunResult named = RunWith({"--catalogue", (dir_ / "none.dbf").string()}, kEasy, dir_);
  EXPECT_EQ(named.status, kExitUnusable);
  { std::ofstream(dir_ / "表4.dbf", std::ios::trunc) << "garbage"; }
  // The temporary stream has closed by now, so the damaged content is on disk. The run must stop
  // and name the file instead of going on with the built-in catalogue, and no result may be
  // printed.
  const RunResult damaged = RunWith({}, kEasy, dir_);
  EXPECT_EQ(damaged.status, kExitUnusable);
  EXPECT_NE(damaged.err.find("表4.dbf"), std::string::npos) << damaged.err;
  EXPECT_EQ(damaged.out, "");
}

// Order 3 moves the uniqueness arguments to the end; the solve still reads its names from the
// reordered catalogue. Entries without a program are listed.
TEST_F(CatalogueFileTest, OrderAndUnregisteredList) {
  // dir_ holds no catalogue file yet, so this lists the built-in one.
  const RunResult listed = RunWith({"--list-unregistered"}, "", dir_);
  EXPECT_EQ(listed.status, kExitOk);
  // Every technique has its program; only the switched-off 程序59 has none.
  const std::vector<std::string> lines = Lines(listed.out);
  ASSERT_EQ(lines.size(), 1u) << listed.out;
  EXPECT_TRUE(lines[0].ends_with("\t程序59\t0\t关键数删除法")) << lines[0];
  // A catalogue text with a tab and a line break keeps to its own column and line.
  TechniqueCatalogue catalogue(DefaultCatalogue());
  // front() needs a non-empty list; the single line asserted above shows that there is an entry.
  const int unregistered = UnregisteredEntries(catalogue, ProgramRegistry(AllPrograms())).front();
  catalogue.mutable_rows()[unregistered].技巧名 = "甲\t乙\n丙";
  ASSERT_TRUE(SaveCatalogue(dir_ / "表4.dbf", catalogue).ok());
  const RunResult escaped = RunWith({"--list-unregistered"}, "", dir_);
  // An unescaped line break in the name would add a line here.
  EXPECT_EQ(Lines(escaped.out).size(), lines.size());
  EXPECT_NE(escaped.out.find("\t甲\\t乙\\n丙\n"), std::string::npos) << escaped.out;
  // The altered file is still in dir_, so this run reorders a catalogue read from disk.
  const RunResult order3 = RunWith({"--order", "3", "--json"}, std::string(kHard) + "\n", dir_);
  EXPECT_EQ(order3.status, kExitOk);
  json parsed;
  EXPECT_NO_THROW(parsed = json::parse(order3.out));
}

}  // namespace
}  // namespace shudu::cli
