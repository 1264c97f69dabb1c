#include "commands/library_commands.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "commands/common.h"
#include "library/puzzle_check.h"

namespace shudu {

namespace {

// Buttons that act on the current puzzle.
constexpr int kPuzzleButtons[] = {5, 6, 8, 10, 12, 13, 14, 15, 16};

// Position of `record` among the visible records, if it is one of them.
std::optional<size_t> PositionOf(const std::vector<int>& rows, std::optional<int> record) {
  if (!record) return std::nullopt;
  auto it = std::find(rows.begin(), rows.end(), *record);
  if (it == rows.end()) return std::nullopt;
  return static_cast<size_t>(it - rows.begin());
}

// Moves the mark `step` records (-1 or +1) in record order, staying on the first or the last.
// With nothing marked the mark goes to the last record.
void StepMark(Session& s, int step) {
  const std::vector<int> rows = s.library.table().VisibleRecords();
  if (rows.empty()) {
    s.library.SetMark(std::nullopt);
    return;
  }
  const std::optional<size_t> pos = PositionOf(rows, MarkedRecord(s));
  size_t next = rows.size() - 1;
  if (pos) {
    const long moved = static_cast<long>(*pos) + step;
    next = static_cast<size_t>(std::clamp(moved, 0L, static_cast<long>(rows.size()) - 1));
  }
  s.library.SetMark(rows[next]);
}

// The record the grid left current, or its nearest live neighbour when the user marked it
// deleted (the previous one first); as an index after the deleted records are gone.
std::optional<int> ChosenAfterRemoval(const DbfTable& t, int chosen) {
  const std::vector<int> rows = t.VisibleRecords();
  if (rows.empty()) return std::nullopt;
  int target = rows.back();
  if (chosen >= 0 && chosen < t.record_count()) {
    auto after = std::lower_bound(rows.begin(), rows.end(), chosen);
    if (after != rows.end() && *after == chosen) {
      target = chosen;
    } else if (after != rows.begin()) {
      target = *(after - 1);
    } else {
      target = *after;
    }
  }
  return static_cast<int>(std::lower_bound(rows.begin(), rows.end(), target) - rows.begin());
}

void NavigationStart(Session& s) {
  HideMessage(s.screen);
  s.vars.zc14 = 0;
  s.vars.zc15 = 0;
}

}  // namespace

std::optional<int> MarkedRecord(const Session& s) {
  const DbfTable& t = s.library.table();
  for (int r : t.VisibleRecords()) {
    if (t.Text(r, "aa1") == "*") return r;
  }
  return std::nullopt;
}

void DisableSolving(BoardScreen& screen) {
  for (int b : {5, 6, 8, 15}) screen.Button(b).enabled = false;
}

void DisableWhenInvalid(Session& s) {
  const std::optional<int> r = MarkedRecord(s);
  if (!r) return;
  const PuzzleCheck check = CheckPuzzle(s.library.Values(*r));
  if (check.ok()) return;
  if (check.problem == PuzzleCheck::Problem::kBadValue) {
    ShowNotLoadable(s, *r, ProblemText(check));
    return;
  }
  ShowMessage(s.screen, ProblemText(check) + "，请修改后再解题。", "", colour::kBlue);
  DisableSolving(s.screen);
}

void DisableWithoutPuzzle(Session& s) {
  if (MarkedRecord(s)) return;
  for (int b : kPuzzleButtons) s.screen.Button(b).enabled = false;
  for (int info : {9, 10, 20, 30, 40, 50, 60, 70}) s.screen.Label(info).caption.clear();
}

void ChoosePuzzle(Session& s, GridDialog& grid) {
  NavigationStart(s);
  s.vars.zc16 = 0;
  const int start = MarkedRecord(s).value_or(0);
  s.library.SetMark(std::nullopt);
  DbfTable& t = s.library.table();
  const int chosen = grid.Show(t, {}, start);
  const std::optional<int> mark = ChosenAfterRemoval(t, chosen);
  t.RemoveDeleted();
  s.screen.form3.subject_record = -1;  // records may have moved: an open question lapses
  s.library.SetMark(mark);
  s.SaveLibrary();
  ShowChosenPuzzle(s, ButtonEvent::kChoose);
  DisableWithoutPuzzle(s);
}

namespace {

// True when the marked puzzle is the first (step -1) or the last (step +1) of the library: the
// user is told so and the board stays as it is.
bool AtEnd(Session& s, int step) {
  const std::vector<int> rows = s.library.table().VisibleRecords();
  const std::optional<size_t> pos = PositionOf(rows, MarkedRecord(s));
  if (!pos) return false;
  const bool at_end = step < 0 ? *pos == 0 : *pos + 1 == rows.size();
  if (at_end)
    ShowMessage(s.screen, step < 0 ? "已是第一题。" : "已是最后一题。", "", colour::kBlue);
  return at_end;
}

}  // namespace

void PreviousPuzzle(Session& s) {
  if (AtEnd(s, -1)) return;
  NavigationStart(s);
  StepMark(s, -1);
  s.SaveLibrary();
  ShowChosenPuzzle(s, ButtonEvent::kPreviousNext);
  DisableWithoutPuzzle(s);
}

void NextPuzzle(Session& s) {
  if (AtEnd(s, +1)) return;
  NavigationStart(s);
  StepMark(s, +1);
  s.SaveLibrary();
  ShowChosenPuzzle(s, ButtonEvent::kPreviousNext);
  DisableWithoutPuzzle(s);
}

std::string DeleteQuestion(const Session& s) {
  const std::optional<int> r = MarkedRecord(s);
  if (!r) return {};
  char number[24];
  std::snprintf(number, sizeof number, "%3lld", static_cast<long long>(s.library.Number(*r)));
  return std::string("是否确定删除编号为") + number + "的数独题。";
}

void AskDelete(Session& s) {
  if (!MarkedRecord(s)) return;
  Panel& form3 = s.screen.form3;
  form3.label2.caption = DeleteQuestion(s);
  form3.label2.text = colour::kBlue;
  form3.subject_record = *MarkedRecord(s);
  form3.visible = true;
}

void ConfirmDelete(Session& s) {
  const std::optional<int> doomed = MarkedRecord(s);
  // The panel does not block the board: if the user has moved to another puzzle since it asked,
  // deleting that one would remove a puzzle nobody confirmed.
  // Numbers may repeat (an endgame save numbers after its source), so the record is compared too.
  if (!doomed || *doomed != s.screen.form3.subject_record ||
      DeleteQuestion(s) != s.screen.form3.label2.caption) {
    CancelDelete(s);
    return;
  }
  const std::vector<int> rows = s.library.table().VisibleRecords();
  const size_t pos = *PositionOf(rows, doomed);
  s.library.SetMark(pos == 0 ? std::nullopt : std::optional<int>(rows[pos - 1]));
  s.library.Remove(*doomed);
  if (pos == 0 && !s.library.empty()) s.library.SetMark(0);
  s.SaveLibrary();

  ShowLibraryHeader(s.screen, MarkedHeader(s));
  ResetCandidates(s.screen);
  ClearTechniqueLine(s.screen);
  s.vars.zc17 = 1;
  LoadMarkedPuzzle(s);
  ShowLibraryPuzzle(s.screen, s.board.cells);
  ApplyButtonStates(s.screen, ButtonEvent::kDeleteConfirmed);
  DisableWithoutPuzzle(s);
  s.selected = SelectedTable::kLibrary;
  s.screen.form3.visible = false;
}

void CancelDelete(Session& s) {
  s.selected = SelectedTable::kLibrary;
  s.screen.form3.visible = false;
  s.screen.form3.subject_record = -1;
}

}  // namespace shudu
