#ifndef SHUDU_TEACHING_TEACHING_HISTORY_H_
#define SHUDU_TEACHING_TEACHING_HISTORY_H_

#include <deque>
#include <optional>
#include <vector>

#include "session/session.h"
#include "store/dbf_table.h"
#include "teaching/step_teaching.h"

namespace shudu {

// Everything a teaching step changes: the board (cell table and scratch matrix), the catalogue
// with its use marks, counts and the naked-single mark, the run-wide variables, the board screen
// (labels, legend, message, buttons; the start picture and the notes window are not the step's)
// and the marked library record, where completion and failure write the puzzle's result.
struct TeachingSnapshot {
  Board board;
  TechniqueCatalogue catalogue;
  RunVariables vars;
  BoardScreen screen;
  SelectedTable selected = SelectedTable::kEntryGrid;
  std::optional<int> marked;
  std::vector<DbfTable::Value> marked_values;

  static TeachingSnapshot Of(const Session& s);
  // Puts the snapshot back into `s` and writes the tables whose files follow the model: the
  // cell table and the catalogue always, the library when the marked record differs.
  void RestoreInto(Session& s) const;
};

// Undo and redo of teaching steps (Ctrl+Z, Ctrl+Y on the board). Every step or full-course
// click made through the history can be taken back to exactly the state before it, and made
// again to exactly the state after it. The history belongs to the puzzle on the board: whoever
// runs any other command that loads, saves or edits calls Forget().
class TeachingHistory {
 public:
  void StepTeaching(Session& s, const ShowNow& show_now = {});
  void FullCourseTeaching(Session& s, const ShowNow& show_now = {});

  // Back to the state before the last step (false: nothing to take back).
  bool Undo(Session& s);
  // The step taken back last, made again (false: nothing to make again).
  bool Redo(Session& s);
  void Forget();

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }

 private:
  template <class Step>
  void Record(Session& s, Step step);

  // Deques: a snapshot holds the whole board, and a growing deque never moves the ones it has
  // (a vector would copy every earlier snapshot when it grows, a stall of one click in many).
  std::deque<TeachingSnapshot> undo_;
  std::deque<TeachingSnapshot> redo_;
};

}  // namespace shudu

#endif  // SHUDU_TEACHING_TEACHING_HISTORY_H_
