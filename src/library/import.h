#ifndef SHUDU_LIBRARY_IMPORT_H_
#define SHUDU_LIBRARY_IMPORT_H_

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "library/puzzle_library.h"

namespace shudu {

// What an import did: the puzzles appended, and every line it refused as "name:line: reason".
struct ImportReport {
  int added = 0;
  std::vector<std::string> refused;
  std::string error;  // the library could not be read or written; nothing was added
};

// The lines of `in` that hold one puzzle each (81 characters, '1'-'9' given, '0' or '.' empty,
// trailing blanks ignored) become library puzzles, numbered as a save numbers them. Blank lines
// and lines starting with '#' are skipped. Refused: other lines, puzzles with fewer givens than
// a save accepts, puzzles with a digit twice in a row, column or box, and puzzles without
// exactly one solution. The marked puzzle
// stays marked; with none marked, the first added one gets the mark. In memory only.
ImportReport ImportPuzzles(PuzzleLibrary& library, std::istream& in, const std::string& name);

// Imports `file` into the library file `library_file` (created with the starter puzzles when
// missing, as the program's first start would) and writes it atomically once.
ImportReport ImportFile(const std::filesystem::path& file,
                        const std::filesystem::path& library_file);

// shudu-solve --import FILE: imports into 表21.dbf of `folder`, reports on `out` how many puzzles
// were added and on `err` the refused lines or the error. Returns the exit status: 0 when every
// line was taken, 1 when some were refused, 2 when the file or the library could not be read or
// written (nothing added).
int RunImport(const std::filesystem::path& file, const std::filesystem::path& folder,
              std::ostream& out, std::ostream& err);

}  // namespace shudu

#endif  // SHUDU_LIBRARY_IMPORT_H_
