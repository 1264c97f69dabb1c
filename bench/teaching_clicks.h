#ifndef SHUDU_BENCH_TEACHING_CLICKS_H_
#define SHUDU_BENCH_TEACHING_CLICKS_H_

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "session/session.h"
#include "teaching/teaching_history.h"

namespace shudu::bench {

// A session opened on a new empty folder (under $TMPDIR), so that every table is on disk and
// the library is the starter library; the folder goes with it.
class FolderSession {
 public:
  FolderSession();
  ~FolderSession();
  FolderSession(const FolderSession&) = delete;
  FolderSession& operator=(const FolderSession&) = delete;

  Session& session() { return *session_; }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<Session> session_;
};

// Marks library record `record` and loads its puzzle, as choosing it in the library grid does.
void LoadRecord(Session& s, int record);

// One step-teaching click, by library record and click number (1 = the first after the load).
struct Click {
  int record = -1;
  int number = 0;
  double ms = 0;          // the click itself (with whatever `show_now` painted during it)
  double repaint_ms = 0;  // the repaint after it
  int cell_table_writes = 0;
  std::string step;  // what the click showed: the name of its step (Label101)
  double total_ms() const { return ms + repaint_ms; }
};

// Every puzzle of the library clicked through step teaching (through the teaching history, as
// the board's button does) until the button is disabled; each click timed, and `repaint` (when
// given) timed after it. `show_now` is handed to the click. The slowest click is the one with
// the largest total.
struct Survey {
  std::vector<Click> clicks;
  Click slowest;
};
Survey SurveyLibrary(Session& s, const ShowNow& show_now = {},
                     const std::function<void()>& repaint = {});

// Loads `click.record` and makes the clicks before `click.number`: the next click is that one.
void ReplayTo(Session& s, TeachingHistory& history, const Click& click);

// The slowest click of the survey, measured again: a single time can be a stall of the disk, so
// the `candidates` slowest clicks are each made `repeats` times more (taken back in between)
// and the one with the largest median wins, with that median as its time.
Click SlowestByMedian(Session& s, const Survey& survey, const ShowNow& show_now = {},
                      const std::function<void()>& repaint = {}, int candidates = 12,
                      int repeats = 5);

// Median of the click totals.
double MedianMs(const Survey& survey);

}  // namespace shudu::bench

#endif  // SHUDU_BENCH_TEACHING_CLICKS_H_
