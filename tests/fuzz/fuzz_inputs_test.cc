// The fuzz targets on the committed seeds and on every input that once made one fail: each is
// a regression test (a broken promise aborts, a sanitizer build reports the rest).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "fuzz/fuzz_targets.h"

namespace shudu::fuzz {
namespace {

namespace fs = std::filesystem;

int RunAll(const std::string& folder, void (*target)(const uint8_t*, size_t)) {
  int inputs = 0;
  for (const char* kind : {"corpus", "regressions"}) {
    const fs::path dir = fs::path(SHUDU_SOURCE_DIR) / "fuzz" / kind / folder;
    if (!fs::exists(dir)) continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
      if (!entry.is_regular_file() || entry.path().filename() == "README") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), {});
      SCOPED_TRACE(entry.path().string());
      target(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
      ++inputs;
    }
  }
  return inputs;
}

TEST(FuzzInputs, TableReader) { EXPECT_GT(RunAll("table_reader", &TableReader), 0); }
TEST(FuzzInputs, PuzzleInput) { EXPECT_GT(RunAll("puzzle_input", &PuzzleInput), 0); }
TEST(FuzzInputs, CatalogueRewrite) { EXPECT_GT(RunAll("catalogue_rewrite", &CatalogueRewrite), 0); }

}  // namespace
}  // namespace shudu::fuzz
