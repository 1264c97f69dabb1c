/*
 * Feeds arbitrary bytes to the readers of tables, puzzle text and catalogues and checks what comes
 * out of them. Input that a reader refuses simply ends the run, while a broken promise goes
 * through Require, which aborts so that the fuzzer keeps the input as a crash. TableReader and
 * CatalogueRewrite work on files that are overwritten from run to run, and both read, write, read
 * again and compare. PuzzleInput stays in memory and gives the same text to the batch reader and
 * to the library import.
 */
#include "fuzz/fuzz_targets.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/puzzle_input.h"
#include "engine/cell_table.h"
#include "library/import.h"
#include "library/puzzle_check.h"
#include "solver/catalogue_table.h"
#include "store/dbf_file.h"

namespace shudu::fuzz {
namespace {

// The arguments are built before the test, so a call such as `written.error()` in `detail` also
// runs when the promise holds.
void Require(bool holds, const char* promise, const std::string& detail = {}) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s %s\n", promise, detail.c_str());
  std::abort();
}

// A folder of this process for the files the targets write; in memory where the system has
// one.
const std::filesystem::path& ScratchFolder() {
  // Set up once, on the first call. The process id in the name keeps fuzzers running side by side
  // out of each other's files.
  static const std::filesystem::path folder = [] {
    std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::filesystem::path f = base / ("shudu-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(f);
    return f;
  }();
  return folder;
}

std::filesystem::path WriteInput(const char* name, const uint8_t* data, size_t size) {
  std::filesystem::path path = ScratchFolder() / name;
  // Truncating matters because the name is reused: a shorter input would otherwise keep the tail
  // of the last one. The stream closes on return, so the caller finds the bytes in the file.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

}  // namespace

void TableReader(const uint8_t* data, size_t size) {
  const std::filesystem::path path = WriteInput("in.dbf", data, size);
  TableResult read = ReadTable(path);
  // Not being ok is not enough: the result must be an error with a text, so a third outcome for
  // the file just written also counts as broken.
  Require(read.ok() || (read.is_error() && !read.error().empty()),
          "a read gives a table or says why");
  if (!read.ok()) return;
  Require(read.stamp().exists && read.stamp().size == size, "the stamp is of the file read");
  const std::filesystem::path copy = ScratchFolder() / "copy.dbf";
  WriteResult written = WriteTable(copy, read.table());
  Require(written.ok(), "a table that was read can be written back:", written.error());
  TableResult again = ReadTable(copy);
  Require(again.ok(), "a written table reads again:", again.error());
  Require(again.table() == read.table(), "a written table reads again the same");
  // The change check accepts the file it wrote.
  Require(WriteTable(copy, read.table(), &written.stamp()).ok(), "a rewrite over its own stamp");
}

void PuzzleInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The reader uses up its stream, so each mode gets a new one over the same text.
  for (bool grids : {false, true}) {
    std::istringstream in(text);
    cli::BoardReader reader(in, "fuzz", grids);
    std::vector<cli::InputBoard> boards;
    std::vector<std::string> errors;
    Board board;
    bool more = true;
    while (more) {
      boards.clear();
      // The boards are checked after `more` is set, so those delivered with the final false are
      // covered too. `errors` is not cleared between batches and is checked once after the loop.
      more = reader.ReadBatch(3, boards, errors);
      for (const cli::InputBoard& b : boards) {
        for (int v : b.digits) Require(v >= 0 && v <= 9, "board digits are 0-9");
        cli::BuildBoard(b, board);
        // The result is dropped; the call is there to show a crash or a hang.
        if (!grids) CheckPuzzle(b.digits);
      }
    }
    for (const std::string& e : errors) Require(e.starts_with("fuzz:"), "errors name the input");
  }
  std::istringstream in(text);
  ParsedPuzzles parsed = ParsePuzzleFile(in, "fuzz");
  PuzzleLibrary library;
  Require(AppendPuzzles(library, parsed.puzzles) == static_cast<int>(parsed.puzzles.size()),
          "every parsed puzzle is appended");
  for (int r = 0; r < library.size(); ++r) {
    Require(library.Number(r) >= 1 && library.Number(r) <= 999, "numbers stay in 1-999");
  }
}

void CatalogueRewrite(const uint8_t* data, size_t size) {
  if (size == 0) return;
  // The first byte picks an order from 1 to 3 (byte 5 gives 5 % 3 + 1 = 3) and the rest is the
  // file, which is empty for an input of one byte.
  const int order = data[0] % 3 + 1;
  const std::filesystem::path path = WriteInput("表4.dbf", data + 1, size - 1);
  CatalogueRead read = ReadCatalogue(path);
  if (!read.catalogue) return;
  TechniqueCatalogue catalogue = std::move(*read.catalogue);
  catalogue.LoadOrder(order);
  StartupCaptions(catalogue);
  for (int i = 0; i < catalogue.size(); ++i) {
    Require(catalogue.row(i).序 == i + 1, "the rewrite numbers 1, 2, 3, ...");
    catalogue.MarkUse(i, true);
    // Holds whatever count the file brought in, since the row has just been marked as used.
    Require(catalogue.row(i).使用数 >= 1 && catalogue.row(i).使用数 < 99999,
            "use counts stay in 1-99998");
  }
  catalogue.HardestUsed("");
  catalogue.SinglesName();
  const std::filesystem::path copy = ScratchFolder() / "copy4.dbf";
  WriteResult saved = SaveCatalogue(copy, catalogue);
  if (!saved.ok()) return;  // a value too wide for its field is refused by name
  CatalogueRead back = ReadCatalogue(copy);
  Require(back.catalogue.has_value(), "a saved catalogue reads again:", back.error);
  // Compared in table form, which is what the file stores.
  Require(CatalogueToTable(*back.catalogue) == CatalogueToTable(catalogue),
          "a saved catalogue reads again the same");
}

}  // namespace shudu::fuzz
