// Uniqueness arguments on patterns larger than one rectangle: the unique loop (程序21), the
// type-2 rectangle extended by two cells (程序29) and the six-cell extended rectangle (程序30).
//
// All three take their start cells A from the cells that were bivalue when the run began and
// search the live cell table from there. Loops marked "restart" find their next cell with a fresh
// FirstMatch that skips the cells already tried by their scratch mark, which visits the line in
// board order without keeping a second search open on the same table.
#include <array>
#include <initializer_list>

#include "engine/finding.h"
#include "techniques/programs.h"

namespace shudu {

namespace {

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

// A row or column of the board, named by its unit key and number.
struct Line {
  Field key;
  int value;
  bool Holds(const NumericFields& r) const { return FieldValue(r, key) == value; }
};
Line RowLine(int row) { return {UnitKey(kUnitRow), row}; }
Line ColumnLine(int column) { return {UnitKey(kUnitColumn), column}; }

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

CellRecord& CellOf(CellTable& cells, int code) { return cells.Record(RecordOfCode(code)); }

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
// and the uniqueness conclusion can take solution digits (程序29 pairs its F with E only by row
// and box, 程序30 applies no box condition at all).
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
    const bool near_line = BoxOfCode(six[0]) == box && BoxOfCode(six[2]) == box &&
                           BoxOfCode(six[4]) == box;
    const bool far_line = BoxOfCode(six[1]) == box && BoxOfCode(six[3]) == box &&
                          BoxOfCode(six[5]) == box;
    if (in_box != 3 || !(near_line || far_line)) return false;
  }
  return true;
}

void ClearMarks(CellTable& cells, std::initializer_list<int> marks) {
  cells.SetAll([marks](CellRecord& r) {
    for (int m : marks) r.b[m] = 0;
  });
}

// B of 程序29 and 程序30: the first cell now bivalue with A's pair, unmarked, in A's row or column.
CellRecord* FindFloorPartner(CellTable& cells, const CellRecord& a, int x, int y) {
  const int row = Row(a), column = Column(a);
  cells.FirstMatch([x, y, row, column](const CellRecord& r) {
    return r.b[0] == kBivalue && HoldsBoth(r, x, y) && r.b[7] == 0 &&
           (Row(r) == row || Column(r) == column);
  });
  return cells.Mut();
}

}  // namespace

// 程序21: five bivalue cells {x, y}, each linked to the previous one by a box, row or column,
// closed by a sixth cell T that holds x, y and more: T cannot be x or y.
void UniqueLoop(Board& board) {
  CellTable& cells = board.cells;
  cells.Reopen();
  ClearMarks(cells, {6, 7});  // 1
  SlotCounter slots;
  const StartSet start(cells);
  for (int a_code : start) {  // 2
    CellRecord& a = CellOf(cells, a_code);
    if (a.b[0] != kBivalue) continue;
    int x, y;
    PairOf(a, x, y);
    a.b[7] = 1;
    // 3: greedy chain, no backtracking; the links come from the start set only.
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
      CellOf(cells, next).b[7] = 1;
      loop[length] = next;
    }
    if (length == 5) {
      const int c5 = loop[4];
      CellOf(cells, c5).b[2] = 1;  // the fifth cell of a complete chain
      // 4: the closing cell, in A's row and C5's column or in C5's row and A's column.
      const int a_row = Row(a), a_column = Column(a), c5_row = c5 / 10, c5_column = c5 % 10;
      cells.FirstMatch([x, y, a_row, a_column, c5_row, c5_column](const CellRecord& r) {
        return HoldsBoth(r, x, y) && r.b[0] < kBivalue && r.b[7] == 0 &&
               ((Row(r) == a_row && Column(r) == c5_column) ||
                (Row(r) == c5_row && Column(r) == a_column));
      });
      // 5
      if (CellRecord* t = cells.Mut(); t != nullptr && HoldsBoth(*t, x, y)) {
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
    ClearMarks(cells, {7});  // 6
  }
  ClearMarks(cells, {2, 6});
  cells.Reopen();
}

// 程序29: a type-2 rectangle A, B (floor {x, y}), C, D (roofs {x, y, z}) with two more cells E and
// F that hold z and one pair digit u; when one of E, F is {u, z} and the other {u, z, w}, the
// three-digit one must be w.
void ExtendedRectangleType2(Board& board) {
  CellTable& cells = board.cells;
  cells.Reopen();
  ClearMarks(cells, {5, 6, 7});  // 1
  SlotCounter slots;
  const StartSet start(cells);
  for (int a_code : start) {  // 2
    CellRecord& a = CellOf(cells, a_code);
    if (a.b[0] != kBivalue) continue;
    int x, y;
    PairOf(a, x, y);
    a.b[7] = 1;
    CellRecord* b = FindFloorPartner(cells, a, x, y);
    if (b == nullptr) {
      ClearMarks(cells, {7});
      continue;
    }
    b->b[7] = 1;
    // 3
    const bool floor_in_row = Row(*b) == Row(a);
    const Line a_line = floor_in_row ? ColumnLine(Column(a)) : RowLine(Row(a));
    // 4: restart loop over the roof cells C of A's line, each tried once (b6).
    while (cells.FirstMatch(a_line.key, a_line.value, [x, y](const CellRecord& r) {
      return HoldsBoth(r, x, y) && r.b[0] == kThreeDigits && r.b[6] == 0;
    })) {
      CellRecord& c = *cells.Mut();
      c.b[6] = 1;
      // 4.1: D where C's row (C's column) crosses B's line.
      CellRecord& d = CellOf(cells, floor_in_row ? CodeAt(Row(c), Column(*b))
                                                 : CodeAt(Row(*b), Column(c)));
      if (!HoldsBoth(d, x, y) || d.b[0] != kThreeDigits) continue;
      d.b[6] = 1;
      // 4.2
      const int z = OtherDigit(d, x, y);
      if (z != OtherDigit(c, x, y)) continue;
      // 4.3
      const int b_row = Row(*b), b_box = BoxNumber(*b);
      for (int u : {x, y}) {
        // Restart loop over E of A's line; cells tried as E or F for this u carry b5.
        while (cells.FirstMatch(a_line.key, a_line.value, [u, z](const CellRecord& r) {
          return HoldsBoth(r, u, z) && TwoOrThree(r) && r.b[6] == 0 && r.b[5] == 0;
        })) {
          CellRecord& e = *cells.Mut();
          e.b[5] = 1;
          // 4.3.1: F may be E itself; then the two counts are equal and nothing follows.
          const int e_row = Row(e), e_box = BoxNumber(e);
          cells.FirstMatch([u, z, floor_in_row, e_row, e_box, b_row, b_box](const CellRecord& r) {
            return HoldsBoth(r, u, z) && TwoOrThree(r) &&
                   (floor_in_row ? Row(r) == e_row && BoxNumber(r) == b_box
                                 : Row(r) == b_row && BoxNumber(r) == e_box);
          });
          CellRecord* f = cells.Mut();
          if (f == nullptr) continue;
          f->b[5] = 1;
          const std::array<int, 6> six = {a_code, b->a[0], c.a[0], d.a[0], e.a[0], f->a[0]};
          if (!IsDeadlyPattern(six, floor_in_row)) continue;
          const PatternList pattern = PatternOf({six[0], six[1], six[2], six[3], six[4], six[5]});
          if (e.b[0] != f->b[0]) {
            // 4.3.2: the three-digit cell of E and F must be its third digit w.
            CellRecord& t = e.b[0] == kThreeDigits ? e : *f;
            const int w = OtherDigit(t, u, z);
            SlotWrite how = SlotWrite::kReplace;
            for (int digit = 1; digit <= 9; ++digit) {
              if (digit != w && slots.Remove(&t, digit, pattern, how)) how = SlotWrite::kAppend;
            }
          } else if (e.b[0] == kThreeDigits && &e != f) {
            // 4.3.3, our choice: E and F both {u, z, w} with the same w and in one box. One of
            // them is w, so w leaves the cells that see both of them: F's row (first case) or
            // column (second case) and F's box. E and F keep w, and so do C and D; each target
            // records w in f<k> and the six cells as its d-field, like the other combination.
            const int w = OtherDigit(e, u, z);
            if (w != OtherDigit(*f, u, z) || e_box != BoxNumber(*f)) continue;
            const Line f_line = floor_in_row ? RowLine(Row(*f)) : ColumnLine(Column(*f));
            const int f_box = BoxNumber(*f);
            cells.SetAll(
                [&](CellRecord& r) { slots.Remove(&r, w, pattern); },
                [f_line, f_box, w, six](const CellRecord& r) {
                  return (f_line.Holds(r) || BoxNumber(r) == f_box) && Allows(r, w) &&
                         r.a[0] != six[2] && r.a[0] != six[3] && r.a[0] != six[4] &&
                         r.a[0] != six[5];
                });
          }
          slots.EndPattern();
        }
        ClearMarks(cells, {5});  // 4.4
      }
    }
    ClearMarks(cells, {6, 7});  // 5
  }
  ClearMarks(cells, {5, 6, 7});
  cells.Reopen();
}

// 程序30: A, B bivalue {x, y} in one line; on the near line E {x, z} and F {y, z}; on the far line
// G {y, z, w} (F's row) and H {x, z, w} (E's row): one of G, H is w, so the cells seeing both lose w.
void ExtendedRectangleSixCells(Board& board) {
  CellTable& cells = board.cells;
  cells.Reopen();
  ClearMarks(cells, {5, 6, 7});  // 1
  SlotCounter slots;
  const StartSet start(cells);
  for (int a_code : start) {  // 2
    CellRecord& a = CellOf(cells, a_code);
    if (a.b[0] != kBivalue) continue;
    int x, y;
    PairOf(a, x, y);
    a.b[7] = 1;
    CellRecord* b = FindFloorPartner(cells, a, x, y);
    if (b == nullptr) {
      ClearMarks(cells, {7});
      continue;
    }
    b->b[7] = 1;
    const bool floor_in_row = Row(*b) == Row(a);
    const int b_code = b->a[0];
    // 3: from A's side, then from B's side.
    const std::array<const CellRecord*, 2> sides = {&a, b};
    for (const CellRecord* near_cell : sides) {
      const CellRecord& far_cell = near_cell == &a ? *b : a;
      const Line near_line =
          floor_in_row ? ColumnLine(Column(*near_cell)) : RowLine(Row(*near_cell));
      const Line far_line = floor_in_row ? ColumnLine(Column(far_cell)) : RowLine(Row(far_cell));
      // The cell of the far line across from a near-line cell.
      auto across = [&](const CellRecord& r) -> CellRecord& {
        return CellOf(cells, floor_in_row ? CodeAt(Row(r), far_line.value)
                                          : CodeAt(far_line.value, Column(r)));
      };
      // 3.1: restart loop over E; every cell tried on this side carries b6.
      while (cells.FirstMatch(near_line.key, near_line.value, [x](const CellRecord& r) {
        return r.b[0] == kBivalue && Allows(r, x) && r.b[7] == 0 && r.b[6] == 0;
      })) {
        CellRecord& e = *cells.Mut();
        e.b[6] = 1;
        // An E of {x, y} leaves G no single digit w besides y and z: the pattern needs a third
        // digit z, so such an E is passed over.
        const int z = OtherDigit(e, x, 0);
        if (z == y) continue;
        // 3.2
        cells.FirstMatch(near_line.key, near_line.value, [y, z](const CellRecord& r) {
          return r.b[0] == kBivalue && HoldsBoth(r, y, z) && r.b[7] == 0 && r.b[6] == 0;
        });
        CellRecord* f = cells.Mut();
        if (f == nullptr) continue;
        f->b[6] = 1;
        // 3.3, 3.4
        CellRecord& g = across(*f);
        if (!HoldsBoth(g, y, z) || g.b[0] != kThreeDigits || g.b[7] != 0 || g.b[6] != 0) {
          continue;
        }
        g.b[6] = 1;
        const int w = OtherDigit(g, y, z);
        CellRecord& h = across(e);
        if (!HoldsBoth(h, x, z) || h.b[0] != kThreeDigits || h.b[7] != 0 || h.b[6] != 0) {
          continue;
        }
        h.b[6] = 1;
        // 3.5
        if (w != OtherDigit(h, x, z)) continue;
        if (!IsDeadlyPattern({near_cell->a[0], far_cell.a[0], e.a[0], h.a[0], f->a[0], g.a[0]},
                             floor_in_row)) {
          continue;
        }
        const PatternList pattern =
            PatternOf({a_code, b_code, e.a[0], f->a[0], g.a[0], h.a[0]});
        auto remove_w = [&](CellRecord& r) { slots.Remove(&r, w, pattern, SlotWrite::kAppend); };
        const Field far_key = far_line.key;
        const int far_value = far_line.value;
        cells.SetAll(remove_w, [far_key, far_value, w](const CellRecord& r) {
          return FieldValue(r, far_key) == far_value && r.b[7] == 0 && r.b[6] == 0 &&
                 Allows(r, w);
        });
        if (BoxNumber(a) == BoxNumber(h) || BoxNumber(*b) == BoxNumber(g)) {
          const int box = BoxNumber(far_cell);
          cells.SetAll(remove_w, [box, w](const CellRecord& r) {
            return BoxNumber(r) == box && r.b[7] == 0 && r.b[6] == 0 && Allows(r, w);
          });
        }
        slots.EndPattern();
      }
      ClearMarks(cells, {6});  // 3.7
    }
    ClearMarks(cells, {7});  // 4
  }
  ClearMarks(cells, {5, 6, 7});
  cells.Reopen();
}

}  // namespace shudu
