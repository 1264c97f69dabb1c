// Step-teaching clicks with the board window's repaint, on Qt's offscreen platform: a session on
// a new folder with the starter library (tables on disk), a BoardWindow drawing its screen, and
// every click followed by the window's redraw from the model and the event loop's paint of what
// changed.
// During a click the window repaints when the click announces a slow technique, as the program's
// own window does. The survey finds the slowest click of the library (click and repaint
// together); the benchmarks time that click and the repaint after it again.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <algorithm>
#include <optional>

#include "gui/board_window.h"
#include "gui/command_sink.h"
#include "gui/control_style.h"
#include "teaching_clicks.h"

namespace shudu::bench {
namespace {

// The window of a session's board screen, shown (offscreen), with its repaint.
struct Window {
  explicit Window(Session& s) : window(s.screen, sink) {
    window.show();
    QApplication::processEvents();
  }
  // As after every report to the program's window: the widgets follow the model, and the event
  // loop paints what changed.
  void Repaint() {
    window.Redraw();
    QApplication::processEvents();
  }
  ShowNow show_now() {
    return [this] { window.RedrawNow(); };
  }
  NullCommandSink sink;
  BoardWindow window;
};

// The slowest click of the starter library with its repaint, found once per run (by the
// survey, when it ran).
std::optional<Click> slowest_click;

const Click& SlowestClick() {
  if (!slowest_click) {
    FolderSession folder;
    Window w(folder.session());
    const Survey survey = SurveyLibrary(folder.session(), w.show_now(), [&] { w.Repaint(); });
    slowest_click = SlowestByMedian(folder.session(), survey, w.show_now(), [&] { w.Repaint(); });
  }
  return *slowest_click;
}

void BM_TeachingClickWithRepaintSurvey(benchmark::State& state) {
  Survey survey;
  for (auto _ : state) {
    FolderSession folder;
    Window w(folder.session());
    survey = SurveyLibrary(folder.session(), w.show_now(), [&] { w.Repaint(); });
    state.PauseTiming();
    slowest_click = SlowestByMedian(folder.session(), survey, w.show_now(), [&] { w.Repaint(); });
    state.ResumeTiming();
  }
  double slowest_repaint = 0;
  for (const Click& c : survey.clicks) slowest_repaint = std::max(slowest_repaint, c.repaint_ms);
  state.counters["clicks"] = static_cast<double>(survey.clicks.size());
  state.counters["median_ms"] = MedianMs(survey);
  state.counters["slowest_single_ms"] = survey.slowest.total_ms();
  state.counters["max_repaint_single_ms"] = slowest_repaint;
  state.counters["slowest_ms"] = slowest_click->total_ms();
  state.counters["slowest_click_ms"] = slowest_click->ms;
  state.counters["slowest_repaint_ms"] = slowest_click->repaint_ms;
  state.counters["slowest_record"] = slowest_click->record;
  state.counters["slowest_click"] = slowest_click->number;
  state.SetLabel(slowest_click->step);
}
BENCHMARK(BM_TeachingClickWithRepaintSurvey)->Unit(benchmark::kMillisecond)->Iterations(1);

// A window on a session of its own at the state before the slowest click, painted.
struct BeforeSlowestClick {
  BeforeSlowestClick() : slowest(SlowestClick()), w(folder.session()) {
    ReplayTo(session(), history, slowest);
    w.Repaint();
  }
  Session& session() { return folder.session(); }
  // The click without its repaint.
  void StepTeaching() { history.StepTeaching(session()); }
  // The click taken back and the window painted again: the state before it once more.
  void TakeBack() {
    history.Undo(session());
    w.Repaint();
  }

  const Click& slowest;
  FolderSession folder;
  Window w;
  TeachingHistory history;
};

// Runs `f` with the benchmark's clock stopped.
template <class F>
void Untimed(benchmark::State& state, F f) {
  state.PauseTiming();
  f();
  state.ResumeTiming();
}

// The slowest click and the repaint after it, from the state before it (taken back between
// runs, not timed).
void BM_SlowestClickWithRepaint(benchmark::State& state) {
  BeforeSlowestClick at;
  const ShowNow show_now = at.w.show_now();
  for (auto _ : state) {
    at.history.StepTeaching(at.session(), show_now);
    at.w.Repaint();
    Untimed(state, [&] { at.TakeBack(); });
  }
  state.counters["record"] = at.slowest.record;
  state.counters["click"] = at.slowest.number;
}
BENCHMARK(BM_SlowestClickWithRepaint)->Unit(benchmark::kMillisecond);

// The repaint after the slowest click alone: the click made (not timed), then the widgets follow
// the model and the event loop paints what changed.
void BM_RepaintAfterSlowestClick(benchmark::State& state) {
  BeforeSlowestClick at;
  for (auto _ : state) {
    Untimed(state, [&] { at.StepTeaching(); });
    at.w.Repaint();
    Untimed(state, [&] { at.TakeBack(); });
  }
}
BENCHMARK(BM_RepaintAfterSlowestClick)->Unit(benchmark::kMillisecond);

// The widgets following the model after the slowest click, without the paint.
void BM_RedrawAfterSlowestClick(benchmark::State& state) {
  BeforeSlowestClick at;
  for (auto _ : state) {
    Untimed(state, [&] { at.StepTeaching(); });
    at.w.window.Redraw();
    Untimed(state, [&] {
      QApplication::processEvents();
      at.TakeBack();
    });
  }
}
BENCHMARK(BM_RedrawAfterSlowestClick)->Unit(benchmark::kMillisecond);

// The whole window painted at once, every label of it, on the board the slowest click leaves:
// the most a repaint can cost.
void BM_FullRepaintAfterSlowestClick(benchmark::State& state) {
  BeforeSlowestClick at;
  at.StepTeaching();
  at.w.Repaint();
  for (auto _ : state) at.w.window.repaint();
}
BENCHMARK(BM_FullRepaintAfterSlowestClick)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace shudu::bench

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  QApplication::setStyle("Fusion");
  QApplication::setFont(shudu::FontFor(shudu::layout::Face::kText));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
