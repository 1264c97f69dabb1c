#include "teaching/finding_display.h"

#include "teaching/board_marks.h"
#include "teaching/teaching_texts.h"

namespace shudu {

namespace {

using teaching::DigitText;
using teaching::FirstCellWithSlot;
using teaching::ForEachCellWithSlot;
using teaching::ForEachDigit;
using teaching::ForEachPatternCell;
using teaching::ForEachUsedSlot;
using teaching::IsShown;
using teaching::SlotField;
using teaching::SlotOf;

// The first cell of each used slot shows its placed digit; the diagonal it lies on shows where
// else that digit was ruled out.
void ShowDiagonalPlacements(BoardScreen& screen, const CellTable& cells) {
  ForEachUsedSlot(cells, SlotField::kFinding, [&](int k) {
    const CellRecord* first = FirstCellWithSlot(cells, SlotField::kFinding, k);
    const int u = first->c[0];
    Control& label = screen.Cell(first->a[0]);
    label.caption = DigitText(u);
    label.text = colour::kMagenta;
    label.opaque = true;
    if (u < 1 || u > 9) return;
    const bool main = first->c[4] == 1;
    for (int n = 1; n <= 81; ++n) {
      const CellRecord& r = cells.Record(n);
      if (r.c[0] != 0 || (main ? r.c[4] != 1 : r.c[5] != 2)) continue;
      screen.Candidate(r.a[0], u).background = colour::kYellow;
    }
  });
}

// Techniques shown this way name one cell in the d-field: its digit turns blue.
void ShowOneCellPatterns(BoardScreen& screen, const CellTable& cells) {
  ForEachCellWithSlot(cells, SlotField::kFinding, 1, [&](const CellRecord& r) {
    ForEachDigit(r.f[1].view(), [&](int d) {
      ForEachPatternCell(r.d[d].view(), [&](int code) { screen.Cell(code).text = colour::kBlue; });
    });
  });
}

// Every shown candidate of every pattern cell gets the pattern ground.
void ShowPatternCells(BoardScreen& screen, const CellTable& cells) {
  ForEachUsedSlot(cells, SlotField::kFinding, [&](int k) {
    ForEachCellWithSlot(cells, SlotField::kFinding, k, [&](const CellRecord& v) {
      ForEachDigit(v.f[k].view(), [&](int d) {
        ForEachPatternCell(v.d[d].view(), [&](int code) {
          for (int u = 1; u <= 9; ++u) {
            Control& c = screen.Candidate(code, u);
            if (IsShown(c)) c.background = colour::kLightBlue;
          }
        });
      });
    });
  });
}

// Only the digit itself is lit in each pattern cell, for the finding fields and then for the
// explanation fields.
void ShowPatternDigits(BoardScreen& screen, const CellTable& cells) {
  for (SlotField field : {SlotField::kFinding, SlotField::kExplanation}) {
    ForEachUsedSlot(cells, field, [&](int k) {
      ForEachCellWithSlot(cells, field, k, [&](const CellRecord& v) {
        ForEachDigit(SlotOf(v, field, k).view(), [&](int d) {
          ForEachPatternCell(v.d[d].view(), [&](int code) {
            Control& c = screen.Candidate(code, d);
            if (IsShown(c)) c.background = colour::kLightBlue;
          });
        });
      });
    });
  }
}

// Colours the shown candidates named by the field in their own cells; returns the last digit
// coloured (0: none).
int MarkOwnDigits(BoardScreen& screen, const CellTable& cells, SlotField field, Rgb text,
                  Rgb background) {
  int last = 0;
  ForEachUsedSlot(cells, field, [&](int k) {
    ForEachCellWithSlot(cells, field, k, [&](const CellRecord& r) {
      ForEachDigit(SlotOf(r, field, k).view(), [&](int d) {
        Control& c = screen.Candidate(r.a[0], d);
        if (!IsShown(c)) return;
        teaching::Paint(c, text, background);
        last = d;
      });
    });
  });
  return last;
}

}  // namespace

int ShowFinding(BoardScreen& screen, const CellTable& cells, int display_type) {
  namespace text = teaching_text;
  if (display_type == kDisplayDiagonal) {
    ShowDiagonalPlacements(screen, cells);
    return 0;
  }
  if (display_type == kDisplayOneCell) ShowOneCellPatterns(screen, cells);
  if (display_type == kDisplayCells) ShowPatternCells(screen, cells);
  if (display_type == kDisplayDigits) ShowPatternDigits(screen, cells);
  if (display_type <= kDisplayMarksAbove) return display_type;

  const int explained =
      MarkOwnDigits(screen, cells, SlotField::kExplanation, colour::kRed, colour::kPink);
  const int removed =
      MarkOwnDigits(screen, cells, SlotField::kFinding, colour::kOrange, colour::kYellow);
  if (display_type <= kDisplayLegendAbove) return display_type;

  screen.Label(103).caption = text::kTitleGiven;
  screen.Label(105).caption = text::kTitleRemoved;
  // A swatch with no digit to show is not in use.
  if (removed != 0) {
    teaching::ShowSwatch(screen.Label(102), removed, colour::kSkyBlue, colour::kLightBlue);
    teaching::ShowSwatch(screen.Label(104), removed, colour::kOrange, colour::kYellow);
  } else {
    teaching::ClearSwatch(screen.Label(102));
    teaching::ClearSwatch(screen.Label(104));
  }
  if (teaching::SlotUsed(cells, SlotField::kExplanation, 1) && explained != 0) {
    teaching::ShowSwatch(screen.Label(8), explained, colour::kRed, colour::kPink);
  } else {
    teaching::ClearSwatch(screen.Label(8));
  }
  return display_type;
}

}  // namespace shudu
