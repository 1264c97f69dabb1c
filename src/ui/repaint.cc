/*
 * Writes cell-table records into the captions, colours and flags of the screen model. The board
 * routines walk records 1 to 81 through one helper that pairs each record number with its cell
 * code: cell and candidate labels are reached by code, entry boxes by record number. The repaints
 * overlay one another, since each sets just some properties of its labels and leaves the rest as
 * the previous call left them, so the order of calls shows in the result.
 */
#include "ui/repaint.h"

namespace shudu {

namespace {

std::string DigitText(int d) { return std::string(1, static_cast<char>('0' + d)); }

template <class F>
void ForEachCode(F&& f) {
  for (int n = 1; n <= 81; ++n) f(CodeOfRecord(n), n);
}

}  // namespace

void ResetCandidates(BoardScreen& screen) {
  ForEachCode([&](int code, int) {
    for (int d = 1; d <= 9; ++d) {
      Control& c = screen.Candidate(code, d);
      c.caption = DigitText(d);
      c.text = colour::kBlue;
      c.background = colour::kWhite;
    }
  });
}

void ShowLibraryPuzzle(BoardScreen& screen, const CellTable& cells, bool rebind) {
  ForEachCode([&](int code, int n) {
    const CellRecord& r = cells.Record(n);
    Control& label = screen.Cell(code);
    if (r.c[0] > 0) {
      label.caption = DigitText(r.c[0]);
      label.text = colour::kBlack;
      label.background = colour::kGrey;
      label.opaque = true;
    } else {
      // The text colour is left alone here, as an empty caption shows no digit.
      label.caption.clear();
      label.background = colour::kWhite;
      label.opaque = false;
    }
  });
  if (rebind) {
    screen.binding = EntryBinding::kLibrary;
    for (int n = 1; n <= 81; ++n) screen.Entry(n).read_only = true;
  }
}

void ShowCandidates(BoardScreen& screen, const CellTable& cells) {
  ForEachCode([&](int code, int n) {
    const CellRecord& r = cells.Record(n);
    // Candidate labels of a placed cell keep their last caption and colours; ResetCandidates is
    // the routine that repaints those too.
    if (r.c[0] != 0) return;
    for (int d = 1; d <= 9; ++d) {
      Control& c = screen.Candidate(code, d);
      // A flag of 1 marks an eliminated digit: a[5] == 1 gives a blank, a[5] == 0 gives "5".
      c.caption = r.a[d] == 1 ? " " : DigitText(d);
      c.text = colour::kBlue;
      c.background = colour::kWhite;
    }
  });
}

void ShowPlacedDigits(BoardScreen& screen, const CellTable& cells) {
  ForEachCode([&](int code, int n) {
    const CellRecord& r = cells.Record(n);
    if (r.c[0] == 0) return;
    // The background is not touched, so a given painted by ShowLibraryPuzzle stays grey.
    Control& label = screen.Cell(code);
    label.caption = DigitText(r.c[0]);
    label.text = colour::kBlack;
    label.opaque = true;
  });
}

void ShowLibraryHeader(BoardScreen& screen, const LibraryHeader& header) {
  screen.Label(9).caption = "编号";
  screen.Label(20).caption = "完成数";
  screen.Label(40).caption = "难度";
  screen.Label(60).caption = "最高技巧";
  screen.Label(10).caption = header.number;
  screen.Label(30).caption = TwoCharacters(header.placed);
  screen.Label(50).caption = header.grade;
  screen.Label(70).caption = header.technique;
}

void ClearBoard(BoardScreen& screen) {
  ForEachCode([&](int code, int) {
    Control& label = screen.Cell(code);
    label.caption.clear();
    label.text = colour::kBlack;
    label.opaque = true;
    label.background = colour::kWhite;
  });
  screen.binding = EntryBinding::kEntryGrid;
  for (int n = 1; n <= 81; ++n) screen.Entry(n).read_only = false;
  ResetCandidates(screen);
  for (int info : {9, 10, 20, 30, 40, 50, 60, 70}) screen.Label(info).caption.clear();
}

void ShowMessage(BoardScreen& screen, const std::string& line1, Rgb colour1,
                 const std::string& line2, Rgb colour2) {
  screen.form2.label1.caption = line1;
  screen.form2.label1.text = colour1;
  screen.form2.label2.caption = line2;
  screen.form2.label2.text = colour2;
  screen.form2.visible = true;
}

void ClearTechniqueLine(BoardScreen& screen) {
  // Built once, on the first call, and then kept as the pattern. Whole controls are copied from
  // it, so colours and flags return to their first state along with the captions.
  static const BoardScreen kDesign;
  for (int label : {100, 101, 6, 102, 103, 104, 105, 8}) {
    screen.Label(label) = kDesign.Label(label);
  }
}

}  // namespace shudu
