/*
 * Recolours candidate labels so that the findings of a teaching step can be looked at one slot at
 * a time. Each click wipes the earlier colours, lights the pattern behind the chosen slot, then
 * paints explanation and finding digits over it. The position between clicks lives in the
 * session's zc12 and zc13, while the slots themselves are read from the cell table, which is held
 * const here.
 */
#include "teaching/technique_breakdown.h"

#include <algorithm>

#include "teaching/board_marks.h"
#include "teaching/finding_display.h"

namespace shudu {

namespace {

using teaching::DigitText;
using teaching::FirstCellWithSlot;
using teaching::ForEachCellWithSlot;
using teaching::ForEachDigit;
using teaching::ForEachPatternCell;
using teaching::ForEachUsedSlot;
using teaching::IsShown;
using teaching::Paint;
using teaching::SlotField;
using teaching::SlotOf;

// Lives for one click only, so legend_ starts at 0 each time; whatever must last until the next
// click is written through vars_.
class Breakdown {
 public:
  explicit Breakdown(Session& s) : screen_(s.screen), cells_(s.board.cells), vars_(s.vars) {}

  void Click();

 private:
  void Repaint();
  void PatternCells(int type, bool one_slot, int k);
  void PatternCellsOfSlot(int k);
  // Shown candidates of the cells' own digits in the field's slot k.
  void MarkOwnDigits(SlotField field, int k, Rgb text, Rgb background);

  BoardScreen& screen_;
  const CellTable& cells_;
  RunVariables& vars_;
  int legend_ = 0;  // the last digit coloured as pattern
};

void Breakdown::Click() {
  Repaint();
  // With slot 1 unused there is no finding to show; the click has then only reset the colours, and
  // the counters keep their values.
  if (!teaching::SlotUsed(cells_, SlotField::kFinding, 1)) return;
  const int type = vars_.last_display_type;
  const int k = vars_.zc12;
  // k is the slot before any advance below. A slot number without a finding selects the view of
  // all slots: with three findings the clicks show 1, 2, 3, and then zc12 is 4, which shows all
  // and returns to 1.
  const bool one_slot = k >= 1 && k <= 9 && teaching::SlotUsed(cells_, SlotField::kFinding, k);

  PatternCells(type, one_slot, k);
  // For types up to this bound neither the own digits are marked nor the counters moved, so
  // repeated clicks show the same slot.
  if (type > kDisplayLegendAbove) {
    if (one_slot) {
      // The explanation is painted before the finding, so a candidate that belongs to both ends
      // orange on yellow. The clamp keeps the slot index within 1 to 9 whatever zc13 holds.
      MarkOwnDigits(SlotField::kExplanation, std::clamp(vars_.zc13, 1, 9), colour::kRed,
                    colour::kPink);
      vars_.zc13 = std::min(vars_.zc13 + 1, 9);
      MarkOwnDigits(SlotField::kFinding, k, colour::kOrange, colour::kYellow);
      if (vars_.zc12 < 9) vars_.zc12 += 1;
    } else {
      vars_.zc13 = 1;
      ForEachUsedSlot(cells_, SlotField::kExplanation, [&](int j) {
        MarkOwnDigits(SlotField::kExplanation, j, colour::kRed, colour::kPink);
      });
      vars_.zc12 = 1;
      ForEachUsedSlot(cells_, SlotField::kFinding, [&](int j) {
        MarkOwnDigits(SlotField::kFinding, j, colour::kOrange, colour::kYellow);
      });
    }
  }
  // Stays 0 when no shown candidate was lit as pattern, and the captions are then left as they
  // were.
  if (legend_ != 0) {
    for (int swatch : {102, 104, 8}) screen_.Label(swatch).caption = DigitText(legend_);
  }
}

// Every shown candidate of the empty cells back to blue on white.
void Breakdown::Repaint() {
  for (int n = 1; n <= 81; ++n) {
    const CellRecord& r = cells_.Record(n);
    // Cells with a nonzero c[0] are passed over. Labels are addressed by the cell code in a[0],
    // not by the record number n.
    if (r.c[0] != 0) continue;
    for (int d = 1; d <= 9; ++d) {
      Control& c = screen_.Candidate(r.a[0], d);
      if (IsShown(c)) Paint(c, colour::kBlue, colour::kWhite);
    }
  }
}

void Breakdown::PatternCells(int type, bool one_slot, int k) {
  if (type == kDisplayCells) {
    if (one_slot) {
      PatternCellsOfSlot(k);
      return;
    }
    // Here the digits in f[j] only lead to the pattern cells listed in d[d]; all shown candidates
    // of those cells are lit, not just d. Only the background changes, as Repaint has already made
    // the text blue.
    ForEachUsedSlot(cells_, SlotField::kFinding, [&](int j) {
      ForEachCellWithSlot(cells_, SlotField::kFinding, j, [&](const CellRecord& v) {
        ForEachDigit(v.f[j].view(), [&](int d) {
          ForEachPatternCell(v.d[d].view(), [&](int r) {
            for (int u = 1; u <= 9; ++u) {
              Control& c = screen_.Candidate(r, u);
              if (!IsShown(c)) continue;
              c.background = colour::kLightBlue;
              legend_ = u;
            }
          });
        });
      });
    });
    return;
  }
  if (type != kDisplayDigits) return;
  // Pattern digits: of one slot only its first cell's pattern, else every slot's.
  auto light = [&](const CellRecord& v, int j) {
    ForEachDigit(v.f[j].view(), [&](int d) {
      ForEachPatternCell(v.d[d].view(), [&](int r) {
        Control& c = screen_.Candidate(r, d);
        if (!IsShown(c)) return;
        c.background = colour::kLightBlue;
        legend_ = d;
      });
    });
  };
  if (one_slot) {
    // The return keeps the other slots dark; if no first cell is found, control falls through to
    // the loop over every slot.
    if (const CellRecord* first = FirstCellWithSlot(cells_, SlotField::kFinding, k)) {
      light(*first, k);
      return;
    }
  }
  ForEachUsedSlot(cells_, SlotField::kFinding, [&](int j) {
    ForEachCellWithSlot(cells_, SlotField::kFinding, j, [&](const CellRecord& v) { light(v, j); });
  });
}

// Every candidate of the slot's pattern cells, in blue on light blue. A digit that a changed
// cell no longer holds is also written white in the slot's first cell.
void Breakdown::PatternCellsOfSlot(int k) {
  const CellRecord* first = FirstCellWithSlot(cells_, SlotField::kFinding, k);
  ForEachCellWithSlot(cells_, SlotField::kFinding, k, [&](const CellRecord& v) {
    ForEachDigit(v.f[k].view(), [&](int d) {
      ForEachPatternCell(v.d[d].view(), [&](int r) {
        for (int u = 1; u <= 9; ++u) {
          Control& c = screen_.Candidate(r, u);
          if (!IsShown(c)) continue;
          Paint(c, colour::kBlue, colour::kLightBlue);
          legend_ = u;
          // Only the text colour of the first cell's label changes, without asking whether it is
          // shown. MarkOwnDigits runs later and may paint over it.
          if (v.a[u] == 1) screen_.Candidate(first->a[0], u).text = colour::kWhite;
        }
      });
    });
  });
}

// Colours digits in the cell that carries the slot, unlike the pattern routines, which follow d[d]
// to other cells. A slot no cell uses paints nothing, and legend_ is not touched.
void Breakdown::MarkOwnDigits(SlotField field, int k, Rgb text, Rgb background) {
  ForEachCellWithSlot(cells_, field, k, [&](const CellRecord& r) {
    ForEachDigit(SlotOf(r, field, k).view(), [&](int d) {
      Control& c = screen_.Candidate(r.a[0], d);
      if (IsShown(c)) Paint(c, text, background);
    });
  });
}

}  // namespace

void TechniqueBreakdown(Session& s) { Breakdown(s).Click(); }

}  // namespace shudu
