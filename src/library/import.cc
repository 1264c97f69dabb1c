#include "library/import.h"

#include <fstream>

#include "library/puzzle_check.h"

namespace shudu {

namespace {

// The fewest givens a save accepts.
constexpr int kMinGivens = 14;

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

ImportReport ImportPuzzles(PuzzleLibrary& library, std::istream& in, const std::string& name) {
  ImportReport report;
  std::vector<PuzzleValues> puzzles;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string_view text = TrimRight(line);
    if (text.empty() || text.front() == '#') continue;
    PuzzleValues values{};
    const std::string reason = CheckLine(text, values);
    if (reason.empty()) {
      puzzles.push_back(values);
    } else {
      report.refused.push_back(name + ":" + std::to_string(number) + ": " + reason);
    }
  }
  if (puzzles.empty()) return report;

  // Numbered as a save numbers: blank records (number 0) go first, then each new puzzle takes
  // the number after the last record's, 100 after 999.
  DbfTable& t = library.table();
  for (int r : t.VisibleRecords()) {
    if (t.Number(r, "编号") == 0) t.SetDeleted(r);
  }
  t.RemoveDeleted();
  const bool mark_first = !library.Marked().has_value();
  int last = library.empty() ? 0 : library.Number(library.size() - 1);
  for (const PuzzleValues& values : puzzles) {
    const int r = library.Append();
    last = (last == 999 ? 99 : last) + 1;
    library.SetValues(r, values);
    const int givens = library.CountGivens(r);
    t.SetNumber(r, "编号", last);
    t.SetNumber(r, "已知数", givens);
    t.SetNumber(r, "完成数", givens);
    if (mark_first && report.added == 0) library.SetMark(r);
    ++report.added;
  }
  return report;
}

ImportReport ImportFile(const std::filesystem::path& file,
                        const std::filesystem::path& library_file) {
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
  TableResult opened =
      OpenOrCreate(library_file, PuzzleLibrary::TableSchema(), PuzzleLibrary::DefaultTable());
  if (!opened.ok()) {
    report.error = opened.error();
    return report;
  }
  PuzzleLibrary library(std::move(opened).table(), library_file);
  report = ImportPuzzles(library, in, file.string());
  if (in.bad()) {
    return ImportReport{0, {}, file.string() + ": read failed"};
  }
  if (report.added > 0) {
    WriteResult written = library.Save();
    if (!written.ok()) {
      report.added = 0;
      report.error = written.error();
    }
  }
  return report;
}

int RunImport(const std::filesystem::path& file, const std::filesystem::path& folder,
              std::ostream& out, std::ostream& err) {
  const std::filesystem::path library_file =
      folder / (std::string(PuzzleLibrary::kTableName) + ".dbf");
  const ImportReport report = ImportFile(file, library_file);
  if (!report.error.empty()) {
    err << "shudu-solve: " << report.error << "\n";
    return 2;
  }
  for (const std::string& line : report.refused) err << line << "\n";
  out << "added " << report.added << " puzzle" << (report.added == 1 ? "" : "s") << " to "
      << library_file.string() << ", refused " << report.refused.size() << " line"
      << (report.refused.size() == 1 ? "" : "s") << "\n";
  return report.refused.empty() ? 0 : 1;
}

}  // namespace shudu
