#ifndef SHUDU_TESTS_STORE_STORE_TEST_UTIL_H_
#define SHUDU_TESTS_STORE_STORE_TEST_UTIL_H_

#include <filesystem>
#include <string>
#include <vector>

#include "store/dbf_table.h"

namespace shudu::testing_store {

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // Names of the entries in the folder, sorted.
  std::vector<std::string> Entries() const;

 private:
  std::filesystem::path path_;
};

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

// A catalogue-like table: Chinese and ASCII names, both field types, three records of which
// the second is marked deleted.
Schema SampleSchema();
DbfTable SampleTable();

}  // namespace shudu::testing_store

#endif  // SHUDU_TESTS_STORE_STORE_TEST_UTIL_H_
