/*
 * Runs one click of the teaching course: it finds the next step of the solution, makes it in the
 * cell table and colours the board to explain it. Click brings the board up to date, repaints it
 * from the cell table, then tries completion, propagation, naked single, hidden single and the
 * catalogue's techniques until one applies, with Fail as the last resort. Finish follows in every
 * case, drawing the technique's marks, setting the buttons and saving. A Teacher lives for one
 * click, so what must last between clicks is in the session, such as the cell table and zc17, the
 * count of placed cells.
 */
#include "teaching/step_teaching.h"

#include <string>

#include "commands/common.h"
#include "engine/base_programs.h"
#include "solver/quick_solve.h"
#include "teaching/board_marks.h"
#include "teaching/finding_display.h"
#include "teaching/teaching_texts.h"
#include "ui/repaint.h"

namespace shudu {

namespace {

namespace text = teaching_text;
using teaching::ClearSwatch;
using teaching::DigitText;
using teaching::ForEachDigit;
using teaching::ForEachPatternCell;
using teaching::IsShown;
using teaching::Paint;
using teaching::ShowSwatch;

enum class Course { kStep, kFull };

// Propagation and the two singles have steps of their own, so the catalogue is searched from
// position 4 on.
constexpr int kFirstTechnique = 4;
// More placed cells than this leave at most two empty: the last-cell repair may apply.
constexpr int kRepairAbove = 78;
// Step teaching announces every technique past this number before it runs.
constexpr int kAnnounceAbove = 8;

bool HasNoCandidate(const CellRecord& r) { return r.c[0] == 0 && r.b[0] == 9; }

// Called before each program runs; otherwise ShowFinding would also colour the marks of a
// technique tried earlier that led nowhere.
void ClearFindingFields(CellTable& cells) {
  for (int n = 1; n <= 81; ++n) {
    CellRecord& r = cells.Record(n);
    for (int k = 1; k <= 9; ++k) {
      r.e[k].Clear();
      r.f[k].Clear();
    }
  }
}

// One click of step or full-course teaching.
class Teacher {
 public:
  Teacher(Session& s, Course course, const ShowNow& show_now)
      : s_(s), screen_(s.screen), cells_(s.board.cells), course_(course), show_now_(show_now) {}

  void Click();

 private:
  void CatchUp();
  void RepairLastCell();
  void Repaint();
  bool Complete();
  bool PropagationStep();
  bool NakedSingleStep();
  bool HiddenSingleStep();
  bool TechniqueStep();
  void Announce(std::string_view program, int number);
  void Fail();
  void Finish();

  void ShowPlacedDigit(int code, int digit);
  void ShowTechniqueLabels(std::string_view level, std::string_view name, std::string_view english);
  void EndSequence();

  Session& s_;
  BoardScreen& screen_;
  CellTable& cells_;
  const Course course_;
  const ShowNow& show_now_;
  int display_type_ = kDisplayNone;
  bool ended_ = false;  // completion or failure: no further step, no breakdown
};

void Teacher::Click() {
  HideMessage(screen_);
  display_type_ = kDisplayNone;
  const int placed = CountPlaced(cells_);
  // zc17 is the count at the end of the last click, so a larger count means digits came from
  // elsewhere, such as a load. Full-course teaching does not catch up but shows pending
  // propagations one click at a time.
  if (course_ == Course::kStep && placed > s_.vars.zc17) {
    CatchUp();
  } else if (placed > kRepairAbove) {
    RepairLastCell();
  }
  Repaint();
  // The first call to return true ends the chain. Pending placements go before the singles, which
  // need candidates that already take them into account.
  if (!Complete() && !PropagationStep() && !NakedSingleStep() && !HiddenSingleStep() &&
      !TechniqueStep()) {
    Fail();
  }
  Finish();
}

// Placements made since the last step (all givens, after a load) are propagated at once.
void Teacher::CatchUp() {
  cells_.Reopen();
  for (int n = 1; n <= 81; ++n) {
    cells_.GoToRecord(n);
    if (cells_.Cur().c[0] > 0) Propagate(cells_);
  }
  // Runs after all propagation is done, when a1 to a9 hold their final marks (1: digit removed).
  // With b1 at 3 a placed cell no longer counts as pending, so PropagationStep, which looks for 1,
  // passes it over.
  for (int n = 1; n <= 81; ++n) {
    CellRecord& r = cells_.Record(n);
    if (r.c[0] > 0) {
      r.b[1] = 3;
      continue;
    }
    for (int d = 1; d <= 9; ++d) {
      if (r.a[d] == 1) screen_.Candidate(r.a[0], d).caption = " ";
    }
  }
}

// An empty cell left without candidates near the end gets the digit its box, row and column
// all miss, when the three agree.
void Teacher::RepairLastCell() {
  int record = 0;
  for (int n = 1; n <= 81 && record == 0; ++n) {
    if (HasNoCandidate(cells_.Record(n))) record = n;
  }
  if (record == 0) return;
  CellRecord& cell = cells_.Record(record);
  for (int t = kUnitBox; t <= kUnitColumn; ++t) {
    // Bit d is set for each digit d the unit holds: with all but 7 placed the mask is 0x37E, only
    // bit 7 is clear and b[2 + t] becomes 7. Were two digits missing, the higher would stay.
    unsigned present = 0;
    for (int n = 1; n <= 81; ++n) {
      const CellRecord& r = cells_.Record(n);
      if (r.c[t] == cell.c[t] && r.c[0] >= 1 && r.c[0] <= 9) present |= 1u << r.c[0];
    }
    for (int d = 1; d <= 9; ++d) {
      if ((present & (1u << d)) == 0) cell.b[2 + t] = d;  // b3 box, b4 row, b5 column
    }
  }
  if (cell.b[3] != 0 && cell.b[3] == cell.b[4] && cell.b[4] == cell.b[5]) {
    cell.c[0] = cell.b[3];
    Control& label = screen_.Cell(cell.a[0]);
    label.caption = DigitText(cell.c[0]);
    label.opaque = true;
  }
  // These fields are scratch space here; the search writes them only for a missing digit, so they
  // must be 0 when the next repair starts.
  cell.b[3] = cell.b[4] = cell.b[5] = 0;
}

// The colours of the last step go; eliminated candidates disappear.
void Teacher::Repaint() {
  for (int n = 1; n <= 81; ++n) {
    CellRecord& r = cells_.Record(n);
    if (r.c[0] > 0) {
      screen_.Cell(r.a[0]).text = colour::kBlack;
      continue;
    }
    for (int d = 1; d <= 9; ++d) {
      Control& c = screen_.Candidate(r.a[0], d);
      // Captions follow the marks as they stand before this click's step, so a digit the step
      // removes stays visible in its colours until the next click. The IsShown tests of the later
      // steps depend on these captions.
      c.caption = r.a[d] == 1 ? " " : DigitText(d);
      Paint(c, colour::kBlue, colour::kWhite);
    }
    // PropagationStep reads f1 as the digits just lost, so what CatchUp or an earlier click left
    // there must go.
    r.f[1].Clear();
  }
}

bool Teacher::Complete() {
  for (int n = 1; n <= 81; ++n) {
    if (cells_.Record(n).c[0] == 0) return false;
  }
  ShowMessage(screen_, std::string(text::kDone1), "", colour::kSuccess);
  const std::string hardest = s_.catalogue.HardestUsed(s_.catalogue.SinglesName());
  const int level = DifficultyLevel(s_.vars);
  const std::string grade(GradeText(level));
  if (course_ == Course::kFull) {
    if (std::optional<int> r = s_.library.Marked()) {
      s_.library.table().SetNumber(*r, "已知数", s_.library.CountGivens(*r));
    }
  }
  WriteSolveResult(s_, level, hardest, grade, 81);
  screen_.Label(50).caption = grade;
  screen_.Label(70).caption = hardest;
  EndSequence();
  return true;
}

bool Teacher::PropagationStep() {
  int record = 0;
  for (int n = 1; n <= 81 && record == 0; ++n) {
    const CellRecord& r = cells_.Record(n);
    // b1 at 1 marks a placed digit whose effect on other cells is still to be shown; one such cell
    // is handled per click, the first in board order, and then set to 3.
    if (r.c[0] > 0 && r.b[1] == 1) record = n;
  }
  if (record == 0) return false;
  const bool grew = CountPlaced(cells_) > s_.vars.zc17;
  CellRecord& placed = cells_.Record(record);
  const int d = placed.c[0];
  cells_.Reopen();
  cells_.GoToRecord(record);
  Propagate(cells_);
  screen_.Cell(placed.a[0]).text = colour::kBlue;
  placed.b[1] = 3;
  for (int n = 1; n <= 81; ++n) {
    CellRecord& r = cells_.Record(n);
    if (r.c[0] == 0) {
      ForEachDigit(r.f[1].view(), [&](int lost) {
        Paint(screen_.Candidate(r.a[0], lost), colour::kOrange, colour::kYellow);
      });
    }
  }
  // Emptied before Finish saves the table, so that the lost digits are not later taken for a
  // technique's finding.
  for (int n = 1; n <= 81; ++n) cells_.Record(n).f[1].Clear();

  screen_.Label(100).caption = text::kPropagationLevel;
  screen_.Label(101).caption = text::kPropagationName;
  screen_.Label(6).caption = text::kPropagationEnglish;
  screen_.Label(103).caption = text::kTitleGiven;
  screen_.Label(105).caption = text::kTitleRemoved;
  ShowSwatch(screen_.Label(102), d, colour::kBlue, grew ? colour::kGrey : colour::kWhite);
  ShowSwatch(screen_.Label(104), d, colour::kOrange, colour::kYellow);
  ClearSwatch(screen_.Label(8));
  return true;
}

void Teacher::ShowPlacedDigit(int code, int digit) {
  Control& label = screen_.Cell(code);
  label.caption = DigitText(digit);
  label.text = colour::kMagenta;
  label.opaque = true;
  // Full-course teaching leaves the ground as it was.
  if (course_ == Course::kStep) label.background = colour::kWhite;
}

bool Teacher::NakedSingleStep() {
  if (!NakedSingle(cells_)) return false;
  s_.catalogue.MarkNakedSingle();
  // NakedSingle leaves the cell it solved as the current record.
  const CellRecord& p = cells_.Cur();
  const int code = p.a[0];
  const int v = p.c[0];
  ShowPlacedDigit(code, v);

  // Every other digit is either placed in the cell's box, row or column, or was removed from
  // the cell by a technique whose pattern cells still show it.
  int related_given = 0;
  // Both keep the last digit of their kind, hence the highest: with 2 and 8 as given neighbours
  // the swatch shows 8. They stay 0 when the kind does not occur.
  int related_solved = 0;
  for (int w = 1; w <= 9; ++w) {
    if (w == v) continue;
    int holder = 0;
    for (int t = kUnitBox; t <= kUnitColumn && holder == 0; ++t) {
      for (int n = 1; n <= 81 && holder == 0; ++n) {
        const CellRecord& r = cells_.Record(n);
        if (r.c[t] == p.c[t] && r.c[0] == w) holder = r.a[0];
      }
    }
    if (holder != 0) {
      Control& label = screen_.Cell(holder);
      // Only the ground tells the kinds apart: white is counted as solved, any other colour as
      // given.
      label.text = colour::kBlue;
      (label.background == colour::kWhite ? related_solved : related_given) = w;
      continue;
    }
    ForEachPatternCell(p.d[w].view(), [&](int pattern_cell) {
      Control& c = screen_.Candidate(pattern_cell, w);
      if (IsShown(c)) Paint(c, colour::kBlue, colour::kLightBlue);
    });
  }

  screen_.Label(100).caption = text::kSingleLevel;
  screen_.Label(101).caption = text::kNakedName;
  screen_.Label(6).caption = text::kNakedEnglish;
  screen_.Label(103).caption = text::kTitleRelated;
  screen_.Label(105).caption = text::kTitleOnlyDigit;
  // A kind of related digit that does not occur leaves its swatch unused.
  if (related_given != 0) {
    ShowSwatch(screen_.Label(102), related_given, colour::kBlue, colour::kGrey);
  } else {
    ClearSwatch(screen_.Label(102));
  }
  if (related_solved != 0) {
    ShowSwatch(screen_.Label(8), related_solved, colour::kBlue, colour::kWhite);
  } else {
    ClearSwatch(screen_.Label(8));
  }
  ShowSwatch(screen_.Label(104), v, colour::kMagenta, colour::kWhite);
  return true;
}

bool Teacher::HiddenSingleStep() {
  if (!HiddenSingle(cells_)) return false;
  CellRecord& p = *cells_.Mut();
  const int v = p.c[0];
  ShowPlacedDigit(p.a[0], v);
  // HiddenSingle reports the kind of unit in b7 and its number in b6; both are taken out and
  // zeroed so that they are not saved with the table.
  const int type = p.b[7];
  const int unit = p.b[6];
  p.b[6] = p.b[7] = 0;

  if (type >= kUnitBox && type <= kUnitColumn) {
    // Every other cell of the unit lost v: show where it went and what removed it.
    for (int n = 1; n <= 81; ++n) {
      const CellRecord& q = cells_.Record(n);
      if (q.c[type] != unit || q.c[0] != 0) continue;
      screen_.Candidate(q.a[0], v).background = colour::kYellow;
      const std::string_view pattern = q.d[v].view();
      // Two characters name a single cell, whose placed digit turns blue. A longer list such as
      // "4548" names several cells, here 45 and 48, and their candidates are lit instead.
      if (pattern.size() == 2) {
        ForEachPatternCell(pattern, [&](int r) { screen_.Cell(r).text = colour::kBlue; });
        continue;
      }
      ForEachPatternCell(pattern, [&](int r) {
        // A pattern cell that still shows v is lit at v alone; one that does not is lit at all its
        // shown candidates. The return ends the visit of this cell only, not the walk through the
        // pattern.
        Control& own = screen_.Candidate(r, v);
        if (IsShown(own)) {
          own.background = colour::kLightBlue;
          return;
        }
        for (int u = 1; u <= 9; ++u) {
          Control& c = screen_.Candidate(r, u);
          if (IsShown(c)) c.background = colour::kLightBlue;
        }
      });
    }
    screen_.Label(101).caption = text::kHiddenName[type];
    screen_.Label(6).caption = text::kHiddenEnglish[type];
  }
  screen_.Label(100).caption = text::kSingleLevel;
  screen_.Label(103).caption = text::kTitleExcluded;
  screen_.Label(105).caption = text::kTitleLeftDigit;
  ShowSwatch(screen_.Label(102), 0, screen_.Label(102).text, colour::kYellow);
  ShowSwatch(screen_.Label(104), v, colour::kMagenta, colour::kWhite);
  ShowSwatch(screen_.Label(8), v, colour::kBlue, colour::kGrey);
  return true;
}

void Teacher::ShowTechniqueLabels(std::string_view level, std::string_view name,
                                  std::string_view english) {
  screen_.Label(100).caption = std::string(level).append(text::kLevelSuffix);
  screen_.Label(101).caption = std::string(name);
  screen_.Label(6).caption = std::string(english);
}

bool Teacher::TechniqueStep() {
  for (int n = kFirstTechnique;; ++n) {
    const std::optional<int> index = s_.catalogue.FindByPosition(n);
    if (!index) return false;
    const CatalogueRow& row = s_.catalogue.row(*index);
    // Set even for a row that is then skipped, so after a false return it still holds the type of
    // the last row; Fail replaces it when it finds no contradiction.
    display_type_ = row.ac01;
    if (row.关 != 1) continue;
    const std::string_view program_name = Trimmed(row.程序名);
    // A program the library does not have is passed over like a switched-off one.
    const ProgramEntry* program = s_.registry.Find(program_name);
    if (program == nullptr) continue;

    const std::string number = TwoCharacters(n).append(text::kNumberSuffix);
    // The labels are filled before Announce, because its callback may draw the window while the
    // program has yet to run.
    ShowTechniqueLabels(Trimmed(row.技巧级别), number + std::string(Trimmed(row.技巧名)),
                        number + std::string(Trimmed(row.英文名)));
    if (n > s_.vars.zc16) {
      s_.vars.zc16 = n;
      screen_.Label(70).caption = std::string(Trimmed(row.技巧名));
    }
    Announce(program_name, n);
    ClearFindingFields(cells_);
    if (program->solves_on) {
      const CatalogueSteps steps = CatalogueStepsOf(s_.catalogue, s_.registry);
      RunProgram(*program, s_.board, &steps);
    } else {
      RunProgram(*program, s_.board);
    }
    // Without progress the next position is tried within the same click, and its labels overwrite
    // these.
    if (!MadeProgress(cells_)) continue;

    // The record is found again by its number: the position is what names the step.
    if (const std::optional<int> again = s_.catalogue.FindByPosition(n)) {
      s_.catalogue.MarkUse(*again, /*count_use=*/course_ == Course::kStep);
      const std::string_view level = Trimmed(s_.catalogue.row(*again).技巧级别);
      if (level == text::kLevelExpert) s_.vars.zc14 += 1;
      if (level == text::kLevelAdvanced) s_.vars.zc15 = 1;
      s_.SaveCatalogue();
    }
    HideMessage(screen_);
    return true;
  }
}

void Teacher::Announce(std::string_view program, int number) {
  std::string_view line1, line2;
  // Step teaching goes by position, so 9 is the first technique announced; full-course teaching
  // announces only two programs. Lines left empty mean that nothing is announced.
  if (course_ == Course::kStep) {
    if (number > kAnnounceAbove) {
      line1 = text::kTrying1;
      line2 = text::kTrying2;
    }
  } else if (program == text::kKeyDigitProgram) {
    line1 = text::kKeyDigit1;
    line2 = text::kKeyDigit2;
  } else if (program == text::kLastResortProgram) {
    line1 = text::kLastResort1;
    line2 = text::kLastResort2;
  }
  if (line1.empty()) return;
  // The window repaints only when the panel changes, not once for every technique tried.
  const Panel& panel = screen_.form2;
  // Must be worked out before ShowMessage changes the panel, or it would always be true. If
  // techniques 9, 10 and 11 are tried in one click with the same text, the callback runs for 9
  // alone.
  const bool unchanged = panel.visible && panel.label1.caption == line1 &&
                         panel.label2.caption == line2 && panel.label1.text == colour::kBlue &&
                         panel.label2.text == colour::kBlue;
  ShowMessage(screen_, std::string(line1), std::string(line2), colour::kBlue);
  if (!unchanged && show_now_) show_now_();
}

void Teacher::Fail() {
  const Rgb colour = course_ == Course::kStep ? colour::kPurple : colour::kBlue;
  bool contradiction = false;
  for (int n = 1; n <= 81; ++n) {
    const CellRecord& r = cells_.Record(n);
    if (!HasNoCandidate(r)) continue;
    contradiction = true;
    Control& label = screen_.Cell(r.a[0]);
    label.background = colour::kYellow;
    label.opaque = true;
  }
  if (contradiction) {
    ShowMessage(screen_, std::string(text::kWrongInput1), std::string(text::kWrongInput2), colour);
  } else {
    // The hint marks the candidates of the balanced units as if removed; nothing else of an
    // earlier step may show with them.
    ClearFindingFields(cells_);
    if (const ProgramEntry* hint = s_.registry.Find(text::kHintProgram)) {
      RunProgram(*hint, s_.board);
    }
    // 11 lies above kDisplayMarksAbove (10) but not above kDisplayLegendAbove (13), so ShowFinding
    // colours the hint's digits and leaves alone the legend set below.
    display_type_ = kDisplayHint;
    ShowMessage(screen_, std::string(text::kCannotSolve1), "", colour);
  }

  const int placed = CountPlaced(cells_);
  s_.vars.zc17 = placed;
  const std::string hardest = s_.catalogue.HardestUsed("");
  WriteSolveResult(s_, DifficultyLevel(s_.vars), hardest, std::string(text::kUnfinished), placed);
  screen_.Label(50).caption = text::kUnfinished;
  screen_.Label(70).caption = hardest;
  screen_.Label(6).caption = text::kHintEnglish;
  screen_.Label(101).caption = text::kHintName;
  screen_.Label(105).caption = text::kTitleGrave;
  ClearSwatch(screen_.Label(102));
  ClearSwatch(screen_.Label(8));
  EndSequence();
}

// Completion and failure end the sequence until the next load or restart.
void Teacher::EndSequence() {
  for (int command : {5, 6, 8}) screen_.Button(command).enabled = false;
  if (course_ == Course::kFull) screen_.Button(7).enabled = true;
  ended_ = true;
}

void Teacher::Finish() {
  display_type_ = ShowFinding(screen_, cells_, display_type_);
  // After a contradiction display_type_ may still be that of the last catalogue row, so ended_ is
  // needed here. Slot 2 must be used, since a finding with a single slot has no parts to go
  // through.
  const bool breakdown = !ended_ &&
                         (display_type_ == kDisplayCells || display_type_ == kDisplayDigits) &&
                         teaching::SlotUsed(cells_, teaching::SlotField::kFinding, 2);
  screen_.Button(8).enabled = breakdown;
  if (course_ == Course::kStep) {
    for (int command : {7, 16, 17, 18}) screen_.Button(command).enabled = true;
    for (int command : {10, 15}) screen_.Button(command).enabled = false;
  } else {
    screen_.Button(16).enabled = true;
    screen_.Button(10).enabled = false;
  }
  // Includes a digit this click placed. If a naked single takes the count from 30 to 31, zc17
  // becomes 31, so the next click finds no growth and shows that digit's propagation as a step of
  // its own instead of in CatchUp.
  s_.vars.zc17 = CountPlaced(cells_);
  screen_.Label(30).caption = TwoCharacters(s_.vars.zc17);
  s_.vars.zc12 = 1;
  s_.vars.zc13 = 1;
  s_.vars.last_display_type = display_type_;
  cells_.Reopen();
  s_.SaveCells();
}

}  // namespace

void StepTeaching(Session& s, const ShowNow& show_now) {
  Teacher(s, Course::kStep, show_now).Click();
}

void FullCourseTeaching(Session& s, const ShowNow& show_now) {
  Teacher(s, Course::kFull, show_now).Click();
}

}  // namespace shudu
