/*
 * Handles typing, pasting, saving, correcting and copying puzzles through the 81 entry boxes. The
 * binding in s.screen decides which table a digit goes to: the entry grid for a new puzzle, or the
 * marked library record. A new puzzle passes from ClearEntry through EditEntry or PasteEntry to
 * SavePuzzle, which checks it before it joins the library. A correction is written into the
 * library at once and checked only when modification is closed.
 */
#include "commands/entry_commands.h"

#include "commands/common.h"
#include "commands/library_commands.h"
#include "library/puzzle_check.h"

namespace shudu {

namespace {

// These captions are state as well as text: InModification compares button 10 with kCloseCaption,
// so the two must differ and other code must not reword that button.
constexpr char kOpenCaption[] = "打开修改";
constexpr char kCloseCaption[] = "关闭修改";

void SetAllEntries(BoardScreen& screen, bool writable) {
  for (int n = 1; n <= 81; ++n) {
    screen.Entry(n).enabled = writable;
    screen.Entry(n).read_only = !writable;
  }
}

bool InEntryMode(const BoardScreen& screen) {
  // One box can speak for all, because SetAllEntries gives the 81 boxes the same state.
  const Control& box = screen.Entry(1);
  return screen.binding == EntryBinding::kEntryGrid && box.enabled && !box.read_only;
}

void OpenModification(Session& s) {
  const std::optional<int> r = MarkedRecord(s);
  if (!r) return;
  BoardScreen& screen = s.screen;
  screen.Button(10).caption = kCloseCaption;
  screen.Label(3).caption = "数字键盘输入";
  SetAllEntries(screen, true);
  ApplyButtonStates(screen, ButtonEvent::kOpenModification);
  s.library.table().SetNumber(*r, "已知数", s.library.CountGivens(*r));
  s.SaveLibrary();
}

void CloseModification(Session& s) {
  BoardScreen& screen = s.screen;
  screen.Button(10).caption = kOpenCaption;
  screen.Label(3).caption = "输入错误修改";
  SetAllEntries(screen, false);
  // EditEntry changed only the library record, so the cell table still holds the old digits until
  // this load.
  LoadMarkedPuzzle(s);
  ClearTechniqueLine(screen);
  ShowLibraryPuzzle(screen, s.board.cells, /*rebind=*/false);
  ApplyButtonStates(screen, ButtonEvent::kCloseModification);
  DisableWithoutPuzzle(s);
  s.selected = SelectedTable::kEntryGrid;
  // The correction is already in the library; one that breaks the rules or the uniqueness is
  // told, and nothing may solve the puzzle until it is corrected again.
  DisableWhenInvalid(s);
}

}  // namespace

void ClearEntry(Session& s) {
  HideMessage(s.screen);
  s.entry.Clear();
  s.SaveEntry();
  // Without this, boxes locked by an earlier command would make EditEntry and PasteEntry refuse
  // all input.
  SetAllEntries(s.screen, true);
  ClearBoard(s.screen);
  ClearTechniqueLine(s.screen);
  ApplyButtonStates(s.screen, ButtonEvent::kClear);
  s.selected = SelectedTable::kEntryGrid;
}

bool SavePuzzle(Session& s) {
  s.vars.zc14 = 0;
  s.vars.zc15 = 0;
  s.vars.zc16 = 1;
  s.vars.zc17 = 1;
  const int n = s.entry.CountGivens();
  bool saved = false;
  std::string refusal;
  // The check runs only with enough givens: 13 get the message about too few, 14 go on to be
  // checked.
  if (n >= kMinGivens) refusal = RefusalText(CheckPuzzle(s.entry.Values()));
  if (n < kMinGivens) {
    ShowMessage(s.screen, "    对不起,已知数太少，算不出来,", "不能保存。", colour::kBlue);
  } else if (!refusal.empty()) {
    ShowMessage(s.screen, refusal, "", colour::kBlue);
  } else {
    PuzzleLibrary& library = s.library;
    // Has to come before the visible records are listed, since removing records can change which
    // one is last and so the new number.
    library.RemoveBlankRecords();
    library.SetMark(std::nullopt);
    const std::vector<int> rows = library.table().VisibleRecords();
    const int number = NextPuzzleNumber(rows.empty() ? 0 : library.Number(rows.back()));
    DbfTable& t = library.table();
    const int r = library.Append();
    t.SetText(r, "aa1", "*");
    t.SetNumber(r, "编号", number);
    t.SetNumber(r, "已知数", n);
    t.SetNumber(r, "完成数", n);
    // The header is read from the marked record, so the mark, number and counts must be written by
    // now.
    ShowLibraryHeader(s.screen, MarkedHeader(s));
    for (int code = 11; code <= 99; ++code) {
      t.SetNumber(r, CellFieldName(code), s.entry.Value(code));
    }
    LoadMarkedPuzzle(s);
    ClearTechniqueLine(s.screen);
    ShowLibraryPuzzle(s.screen, s.board.cells);
    // The typed puzzle stays in the entry grid until the library holding it is on disk; a
    // failed write leaves its own message up.
    if (s.SaveLibrary()) {
      s.entry.Clear();
      s.SaveEntry();
      ShowMessage(
          s.screen,
          "    " + s.screen.Label(1).caption + "题已保存，编号" + std::to_string(number) + "，",
          "点击[解题教学]可逐步解题。", colour::kSuccess);
    }
    // Set even when the file write failed: the record is in the library and loaded, so the buttons
    // may act on it.
    saved = true;
  }
  ApplyButtonStates(s.screen, ButtonEvent::kSave);
  DisableWithoutPuzzle(s);
  // A refused entry is still on the board: solving or teaching now would work on the previous
  // puzzle under it.
  if (!saved) DisableSolving(s.screen);
  return saved;
}

bool InModification(const Session& s) { return s.screen.Button(10).caption == kCloseCaption; }

void ToggleModification(Session& s) {
  if (InModification(s)) {
    CloseModification(s);
  } else {
    OpenModification(s);
  }
}

bool EditEntry(Session& s, int n, int value) {
  // Tested first, so that Entry(n) is never asked for a box outside 1 to 81.
  if (n < 1 || n > 81 || value < 0 || value > 9) return false;
  const Control& box = s.screen.Entry(n);
  if (!box.enabled || box.read_only) return false;
  const int code = CodeOfEntry(n);
  if (s.screen.binding == EntryBinding::kEntryGrid) {
    s.entry.SetValue(code, value);
    s.SaveEntry();
    return true;
  }
  const std::optional<int> r = MarkedRecord(s);
  if (!r) return false;
  // Changes the stored puzzle itself, with a save for each digit; the board follows when
  // modification is closed.
  s.library.table().SetNumber(*r, CellFieldName(code), value);
  s.SaveLibrary();
  return true;
}

bool ParsePuzzleText(std::string_view text, PuzzleValues& values) {
  int cells = 0;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    int digit = 0;
    if (c >= '1' && c <= '9') {
      digit = c - '0';
    } else if (c != '0' && c != '.') {
      return false;
    }
    // Stops an 82nd cell before it is written past the end of the array.
    if (cells == 81) return false;
    values[cells++] = digit;
  }
  // Too few cells fail as well, for example 80. After a false result the array may be partly
  // filled and must not be used.
  return cells == 81;
}

bool PasteEntry(Session& s, std::string_view text) {
  if (!InEntryMode(s.screen)) return false;
  PuzzleValues values{};
  // Parsing goes into a local array, so refused text leaves the grid and labels untouched.
  if (!ParsePuzzleText(text, values)) return false;
  for (int n = 1; n <= 81; ++n) {
    const int code = CodeOfEntry(n);
    // Boxes count from 1 and the array from 0: box 10 takes values[9].
    s.entry.SetValue(code, values[n - 1]);
    // As if each box had been typed into and left.
    Control& label = s.screen.Cell(code);
    if (values[n - 1] == 0) {
      label.caption.clear();
      label.background = colour::kWhite;
    } else {
      label.caption = std::string(1, static_cast<char>('0' + values[n - 1]));
      label.background = colour::kGrey;
    }
  }
  // Saved once after the loop instead of once for each box.
  s.SaveEntry();
  // A paste also fills rows 8 and 9, so it raises the event that leaving one of their boxes does.
  ApplyButtonStates(s.screen, ButtonEvent::kLowerEntryLeft);
  return true;
}

std::string CopyPuzzle(const Session& s) {
  PuzzleValues values{};
  if (s.screen.binding == EntryBinding::kEntryGrid) {
    values = s.entry.Values();
  } else {
    const std::optional<int> r = MarkedRecord(s);
    if (!r) return {};
    values = s.library.Values(*r);
  }
  // A value that is no digit cannot be copied as one: nothing is copied.
  if (CheckPuzzle(values).problem == PuzzleCheck::Problem::kBadValue) return {};
  std::string text(81, '0');
  // Adding to '0' gives a digit only for 0 to 9, which the check above has ensured.
  for (int i = 0; i < 81; ++i) text[i] = static_cast<char>('0' + values[i]);
  return text;
}

}  // namespace shudu
