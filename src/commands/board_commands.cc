/*
 * Carries out button presses, entry-box events and timer ticks on one shared Session: its cell
 * table, catalogue and library, and the control values in s.screen. Restart rebuilds the board
 * from the marked library record; quick solve works on the loaded board and reports through an
 * observer that writes to the same screen. Solving, catalogue changes and exit also save the
 * tables concerned. In Restart the button states of the event are applied before the Disable
 * calls, which then switch off what this puzzle does not allow.
 */
#include "commands/board_commands.h"

#include "commands/common.h"
#include "commands/library_commands.h"
#include "engine/base_programs.h"
#include "solver/catalogue_table.h"

namespace shudu {

namespace {

// Holds for 0 to 9 only, since exactly one character is made: 7 gives "7", but 10 would give ":".
std::string DigitText(int d) { return std::string(1, static_cast<char>('0' + d)); }

// Paints what quick solve shows onto the board screen.
class ScreenObserver : public SolveObserver {
 public:
  // Only references are kept, so the screen and the callback must outlive the observer.
  ScreenObserver(BoardScreen& screen, const std::function<void()>& show_now)
      : screen_(screen), show_now_(show_now) {}

  void ShowPanel(std::string_view line1, std::string_view line2, PanelColour c) override {
    ShowMessage(screen_, std::string(line1), std::string(line2), Rgb{c.r, c.g, c.b});
    // The callback is optional, and calling an empty std::function would throw.
    if (show_now_) show_now_();
  }
  void ShowLabel(InfoLabel label, std::string_view text) override {
    screen_.Label(static_cast<int>(label)).caption = std::string(text);
  }
  void ShowPlacedDigit(int code, int digit) override {
    Control& cell = screen_.Cell(code);
    cell.caption = DigitText(digit);
    cell.opaque = true;
    cell.background = colour::kWhite;
  }
  void MarkNoCandidates(int code) override {
    Control& cell = screen_.Cell(code);
    cell.opaque = true;
    cell.background = colour::kYellow;
  }
  void Repaint(const CellTable& cells) override {
    ShowCandidates(screen_, cells);
    ShowPlacedDigits(screen_, cells);
  }
  void SetButtonEnabled(int command, bool enabled) override {
    screen_.Button(command).enabled = enabled;
  }

 private:
  BoardScreen& screen_;
  const std::function<void()>& show_now_;
};

}  // namespace

void Restart(Session& s) {
  s.vars.zc14 = s.vars.zc15 = s.vars.zc16 = 0;
  HideMessage(s.screen);
  ShowLibraryHeader(s.screen, MarkedHeader(s));
  LoadMarkedPuzzle(s);
  ClearTechniqueLine(s.screen);
  ShowLibraryPuzzle(s.screen, s.board.cells);
  // Stays 0 while the givens are propagated; the count of placed cells goes in afterwards.
  s.vars.zc17 = 0;
  s.vars.zc16 = 1;
  CellTable& cells = s.board.cells;
  cells.Reopen();
  const int placed = CountPlaced(cells);
  if (placed > 0) {
    for (int n = 1; n <= 81; ++n) {
      // Propagate is given no cell and works from the current record, so the table has to stand on
      // the placed cell first.
      cells.GoToRecord(n);
      if (cells.Cur().c[0] > 0) Propagate(cells);
    }
    cells.SetAll([](CellRecord& r) { r.f[1].Clear(); });
    for (int n = 1; n <= 81; ++n) {
      CellRecord& r = cells.Record(n);
      if (r.c[0] > 0) {
        r.b[1] = 3;
        continue;
      }
      for (int d = 1; d <= 9; ++d) {
        Control& c = s.screen.Candidate(r.a[0], d);
        // a[0] is the cell's code and a[d] == 1 means d is ruled out: with a[4] == 1 the fourth
        // candidate turns blank, while the others show their digit.
        c.caption = r.a[d] == 1 ? " " : DigitText(d);
        c.text = colour::kBlue;
        c.background = colour::kWhite;
      }
    }
  }
  s.vars.zc17 = placed;
  s.screen.Label(30).caption = TwoCharacters(placed);
  s.catalogue.ClearUseMarks();
  ApplyButtonStates(s.screen, ButtonEvent::kRestart);
  // Without a marked puzzle (an empty library) there is nothing to solve or teach.
  DisableWithoutPuzzle(s);
  // Must follow ApplyButtonStates, which could otherwise enable solving again for a puzzle that
  // breaks the rules.
  DisableWhenInvalid(s);
  s.selected = SelectedTable::kLibrary;
}

void ShowStartPuzzle(Session& s) {
  if (MarkedRecord(s)) Restart(s);
}

SolveOutcome QuickSolveCommand(Session& s, const std::function<void()>& show_now) {
  ScreenObserver observer(s.screen, show_now);
  s.selected = SelectedTable::kCellTable;
  SolveOutcome out = QuickSolve(s.board, s.catalogue, s.registry, s.vars, observer);
  // Saves the library itself and does nothing without a marked record, so only the catalogue and
  // the cells remain to be saved here.
  WriteSolveResult(s, out.level, out.hardest, out.grade, out.placed);
  s.SaveCatalogue();  // use counts persist
  s.SaveCells();
  return out;
}

void EditCatalogue(Session& s, GridDialog& grid) {
  HideMessage(s.screen);
  DbfTable table = CatalogueToTable(s.catalogue);
  grid.Show(table, {"序", "技巧级别", "页数", "技巧名", "英文名", "关", "用", "难度", "使用数"}, 0);
  CatalogueRead edited = CatalogueFromTable(table, "表4");
  // The grid worked on a table copy; if that does not read back as a catalogue, the previous one
  // stays and is what gets rewritten and saved.
  if (edited.catalogue) s.catalogue = std::move(*edited.catalogue);
  s.catalogue.Rewrite();
  s.SaveCatalogue();
  s.selected = SelectedTable::kCatalogue;
}

void SwitchCatalogueOrder(Session& s) {
  HideMessage(s.screen);
  // The button's caption serves as state: it tells SwitchOrder which order is asked for. Without a
  // result, captions and file stay unchanged.
  std::optional<OrderCaptions> captions = SwitchOrder(s.catalogue, s.screen.Button(18).caption);
  if (!captions) return;
  s.screen.Button(17).caption = captions->command17;
  s.screen.Button(18).caption = captions->command18;
  s.SaveCatalogue();
  s.selected = SelectedTable::kCatalogue;
}

void ShowNotes(Session& s) { s.screen.form5.visible = true; }
void HideNotes(Session& s) { s.screen.form5.visible = false; }

void CloseMessage(Session& s) {
  s.screen.form2.label2.caption.clear();
  s.selected = SelectedTable::kEntryGrid;
  s.screen.form2.visible = false;
}

// A result of 0 means an empty cell, or that the boxes are bound to the library and no record is
// marked.
int EntryValue(const Session& s, int n) {
  const int code = CodeOfEntry(n);
  if (s.screen.binding == EntryBinding::kEntryGrid) return s.entry.Value(code);
  std::optional<int> r = s.library.Marked();
  if (!r) return 0;
  return static_cast<int>(s.library.table().Number(*r, CellFieldName(code)));
}

void EntryLeft(Session& s, int n) {
  const int v = EntryValue(s, n);
  Control& cell = s.screen.Cell(CodeOfEntry(n));
  if (v == 0) {
    cell.caption.clear();
    cell.background = colour::kWhite;
  } else {
    // The remainder keeps the caption to one character if a library field holds more: 12 shows as
    // 2.
    cell.caption = DigitText(v % 10);
    cell.background = colour::kGrey;
  }
  // Seven rows of nine make 63 boxes, so box 64 is the first of row 8.
  if (n >= 64) ApplyButtonStates(s.screen, ButtonEvent::kLowerEntryLeft);
}

void Exit(Session& s) {
  s.entry.Clear();
  s.SaveEntry();
  s.SaveCells();
}

void SplashTick(Session& s) {
  Splash& splash = s.screen.splash;
  if (!splash.visible || splash.height <= 80) return;
  splash.interval_ms = 50;
  splash.height -= 20;
  splash.width -= 30;
  // From a height of 120, one tick gives 100, which is still visible, and the next gives 80, which
  // hides the picture; later ticks return at the top.
  if (splash.height < 100) splash.visible = false;
}

void SplashClick(Session& s) { s.screen.splash.visible = false; }

}  // namespace shudu
