#ifndef SHUDU_LIBRARY_IMPORT_H_
#define SHUDU_LIBRARY_IMPORT_H_

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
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

// The puzzles of an import file, checked, and the lines refused. A UTF-8 byte-order mark at the
// start is skipped; lines are counted in 64 bits.
struct ParsedPuzzles {
  std::vector<PuzzleValues> puzzles;
  std::vector<std::string> refused;
  std::string error;  // the file could not be read to its end
};
ParsedPuzzles ParsePuzzleFile(std::istream& in, const std::string& name);

// Appends the puzzles to the library in memory, numbered as a save numbers them; returns how
// many.
int AppendPuzzles(PuzzleLibrary& library, const std::vector<PuzzleValues>& puzzles);

// Imports `file` into the library file `library_file` (created with the starter puzzles when
// missing, as the program's first start would) and writes it atomically once. Should the
// library change between the read and the write (another program wrote it), the write is
// refused, the library read again and the puzzles appended anew, up to a few times.
// `before_write` runs before every write (tests change the file there).
ImportReport ImportFile(const std::filesystem::path& file,
                        const std::filesystem::path& library_file,
                        const std::function<void(int attempt)>& before_write = {});

// How long --import waits for a data folder that another program holds.
inline constexpr std::chrono::milliseconds kImportLockWait{5000};

// shudu-solve --import FILE: imports into 表21.dbf of `folder`, reports on `out` how many puzzles
// were added and on `err` the refused lines or the error. The folder's lock is held meanwhile;
// while another program holds it, the import waits up to `lock_wait`. Returns the exit status:
// 0 when every line was taken, 1 when some were refused, 2 when the file or the library could
// not be read or written or the folder stayed in use (nothing added).
int RunImport(const std::filesystem::path& file, const std::filesystem::path& folder,
              std::ostream& out, std::ostream& err,
              std::chrono::milliseconds lock_wait = kImportLockWait);

}  // namespace shudu

#endif  // SHUDU_LIBRARY_IMPORT_H_
