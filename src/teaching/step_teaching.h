#ifndef SHUDU_TEACHING_STEP_TEACHING_H_
#define SHUDU_TEACHING_STEP_TEACHING_H_

#include <functional>

#include "session/session.h"

namespace shudu {

// Called when a teaching click has put a "please wait" message on the panel just before a
// technique program runs, so that the window can paint it before the program takes its time.
using ShowNow = std::function<void()>;

// Step teaching (Command5 "解题教学"): one deduction per click, shown on the board screen. The
// first click after a load (or after cells were placed elsewhere) propagates every placed cell
// at once; then each click makes the first of: a propagation, a naked single, a hidden single,
// the first catalogue technique from number 4 on that makes progress. A full board completes
// and grades the puzzle; a board nothing applies to fails with a hint. Library results are
// written to the marked record and saved.
void StepTeaching(Session& s, const ShowNow& show_now = {});

// Full-course teaching (Command15 "全程教学"): step teaching from the givens on, every given
// propagated by a click of its own; use counts are left alone, and the buttons it leaves
// differ (Command15 stays enabled for the next click).
void FullCourseTeaching(Session& s, const ShowNow& show_now = {});

}  // namespace shudu

#endif  // SHUDU_TEACHING_STEP_TEACHING_H_
