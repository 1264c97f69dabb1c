/*
 * Builds a session, either in memory or over the table files of a folder, and writes its tables
 * back. Open loads the tables one after another and gives up at the first that fails; it keeps a
 * file stamp for each table that is saved later. The save functions hand that stamp to the write,
 * replace it after a success and show a failure in the message panel. An empty folder path means
 * there are no files, and saving then succeeds without doing anything.
 */
#include "session/session.h"

#include "session/board_store.h"
#include "solver/catalogue_table.h"
#include "solver/default_catalogue.h"
#include "store/dbf_file.h"
#include "techniques/registry.h"
#include "ui/repaint.h"

namespace shudu {

namespace {

// Shows the order in force on the two order buttons.
void ShowOrderCaptions(Session& s) {
  // Reads the catalogue, so it has to run after the catalogue has been set.
  OrderCaptions captions = StartupCaptions(s.catalogue);
  s.screen.Button(17).caption = captions.command17;
  s.screen.Button(18).caption = captions.command18;
}

}  // namespace

Session::Session() : registry(AllPrograms()) {}

std::unique_ptr<Session> Session::InMemory() {
  std::unique_ptr<Session> s(new Session());
  s->library = PuzzleLibrary(PuzzleLibrary::DefaultTable());
  s->catalogue = TechniqueCatalogue(DefaultCatalogue());
  ShowOrderCaptions(*s);
  s->selected = SelectedTable::kEntryGrid;
  return s;
}

Session::Opened Session::Open(const std::filesystem::path& folder) {
  std::unique_ptr<Session> s(new Session());
  s->folder_ = folder;

  // Load step: the cell table, the library, the entry grid.
  TableResult cells = OpenOrCreate(s->TablePath(kCellTableName), CellTableSchema(),
                                   CellTableToDbf(MakeCellTable()));
  // A failed step returns a null session with the error text and discards the partly built one;
  // files that earlier steps created stay in the folder.
  if (!cells.ok()) return {nullptr, cells.error()};
  CellTableFromDbf(cells.table(), s->board.cells);
  s->cells_stamp_ = cells.stamp();
  // Whatever the file held, the codes are what the board relies on before the first load.
  for (int n = 1; n <= 81; ++n) s->board.cells.Record(n).a[0] = CodeOfRecord(n);

  TableResult library = OpenOrCreate(s->TablePath(PuzzleLibrary::kTableName),
                                     PuzzleLibrary::TableSchema(), PuzzleLibrary::DefaultTable());
  if (!library.ok()) return {nullptr, library.error()};
  // Copied out first because the next statement moves the table out of the result, and the order
  // in which constructor arguments are evaluated is not fixed.
  const FileStamp library_stamp = library.stamp();
  s->library = PuzzleLibrary(std::move(library).table(), s->TablePath(PuzzleLibrary::kTableName),
                             library_stamp);

  TableResult entry = OpenOrCreate(s->TablePath(EntryGrid::kTableName), EntryGrid::TableSchema(),
                                   EntryGrid::DefaultTable());
  if (!entry.ok()) return {nullptr, entry.error()};
  const FileStamp entry_stamp = entry.stamp();
  s->entry = EntryGrid(std::move(entry).table(), s->TablePath(EntryGrid::kTableName), entry_stamp);

  TableResult matrix = OpenOrCreate(s->TablePath(kScratchMatrixName), ScratchMatrixSchema(),
                                    ScratchMatrixToDbf(ScratchMatrix(9)));
  // Checked for errors only: the contents are not loaded into the board and no stamp is kept.
  if (!matrix.ok()) return {nullptr, matrix.error()};

  // Init step: the catalogue and the order captions; the entry grid is the selected table.
  CatalogueRead catalogue = OpenCatalogue(s->TablePath(kCatalogueTableName));
  if (!catalogue.catalogue) return {nullptr, catalogue.error};
  s->catalogue = std::move(*catalogue.catalogue);
  s->catalogue_stamp_ = catalogue.stamp;
  ShowOrderCaptions(*s);
  s->selected = SelectedTable::kEntryGrid;
  return {std::move(s), ""};
}

std::filesystem::path Session::TablePath(const std::string& table_name) const {
  // With an empty folder this would name a file in the current directory, so SaveCatalogue and
  // SaveCells test folder_ before they call it.
  return folder_ / (table_name + ".dbf");
}

void Session::ReportSaveError(const WriteResult& result) {
  // A conflict gets its own text because trying again cannot help: the stamp stays old until a
  // restart reads the file anew.
  if (result.conflict()) {
    ShowMessage(screen, "保存失败：数据表已被另一个程序改动，", colour::kPurple,
                "这次改动没有保存。请退出后重新启动程序。", colour::kPurple);
    return;
  }
  ShowMessage(screen, "保存失败：", colour::kPurple, result.error(), colour::kPurple);
}

bool Session::SaveLibrary() {
  WriteResult r = library.Save();
  if (!r.ok()) ReportSaveError(r);
  return r.ok();
}

bool Session::SaveEntry() {
  WriteResult r = entry.Save();
  if (!r.ok()) ReportSaveError(r);
  return r.ok();
}

bool Session::SaveCatalogue() {
  if (folder_.empty()) return true;
  WriteResult r =
      shudu::SaveCatalogue(TablePath(kCatalogueTableName), catalogue, &catalogue_stamp_);
  // Replaced on success only; after a conflict the old stamp remains, so a later save cannot
  // overwrite the other program's change.
  if (r.ok()) catalogue_stamp_ = r.stamp();
  if (!r.ok()) ReportSaveError(r);
  return r.ok();
}

bool Session::SaveCells() {
  if (folder_.empty()) return true;
  // Counted before the write, so a failed attempt counts too; an in-memory session has already
  // returned and stays at 0.
  ++cell_table_writes_;
  WriteResult r = WriteTable(TablePath(kCellTableName), CellTableToDbf(board.cells), &cells_stamp_);
  if (r.ok()) cells_stamp_ = r.stamp();
  if (!r.ok()) ReportSaveError(r);
  return r.ok();
}

std::string FolderInUseText(long holder) {
  std::string text = "这个数据文件夹正被另一个数独程序使用";
  // A holder of 0 or less leaves the process number out of the sentence.
  if (holder > 0) text += "（进程号 " + std::to_string(holder) + "）";
  return text + "，本窗口不能同时打开它，将会关闭。";
}

}  // namespace shudu
