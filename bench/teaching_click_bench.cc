// Step-teaching clicks with the tables on disk: a session on a new folder with the starter
// library, every puzzle clicked through step teaching. The survey reports the slowest click of
// the library (found by measuring: its puzzle and click number) and the writes of the cell
// table per click; the benchmarks then time that click again, and taking it back and making it
// again (Ctrl+Z, Ctrl+Y), each from the state before it. A single time can be a stall of the
// disk: the slowest click is the one whose median over several repeats is the largest.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>

#include "teaching/step_teaching.h"
#include "teaching_clicks.h"

namespace shudu::bench {
namespace {

// The slowest click of the starter library, found once per run (by the survey, when it ran).
std::optional<Click> slowest_click;

const Click& SlowestClick() {
  if (!slowest_click) {
    FolderSession folder;
    slowest_click = SlowestByMedian(folder.session(), SurveyLibrary(folder.session()));
  }
  return *slowest_click;
}

void BM_TeachingClickSurvey(benchmark::State& state) {
  Survey survey;
  for (auto _ : state) {
    FolderSession folder;
    survey = SurveyLibrary(folder.session());
    state.PauseTiming();
    slowest_click = SlowestByMedian(folder.session(), survey);
    state.ResumeTiming();
  }
  int most_writes = 0, fewest_writes = 1 << 30;
  for (const Click& c : survey.clicks) {
    most_writes = std::max(most_writes, c.cell_table_writes);
    fewest_writes = std::min(fewest_writes, c.cell_table_writes);
  }
  state.counters["clicks"] = static_cast<double>(survey.clicks.size());
  state.counters["median_ms"] = MedianMs(survey);
  state.counters["slowest_single_ms"] = survey.slowest.ms;
  state.counters["slowest_ms"] = slowest_click->ms;
  state.counters["slowest_record"] = slowest_click->record;
  state.counters["slowest_click"] = slowest_click->number;
  state.SetLabel(slowest_click->step);
  state.counters["cells_writes_min"] = fewest_writes;
  state.counters["cells_writes_max"] = most_writes;
}
BENCHMARK(BM_TeachingClickSurvey)->Unit(benchmark::kMillisecond)->Iterations(1);

// The slowest click again, from the state before it (taken back between runs, not timed).
void BM_SlowestTeachingClick(benchmark::State& state) {
  const Click& slowest = SlowestClick();
  FolderSession folder;
  Session& s = folder.session();
  TeachingHistory history;
  ReplayTo(s, history, slowest);
  for (auto _ : state) {
    history.StepTeaching(s);
    state.PauseTiming();
    history.Undo(s);
    state.ResumeTiming();
  }
  state.counters["record"] = slowest.record;
  state.counters["click"] = slowest.number;
}
BENCHMARK(BM_SlowestTeachingClick)->Unit(benchmark::kMillisecond);

// Ctrl+Z and Ctrl+Y over the slowest click.
void BM_UndoRedoOfSlowestClick(benchmark::State& state) {
  const Click& slowest = SlowestClick();
  FolderSession folder;
  Session& s = folder.session();
  TeachingHistory history;
  ReplayTo(s, history, slowest);
  history.StepTeaching(s);
  for (auto _ : state) {
    history.Undo(s);
    history.Redo(s);
  }
  state.counters["clicks_per_iteration"] = 2;
}
BENCHMARK(BM_UndoRedoOfSlowestClick)->Unit(benchmark::kMillisecond);

// The writes of the cell table's file alone (one click's worth).
void BM_CellTableWrite(benchmark::State& state) {
  FolderSession folder;
  Session& s = folder.session();
  LoadRecord(s, 0);
  for (auto _ : state) s.SaveCells();
}
BENCHMARK(BM_CellTableWrite)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace shudu::bench
