// Step teaching tried as a new user would: a puzzle that needs a fish and a chain, clicked
// from the first step to the end; every click must show something new and name a technique.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "teaching/step_teaching.h"
#include "teaching/teaching_support.h"

namespace shudu {
namespace {

using testing::BoardPicture;
using testing::ProgramsUsedToSolve;
using testing::PuzzlesOf;
using testing::SessionWithPuzzle;

// Fish of every size and form, and the techniques that follow a chain of strong and weak links.
const std::set<std::string> kFish = {"程序17", "程序18", "程序24", "程序53", "程序71",
                                     "程序72", "程序74", "程序75", "程序76", "程序77",
                                     "程序78", "程序79", "程序82"};
const std::set<std::string> kChains = {
    "程序31", "程序32", "程序33", "程序34", "程序35", "程序41", "程序42", "程序43", "程序44",
    "程序45", "程序46", "程序47", "程序48", "程序49", "程序50", "程序51", "程序52", "程序57",
    "程序58", "程序66", "程序67", "程序68", "程序69", "程序70", "程序73", "程序80", "程序81"};

// Until a chain technique is registered, a puzzle that needs a fish and a uniqueness or grave
// argument (patterns of several cells across the board) stands in for one.
const std::set<std::string> kWidePatterns = {"程序19", "程序20", "程序21", "程序22",
                                             "程序23", "程序29", "程序30"};

struct Pick {
  std::string puzzle;
  std::string fish, chain;  // a program of each kind that the solve uses
};

// The first puzzle of the data that the registered techniques finish with a fish and one of
// `second`.
Pick PuzzleWithFishAnd(const std::set<std::string>& second) {
  for (const char* file : {"starter.txt", "hard.txt"}) {
    for (const std::string& p : PuzzlesOf(file)) {
      Pick pick{p, "", ""};
      for (const std::string& program : ProgramsUsedToSolve(p)) {
        if (kFish.count(program)) pick.fish = program;
        if (second.count(program)) pick.chain = program;
      }
      if (!pick.fish.empty() && !pick.chain.empty()) return pick;
    }
  }
  return {};
}

Pick PuzzleWithFishAndChain() {
  Pick pick = PuzzleWithFishAnd(kChains);
  return pick.puzzle.empty() ? PuzzleWithFishAnd(kWidePatterns) : pick;
}

std::string NameOf(const Session& s, const std::string& program) {
  for (const CatalogueRow& r : s.catalogue.rows()) {
    if (r.程序名 == program) return r.技巧名;
  }
  return "";
}

TEST(NewUser, ClicksStepTeachingToTheEndOfAPuzzleWithAFishAndAChain) {
  const Pick pick = PuzzleWithFishAndChain();
  if (pick.puzzle.empty()) {
    GTEST_SKIP() << "no puzzle of the data is finished by the registered techniques with both a "
                    "fish and a chain";
  }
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
