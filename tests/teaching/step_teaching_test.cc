// Step teaching: one deduction per click in the order propagation, naked single, hidden single,
// catalogue technique; completion and failure; what each step shows on the board screen.
#include "teaching/step_teaching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "engine/base_programs.h"
#include "engine/finding.h"
#include "solver/quick_solve.h"
#include "support/boards.h"
#include "teaching/teaching_support.h"
#include "teaching/teaching_texts.h"

namespace shudu {
namespace {

namespace text = teaching_text;
using testing::ClickUntil;
using testing::PuzzlesOf;
using testing::SessionWithPuzzle;
using testing::TestRow;
using testing::UsePrograms;

// Eighty-one zeros, a grid with no givens: nothing to propagate and no single to place, so a click
// on it goes straight on to the technique programs.
constexpr char kEmpty[] =
    "000000000000000000000000000000000000000000000000000000000000000000000000000000000";

// Fits the one-argument callback that ClickUntil takes; the panel test calls StepTeaching directly
// because it also passes a repaint callback.
void Click(Session& s) { StepTeaching(s); }

// The caption must be exactly the one character for d, so a padded or empty caption fails even
// when both colours match. d has to be 1 to 9, since the character is computed as '0' + d.
bool ShowsDigit(const Control& c, int d, Rgb text, Rgb background) {
  return c.caption == std::string(1, static_cast<char>('0' + d)) && c.text == text &&
         c.background == background;
}

// An empty caption and one made of spaces both count as blank, because the search finds no other
// character in either.
bool IsBlank(const Control& c) { return c.caption.find_first_not_of(' ') == std::string::npos; }

// ---- Propagation and singles -------------------------------------------------------------

TEST(StepTeaching, FirstClickPropagatesEveryGivenAtOnceThenMakesTheFirstStep) {
  std::string puzzle = PuzzlesOf("starter.txt").at(2);
  // Turns the last given into an empty cell, so the clue count falls from 31 to 30. The count of
  // 31 expected after the click is then 30 givens plus one placed single.
  puzzle[puzzle.find_last_not_of('0')] = '0';  // 31 givens, one dropped
  // Guards the numbers below: if the data file's third puzzle changed, the test stops here instead
  // of failing on the counts of placed cells.
  ASSERT_EQ(81 - std::count(puzzle.begin(), puzzle.end(), '0'), 30);
  auto s = SessionWithPuzzle(puzzle);

  Click(*s);

  int placed = 0;
  // Records are numbered from 1 and the puzzle string from 0, so record n belongs to puzzle[n -
  // 1].
  for (int n = 1; n <= 81; ++n) {
    const CellRecord& r = s->board.cells.Record(n);
    if (r.c[0] > 0) {
      ++placed;
      // The single placed by this click is not propagated until a later one, so the mark 3 in b[1]
      // is demanded of the givens and not of that cell.
      if (puzzle[n - 1] != '0') {
        EXPECT_EQ(r.b[1], 3) << "given " << r.a[0] << " propagated";
      }
      continue;
    }
    for (int d = 1; d <= 9; ++d) {
      // a[d] is 1 once digit d has been removed from the cell. The comparison works in both
      // directions: a removed digit must be blank and a remaining one must be visible.
      EXPECT_EQ(IsBlank(s->screen.Candidate(r.a[0], d)), r.a[d] == 1)
          << "cell " << r.a[0] << " digit " << d;
    }
  }
  EXPECT_EQ(placed, 31) << "the same click placed a single";
  EXPECT_EQ(s->vars.zc17, 31);
  EXPECT_EQ(s->screen.Label(30).caption, "31");
  EXPECT_EQ(s->screen.Label(100).caption, text::kSingleLevel);
}

// Row 1 holds 1 … 7 as givens; 9 in column 8 leaves cell 18 only 8, then cell 19 only 9.
constexpr char kRowSingles[] =
    "123456700"
    "000000000"
    "000000000"
    "000000090"
    "000000000"
    "000000000"
    "000000000"
    "000000000"
    "000000000";

// Follows three clicks. The givens 1 to 7 leave 8 and 9 in cells 18 and 19, and the 9 in cell 48
// takes 9 from cell 18, so 8 goes there first. Cell 19 keeps both digits until the second click
// propagates that 8, and the third click can then place 9.
TEST(StepTeaching, NakedSinglePropagationAndEightRelatedDigits) {
  auto s = SessionWithPuzzle(kRowSingles);
  BoardScreen& screen = s->screen;

  Click(*s);  // catch-up, then the naked single 8 in cell 18
  EXPECT_TRUE(ShowsDigit(screen.Cell(18), 8, colour::kMagenta, colour::kWhite));
  EXPECT_TRUE(screen.Cell(18).opaque);
  EXPECT_EQ(screen.Label(101).caption, text::kNakedName);
  EXPECT_EQ(screen.Label(6).caption, text::kNakedEnglish);
  EXPECT_EQ(screen.Label(103).caption, text::kTitleRelated);
  EXPECT_EQ(screen.Label(105).caption, text::kTitleOnlyDigit);

  Click(*s);  // propagation of the 8
  EXPECT_EQ(screen.Cell(18).text, colour::kBlue);
  EXPECT_EQ(screen.Label(100).caption, text::kPropagationLevel);
  EXPECT_EQ(screen.Label(101).caption, text::kPropagationName);
  EXPECT_EQ(screen.Label(6).caption, text::kPropagationEnglish);
  // Peers of cell 18 that lost their 8: 19 shares its row, 28, 38 and 98 its column, 27 and 39 its
  // box. The removed digit stays visible in the removal colours during this step.
  for (int code : {19, 28, 38, 98, 27, 39}) {
    EXPECT_TRUE(ShowsDigit(screen.Candidate(code, 8), 8, colour::kOrange, colour::kYellow)) << code;
  }
  EXPECT_TRUE(ShowsDigit(screen.Candidate(19, 9), 9, colour::kBlue, colour::kWhite));
  EXPECT_TRUE(ShowsDigit(screen.Label(102), 8, colour::kBlue, colour::kWhite))
      << "no cell was placed since the last step";
  EXPECT_TRUE(ShowsDigit(screen.Label(104), 8, colour::kOrange, colour::kYellow));
  EXPECT_TRUE(IsBlank(screen.Label(8)));
  EXPECT_EQ(screen.Label(8).background, colour::kLightGrey);

  Click(*s);  // naked single 9 in cell 19: every other digit sits in its row or box
  EXPECT_TRUE(ShowsDigit(screen.Cell(19), 9, colour::kMagenta, colour::kWhite));
  // Cells 11 to 18 hold 1 to 8, the eight digits that rule out everything but 9 in cell 19, so
  // each of them is coloured as related. The 8 placed two clicks earlier counts just like the
  // givens.
  for (int code = 11; code <= 18; ++code) {
    EXPECT_EQ(screen.Cell(code).text, colour::kBlue) << code;
  }
  EXPECT_EQ(screen.Cell(48).text, colour::kBlack) << "9 is the placed digit, not a related one";
  EXPECT_TRUE(ShowsDigit(screen.Label(102), 7, colour::kBlue, colour::kGrey)) << "last given";
  EXPECT_TRUE(ShowsDigit(screen.Label(8), 8, colour::kBlue, colour::kWhite)) << "last solved";
  EXPECT_TRUE(ShowsDigit(screen.Label(104), 9, colour::kMagenta, colour::kWhite));
  // Button 8 is the breakdown button; the technique tests below show it enabled for two findings
  // of display type 17 or 18, and a single leaves it off.
  EXPECT_FALSE(screen.Button(8).enabled);
}

TEST(StepTeaching, HiddenSingleInARowShowsTheRowAndWhatRuledTheOthersOut) {
  // The first puzzle of the data whose step teaching reaches a hidden single forced by a row.
  std::unique_ptr<Session> found;
  // ClickUntil stops on the very click that shows the caption, so the session kept here still
  // displays that hidden single. A puzzle that ends without one is dropped and the next is tried.
  for (const std::string& puzzle : PuzzlesOf("starter.txt")) {
    auto s = SessionWithPuzzle(puzzle);
    if (ClickUntil(*s, Click, [](const Session& x) {
          return x.screen.Label(6).caption == text::kHiddenEnglish[2];
        })) {
      // The session is local to the loop body, so it has to be moved out before the break or it
      // would be destroyed with the iteration.
      found = std::move(s);
      break;
    }
  }
  ASSERT_NE(found, nullptr) << "no starter puzzle has a row hidden single";
  const BoardScreen& screen = found->screen;
  EXPECT_EQ(screen.Label(101).caption, "2。行摒除法");
  EXPECT_EQ(screen.Label(6).caption, "2。Hidden Single Row");
  EXPECT_EQ(screen.Label(100).caption, text::kSingleLevel);
  EXPECT_EQ(screen.Label(103).caption, text::kTitleExcluded);
  EXPECT_EQ(screen.Label(105).caption, text::kTitleLeftDigit);

  // The placed cell: the one magenta label; its unit marks are cleared.
  const CellRecord* p = nullptr;
  // Searches by colour because the placed cell depends on which puzzle was found. The pointer
  // refers into the session's cell table and stays usable as long as found lives.
  for (int n = 1; n <= 81; ++n) {
    const CellRecord& r = found->board.cells.Record(n);
    if (r.c[0] > 0 && screen.Cell(r.a[0]).text == colour::kMagenta) p = &r;
  }
  ASSERT_NE(p, nullptr);
  const int v = p->c[0];
  EXPECT_EQ(p->b[6], 0);
  EXPECT_EQ(p->b[7], 0);
  EXPECT_TRUE(ShowsDigit(screen.Label(104), v, colour::kMagenta, colour::kWhite));
  EXPECT_TRUE(ShowsDigit(screen.Label(8), v, colour::kBlue, colour::kGrey));
  EXPECT_TRUE(IsBlank(screen.Label(102)));
  EXPECT_EQ(screen.Label(102).background, colour::kYellow);
  int yellow = 0;
  for (int n = 1; n <= 81; ++n) {
    const CellRecord& q = found->board.cells.Record(n);
    // Filled cells are skipped, the newly placed one included, since the yellow marking concerns
    // places where v might still have gone.
    if (q.c[0] != 0) continue;
    const bool in_row = q.c[2] == p->c[2];
    // c[2] is compared as the row of a cell. For digit v the background must be yellow in the
    // empty cells of that row and must not be yellow in any empty cell outside it.
    EXPECT_EQ(screen.Candidate(q.a[0], v).background == colour::kYellow, in_row) << q.a[0];
    yellow += in_row;
  }
  // Without this the loop could pass on a row with no other empty cell, where no yellow mark would
  // have been looked for at all.
  EXPECT_GT(yellow, 0);
}

TEST(StepTeaching, LastCellRepairPlacesTheDigitItsUnitsMiss) {
  // A solved grid without cells 11 and 99, propagated as restart leaves it; then cell 11 loses
  // its last candidate 1, as a wrong removal would leave it.
  constexpr char kTwoEmpty[] =
      "023456789"
      "456789123"
      "789123456"
      "214365897"
      "365897214"
      "897214365"
      "531642978"
      "642978531"
      "978531640";
  auto s = SessionWithPuzzle(kTwoEmpty);
  // Reopen and PropagateAll work on the cell table alone, so the count of placed digits in zc17 is
  // set by hand: 81 cells less the two empty ones is 79.
  s->board.cells.Reopen();
  PropagateAll(s->board.cells);
  s->vars.zc17 = 79;
  CellRecord& cell = s->board.cells.Record(RecordOfCode(11));
  // Row 1 already holds 2 to 9, so eight candidates are gone from cell 11 and 1 is the last. The
  // assertion confirms this before the state is damaged.
  ASSERT_EQ(cell.b[0], 8);
  // The removal flag and the count in b[0] have to change together, as b[0] is the number of
  // removed digits; 9 means that no candidate is left.
  cell.a[1] = 1;
  cell.b[0] = 9;

  Click(*s);

  // Cell 11 has no candidate to read the digit from, so 1 can come only from what its units lack.
  EXPECT_EQ(cell.c[0], 1);
  EXPECT_EQ(cell.b[3] + cell.b[4] + cell.b[5], 0);
  EXPECT_EQ(s->screen.Cell(11).caption, "1");
  EXPECT_TRUE(s->screen.Cell(11).opaque);
  EXPECT_EQ(s->screen.Label(101).caption, text::kPropagationName) << "then propagated";
  // 79 plus the repaired cell is 80. Cell 99 is still empty, so the same click repaired and
  // propagated but did not go on to fill the last cell.
  EXPECT_EQ(s->screen.Label(30).caption, "80");
}

// ---- Technique steps ----------------------------------------------------------------------

// The test programs log their numbers in the scratch matrix, which a program may leave with any
// contents: record 1, a0 = entries, a1 … = the numbers in run order.
void Log(Board& board, int number) {
  NumericFields& m = board.matrix.Record(1);
  // The count is raised before it is used as index, so a[0] stays the number of entries: after 4
  // and then 9 it is 2, with 4 in a[1] and 9 in a[2]. The record must start with a[0] at zero.
  m.a[++m.a[0]] = number;
}
std::vector<int> RunLog(const Board& board) {
  // Copies the entries from a[1] up to a[a[0]], leaving out the count itself; with a count of zero
  // the result is an empty vector.
  const NumericFields& m = board.matrix.Record(1);
  return std::vector<int>(m.a + 1, m.a + 1 + m.a[0]);
}

// Logs its run and leaves the cells alone. With no candidate removed the step counts it as a
// failure and the walk goes on to the next number.
void FindsNothing4(Board& board) { Log(board, 4); }
void FindsNothing10(Board& board) { Log(board, 10); }
void RemovesOne9(Board& board) {
  Log(board, 9);
  // Takes 5 out of cell 11 as finding 1. The text \"1213\" is a run of two-digit cell codes, here
  // the pattern cells 12 and 13.
  RemoveCandidate(board.cells.Record(RecordOfCode(11)), 5, 1, "1213", SlotWrite::kReplace);
}
void OneFinding(Board& board) {
  RemoveCandidate(board.cells.Record(RecordOfCode(11)), 5, 1, "1213", SlotWrite::kReplace);
}
// The two removals carry different finding numbers, 1 and 2, and separate patterns, which is what
// makes them two findings and not one finding with two removals.
void TwoFindings(Board& board) {
  RemoveCandidate(board.cells.Record(RecordOfCode(11)), 5, 1, "1213", SlotWrite::kReplace);
  RemoveCandidate(board.cells.Record(RecordOfCode(99)), 6, 2, "9897", SlotWrite::kReplace);
}
// Removes 7 from cell 11 for the pattern 21, 22, whose explanation digit is 7.
void ExplainedFinding(Board& board) {
  CellTable& t = board.cells;
  RemoveCandidate(t.Record(RecordOfCode(11)), 7, 1, "2122", SlotWrite::kReplace);
  // Marking digit 7 in both pattern cells makes the screen highlight just that candidate there.
  // Findings without such marks have their pattern cells coloured as a whole.
  MarkPatternDigit(t.Record(RecordOfCode(21)), 1, 7);
  MarkPatternDigit(t.Record(RecordOfCode(22)), 1, 7);
}
// A one-cell pattern: cell 55 rules 4 out of cell 11.
void OneCellPattern(Board& board) {
  RemoveCandidate(board.cells.Record(RecordOfCode(11)), 4, 1, "55", SlotWrite::kReplace);
}

// Catalogue rows refer to these functions by name, so the first string of an entry must match the
// program text in a TestRow exactly.
constexpr ProgramEntry kPrograms[] = {
    {"测试4", &FindsNothing4}, {"测试9", &RemovesOne9}, {"测试10", &FindsNothing10},
    {"一个", &OneFinding},     {"两个", &TwoFindings},  {"说明", &ExplainedFinding},
    {"一格", &OneCellPattern},
};

class TechniqueStepTest : public ::testing::Test {
 protected:
  // Some tests call this again midway to get a fresh session. That destroys the previous one, so a
  // reference into its screen or board must not be kept across the call.
  void SetUp() override { s = SessionWithPuzzle(kEmpty); }
  std::unique_ptr<Session> s;
};

TEST_F(TechniqueStepTest, FailedNumber4ThenNumber9ShowsThePanelOnlyWhile9Runs) {
  // CatalogueOf puts three fixed rows in front, so the first row listed here is number 4. The loop
  // adds 5 to 8, and the two rows after it become 9 and 10.
  std::vector<TestRow> rows = {{"测试4", 1, "初级技巧", "四", "Four", 17}};
  // The switched-off rows name a program that logs 10, so running any of them by mistake would
  // show up in the run log.
  for (int n = 5; n <= 8; ++n) rows.push_back({"测试10", 0, "初级技巧", "关", "Off", 16});
  rows.push_back({"测试9", 1, "高级技巧", "九号技巧", "Number Nine", 17});
  rows.push_back({"测试10", 1, "初级技巧", "十", "Ten", 17});
  UsePrograms(*s, kPrograms, rows);

  // The click starts with the panel hidden; the window is asked to paint it when it appears.
  int repaints = 0;
  std::vector<int> ran_before_panel;
  // The callback copies the log at the moment of the repaint, which fixes when the panel appeared
  // relative to the programs: 4 is already logged, 9 is not yet.
  StepTeaching(*s, [&] {
    ++repaints;
    EXPECT_TRUE(s->screen.form2.visible);
    ran_before_panel = RunLog(s->board);
  });

  EXPECT_EQ(repaints, 1);
  EXPECT_EQ(ran_before_panel, std::vector<int>{4}) << "shown after 4 ran, before 9 runs";
  EXPECT_EQ(RunLog(s->board), (std::vector<int>{4, 9}))
      << "switched-off numbers are not run, and the walk stops at the success";
  EXPECT_FALSE(s->screen.form2.visible);
  EXPECT_EQ(s->screen.Label(100).caption, "高级技巧：");
  // The number is padded to two characters, hence the space before 9; label 70 below carries the
  // name without the number.
  EXPECT_EQ(s->screen.Label(101).caption, " 9。九号技巧");
  EXPECT_EQ(s->screen.Label(6).caption, " 9。Number Nine");
  EXPECT_EQ(s->screen.Label(70).caption, "九号技巧");
  // zc16 holds the highest technique number shown so far. It rises to 9 here, and the next test
  // shows that a lower number leaves it alone.
  EXPECT_EQ(s->vars.zc16, 9);
  EXPECT_EQ(s->vars.zc14, 1);
  const CatalogueRow& nine = s->catalogue.row(*s->catalogue.FindByPosition(9));
  EXPECT_EQ(nine.用, "**");
  EXPECT_EQ(nine.使用数, 1);
  // Number 4 ran but found nothing, so it gets no use mark; running a program is not enough to
  // count as using it.
  EXPECT_EQ(s->catalogue.row(*s->catalogue.FindByPosition(4)).用, "");
  EXPECT_TRUE(ShowsDigit(s->screen.Candidate(11, 5), 5, colour::kOrange, colour::kYellow));
}

TEST_F(TechniqueStepTest, Label70OnlyFollowsANumberHigherThanAnyShownBefore) {
  UsePrograms(*s, kPrograms, {{"一个", 1, "初级技巧", "低", "Low", 17}});
  // The single row is number 4. With 12 already recorded as the highest, its success must change
  // neither label 70 nor zc16.
  s->vars.zc16 = 12;
  s->screen.Label(70).caption = "更难的";
  Click(*s);
  EXPECT_EQ(s->screen.Label(70).caption, "更难的");
  EXPECT_EQ(s->vars.zc16, 12);
}

// Both conditions are needed: one finding with type 17 keeps the button off, and so do two
// findings with type 16 or 14.
TEST_F(TechniqueStepTest, BreakdownIsEnabledOnlyForTwoFindingsOfType17Or18) {
  struct Case {
    const char* program;
    int display;
    bool enabled;
  };
  for (const Case& c : {Case{"一个", 17, false}, Case{"两个", 17, true}, Case{"两个", 18, true},
                        Case{"两个", 16, false}, Case{"两个", 14, false}}) {
    // Each case needs its own board, since the removals and marks of the previous case would
    // otherwise still be there when the next program runs.
    SetUp();
    UsePrograms(*s, kPrograms, {{c.program, 1, "初级技巧", "名", "Name", c.display}});
    Click(*s);
    EXPECT_EQ(s->screen.Button(8).enabled, c.enabled) << c.program << " type " << c.display;
    EXPECT_EQ(s->vars.last_display_type, c.display);
    EXPECT_EQ(s->vars.zc12, 1);
    EXPECT_EQ(s->vars.zc13, 1);
  }
}

TEST_F(TechniqueStepTest, PatternDigitsExplanationDigitsAndLegend) {
  UsePrograms(*s, kPrograms, {{"说明", 1, "初级技巧", "名", "Name", 18}});
  Click(*s);
  const BoardScreen& screen = s->screen;
  EXPECT_TRUE(ShowsDigit(screen.Candidate(11, 7), 7, colour::kOrange, colour::kYellow));
  for (int code : {21, 22}) {
    EXPECT_TRUE(ShowsDigit(screen.Candidate(code, 7), 7, colour::kRed, colour::kPink)) << code;
    // Digit 6 in the same cells stays white, so the pink is tied to the marked digit and does not
    // cover the whole pattern cell.
    EXPECT_EQ(screen.Candidate(code, 6).background, colour::kWhite) << "only the pattern digit";
  }
  EXPECT_EQ(screen.Label(103).caption, text::kTitleGiven);
  EXPECT_EQ(screen.Label(105).caption, text::kTitleRemoved);
  EXPECT_TRUE(ShowsDigit(screen.Label(102), 7, colour::kSkyBlue, colour::kLightBlue));
  EXPECT_TRUE(ShowsDigit(screen.Label(104), 7, colour::kOrange, colour::kYellow));
  EXPECT_TRUE(ShowsDigit(screen.Label(8), 7, colour::kRed, colour::kPink));
}

TEST_F(TechniqueStepTest, PatternCellsAsAWholeAndOneCellPatterns) {
  UsePrograms(*s, kPrograms, {{"一个", 1, "初级技巧", "名", "Name", 17}});
  Click(*s);
  // OneFinding marks no pattern digit, so all nine candidates of cells 12 and 13 get the light
  // blue background.
  for (int code : {12, 13}) {
    for (int d = 1; d <= 9; ++d) {
      EXPECT_EQ(s->screen.Candidate(code, d).background, colour::kLightBlue) << code << d;
    }
  }
  EXPECT_TRUE(ShowsDigit(s->screen.Candidate(11, 5), 5, colour::kOrange, colour::kYellow));

  SetUp();
  UsePrograms(*s, kPrograms, {{"一格", 1, "初级技巧", "名", "Name", 16}});
  Click(*s);
  // With a single code in the pattern text, the cell's own label is coloured, not its nine
  // candidates.
  EXPECT_EQ(s->screen.Cell(55).text, colour::kBlue);
  EXPECT_TRUE(ShowsDigit(s->screen.Candidate(11, 4), 4, colour::kOrange, colour::kYellow));
}

// ---- Completion and failure ---------------------------------------------------------------

TEST(StepTeaching, CompletionGradesWritesTheLibraryRecordAndEndsTheSequence) {
  auto s = SessionWithPuzzle(PuzzlesOf("starter.txt").at(0));  // singles solve it
  // The stop condition never holds, so ClickUntil returns false both when button 5 goes off and
  // when the click limit is reached. The button checks at the end of the test tell the two apart.
  ASSERT_FALSE(ClickUntil(*s, Click, [](const Session&) { return false; }));
  const int r = *s->library.Marked();
  const DbfTable& t = s->library.table();
  EXPECT_EQ(t.Number(r, "完成数"), 81);
  EXPECT_EQ(t.Number(r, "级别"), 1);
  EXPECT_EQ(t.Text(r, "难度"), "容易");
  EXPECT_EQ(t.Text(r, "技巧名称"), "唯一余数摒除法") << "named by the single it used";
  EXPECT_TRUE(s->screen.form2.visible);
  EXPECT_EQ(s->screen.form2.label1.caption, text::kDone1);
  EXPECT_EQ(s->screen.form2.label1.text, colour::kSuccess);
  EXPECT_EQ(s->screen.form2.label2.caption, "");
  EXPECT_EQ(s->screen.Label(50).caption, "容易");
  EXPECT_EQ(s->screen.Label(70).caption, "唯一余数摒除法");
  EXPECT_EQ(s->screen.Label(30).caption, "81");
  for (int command : {5, 6, 8, 10, 15}) EXPECT_FALSE(s->screen.Button(command).enabled) << command;
  for (int command : {7, 16, 17, 18}) EXPECT_TRUE(s->screen.Button(command).enabled) << command;
}

// Row 1 leaves just 9 for cell 19 and the 9 in cell 29 removes it, so the cell ends with no
// candidate and no digit.
TEST(StepTeaching, ContradictionInTheGivensPaintsTheCellYellow) {
  // Cell 19 loses its last candidate 9 to the 9 in cell 29.
  constexpr char kWrong[] =
      "123456780"
      "000000009"
      "000000000"
      "000000000"
      "000000000"
      "000000000"
      "000000000"
      "000000000"
      "000000000";
  auto s = SessionWithPuzzle(kWrong);
  // An empty registry means no catalogue technique can run, so the outcome rests on propagation
  // and singles alone.
  s->registry = ProgramRegistry(std::span<const ProgramEntry>());
  ASSERT_FALSE(ClickUntil(*s, Click, [](const Session&) { return false; }));
  EXPECT_EQ(s->screen.Cell(19).background, colour::kYellow);
  EXPECT_TRUE(s->screen.Cell(19).opaque);
  EXPECT_EQ(s->screen.form2.label1.caption, text::kWrongInput1);
  EXPECT_EQ(s->screen.form2.label2.caption, text::kWrongInput2);
  EXPECT_EQ(s->screen.form2.label1.text, colour::kPurple);
  EXPECT_EQ(s->screen.form2.label2.text, colour::kPurple);
  const int r = *s->library.Marked();
  EXPECT_EQ(s->library.table().Text(r, "难度"), "未完成");
  // Compared with the running count instead of a fixed number, because singles may be placed
  // before the contradiction is reached.
  EXPECT_EQ(s->library.table().Number(r, "完成数"), s->vars.zc17);
  EXPECT_EQ(s->screen.Label(50).caption, "未完成");
  for (int command : {5, 6, 8}) EXPECT_FALSE(s->screen.Button(command).enabled) << command;
}

TEST(StepTeaching, BeyondTheCatalogueTheHintShowsTheBalancedUnits) {
  // A solved grid without the rectangle 11, 12, 41, 42 of {1, 2}: two solutions, no single,
  // and boxes 1 and 4 balanced.
  constexpr char kTwoSolutions[] =
      "003456789"
      "456789123"
      "789123456"
      "004365897"
      "365897214"
      "897214365"
      "531642978"
      "642978531"
      "978531642";
  auto s = SessionWithPuzzle(kTwoSolutions);
  std::vector<ProgramEntry> hint;
  for (const ProgramEntry& e : s->registry.entries()) {
    // The entries are copied into a vector of their own, so they remain usable when the registry
    // they came from is replaced below.
    if (e.name == text::kHintProgram) hint.push_back(e);
  }
  // Exactly one match is required; with none the registry would be empty and the hint checked
  // below could not appear.
  ASSERT_EQ(hint.size(), 1u);
  s->registry = ProgramRegistry(hint);

  Click(*s);

  const BoardScreen& screen = s->screen;
  EXPECT_EQ(screen.form2.label1.caption, "对不起,算不出来,请升级新版本再试试。");
  EXPECT_EQ(screen.form2.label2.caption, "");
  EXPECT_EQ(screen.form2.label1.text, colour::kPurple);
  // In each of these cells the row and column leave 1 and 2 open, so both digits must be
  // highlighted in all four.
  for (int code : {11, 12, 41, 42}) {
    for (int d : {1, 2}) {
      EXPECT_TRUE(ShowsDigit(screen.Candidate(code, d), d, colour::kOrange, colour::kYellow))
          << code << " " << d;
    }
  }
  EXPECT_EQ(screen.Label(101).caption, "50。双值挌对数(提示)");
  EXPECT_EQ(screen.Label(6).caption, "50。Bivalue Universal Grave+n ");
  EXPECT_EQ(screen.Label(105).caption, "双值挌");
  for (int swatch : {102, 8}) {
    EXPECT_TRUE(IsBlank(screen.Label(swatch))) << swatch;
    EXPECT_EQ(screen.Label(swatch).background, colour::kLightGrey) << swatch;
  }
  EXPECT_EQ(s->vars.last_display_type, 11);
  const int r = *s->library.Marked();
  EXPECT_EQ(s->library.table().Text(r, "技巧名称"), "") << "no technique was used";
  EXPECT_EQ(s->library.table().Text(r, "难度"), "未完成");
  // 81 cells less the four of the rectangle is 77: the hint placed nothing.
  EXPECT_EQ(s->library.table().Number(r, "完成数"), 77);
  EXPECT_EQ(s->library.table().Number(r, "级别"), 1);
  for (int command : {5, 6, 8}) EXPECT_FALSE(screen.Button(command).enabled) << command;
  // The hint removes nothing.
  for (int code : {11, 12, 41, 42}) {
    // Seven of nine digits are gone, so 1 and 2 are both still candidates after the hint.
    EXPECT_EQ(s->board.cells.Record(RecordOfCode(code)).b[0], 7) << code;
  }
}

// Step teaching runs the drivers' precedence one step per click: it must end on the board, the
// grade and the use marks that quick solve reaches on the same puzzle.
TEST(StepTeaching, EndsWhereQuickSolveEnds) {
  std::vector<std::string> puzzles = PuzzlesOf("starter.txt");
  for (const std::string& p : PuzzlesOf("hard.txt")) puzzles.push_back(p);
  for (const std::string& puzzle : puzzles) {
    SCOPED_TRACE(puzzle);
    auto taught = SessionWithPuzzle(puzzle);
    // A limit of 1000 clicks is passed because each click makes one step, and hard puzzles may
    // need many; the assertion after it rejects a run that was cut off by the limit.
    ClickUntil(
        *taught, Click, [](const Session&) { return false; }, 1000);
    ASSERT_FALSE(taught->screen.Button(5).enabled);

    auto solved = SessionWithPuzzle(puzzle);
    SolveObserver quiet;
    const SolveOutcome outcome =
        QuickSolve(solved->board, solved->catalogue, solved->registry, solved->vars, quiet);
    // Compares the candidates as well as the placed digits, so unfinished puzzles must also agree
    // on every removal.
    EXPECT_EQ(testing::CandidatesGrid(taught->board.cells),
              testing::CandidatesGrid(solved->board.cells));
    const int r = *taught->library.Marked();
    const DbfTable& t = taught->library.table();
    EXPECT_EQ(t.Text(r, "难度"), outcome.grade);
    EXPECT_EQ(t.Number(r, "级别"), outcome.level);
    EXPECT_EQ(t.Number(r, "完成数"), outcome.placed);
    for (int i = 0; i < taught->catalogue.size(); ++i) {
      EXPECT_EQ(taught->catalogue.row(i).用, solved->catalogue.row(i).用) << i;
      EXPECT_EQ(taught->catalogue.row(i).使用数, solved->catalogue.row(i).使用数) << i;
    }
  }
}

// 程序59 has no program. Switched on in the catalogue grid and moved to the front of the walk,
// it is passed over at every technique step: the teaching runs, ends and grades as with it off,
// the failure hint of an unfinished puzzle included.
TEST(StepTeaching, PassesOverTheKeyDigitEntrySwitchedOn) {
  const std::vector<std::string> hard = PuzzlesOf("hard.txt");
  for (size_t i = 0; i < 20 && i < hard.size(); ++i) {
    SCOPED_TRACE(hard[i]);
    auto off = SessionWithPuzzle(hard[i]);
    auto on = SessionWithPuzzle(hard[i]);
    for (CatalogueRow& row : on->catalogue.mutable_rows()) {
      if (row.程序名 == "程序59") {
        // Gives the entry position 4, ahead of the other techniques. Rows from 4 on move up by
        // one, so the old 4 becomes 5 and their order among themselves is unchanged.
        row.关 = 1;
        row.序 = 4;
      } else if (row.序 >= 4) {
        ++row.序;
      }
    }
    for (Session* s : {off.get(), on.get()}) {
      ClickUntil(
          *s, Click, [](const Session&) { return false; }, 1000);
    }
    EXPECT_EQ(testing::BoardPicture(on->screen), testing::BoardPicture(off->screen));
    // These labels hold the grade, the technique name and the placed count, without the catalogue
    // number that labels 101 and 6 put before a name.
    for (int label : {50, 70, 30}) {
      EXPECT_EQ(on->screen.Label(label).caption, off->screen.Label(label).caption) << label;
    }
    EXPECT_EQ(on->screen.form2.label1.caption, off->screen.form2.label1.caption);
  }
}

}  // namespace
}  // namespace shudu
