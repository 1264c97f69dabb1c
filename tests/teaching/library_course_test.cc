// Step teaching through the whole starter library: every technique family that the registry
// holds shows up at least once with the colours of its display type, and the technique
// breakdown walks every step of display type 17 or 18 with several findings, one finding at a
// time. The families are the family blocks of src/techniques/programs.h (ProgramFamilies); a
// family that no library puzzle reaches means data/library.txt wants regenerating with
// tools/make_library_set.sh.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "solver/default_catalogue.h"
#include "solver/quick_solve.h"
#include "support/brute_force.h"
#include "teaching/board_marks.h"
#include "teaching/finding_display.h"
#include "teaching/step_teaching.h"
#include "teaching/teaching_support.h"
#include "teaching/technique_breakdown.h"
#include "techniques/registry.h"

namespace shudu {
namespace {

using teaching::ForEachDigit;
using teaching::ForEachPatternCell;
using teaching::ForEachUsedSlot;
using teaching::IsShown;
using teaching::SlotField;
using teaching::SlotOf;
using testing::ProgramFamilies;
using testing::PuzzlesOf;
using testing::SessionWithPuzzle;
using testing::ValuesOf;

using Mark = std::pair<int, int>;  // cell code, digit

bool Removed(const Control& c) {
  return c.text == colour::kOrange && c.background == colour::kYellow;
}
bool Explained(const Control& c) { return c.text == colour::kRed && c.background == colour::kPink; }

// The candidates a field's used slots name in their own cells (slot 0: every used slot).
std::set<Mark> OwnDigits(const CellTable& cells, SlotField field, int only_slot = 0) {
  std::set<Mark> out;
  ForEachUsedSlot(cells, field, [&](int k) {
    if (only_slot != 0 && k != only_slot) return;
    for (int n = 1; n <= 81; ++n) {
      const CellRecord& r = cells.Record(n);
      ForEachDigit(SlotOf(r, field, k).view(), [&](int d) { out.insert({r.a[0], d}); });
    }
  });
  return out;
}

// The candidate labels the pattern of the step lights: type 17 every candidate of the pattern
// cells of the removed digits, type 18 only the digit itself, for the removed and then the
// explanation digits.
std::set<Mark> PatternLabels(const CellTable& cells, int type) {
  std::set<Mark> out;
  for (SlotField field : {SlotField::kFinding, SlotField::kExplanation}) {
    if (field == SlotField::kExplanation && type != kDisplayDigits) break;
    ForEachUsedSlot(cells, field, [&](int k) {
      for (int n = 1; n <= 81; ++n) {
        const CellRecord& v = cells.Record(n);
        ForEachDigit(SlotOf(v, field, k).view(), [&](int d) {
          ForEachPatternCell(v.d[d].view(), [&](int code) {
            if (type != kDisplayCells) {
              out.insert({code, d});
              return;
            }
            for (int u = 1; u <= 9; ++u) out.insert({code, u});
          });
        });
      }
    });
  }
  return out;
}

// What a family's steps have shown so far.
struct Shown {
  int steps = 0;
  bool pattern = false, explained = false, removed = false;
  bool wrote_explanations = false;
  std::string example;  // puzzle number and click of its first step
};

// Checks the board after a technique step against the finding fields its program left: removed
// candidates orange on yellow, explanation digits red on pink, pattern labels on light blue, and
// none of these colours anywhere else. Notes in `shown` what the step showed.
void CheckStep(const Session& s, int type, Shown& shown) {
  const CellTable& cells = s.board.cells;
  const std::set<Mark> removed = OwnDigits(cells, SlotField::kFinding);
  const std::set<Mark> explained = OwnDigits(cells, SlotField::kExplanation);
  const std::set<Mark> pattern = PatternLabels(cells, type);
  EXPECT_FALSE(removed.empty()) << "a technique step removes a candidate";
  if (!explained.empty()) shown.wrote_explanations = true;
  for (int n = 1; n <= 81; ++n) {
    const int code = cells.Record(n).a[0];
    if (cells.Record(n).c[0] != 0) continue;
    for (int d = 1; d <= 9; ++d) {
      const Control& c = s.screen.Candidate(code, d);
      if (!IsShown(c)) continue;
      const Mark m{code, d};
      SCOPED_TRACE("candidate " + std::to_string(d) + " of cell " + std::to_string(code));
      if (removed.count(m)) {
        EXPECT_TRUE(Removed(c));
        shown.removed = shown.removed || Removed(c);
      } else if (explained.count(m)) {
        EXPECT_TRUE(Explained(c));
        shown.explained = shown.explained || Explained(c);
        // Explanation digits are drawn over the pattern ground they lie on.
        if (pattern.count(m)) shown.pattern = shown.pattern || Explained(c);
      } else {
        EXPECT_FALSE(Removed(c) || Explained(c));
        if (type == kDisplayCells || type == kDisplayDigits) {
          EXPECT_EQ(c.background == colour::kLightBlue, pattern.count(m) > 0);
          shown.pattern = shown.pattern || c.background == colour::kLightBlue;
        }
      }
    }
  }
  if (type == kDisplayOneCell) {
    // The single pattern cell of such a step is named in the cell label's text colour.
    for (const Mark& m : pattern)
      shown.pattern = shown.pattern || s.screen.Cell(m.first).text == colour::kBlue;
  }
}

// Walks the breakdown of the latest step: slot 1, 2, … alone, then (with fewer than nine
// findings) all of them together with the counters back at 1.
void CheckBreakdown(Session& s) {
  const CellTable& cells = s.board.cells;
  int slots = 0;
  ForEachUsedSlot(cells, SlotField::kFinding, [&](int k) { slots = k; });
  ASSERT_GE(slots, 2);
  const std::set<Mark> all = OwnDigits(cells, SlotField::kFinding);
  for (int k = 1; k <= slots; ++k) {
    SCOPED_TRACE("breakdown click " + std::to_string(k));
    TechniqueBreakdown(s);
    const std::set<Mark> mine = OwnDigits(cells, SlotField::kFinding, k);
    bool lit = false;
    for (const Mark& m : all) {
      const Control& c = s.screen.Candidate(m.first, m.second);
      if (!IsShown(c)) continue;
      EXPECT_EQ(Removed(c), mine.count(m) > 0) << "candidate " << m.second << " of " << m.first;
    }
    for (int n = 1; n <= 81 && !lit; ++n) {
      for (int d = 1; d <= 9; ++d)
        lit = lit || s.screen.Candidate(CodeOfRecord(n), d).background == colour::kLightBlue;
    }
    EXPECT_TRUE(lit) << "slot " << k << " shows its pattern";
  }
  if (slots == 9) return;  // with nine findings the counters stay on the last one
  TechniqueBreakdown(s);
  for (const Mark& m : all) {
    const Control& c = s.screen.Candidate(m.first, m.second);
    if (IsShown(c)) {
      EXPECT_TRUE(Removed(c)) << "all together: " << m.second << " of " << m.first;
    }
  }
  EXPECT_EQ(s.vars.zc12, 1);
}

TEST(StarterLibraryCourse, ShowsEveryFamilyAndBreaksDownEveryStepWithSeveralFindings) {
  const std::map<std::string, std::string> families = ProgramFamilies();
  // The families the drivers can reach: those of registered programs the catalogue runs.
  std::set<std::string> programs_in_catalogue;
  for (const CatalogueRow& row : DefaultCatalogue()) {
    if (row.关 == 1 && row.序 >= 4) programs_in_catalogue.insert(row.程序名);
  }
  std::set<std::string> wanted;
  for (const ProgramEntry& entry : AllPrograms()) {
    const std::string name(entry.name);
    ASSERT_TRUE(families.count(name)) << name << " is declared in no family block of programs.h";
    if (programs_in_catalogue.count(name)) wanted.insert(families.at(name));
  }

  std::map<std::string, Shown> shown;
  int breakdowns = 0;
  const std::vector<std::string> library = PuzzlesOf("library.txt");
  for (size_t p = 0; p < library.size(); ++p) {
    auto s = SessionWithPuzzle(library[p]);
    for (int click = 1; s->screen.Button(5).enabled && click <= 400; ++click) {
      std::vector<int> counts;
      for (const CatalogueRow& row : s->catalogue.rows()) counts.push_back(row.使用数);
      StepTeaching(*s);
      // The technique of the step is the catalogue row whose use count rose.
      const CatalogueRow* used = nullptr;
      for (int i = 0; i < s->catalogue.size(); ++i) {
        if (s->catalogue.row(i).使用数 != counts[i]) used = &s->catalogue.row(i);
      }
      if (used == nullptr) continue;
      SCOPED_TRACE("puzzle " + std::to_string(p + 1) + ", click " + std::to_string(click) + ", " +
                   used->程序名);
      const int type = used->ac01;
      Shown& family =
          shown[families.count(used->程序名) ? families.at(used->程序名) : used->程序名];
      if (family.steps++ == 0) family.example = std::to_string(p + 1) + "/" + std::to_string(click);
      CheckStep(*s, type, family);
      const bool several = teaching::SlotUsed(s->board.cells, SlotField::kFinding, 2);
      EXPECT_EQ(s->screen.Button(8).enabled,
                several && (type == kDisplayCells || type == kDisplayDigits));
      if (s->screen.Button(8).enabled) {
        ++breakdowns;
        CheckBreakdown(*s);
      }
    }
    EXPECT_EQ(s->library.table().Number(*s->library.Marked(), "完成数"), 81)
        << "library puzzle " << p + 1 << " is finished by step teaching";
  }

  EXPECT_GT(breakdowns, 0);
  std::string summary;
  for (const auto& [family, f] : shown) summary += " " + family + ":" + std::to_string(f.steps);
  RecordProperty("families", summary);
  for (const std::string& family : wanted) {
    SCOPED_TRACE("family " + family);
    const Shown& f = shown[family];
    EXPECT_GT(f.steps, 0) << "no library puzzle reaches it: run tools/make_library_set.sh";
    if (f.steps == 0) continue;
    EXPECT_TRUE(f.removed) << "first step at puzzle/click " << f.example;
    EXPECT_TRUE(f.pattern) << "first step at puzzle/click " << f.example;
    if (f.wrote_explanations) {
      EXPECT_TRUE(f.explained) << "first step at puzzle/click " << f.example;
    }
  }
}

// What the starter library promises as the built-in catalogue grades it: at least 24 puzzles,
// each with one solution and finished, at least four of each grade; among the "骨灰" ones a
// puzzle whose hardest technique is a chain, one whose hardest is a wing, one whose hardest is a
// finned or Franken fish, and one that needs the last resort 程序57.
TEST(StarterLibraryCourse, HoldsEveryGradeAndTheHardestKinds) {
  const std::map<std::string, std::string> families = ProgramFamilies();
  const std::set<std::string> finned_or_franken = {"finned_x_wing", "finned_fish", "franken_fish",
                                                   "closed_finned_fish"};
  const ProgramRegistry registry(AllPrograms());
  const std::vector<std::string> library = PuzzlesOf("library.txt");
  EXPECT_GE(library.size(), 24u);
  std::map<std::string, int> grades;
  std::set<std::string> extreme;  // kinds of hardest technique among the 骨灰 puzzles, and 57
  for (const std::string& puzzle : library) {
    SCOPED_TRACE(puzzle);
    EXPECT_EQ(shudu::testing::SolveBruteForce(*shudu::testing::ParsePuzzle(puzzle)).solutions, 1);
    const PuzzleValues values = ValuesOf(puzzle);
    Board board;
    TechniqueCatalogue catalogue(DefaultCatalogue());
    SolveObserver quiet;
    const SolveOutcome outcome = SolveNewPuzzle(values, board, catalogue, registry, quiet);
    EXPECT_TRUE(outcome.solved);
    ++grades[outcome.grade];
    if (outcome.grade != "骨灰") continue;
    // The hardest technique is the last row in record order with a use mark. A finned or
    // Franken fish is told by its family, a chain or a wing by the catalogue's English name.
    const CatalogueRow* hardest = nullptr;
    for (const CatalogueRow& row : catalogue.rows()) {
      if (row.用 != "**") continue;
      hardest = &row;
      if (row.程序名 == "程序57") extreme.insert("程序57");
    }
    if (hardest == nullptr) continue;
    const auto family = families.find(hardest->程序名);
    if (family != families.end() && finned_or_franken.count(family->second)) {
      extreme.insert("fish");
    } else if (hardest->英文名.find("Chain") != std::string::npos) {
      extreme.insert("chain");
    } else if (hardest->英文名.find("Wing") != std::string::npos) {
      extreme.insert("wing");
    }
  }
  for (const char* grade : {"容易", "中等", "困难", "骨灰"}) EXPECT_GE(grades[grade], 4) << grade;
  EXPECT_EQ(grades.count("未完成"), 0u);
  EXPECT_EQ(extreme, (std::set<std::string>{"chain", "fish", "wing", "程序57"}));
}

}  // namespace
}  // namespace shudu
