#ifndef SHUDU_SOLVER_CATALOGUE_TABLE_H_
#define SHUDU_SOLVER_CATALOGUE_TABLE_H_

#include <filesystem>
#include <optional>
#include <string>

#include "solver/technique_catalogue.h"
#include "store/dbf_file.h"
#include "store/dbf_table.h"

namespace shudu {

// The technique catalogue as the table file 表4.dbf.
inline constexpr char kCatalogueTableName[] = "表4";

// Fields and widths of 表4. Widths leave room for what the editing grid may enter (positions up
// to 999) and for the longest texts of the built-in rows.
Schema CatalogueSchema();

// The table of a catalogue, records in its record order (deleted ones keep their flag).
DbfTable CatalogueToTable(const TechniqueCatalogue& catalogue);

// The catalogue of a table read from disk. A table without one of the fields is an error that
// names the field; `origin` (the file) is put in front of it.
struct CatalogueRead {
  std::optional<TechniqueCatalogue> catalogue;  // set when the table could be used
  bool not_found = false;                       // no file at the path
  bool created = false;                         // the built-in catalogue was written there
  std::string error;                            // set when the file cannot be used
  FileStamp stamp;                              // the file as read or created
};
CatalogueRead CatalogueFromTable(const DbfTable& table, const std::string& origin);

// Reads a catalogue file without ever writing (the command line). A missing file gives
// not_found; a damaged one an error and no catalogue.
CatalogueRead ReadCatalogue(const std::filesystem::path& path);

// Start-up: reads the file, or writes the built-in catalogue there when there is none. A
// damaged file is reported and left as it is.
CatalogueRead OpenCatalogue(const std::filesystem::path& path);

// Writes the catalogue atomically (after an edit, an order switch or a solve's use counts).
// With `expected`, only over the file as it was read (see WriteTable).
WriteResult SaveCatalogue(const std::filesystem::path& path, const TechniqueCatalogue& catalogue,
                          const FileStamp* expected = nullptr);

}  // namespace shudu

#endif  // SHUDU_SOLVER_CATALOGUE_TABLE_H_
