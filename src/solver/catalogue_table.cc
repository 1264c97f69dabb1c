/*
 * Translates the technique catalogue between its rows in memory and its table file. Two lists pair
 * each field name with a row member, and both directions walk them, so reading and writing cannot
 * drift apart. Reading and start-up both end in FromResult, which turns the file result into a
 * CatalogueRead; saving builds a fresh table from all rows and replaces the file's contents.
 */
#include "solver/catalogue_table.h"

#include <utility>
#include <vector>

#include "solver/default_catalogue.h"

namespace shudu {

namespace {

// The fields of a row by name, so that reading and writing walk one list (the widths are in
// CatalogueSchema).
struct NumberField {
  const char* name;
  // Pointer to member: row.*f.member groups as row.*(f.member) and gives the int of that row which
  // belongs to the field name.
  int CatalogueRow::*member;
};
struct TextField {
  const char* name;
  std::string CatalogueRow::*member;
};

// Together with kTexts this names all 14 fields of CatalogueSchema. A new field needs an entry in
// one of the lists and in the schema; the order here is free because access goes by name.
constexpr NumberField kNumbers[] = {
    {"序", &CatalogueRow::序},     {"序1", &CatalogueRow::序1},   {"序2", &CatalogueRow::序2},
    {"序3", &CatalogueRow::序3},   {"关", &CatalogueRow::关},     {"使用数", &CatalogueRow::使用数},
    {"页数", &CatalogueRow::页数}, {"ac01", &CatalogueRow::ac01},
};
const TextField kTexts[] = {
    {"程序名", &CatalogueRow::程序名},     {"用", &CatalogueRow::用},
    {"技巧级别", &CatalogueRow::技巧级别}, {"技巧名", &CatalogueRow::技巧名},
    {"英文名", &CatalogueRow::英文名},     {"难度", &CatalogueRow::难度},
};

}  // namespace

Schema CatalogueSchema() {
  // In the order the fields are listed for the table: positions, program, switch, use, level,
  // names, reference, note, display type.
  return {
      NumericField("序", 3),        NumericField("序1", 3),       NumericField("序2", 3),
      NumericField("序3", 3),       CharacterField("程序名", 10), NumericField("关", 1),
      CharacterField("用", 2),      NumericField("使用数", 5),    CharacterField("技巧级别", 10),
      CharacterField("技巧名", 40), CharacterField("英文名", 50), NumericField("页数", 4),
      CharacterField("难度", 10),   NumericField("ac01", 3),
  };
}

DbfTable CatalogueToTable(const TechniqueCatalogue& catalogue) {
  DbfTable table(CatalogueSchema());
  for (const CatalogueRow& row : catalogue.rows()) {
    const int r = table.Append();
    for (const NumberField& f : kNumbers) table.SetNumber(r, f.name, row.*f.member);
    for (const TextField& f : kTexts) table.SetText(r, f.name, row.*f.member);
    table.SetDeleted(r, row.deleted);
  }
  return table;
}

CatalogueRead CatalogueFromTable(const DbfTable& table, const std::string& origin) {
  CatalogueRead out;
  // Checked before any row is read, so the lookups by name below can count on every field being
  // there.
  if (std::optional<std::string> missing = MissingFields(table, CatalogueSchema())) {
    out.error = origin + ": " + *missing;
    return out;
  }
  std::vector<CatalogueRow> rows;
  rows.reserve(table.record_count());
  // Walks all records, not just the visible ones, so rows marked deleted survive a save and a
  // reload with their flag and position.
  for (int r = 0; r < table.record_count(); ++r) {
    CatalogueRow row;
    for (const NumberField& f : kNumbers) {
      row.*f.member = static_cast<int>(table.Number(r, f.name));
    }
    for (const TextField& f : kTexts) {
      // Without the trimming, a "用" field stored as two blanks would not compare equal to the
      // empty string.
      row.*f.member = std::string(TrimTrailingBlanks(table.Text(r, f.name)));
    }
    row.deleted = table.IsDeleted(r);
    rows.push_back(std::move(row));
  }
  out.catalogue = TechniqueCatalogue(std::move(rows));
  return out;
}

namespace {

CatalogueRead FromResult(const TableResult& result, const std::filesystem::path& path) {
  CatalogueRead out;
  if (result.not_found()) {
    out.not_found = true;
    return out;
  }
  if (result.is_error()) {
    out.error = result.error();
    return out;
  }
  // Replaces the whole of out, so created and stamp have to be set after it. If a field is
  // missing, they are set as well, and callers must test catalogue before using it.
  out = CatalogueFromTable(result.table(), path.string());
  out.created = result.created();
  out.stamp = result.stamp();
  return out;
}

}  // namespace

CatalogueRead ReadCatalogue(const std::filesystem::path& path) {
  return FromResult(ReadTable(path), path);
}

CatalogueRead OpenCatalogue(const std::filesystem::path& path) {
  // Built on every start, but it reaches the disk only when there is no file at the path.
  const DbfTable defaults = CatalogueToTable(TechniqueCatalogue(DefaultCatalogue()));
  return FromResult(OpenOrCreate(path, CatalogueSchema(), defaults), path);
}

WriteResult SaveCatalogue(const std::filesystem::path& path, const TechniqueCatalogue& catalogue,
                          const FileStamp* expected) {
  // The caller has to take over the stamp of a successful result, as Session::SaveCatalogue does,
  // or its next checked save would meet a conflict.
  return WriteTable(path, CatalogueToTable(catalogue), expected);
}

}  // namespace shudu
