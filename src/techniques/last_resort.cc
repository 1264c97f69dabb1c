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
// Scratch marks, all 0 again on return:
//   b2 b3 b4  exit digit of the cell in the set of its box, row, column (0 = no exit there)
//   b5 b6 b7  1 if the cell is an exit of its box, row, column set
//   b8        number of unit types in which the cell is an exit (b5 + b6 + b7)
//   g1        while sets are sought: 1 on every cell, so a unit's total of g1 counts its copied
//             cells; while chains are walked: 1 = taken as a chain start for this unit type
#include <algorithm>
#include <array>
#include <cassert>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base_programs.h"
#include "engine/board_bits.h"
#include "engine/finding.h"
#include "engine/technique.h"
#include "techniques/completion_search.h"
#include "techniques/programs.h"

namespace shudu {
namespace {

constexpr std::string_view kSelf = "程序57";

// A walk ends at its tenth cell that is an exit in exactly two unit types. A walk through cells
// that are exits in all three unit types is bounded the same way: it ends at its tenth such cell.
constexpr int kMaxWalkCells = 10;

// A copy cell or cell holds d as a candidate (unsolved, flag open).
bool Holds(const NumericFields& r, int d) { return r.c[0] == 0 && r.a[d] == 0; }
bool HoldsBoth(const NumericFields& r, int x, int y) { return Holds(r, x) && Holds(r, y); }

int& ExitDigit(CellRecord& r, int t) { return r.b[1 + t]; }  // b2 box, b3 row, b4 column
int ExitDigit(const CellRecord& r, int t) { return r.b[1 + t]; }
int& ExitFlag(CellRecord& r, int t) { return r.b[4 + t]; }  // b5 box, b6 row, b7 column

void ClearAllMarks(CellRecord& r) {
  for (int i = 2; i <= 8; ++i) r.b[i] = 0;
  r.g[1] = 0;
}

// How the reduction of a unit's set ended.
enum class Stop { kA, kB, kC };

// One evaluation of the set: the positions of every digit and the digits grouped by them.
struct Evaluation {
  int digits = 0;  // D: digits with at least one position
  std::array<int, 10> s1{}, s2{}, s3{};
  int n1 = 0, n2 = 0, n3 = 0;
};

// The working copy of the cells of one unit type: their numeric fields, in the view's order.
using WorkingCopy = Table<NumericFields>;

WorkingCopy CopyOfView(const CellTable& cells) {
  std::array<const CellRecord*, 81> visible{};
  int n = 0;
  cells.ForEachVisible([&](const CellRecord& r) { visible[n++] = &r; });
  WorkingCopy copy(n);
  for (int i = 0; i < n; ++i) copy.Record(i + 1) = *visible[i];
  return copy;
}

// Membership of the target region by record number (1 … 81).
using Region = std::array<bool, 82>;

// The cells that see both chain ends: their common box, row or column; else the crossings of
// each end's box with the other's row, or with the other's column; else the two cells at the
// corners of the ends' rows and columns.
Region RegionOf(const CellRecord& e0, const CellRecord& end);

// The exit store: for every (unit type, exit cell) the PatternList of its almost locked set.
using ExitStore = std::array<std::array<std::string, 100>, 4>;

class LastResort {
 public:
  explicit LastResort(Board& board) : board_(board), cells_(board.cells) {}

  void Run() {
    cells_.Reopen();
    cells_.SetAll([](CellRecord& r) {
      for (int i = 2; i <= 7; ++i) r.b[i] = 0;
    });
    for (int t = kUnitBox; t <= kUnitColumn; ++t) FindSets(t);
    cells_.Reopen();
    cells_.SetAll([](CellRecord& r) { r.b[8] = r.b[5] + r.b[6] + r.b[7]; });
    bool removed = false;
    for (int t = kUnitBox; t <= kUnitColumn && !removed; ++t) removed = WalkChains(t);
    if (removed && !Verified()) PutBackWritten();
    cells_.Reopen();
    cells_.SetAll(ClearAllMarks);
  }

 private:
  // ---- Almost locked sets and their exits -----------------------------------------------------

  void FindSets(int t) {
    cells_.Reopen();
    cells_.SetAll([](CellRecord& r) {
      r.g[1] = 1;
      r.b[8] = 0;
    });
    // The working copy: the cells with at most five candidates (placed cells too, b0 = 9) in the
    // unit view, equal units in record order. Removing a cell from a set touches only the copy.
    cells_.OrderBy(UnitKey(t), [](const CellRecord& r) { return r.b[0] > 3; });
    WorkingCopy copy = CopyOfView(cells_);
    cells_.Reopen();
    const TotalsTable units = copy.UnitTotals(UnitKey(t));
    for (int row = 1; row <= units.size(); ++row) {
      const NumericFields& total = units.Record(row);
      ReduceUnit(copy, t, total.c[t] / total.g[1]);
    }
  }

  Evaluation Evaluate(const WorkingCopy& copy, int t, int unit) const {
    const TotalsTable totals =
        copy.UnitTotals(UnitKey(t), [t, unit](const NumericFields& r) { return r.c[t] == unit; });
    Evaluation e;
    if (totals.size() == 0) return e;
    const NumericFields& sum = totals.Record(1);
    for (int d = 1; d <= 9; ++d) {
      const int positions = sum.g[1] - sum.a[d];
      if (positions >= 1) ++e.digits;
      if (positions == 1) e.s1[++e.n1] = d;
      if (positions == 2) e.s2[++e.n2] = d;
      if (positions == 3) e.s3[++e.n3] = d;
    }
    return e;
  }

  // The first copied cell of the unit, in working-copy order, that satisfies `cond`; null if none.
  template <class Cond>
  NumericFields* First(WorkingCopy& copy, int t, int unit, Cond cond) {
    copy.Reopen();
    return copy.FirstMatch(UnitKey(t), unit, cond) ? copy.Mut() : nullptr;
  }
  NumericFields* CellOf(WorkingCopy& copy, int t, int unit, int d) {
    return First(copy, t, unit, [d](const NumericFields& r) { return Holds(r, d); });
  }
  NumericFields* CellWithBoth(WorkingCopy& copy, int t, int unit, int x, int y) {
    return First(copy, t, unit, [x, y](const NumericFields& r) { return HoldsBoth(r, x, y); });
  }
  static void RemoveFromSet(NumericFields* r) {
    for (int d = 1; d <= 9; ++d) r->a[d] = 1;
    r->b[0] = 9;
  }

  // Takes cells out of the unit's set until the rest may be an almost locked set, then records
  // that set's exits.
  void ReduceUnit(WorkingCopy& copy, int t, int unit) {
    Evaluation e;
    Stop stop = Stop::kA;
    for (;;) {
      e = Evaluate(copy, t, unit);
      if (e.n1 == 0 && e.n2 == 0 && e.n3 == 0) {
        stop = Stop::kA;
        break;
      }
      NumericFields* out = nullptr;
      NumericFields* second = nullptr;
      if (e.n1 == 2 && e.digits < 6) {
        out = CellWithBoth(copy, t, unit, e.s1[1], e.s1[2]);
        if (out == nullptr) {
          stop = Stop::kB;
          break;
        }
      } else if (e.n1 == 2 && e.n2 == 2) {
        // Both digits of S2 in the same two cells: those two cells go together.
        out = CellWithBoth(copy, t, unit, e.s2[1], e.s2[2]);
        if (out != nullptr) {
          copy.NextMatch();
          second = copy.Mut();
        }
        if (second == nullptr) out = CellOf(copy, t, unit, e.s1[1]);
      } else if (e.n1 == 2) {
        out = CellOf(copy, t, unit, e.s1[1]);
      } else if (e.n1 > 2) {
        out = CellWithBoth(copy, t, unit, e.s1[1], e.s1[2]);
        if (out == nullptr) out = CellOf(copy, t, unit, e.s1[1]);
      } else if (e.n1 == 1) {
        const bool pair_in_one_box =
            e.n2 == 1 && t != kUnitBox && PositionsInOneBox(copy, t, unit, e.s2[1]);
        if (pair_in_one_box) {
          stop = Stop::kC;
          break;
        }
        out = CellOf(copy, t, unit, e.s1[1]);
      } else if (e.n2 == 1) {
        out = CellOf(copy, t, unit, e.s2[1]);
      } else if (e.n2 == 2) {
        out = CellWithBoth(copy, t, unit, e.s2[1], e.s2[2]);
        if (out == nullptr) out = CellOf(copy, t, unit, e.s2[1]);
      } else if (e.n2 > 2) {
        for (int j = 2; j <= e.n2 && out == nullptr; ++j) {
          out = CellWithBoth(copy, t, unit, e.s2[1], e.s2[j]);
        }
        if (out == nullptr) out = CellOf(copy, t, unit, e.s2[1]);
      } else if (e.n3 > 1) {
        out = CellWithBoth(copy, t, unit, e.s3[1], e.s3[2]);
        if (out == nullptr) out = CellOf(copy, t, unit, e.s3[1]);
      } else {
        out = CellOf(copy, t, unit, e.s3[1]);
      }
      RemoveFromSet(out);
      if (second != nullptr) RemoveFromSet(second);
    }
    copy.Reopen();
    RecordSet(copy, t, unit, e, stop);
  }

  bool PositionsInOneBox(WorkingCopy& copy, int t, int unit, int d) {
    const NumericFields* first = CellOf(copy, t, unit, d);
    if (first == nullptr) return false;
    const int box = first->c[kUnitBox];
    copy.NextMatch();
    return !copy.AtEnd() && copy.Cur().c[kUnitBox] == box;
  }

  void RecordSet(WorkingCopy& copy, int t, int unit, const Evaluation& e, Stop stop) {
    PatternList set;
    for (bool more = copy.FirstMatch(
             UnitKey(t), unit, [](const NumericFields& r) { return r.c[0] == 0 && r.b[0] < 9; });
         more; more = copy.NextMatch()) {
      set.Add(copy.Cur().a[0]);
    }
    if (e.digits - 1 != set.cells()) return;
    // After stop A no digit has one, two or three positions, so the set has no digit confined to
    // one cell: it records no exits (none from an earlier evaluation either).
    if (stop == Stop::kA) return;
    AddExit(t, CellOf(copy, t, unit, e.s1[1])->a[0], e.s1[1], set);
    if (stop == Stop::kB) {
      AddExit(t, CellOf(copy, t, unit, e.s1[2])->a[0], e.s1[2], set);
    } else if (stop == Stop::kC) {
      const int d = e.s2[1];
      AddExit(t, CellOf(copy, t, unit, d)->a[0], d, set);
      copy.NextMatch();
      AddExit(t, copy.Cur().a[0], d, set);
    }
  }

  void AddExit(int t, int code, int digit, const PatternList& set) {
    exits_[t][code] = std::string(set.view());
    CellRecord& cell = cells_.Record(RecordOfCode(code));
    ExitDigit(cell, t) = digit;
    ExitFlag(cell, t) = 1;
  }

  // ---- Chains of sets ---------------------------------------------------------------------

  // The next cell in record order of `unit` (type t) with an exit digit for t, not taken as a
  // start, other than `not_a` and `not_b`; continuing after the current one with `next`.
  bool FindExit(int t, int unit, int not_a, int not_b, bool next) {
    auto cond = [t, not_a, not_b](const CellRecord& r) {
      return ExitDigit(r, t) != 0 && r.g[1] == 0 && r.a[0] != not_a && r.a[0] != not_b;
    };
    if (!next) return cells_.FirstMatch(UnitKey(t), unit, cond);
    return cells_.NextMatch();
  }

  // Every chain start of unit type t0; true once a chain removed a candidate.
  bool WalkChains(int t0) {
    cells_.Reopen();
    cells_.SetAll([](CellRecord& r) { r.g[1] = 0; });
    for (;;) {
      cells_.Reopen();
      if (!cells_.FirstMatch(
              [t0](const CellRecord& r) { return ExitDigit(r, t0) != 0 && r.g[1] == 0; })) {
        return false;
      }
      CellRecord& a1 = *cells_.Mut();
      a1.g[1] = 1;
      // A2: another exit of A1's unit; in a row or column an exit in A1's own box is passed over
      // once (it is the other half of a two-cell exit).
      CellRecord* a2 = nullptr;
      if (FindExit(t0, a1.c[t0], a1.a[0], a1.a[0], false)) {
        a2 = cells_.Mut();
        if (t0 != kUnitBox && a2->c[kUnitBox] == a1.c[kUnitBox]) {
          a2->g[1] = 1;
          a2 = FindExit(t0, a1.c[t0], a1.a[0], a1.a[0], true) ? cells_.Mut() : nullptr;
        }
      }
      if (a2 == nullptr) continue;
      a2->g[1] = 1;
      cell_list_.Clear();
      digit_list_.clear();
      set_list_.clear();
      Append(a1.a[0], ExitDigit(a1, t0));
      Append(a2->a[0], ExitDigit(*a2, t0));
      set_list_ = exits_[t0][a1.a[0]];
      CellRecord* walk_from = nullptr;
      CellRecord* far_end = nullptr;
      int target = 0;
      if (a1.b[8] > 1) {
        walk_from = &a1;
        target = ExitDigit(*a2, t0);
        far_end = a2;
      } else if (a2->b[8] > 1) {
        walk_from = a2;
        target = ExitDigit(a1, t0);
        far_end = &a1;
      } else {
        continue;
      }
      if (Walk(*walk_from, t0, *far_end, target)) return true;
    }
  }

  void Append(int code, int digit) {
    cell_list_.Add(code);
    digit_list_.push_back(static_cast<char>('0' + digit));
  }

  static int NextUnitType(const CellRecord& w, int t) {
    if (t == kUnitBox) return ExitDigit(w, kUnitRow) != 0 ? kUnitRow : kUnitColumn;
    if (t == kUnitRow) return ExitDigit(w, kUnitColumn) != 0 ? kUnitColumn : kUnitBox;
    return ExitDigit(w, kUnitRow) != 0 ? kUnitRow : kUnitBox;
  }

  // Walks on from w (reached through unit type t); true when the elimination removed something.
  bool Walk(CellRecord& start, int t, const CellRecord& far_end, int target) {
    CellRecord* w = &start;
    int twos = 0, threes = 0;
    for (;;) {
      const int next_t = NextUnitType(*w, t);
      Append(w->a[0], ExitDigit(*w, next_t));
      const int w_code = w->a[0];
      cells_.Reopen();
      if (!FindExit(next_t, w->c[next_t], w_code, w_code, false)) return false;
      CellRecord* x1 = cells_.Mut();
      Append(x1->a[0], ExitDigit(*x1, next_t));
      set_list_ += exits_[next_t][x1->a[0]];
      CellRecord* reached = x1;
      if (FindExit(next_t, w->c[next_t], w_code, x1->a[0], true)) {
        CellRecord* x2 = cells_.Mut();
        if (x2->c[kUnitBox] == x1->c[kUnitBox]) {
          Append(x2->a[0], ExitDigit(*x2, next_t));
          reached = x2;
        }
      }
      if (reached->b[8] == 2 && ++twos == kMaxWalkCells) return false;
      if (reached->b[8] == 3 && ++threes == kMaxWalkCells) return false;
      if (ExitDigit(*reached, next_t) == target) return Eliminate(far_end, *reached, target);
      if (reached->b[8] == 1) return false;
      w = reached;
      t = next_t;
    }
  }

  // ---- Elimination --------------------------------------------------------------------------

  bool Eliminate(const CellRecord& e0, const CellRecord& end, int x) {
    const Region region = RegionOf(e0, end);
    // Until here the program wrote only its scratch marks (cleared on return), so the cells the
    // elimination writes, as they are now, are what a failed verification puts back.
    written_.clear();
    for (int n = 1; n <= 81; ++n) {
      if (region[n]) written_.emplace_back(n, cells_.Record(n));
    }
    for (int i = 0; i < cell_list_.cells(); ++i) {
      const int n = RecordOfCode(cell_list_.CodeAt(i));
      if (!region[n]) written_.emplace_back(n, cells_.Record(n));
    }
    // The d<x> field holds at most every cell of the board once; a longer list is cut there.
    const std::string_view pattern =
        std::string_view(set_list_).substr(0, std::min<size_t>(set_list_.size(), kPatternWidth));
    bool removed = false;
    cells_.Reopen();
    cells_.SetAll(
        [&](CellRecord& r) {
          removed |= RemoveCandidate(r, x, /*slot=*/1, pattern, SlotWrite::kReplace);
        },
        [&](const CellRecord& r) {
          return region[RecordOfCode(r.a[0])] && Holds(r, x) && r.g[1] == 0;
        });
    if (!removed) return false;
    for (int i = 0; i < cell_list_.cells(); ++i) {
      cells_.Record(RecordOfCode(cell_list_.CodeAt(i))).e[1].SetDigit(digit_list_[i] - '0');
    }
    for (size_t i = 0; i + 1 < set_list_.size(); i += 2) {
      const int code = (set_list_[i] - '0') * 10 + (set_list_[i + 1] - '0');
      CellRecord& r = cells_.Record(RecordOfCode(code));
      r.b[2] = r.b[3] = r.b[4] = r.b[8] = 0;
    }
    return true;
  }

  // ---- Verification -------------------------------------------------------------------------

  // Whether the elimination stays: some valid grid is left within the candidates, and the
  // nested solve with the driver's catalogue, run on a copy of the board, fills it.
  bool Verified() {
    if (!HasCompletion(cells_)) {
      // Debug builds check the reason for skipping the solve: it would not fill the board.
      assert(!SolvesOn() && "a nested solve filled a board without a valid completion");
      return false;
    }
    return SolvesOn();
  }

  // Puts back the cells the elimination wrote, as they were before it (their marks are cleared
  // by the caller).
  void PutBackWritten() {
    for (const auto& [n, record] : written_) cells_.Record(n) = record;
  }

  // The nested solve on a copy of the board: true when the copy fills. After a contradiction,
  // or when the catalogue runs out first, false.
  bool SolvesOn() const {
    // One copy per thread, reused: the cell table is large, and a solve calls this often.
    thread_local Board copy;
    copy.cells = cells_;
    copy.catalogue = board_.catalogue;
    CellTable& cells = copy.cells;
    for (;;) {
      if (cells.CountWhere([](const CellRecord& r) { return r.c[0] == 0; }) == 0) return true;
      cells.Reopen();
      cells.SetAll([](CellRecord& r) { r.f[1].Clear(); });
      if (cells.FirstMatch([](const CellRecord& r) { return r.c[0] > 0 && r.b[1] == 1; })) {
        CellRecord* placed = cells.Mut();
        Propagate(cells);
        placed->b[1] = 3;
        continue;
      }
      if (!RunCatalogue(copy)) return false;
    }
  }

  // One walk of the catalogue from position 2 (the singles come first) to the first entry that
  // makes progress; true when it made progress without a contradiction. Switched-off entries and
  // this program itself are passed over.
  static bool RunCatalogue(Board& board) {
    if (board.catalogue == nullptr) return false;
    CellTable& cells = board.cells;
    const std::vector<CatalogueStep>& steps = board.catalogue->by_position;
    // A program that finds nothing leaves the candidates as they are: one reading serves the walk.
    const BoardBits bits(cells);
    for (size_t p = 2; p <= steps.size(); ++p) {
      const CatalogueStep& step = steps[p - 1];
      if (!step.on || step.program == kSelf || step.run == nullptr) continue;
      board.walk_bits = &bits;
      RunProgram(*step.run, board);
      cells.Reopen();
      if (!MadeProgress(cells)) continue;
      return cells.CountWhere([](const CellRecord& r) { return r.c[0] == 0 && r.b[0] == 9; }) == 0;
    }
    return false;
  }

  Board& board_;
  CellTable& cells_;
  ExitStore exits_;
  PatternList cell_list_;
  std::string digit_list_;
  std::string set_list_;
  // The cells the elimination wrote, by record number, as they were before it.
  std::vector<std::pair<int, CellRecord>> written_;
};

Region RegionOf(const CellRecord& e0, const CellRecord& end) {
  const int box0 = e0.c[kUnitBox], row0 = e0.c[kUnitRow], column0 = e0.c[kUnitColumn];
  const int box1 = end.c[kUnitBox], row1 = end.c[kUnitRow], column1 = end.c[kUnitColumn];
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

void LastResortChain(Board& board) { LastResort(board).Run(); }

}  // namespace shudu
