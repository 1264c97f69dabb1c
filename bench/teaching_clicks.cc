/*
 * Times step-teaching clicks on a session whose tables lie in a temporary folder. SurveyLibrary
 * goes through the library once and records each click; SlowestByMedian takes that survey, uses
 * ReplayTo to reach the state before a candidate click, and measures it repeatedly. Both drive the
 * session passed in and leave it on the record they came to last, so a caller that needs a certain
 * state has to replay to it afterwards.
 */
#include "teaching_clicks.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

#include "commands/common.h"

namespace shudu::bench {

namespace {

// A puzzle is clicked at most this often (a full board or a failure ends it long before).
constexpr int kClickLimit = 400;

}  // namespace

FolderSession::FolderSession() {
  std::string pattern = (std::filesystem::temp_directory_path() / "shudu-bench-XXXXXX").string();
  // mkdtemp creates the folder and writes its name over the X's in place, so `pattern` names a
  // real folder only after this call.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  folder_ = pattern;
  Session::Opened opened = Session::Open(folder_);
  if (!opened.session) throw std::runtime_error(opened.error);
  session_ = std::move(opened.session);
}

FolderSession::~FolderSession() {
  // The session is destroyed before its folder is removed. The error code makes a failed removal
  // go unreported instead of throwing out of the destructor.
  session_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void LoadRecord(Session& s, int record) {
  s.library.SetMark(record);
  ShowChosenPuzzle(s, ButtonEvent::kChoose);
}

Survey SurveyLibrary(Session& s, const ShowNow& show_now, const std::function<void()>& repaint) {
  using Clock = std::chrono::steady_clock;
  auto ms_between = [](Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
  };
  Survey survey;
  for (int record = 0; record < s.library.size(); ++record) {
    LoadRecord(s, record);
    if (repaint) repaint();  // the load's own repaint, before the first click
    TeachingHistory history;
    for (int number = 1; number <= kClickLimit && s.screen.Button(5).enabled; ++number) {
      // The session's counter runs on from click to click, so the writes of one click are the
      // difference across it.
      const int writes = s.cell_table_writes();
      const Clock::time_point t0 = Clock::now();
      history.StepTeaching(s, show_now);
      const Clock::time_point t1 = Clock::now();
      if (repaint) repaint();
      const Clock::time_point t2 = Clock::now();
      Click click{record,
                  number,
                  ms_between(t0, t1),
                  ms_between(t1, t2),
                  s.cell_table_writes() - writes,
                  s.screen.Label(101).caption};
      survey.clicks.push_back(click);
      if (click.total_ms() > survey.slowest.total_ms()) survey.slowest = click;
    }
  }
  return survey;
}

void ReplayTo(Session& s, TeachingHistory& history, const Click& click) {
  LoadRecord(s, click.record);
  history.Forget();
  // Stops one short: number 3 makes two clicks, number 1 makes none.
  for (int number = 1; number < click.number; ++number) history.StepTeaching(s);
}

Click SlowestByMedian(Session& s, const Survey& survey, const ShowNow& show_now,
                      const std::function<void()>& repaint, int candidates, int repeats) {
  using Clock = std::chrono::steady_clock;
  std::vector<Click> clicks = survey.clicks;
  const int n = std::min<int>(candidates, static_cast<int>(clicks.size()));
  // Only the first n need to be in order; n is capped above so that a short survey is not read
  // past its end.
  std::partial_sort(clicks.begin(), clicks.begin() + n, clicks.end(),
                    [](const Click& a, const Click& b) { return a.total_ms() > b.total_ms(); });
  Click slowest;
  for (int i = 0; i < n; ++i) {
    TeachingHistory history;
    ReplayTo(s, history, clicks[i]);
    if (repaint) repaint();
    std::vector<Click> times;
    for (int r = 0; r < repeats; ++r) {
      const Clock::time_point t0 = Clock::now();
      history.StepTeaching(s, show_now);
      const Clock::time_point t1 = Clock::now();
      if (repaint) repaint();
      const Clock::time_point t2 = Clock::now();
      // The copy keeps the record, number, step and write count of the survey; only the two times
      // are new.
      Click again = clicks[i];
      again.ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
      again.repaint_ms = std::chrono::duration<double, std::milli>(t2 - t1).count();
      times.push_back(again);
      history.Undo(s);
      if (repaint) repaint();
    }
    std::sort(times.begin(), times.end(),
              [](const Click& a, const Click& b) { return a.total_ms() < b.total_ms(); });
    // Five repeats give index 2, the third of five. `repeats` must be at least 1, or there is no
    // element to take.
    const Click& median = times[times.size() / 2];
    if (median.total_ms() > slowest.total_ms()) slowest = median;
  }
  return slowest;
}

double MedianMs(const Survey& survey) {
  std::vector<double> ms;
  for (const Click& c : survey.clicks) ms.push_back(c.total_ms());
  if (ms.empty()) return 0;
  // Only the middle element is put in place. An even count takes the upper of the two: index 2 of
  // four.
  std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
  return ms[ms.size() / 2];
}

}  // namespace shudu::bench
