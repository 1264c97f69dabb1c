/*
 * Gives the store tests a temporary folder that cleans up after itself, raw reading and writing of
 * file bytes, and a small table with known contents. ScratchDir owns its folder from constructor
 * to destructor, so anything a test puts there lasts only as long as the object.
 */
#include "store/store_test_util.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace shudu::testing_store {

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "shudu-store-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs a writable buffer, and pattern holds the real
  // folder name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  // A destructor must not throw, so both calls report into an error code that is dropped. Owner
  // rights come back first: a test may have taken them away, and entries cannot be deleted from a
  // folder without write access.
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> ScratchDir::Entries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator promises no order. Sorting compares bytes, so ASCII names come before
  // Chinese ones in UTF-8.
  std::sort(names.begin(), names.end());
  return names;
}

// A file that cannot be opened reads as "", the same as an empty one.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

Schema SampleSchema() {
  return {
      NumericField("序", 2),        CharacterField("程序名", 10), NumericField("关", 1),
      CharacterField("用", 2),      NumericField("使用数", 5),    CharacterField("技巧名称", 30),
      CharacterField("英文名", 40), CharacterField("aa1", 1),     NumericField("xy11", 1)};
}

DbfTable SampleTable() {
  DbfTable table(SampleSchema());
  struct Row {
    int64_t position;
    const char* program;
    int64_t on;
    const char* used;
    int64_t uses;
    const char* name;
    const char* english;
    const char* mark;
    int64_t digit;
  };
  // The values probe the edges of their fields: "**" fills width 2 and 12345 fills width 5, while
  // others are empty, start with blanks or have an ideographic space inside.
  const Row rows[] = {
      {1, "排序1", 1, "", 0, "", "", "*", 0},
      {4, "程序14", 1, "**", 12345, "唯一余数摒除法", "Locked Candidates", "", 9},
      {5, "程序15", 0, "", 7, "退　出", "  Hidden Pair", "", 0},
  };
  for (const Row& row : rows) {
    int r = table.Append();
    table.SetNumber(r, "序", row.position);
    table.SetText(r, "程序名", row.program);
    table.SetNumber(r, "关", row.on);
    table.SetText(r, "用", row.used);
    table.SetNumber(r, "使用数", row.uses);
    table.SetText(r, "技巧名称", row.name);
    table.SetText(r, "英文名", row.english);
    table.SetText(r, "aa1", row.mark);
    table.SetNumber(r, "xy11", row.digit);
  }
  table.SetDeleted(1);
  return table;
}

}  // namespace shudu::testing_store
