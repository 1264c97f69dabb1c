// chain_step_clicks: tells the smoke test how to reach a chain step of step teaching from a
// fresh start, whatever the starter library holds. Prints "N M NAME": after the start picture
// and "重新开始", N clicks of "下 一  题" and M clicks of "解题教学" show a step of NAME, a
// technique the catalogue calls a chain (its English name says "Chain"); the fewest clicks of
// all library puzzles. Prints nothing and exits with 1 when no library puzzle reaches one.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "commands/board_commands.h"
#include "commands/library_commands.h"
#include "session/session.h"
#include "teaching/step_teaching.h"

namespace shudu {
namespace {

// The session as the real program has it after the start picture, restart and `next` clicks
// of "下 一  题".
std::unique_ptr<Session> AtPuzzle(int next) {
  std::unique_ptr<Session> s = Session::InMemory();
  ShowStartPuzzle(*s);
  SplashClick(*s);
  Restart(*s);
  for (int i = 0; i < next; ++i) NextPuzzle(*s);
  return s;
}

// The first click of step teaching that shows a chain step (0: none), and the chain's name.
int ClicksToChain(Session& s, std::string& name, int limit) {
  for (int click = 1; click <= limit && s.screen.Button(5).enabled; ++click) {
    std::vector<int> counts;
    for (const CatalogueRow& row : s.catalogue.rows()) counts.push_back(row.使用数);
    StepTeaching(s);
    for (int i = 0; i < s.catalogue.size(); ++i) {
      const CatalogueRow& row = s.catalogue.row(i);
      if (row.使用数 != counts[i] && row.英文名.find("Chain") != std::string::npos) {
        name = row.英文名;
        return click;
      }
    }
  }
  return 0;
}

int Main() {
  const int puzzles = Session::InMemory()->library.size();
  int best_next = -1, best_clicks = 0;
  std::string best_name;
  for (int next = 0; next < puzzles; ++next) {
    std::unique_ptr<Session> s = AtPuzzle(next);
    std::string name;
    const int limit = best_next < 0 ? 400 : best_next + best_clicks - next;
    const int clicks = ClicksToChain(*s, name, limit);
    if (clicks > 0 && (best_next < 0 || next + clicks < best_next + best_clicks)) {
      best_next = next;
      best_clicks = clicks;
      best_name = name;
    }
  }
  if (best_next < 0) return 1;
  std::printf("%d %d %s\n", best_next, best_clicks, best_name.c_str());
  return 0;
}

}  // namespace
}  // namespace shudu

int main() { return shudu::Main(); }
