// Full-course teaching: every given propagated by a click of its own, use counts left alone,
// the number of givens stored at completion, and the buttons it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "engine/finding.h"
#include "teaching/step_teaching.h"
#include "teaching/teaching_support.h"
#include "teaching/teaching_texts.h"

namespace shudu {
namespace {

namespace text = teaching_text;
using testing::ClickUntil;
using testing::ProgramsUsedToSolve;
using testing::PuzzlesOf;
using testing::SessionWithPuzzle;
using testing::TestRow;
using testing::UsePrograms;

// A one-argument form to hand to ClickUntil, since FullCourseTeaching can also be given a
// callback.
void Click(Session& s) { FullCourseTeaching(s); }

// A puzzle of 25 givens that the registered techniques finish and that needs one of them.
std::string PuzzleOf25GivensNeedingATechnique() {
  for (const char* file : {"starter.txt", "hard.txt"}) {
    for (const std::string& p : PuzzlesOf(file)) {
      // Blanks are '0', so a puzzle with 56 zeros has the 25 givens wanted.
      if (81 - std::count(p.begin(), p.end(), '0') != 25) continue;
      for (const std::string& program : ProgramsUsedToSolve(p)) {
        // 程序12 and 程序13 do not count as techniques here: a puzzle solved with these two alone is
        // passed over.
        if (program != "程序12" && program != "程序13") return p;
      }
    }
  }
  // The empty string makes the caller's ASSERT_FALSE stop the test when no puzzle fits.
  return "";
}

TEST(FullCourseTeaching, EachGivenIsOneClickThenTheCourseCompletes) {
  const std::string puzzle = PuzzleOf25GivensNeedingATechnique();
  ASSERT_FALSE(puzzle.empty());
  auto s = SessionWithPuzzle(puzzle);
  const int r = *s->library.Marked();
  // Cleared first, so that the 25 read at the end can only have been stored during the course.
  s->library.table().SetNumber(r, "已知数", 0);
  std::vector<int> counts;
  // Snapshot of the use counts, compared row by row after the course has finished.
  for (const CatalogueRow& row : s->catalogue.rows()) counts.push_back(row.使用数);

  std::vector<int> givens;
  for (int n = 1; n <= 81; ++n) {
    // Collected in record order, which is also the order in which the clicks are expected to take
    // the givens.
    if (puzzle[n - 1] != '0') givens.push_back(CodeOfRecord(n));
  }
  for (size_t i = 0; i < givens.size(); ++i) {
    Click(*s);
    SCOPED_TRACE("click " + std::to_string(i + 1));
    EXPECT_EQ(s->screen.Label(100).caption, text::kPropagationLevel);
    EXPECT_EQ(s->screen.Label(101).caption, text::kPropagationName);
    // Blue marks the given of the current click only: on click 3 the third is blue and the first
    // two have lost the colour.
    for (size_t j = 0; j < givens.size(); ++j) {
      EXPECT_EQ(s->screen.Cell(givens[j]).text == colour::kBlue, i == j) << givens[j];
    }
    EXPECT_EQ(s->screen.Label(102).background, i == 0 ? colour::kGrey : colour::kWhite);
    EXPECT_TRUE(s->screen.Button(15).enabled);
    EXPECT_TRUE(s->screen.Button(5).enabled);
  }
  // Click 26, the first one with no given left to propagate.
  Click(*s);
  EXPECT_EQ(s->screen.Label(100).caption, text::kSingleLevel) << "singles start only now";

  // The condition never holds, so the clicking is not cut short at some intermediate board and the
  // checks below see the finished course.
  ASSERT_FALSE(ClickUntil(*s, Click, [](const Session&) { return false; }));
  const DbfTable& t = s->library.table();
  EXPECT_EQ(t.Number(r, "完成数"), 81);
  EXPECT_EQ(t.Number(r, "已知数"), 25);
  EXPECT_EQ(s->screen.form2.label1.caption, text::kDone1);
  // The use mark "**" must still be set on some row although no count rose, which shows that
  // techniques did run.
  bool used = false;
  for (int i = 0; i < s->catalogue.size(); ++i) {
    EXPECT_EQ(s->catalogue.row(i).使用数, counts[i]) << s->catalogue.row(i).程序名;
    used = used || s->catalogue.row(i).用 == "**";
  }
  EXPECT_TRUE(used);
  EXPECT_TRUE(s->screen.Button(7).enabled);
  EXPECT_TRUE(s->screen.Button(15).enabled);
  for (int command : {5, 6, 8, 10}) EXPECT_FALSE(s->screen.Button(command).enabled) << command;
}

TEST(FullCourseTeaching, ButtonsDifferFromStepTeaching) {
  const std::string puzzle = PuzzlesOf("starter.txt").at(0);
  auto s = SessionWithPuzzle(puzzle);
  // Switched off beforehand, so that the checks after the click show full-course teaching leaves
  // these three as they were, whereas step teaching enables them further down.
  for (int command : {7, 17, 18}) s->screen.Button(command).enabled = false;
  s->screen.Button(5).enabled = true;
  Click(*s);
  EXPECT_TRUE(s->screen.Button(15).enabled);
  EXPECT_TRUE(s->screen.Button(5).enabled);
  EXPECT_TRUE(s->screen.Button(16).enabled);
  EXPECT_FALSE(s->screen.Button(10).enabled);
  for (int command : {7, 17, 18}) EXPECT_FALSE(s->screen.Button(command).enabled) << command;

  // Step teaching in between finds the placed count unchanged: no catch-up, one given more.
  StepTeaching(*s);
  EXPECT_FALSE(s->screen.Button(15).enabled);
  int propagated = 0;
  for (int n = 1; n <= 81; ++n) {
    const CellRecord& r = s->board.cells.Record(n);
    // A placed cell whose b[1] is 3 counts as propagated.
    propagated += r.c[0] > 0 && r.b[1] == 3;
  }
  // One given from the full-course click and one from the step-teaching click; a catch-up would
  // have propagated more.
  EXPECT_EQ(propagated, 2);
  for (int command : {7, 16, 17, 18}) EXPECT_TRUE(s->screen.Button(command).enabled) << command;
}

// Row 1 holds 2 to 9, so cell 11 can only be 1. A grey ground set before the clicks must survive
// the placement, while the text turns magenta.
TEST(FullCourseTeaching, SinglesKeepTheCellGround) {
  // Cell 11 is the only empty cell of row 1; full-course teaching reaches its naked single
  // after propagating the eight givens.
  constexpr char kPuzzle[] =
      "023456789"
      "000000000"
      "000000000"
      "000000000"
      "000000000"
      "000000000"
      "000000000"
      "000000000"
      "000000000";
  auto s = SessionWithPuzzle(kPuzzle);
  s->screen.Cell(11).background = colour::kGrey;
  // Eight clicks for the givens and a ninth for the single.
  for (int i = 0; i < 9; ++i) Click(*s);
  EXPECT_EQ(s->screen.Cell(11).caption, "1");
  EXPECT_EQ(s->screen.Cell(11).text, colour::kMagenta);
  EXPECT_EQ(s->screen.Cell(11).background, colour::kGrey);
}

// Row 1 lacks only 9, for cell 19, but the 9 in cell 29 lies in the same column and box. Cell 19
// is left without a candidate, and it is the cell expected to turn yellow.
TEST(FullCourseTeaching, FailureMessageIsBlueAndRestartIsEnabled) {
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
  // An empty registry: the failure has to be found without the help of any registered program.
  s->registry = ProgramRegistry(std::span<const ProgramEntry>());
  s->screen.Button(7).enabled = false;
  ASSERT_FALSE(ClickUntil(*s, Click, [](const Session&) { return false; }));
  EXPECT_EQ(s->screen.form2.label1.caption, text::kWrongInput1);
  EXPECT_EQ(s->screen.form2.label1.text, colour::kBlue);
  EXPECT_EQ(s->screen.form2.label2.text, colour::kBlue);
  EXPECT_TRUE(s->screen.Button(7).enabled);
  EXPECT_EQ(s->screen.Cell(19).background, colour::kYellow);
}

void FindsNothing(Board&) {}
// Takes candidate 5 from cell 11, so the search has a finding to stop at; FindsNothing leaves the
// board untouched and lets it go on to the next row.
void RemovesOne(Board& board) {
  RemoveCandidate(board.cells.Record(RecordOfCode(11)), 5, 1, "1213", SlotWrite::kReplace);
}
// The registry looks programs up by name, so the single entry "无" serves all four catalogue rows
// of that name.
constexpr ProgramEntry kSlowPrograms[] = {{"程序57", &FindsNothing},
                                          {"程序59", &FindsNothing},
                                          {"无", &FindsNothing},
                                          {"有", &RemovesOne}};

TEST(FullCourseTeaching, OnlyTheTwoSlowProgramsAreAnnounced) {
  // With no givens there is nothing to propagate and the very first click goes to the techniques.
  auto s = SessionWithPuzzle(std::string(81, '0'));
  std::vector<TestRow> rows = {{"程序57", 1, "初级技巧", "集合", "ALS", 17},
                               {"程序59", 1, "初级技巧", "关键", "Key", 17}};
  // These rows take numbers 6 to 9, after 程序57 and 程序59 at 4 and 5, which makes "有" number 10, as
  // the caption at the end confirms.
  for (int n = 6; n <= 9; ++n) rows.push_back({"无", 1, "初级技巧", "无", "None", 17});
  rows.push_back({"有", 1, "初级技巧", "有", "Some", 17});
  UsePrograms(*s, kSlowPrograms, rows);

  std::vector<std::string> shown;
  // The callback reads the panel while a message is up; by the time the call returns the panel is
  // hidden again, so its texts have to be gathered here.
  FullCourseTeaching(*s, [&] {
    const Panel& panel = s->screen.form2;
    EXPECT_EQ(panel.label1.text, colour::kBlue);
    EXPECT_EQ(panel.label2.text, colour::kBlue);
    shown.push_back(panel.label1.caption + "|" + panel.label2.caption);
  });

  // In catalogue order: the message for 程序57, then the one for 程序59.
  const std::vector<std::string> expected = {
      std::string(text::kLastResort1) + "|" + std::string(text::kLastResort2),
      std::string(text::kKeyDigit1) + "|" + std::string(text::kKeyDigit2)};
  EXPECT_EQ(shown, expected) << "no message for the techniques past number 8";
  EXPECT_FALSE(s->screen.form2.visible);
  EXPECT_EQ(s->screen.Label(101).caption, "10。有");
}

}  // namespace
}  // namespace shudu
