#ifndef SHUDU_COMMANDS_ENTRY_COMMANDS_H_
#define SHUDU_COMMANDS_ENTRY_COMMANDS_H_

#include <string>
#include <string_view>

#include "session/session.h"

namespace shudu {

// Fewer givens than this and a typed puzzle is not saved.
inline constexpr int kMinGivens = 14;

// Command3 "清  空": empties the entry grid and the board for typing a new puzzle.
void ClearEntry(Session& s);

// Command1 "保  存 ": saves the entry grid as a new library puzzle (at least kMinGivens givens),
// numbered after the last record (after 999 comes 100), marked and loaded. Returns whether the
// puzzle went into the library; a failed file write is reported in the message panel, and the
// entry grid then keeps the typed puzzle.
bool SavePuzzle(Session& s);

// Command10: "打开修改" lets the entry boxes edit the marked record's digits in place (its
// 已知数 is counted first); "关闭修改" loads the corrected record.
void ToggleModification(Session& s);
bool InModification(const Session& s);

// The user typed `value` into entry box Text<n>: written into the bound table's field at once.
// Refused (false) unless the box is enabled and writable and the value one digit 0 … 9.
bool EditEntry(Session& s, int n, int value);

// Pasted text while the boxes edit the entry grid: 81 cells ('1'-'9', '0' or '.' for empty;
// blanks and line breaks between them are ignored) fill the grid and the cell labels. Returns
// whether it took the text.
bool PasteEntry(Session& s, std::string_view text);

// The puzzle the entry boxes show, as 81 characters ('0' for empty): the entry grid while
// typing, otherwise the marked library record. Empty when no puzzle is marked.
std::string CopyPuzzle(const Session& s);

// The 81 digits of a text as PasteEntry reads it; false when it is not one puzzle.
bool ParsePuzzleText(std::string_view text, PuzzleValues& values);

}  // namespace shudu

#endif  // SHUDU_COMMANDS_ENTRY_COMMANDS_H_
