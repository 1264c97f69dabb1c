#ifndef SHUDU_TECHNIQUES_BIT_RUNS_H_
#define SHUDU_TECHNIQUES_BIT_RUNS_H_

// What the programs that run on the candidates' bit sets (locked candidates, naked and hidden
// subsets) share: when such a run may stand for the walk of the table, and the fruitless-run memo
// kept from the bits instead of the table.
//
// A run on bits works on a copy of the open masks that it keeps up to date with its own removals,
// and writes each removal with RemoveCandidate in the very order of the table walk, so the table
// ends with every field as the walk leaves it. The scratch marks the walk sets and clears are
// cleared instead. Each such run counts as passed over: Debug builds then run the table walk
// beside it and check that both end the same.
#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>

#include "engine/board_bits.h"
#include "engine/finding.h"
#include "engine/skip_memo.h"

namespace shudu {

// Whether the run on bits may stand for the table walk on this board: the table is clean, its
// unit keys and cell codes are those of a load, and the board allows quick runs. The scratch
// marks `marks` (b<k>) are set to 0 on every cell on the way, as the walk leaves them; when the
// answer is no, the walk that runs instead clears them as well.
inline bool BitRunFits(Board& board, const BoardBits& bits, std::initializer_list<int> marks) {
  CellTable& cells = board.cells;
  if (!bits.clean || !MayPassOver(board) || !cells.units_indexed()) return false;
  for (int n = 1; n <= 81; ++n) {
    CellRecord& r = cells.Record(n);
    if (r.a[0] != CodeOfRecord(n)) return false;
    // Written only where set (most often nowhere), so the records read stay unwritten.
    for (const int k : marks) {
      if (r.b[k] != 0) r.b[k] = 0;
    }
  }
  return true;
}

// The records of a set, lowest first.
template <class F>
void ForEachRecord(BoardCells set, F&& visit) {
  for (uint64_t w = set.low; w != 0; w &= w - 1) visit(std::countr_zero(w));
  for (uint64_t w = set.high; w != 0; w &= w - 1) visit(64 + std::countr_zero(w));
}

// The slot counter of a run on bits: from 1, one on after each pattern that removed something,
// never past 9 (as SlotCounter).
struct BitSlots {
  int slot = 1;
  void EndFinding() {
    if (slot < kMaxSlot) ++slot;
  }
};

// DigitSkips on the bits of a run: the same memo entries, the layouts taken from the bits the run
// starts on and from its own masks at the end (a run removes candidates only, so where the
// digits are placed stays as it was).
class BitDigitSkips {
 public:
  BitDigitSkips(Board& board, int program, const BoardBits& start)
      : memo_(board.skip_memo), program_(program), start_(start) {
    if (memo_ == nullptr || memo_->digit(program, 1) == nullptr) {
      memo_ = nullptr;
      return;
    }
    for (int d = 1; d <= 9; ++d) {
      const SkipMemo::DigitEntry& e = *memo_->digit(program_, d);
      if (e.fruitless && e.layout == Layout(start_.allows[d], d)) skip_ |= 1u << d;
    }
    if (skip_ != 0) ++memo_->skipping_runs;
  }
  bool Skip(int d) const { return (skip_ >> d) & 1u; }
  // `allows` are the cells allowing each digit when the run ends.
  void Finish(const std::array<BoardCells, 10>& allows) {
    if (memo_ == nullptr) return;
    for (int d = 1; d <= 9; ++d) {
      if (Skip(d)) continue;
      SkipMemo::DigitEntry& e = *memo_->digit(program_, d);
      e.fruitless = allows[d] == start_.allows[d];
      e.layout = Layout(start_.allows[d], d);
    }
  }

 private:
  DigitLayout Layout(BoardCells allows, int d) const {
    DigitLayout layout;
    layout.open = {allows.low, allows.high};
    layout.placed = {start_.holds[d].low, start_.holds[d].high};
    return layout;
  }

  SkipMemo* memo_;
  int program_;
  const BoardBits& start_;
  unsigned skip_ = 0;
};

// UnitSkips on the masks of a run: a unit's cells as the memo keeps them, read from the run's own
// masks.
class BitUnitSkips {
 public:
  BitUnitSkips(Board& board, int program) : book_(board, program) {}
  bool Skip(int t, int u, const std::array<uint16_t, 81>& open, const BoardBits& bits) {
    if (!book_.on()) return false;
    Read(t, u, open, bits, book_.cells(t, u));
    return book_.Ask(t, u);
  }
  // `wrote`: whether the run removed anything; when not, every unit searched is as it was.
  void Finish(const std::array<uint16_t, 81>& open, const BoardBits& bits, bool wrote) {
    book_.Finish([&](int t, int u, const std::array<uint16_t, 9>& start) {
      if (!wrote) return true;
      std::array<uint16_t, 9> end{};
      Read(t, u, open, bits, end);
      return end == start;
    });
  }

 private:
  static void Read(int t, int u, const std::array<uint16_t, 81>& open, const BoardBits& bits,
                   std::array<uint16_t, 9>& out) {
    for (int k = 0; k < 9; ++k) {
      const int r = kUnitGeometry.records[t][u][k];
      out[k] = static_cast<uint16_t>(open[r] | bits.placed[r] << 12);
    }
  }

  UnitSkipBook book_;
};

// A thread's memo of a state on which unit searches of a run on bits gave nothing: the cells (as
// UnitSkips keeps them) and, per unit type, the units whose search on those cells removed
// nothing. A unit's search reads only the unit's own cells, so a unit whose cells are those of
// the memo gives nothing again, on any board; checking that takes two ANDs where the board's memo
// reads and compares the nine cells.
struct FruitlessUnits {
  std::array<uint16_t, 81> cells{};
  std::array<unsigned, 4> units{};
};

// The memo at work in one run: the memo becomes the state the run ends on, with the units that
// gave nothing on their cells as they end.
class UnitShortcut {
 public:
  UnitShortcut(FruitlessUnits& memo, const BoardBits& bits) : memo_(memo) {
    uint64_t differ[2] = {};
    for (int r = 0; r < 81; ++r) {
      cells_[r] = static_cast<uint16_t>(bits.open[r] | bits.placed[r] << 12);
      differ[r / 64] |= static_cast<uint64_t>(cells_[r] != memo_.cells[r]) << (r % 64);
    }
    changed_ = {differ[0], differ[1]};
  }
  // Whether unit u of type t, as it is now, is known to give nothing; its search is then passed
  // over and counts as one that gave nothing.
  bool Known(int t, int u) {
    if ((memo_.units[t] >> u & 1u) == 0 || !(kUnitCells[t][u] & changed_).empty()) return false;
    fruitless_[t] |= 1u << u;
    return true;
  }
  // The search of unit u of type t (not passed over) removed nothing.
  void GaveNothing(int t, int u) { fruitless_[t] |= 1u << u; }
  // The run removed candidates of record r, whose open mask is now `open`: the units through it
  // that gave nothing did so on other cells.
  void Removed(int r, uint16_t open) {
    changed_.Add(r);
    cells_[r] = static_cast<uint16_t>((cells_[r] & 0xF000u) | open);
    for (int t = 1; t <= 3; ++t) fruitless_[t] &= ~(1u << kUnitGeometry.unit_of[t][r]);
  }
  void Finish() {
    memo_.cells = cells_;
    memo_.units = fruitless_;
  }

 private:
  FruitlessUnits& memo_;
  std::array<uint16_t, 81> cells_;  // the cells now
  BoardCells changed_;              // cells not as in the memo, or changed by the run
  std::array<unsigned, 4> fruitless_{};
};

// A run on bits that searches unit by unit in the order of the table walk (boxes, rows, columns,
// each 1 … 9), as the naked and hidden subsets do: the open masks it keeps in step with its
// removals, the board's memo (BitUnitSkips) and the thread's (UnitShortcut), its slots and
// pattern. A unit's search reads only its own cells, which the earlier units of the same type
// leave alone.
class UnitRunOnBits {
 public:
  // `fruitless` is the thread's memo of the program `program`.
  UnitRunOnBits(Board& board, const BoardBits& bits, int program, FruitlessUnits& fruitless)
      : board_(board),
        bits_(bits),
        open_(bits.open),
        skips_(board, program),
        known_(fruitless, bits) {}

  // Runs `search(t, u)` on every unit that neither memo knows to give nothing; the search tells
  // whether it removed anything. Both memos are brought up to date at the end.
  template <class Search>
  void Run(Search search) {
    bool wrote = false;
    for (int t = kUnitBox; t <= kUnitColumn; ++t) {
      for (int u = 1; u <= 9; ++u) {
        if (known_.Known(t, u)) continue;
        if (!search(t, u)) {
          known_.GaveNothing(t, u);
          continue;
        }
        wrote = true;
      }
    }
    known_.Finish();
    skips_.Finish(open_, bits_, wrote);
  }

  const BoardBits& bits() const { return bits_; }
  // The candidates of record r now.
  uint16_t open(int r) const { return open_[r]; }
  // Whether the board's memo passes the search of unit u of type t over; every unit searched
  // must be asked for first.
  bool Skip(int t, int u) { return skips_.Skip(t, u, open_, bits_); }

  // One finding in unit u of type t: its pattern is the unit's cells of `pattern_cells` (bit k
  // for the k-th record of the unit), and the candidates of `digits` leave the cells of
  // `cleared`, cell by cell in record order, each digit with RemoveCandidate. Whether anything
  // went; if so the slot moves on.
  bool Remove(int t, int u, unsigned pattern_cells, unsigned cleared, unsigned digits) {
    const std::array<uint8_t, 9>& records = kUnitGeometry.records[t][u];
    pattern_.Clear();
    for (unsigned w = pattern_cells; w != 0; w &= w - 1) {
      pattern_.Add(CodeOfRecord(records[std::countr_zero(w)] + 1));
    }
    bool changed = false;
    for (unsigned w = cleared; w != 0; w &= w - 1) {
      const int r = records[std::countr_zero(w)];
      const unsigned gone = open_[r] & digits;
      if (gone == 0) continue;
      for (unsigned x = gone; x != 0; x &= x - 1) {
        RemoveCandidate(board_.cells.Record(r + 1), std::countr_zero(x), slots_.slot, pattern_,
                        SlotWrite::kAppend);
      }
      open_[r] = static_cast<uint16_t>(open_[r] & ~gone);
      known_.Removed(r, open_[r]);
      changed = true;
    }
    if (changed) slots_.EndFinding();
    return changed;
  }

 private:
  Board& board_;
  const BoardBits& bits_;
  std::array<uint16_t, 81> open_;
  BitUnitSkips skips_;
  UnitShortcut known_;
  BitSlots slots_;
  PatternList pattern_;
};

}  // namespace shudu

#endif  // SHUDU_TECHNIQUES_BIT_RUNS_H_
