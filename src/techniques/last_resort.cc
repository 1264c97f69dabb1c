// 程序57: the last resort, a chain of almost locked sets whose elimination is proved by solving on.
//
// An almost locked set (ALS) is N unsolved cells of one unit holding N + 1 digits. Reducing each
// unit's cells of at most five candidates step by step leaves such a set with an "exit": a digit
// confined to one cell of the set (or to two cells of one box). Sets whose exit cells coincide
// form a chain; when the exit digit at the walk's current end equals the exit digit at the far
// end of the first set, that digit leaves the cells that see both ends.
//
// The chain argument alone is not trusted: the elimination is verified by a nested solve with the
// driver's own catalogue (Board::catalogue). It stays only when that solve fills the board; when
// the solve meets a contradiction, or runs out of techniques before the board is full, the board
// goes back to what the program received and the run reports no progress. A filled board of a
// puzzle with one solution is that solution, so a kept elimination never removes a digit the
// solution needs.
//
// The nested solve places only open candidates, each propagated before the next is placed, so a
// board it fills is a valid grid within the candidates the elimination left. When no such grid
// exists (the elimination took a digit every completion needs) it cannot fill the board: the
// board goes back at once, without the solve. Otherwise the solve runs on a copy of the board;
// the board itself keeps the elimination, and only the cells the elimination wrote are put back
// when the solve does not fill the copy.
//
// The sets and the chains are worked out on bit sets of the program's own, read from the
// candidates as the program starts; the cell table sees the scratch marks only when a chain
// removes something, as the searches leave them then, so the nested solve starts on the same
// table. Scratch marks, all 0 again on return:
//   b2 b3 b4  exit digit of the cell in the set of its box, row, column (0 = no exit there)
//   b5 b6 b7  1 if the cell is an exit of its box, row, column set
//   b8        number of unit types in which the cell is an exit (b5 + b6 + b7)
//   g1        1 = taken as a chain start for the unit type whose chain removed something
//
// The sets are found in last_resort_sets.cc and the nested solve is run in last_resort_verify.cc;
// this file walks the chains and makes the elimination.
#include "techniques/last_resort.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/board_bits.h"
#include "engine/finding.h"
#include "engine/unit_geometry.h"
#include "techniques/programs.h"

namespace shudu::last_resort {
namespace {

// A walk ends at its tenth cell that is an exit in exactly two unit types. A walk through cells
// that are exits in all three unit types is bounded the same way: it ends at its tenth such cell.
constexpr int kMaxWalkCells = 10;

void ClearAllMarks(CellRecord& r) {
  for (int i = 2; i <= 8; ++i) r.b[i] = 0;
  r.g[1] = 0;
}

// The lowest record of a cell set after record `after` (-1: from the start); -1 if none.
int FirstAfter(BoardCells cells, int after) {
  if (after >= 0) {
    if (after >= 63) {
      cells.low = 0;
      cells.high &= after >= 127 ? 0 : ~uint64_t{0} << (after - 63);
    } else {
      cells.low &= ~uint64_t{0} << (after + 1);
    }
  }
  return cells.empty() ? -1 : cells.First();
}

// Membership of the target region by record number (1 … 81).
using Region = std::array<bool, 82>;

// The cells that see both chain ends (records 0 … 80): their common box, row or column; else the
// crossings of each end's box with the other's row, or with the other's column; else the two
// cells at the corners of the ends' rows and columns.
Region RegionOf(int e0, int end);

class LastResort {
 public:
  explicit LastResort(Board& board) : board_(board), cells_(board.cells) {}

  void Run() {
    // The searches know a cell by its code and its units by their geometry, as every loaded
    // table holds them.
    assert(cells_.size() == 81 && cells_.units_indexed());
    {
      const StartBits bits(board_);
      FindSets(*bits, cells_, found_);
    }
    bool removed = false;
    for (int t = kUnitBox; t <= kUnitColumn && !removed; ++t) removed = WalkChains(t);
    if (removed && !EliminationVerified(board_)) PutBackWritten();
    cells_.Reopen();
    cells_.SetAll(ClearAllMarks);
  }

 private:
  // ---- Chains of sets ---------------------------------------------------------------------

  // The first cell after record `after`, in record order, of unit u of type t with an exit for
  // t, not taken as a start and other than record `other`; -1 if none.
  int FindExit(int t, int u, int after, int other) const {
    BoardCells candidates = (found_.exits[t] - started_) & kUnitCells[t][u];
    candidates.Remove(other);
    return FirstAfter(candidates, after);
  }

  // Every chain start of unit type t0; true once a chain removed a candidate.
  bool WalkChains(int t0) {
    started_ = {};
    for (;;) {
      const BoardCells starts = found_.exits[t0] - started_;
      if (starts.empty()) return false;
      const int a1 = starts.First();
      started_.Add(a1);
      // A2: another exit of A1's unit; in a row or column an exit in A1's own box is passed over
      // once (it is the other half of a two-cell exit).
      const int unit = UnitOf(t0, a1);
      int a2 = FindExit(t0, unit, -1, a1);
      if (a2 >= 0 && t0 != kUnitBox && UnitOf(kUnitBox, a2) == UnitOf(kUnitBox, a1)) {
        started_.Add(a2);
        a2 = FindExit(t0, unit, a2, a1);
      }
      if (a2 < 0) continue;
      started_.Add(a2);
      chain_size_ = 0;
      sets_size_ = 0;
      Append(a1, found_.exit_digit[t0][a1]);
      Append(a2, found_.exit_digit[t0][a2]);
      passed_[sets_size_++] = &found_.sets[t0][unit];
      if (found_.exit_types[a1] > 1) {
        if (Walk(a1, t0, a2, found_.exit_digit[t0][a2])) return true;
      } else if (found_.exit_types[a2] > 1) {
        if (Walk(a2, t0, a1, found_.exit_digit[t0][a1])) return true;
      }
    }
  }

  void Append(int record, int digit) {
    chain_[chain_size_++] = {static_cast<uint8_t>(record), static_cast<uint8_t>(digit)};
  }

  int NextUnitType(int w, int t) const {
    if (t == kUnitBox) return found_.exit_digit[kUnitRow][w] != 0 ? kUnitRow : kUnitColumn;
    if (t == kUnitRow) return found_.exit_digit[kUnitColumn][w] != 0 ? kUnitColumn : kUnitBox;
    return found_.exit_digit[kUnitRow][w] != 0 ? kUnitRow : kUnitBox;
  }

  // Walks on from w (reached through unit type t); true when the elimination removed something.
  bool Walk(int w, int t, int far_end, int target) {
    int twos = 0, threes = 0;
    for (;;) {
      const int next_t = NextUnitType(w, t);
      Append(w, found_.exit_digit[next_t][w]);
      const int unit = UnitOf(next_t, w);
      const int x1 = FindExit(next_t, unit, -1, w);
      if (x1 < 0) return false;
      Append(x1, found_.exit_digit[next_t][x1]);
      passed_[sets_size_++] = &found_.sets[next_t][unit];
      int reached = x1;
      const int x2 = FindExit(next_t, unit, x1, w);
      if (x2 >= 0 && UnitOf(kUnitBox, x2) == UnitOf(kUnitBox, x1)) {
        reached = x2;
        Append(reached, found_.exit_digit[next_t][reached]);
      }
      if (found_.exit_types[reached] == 2 && ++twos == kMaxWalkCells) return false;
      if (found_.exit_types[reached] == 3 && ++threes == kMaxWalkCells) return false;
      if (found_.exit_digit[next_t][reached] == target) return Eliminate(far_end, reached, target);
      if (found_.exit_types[reached] == 1) return false;
      w = reached;
      t = next_t;
    }
  }

  // ---- Elimination --------------------------------------------------------------------------

  // Writes the scratch marks as the searches leave them: the exits of every type and, for the
  // type being walked, the chain starts taken.
  void WriteMarks() {
    for (int r = 0; r < 81; ++r) {
      CellRecord& cell = cells_.Record(r + 1);
      for (int t = kUnitBox; t <= kUnitColumn; ++t) {
        cell.b[1 + t] = found_.exit_digit[t][r];
        cell.b[4 + t] = found_.exits[t].Has(r) ? 1 : 0;
      }
      cell.b[8] = found_.exit_types[r];
      cell.g[1] = started_.Has(r) ? 1 : 0;
    }
  }

  bool Eliminate(int e0, int end, int x) {
    const Region region = RegionOf(e0, end);
    // The cells that lose x: in the region, holding x, not taken as a chain start.
    bool any = false;
    for (int n = 1; n <= 81 && !any; ++n) {
      any = region[n] && !started_.Has(n - 1) && Holds(cells_.Record(n), x);
    }
    if (!any) return false;
    WriteMarks();
    std::string set_list;
    for (int i = 0; i < sets_size_; ++i) set_list += passed_[i]->view();
    // Until here the program wrote only its scratch marks (cleared on return), so the cells the
    // elimination writes, as they are now, are what a failed verification puts back.
    written_.clear();
    for (int n = 1; n <= 81; ++n) {
      if (region[n]) written_.emplace_back(n, cells_.Record(n));
    }
    for (int i = 0; i < chain_size_; ++i) {
      const int n = chain_[i].record + 1;
      if (!region[n]) written_.emplace_back(n, cells_.Record(n));
    }
    // The d<x> field holds at most every cell of the board once; a longer list is cut there.
    const std::string_view pattern =
        std::string_view(set_list).substr(0, std::min<size_t>(set_list.size(), kPatternWidth));
    bool removed = false;
    cells_.Reopen();
    cells_.SetAll(
        [&](CellRecord& r) {
          removed |= RemoveCandidate(r, x, /*slot=*/1, pattern, SlotWrite::kReplace);
        },
        [&](const CellRecord& r) {
          return region[RecordOfCode(r.a[0])] && Holds(r, x) && r.g[1] == 0;
        });
    assert(removed);
    for (int i = 0; i < chain_size_; ++i) {
      cells_.Record(chain_[i].record + 1).e[1].SetDigit(chain_[i].digit);
    }
    for (size_t i = 0; i + 1 < set_list.size(); i += 2) {
      const int code = (set_list[i] - '0') * 10 + (set_list[i + 1] - '0');
      CellRecord& r = cells_.Record(RecordOfCode(code));
      r.b[2] = r.b[3] = r.b[4] = r.b[8] = 0;
    }
    return true;
  }

  // Puts back the cells the elimination wrote, as they were before it (their marks are cleared
  // by the caller).
  void PutBackWritten() {
    for (const auto& [n, record] : written_) cells_.Record(n) = record;
  }

  Board& board_;
  CellTable& cells_;
  // The almost locked sets of the units and their exits.
  SetExits found_;
  // The chain starts taken for the unit type being walked.
  BoardCells started_;
  // The chain being walked: its cells with their exit digits, and the sets it passed. A walk
  // takes at most 19 steps of at most three cells each after its first two.
  struct ChainCell {
    uint8_t record;
    uint8_t digit;
  };
  std::array<ChainCell, 64> chain_{};
  int chain_size_ = 0;
  std::array<const SetText*, 24> passed_{};
  int sets_size_ = 0;
  // The cells the elimination wrote, by record number, as they were before it.
  std::vector<std::pair<int, CellRecord>> written_;
};

Region RegionOf(int e0, int end) {
  const int box0 = UnitOf(kUnitBox, e0), row0 = UnitOf(kUnitRow, e0);
  const int column0 = UnitOf(kUnitColumn, e0);
  const int box1 = UnitOf(kUnitBox, end), row1 = UnitOf(kUnitRow, end);
  const int column1 = UnitOf(kUnitColumn, end);
  Region region{};
  auto mark = [&region](auto&& in) {
    bool any = false;
    for (int n = 1; n <= 81; ++n) {
      const int row = RowOfRecord(n), column = ColumnOfRecord(n), box = BoxOf(row, column);
      region[n] = in(box, row, column);
      any |= region[n];
    }
    return any;
  };
  if (box0 == box1) {
    mark([&](int box, int, int) { return box == box0; });
  } else if (row0 == row1) {
    mark([&](int, int row, int) { return row == row0; });
  } else if (column0 == column1) {
    mark([&](int, int, int column) { return column == column0; });
  } else if (!mark([&](int box, int row, int) {
               return (box == box0 && row == row1) || (box == box1 && row == row0);
             }) &&
             !mark([&](int box, int, int column) {
               return (box == box0 && column == column1) || (box == box1 && column == column0);
             })) {
    mark([&](int, int row, int column) {
      return (row == row0 && column == column1) || (row == row1 && column == column0);
    });
  }
  return region;
}

}  // namespace
}  // namespace shudu::last_resort

namespace shudu {

void LastResortChain(Board& board) { last_resort::LastResort(board).Run(); }

}  // namespace shudu
