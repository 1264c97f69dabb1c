#ifndef SHUDU_ENGINE_SKIP_MEMO_H_
#define SHUDU_ENGINE_SKIP_MEMO_H_

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

#include "engine/cell_table.h"

namespace shudu {

// Where one digit stands on the board: the cells whose flag a<d> is 0 and the cells that hold
// d, as 81 bits (bit r of word r / 64 for the 0-based record r). On a clean table (every flag 0
// or 1, b0 their sum, every placed cell with all nine set) this fixes a<d> and "holds d" on every
// cell, and whether a cell allows d.
struct DigitLayout {
  std::array<uint64_t, 2> open{};
  std::array<uint64_t, 2> placed{};
  friend bool operator==(const DigitLayout&, const DigitLayout&) = default;
};

// The nine layouts of a cell table read in one pass; ok is false when the table is not clean,
// and then nothing may be skipped or remembered on it.
struct BoardLayouts {
  explicit BoardLayouts(const CellTable& cells);
  explicit BoardLayouts(const BoardBits& bits);
  bool ok = true;
  std::array<DigitLayout, 10> digit{};  // digit[d], d = 1 … 9
};

// What the programs that treat one digit (or one unit) at a time remember of their fruitless
// runs during one solve: per program and digit the layout on which the digit was searched and
// gave nothing. A program finds nothing again on a digit whose layout is the same, whatever
// else changed, so it may pass that digit over. The layout itself is the key, so an entry stays
// exact when a caller puts back an earlier state of the table (the last resort's nested solves).
//
// The drivers own one per solve and hang it on the board (Board::skip_memo); a board without
// one runs every program in full.
class SkipMemo {
 public:
  // The programs that pass digits over (by number), and those that pass units over.
  static constexpr int kDigitPrograms[] = {14, 17, 18, 24, 31, 32, 33, 47, 48, 49, 50, 51, 52, 53,
                                           58, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82};
  static constexpr int kUnitPrograms[] = {15, 16};

  struct DigitEntry {
    bool fruitless = false;
    DigitLayout layout;
  };
  struct UnitEntry {
    bool fruitless = false;
    std::array<uint16_t, 9> cells{};
  };

  // Null for a program that is not listed above.
  DigitEntry* digit(int program, int d) {
    const int slot = Slot(program, kDigitPrograms);
    return slot < 0 ? nullptr : &digits_[slot][d];
  }
  UnitEntry* unit(int program, int t, int u) {
    const int slot = Slot(program, kUnitPrograms);
    return slot < 0 ? nullptr : &units_[slot][t][u];
  }

  // Runs in which at least one digit or unit was passed over (the Debug builds' exactness check
  // reruns those in full beside).
  uint64_t skipping_runs = 0;

 private:
  template <size_t n>
  static constexpr int Slot(int program, const int (&programs)[n]) {
    for (size_t i = 0; i < n; ++i) {
      if (programs[i] == program) return static_cast<int>(i);
    }
    return -1;
  }
  std::array<std::array<DigitEntry, 10>, std::size(kDigitPrograms)> digits_{};
  std::array<std::array<std::array<UnitEntry, 10>, 4>, std::size(kUnitPrograms)> units_{};
};

// One run of a program that searches digit by digit, with the board's memo: which digits to
// pass over, and at the end of a complete run the digits to remember as fruitless. The program
// must search each digit on its own: read only that digit's layout and its own scratch marks,
// remove only that digit while searching it, write nothing else that stays, and carry nothing
// from one digit to the next that a fruitless digit would change.
class DigitSkips {
 public:
  DigitSkips(Board& board, int program);
  bool Skip(int d) const { return (skip_ >> d) & 1u; }
  // At the end of a run that searched every digit not passed over: a searched digit whose
  // layout the run left as it was gave nothing, and is remembered with that layout.
  void Finish();

 private:
  Board& board_;
  SkipMemo* memo_;
  int program_;
  unsigned skip_ = 0;
  std::array<DigitLayout, 10> start_{};
  // Per record its open flags and placed digit at the start, to tell at the end which digits'
  // layouts the run changed.
  std::array<uint16_t, 81> start_open_{};
  std::array<uint8_t, 81> start_placed_{};
};

// The memo entries of the units one run asks for (see UnitSkips), with each unit's cells as the
// run found it: per cell its open flags (bit d while a<d> is 0) and its placed digit in bits
// 12 … 15. UnitSkips reads the cells from the table, a run on bits (bit_runs.h) from its masks.
class UnitSkipBook {
 public:
  UnitSkipBook(Board& board, int program) : memo_(board.skip_memo), program_(program) {
    if (memo_ != nullptr && memo_->unit(program, 1, 1) == nullptr) memo_ = nullptr;
  }
  // Whether the board has a memo for the program; without one nothing is asked or remembered.
  bool on() const { return memo_ != nullptr; }
  // Where the caller reads the cells of unit u of type t to, just before it asks for the unit.
  std::array<uint16_t, 9>& cells(int t, int u) { return start_[t][u]; }
  // The unit, its cells just read, is asked for: whether its search may be passed over (the memo
  // holds it as fruitless on these very cells).
  bool Ask(int t, int u) {
    asked_[t] |= 1u << u;
    const SkipMemo::UnitEntry& e = *memo_->unit(program_, t, u);
    if (!e.fruitless || e.cells != start_[t][u]) return false;
    skipped_[t] |= 1u << u;
    if (!any_) ++memo_->skipping_runs;
    any_ = true;
    return true;
  }
  // At the end of the run: every unit asked for and searched is remembered with its cells as
  // asked, fruitless as `gave_nothing(t, u, cells)` tells.
  template <class GaveNothing>
  void Finish(GaveNothing gave_nothing) {
    if (memo_ == nullptr) return;
    for (int t = 1; t <= 3; ++t) {
      for (unsigned w = asked_[t] & ~skipped_[t]; w != 0; w &= w - 1) {
        const int u = std::countr_zero(w);
        SkipMemo::UnitEntry& e = *memo_->unit(program_, t, u);
        e.fruitless = gave_nothing(t, u, std::as_const(start_[t][u]));
        e.cells = start_[t][u];
      }
    }
  }

 private:
  SkipMemo* memo_;
  int program_;
  bool any_ = false;
  std::array<unsigned, 4> asked_{};
  std::array<unsigned, 4> skipped_{};
  std::array<std::array<std::array<uint16_t, 9>, 10>, 4> start_;  // set for the units asked
};

// DigitSkips per unit, for programs that search unit by unit (box, row, column) and only read and
// change the cells of the unit they search. A unit is asked for when its search starts (earlier
// units of the run may have changed its cells); the run must ask for every unit it searches.
class UnitSkips {
 public:
  UnitSkips(Board& board, int program) : board_(board), book_(board, program) {}
  // Whether the search of unit u of type t may be passed over now.
  bool Skip(int t, int u);
  void Finish();

 private:
  // The unit's cells as UnitSkipBook keeps them; false when a cell is not clean.
  bool Read(int t, int u, std::array<uint16_t, 9>& out) const;

  Board& board_;
  UnitSkipBook book_;
};

// Whether two cell tables hold the same value in every field of every record.
bool SameCellFields(const CellTable& x, const CellTable& y);

}  // namespace shudu

#endif  // SHUDU_ENGINE_SKIP_MEMO_H_
