// Step teaching tried as a new user would: a puzzle of the starter library that needs a fish and
// a chain, clicked from the first step to the end; every click must show something new and name
// a technique.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "solver/default_catalogue.h"
#include "teaching/step_teaching.h"
#include "teaching/teaching_support.h"

namespace shudu {
namespace {

using testing::BoardPicture;
using testing::ProgramsUsedToSolve;
using testing::PuzzlesOf;
using testing::SessionWithPuzzle;

// Fish of every size and form.
const std::set<std::string> kFish = {"程序17", "程序18", "程序24", "程序53", "程序71",
                                     "程序72", "程序74", "程序75", "程序76", "程序77",
                                     "程序78", "程序79", "程序82"};

// A chain is what the catalogue calls one: a technique whose English name says "Chain".
bool IsChain(const std::string& program) {
  for (const CatalogueRow& r : DefaultCatalogue()) {
    if (r.程序名 == program) return r.英文名.find("Chain") != std::string::npos;
  }
  return false;
}

struct Pick {
  std::string puzzle;
  std::string fish, chain;  // a program of each kind that the solve uses
};

// The first puzzle of the starter library that the catalogue finishes with a fish and a chain.
Pick PuzzleWithFishAndChain() {
  for (const std::string& p : PuzzlesOf("library.txt")) {
    Pick pick{p, "", ""};
    for (const std::string& program : ProgramsUsedToSolve(p)) {
      if (kFish.count(program)) pick.fish = program;
      if (IsChain(program)) pick.chain = program;
    }
    if (!pick.fish.empty() && !pick.chain.empty()) return pick;
  }
  return {};
}

std::string NameOf(const Session& s, const std::string& program) {
  for (const CatalogueRow& r : s.catalogue.rows()) {
    if (r.程序名 == program) return r.技巧名;
  }
  return "";
}

TEST(NewUser, ClicksStepTeachingToTheEndOfAPuzzleWithAFishAndAChain) {
  const Pick pick = PuzzleWithFishAndChain();
  ASSERT_FALSE(pick.puzzle.empty())
      << "no puzzle of the starter library needs both a fish and a chain: run "
         "tools/make_library_set.sh";
  auto s = SessionWithPuzzle(pick.puzzle);
  std::vector<std::string> names;
  int clicks = 0;
  while (s->screen.Button(5).enabled && clicks < 400) {
    const std::string before = BoardPicture(s->screen);
    StepTeaching(*s);
    ++clicks;
    SCOPED_TRACE("click " + std::to_string(clicks));
    EXPECT_NE(BoardPicture(s->screen), before) << "the board shows no change";
    EXPECT_FALSE(s->screen.Label(101).caption.empty());
    EXPECT_FALSE(s->screen.Label(6).caption.empty());
    names.push_back(s->screen.Label(101).caption);
  }
  EXPECT_FALSE(s->screen.Button(5).enabled) << "the sequence ends";
  EXPECT_EQ(s->library.table().Number(*s->library.Marked(), "完成数"), 81);
  for (const std::string& program : {pick.fish, pick.chain}) {
    const std::string name = NameOf(*s, program);
    EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                            [&](const std::string& n) { return n.ends_with("。" + name); }))
        << program << " " << name << " was never shown";
  }
}

}  // namespace
}  // namespace shudu
