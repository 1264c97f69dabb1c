/*
 * Holds the steps that several commands share around the marked library record: reading its
 * header, loading its digits into the cell table, showing it and writing a solve's result back.
 * LoadMarkedPuzzle is the gate to the board and lets only digits through. The mark is looked up
 * anew on each use, so callers must set it first.
 */
#include "commands/common.h"

#include "commands/library_commands.h"
#include "engine/base_programs.h"
#include "library/puzzle_check.h"

namespace shudu {

LibraryHeader MarkedHeader(const Session& s) {
  LibraryHeader h;
  std::optional<int> r = s.library.Marked();
  if (!r) return h;
  const DbfTable& t = s.library.table();
  h.number = std::to_string(t.Number(*r, "编号"));
  h.placed = static_cast<int>(t.Number(*r, "完成数"));
  h.grade = t.Text(*r, "难度");
  h.technique = t.Text(*r, "技巧名称");
  return h;
}

void ShowNotLoadable(Session& s, int record, const std::string& fault) {
  ShowMessage(s.screen, "编号为" + std::to_string(s.library.Number(record)) + "的数独题不能载入：",
              colour::kPurple, fault + "。", colour::kPurple);
  DisableSolving(s.screen);
}

bool LoadMarkedPuzzle(Session& s) {
  std::optional<int> r = s.library.Marked();
  // No mark still returns true, as false is kept for a refused puzzle; a caller that needs a
  // puzzle to exist must check the mark itself.
  if (!r) {
    LoadPuzzle(s.board.cells, nullptr);
    return true;
  }
  const PuzzleValues v = s.library.Values(*r);
  const PuzzleCheck check = CheckPuzzle(v);
  // Other problems, such as broken rules, do not stop the load; DisableWhenInvalid handles those.
  if (check.problem == PuzzleCheck::Problem::kBadValue) {
    // The board works on digits only: the puzzle stays out of it, and in the library as it is.
    LoadPuzzle(s.board.cells, nullptr);
    ShowNotLoadable(s, *r, ProblemText(check));
    return false;
  }
  LoadPuzzle(s.board.cells, &v);
  return true;
}

int CountPlaced(const CellTable& cells) {
  int n = 0;
  for (int i = 1; i <= 81; ++i) {
    if (cells.Record(i).c[0] > 0) ++n;
  }
  return n;
}

void ShowChosenPuzzle(Session& s, ButtonEvent event) {
  ShowLibraryHeader(s.screen, MarkedHeader(s));
  ResetCandidates(s.screen);
  ClearTechniqueLine(s.screen);
  s.vars.zc17 = 0;
  s.vars.zc16 = 1;
  const bool loaded = LoadMarkedPuzzle(s);
  s.catalogue.ClearUseMarks();
  ShowLibraryPuzzle(s.screen, s.board.cells);
  ApplyButtonStates(s.screen, event);
  // The refusal already disabled solving, but the button states applied since then may have
  // enabled it again.
  if (!loaded) DisableSolving(s.screen);
}

void WriteSolveResult(Session& s, int level, const std::string& hardest, const std::string& grade,
                      int placed) {
  std::optional<int> r = s.library.Marked();
  if (!r) return;
  DbfTable& t = s.library.table();
  t.SetNumber(*r, "级别", level);
  t.SetText(*r, "技巧名称", hardest);
  t.SetText(*r, "难度", grade);
  t.SetNumber(*r, "完成数", placed);
  s.SaveLibrary();
}

}  // namespace shudu
