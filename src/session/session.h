#ifndef SHUDU_SESSION_SESSION_H_
#define SHUDU_SESSION_SESSION_H_

#include <filesystem>
#include <memory>
#include <string>

#include "engine/cell_table.h"
#include "engine/technique.h"
#include "library/puzzle_library.h"
#include "solver/run_variables.h"
#include "solver/technique_catalogue.h"
#include "ui/board_screen.h"

namespace shudu {

// The table the entry boxes and the table-wide commands work on, as the last command left it.
enum class SelectedTable { kCellTable, kLibrary, kEntryGrid, kCatalogue };

// One run of the program: the open tables, the run-wide variables and the board screen. Every
// command is a function of the session. A session opened on a folder writes each table file at
// once when a command changes it (atomically: a new file renamed over the old one); a session
// made in memory (tests) has no files.
// The message a second window shows when another program holds the data folder (FolderLock)
// and ends: `holder` is that program's process id, 0 when unknown.
std::string FolderInUseText(long holder);

class Session {
 public:
  // Opens the tables of `folder` (表13, 表21, 表1, then 表4; 表15 too), creating every missing one
  // with its default content. A damaged table gives an error naming the file and the problem;
  // the file is left as it is.
  struct Opened {
    std::unique_ptr<Session> session;
    std::string error;
  };
  static Opened Open(const std::filesystem::path& folder);

  // A session over default tables, kept in memory only.
  static std::unique_ptr<Session> InMemory();

  // Tables (cell table 表13 and scratch matrix 表15 in `board`).
  Board board;
  PuzzleLibrary library;
  EntryGrid entry;
  TechniqueCatalogue catalogue;
  SelectedTable selected = SelectedTable::kEntryGrid;

  RunVariables vars;
  BoardScreen screen;
  // The technique programs, by name.
  ProgramRegistry registry;

  // Write a table to its file. A failure is reported in the message panel (the file keeps its
  // last good content) and returns false. Each write first checks that the file is still what
  // this session read or last wrote: a file another program changed meanwhile is not
  // overwritten, and the panel says that the change was not saved and the program should be
  // started again (which reads the file anew).
  bool SaveLibrary();
  bool SaveEntry();
  bool SaveCatalogue();
  bool SaveCells();

  // How often the cell table's file has been written (a teaching click writes it once).
  int cell_table_writes() const { return cell_table_writes_; }

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path TablePath(const std::string& table_name) const;

 private:
  Session();
  void ReportSaveError(const WriteResult& result);

  std::filesystem::path folder_;  // empty: in memory
  // The cell table and catalogue files as this session last read or wrote them.
  FileStamp cells_stamp_;
  FileStamp catalogue_stamp_;
  int cell_table_writes_ = 0;
};

}  // namespace shudu

#endif  // SHUDU_SESSION_SESSION_H_
