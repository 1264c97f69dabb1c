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
#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base_programs.h"
#include "engine/board_bits.h"
#include "engine/finding.h"
#include "engine/skip_memo.h"
#include "engine/technique.h"
#include "engine/unit_geometry.h"
#include "techniques/completion_search.h"
#include "techniques/programs.h"

namespace shudu {
namespace {

constexpr std::string_view kSelf = "程序57";

// A walk ends at its tenth cell that is an exit in exactly two unit types. A walk through cells
// that are exits in all three unit types is bounded the same way: it ends at its tenth such cell.
constexpr int kMaxWalkCells = 10;

// A cell holds d as a candidate (unsolved, flag open).
bool Holds(const NumericFields& r, int d) { return r.c[0] == 0 && r.a[d] == 0; }

void ClearAllMarks(CellRecord& r) {
  for (int i = 2; i <= 8; ++i) r.b[i] = 0;
  r.g[1] = 0;
}

int UnitOf(int t, int record) { return kUnitGeometry.unit_of[t][record]; }

// The index of the lowest set bit, and of the k-th lowest (k = 0, 1, …).
int Lowest(unsigned bits) { return std::countr_zero(bits); }
int NthLowest(unsigned bits, int k) {
  for (; k > 0; --k) bits &= bits - 1;
  return std::countr_zero(bits);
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

// How the reduction of a unit's set ended.
enum class Stop { kA, kB, kC };

// One evaluation of the set: how many digits have a position, and the digits (bit d) with one,
// two or three positions; S1, S2, S3 are these digits in ascending order.
struct Evaluation {
  int digits = 0;
  unsigned one = 0, two = 0, three = 0;
};

// The working copy of one unit: its cells of at most five candidates (placed cells too, b0 = 9),
// by their index 0 … 8 in the unit's record order. Taking a cell out of the set sets all its
// flags and b0 = 9 on the copy only.
struct WorkingSet {
  unsigned copied = 0;                 // the copied cells
  unsigned members = 0;                // copied, unsolved, b0 < 9: the set's cells
  std::array<uint16_t, 10> holders{};  // per digit the copied cells that hold it
  // A digit's positions are the copied cells less its flag total over them. On a clean table
  // that is the number of holders; `odd` marks a table on which it is not, and then `excess`
  // holds per digit the flag total beyond that of the holders' count, over the cells not taken
  // out, and excess_of per cell its part.
  bool odd = false;
  std::array<int, 10> excess{};
  std::array<std::array<int, 10>, 9> excess_of;  // written only when odd

  int Positions(int d) const { return std::popcount(holders[d]) - (odd ? excess[d] : 0); }
  void Remove(int i) {
    const auto keep = static_cast<uint16_t>(~(1u << i));
    for (int d = 1; d <= 9; ++d) holders[d] &= keep;
    members &= keep;
    if (odd) {
      for (int d = 1; d <= 9; ++d) excess[d] -= std::exchange(excess_of[i][d], 0);
    }
  }
  // The first copied cell from index `from` on that holds x and y; -1 if none.
  int CellWithBoth(int x, int y, int from = 0) const {
    const unsigned both = (holders[x] & holders[y]) >> from << from;
    return both == 0 ? -1 : Lowest(both);
  }
  int CellOf(int x, int from = 0) const { return CellWithBoth(x, x, from); }
};

// An almost locked set as its PatternList: two characters per cell, at most nine cells.
struct SetText {
  std::array<char, 18> text{};
  int size = 0;
  void Add(int code) {
    text[size++] = static_cast<char>('0' + code / 10);
    text[size++] = static_cast<char>('0' + code % 10);
  }
  int cells() const { return size / 2; }
  std::string_view view() const { return std::string_view(text.data(), size); }
};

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
      for (int t = kUnitBox; t <= kUnitColumn; ++t) {
        for (int u = 1; u <= 9; ++u) FindSet(*bits, t, u);
      }
    }
    for (int r = 0; r < 81; ++r) {
      exit_types_[r] = static_cast<uint8_t>(exits_[kUnitBox].Has(r) + exits_[kUnitRow].Has(r) +
                                            exits_[kUnitColumn].Has(r));
    }
    bool removed = false;
    for (int t = kUnitBox; t <= kUnitColumn && !removed; ++t) removed = WalkChains(t);
    if (removed && !Verified()) PutBackWritten();
    cells_.Reopen();
    cells_.SetAll(ClearAllMarks);
  }

 private:
  // ---- Almost locked sets and their exits -----------------------------------------------------

  // The set of unit u of type t: the unit's cells with at most five candidates, reduced.
  void FindSet(const BoardBits& bits, int t, int u) {
    WorkingSet set;
    set.odd = !bits.clean;
    const std::array<uint8_t, 9>& unit = kUnitGeometry.records[t][u];
    for (int i = 0; i < 9; ++i) {
      const int r = unit[i];
      const unsigned bit = 1u << i;
      if (bits.clean) {
        const unsigned open = bits.open[r];
        if (bits.placed[r] == 0 && std::popcount(open) > 5) continue;
        set.copied |= bit;
        if (open != 0) set.members |= bit;
        for (unsigned left = open; left != 0; left &= left - 1) set.holders[Lowest(left)] |= bit;
        continue;
      }
      const CellRecord& cell = cells_.Record(r + 1);
      if (cell.b[0] <= 3) continue;
      set.copied |= bit;
      if (cell.c[0] == 0 && cell.b[0] < 9) set.members |= bit;
      for (int d = 1; d <= 9; ++d) {
        const bool holds = Holds(cell, d);
        if (holds) set.holders[d] |= bit;
        set.excess_of[i][d] = cell.a[d] - (holds ? 0 : 1);
        set.excess[d] += set.excess_of[i][d];
      }
    }
    if (set.copied != 0) ReduceUnit(set, t, u);
  }

  static Evaluation Evaluate(const WorkingSet& set) {
    Evaluation e;
    for (int d = 1; d <= 9; ++d) {
      const int positions = set.Positions(d);
      e.digits += positions >= 1;
      e.one |= static_cast<unsigned>(positions == 1) << d;
      e.two |= static_cast<unsigned>(positions == 2) << d;
      e.three |= static_cast<unsigned>(positions == 3) << d;
    }
    return e;
  }

  // Takes cells out of the unit's set until the rest may be an almost locked set, then records
  // that set's exits.
  void ReduceUnit(WorkingSet& set, int t, int u) {
    Evaluation e;
    Stop stop = Stop::kA;
    for (;;) {
      e = Evaluate(set);
      if ((e.one | e.two | e.three) == 0) {
        stop = Stop::kA;
        break;
      }
      const int n1 = std::popcount(e.one), n2 = std::popcount(e.two);
      const int n3 = std::popcount(e.three);
      int out = -1;
      int second = -1;
      if (n1 == 2 && e.digits < 6) {
        out = set.CellWithBoth(Lowest(e.one), NthLowest(e.one, 1));
        if (out < 0) {
          stop = Stop::kB;
          break;
        }
      } else if (n1 == 2 && n2 == 2) {
        // Both digits of S2 in the same two cells: those two cells go together.
        const int x = Lowest(e.two), y = NthLowest(e.two, 1);
        out = set.CellWithBoth(x, y);
        if (out >= 0) second = set.CellWithBoth(x, y, out + 1);
        if (second < 0) out = set.CellOf(Lowest(e.one));
      } else if (n1 == 2) {
        out = set.CellOf(Lowest(e.one));
      } else if (n1 > 2) {
        out = set.CellWithBoth(Lowest(e.one), NthLowest(e.one, 1));
        if (out < 0) out = set.CellOf(Lowest(e.one));
      } else if (n1 == 1) {
        const bool pair_in_one_box =
            n2 == 1 && t != kUnitBox && PositionsInOneBox(set, t, u, Lowest(e.two));
        if (pair_in_one_box) {
          stop = Stop::kC;
          break;
        }
        out = set.CellOf(Lowest(e.one));
      } else if (n2 == 1) {
        out = set.CellOf(Lowest(e.two));
      } else if (n2 == 2) {
        out = set.CellWithBoth(Lowest(e.two), NthLowest(e.two, 1));
        if (out < 0) out = set.CellOf(Lowest(e.two));
      } else if (n2 > 2) {
        const int x = Lowest(e.two);
        for (unsigned others = e.two & (e.two - 1); others != 0 && out < 0; others &= others - 1) {
          out = set.CellWithBoth(x, Lowest(others));
        }
        if (out < 0) out = set.CellOf(x);
      } else if (n3 > 1) {
        out = set.CellWithBoth(Lowest(e.three), NthLowest(e.three, 1));
        if (out < 0) out = set.CellOf(Lowest(e.three));
      } else {
        out = set.CellOf(Lowest(e.three));
      }
      // On a clean table a digit's positions are cells that hold it; a table whose flags say
      // otherwise ends the reduction here.
      if (out < 0) return;
      set.Remove(out);
      if (second >= 0) set.Remove(second);
    }
    RecordSet(set, t, u, e, stop);
  }

  static bool PositionsInOneBox(const WorkingSet& set, int t, int u, int d) {
    const int first = set.CellOf(d);
    if (first < 0) return false;
    const int next = set.CellOf(d, first + 1);
    const std::array<uint8_t, 9>& unit = kUnitGeometry.records[t][u];
    return next >= 0 && UnitOf(kUnitBox, unit[next]) == UnitOf(kUnitBox, unit[first]);
  }

  void RecordSet(const WorkingSet& set, int t, int u, const Evaluation& e, Stop stop) {
    if (e.digits - 1 != std::popcount(set.members)) return;
    // After stop A no digit has one, two or three positions, so the set has no digit confined to
    // one cell: it records no exits (none from an earlier evaluation either).
    if (stop == Stop::kA) return;
    const std::array<uint8_t, 9>& unit = kUnitGeometry.records[t][u];
    SetText& text = sets_[t][u];
    for (unsigned left = set.members; left != 0; left &= left - 1) {
      text.Add(CodeOfRecord(unit[Lowest(left)] + 1));
    }
    const auto add_exit = [&](int i, int digit) {
      if (i < 0) return;
      exits_[t].Add(unit[i]);
      exit_digit_[t][unit[i]] = static_cast<uint8_t>(digit);
    };
    add_exit(set.CellOf(Lowest(e.one)), Lowest(e.one));
    if (stop == Stop::kB) {
      add_exit(set.CellOf(NthLowest(e.one, 1)), NthLowest(e.one, 1));
    } else if (stop == Stop::kC) {
      const int d = Lowest(e.two);
      const int one = set.CellOf(d);
      add_exit(one, d);
      if (one >= 0) add_exit(set.CellOf(d, one + 1), d);
    }
  }

  // ---- Chains of sets ---------------------------------------------------------------------

  // The first cell after record `after`, in record order, of unit u of type t with an exit for
  // t, not taken as a start and other than record `other`; -1 if none.
  int FindExit(int t, int u, int after, int other) const {
    BoardCells candidates = (exits_[t] - started_) & kUnitCells[t][u];
    candidates.Remove(other);
    return FirstAfter(candidates, after);
  }

  // Every chain start of unit type t0; true once a chain removed a candidate.
  bool WalkChains(int t0) {
    started_ = {};
    for (;;) {
      const BoardCells starts = exits_[t0] - started_;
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
      Append(a1, exit_digit_[t0][a1]);
      Append(a2, exit_digit_[t0][a2]);
      passed_[sets_size_++] = &sets_[t0][unit];
      if (exit_types_[a1] > 1) {
        if (Walk(a1, t0, a2, exit_digit_[t0][a2])) return true;
      } else if (exit_types_[a2] > 1) {
        if (Walk(a2, t0, a1, exit_digit_[t0][a1])) return true;
      }
    }
  }

  void Append(int record, int digit) {
    chain_[chain_size_++] = {static_cast<uint8_t>(record), static_cast<uint8_t>(digit)};
  }

  int NextUnitType(int w, int t) const {
    if (t == kUnitBox) return exit_digit_[kUnitRow][w] != 0 ? kUnitRow : kUnitColumn;
    if (t == kUnitRow) return exit_digit_[kUnitColumn][w] != 0 ? kUnitColumn : kUnitBox;
    return exit_digit_[kUnitRow][w] != 0 ? kUnitRow : kUnitBox;
  }

  // Walks on from w (reached through unit type t); true when the elimination removed something.
  bool Walk(int w, int t, int far_end, int target) {
    int twos = 0, threes = 0;
    for (;;) {
      const int next_t = NextUnitType(w, t);
      Append(w, exit_digit_[next_t][w]);
      const int unit = UnitOf(next_t, w);
      const int x1 = FindExit(next_t, unit, -1, w);
      if (x1 < 0) return false;
      Append(x1, exit_digit_[next_t][x1]);
      passed_[sets_size_++] = &sets_[next_t][unit];
      int reached = x1;
      const int x2 = FindExit(next_t, unit, x1, w);
      if (x2 >= 0 && UnitOf(kUnitBox, x2) == UnitOf(kUnitBox, x1)) {
        reached = x2;
        Append(reached, exit_digit_[next_t][reached]);
      }
      if (exit_types_[reached] == 2 && ++twos == kMaxWalkCells) return false;
      if (exit_types_[reached] == 3 && ++threes == kMaxWalkCells) return false;
      if (exit_digit_[next_t][reached] == target) return Eliminate(far_end, reached, target);
      if (exit_types_[reached] == 1) return false;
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
        cell.b[1 + t] = exit_digit_[t][r];
        cell.b[4 + t] = exits_[t].Has(r) ? 1 : 0;
      }
      cell.b[8] = exit_types_[r];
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

  // ---- Verification -------------------------------------------------------------------------

  // Whether the elimination stays: some valid grid is left within the candidates, and the
  // nested solve with the driver's catalogue, run on a copy of the board, fills it.
  bool Verified() {
    if (!HasCompletion(cells_)) {
      // Debug builds check the reason for skipping the solve: it would not fill the board.
      assert(!SolvesOn() && "a nested solve filled a board without a valid completion");
      return false;
    }
    if (FillsBySingles()) {
      // Debug builds check the reason for skipping the solve: it fills the board.
      assert(SolvesOn() && "a board that singles fill was not filled by the nested solve");
      return true;
    }
    return SolvesOn();
  }

  // Whether the nested solve walks the naked and the hidden single (the base programs) before
  // any other entry.
  bool SinglesComeFirst() const {
    if (board_.catalogue == nullptr) return false;
    int taken = 0;
    bool naked = false, hidden = false;
    for (size_t p = 2; p <= board_.catalogue->by_position.size() && taken < 2; ++p) {
      const CatalogueStep& step = board_.catalogue->by_position[p - 1];
      if (!step.on || step.program == kSelf || step.run == nullptr) continue;
      ++taken;
      for (const auto& [name, seen] : {std::pair<std::string_view, bool*>{"程序12", &naked},
                                       std::pair<std::string_view, bool*>{"程序13", &hidden}}) {
        const ProgramEntry* base = BaseProgram(name);
        if (step.program == name && base != nullptr && step.run->run == base->run) *seen = true;
      }
    }
    return naked && hidden;
  }

  // Whether the nested solve would place only singles until the board is full, and so fill it:
  // it walks the singles first, so it places singles as long as some are left, and singles
  // alone fill the board (see completion_search.h).
  bool FillsBySingles() const { return SinglesComeFirst() && SinglesFill(cells_); }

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
    // The solve's programs start from what the driver's solve remembers of its fruitless runs:
    // the entries are keyed by the digit layouts (the unit contents) they hold for, so they
    // serve the copy as they serve the board. The solve remembers on a copy of the memo, which
    // leaves the driver's as it was (it walks on from the board as the program leaves it).
    thread_local SkipMemo memo;
    copy.skip_memo = nullptr;
    if (board_.skip_memo != nullptr) {
      memo = *board_.skip_memo;
      copy.skip_memo = &memo;
    }
    CellTable& cells = copy.cells;
    const auto to_propagate = [](const CellRecord& r) { return r.c[0] > 0 && r.b[1] == 1; };
    // Once singles alone fill the board from where a technique step left it, the solve fills
    // it: it walks the singles first (see completion_search.h). The solve is given up there
    // with its answer; Debug builds solve on to the end and check that answer.
    const bool singles_first = SinglesComeFirst();
    bool known_to_fill = false;
    const auto stuck = [&known_to_fill] {
      assert(!known_to_fill && "a board that singles fill was not filled by the nested solve");
      return false;
    };
    for (;;) {
      // One pass over the cells: whether one is empty, f1 cleared on each, and the first placed
      // cell still to propagate. The table is left as the searches in record order leave it.
      bool any_empty = false;
      int first = 0;
      for (int n = 1; n <= 81; ++n) {
        CellRecord& r = cells.Record(n);
        any_empty |= r.c[0] == 0;
        r.f[1].Clear();
        if (first == 0 && to_propagate(r)) first = n;
      }
      if (!any_empty) return true;
      cells.Reopen();
      if (cells.FirstMatchAt(to_propagate, first)) {
        CellRecord* placed = cells.Mut();
        Propagate(cells);
        placed->b[1] = 3;
        continue;
      }
      int taken = 0;
      if (!RunCatalogue(copy, taken)) return stuck();
      // The first two entries taken are the singles; what they place leaves the answer of the
      // singles as it was.
      if (singles_first && taken > 2 && !known_to_fill && SinglesFill(cells)) {
        known_to_fill = true;
#ifdef NDEBUG
        return true;
#endif
      }
    }
  }

  // One walk of the catalogue from position 2 (the singles come first) to the first entry that
  // makes progress; true when it made progress without a contradiction. Switched-off entries and
  // this program itself are passed over. `taken` counts the entries run, the last one included.
  static bool RunCatalogue(Board& board, int& taken) {
    if (board.catalogue == nullptr) return false;
    CellTable& cells = board.cells;
    const std::vector<CatalogueStep>& steps = board.catalogue->by_position;
    // A program that finds nothing leaves the candidates as they are: one reading serves the walk.
    const BoardBits bits(cells);
    for (size_t p = 2; p <= steps.size(); ++p) {
      const CatalogueStep& step = steps[p - 1];
      if (!step.on || step.program == kSelf || step.run == nullptr) continue;
      board.walk_bits = &bits;
      ++taken;
      RunProgram(*step.run, board);
      cells.Reopen();
      if (!MadeProgress(cells)) continue;
      return cells.CountWhere([](const CellRecord& r) { return r.c[0] == 0 && r.b[0] == 9; }) == 0;
    }
    return false;
  }

  Board& board_;
  CellTable& cells_;
  // The exits by unit type: their cells, and per record the exit digit (0 = none); per record
  // the number of unit types in which it is an exit; per unit type and unit the set's cells.
  std::array<BoardCells, 4> exits_{};
  std::array<std::array<uint8_t, 81>, 4> exit_digit_{};
  std::array<uint8_t, 81> exit_types_{};
  std::array<std::array<SetText, 10>, 4> sets_{};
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

void LastResortChain(Board& board) { LastResort(board).Run(); }

}  // namespace shudu
