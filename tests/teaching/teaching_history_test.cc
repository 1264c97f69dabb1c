// Undo and redo of teaching steps: every kind of step taken back gives exactly the state before
// it (board model, catalogue, run-wide variables, library record, and the table files), made
// again exactly the state after it.
#include "teaching/teaching_history.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "commands/common.h"
#include "session/board_store.h"
#include "solver/catalogue_table.h"
#include "store/dbf_file.h"
#include "store/store_test_util.h"
#include "teaching/teaching_support.h"
#include "teaching/teaching_texts.h"
#include "teaching/technique_breakdown.h"

namespace shudu {
namespace {

namespace fs = std::filesystem;
namespace text = teaching_text;
using testing::ProgramsUsedToSolve;
using testing::PuzzlesOf;
using testing::SessionWithPuzzle;
using testing::UsePrograms;
using testing::ValuesOf;
using testing_store::ScratchDir;

// What a step may change, in comparable form.
struct State {
  DbfTable cells, matrix, catalogue, library;
  std::string singles;  // stands for the non-persisted naked-single mark
  RunVariables vars;
  BoardScreen screen;
  SelectedTable selected;

  static State Of(const Session& s) {
    return {CellTableToDbf(s.board.cells),
            ScratchMatrixToDbf(s.board.matrix),
            CatalogueToTable(s.catalogue),
            s.library.table(),
            s.catalogue.SinglesName(),
            s.vars,
            s.screen,
            s.selected};
  }
};

// The first part that differs, for a readable failure; empty when none does.
std::string Difference(const State& a, const State& b) {
  if (!(a.cells == b.cells)) return "cell table";
  if (!(a.matrix == b.matrix)) return "scratch matrix";
  if (!(a.catalogue == b.catalogue)) return "catalogue";
  if (a.singles != b.singles) return "naked-single mark";
  if (!(a.library == b.library)) return "library";
  if (!(a.vars == b.vars)) return "run-wide variables";
  if (a.selected != b.selected) return "selected table";
  for (int n = 1; n < 1000; ++n) {
    if (BoardScreen::IsLabelNumber(n) && !(a.screen.Label(n) == b.screen.Label(n))) {
      return "Label" + std::to_string(n);
    }
  }
  for (int n = 1; n <= 18; ++n) {
    if (!(a.screen.Button(n) == b.screen.Button(n))) return "Command" + std::to_string(n);
  }
  if (!(a.screen == b.screen)) return "screen";
  return "";
}

enum class Kind { kPropagation, kSingle, kTechnique, kCompletion, kFailure };

Kind KindOf(const Session& s) {
  const std::string& name = s.screen.Label(101).caption;
  if (s.screen.form2.visible && s.screen.form2.label1.caption == text::kDone1) {
    return Kind::kCompletion;
  }
  if (name == text::kHintName) return Kind::kFailure;
  if (name == text::kPropagationName) return Kind::kPropagation;
  if (name == text::kNakedName) return Kind::kSingle;
  for (int t = 1; t <= 3; ++t) {
    if (name == text::kHiddenName[t]) return Kind::kSingle;
  }
  return Kind::kTechnique;
}

std::string FirstPuzzleSolvedWithTechniques() {
  for (const std::string& p : PuzzlesOf("hard.txt")) {
    if (!ProgramsUsedToSolve(p).empty()) return p;
  }
  return "";
}

// A session opened on the tables of `folder`, the first puzzle the techniques solve in its marked
// library record (not yet loaded).
Session::Opened OpenWithTechniquePuzzle(const fs::path& folder) {
  Session::Opened opened = Session::Open(folder);
  if (opened.session) {
    Session& s = *opened.session;
    s.library.SetValues(*s.library.Marked(), ValuesOf(FirstPuzzleSolvedWithTechniques()));
  }
  return opened;
}

// Walks a whole teaching run: after every click, undo must give the state before it and redo
// the state after it. Returns the kinds of step seen.
std::set<Kind> WalkWithUndo(Session& s, bool full_course) {
  TeachingHistory history;
  std::set<Kind> kinds;
  for (int click = 0; click < 400; ++click) {
    const State before = State::Of(s);
    if (full_course) {
      history.FullCourseTeaching(s);
    } else {
      history.StepTeaching(s);
    }
    const State after = State::Of(s);
    const Kind kind = KindOf(s);
    kinds.insert(kind);
    EXPECT_TRUE(history.Undo(s));
    EXPECT_EQ(Difference(State::Of(s), before), "") << "undo of click " << click;
    EXPECT_TRUE(history.CanRedo());
    EXPECT_TRUE(history.Redo(s));
    EXPECT_EQ(Difference(State::Of(s), after), "") << "redo of click " << click;
    EXPECT_FALSE(history.CanRedo());
    if (kind == Kind::kCompletion || kind == Kind::kFailure) break;
  }
  return kinds;
}

TEST(TeachingHistory, EveryKindOfStepUndoesAndRedoesExactly) {
  const std::string puzzle = FirstPuzzleSolvedWithTechniques();
  ASSERT_FALSE(puzzle.empty());
  for (const bool full_course : {false, true}) {
    SCOPED_TRACE(full_course ? "full course" : "step teaching");
    auto solved = SessionWithPuzzle(puzzle);
    EXPECT_EQ(
        WalkWithUndo(*solved, full_course),
        (std::set<Kind>{Kind::kPropagation, Kind::kSingle, Kind::kTechnique, Kind::kCompletion}));
    // With no technique in the catalogue the run ends in failure after the singles.
    auto stuck = SessionWithPuzzle(puzzle);
    UsePrograms(*stuck, {}, {});
    EXPECT_TRUE(WalkWithUndo(*stuck, full_course).contains(Kind::kFailure));
  }
}

TEST(TeachingHistory, StepsBackToTheStartAndForwardToTheEnd) {
  auto s = SessionWithPuzzle(FirstPuzzleSolvedWithTechniques());
  TeachingHistory history;
  EXPECT_FALSE(history.Undo(*s));
  EXPECT_FALSE(history.Redo(*s));
  const State start = State::Of(*s);
  int clicks = 0;
  while (s->screen.Button(5).enabled && clicks < 400) {
    history.StepTeaching(*s);
    ++clicks;
  }
  ASSERT_EQ(KindOf(*s), Kind::kCompletion);
  const State end = State::Of(*s);
  for (int i = 0; i < clicks; ++i) ASSERT_TRUE(history.Undo(*s));
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(Difference(State::Of(*s), start), "");
  for (int i = 0; i < clicks; ++i) ASSERT_TRUE(history.Redo(*s));
  EXPECT_EQ(Difference(State::Of(*s), end), "");

  // A new step after an undo drops what could have been made again; Forget drops everything.
  history.Undo(*s);
  history.Undo(*s);
  history.StepTeaching(*s);
  EXPECT_FALSE(history.CanRedo());
  EXPECT_TRUE(history.CanUndo());
  history.Forget();
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.Undo(*s));
}

TEST(TeachingHistory, TheTableFilesFollowEveryUndoAndRedo) {
  const ScratchDir folder;
  Session::Opened opened = OpenWithTechniquePuzzle(folder.path());
  ASSERT_TRUE(opened.session) << opened.error;
  Session& s = *opened.session;
  ASSERT_TRUE(s.SaveLibrary());
  ShowChosenPuzzle(s, ButtonEvent::kChoose);

  auto on_disk = [&](const std::string& table) {
    TableResult read = ReadTable(s.TablePath(table));
    EXPECT_TRUE(read.ok()) << table;
    return read.ok() ? read.table() : DbfTable();
  };
  auto files_follow = [&](const std::string& when) {
    EXPECT_EQ(on_disk(kCellTableName), CellTableToDbf(s.board.cells)) << when;
    EXPECT_EQ(on_disk(kCatalogueTableName), CatalogueToTable(s.catalogue)) << when;
    EXPECT_EQ(on_disk(PuzzleLibrary::kTableName), s.library.table()) << when;
  };

  TeachingHistory history;
  // Up to the first technique step, then to the end: use marks and counts are on disk, and
  // the completion wrote the grade into the library file.
  const DbfTable catalogue_before = CatalogueToTable(s.catalogue);
  do {
    history.StepTeaching(s);
  } while (KindOf(s) != Kind::kTechnique);
  ASSERT_FALSE(on_disk(kCatalogueTableName) == catalogue_before);
  ASSERT_TRUE(history.Undo(s));
  files_follow("undo of a technique step");
  EXPECT_EQ(CatalogueToTable(s.catalogue), catalogue_before);
  ASSERT_TRUE(history.Redo(s));
  files_follow("redo of a technique step");

  while (s.screen.Button(5).enabled) history.StepTeaching(s);
  ASSERT_EQ(KindOf(s), Kind::kCompletion);
  const DbfTable finished = s.library.table();
  ASSERT_TRUE(history.Undo(s));
  files_follow("undo of the completion");
  EXPECT_FALSE(on_disk(PuzzleLibrary::kTableName) == finished);
  ASSERT_TRUE(history.Redo(s));
  files_follow("redo of the completion");
  EXPECT_EQ(on_disk(PuzzleLibrary::kTableName), finished);
}

// Every teaching click writes the cell table's file exactly once: step and full-course clicks of
// every kind (propagation, singles, techniques, completion), taking back and making again; a
// breakdown click changes no cell and writes none.
TEST(TeachingHistory, AClickWritesTheCellTableOnce) {
  const ScratchDir folder;
  Session::Opened opened = OpenWithTechniquePuzzle(folder.path());
  ASSERT_TRUE(opened.session) << opened.error;
  Session& s = *opened.session;
  ShowChosenPuzzle(s, ButtonEvent::kChoose);

  auto writes_of = [&](auto&& click) {
    const int before = s.cell_table_writes();
    click();
    return s.cell_table_writes() - before;
  };
  TeachingHistory history;
  std::set<Kind> kinds;
  while (s.screen.Button(5).enabled) {
    ASSERT_EQ(writes_of([&] { history.StepTeaching(s); }), 1) << "step " << kinds.size();
    kinds.insert(KindOf(s));
    if (KindOf(s) == Kind::kTechnique && s.screen.Button(8).enabled) {
      EXPECT_EQ(writes_of([&] { TechniqueBreakdown(s); }), 0);
    }
  }
  EXPECT_TRUE(kinds.contains(Kind::kTechnique) && kinds.contains(Kind::kCompletion));
  EXPECT_EQ(writes_of([&] { history.Undo(s); }), 1);
  EXPECT_EQ(writes_of([&] { history.Redo(s); }), 1);

  ShowChosenPuzzle(s, ButtonEvent::kChoose);
  history.Forget();
  ASSERT_TRUE(s.screen.Button(15).enabled);
  int clicks = 0;
  while (clicks < 400 && (clicks == 0 || KindOf(s) != Kind::kCompletion)) {
    ASSERT_EQ(writes_of([&] { history.FullCourseTeaching(s); }), 1) << "full course " << clicks;
    ++clicks;
  }
  EXPECT_EQ(KindOf(s), Kind::kCompletion);
  EXPECT_GT(clicks, 20);  // every given propagated by a click of its own
}

}  // namespace
}  // namespace shudu
