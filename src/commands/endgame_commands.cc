/*
 * Turns the current board into a new library puzzle in two steps: a question in a panel, then
 * confirmation or cancelling. Confirming copies the placed digits into a new record, marks it and
 * loads it back, so the board ends up showing what was stored.
 */
#include "commands/endgame_commands.h"

#include "commands/common.h"
#include "commands/library_commands.h"

namespace shudu {

void AskEndgameSave(Session& s) {
  if (!MarkedRecord(s)) return;
  Panel& form4 = s.screen.form4;
  form4.label2.caption = "是否确定保存这题残局。";
  form4.label2.text = colour::kBlue;
  form4.visible = true;
  ApplyButtonStates(s.screen, ButtonEvent::kEndgameAsked);
}

void ConfirmEndgameSave(Session& s) {
  // The mark is read again rather than remembered from the question; if none is left, the panel
  // just closes.
  const std::optional<int> source = MarkedRecord(s);
  if (!source) {
    CancelEndgameSave(s);
    return;
  }
  CellTable& cells = s.board.cells;
  cells.Reopen();
  const int n = CountPlaced(cells);

  PuzzleLibrary& library = s.library;
  DbfTable& t = library.table();
  const int64_t f = library.Number(*source);
  const std::string grade = t.Text(*source, "难度");
  const std::string technique = t.Text(*source, "技巧名称");
  // MarkedRecord takes the first "*" it finds, so an old mark left in place would win over the
  // record appended behind it.
  library.SetMark(std::nullopt);
  const int r = library.Append();
  t.SetText(r, "aa1", "*");
  // 编号 holds three digits: a number past 999 could never be written, and every later change
  // to the library would fail with it. Saves go on at 100 after 999; so does this one.
  t.SetNumber(r, "编号", NextPuzzleNumber(f));
  t.SetNumber(r, "已知数", n);
  t.SetText(r, "难度", grade);
  t.SetText(r, "技巧名称", technique);
  for (int record = 1; record <= 81; ++record) {
    const CellRecord& cell = cells.Record(record);
    // The field is named by the cell's own code in a[0], so the order of the cell records does not
    // matter.
    t.SetNumber(r, CellFieldName(cell.a[0]), cell.c[0]);
  }
  s.SaveLibrary();

  ShowLibraryHeader(s.screen, MarkedHeader(s));
  ResetCandidates(s.screen);
  s.vars.zc17 = 1;
  s.screen.binding = EntryBinding::kLibrary;
  for (int box = 1; box <= 81; ++box) s.screen.Entry(box).read_only = true;
  LoadMarkedPuzzle(s);
  // The boxes were bound to the library and locked above, so no rebinding is asked for.
  ShowLibraryPuzzle(s.screen, cells, /*rebind=*/false);
  ApplyButtonStates(s.screen, ButtonEvent::kEndgameSaved);
  s.screen.form4.visible = false;
}

void CancelEndgameSave(Session& s) {
  s.selected = SelectedTable::kLibrary;
  s.screen.form4.visible = false;
}

}  // namespace shudu
