/*
 * Makes teaching clicks reversible by copying whole session states instead of recording single
 * edits. A click first stores the state before it and then runs; undo and redo share one routine
 * that exchanges the current state for the newest one on the other stack. Putting a state back
 * also saves the cell table and the catalogue again, so the files follow the session.
 */
#include "teaching/teaching_history.h"

#include <deque>
#include <string>
#include <utility>
#include <variant>

namespace shudu {

TeachingSnapshot TeachingSnapshot::Of(const Session& s) {
  TeachingSnapshot snapshot;
  snapshot.board = s.board;
  snapshot.catalogue = s.catalogue;
  snapshot.vars = s.vars;
  snapshot.screen = s.screen;
  snapshot.selected = s.selected;
  snapshot.marked = s.library.Marked();
  if (snapshot.marked) {
    const DbfTable& t = s.library.table();
    for (int f = 0; f < t.field_count(); ++f) {
      snapshot.marked_values.push_back(t.ValueAt(*snapshot.marked, f));
    }
  }
  return snapshot;
}

void TeachingSnapshot::RestoreInto(Session& s) const {
  s.board = board;
  s.catalogue = catalogue;
  s.vars = vars;
  // The start picture and the notes window stay as they are now.
  const Splash splash = s.screen.splash;
  const Panel notes = s.screen.form5;
  // The assignment replaces the whole screen, so the two parts to keep are copied out beforehand
  // and put back after it.
  s.screen = screen;
  s.screen.splash = splash;
  s.screen.form5 = notes;
  s.selected = selected;

  bool library_changed = false;
  DbfTable& t = s.library.table();
  // The record is found by the index held in the snapshot, not by the present mark. If that index
  // is past the end or the field count differs, the library is left alone and everything else is
  // still restored.
  if (marked && *marked < t.record_count() &&
      static_cast<int>(marked_values.size()) == t.field_count()) {
    for (int f = 0; f < t.field_count(); ++f) {
      const DbfTable::Value& value = marked_values[f];
      // Skipping equal fields keeps library_changed false when the step left the record alone,
      // which spares a library save.
      if (t.ValueAt(*marked, f) == value) continue;
      library_changed = true;
      if (const auto* number = std::get_if<int64_t>(&value)) {
        t.SetNumber(*marked, f, *number);
      } else {
        t.SetText(*marked, f, std::get<std::string>(value));
      }
    }
  }
  s.SaveCells();
  s.SaveCatalogue();
  if (library_changed) s.SaveLibrary();
}

template <class Step>
void TeachingHistory::Record(Session& s, Step step) {
  // The copy has to be taken before the step runs. A new step also drops the redo states, since
  // they continue from a course that has been left.
  undo_.push_back(TeachingSnapshot::Of(s));
  redo_.clear();
  step();
}

void TeachingHistory::StepTeaching(Session& s, const ShowNow& show_now) {
  Record(s, [&] { shudu::StepTeaching(s, show_now); });
}

void TeachingHistory::FullCourseTeaching(Session& s, const ShowNow& show_now) {
  Record(s, [&] { shudu::FullCourseTeaching(s, show_now); });
}

namespace {

// The session back at the latest snapshot of `from`, the state it leaves kept in `to` (false:
// `from` is empty).
bool MoveTo(std::deque<TeachingSnapshot>& from, std::deque<TeachingSnapshot>& to, Session& s) {
  if (from.empty()) return false;
  // The current state is stored before it is overwritten, so the opposite call can return to it:
  // after two steps, one undo leaves one snapshot on each stack.
  to.push_back(TeachingSnapshot::Of(s));
  TeachingSnapshot snapshot = std::move(from.back());
  from.pop_back();
  snapshot.RestoreInto(s);
  return true;
}

}  // namespace

bool TeachingHistory::Undo(Session& s) { return MoveTo(undo_, redo_, s); }

// The stored result is put back; the technique is not run again.
bool TeachingHistory::Redo(Session& s) { return MoveTo(redo_, undo_, s); }

void TeachingHistory::Forget() {
  undo_.clear();
  redo_.clear();
}

}  // namespace shudu
