// Uniqueness arguments on patterns larger than one rectangle: the unique loop (程序21), the
// type-2 rectangle extended by two cells (程序29) and the six-cell extended rectangle (程序30).
//
// All three take their start cells A from the cells that were bivalue when the run began and
// search the live cell table from there. A loop over "each cell of a line not yet tried" finds
// its next cell by searching the line again from its start, skipping the cells that carry the
// tried mark: that visits the line in board order and sees every change made meanwhile.
//
// The quick tests that let a run return at once live in extended_uniqueness_quick_tests.cc.
#include <array>
#include <initializer_list>
#include <utility>

#include "engine/finding.h"
#include "techniques/extended_uniqueness_quick_tests.h"
#include "techniques/marked_cells.h"
#include "techniques/programs.h"
#include "techniques/uniqueness_bits.h"

namespace shudu {

namespace {

using scratch::MarkedCells;

constexpr int kBivalue = 7;      // b0 of a cell with two candidates
constexpr int kThreeDigits = 6;  // b0 of a cell with three candidates

bool HoldsBoth(const NumericFields& r, int p, int q) { return Allows(r, p) && Allows(r, q); }
bool TwoOrThree(const NumericFields& r) { return r.b[0] == kBivalue || r.b[0] == kThreeDigits; }

int Row(const NumericFields& r) { return r.c[kUnitRow]; }
int Column(const NumericFields& r) { return r.c[kUnitColumn]; }
int BoxNumber(const NumericFields& r) { return r.c[kUnitBox]; }
int CodeAt(int row, int column) { return 10 * row + column; }

bool SharesUnit(const NumericFields& r, int code) {
  return Row(r) == code / 10 || Column(r) == code % 10 || BoxNumber(r) == BoxOfCode(code);
}

// The lowest candidate of the cell other than p and q; 0 when there is none.
int OtherDigit(const NumericFields& r, int p, int q) {
  for (int d = 1; d <= 9; ++d) {
    if (d != p && d != q && Allows(r, d)) return d;
  }
  return 0;
}

// The two candidates of a bivalue cell, lower first.
void PairOf(const NumericFields& r, int& x, int& y) {
  x = OtherDigit(r, 0, 0);
  y = OtherDigit(r, x, 0);
}

CellRecord& CellOf(CellTable& cells, int code) { return cells.Record(RecordOfCode(code)); }

// A row or column of the board.
struct Line {
  bool is_row;
  int number;
  // Code of the i-th cell (1 … 9) in board order.
  int CodeOf(int i) const { return is_row ? CodeAt(number, i) : CodeAt(i, number); }
  bool Holds(const NumericFields& r) const { return (is_row ? Row(r) : Column(r)) == number; }
};
Line RowLine(int row) { return {true, row}; }
Line ColumnLine(int column) { return {false, column}; }

// The first cell of the line, in board order, that satisfies `cond`; null when there is none.
template <class Cond>
CellRecord* FirstOnLine(CellTable& cells, Line line, Cond cond) {
  for (int i = 1; i <= 9; ++i) {
    CellRecord& r = CellOf(cells, line.CodeOf(i));
    if (cond(r)) return &r;
  }
  return nullptr;
}

// Applies `visit` to the cells of a box in board order.
template <class Visit>
void ForEachInBox(CellTable& cells, int box, Visit visit) {
  const int top = 3 * ((box - 1) / 3) + 1, left = 3 * ((box - 1) % 3) + 1;
  for (int row = top; row < top + 3; ++row) {
    for (int column = left; column < left + 3; ++column) visit(CellOf(cells, CodeAt(row, column)));
  }
}

// The cells bivalue when the run begins, in board order; later changes do not add to it.
class StartSet {
 public:
  explicit StartSet(const CellTable& cells) {
    for (int n = 1; n <= 81; ++n) {
      if (cells.Record(n).b[0] == kBivalue) codes_[size_++] = CodeOfRecord(n);
    }
  }
  const int* begin() const { return codes_.data(); }
  const int* end() const { return codes_.data() + size_; }

 private:
  std::array<int, 81> codes_{};
  int size_ = 0;
};

PatternList PatternOf(std::initializer_list<int> codes) {
  PatternList list;
  for (int code : codes) list.Add(code);
  return list;
}

// Whether the cells close up as a loop: every row, column and box that holds one of them holds
// exactly two. A greedy chain closed by a cell in the right row and column need not do so, and
// then its two digits are not the only solution pattern of those cells.
template <size_t kCells>
bool EveryUnitHoldsTwo(const std::array<int, kCells>& codes) {
  int rows[10] = {}, columns[10] = {}, boxes[10] = {};
  for (int code : codes) {
    ++rows[code / 10];
    ++columns[code % 10];
    ++boxes[BoxOfCode(code)];
  }
  for (int u = 1; u <= 9; ++u) {
    if ((rows[u] != 0 && rows[u] != 2) || (columns[u] != 0 && columns[u] != 2) ||
        (boxes[u] != 0 && boxes[u] != 2)) {
      return false;
    }
  }
  return true;
}

// Whether six cells on two parallel lines are a deadly pattern, given as three cross pairs in
// order (floor pair first; the first of each pair on the near line). The last pair must sit
// across the lines like the floor pair, and every box must hold whole pairs or one line's three
// cells. Then exchanging the two lines' digits gives a second solution; otherwise it need not,
// and the uniqueness conclusion can take solution digits (程序29 places its F by line and box
// only, 程序30 applies no box condition at all).
bool IsDeadlyPattern(const std::array<int, 6>& six, bool floor_in_row) {
  // Pair members share the floor's direction: a row when A and B share a row.
  auto along = [floor_in_row](int code) { return floor_in_row ? code / 10 : code % 10; };
  auto across = [floor_in_row](int code) { return floor_in_row ? code % 10 : code / 10; };
  if (along(six[4]) != along(six[5]) || across(six[5]) != across(six[1])) return false;
  for (int box = 1; box <= 9; ++box) {
    int in_box = 0, whole_pairs = 0;
    for (int p = 0; p < 6; p += 2) {
      const bool first = BoxOfCode(six[p]) == box, second = BoxOfCode(six[p + 1]) == box;
      in_box += first + second;
      whole_pairs += first && second;
    }
    if (in_box == 0 || in_box == 2 * whole_pairs) continue;
    // A box holding one line's three cells (A C E or B D F) and nothing else.
    const bool near_line =
        BoxOfCode(six[0]) == box && BoxOfCode(six[2]) == box && BoxOfCode(six[4]) == box;
    const bool far_line =
        BoxOfCode(six[1]) == box && BoxOfCode(six[3]) == box && BoxOfCode(six[5]) == box;
    if (in_box != 3 || !(near_line || far_line)) return false;
  }
  return true;
}

// B of 程序29 and 程序30: the first cell, in board order, of A's row or column that is bivalue
// now, holds A's pair and is not marked.
CellRecord* FindFloorPartner(CellTable& cells, const CellRecord& a, int x, int y) {
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      if (row != Row(a) && column != Column(a)) continue;
      CellRecord& r = CellOf(cells, CodeAt(row, column));
      if (r.b[0] == kBivalue && HoldsBoth(r, x, y) && r.b[7] == 0) return &r;
    }
  }
  return nullptr;
}

// Each cell of the start set that is still bivalue, in board order: `visit(a_code, a, x, y)` with
// a_code its code and {x, y} its pair.
template <class Visit>
void ForEachBivalueStart(CellTable& cells, const StartSet& start, Visit visit) {
  for (int a_code : start) {
    CellRecord& a = CellOf(cells, a_code);
    if (a.b[0] != kBivalue) continue;
    int x, y;
    PairOf(a, x, y);
    visit(a_code, a, x, y);
  }
}

// The floor cells A and B of 程序29 and 程序30, with the marks b5 … b7 cleared on every cell
// first: each start cell still bivalue is A (its code a_code), {x, y} its pair, and B its floor
// partner; both carry b7 while `visit(a_code, a, b, x, y)` runs, which clears the marks b5 and b6
// it sets. The table is left in record order.
template <class Visit>
void ForEachFloor(CellTable& cells, Visit visit) {
  cells.Reopen();
  cells.SetAll([](CellRecord& r) { r.b[5] = r.b[6] = r.b[7] = 0; });  // no cell is marked yet
  MarkedCells floor(7);
  const StartSet start(cells);
  ForEachBivalueStart(cells, start, [&](int a_code, CellRecord& a, int x, int y) {
    floor.Mark(a);
    if (CellRecord* b = FindFloorPartner(cells, a, x, y)) {
      floor.Mark(*b);
      visit(a_code, a, b, x, y);
    }
    floor.Clear();  // the next floor cell starts afresh
  });
  cells.Reopen();
}

// Quick tests, on the board as the run starts (extended_uniqueness_quick_tests.h).
namespace quick = uniqueness_bits;
using extended_uniqueness_quick::ExtendedType2MayFind;
using extended_uniqueness_quick::SixCellsMayFind;
using extended_uniqueness_quick::UniqueLoopMayFind;

}  // namespace

// 程序21: five bivalue cells {x, y}, each linked to the previous one by a box, row or column,
// closed by a sixth cell T that holds x, y and more: T cannot be x or y.
void UniqueLoop(Board& board) {
  CellTable& cells = board.cells;
  if (const StartBits bits(board); quick::PassOver<6, 7>(board, *bits, UniqueLoopMayFind)) {
    return;
  }
  cells.Reopen();
  cells.SetAll([](CellRecord& r) { r.b[6] = r.b[7] = 0; });  // no cell is marked yet
  MarkedCells chain_cells(7), chain_ends(2);
  SlotCounter slots;
  const StartSet start(cells);
  // Every start cell that is still bivalue begins a chain.
  ForEachBivalueStart(cells, start, [&](int a_code, CellRecord& a, int x, int y) {
    chain_cells.Mark(a);
    // A greedy chain, no backtracking; the links come from the start set only.
    std::array<int, 6> loop{a_code};
    int length = 1;
    for (; length < 5; ++length) {
      const int previous = loop[length - 1];
      int next = 0;
      for (int code : start) {
        const CellRecord& r = CellOf(cells, code);
        if (HoldsBoth(r, x, y) && r.b[7] == 0 && SharesUnit(r, previous)) {
          next = code;
          break;
        }
      }
      if (next == 0) break;
      chain_cells.Mark(CellOf(cells, next));
      loop[length] = next;
    }
    if (length == 5) {
      const int c5 = loop[4];
      chain_ends.Mark(CellOf(cells, c5));  // nothing reads it; kept as the chain's record
      // T: the first, in board order, of the cell in A's row and C5's column and the cell in
      // C5's row and A's column that holds x, y and more and is not marked.
      int corners[2] = {CodeAt(Row(a), c5 % 10), CodeAt(c5 / 10, Column(a))};
      if (corners[1] < corners[0]) std::swap(corners[0], corners[1]);
      CellRecord* t = nullptr;
      for (int code : corners) {
        CellRecord& r = CellOf(cells, code);
        if (HoldsBoth(r, x, y) && r.b[0] < kBivalue && r.b[7] == 0) {
          t = &r;
          break;
        }
      }
      // T closes the loop only when every unit holding one of the six cells holds two.
      if (t != nullptr) {
        loop[5] = t->a[0];
        if (EveryUnitHoldsTwo(loop)) {
          const PatternList pattern = PatternOf({loop[0], loop[1], loop[2], loop[3], loop[4]});
          // Only x's d-field names the loop; y keeps the list of its earlier elimination.
          const PatternText y_list = t->d[y];
          slots.Remove(t, x, pattern);
          slots.Remove(t, y, pattern, SlotWrite::kAppend);
          t->d[y] = y_list;
          slots.EndPattern();
        }
      }
    }
    chain_cells.Clear();  // the next start begins a fresh chain
  });
  chain_ends.Clear();
  cells.Reopen();
}

// 程序29: a type-2 rectangle A, B (floor {x, y}), C, D (roofs {x, y, z}) with two more cells E and
// F that hold z and one pair digit u; when one of E, F is {u, z} and the other {u, z, w}, the
// three-digit one must be w.
void ExtendedRectangleType2(Board& board) {
  CellTable& cells = board.cells;
  if (const StartBits bits(board); quick::PassOver<5, 6, 7>(board, *bits, ExtendedType2MayFind)) {
    return;
  }
  MarkedCells tried_ef(5), roofs(6);
  SlotCounter slots;
  ForEachFloor(cells, [&](int a_code, CellRecord& a, CellRecord* b, int x, int y) {
    // The roofs stand on A's cross line.
    const bool floor_in_row = Row(*b) == Row(a);
    const Line a_line = floor_in_row ? ColumnLine(Column(a)) : RowLine(Row(a));
    // Each roof cell C of A's line once (b6).
    while (CellRecord* c = FirstOnLine(cells, a_line, [x, y](const CellRecord& r) {
             return HoldsBoth(r, x, y) && r.b[0] == kThreeDigits && r.b[6] == 0;
           })) {
      roofs.Mark(*c);
      // D where C's row (C's column) crosses B's line.
      CellRecord& d =
          CellOf(cells, floor_in_row ? CodeAt(Row(*c), Column(*b)) : CodeAt(Row(*b), Column(*c)));
      if (!HoldsBoth(d, x, y) || d.b[0] != kThreeDigits) continue;
      roofs.Mark(d);
      // Both roofs carry the same third digit z.
      const int z = OtherDigit(d, x, y);
      if (z != OtherDigit(*c, x, y)) continue;
      // Each E of A's line once per u; cells tried as E or F carry b5.
      for (int u : {x, y}) {
        while (CellRecord* e = FirstOnLine(cells, a_line, [u, z](const CellRecord& r) {
                 return HoldsBoth(r, u, z) && TwoOrThree(r) && r.b[6] == 0 && r.b[5] == 0;
               })) {
          tried_ef.Mark(*e);
          // F is in E's row and B's box (first case) or in B's row and E's box (second
          // case), so its search stays in one row. It may be E itself; then the two counts are
          // equal and nothing follows.
          const Line f_row = RowLine(floor_in_row ? Row(*e) : Row(*b));
          const int f_box = floor_in_row ? BoxNumber(*b) : BoxNumber(*e);
          CellRecord* f = FirstOnLine(cells, f_row, [u, z, f_box](const CellRecord& r) {
            return HoldsBoth(r, u, z) && TwoOrThree(r) && BoxNumber(r) == f_box;
          });
          if (f == nullptr) continue;
          tried_ef.Mark(*f);
          const std::array<int, 6> six = {a_code, b->a[0], c->a[0], d.a[0], e->a[0], f->a[0]};
          if (!IsDeadlyPattern(six, floor_in_row)) continue;
          const PatternList pattern = PatternOf({six[0], six[1], six[2], six[3], six[4], six[5]});
          if (e->b[0] != f->b[0]) {
            // The three-digit cell of E and F must be its third digit w.
            CellRecord& t = e->b[0] == kThreeDigits ? *e : *f;
            const int w = OtherDigit(t, u, z);
            SlotWrite how = SlotWrite::kReplace;
            for (int digit = 1; digit <= 9; ++digit) {
              if (digit != w && slots.Remove(&t, digit, pattern, how)) how = SlotWrite::kAppend;
            }
          } else if (e->b[0] == kThreeDigits && e != f) {
            // Our choice: E and F both {u, z, w} with the same w and in one box. One of
            // them is w, so w leaves the cells that see both of them: F's row (first case) or
            // column (second case) and F's box. E and F keep w, and so do C and D; each target
            // records w in f<k> and the six cells as its d-field, like the other combination.
            const int w = OtherDigit(*e, u, z);
            if (w != OtherDigit(*f, u, z) || BoxNumber(*e) != BoxNumber(*f)) continue;
            const Line f_line = floor_in_row ? RowLine(Row(*f)) : ColumnLine(Column(*f));
            cells.SetAll([&](CellRecord& r) { slots.Remove(&r, w, pattern); },
                         [f_line, f_box, w, six](const CellRecord& r) {
                           return (f_line.Holds(r) || BoxNumber(r) == f_box) && Allows(r, w) &&
                                  r.a[0] != six[2] && r.a[0] != six[3] && r.a[0] != six[4] &&
                                  r.a[0] != six[5];
                         });
          }
          slots.EndPattern();
        }
        tried_ef.Clear();  // E and F may be tried again with the other pair digit
      }
    }
    roofs.Clear();  // the next floor cell starts afresh
  });
}

// 程序30: A, B bivalue {x, y} in one line; on the near line E {x, z} and F {y, z}; on the far line
// G {y, z, w} (F's row) and H {x, z, w} (E's row): one of G, H is w, so the cells seeing both lose
// w.
void ExtendedRectangleSixCells(Board& board) {
  CellTable& cells = board.cells;
  if (const StartBits bits(board); quick::PassOver<5, 6, 7>(board, *bits, SixCellsMayFind)) {
    return;
  }
  MarkedCells tried(6);
  SlotCounter slots;
  ForEachFloor(cells, [&](int a_code, CellRecord& a, CellRecord* b, int x, int y) {
    const bool floor_in_row = Row(*b) == Row(a);
    const int b_code = b->a[0];
    // From A's side, then from B's side.
    const std::array<const CellRecord*, 2> sides = {&a, b};
    for (const CellRecord* near_cell : sides) {
      const CellRecord& far_cell = near_cell == &a ? *b : a;
      const Line near_line =
          floor_in_row ? ColumnLine(Column(*near_cell)) : RowLine(Row(*near_cell));
      const Line far_line = floor_in_row ? ColumnLine(Column(far_cell)) : RowLine(Row(far_cell));
      // The cell of the far line across from a near-line cell.
      auto across = [&](const CellRecord& r) -> CellRecord& {
        return CellOf(cells, floor_in_row ? CodeAt(Row(r), far_line.number)
                                          : CodeAt(far_line.number, Column(r)));
      };
      auto untried = [](const CellRecord& r) { return r.b[7] == 0 && r.b[6] == 0; };
      // Each E of the near line once; every cell tried on this side carries b6.
      while (CellRecord* e = FirstOnLine(cells, near_line, [x, untried](const CellRecord& r) {
               return r.b[0] == kBivalue && Allows(r, x) && untried(r);
             })) {
        tried.Mark(*e);
        // An E of {x, y} leaves G no single digit w besides y and z: the pattern needs a third
        // digit z, so such an E is passed over.
        const int z = OtherDigit(*e, x, 0);
        if (z == y) continue;
        // F: the near line's bivalue {y, z}.
        CellRecord* f = FirstOnLine(cells, near_line, [y, z, untried](const CellRecord& r) {
          return r.b[0] == kBivalue && HoldsBoth(r, y, z) && untried(r);
        });
        if (f == nullptr) continue;
        tried.Mark(*f);
        // G across from F, then H across from E, each {.., z, w} with three digits.
        CellRecord& g = across(*f);
        if (!HoldsBoth(g, y, z) || g.b[0] != kThreeDigits || !untried(g)) continue;
        tried.Mark(g);
        const int w = OtherDigit(g, y, z);
        CellRecord& h = across(*e);
        if (!HoldsBoth(h, x, z) || h.b[0] != kThreeDigits || !untried(h)) continue;
        tried.Mark(h);
        // G and H share w, and the six cells form a deadly pattern.
        if (w != OtherDigit(h, x, z)) continue;
        if (!IsDeadlyPattern({near_cell->a[0], far_cell.a[0], e->a[0], h.a[0], f->a[0], g.a[0]},
                             floor_in_row)) {
          continue;
        }
        const PatternList pattern = PatternOf({a_code, b_code, e->a[0], f->a[0], g.a[0], h.a[0]});
        auto remove_w = [&](CellRecord& r) {
          if (untried(r)) slots.Remove(&r, w, pattern, SlotWrite::kAppend);
        };
        for (int i = 1; i <= 9; ++i) remove_w(CellOf(cells, far_line.CodeOf(i)));
        if (BoxNumber(a) == BoxNumber(h) || BoxNumber(*b) == BoxNumber(g)) {
          ForEachInBox(cells, BoxNumber(far_cell), remove_w);
        }
        slots.EndPattern();
      }
      tried.Clear();  // the other side tries every cell again
    }
  });
}

}  // namespace shudu
