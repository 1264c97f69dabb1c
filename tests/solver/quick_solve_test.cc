// Quick solve: the step precedence, grading, the failure cases, the catalogue walk and what the
// driver shows through its observer.
#include "solver/quick_solve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base_programs.h"
#include "engine/finding.h"
#include "solver/default_catalogue.h"
#include "support/boards.h"
#include "support/brute_force.h"
#include "techniques/registry.h"

namespace shudu {
namespace {

// Records everything the driver shows, one line per call.
class Recorder : public SolveObserver {
 public:
  void ShowPanel(std::string_view l1, std::string_view l2, PanelColour c) override {
    events.push_back("panel " + std::string(l1) + "|" + std::string(l2) + "|" +
                     std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
  }
  void ShowLabel(InfoLabel label, std::string_view text) override {
    events.push_back("Label" + std::to_string(static_cast<int>(label)) + " " + std::string(text));
  }
  void ShowPlacedDigit(int code, int digit) override {
    events.push_back("cell " + std::to_string(code) + "=" + std::to_string(digit));
  }
  void MarkNoCandidates(int code) override { events.push_back("yellow " + std::to_string(code)); }
  void Repaint(const CellTable&) override { events.push_back("repaint"); }
  void SetButtonEnabled(int command, bool on) override {
    events.push_back("Command" + std::to_string(command) + (on ? " on" : " off"));
  }
  bool WantsSteps() const override { return true; }
  void StepDone(const SolveStep& step) override { steps.push_back(step); }

  std::vector<std::string> Matching(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const std::string& e : events) {
      if (e.starts_with(prefix)) out.push_back(e);
    }
    return out;
  }
  int StepsOf(StepKind kind) const {
    int n = 0;
    for (const SolveStep& s : steps) n += s.kind == kind;
    return n;
  }

  std::vector<std::string> events;
  std::vector<SolveStep> steps;
};

PuzzleValues Values(std::string_view puzzle) {
  PuzzleValues v{};
  for (int i = 0; i < 81; ++i) v[i] = puzzle[i] >= '1' && puzzle[i] <= '9' ? puzzle[i] - '0' : 0;
  return v;
}

std::string SolutionOf(const std::string& puzzle) {
  return testing::FormatPuzzle(testing::SolveBruteForce(*testing::ParsePuzzle(puzzle)).solution);
}

std::vector<std::string> PuzzlesOf(const std::string& file) {
  std::ifstream in(std::string(SHUDU_SOURCE_DIR) + "/data/" + file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) {
    if (line.size() >= 81 && line[0] != '#') out.push_back(line.substr(0, 81));
  }
  return out;
}

// A complete grid: row r (0-based), column c holds (3r + r/3 + c) mod 9 + 1.
constexpr int Solution(int code) {
  const int r = code / 10 - 1, c = code % 10 - 1;
  return (3 * r + r / 3 + c) % 9 + 1;
}

// Fake techniques on an empty board, sound for the grid above. Two of them shrink cell 11 in
// turns; the last narrows the first open cell to its solution digit.
bool DropLargestWrong(Board& board, int above) {
  CellRecord& r = testing::Cell(board, 11);
  if (r.c[0] != 0 || 9 - r.b[0] <= above) return false;
  for (int d = 9; d >= 1; --d) {
    if (r.a[d] == 0 && d != Solution(11))
      return RemoveCandidate(r, d, 1, "11", SlotWrite::kReplace);
  }
  return false;
}
void ExpertFake(Board& board) { DropLargestWrong(board, 7); }    // fires at 9 and 8 candidates
void AdvancedFake(Board& board) { DropLargestWrong(board, 6); }  // then once at 7
void NarrowFake(Board& board) {
  for (int n = 1; n <= 81; ++n) {
    CellRecord& r = board.cells.Record(n);
    if (r.c[0] != 0 || r.b[0] >= 8) continue;
    for (int d = 1; d <= 9; ++d) {
      if (d != Solution(r.a[0])) RemoveCandidate(r, d, 1, "11", SlotWrite::kReplace);
    }
    return;
  }
}
void NothingFake(Board&) {}

constexpr ProgramEntry kFakes[] = {{"程序91", &ExpertFake},
                                   {"程序92", &AdvancedFake},
                                   {"程序93", &NarrowFake},
                                   {"程序57", &NothingFake}};

CatalogueRow Row(int position, std::string program, std::string level, int on = 1) {
  CatalogueRow r;
  r.序 = position;
  r.程序名 = std::move(program);
  r.关 = on;
  r.技巧级别 = std::move(level);
  r.技巧名 = r.程序名 + "名";
  r.英文名 = r.程序名 + " en";
  return r;
}

TechniqueCatalogue FakeCatalogue() {
  return TechniqueCatalogue({Row(1, "排序1", ""), Row(2, "程序13", "入门技巧"),
                             Row(3, "程序12", "入门技巧"), Row(4, "程序91", "高级技巧"),
                             Row(5, "程序99", "高级技巧"), Row(6, "程序92", "进阶技巧"),
                             Row(7, "程序93", "入门技巧"), Row(8, "程序57", "高级技巧")});
}

TEST(QuickSolveTest, SinglesOnlyPuzzleIsEasy) {
  const std::string puzzle = PuzzlesOf("starter.txt").at(0);
  Board board;
  TechniqueCatalogue catalogue(DefaultCatalogue());
  Recorder rec;
  const SolveOutcome out =
      SolveNewPuzzle(Values(puzzle), board, catalogue, ProgramRegistry(AllPrograms()), rec);
  EXPECT_TRUE(out.solved);
  EXPECT_FALSE(out.contradiction);
  EXPECT_EQ(out.level, 1);
  EXPECT_EQ(out.grade, "容易");
  // No catalogue technique was needed: the solve is named by the naked single it used.
  EXPECT_EQ(out.hardest, "唯一余数摒除法");
  EXPECT_EQ(out.placed, 81);
  EXPECT_EQ(testing::PlacedDigits(board.cells), SolutionOf(puzzle));
  EXPECT_EQ(rec.StepsOf(StepKind::kTechnique), 0);
  const std::vector<std::string> panels = rec.Matching("panel");
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_EQ(panels[0], "panel 正在计算，请稍等片刻......。|　　（计算中请不要其他操作。）|0,0,255");
  EXPECT_EQ(panels[1],
            "panel     计算完成，这题简单，|             入门技巧，再难点试试。|255,0,128");
  // The end: grade, technique, count, then the repaint and the buttons.
  const std::vector<std::string> tail(rec.events.end() - 11, rec.events.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"Label50 容易", "Label70 唯一余数摒除法", "Label30 81",
                                            "Command16 off", "repaint", "Command5 off",
                                            "Command6 off", "Command8 off", "Command10 off",
                                            "Command15 off", "Command7 on"}));
}

// Each single shows its digit and the count of singles placed so far (zc17 started at 0).
TEST(QuickSolveTest, SinglesShowTheirDigitAndTheCount) {
  const std::string puzzle = PuzzlesOf("starter.txt").at(0);
  Board board;
  TechniqueCatalogue catalogue(DefaultCatalogue());
  Recorder rec;
  (void)SolveNewPuzzle(Values(puzzle), board, catalogue, ProgramRegistry(AllPrograms()), rec);
  const int givens = 81 - static_cast<int>(std::count(puzzle.begin(), puzzle.end(), '0') +
                                           std::count(puzzle.begin(), puzzle.end(), '.'));
  const std::vector<std::string> cells = rec.Matching("cell ");
  EXPECT_EQ(static_cast<int>(cells.size()), 81 - givens);
  const std::vector<std::string> counts = rec.Matching("Label30");
  ASSERT_EQ(counts.size(), cells.size() + 1);
  EXPECT_EQ(counts[0], "Label30  1");
  EXPECT_EQ(counts[cells.size() - 1], "Label30 " + std::to_string(81 - givens));
  // The first single's step places exactly the digit it showed.
  for (const SolveStep& s : rec.steps) {
    if (s.kind != StepKind::kNakedSingle && s.kind != StepKind::kHiddenSingle) continue;
    ASSERT_EQ(s.placed.size(), 1u);
    EXPECT_EQ(cells[0], "cell " + std::to_string(s.placed[0].first) + "=" +
                            std::to_string(s.placed[0].second));
    EXPECT_EQ(s.program, s.kind == StepKind::kNakedSingle ? "程序12" : "程序13");
    break;
  }
}

// Two findings of a "高级技巧" technique and one of a "进阶技巧" technique: L = 4, "困难".
// The unregistered 程序99 is passed over; the hardest technique is the last marked record.
TEST(QuickSolveTest, GradeFromExpertAndAdvancedFindings) {
  Board board;
  LoadPuzzle(board.cells, nullptr);
  TechniqueCatalogue catalogue = FakeCatalogue();
  catalogue.row(3).使用数 = 99998;
  RunVariables vars;
  Recorder rec;
  const SolveOutcome out = QuickSolve(board, catalogue, ProgramRegistry(kFakes), vars, rec);
  EXPECT_TRUE(out.solved);
  EXPECT_EQ(vars.zc14, 2);
  EXPECT_EQ(vars.zc15, 1);
  EXPECT_EQ(out.level, 4);
  EXPECT_EQ(out.grade, "困难");
  EXPECT_EQ(out.hardest, "程序93名");
  EXPECT_EQ(catalogue.row(3).使用数, 2);  // 99998 → 99999 → 1, then the second finding
  EXPECT_EQ(catalogue.row(3).用, "**");
  EXPECT_EQ(catalogue.row(4).用, "");
  EXPECT_EQ(catalogue.row(5).使用数, 1);
  EXPECT_EQ(catalogue.row(7).用, "");  // 程序57 never ran: something earlier always fired
  EXPECT_EQ(rec.Matching("panel 这题").size(), 0u);
  const std::vector<std::string> level = rec.Matching("Label100");
  ASSERT_GE(level.size(), 4u);
  EXPECT_EQ(level[0], "Label100 高级技巧：");
  EXPECT_EQ(level[2], "Label100 进阶技巧：");
  EXPECT_EQ(rec.Matching("Label101")[0], "Label101  4。程序91名");
  EXPECT_EQ(rec.Matching("Label6 ")[2], "Label6  6。程序92 en");
  EXPECT_EQ(rec.Matching("panel")[1],
            "panel     计算完成，这题有点难度，|                   再来一题试试。|255,0,128");
  for (int n = 1; n <= 81; ++n) EXPECT_EQ(board.cells.Record(n).c[0], Solution(CodeOfRecord(n)));
}

TEST(QuickSolveTest, GradeTexts) {
  const char* grades[] = {"", "容易", "中等", "困难", "困难", "骨灰", "骨灰"};
  for (int level = 1; level <= 6; ++level) EXPECT_EQ(GradeText(level), grades[level]) << level;
}

// A gap in the positions ends the walk; nothing runs after it, and an unfinished solve with no
// finding and no single stores the name at position 2. The last-resort program is announced each
// time it runs.
TEST(QuickSolveTest, UnfinishedSolveAndTheLastResortAnnouncement) {
  struct Case {
    const char* name;
    int gap_position;  // the record at this position moves to 20 (0: no gap)
    int announced;
  };
  for (const Case& k : {Case{"walk reaches 程序57", 0, 1}, Case{"gap before 程序57", 8, 0}}) {
    SCOPED_TRACE(k.name);
    Board board;
    LoadPuzzle(board.cells, nullptr);
    TechniqueCatalogue catalogue({Row(1, "排序1", ""), Row(2, "程序13", ""), Row(3, "程序12", ""),
                                  Row(4, "程序91", "高级技巧", 0), Row(5, "程序99", "高级技巧"),
                                  Row(6, "程序57", "高级技巧"), Row(7, "程序93", "入门技巧")});
    if (k.gap_position != 0) catalogue.row(5).序 = 20;
    RunVariables vars;
    Recorder rec;
    const SolveOutcome out = QuickSolve(board, catalogue, ProgramRegistry(kFakes), vars, rec);
    if (k.gap_position != 0) {
      EXPECT_FALSE(out.solved);
      EXPECT_FALSE(out.contradiction);
      EXPECT_EQ(out.grade, "未完成");
      EXPECT_EQ(out.hardest, "程序13名");
      EXPECT_EQ(out.placed, 0);
      EXPECT_EQ(rec.Matching("panel")[1],
                "panel 对不起,算不出来,待升级新版本试试。|　如您是高手，敬请指教。|128,0,128");
      EXPECT_EQ(rec.Matching("Command16")[0], "Command16 on");
    } else {
      EXPECT_TRUE(out.solved);
      // Announced before each of its runs: once per step that reached it (every step where
      // 程序93 was needed).
      EXPECT_EQ(rec.Matching("panel 这题有点难，正在最后一个程序计算，|  请再等一等......|0,0,255")
                    .size(),
                static_cast<size_t>(rec.StepsOf(StepKind::kTechnique)));
    }
    EXPECT_EQ(out.level, 1);
  }
}

// Two empty cells left, one without candidates: the fix-up places the digit missing from its
// box, row and column when the three agree (cell 12: 2 in all three); cell 11 sees 2 missing
// from box and row but 1 from its column, so nothing is placed and the solve reports the
// contradiction with yellow cells.
TEST(QuickSolveTest, NearEndFixUp) {
  struct Case {
    int without;     // the empty cell that has lost all candidates
    bool both_lost;  // the other empty cell has lost its candidate too
    bool solved;
  };
  for (const Case& k : {Case{12, false, true}, Case{11, true, false}}) {
    SCOPED_TRACE(k.without);
    PuzzleValues values{};
    for (int n = 1; n <= 81; ++n) values[n - 1] = Solution(CodeOfRecord(n));
    values[RecordOfCode(11) - 1] = values[RecordOfCode(12) - 1] = 0;
    Board board;
    LoadPuzzle(board.cells, &values);
    PropagateAll(board.cells);
    for (int code : {11, 12}) {
      if (code != k.without && !k.both_lost) continue;
      CellRecord& r = testing::Cell(board, code);
      r.a[Solution(code)] = 1;
      r.b[0] = 9;
    }
    TechniqueCatalogue catalogue(DefaultCatalogue());
    RunVariables vars;
    vars.zc17 = 79;
    Recorder rec;
    const SolveOutcome out =
        QuickSolve(board, catalogue, ProgramRegistry(AllPrograms()), vars, rec);
    EXPECT_EQ(out.solved, k.solved);
    EXPECT_EQ(out.contradiction, !k.solved);
    if (k.solved) {
      EXPECT_EQ(testing::Cell(board, 12).c[0], 2);
      EXPECT_EQ(testing::Cell(board, 11).c[0], 1);
      ASSERT_FALSE(rec.steps.empty());
      EXPECT_EQ(rec.steps[0].kind, StepKind::kFixup);
      EXPECT_EQ(rec.steps[0].placed, (std::vector<std::pair<int, int>>{{12, 2}}));
      EXPECT_TRUE(rec.Matching("cell 12").empty()) << "the fix-up does not paint the cell";
    } else {
      EXPECT_EQ(out.placed, 79);
      EXPECT_EQ(vars.zc17, 79);
      EXPECT_EQ(rec.Matching("yellow"), (std::vector<std::string>{"yellow 11", "yellow 12"}));
      // The last panel: the walk announces the last resort on its way.
      EXPECT_EQ(
          rec.Matching("panel").back(),
          "panel  计算错误，请检查数独题输入是否|   有错，可改变程序排序再试试看。|128,0,128");
      EXPECT_EQ(rec.Matching("Label30"), (std::vector<std::string>{"Label30 79"}));
    }
    for (int code : {11, 12}) {
      for (int i = 3; i <= 5; ++i) EXPECT_EQ(testing::Cell(board, code).b[i], 0);
    }
  }
}

// zc17 > 0 skips the bulk propagation: after a restart the givens are already propagated;
// after saving a new puzzle (zc17 = 1) they still have b1 = 1 and go one per step.
TEST(QuickSolveTest, BulkPropagationOnlyWhenZc17IsZero) {
  const std::string puzzle = PuzzlesOf("starter.txt").at(1);
  const int givens = 81 - static_cast<int>(std::count(puzzle.begin(), puzzle.end(), '0'));
  struct Case {
    const char* name;
    int zc17;
    bool restarted;  // givens propagated before the solve
    int given_steps;
  };
  for (const Case& k : {Case{"loaded", 0, false, 0}, Case{"restarted", givens, true, 0},
                        Case{"saved new", 1, false, givens}}) {
    SCOPED_TRACE(k.name);
    Board board;
    const PuzzleValues values = Values(puzzle);
    LoadPuzzle(board.cells, &values);
    if (k.restarted) PropagateAll(board.cells);
    TechniqueCatalogue catalogue(DefaultCatalogue());
    RunVariables vars;
    vars.zc17 = k.zc17;
    Recorder rec;
    const SolveOutcome out =
        QuickSolve(board, catalogue, ProgramRegistry(AllPrograms()), vars, rec);
    EXPECT_TRUE(out.solved);
    const int singles = rec.StepsOf(StepKind::kNakedSingle) + rec.StepsOf(StepKind::kHiddenSingle);
    EXPECT_EQ(singles, 81 - givens);
    // The last single fills the board, which ends the solve before it is propagated.
    EXPECT_EQ(rec.StepsOf(StepKind::kPropagate), singles - 1 + k.given_steps);
    EXPECT_EQ(vars.zc17, k.zc17 + singles);
  }
}

// A hard puzzle through the real catalogue: every technique step removes candidates only, its
// removals agree with the solution, and the use marks match the steps.
TEST(QuickSolveTest, TechniqueStepsOnAHardPuzzle) {
  const std::string puzzle = PuzzlesOf("hard.txt").at(0);
  const std::string solution = SolutionOf(puzzle);
  Board board;
  TechniqueCatalogue catalogue(DefaultCatalogue());
  Recorder rec;
  const SolveOutcome out =
      SolveNewPuzzle(Values(puzzle), board, catalogue, ProgramRegistry(AllPrograms()), rec);
  ASSERT_GT(rec.StepsOf(StepKind::kTechnique), 0);
  for (const SolveStep& s : rec.steps) {
    if (s.kind != StepKind::kTechnique) continue;
    EXPECT_TRUE(s.placed.empty());
    EXPECT_FALSE(s.removed.empty());
    const std::optional<int> index = catalogue.FindByPosition(s.position);
    ASSERT_TRUE(index.has_value());
    EXPECT_EQ(catalogue.row(*index).用, "**") << s.program;
    EXPECT_EQ(catalogue.row(*index).程序名, s.program);
    for (auto [code, d] : s.removed) {
      EXPECT_NE(solution[RecordOfCode(code) - 1] - '0', d) << s.program << " at " << code;
    }
  }
  EXPECT_EQ(out.placed,
            out.solved ? 81 : 81 - static_cast<int>(board.cells.CountWhere([](const CellRecord& r) {
                                return r.c[0] == 0;
                              })));
}

TEST(QuickSolveTest, UnregisteredEntriesAreListed) {
  const TechniqueCatalogue catalogue = FakeCatalogue();
  EXPECT_EQ(UnregisteredEntries(catalogue, ProgramRegistry(kFakes)), (std::vector<int>{4}));
  const std::vector<WalkEntry> walk = CatalogueWalk(catalogue, ProgramRegistry(kFakes));
  std::vector<int> positions;
  for (const WalkEntry& e : walk) positions.push_back(e.position);
  EXPECT_EQ(positions, (std::vector<int>{4, 6, 7, 8}));
}

// Every entry of the built-in catalogue has its program but 程序59, which stays switched off.
// Switched on in the grid, where it stands or moved to the front of the walk, it is passed over:
// the puzzles come out as with it off.
TEST(QuickSolveTest, TheBuiltInCatalogueLacksOnlyTheKeyDigitEntryAndPassesItOver) {
  const ProgramRegistry registry(AllPrograms());
  const TechniqueCatalogue off(DefaultCatalogue());
  std::vector<std::string> missing;
  for (int i : UnregisteredEntries(off, registry)) {
    missing.push_back(off.row(i).程序名 + " " + std::to_string(off.row(i).关));
  }
  EXPECT_EQ(missing, (std::vector<std::string>{"程序59 0"}));

  TechniqueCatalogue on(DefaultCatalogue());
  TechniqueCatalogue first(DefaultCatalogue());
  for (CatalogueRow& row : on.mutable_rows()) row.关 = row.程序名 == "程序59" ? 1 : row.关;
  for (CatalogueRow& row : first.mutable_rows()) {
    if (row.程序名 == "程序59") {
      row.关 = 1;
      row.序 = 4;
    } else if (row.序 >= 4) {
      ++row.序;
    }
  }
  std::vector<std::string> puzzles = PuzzlesOf("library.txt");
  const std::vector<std::string> hard = PuzzlesOf("hard.txt");
  puzzles.insert(puzzles.end(), hard.begin(), hard.begin() + 20);  // some unfinished
  auto solve = [&](const std::string& puzzle, TechniqueCatalogue catalogue) {
    Board board;
    SolveObserver quiet;
    const SolveOutcome o = SolveNewPuzzle(Values(puzzle), board, catalogue, registry, quiet);
    std::string board_text;
    for (int n = 1; n <= 81; ++n) board_text += std::to_string(board.cells.Record(n).c[0]);
    return o.grade + " " + std::to_string(o.level) + " " + o.hardest + " " + board_text;
  };
  for (const std::string& puzzle : puzzles) {
    const std::string expected = solve(puzzle, off);
    EXPECT_EQ(solve(puzzle, on), expected) << puzzle;
    EXPECT_EQ(solve(puzzle, first), expected) << puzzle;
  }
}

}  // namespace
}  // namespace shudu
