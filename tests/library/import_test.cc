// Importing a text file of puzzles into the library file.
#include "library/import.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "store/dbf_file.h"

namespace shudu {
namespace {

namespace fs = std::filesystem;

// Checks the import of puzzle text at two levels: some tests feed a string through a stream into a
// library in memory, and the file tests run the whole import in a temporary folder and read the
// library file back. They pin down which lines are added, the message and line number for refused
// ones, how new puzzles are numbered and marked, and what happens when another process writes the
// library in between. The valid and the spoilt lines nearly all derive from one base puzzle with
// 30 givens and a single solution.
constexpr char kPuzzle[] =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";

// A library of puzzles numbered `numbers`, the first marked (none marked when `mark` is false).
PuzzleLibrary LibraryNumbered(std::initializer_list<int> numbers, bool mark = true) {
  PuzzleLibrary library;
  for (int number : numbers) {
    const int r = library.Append();
    library.table().SetNumber(r, "编号", number);
  }
  if (mark && !library.empty()) library.SetMark(0);
  return library;
}

// No file is opened here: "in.txt" is just the prefix that the refusal messages carry.
ImportReport Import(PuzzleLibrary& library, const std::string& text) {
  std::istringstream in(text);
  return ImportPuzzles(library, in, "in.txt");
}

// kPuzzle with only its first `k` givens.
std::string FirstGivens(int k) {
  std::string p = kPuzzle;
  for (char& c : p) {
    // The && reaches k-- only for a given, so blanks do not use up the count. With k = 2 the 5 and
    // the 3 stay, k is then 0, and the 7 and all later givens become 0.
    if (c != '0' && k-- <= 0) c = '0';
  }
  return p;
}

// The index runs from 0 along the rows: 10 is row 2, column 2, and 72 is row 9, column 1.
std::string WithCell(int index, char digit) {
  std::string p = kPuzzle;
  p[index] = digit;
  return p;
}

TEST(Import, AppendsValidLinesNumberedAfterTheLastAndRefusesTheRest) {
  PuzzleLibrary library = LibraryNumbered({4, 0, 998});
  std::string dotted = kPuzzle;
  for (char& c : dotted) c = c == '0' ? '.' : c;
  const std::string text = std::string("# a comment\n\n") + kPuzzle + "\r\n" +  // line 3
                           dotted + "  \n" +                                    // line 4
                           std::string(kPuzzle).substr(0, 80) + "\n" +          // line 5
                           std::string(kPuzzle).substr(0, 80) + "x\n" +         // line 6
                           WithCell(2, '5') + "\n" +                            // line 7
                           FirstGivens(13) + "\n" +                             // line 8
                           FirstGivens(14) + "\n" +                             // line 9
                           WithCell(2, '1') + "\n";                             // line 10
  ImportReport report = Import(library, text);
  EXPECT_EQ(report.added, 2);
  EXPECT_EQ(report.refused, (std::vector<std::string>{
                                "in.txt:5: expected 81 characters (1-9, 0 or .), got 80",
                                "in.txt:6: character 81 is not 1-9, 0 or .",
                                "in.txt:7: digit 5 twice in row 1",
                                "in.txt:8: 13 givens, at least 14 needed",
                                "in.txt:9: more than one solution",
                                "in.txt:10: no solution",
                            }));

  // The blank record numbered 0 is gone, as a save removes it; 999 is followed by 100.
  ASSERT_EQ(library.size(), 4);
  // The blank record lies between 4 and 998, so its removal moves 998 up to index 1 and the two
  // new puzzles land at 2 and 3.
  const int numbers[] = {4, 998, 999, 100};
  for (int r = 0; r < 4; ++r) EXPECT_EQ(library.Number(r), numbers[r]) << r;
  EXPECT_EQ(library.table().Number(2, "已知数"), 30);
  EXPECT_EQ(library.table().Number(2, "完成数"), 30);
  EXPECT_EQ(library.Values(3), library.Values(2));
  EXPECT_EQ(library.Values(2)[0], 5);
  EXPECT_EQ(library.Marked(), 0) << "the current puzzle stays current";
}

TEST(Import, RefusesADigitTwiceInAColumnOrABox) {
  PuzzleLibrary library = LibraryNumbered({1});
  // r9c1 = 5 meets the 5 of r1c1 in column 1; r2c2 = 8 meets the 8 of r3c3 in box 1.
  ImportReport report = Import(library, WithCell(72, '5') + "\n" + WithCell(10, '8') + "\n");
  EXPECT_EQ(report.refused, (std::vector<std::string>{"in.txt:1: digit 5 twice in column 1",
                                                      "in.txt:2: digit 8 twice in box 1"}));
  EXPECT_EQ(report.added, 0);
  EXPECT_EQ(library.size(), 1);
}

TEST(Import, MarksTheFirstPuzzleWhenNothingIsMarked) {
  PuzzleLibrary library;
  ImportReport report = Import(library, std::string(kPuzzle) + "\n" + kPuzzle + "\n");
  EXPECT_EQ(report.added, 2);
  EXPECT_EQ(library.Marked(), 0);
  EXPECT_EQ(library.Number(0), 1);
  EXPECT_EQ(library.Number(1), 2);
}

TEST(ImportFile, WritesTheLibraryFileOnceAndReportsTheRefusedLines) {
  const fs::path dir = fs::temp_directory_path() /
                       (std::string("shudu_import_test") + "_" + std::to_string(::getpid()));
  // A library file left by an earlier run with the same process id would upset the counts below.
  fs::remove_all(dir);
  fs::create_directories(dir);
  { std::ofstream(dir / "p.txt") << kPuzzle << "\nnot a puzzle\n"; }

  std::ostringstream out, err;
  // The result is 1 because a line was refused, even though the valid one was saved; the runs
  // below that import nothing give 2.
  EXPECT_EQ(RunImport(dir / "p.txt", dir, out, err), 1);
  TableResult read = ReadTable(dir / "表21.dbf");
  ASSERT_TRUE(read.ok()) << read.error();
  PuzzleLibrary library(std::move(read).table());
  // A first import creates the starter library the program would have made, then appends.
  const int starters = PuzzleLibrary(PuzzleLibrary::DefaultTable()).size();
  ASSERT_EQ(library.size(), starters + 1);
  EXPECT_EQ(library.Number(starters), starters + 1);
  // The mark is on the first starter, not on the imported puzzle at index starters.
  EXPECT_EQ(library.Marked(), 0);
  EXPECT_NE(out.str().find("added 1 puzzle "), std::string::npos) << out.str();
  EXPECT_NE(err.str().find("p.txt:2: expected 81 characters"), std::string::npos) << err.str();

  std::ostringstream out2, err2;
  EXPECT_EQ(RunImport(dir / "missing.txt", dir, out2, err2), 2);
  EXPECT_NE(err2.str().find("missing.txt"), std::string::npos);

  // A damaged library is reported and left as it is.
  { std::ofstream(dir / "表21.dbf", std::ios::binary) << "damaged"; }
  std::ostringstream out3, err3;
  EXPECT_EQ(RunImport(dir / "p.txt", dir, out3, err3), 2);
  std::ifstream in(dir / "表21.dbf", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(bytes, "damaged");
  fs::remove_all(dir);
}

// Another process appends one puzzle to the library file, as a second writer would.
void AppendInAnotherProcess(const fs::path& library_file) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // A failed expectation in the child would not reach the parent's test result, so the child
  // reports through its exit status alone. It leaves by _exit, which skips the exit handlers and
  // stream flushing inherited from the test program.
  if (child == 0) {
    TableResult read = ReadTable(library_file);
    if (!read.ok()) _exit(1);
    PuzzleLibrary library(std::move(read).table(), library_file);
    std::istringstream in(kPuzzle);
    ImportPuzzles(library, in, "other.txt");
    _exit(library.Save().ok() ? 0 : 1);
  }
  int status = 0;
  // Waiting here means the other process's write is complete before the caller goes on.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(ImportFile, ALibraryChangedBeforeTheWriteIsReadAgainAndTheImportAppliedAnew) {
  const fs::path dir =
      fs::temp_directory_path() / ("shudu_import_race_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  { std::ofstream(dir / "p.txt") << kPuzzle << "\n" << kPuzzle << "\n"; }
  const fs::path library_file = dir / "表21.dbf";
  const int starters = PuzzleLibrary(PuzzleLibrary::DefaultTable()).size();

  int attempts = 0;
  // The callback runs before each write attempt, counted from 1. The append during attempt 1 makes
  // the library in memory out of date, so that write is dropped, the file is read again and
  // attempt 2 succeeds.
  ImportReport report = ImportFile(dir / "p.txt", library_file, [&](int attempt) {
    attempts = attempt;
    if (attempt == 1) AppendInAnotherProcess(library_file);
  });
  EXPECT_TRUE(report.error.empty()) << report.error;
  // Both puzzles were applied twice, but only the attempt that was written counts: 2, not 4.
  EXPECT_EQ(report.added, 2);
  EXPECT_EQ(attempts, 2);
  TableResult read = ReadTable(library_file);
  ASSERT_TRUE(read.ok());
  PuzzleLibrary library(std::move(read).table());
  ASSERT_EQ(library.size(), starters + 3) << "the other process's puzzle and both of ours";
  EXPECT_EQ(library.Values(starters)[0], 5);
  // The new numbers continue from the other process's puzzle, which shows that the numbering was
  // redone after the second read.
  EXPECT_EQ(library.Number(starters + 2), library.Number(starters) + 2);

  // A library that changes before every write is not overwritten: the import gives up.
  report =
      ImportFile(dir / "p.txt", library_file, [&](int) { AppendInAnotherProcess(library_file); });
  // Here each attempt meets a fresh append, so none of the 20 can write, and the file grows by the
  // other writer's 20 records alone.
  EXPECT_EQ(report.added, 0);
  EXPECT_NE(report.error.find("another program changed it since it was read (tried 20 times)"),
            std::string::npos)
      << report.error;
  TableResult after = ReadTable(library_file);
  ASSERT_TRUE(after.ok());
  EXPECT_EQ(after.table().record_count(), starters + 3 + 20) << "the other writer's twenty kept";
  fs::remove_all(dir);
}

TEST(Import, NumbersAfterALastNumberOutsideOneTo998) {
  struct Case {
    int last;
    int next;
  };
  // The 7 in front shows that numbering follows the last record and not the highest number: after
  // -3 comes 1. Both 999 and 5000 lead on to 100.
  for (const Case c : {Case{998, 999}, Case{999, 100}, Case{5000, 100}, Case{-3, 1}}) {
    PuzzleLibrary library = LibraryNumbered({7, c.last});
    Import(library, kPuzzle);
    EXPECT_EQ(library.Number(2), c.next) << "after " << c.last;
  }
}

TEST(Import, AByteOrderMarkAtTheStartIsSkipped) {
  PuzzleLibrary library = LibraryNumbered({1});
  const ImportReport report = Import(library, "\xEF\xBB\xBF" + std::string(kPuzzle) + "\n");
  EXPECT_EQ(report.added, 1);
  EXPECT_TRUE(report.refused.empty());
}

}  // namespace
}  // namespace shudu
