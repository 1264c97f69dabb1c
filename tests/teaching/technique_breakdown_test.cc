// Technique breakdown: the findings of the last teaching step one slot per click, then all
// together, then slot 1 again; the counters stop at 9.
#include "teaching/technique_breakdown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/finding.h"
#include "support/boards.h"
#include "teaching/step_teaching.h"
#include "teaching/teaching_support.h"

namespace shudu {
namespace {

using testing::SessionWithPuzzle;
using testing::UsePrograms;

// With no givens, the removals below hit cells that start with all their candidates, so the
// findings are the same whatever a real puzzle would allow.
constexpr char kEmpty[] =
    "000000000000000000000000000000000000000000000000000000000000000000000000000000000";

// Finding k (1 … 10) removes digit k (9 for the tenth, from cell 19 + k) from cell 10 + k, for
// the pattern of cells 5k and 6k in column k (the tenth: 59, 69); from the tenth on they share
// slot 9.
void Findings(Board& board, int count) {
  for (int i = 1; i <= count; ++i) {
    // Findings 9 and 10 share column 9, digit 9 and so the pattern 5969. Only the cell differs (19
    // and 29), because cell 19 has already lost its 9 to finding 9.
    const int column = i <= 9 ? i : 9;
    const int cell = i <= 9 ? 10 + i : 29;
    const int digit = i <= 9 ? i : 9;
    const std::string pattern = CodeText(50 + column) + CodeText(60 + column);
    RemoveCandidate(board.cells.Record(RecordOfCode(cell)), digit, std::min(i, 9), pattern,
                    SlotWrite::kReplace);
  }
}
// A ProgramEntry takes a function of the board alone, so the count is fixed here.
void ThreeFindings(Board& board) { Findings(board, 3); }
void TenFindings(Board& board) { Findings(board, 10); }

// Slot 1: cell 11 loses 1 (pattern 51, 52) and 2 (pattern 61, 62); cell 13 loses 3 (pattern
// 71, 72). Slot 2: cell 99 loses 4 (pattern 81, 82).
void TwoDigitsInTheFirstCell(Board& board) {
  CellTable& t = board.cells;
  RemoveCandidate(t.Record(RecordOfCode(11)), 1, 1, "5152", SlotWrite::kAppend);
  RemoveCandidate(t.Record(RecordOfCode(11)), 2, 1, "6162", SlotWrite::kAppend);
  // Shares slot 1 with cell 11 but has its own pattern, which lets the type 18 test tell the first
  // cell's pattern digits from those of a later cell.
  RemoveCandidate(t.Record(RecordOfCode(13)), 3, 1, "7172", SlotWrite::kAppend);
  RemoveCandidate(t.Record(RecordOfCode(99)), 4, 2, "8182", SlotWrite::kAppend);
}

// Slot 1: cells 11 and 12 lose 5 and 7 for the pattern 31, 32, whose explanation digit is 5.
// Slot 2: cell 99 loses 6 for the pattern 71, 72, explained by 6.
void ExplainedFindings(Board& board) {
  CellTable& t = board.cells;
  RemoveCandidate(t.Record(RecordOfCode(11)), 5, 1, "3132", SlotWrite::kReplace);
  // A digit other than cell 11's, so the slot includes a removal that its first cell does not
  // share; the explanation test looks at 7 in cell 11.
  RemoveCandidate(t.Record(RecordOfCode(12)), 7, 1, "3132", SlotWrite::kReplace);
  for (int code : {31, 32}) MarkPatternDigit(t.Record(RecordOfCode(code)), 1, 5);
  RemoveCandidate(t.Record(RecordOfCode(99)), 6, 2, "7172", SlotWrite::kReplace);
  for (int code : {71, 72}) MarkPatternDigit(t.Record(RecordOfCode(code)), 2, 6);
}

constexpr ProgramEntry kPrograms[] = {{"三个", &ThreeFindings},
                                      {"十个", &TenFindings},
                                      {"两数", &TwoDigitsInTheFirstCell},
                                      {"说明", &ExplainedFindings}};

bool IsRemovedMark(const Control& c) {
  return c.text == colour::kOrange && c.background == colour::kYellow;
}
// Text and background must both match, so a mark that is only half restored passes neither this
// nor IsRemovedMark.
bool IsPlain(const Control& c) { return c.text == colour::kBlue && c.background == colour::kWhite; }
// True when the whole cell is lit, as type 17 does. One digit of another background is enough to
// fail it, so it does not fit type 18 or a cell with an explanation digit on pink.
bool IsPatternCell(const BoardScreen& screen, int code) {
  for (int d = 1; d <= 9; ++d) {
    if (screen.Candidate(code, d).background != colour::kLightBlue) return false;
  }
  return true;
}

// The slots a click of the breakdown shows: those whose removed candidate is orange on
// yellow, checked against their pattern cells and every other slot's plain marks.
std::vector<int> ShownSlots(const BoardScreen& screen, int findings) {
  // The cell, digit and column formulas repeat those of Findings and must change with them; the
  // result has meaning only for a board that Findings filled.
  std::vector<int> shown;
  for (int i = 1; i <= findings; ++i) {
    const int cell = i <= 9 ? 10 + i : 29;
    const int digit = i <= 9 ? i : 9;
    const int column = i <= 9 ? i : 9;
    const Control& mark = screen.Candidate(cell, digit);
    const bool lit = IsPatternCell(screen, 50 + column) && IsPatternCell(screen, 60 + column);
    if (IsRemovedMark(mark)) {
      EXPECT_TRUE(lit) << "finding " << i << " shown without its pattern";
      shown.push_back(std::min(i, 9));
    } else {
      EXPECT_TRUE(IsPlain(mark)) << "finding " << i;
    }
  }
  // Findings 9 and 10 both push 9. The slots are pushed in ascending order, so equal ones are
  // neighbours and unique alone reduces {9, 9} to {9}.
  shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
  return shown;
}

class BreakdownTest : public ::testing::Test {
 protected:
  // Brings the session to the point where the breakdown can be clicked. The programs must be
  // replaced before StepTeaching, which runs them and leaves the findings to show. `display` picks
  // the form: 17 lights whole pattern cells, 18 single pattern digits.
  void Step(const char* program, int display) {
    s = SessionWithPuzzle(kEmpty);
    UsePrograms(*s, kPrograms, {{program, 1, "初级技巧", "名", "Name", display}});
    StepTeaching(*s);
    // A failure here ends Step, not the test that called it.
    ASSERT_TRUE(s->screen.Button(8).enabled);
  }
  // Null until Step has run, so a test calls Step before it touches the session.
  std::unique_ptr<Session> s;
};

TEST_F(BreakdownTest, ThreeFindingsOfType17CycleThroughSlotsThenAll) {
  Step("三个", 17);
  // Three slots make a cycle of four clicks, so the fifth entry equals the first. A slot left
  // coloured by the click before would appear in the result and fail the comparison.
  const std::vector<std::vector<int>> expected = {{1}, {2}, {3}, {1, 2, 3}, {1}};
  for (size_t click = 0; click < expected.size(); ++click) {
    TechniqueBreakdown(*s);
    EXPECT_EQ(ShownSlots(s->screen, 3), expected[click]) << "click " << click + 1;
  }
  // The legend shows the last pattern digit coloured: 9, the last candidate of cell 52.
  for (int swatch : {102, 104, 8}) EXPECT_EQ(s->screen.Label(swatch).caption, "9") << swatch;
}

TEST_F(BreakdownTest, NineFindingsOrMoreStayOnSlot9) {
  Step("十个", 17);
  // Click 9 reaches slot 9; clicks 10 and 11 must show it again instead of moving on to all slots
  // and back to slot 1.
  for (int click = 1; click <= 11; ++click) {
    TechniqueBreakdown(*s);
    const std::vector<int> slot = {std::min(click, 9)};
    EXPECT_EQ(ShownSlots(s->screen, 10), slot) << "click " << click;
  }
  EXPECT_EQ(s->vars.zc12, 9);
  EXPECT_EQ(s->vars.zc13, 9);
}

TEST_F(BreakdownTest, Type18ShowsOnlyTheFirstCellsPatternDigits) {
  Step("两数", 18);
  TechniqueBreakdown(*s);
  // A reference, so the checks after the second click read the new colours.
  const BoardScreen& screen = s->screen;
  for (int code : {51, 52}) {
    EXPECT_EQ(screen.Candidate(code, 1).background, colour::kLightBlue) << code;
    EXPECT_EQ(screen.Candidate(code, 2).background, colour::kWhite) << "only the digit";
  }
  for (int code : {61, 62}) EXPECT_EQ(screen.Candidate(code, 2).background, colour::kLightBlue);
  for (int code : {71, 72}) {
    EXPECT_EQ(screen.Candidate(code, 3).background, colour::kWhite) << "a later cell of slot 1";
  }
  EXPECT_TRUE(IsRemovedMark(screen.Candidate(11, 1)));
  EXPECT_TRUE(IsRemovedMark(screen.Candidate(11, 2)));
  EXPECT_TRUE(IsRemovedMark(screen.Candidate(13, 3)));
  EXPECT_TRUE(IsPlain(screen.Candidate(99, 4))) << "slot 2 is not shown";
  // Cell 11's pattern digits are coloured 1, then 2, and the 3 of cell 13 is not coloured, so 2 is
  // the last one.
  EXPECT_EQ(screen.Label(102).caption, "2");
  EXPECT_EQ(s->vars.zc12, 2);

  TechniqueBreakdown(*s);  // slot 2
  EXPECT_TRUE(IsRemovedMark(screen.Candidate(99, 4)));
  // Showing slot 2 has to undo slot 1 completely, the removed candidate here as well as the
  // pattern digit in cell 51 below.
  EXPECT_TRUE(IsPlain(screen.Candidate(11, 1)));
  for (int code : {81, 82}) EXPECT_EQ(screen.Candidate(code, 4).background, colour::kLightBlue);
  EXPECT_EQ(screen.Candidate(51, 1).background, colour::kWhite);
}

TEST_F(BreakdownTest, ChangesNothingInTheCellTable) {
  Step("三个", 17);
  // Taken after Step, so the program's own removals are already in it and only the clicks can make
  // a difference.
  const std::string before = testing::CandidatesGrid(s->board.cells);
  for (int click = 0; click < 5; ++click) TechniqueBreakdown(*s);
  EXPECT_EQ(testing::CandidatesGrid(s->board.cells), before);
}

TEST_F(BreakdownTest, ExplanationDigitsFollowTheShownSlot) {
  Step("说明", 17);
  const BoardScreen& screen = s->screen;
  auto explained = [&](int code, int d) {
    const Control& c = screen.Candidate(code, d);
    return c.text == colour::kRed && c.background == colour::kPink;
  };

  TechniqueBreakdown(*s);  // slot 1
  for (int code : {31, 32}) EXPECT_TRUE(explained(code, 5)) << code;
  for (int code : {71, 72}) EXPECT_TRUE(IsPlain(screen.Candidate(code, 6))) << code;
  EXPECT_EQ(screen.Candidate(11, 7).text, colour::kWhite)
      << "cell 12 of the slot no longer holds 7: the slot's first cell writes it white";
  // The counter has already moved on when the click returns: 2 after slot 1, 3 after slot 2, and 1
  // again after the click that shows all slots.
  EXPECT_EQ(s->vars.zc13, 2);

  TechniqueBreakdown(*s);  // slot 2
  for (int code : {71, 72}) EXPECT_TRUE(explained(code, 6)) << code;
  for (int code : {31, 32}) EXPECT_TRUE(IsPlain(screen.Candidate(code, 5))) << code;
  EXPECT_EQ(s->vars.zc13, 3);

  // With two slots in use, the third click is the one that shows them together, so both
  // explanation digits are lit at once.
  TechniqueBreakdown(*s);  // all slots
  for (int code : {31, 32}) EXPECT_TRUE(explained(code, 5)) << code;
  for (int code : {71, 72}) EXPECT_TRUE(explained(code, 6)) << code;
  EXPECT_EQ(s->vars.zc13, 1);
  EXPECT_EQ(s->vars.zc12, 1);
}

}  // namespace
}  // namespace shudu
