// 程序54, 程序55: Sue de Coq around the crossing of a line and a box.
//
// A bivalue cell X = {p, q} lies in a line outside box B, and two cells I1, I2 lie where the line
// crosses B. Together with one or two further cells Y of B they form a set of n cells holding
// exactly n digits, in which p and q can only sit in line cells (X, I1, I2) and the box cells'
// digits only in box cells (I1, I2, Y). Each digit then occurs exactly once in the set: p and q
// leave the rest of the line, the box cells' digits the rest of the box, and a digit that only
// I1 and I2 hold leaves both.
//   程序54: I1 = {p, q, r}, I2 = {p, q, s}, r ≠ s, and one bivalue Y = {r, s}: four cells.
//   程序55: I1 = {p, q, r, s}, I2 with four candidates of which exactly one, t, is not I1's, and
//           two further cells Y1, Y2 of B holding only digits of {r, s, t}: five cells.
//
// Marks: b7 on X while it is the start; b6 on every cell taken as I1, I2 or Y while one line of
// X is searched, so that no later attempt on that line reuses or scans it.
#include <bit>

#include "engine/board_bits.h"
#include "engine/finding.h"
#include "techniques/candidate_shapes.h"
#include "techniques/pattern_cells.h"
#include "techniques/programs.h"

namespace shudu {
namespace {

using patterns::Bit;
using patterns::Digits;
using patterns::Holds;
using patterns::LowestDigit;

// The loop shared by both programs: every start X (bivalue when the run began, in board order),
// its row and then its column; `search` runs the attempts on one line of X.
template <class Search>
void ForEachStartLine(Board& board, Search&& search) {
  CellTable& cells = board.cells;
  cells.Reopen();
  cells.SetAll([](CellRecord& r) { r.b[5] = r.b[6] = r.b[7] = r.b[8] = 0; });
  const patterns::BivalueStarts starts(cells);
  SlotCounter slots;
  patterns::MarkedCells marks(cells);
  for (int i = 0; i < starts.size(); ++i) {
    CellRecord& x = starts.Cell(cells, i);
    // A start that an earlier finding of this run reduced to one candidate has no pair p, q.
    if (x.b[0] != patterns::kBivalue) continue;
    const int pq = Digits(x);
    const int p = LowestDigit(pq);
    const int q = LowestDigit(pq & ~Bit(p));
    x.b[7] = 1;
    for (int line_type : {kUnitRow, kUnitColumn}) {
      search(cells, x, line_type, p, q, marks, slots);
      marks.Clear(6, 6);
    }
    x.b[7] = 0;
  }
  cells.Reopen();
  cells.SetAll([](CellRecord& r) { r.b[5] = r.b[6] = r.b[7] = r.b[8] = 0; });
}

// Takes the current record as a pattern cell: marks it b6.
CellRecord& TakeCurrent(CellTable& cells, patterns::MarkedCells& marks) {
  CellRecord& r = *cells.Mut();
  marks.Mark(r, 6);
  return r;
}

// The scan of the line: every empty, unmarked cell of the line loses each digit of `digits`, p
// first (replacing f<k>), the others appended.
void LineScan(CellTable& cells, int line_type, int line, int p, int digits,
              const PatternList& pattern, SlotCounter& slots) {
  for (bool more = cells.FirstMatch(
           UnitKey(line_type), line,
           [](const CellRecord& r) { return r.c[0] == 0 && r.b[7] == 0 && r.b[6] == 0; });
       more; more = cells.NextMatch()) {
    slots.RemoveAtCurrent(cells, p, pattern, SlotWrite::kReplace);
    for (int d = 1; d <= 9; ++d) {
      if (d != p && (digits & Bit(d))) slots.RemoveAtCurrent(cells, d, pattern, SlotWrite::kAppend);
    }
  }
}

// The scan of the box: every empty, unmarked cell of the box loses `first` (replacing f<k>, also
// text the line scan wrote) and then each other digit of `digits`, appended.
void BoxScan(CellTable& cells, int box, int first, int digits, const PatternList& pattern,
             SlotCounter& slots) {
  for (bool more = cells.FirstMatch(UnitKey(kUnitBox), box,
                                    [](const CellRecord& r) { return r.c[0] == 0 && r.b[6] == 0; });
       more; more = cells.NextMatch()) {
    slots.RemoveAtCurrent(cells, first, pattern, SlotWrite::kReplace);
    for (int d = 1; d <= 9; ++d) {
      if (d != first && (digits & Bit(d))) {
        slots.RemoveAtCurrent(cells, d, pattern, SlotWrite::kAppend);
      }
    }
  }
}

// 程序54 on one line of X. Repeats with the next I1 until none is left; a failed attempt leaves
// its cells marked.
void FourCellAttempts(CellTable& cells, CellRecord& x, int line_type, int p, int q,
                      patterns::MarkedCells& marks, SlotCounter& slots) {
  const int line = x.c[line_type];
  const int x_box = x.c[kUnitBox];
  const Field line_key = UnitKey(line_type);
  while (cells.FirstMatch(line_key, line, [x_box, p, q](const CellRecord& r) {
    return r.c[kUnitBox] != x_box && r.b[0] == patterns::kThree && Holds(r, p, q) && r.b[6] == 0;
  })) {
    CellRecord& i1 = TakeCurrent(cells, marks);
    const int pq = Bit(p) | Bit(q);
    const int r_digit = LowestDigit(Digits(i1) & ~pq);
    const int box = i1.c[kUnitBox];
    if (!cells.FirstMatch(line_key, line, [box, p, q](const CellRecord& r) {
          return r.c[kUnitBox] == box && r.b[0] == patterns::kThree && Holds(r, p, q) &&
                 r.b[6] == 0;
        })) {
      continue;
    }
    CellRecord& i2 = TakeCurrent(cells, marks);
    const int s_digit = LowestDigit(Digits(i2) & ~pq);
    if (r_digit == s_digit) continue;
    if (!cells.FirstMatch(UnitKey(kUnitBox), box, [r_digit, s_digit](const CellRecord& r) {
          return r.b[0] == patterns::kBivalue && Holds(r, r_digit, s_digit) && r.b[6] == 0;
        })) {
      continue;
    }
    CellRecord& y = TakeCurrent(cells, marks);
    LineScan(cells, line_type, line, p, pq, patterns::PatternOf({&x, &i1, &i2}), slots);
    BoxScan(cells, box, r_digit, Bit(r_digit) | Bit(s_digit), patterns::PatternOf({&i2, &i1, &y}),
            slots);
    if (slots.changed()) {
      const int k = slots.slot();
      y.e[k].Clear();
      MarkPatternDigit(y, k, r_digit);
      MarkPatternDigit(y, k, s_digit);
      i1.e[k].SetDigit(r_digit);
      i2.e[k].SetDigit(s_digit);
    }
    slots.EndPattern();
  }
}

// 程序55 on one line of X: the five-cell form. The box cells Y1, Y2 are the first two unmarked
// empty cells of B whose candidates all lie in {r, s, t}; they may not hold p or q, or X and a box
// cell could share one digit and the count would prove nothing. The line loses p, q and every
// digit of {r, s, t} that neither Y holds (such a digit can only sit in I1 or I2); the box loses
// r, s and t. e<k>: I1, I2, Y1 and Y2 each show the digits of {r, s, t} they hold, ascending.
void FiveCellAttempts(CellTable& cells, CellRecord& x, int line_type, int p, int q,
                      patterns::MarkedCells& marks, SlotCounter& slots) {
  const int line = x.c[line_type];
  const int x_box = x.c[kUnitBox];
  const Field line_key = UnitKey(line_type);
  const int pq = Bit(p) | Bit(q);
  while (cells.FirstMatch(line_key, line, [x_box, p, q](const CellRecord& r) {
    return r.c[kUnitBox] != x_box && r.b[0] == patterns::kFour && Holds(r, p, q) && r.b[6] == 0;
  })) {
    CellRecord& i1 = TakeCurrent(cells, marks);
    const int i1_digits = Digits(i1);
    const int box = i1.c[kUnitBox];
    if (!cells.FirstMatch(line_key, line, [box, i1_digits](const CellRecord& r) {
          return r.c[kUnitBox] == box && r.b[0] == patterns::kFour && r.b[6] == 0 &&
                 patterns::DigitCount(Digits(r) & ~i1_digits) == 1;
        })) {
      continue;
    }
    CellRecord& i2 = TakeCurrent(cells, marks);
    const int rst = (i1_digits | Digits(i2)) & ~pq;
    const auto box_cell = [rst](const CellRecord& r) {
      return r.c[0] == 0 && r.b[6] == 0 && r.b[0] < 9 && (Digits(r) & ~rst) == 0;
    };
    if (!cells.FirstMatch(UnitKey(kUnitBox), box, box_cell)) continue;
    CellRecord& y1 = TakeCurrent(cells, marks);
    if (!cells.FirstMatch(UnitKey(kUnitBox), box, box_cell)) continue;
    CellRecord& y2 = TakeCurrent(cells, marks);
    const int line_digits = (pq | rst) & ~(Digits(y1) | Digits(y2));
    LineScan(cells, line_type, line, p, line_digits, patterns::PatternOf({&x, &i1, &i2, &y1, &y2}),
             slots);
    BoxScan(cells, box, LowestDigit(rst), rst, patterns::PatternOf({&i2, &i1, &y1, &y2, &x}),
            slots);
    if (slots.changed()) {
      const int k = slots.slot();
      for (CellRecord* r : {&i1, &i2, &y1, &y2})
        patterns::SetPatternDigits(*r, k, Digits(*r) & rst);
    }
    slots.EndPattern();
  }
}

// The quick tests look on the candidate bits of the board as the run starts for the cells of an
// attempt that removes something, taken in any order (the run takes the first ones, and cells of
// failed attempts are not tried again on the line). Until its first removal a run sees that
// board, so a run that removes anything finds such cells there.
int UnitOf(int t, int record) { return kUnitGeometry.unit_of[t][record]; }
BoardCells Without(BoardCells set, std::initializer_list<int> cells) {
  for (const int r : cells) set.Remove(r);
  return set;
}
BoardCells AllowingAny(const BoardBits& bits, unsigned digits) {
  BoardCells set;
  shapes::AnyDigit(digits, [&](int d) {
    set = set | bits.allows[d];
    return false;
  });
  return set;
}

// 程序54: X = {p, q}; I1 = {p, q, r}, I2 = {p, q, s}, r ≠ s, on X's line in one box that is not
// X's; Y = {r, s} in that box; p or q elsewhere on the line, or r or s elsewhere in the box.
bool FourCellMayFind(const BoardBits& bits) {
  const BoardCells threes = shapes::CandidateCounts(bits).With(3);
  // I1 and I2 first: two cells of three candidates in one crossing of a line and a box that
  // share exactly two digits (r ≠ s), which are X's.
  return shapes::AnyOf(threes, [&](int i1) {
    const BoardCells box = kUnitCells[kUnitBox][UnitOf(kUnitBox, i1)];
    for (int line_type : {kUnitRow, kUnitColumn}) {
      const BoardCells line = kUnitCells[line_type][UnitOf(line_type, i1)];
      const bool found = shapes::AnyOf(threes & line & box, [&](int i2) {
        const unsigned pq = bits.open[i1] & bits.open[i2];
        if (i2 <= i1 || std::popcount(pq) != 2) return false;
        const int p = std::countr_zero(pq);
        const int q = 31 - std::countl_zero(pq);
        const BoardCells xs = bits.bivalue & bits.allows[p] & bits.allows[q] & (line - box);
        if (xs.empty()) return false;
        const int r = std::countr_zero(bits.open[i1] & ~pq);
        const int s = std::countr_zero(bits.open[i2] & ~pq);
        const BoardCells ys = bits.bivalue & box & bits.allows[r] & bits.allows[s];
        if (ys.empty()) return false;
        const BoardCells holding_pq = bits.allows[p] | bits.allows[q];
        const BoardCells holding_rs = bits.allows[r] | bits.allows[s];
        return shapes::AnyOf(xs,
                             [&](int x) {
                               return shapes::Meet(Without(line, {x, i1, i2}), holding_pq);
                             }) ||
               shapes::AnyOf(ys, [&](int y) {
                 return shapes::Meet(Without(box, {i1, i2, y}), holding_rs);
               });
      });
      if (found) return true;
    }
    return false;
  });
}

// 程序55: X = {p, q}; I1 with four candidates, p and q among them, on X's line outside X's box;
// I2 with four candidates on the line in I1's box, one of them not I1's; r, s, t the digits of
// both but p and q; two more cells of the box holding only digits of {r, s, t}; a digit of p, q,
// r, s, t elsewhere on the line, or of r, s, t in a third cell of the box beside those two.
bool FiveCellMayFind(const BoardBits& bits) {
  const BoardCells fours = shapes::CandidateCounts(bits).With(4);
  // I1 and I2 first, then X among the bivalue cells of the line outside the box.
  return shapes::AnyOf(fours, [&](int i1) {
    const BoardCells box = kUnitCells[kUnitBox][UnitOf(kUnitBox, i1)];
    for (int line_type : {kUnitRow, kUnitColumn}) {
      const BoardCells line = kUnitCells[line_type][UnitOf(line_type, i1)];
      const BoardCells pairs = bits.bivalue & (line - box);
      if (pairs.empty()) continue;
      const bool found = shapes::AnyOf(fours & line & box, [&](int i2) {
        const unsigned extra = bits.open[i2] & ~bits.open[i1];
        if (i2 == i1 || std::popcount(extra) != 1) return false;
        return shapes::AnyOf(pairs, [&](int x) {
          const unsigned pq = bits.open[x];
          if ((pq & ~bits.open[i1]) != 0) return false;
          const unsigned rst = (bits.open[i1] | bits.open[i2]) & ~pq;
          const BoardCells holding_rst = Without(box & AllowingAny(bits, rst), {i1, i2});
          const BoardCells ys = holding_rst & shapes::Within(bits, rst);
          if (ys.Count() < 2) return false;
          return holding_rst.Count() > 2 ||
                 shapes::Meet(Without(line, {x, i1, i2}), AllowingAny(bits, pq | rst));
        });
      });
      if (found) return true;
    }
    return false;
  });
}

}  // namespace

void SueDeCoq(Board& board) {
  if (shapes::PassOver<5, 8>(board, FourCellMayFind)) return;
  ForEachStartLine(board, FourCellAttempts);
}

void ExtendedSueDeCoq(Board& board) {
  if (shapes::PassOver<5, 8>(board, FiveCellMayFind)) return;
  ForEachStartLine(board, FiveCellAttempts);
}

}  // namespace shudu
