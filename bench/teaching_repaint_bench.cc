// Step-teaching clicks with the board window's repaint, on Qt's offscreen platform: a session on
// a new folder with the starter library (tables on disk), a BoardWindow drawing its screen, and
// every click followed by the window's redraw from the model and a full synchronous repaint.
// During a click the window repaints when the click announces a slow technique, as the program's
// own window does. The survey finds the slowest click of the library (click and repaint
// together); the benchmarks time that click and the repaint after it again.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>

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
  void Repaint() {
    window.Redraw();
    window.repaint();
  }
  ShowNow show_now() {
    return [this] { window.RedrawNow(); };
  }
  NullCommandSink sink;
  BoardWindow window;
};

const Click& SlowestClick() {
  static const Click slowest = [] {
    FolderSession folder;
    Window w(folder.session());
    return SurveyLibrary(folder.session(), w.show_now(), [&] { w.Repaint(); }).slowest;
  }();
  return slowest;
}

void BM_TeachingClickWithRepaintSurvey(benchmark::State& state) {
  Survey survey;
  for (auto _ : state) {
    FolderSession folder;
    Window w(folder.session());
    survey = SurveyLibrary(folder.session(), w.show_now(), [&] { w.Repaint(); });
  }
  double slowest_repaint = 0;
  for (const Click& c : survey.clicks) slowest_repaint = std::max(slowest_repaint, c.repaint_ms);
  state.counters["clicks"] = static_cast<double>(survey.clicks.size());
  state.counters["median_ms"] = MedianMs(survey);
  state.counters["slowest_ms"] = survey.slowest.total_ms();
  state.counters["slowest_click_ms"] = survey.slowest.ms;
  state.counters["slowest_repaint_ms"] = survey.slowest.repaint_ms;
  state.counters["max_repaint_ms"] = slowest_repaint;
  state.counters["slowest_record"] = survey.slowest.record;
  state.counters["slowest_click"] = survey.slowest.number;
}
BENCHMARK(BM_TeachingClickWithRepaintSurvey)->Unit(benchmark::kMillisecond)->Iterations(1);

// The slowest click and the repaint after it, from the state before it (taken back between
// runs, not timed).
void BM_SlowestClickWithRepaint(benchmark::State& state) {
  const Click& slowest = SlowestClick();
  FolderSession folder;
  Session& s = folder.session();
  Window w(s);
  TeachingHistory history;
  ReplayTo(s, history, slowest);
  w.Repaint();
  const ShowNow show_now = w.show_now();
  for (auto _ : state) {
    history.StepTeaching(s, show_now);
    w.Repaint();
    state.PauseTiming();
    history.Undo(s);
    w.Repaint();
    state.ResumeTiming();
  }
  state.counters["record"] = slowest.record;
  state.counters["click"] = slowest.number;
}
BENCHMARK(BM_SlowestClickWithRepaint)->Unit(benchmark::kMillisecond);

// The repaint alone, on the board the slowest click leaves.
void BM_RepaintAfterSlowestClick(benchmark::State& state) {
  const Click& slowest = SlowestClick();
  FolderSession folder;
  Session& s = folder.session();
  Window w(s);
  TeachingHistory history;
  ReplayTo(s, history, slowest);
  history.StepTeaching(s);
  for (auto _ : state) w.Repaint();
}
BENCHMARK(BM_RepaintAfterSlowestClick)->Unit(benchmark::kMillisecond);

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
