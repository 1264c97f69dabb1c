/*
 * Reads table files from a folder to vet them before use and to fetch the order mark, then turns
 * such a mark into two button captions. The text that ReadOrderMark returns is what ShowOrderMark
 * matches. Nothing is kept between calls, so each one reads its files afresh.
 */
#include "app/start_tables.h"

#include "store/dbf_file.h"

namespace shudu {

namespace {

// The sequence decides which fault is reported when several files are damaged, because
// CheckStartTables stops at the first.
constexpr const char* kTables[] = {"表13", "表21", "表1", "表4"};

// The names are UTF-8 bytes, so u8path decodes them as such, whatever the platform's narrow
// encoding is.
std::filesystem::path TablePath(const std::filesystem::path& folder, const char* name) {
  return folder / std::filesystem::u8path(std::string(name) + ".dbf");
}

}  // namespace

std::optional<std::string> CheckStartTables(const std::filesystem::path& folder) {
  for (const char* name : kTables) {
    const TableResult result = ReadTable(TablePath(folder, name));
    if (result.is_error()) return result.error();
  }
  return std::nullopt;
}

void ShowOrderMark(BoardScreen& screen, const std::string& mark) {
  struct Captions {
    const char* mark;
    const char* next;     // Command18: the order its next click loads
    const char* current;  // Command17: the order in force
  };
  static constexpr Captions kCaptions[] = {
      {"排序1", "排序（2）", "程序排序1"},
      {"排序2", "排序（3）", "程序排序2"},
      {"排序3", "排序（1）", "程序排序3"},
  };
  // Character fields may come padded with blanks, and "排序2" followed by blanks must still match.
  const std::string_view trimmed = TrimTrailingBlanks(mark);
  for (const Captions& c : kCaptions) {
    if (trimmed == c.mark) {
      screen.Button(18).caption = c.next;
      screen.Button(17).caption = c.current;
    }
  }
}

std::string ReadOrderMark(const std::filesystem::path& folder) {
  const TableResult result = ReadTable(TablePath(folder, "表4"));
  if (!result.ok()) return {};
  const DbfTable& table = result.table();
  const std::optional<int> field = table.FieldIndex("程序名");
  const std::vector<int> visible = table.VisibleRecords();
  // These tests must come before the return below: it dereferences the field and takes the front
  // of the list.
  if (!field || visible.empty() || table.schema()[*field].type != FieldType::kCharacter) {
    return {};
  }
  return table.Text(visible.front(), *field);
}

}  // namespace shudu
