/*
 * Reads puzzles from a text file, one per line, and adds the acceptable ones to the puzzle
 * library. ParsePuzzleFile sorts the lines into puzzles and refusals with a reason, and
 * AppendPuzzles numbers the puzzles and enters them as new records. ImportFile joins the two with
 * loading and saving, and starts again from a freshly opened library when a save meets a conflict.
 * RunImport is the command around it: it takes the folder lock first, then prints the outcome and
 * turns it into an exit code.
 */
#include "library/import.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "library/puzzle_check.h"
#include "store/folder_lock.h"

namespace shudu {

namespace {

// The fewest givens a save accepts.
constexpr int kMinGivens = 14;
// Writes refused because another program changed the library meanwhile, before giving up.
constexpr int kWriteAttempts = 20;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// getline splits at the line feed alone, so a file with Windows line ends leaves a carriage return
// on each line. Leading blanks stay and count towards the 81 characters.
std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

// The reason a line is not a puzzle worth keeping, or empty.
std::string CheckLine(std::string_view line, PuzzleValues& values) {
  if (line.size() != 81) {
    return "expected 81 characters (1-9, 0 or .), got " + std::to_string(line.size());
  }
  int givens = 0;
  for (int i = 0; i < 81; ++i) {
    const char c = line[i];
    if (c >= '1' && c <= '9') {
      values[i] = c - '0';
      ++givens;
    } else if (c == '0' || c == '.') {
      values[i] = 0;
    } else {
      return "character " + std::to_string(i + 1) + " is not 1-9, 0 or .";
    }
  }
  if (givens < kMinGivens) {
    return std::to_string(givens) + " givens, at least " + std::to_string(kMinGivens) + " needed";
  }
  // A digit twice in a unit, no solution or more than one: a library holds only puzzles that
  // the uniqueness techniques may be applied to.
  return RefusalReason(CheckPuzzle(values));
}

}  // namespace

ParsedPuzzles ParsePuzzleFile(std::istream& in, const std::string& name) {
  ParsedPuzzles parsed;
  std::string line;
  // The number counts blank and comment lines too, so a refusal names the line as a text editor
  // shows it.
  for (uint64_t number = 1; std::getline(in, line); ++number) {
    // Left in place, the mark would add three bytes and a good first line would be refused with 84
    // characters instead of 81.
    if (number == 1 && line.starts_with(kUtf8Bom)) line.erase(0, kUtf8Bom.size());
    const std::string_view text = TrimRight(line);
    if (text.empty() || text.front() == '#') continue;
    PuzzleValues values{};
    const std::string reason = CheckLine(text, values);
    if (reason.empty()) {
      parsed.puzzles.push_back(values);
    } else {
      parsed.refused.push_back(name + ":" + std::to_string(number) + ": " + reason);
    }
  }
  // Reaching the end of the file sets eofbit and failbit but not badbit, so a normal end is no
  // error here.
  if (in.bad()) parsed.error = name + ": read failed";
  return parsed;
}

int AppendPuzzles(PuzzleLibrary& library, const std::vector<PuzzleValues>& puzzles) {
  if (puzzles.empty()) return 0;
  // Numbered as a save numbers: blank records (number 0) go first, then each new puzzle takes
  // the number after the last record's, 100 after 999.
  DbfTable& t = library.table();
  // This has to come first: the mark and the last number are read below from the records that
  // remain.
  library.RemoveBlankRecords();
  const bool mark_first = !library.Marked().has_value();
  int64_t last = library.empty() ? 0 : library.Number(library.size() - 1);
  int added = 0;
  for (const PuzzleValues& values : puzzles) {
    const int r = library.Append();
    last = NextPuzzleNumber(last);
    library.SetValues(r, values);
    // The count is taken from the record, so SetValues must have run. Nothing is solved yet, so
    // 完成数 starts equal to the givens.
    const int givens = library.CountGivens(r);
    t.SetNumber(r, "编号", last);
    t.SetNumber(r, "已知数", givens);
    t.SetNumber(r, "完成数", givens);
    if (mark_first && added == 0) library.SetMark(r);
    ++added;
  }
  return added;
}

ImportReport ImportPuzzles(PuzzleLibrary& library, std::istream& in, const std::string& name) {
  ParsedPuzzles parsed = ParsePuzzleFile(in, name);
  ImportReport report;
  report.refused = std::move(parsed.refused);
  report.added = AppendPuzzles(library, parsed.puzzles);
  return report;
}

ImportReport ImportFile(const std::filesystem::path& file,
                        const std::filesystem::path& library_file,
                        const std::function<void(int attempt)>& before_write) {
  ImportReport report;
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    report.error = file.string() + ": is a directory";
    return report;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    report.error = file.string() + ": cannot be read";
    return report;
  }
  ParsedPuzzles parsed = ParsePuzzleFile(in, file.string());
  // A read that breaks off adds nothing, not even the puzzles parsed before the failure.
  if (!parsed.error.empty()) return ImportReport{0, {}, parsed.error};
  report.refused = std::move(parsed.refused);
  for (int attempt = 1; attempt <= kWriteAttempts; ++attempt) {
    // The library is opened anew in each attempt, so that after a conflict the puzzles are
    // numbered after the records the other program wrote.
    TableResult opened =
        OpenOrCreate(library_file, PuzzleLibrary::TableSchema(), PuzzleLibrary::DefaultTable());
    if (!opened.ok()) {
      report.error = opened.error();
      return report;
    }
    const FileStamp stamp = opened.stamp();
    PuzzleLibrary library(std::move(opened).table(), library_file, stamp);
    const int added = AppendPuzzles(library, parsed.puzzles);
    if (added == 0) return report;
    if (before_write) before_write(attempt);
    WriteResult written = library.Save();
    if (written.ok()) {
      report.added = added;
      // A conflict in an earlier attempt may have left its message here.
      report.error.clear();
      return report;
    }
    report.error = written.error();
    // Other failures end the import at once. After a conflict the pause is 1 to 10 ms following
    // the first attempt and 1 to 200 ms following the twentieth.
    if (!written.conflict()) return report;
    // Two writers that keep meeting: a pause of random length lets one of them through.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::rand() % (10 * attempt) + 1));
  }
  report.error += " (tried " + std::to_string(kWriteAttempts) + " times)";
  return report;
}

int RunImport(const std::filesystem::path& file, const std::filesystem::path& folder,
              std::ostream& out, std::ostream& err, std::chrono::milliseconds lock_wait) {
  const std::filesystem::path library_file =
      folder / (std::string(PuzzleLibrary::kTableName) + ".dbf");
  FolderLock::Taken taken = FolderLock::Take(folder, lock_wait);
  if (!taken.lock) {
    err << "shudu-solve: " << taken.error;
    if (taken.busy) err << "; gave up after waiting " << lock_wait.count() / 1000.0 << " s";
    err << "\n";
    return 2;
  }
  const ImportReport report = ImportFile(file, library_file);
  if (!report.error.empty()) {
    err << "shudu-solve: " << report.error << "\n";
    return 2;
  }
  for (const std::string& line : report.refused) err << line << "\n";
  out << "added " << report.added << " puzzle" << (report.added == 1 ? "" : "s") << " to "
      << library_file.string() << ", refused " << report.refused.size() << " line"
      << (report.refused.size() == 1 ? "" : "s") << "\n";
  // 0 means that no line was refused, 1 that some were while the acceptable puzzles still went in;
  // the 2 returned above means that nothing was added.
  return report.refused.empty() ? 0 : 1;
}

}  // namespace shudu
