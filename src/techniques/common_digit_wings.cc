// 程序63, 程序64, 程序65: wings on a common digit x, chains of three, four or five cells that start
// at a bivalue cell A = {x, y}, each cell seeing the one before it.
//
//   程序63 (XYZ-wing): A {x, y}, B {x, y, z}, C {z, x}.
//   程序64 (four-cell wing): A, B {x, z} or {x, y, z}, C {x, y, z, w}, D {w, x} or {w, x, y|z}.
//   程序65 (five-cell wing): A, B as in 程序64, C {y, z, v, w} or {x, y, z, v, w}, and D and E
//           with v and x, w and x, as large as B.
// x leaves every cell that sees all cells of the wing. The argument: the wing's n cells hold n
// digits between them, and each digit other than x can be placed only once among them (the cells
// holding it see one another), so one of the wing cells is x. An XYZ-wing always is such a wing;
// a four- or five-cell chain only when its digits are confined that way, so each is checked and
// passed over otherwise, as a four-cell chain inside one box is.
//
// Every level of a chain searches, in board order, for the first cell that sees the level above
// and carries none of the tried marks of its level and the levels above (b7 A, b6 tried as B for
// this A and variant, b5 tried as C for this B, b4 tried as D or E for this C). After a removal
// the search starts again from the top, so a cell the removal made eligible is seen; candidates
// and sizes are read live.
#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "engine/board_bits.h"
#include "engine/finding.h"
#include "techniques/candidate_shapes.h"
#include "techniques/common_digit_wing_quick_tests.h"
#include "techniques/marked_cells.h"
#include "techniques/programs.h"

namespace shudu {
namespace {

using scratch::MarkedCells;

constexpr int kTwo = 7;    // b0 of a cell with two candidates
constexpr int kThree = 6;  // three
constexpr int kFour = 5;   // four
constexpr int kFive = 4;   // five
constexpr int kOne = 8;    // one candidate left

constexpr int kMarkB = 6;
constexpr int kMarkC = 5;
constexpr int kMarkDE = 4;

// The 20 other cells that share a box, row or column with each record, as record numbers − 1
// in board order.
constexpr std::array<std::array<uint8_t, 20>, 81> MakePeers() {
  std::array<std::array<uint8_t, 20>, 81> peers{};
  for (int i = 0; i < 81; ++i) {
    int n = 0;
    for (int j = 0; j < 81; ++j) {
      const bool same_row = i / 9 == j / 9;
      const bool same_column = i % 9 == j % 9;
      const bool same_box = i / 27 == j / 27 && i % 9 / 3 == j % 9 / 3;
      if (j != i && (same_row || same_column || same_box)) peers[i][n++] = static_cast<uint8_t>(j);
    }
  }
  return peers;
}
constexpr std::array<std::array<uint8_t, 20>, 81> kPeers = MakePeers();

bool Sees(const NumericFields& a, const NumericFields& b) {
  return a.c[kUnitBox] == b.c[kUnitBox] || a.c[kUnitRow] == b.c[kUnitRow] ||
         a.c[kUnitColumn] == b.c[kUnitColumn];
}

int Digits(const NumericFields& r) {
  int mask = 0;
  for (int d = 1; d <= 9; ++d) {
    if (Allows(r, d)) mask |= 1 << d;
  }
  return mask;
}
int LowestDigit(int mask) { return __builtin_ctz(static_cast<unsigned>(mask)); }
int HighestDigit(int mask) { return 31 - __builtin_clz(static_cast<unsigned>(mask)); }
int Bit(int d) { return 1 << d; }

// The start set: the cells bivalue when the run began, in board order, each with its two flags:
// taken (served as A) and single (lost a candidate to this run and holds one).
class StartRows {
 public:
  void Add(int code) { rows_[size_++] = {static_cast<uint8_t>(code), false, false}; }
  void MarkSingle(int code) {
    for (int i = 0; i < size_; ++i) {
      if (rows_[i].code == code) rows_[i].single = true;
    }
  }
  // The first row neither taken nor single, now taken; 0 when there is none.
  int TakeNext() {
    for (int i = 0; i < size_; ++i) {
      if (!rows_[i].taken && !rows_[i].single) {
        rows_[i].taken = true;
        return rows_[i].code;
      }
    }
    return 0;
  }

 private:
  struct Row {
    uint8_t code;
    bool taken;
    bool single;
  };
  std::array<Row, 81> rows_{};
  int size_ = 0;
};

// The search from the current start cell A in the current orientation (x, y), with the tried
// marks of its levels.
class WingSearch {
 public:
  WingSearch(CellTable& cells, StartRows& start, SlotCounter& slots)
      : cells_(cells), start_(start), slots_(slots) {}

  CellRecord& a() { return *a_; }
  void SetA(CellRecord& a) { a_ = &a; }
  int x = 0;
  int y = 0;
  MarkedCells tried_b{kMarkB};
  MarkedCells tried_c{kMarkC};
  MarkedCells tried_de{kMarkDE};

  // Where one level's loop stands: the peer after its last cell, and the removals made by then.
  struct Cursor {
    int next = 0;
    int removals = 0;
  };

  // The first cell, in board order, that sees `center`, meets `cond` and carries no mark from
  // `mark` up to b7 (A's mark): the next untried cell of a level. The search restarts from the
  // top whenever a removal has changed candidates since the level's last cell; otherwise it goes
  // on after that cell, since the cells before it failed then and fail still (the marks a level
  // reads only grow while its loop runs).
  template <class Cond>
  CellRecord* Next(const CellRecord& center, int mark, Cursor& cursor, Cond cond) {
    const std::array<uint8_t, 20>& peers = kPeers[RecordOfCode(center.a[0]) - 1];
    int i = cursor.removals == removals_ ? cursor.next : 0;
    cursor.removals = removals_;
    for (; i < 20; ++i) {
      CellRecord& r = cells_.Record(peers[i] + 1);
      if (!cond(r)) continue;
      bool tried = false;
      for (int k = mark; k <= 7; ++k) tried |= r.b[k] != 0;
      if (tried) continue;
      cursor.next = i + 1;
      return &r;
    }
    cursor.next = 20;
    return nullptr;
  }

  // x leaves every empty cell outside the wing that sees all of its cells; the wing's cells then
  // carry x in e<k> while the slot is below 9.
  void Apply(std::initializer_list<CellRecord*> wing) {
    PatternList pattern;
    for (CellRecord* w : wing) {
      w->b[8] = 1;
      pattern.Add(w->a[0]);
    }
    // Such cells see A, so A's peers in board order are all the cells to walk.
    for (const uint8_t m : kPeers[RecordOfCode(a_->a[0]) - 1]) {
      CellRecord& r = cells_.Record(m + 1);
      if (r.b[8] != 0) continue;
      bool sees_all = true;
      for (const CellRecord* w : wing) sees_all = sees_all && Sees(r, *w);
      if (!sees_all || !slots_.Remove(&r, x, pattern)) continue;
      if (live_ != nullptr) {
        // The bits follow the removal.
        const int record = m;
        live_->open[record] = static_cast<uint16_t>(live_->open[record] & ~(1u << x));
        live_->allows[x].Remove(record);
        if (std::popcount(static_cast<unsigned>(live_->open[record])) == 2) {
          live_->bivalue.Add(record);
        } else {
          live_->bivalue.Remove(record);
        }
      }
      if (r.b[0] == kOne) start_.MarkSingle(r.a[0]);
    }
    if (slots_.changed()) ++removals_;
    if (slots_.changed() && slots_.slot() < kMaxSlot) {
      for (CellRecord* w : wing) {
        w->e[slots_.slot()].Clear();
        MarkPatternDigit(*w, slots_.slot(), x);
      }
    }
    slots_.EndPattern();
    for (CellRecord* w : wing) w->b[8] = 0;
  }

 private:
  CellTable& cells_;
  StartRows& start_;
  SlotCounter& slots_;
  CellRecord* a_ = nullptr;

 public:
  // The candidate bits kept in step with this run's removals, when the run passes orientations
  // over; null otherwise.
  BoardBits* live_ = nullptr;

 private:
  int removals_ = 0;  // wings that removed something
};

// Whether the cells of a four- or five-cell chain make a wing: as many digits between them as
// cells, and every digit other than x held only by cells that all see one another. A chain need
// only have each cell see the next; without this, its digits other than x could be placed twice
// among its cells, and x would not be forced into it.
bool DigitsConfined(std::initializer_list<const CellRecord*> wing, int x) {
  int digits = 0;
  for (const CellRecord* w : wing) digits |= Digits(*w);
  if (__builtin_popcount(static_cast<unsigned>(digits)) != static_cast<int>(wing.size())) {
    return false;
  }
  for (int d = 1; d <= 9; ++d) {
    if (d == x || (digits & Bit(d)) == 0) continue;
    for (auto i = wing.begin(); i != wing.end(); ++i) {
      for (auto j = i + 1; j != wing.end(); ++j) {
        if (Allows(**i, d) && Allows(**j, d) && !Sees(**i, **j)) return false;
      }
    }
  }
  return true;
}

// The skeleton the three programs share: each start cell not yet taken (and not left with one
// candidate) becomes A once, and `orientation(search)` runs for x, y = its lower and higher digit,
// then the other way round.
// `may_find`, when given, tells from the candidate bits whether the orientation A, x, y may remove
// anything; one that cannot is passed over (its search would leave no trace: it removes nothing,
// and clears every mark it sets, which on a board without marks leaves them as they were).
using OrientationTest = bool (*)(const BoardBits& bits, int a, int x, int y);

template <class Orientation>
void RunWings(Board& board, Orientation orientation, OrientationTest may_find = nullptr) {
  CellTable& cells = board.cells;
  std::optional<BoardBits> live;
  if (may_find != nullptr && MayPassOver(board)) {
    const StartBits bits(board);
    if (bits->clean && shapes::MarksClear<4, 8>(cells)) live.emplace(*bits);
  }
  bool skipped = false;
  SlotCounter slots;
  // Clear the tried marks and take the start set in one walk.
  StartRows start;
  cells.Reopen();
  cells.SetAll([&](CellRecord& r) {
    r.b[4] = r.b[5] = r.b[6] = r.b[7] = 0;
    if (r.b[0] == kTwo) start.Add(r.a[0]);
  });
  // Every mark a search sets is cleared when its loop ends, so between start cells only A's b7
  // is left to clear. The searches reach the cells by record number, so the table stays in
  // RecordOrder throughout.
  WingSearch search(cells, start, slots);
  if (live) search.live_ = &*live;
  for (int code = start.TakeNext(); code != 0; code = start.TakeNext()) {
    CellRecord& a = cells.Record(RecordOfCode(code));
    a.b[7] = 1;
    const int pair = Digits(a);
    const int p = LowestDigit(pair);
    const int q = HighestDigit(pair);
    search.SetA(a);
    for (const auto [x, y] : {std::array{p, q}, std::array{q, p}}) {
      if (live && !may_find(*live, RecordOfCode(code) - 1, x, y)) {
        skipped = true;
        continue;
      }
      search.x = x;
      search.y = y;
      orientation(search);
    }
    a.b[7] = 0;
  }
  if (skipped) PassedOver(board);
}

// B of the four- and five-cell wings: variant 1 {x, z}, variant 2 {x, y, z}; z is its digit
// other than x (and y).
inline bool FitsB(const CellRecord& r, int variant, int x, int y) {
  return variant == 1 ? r.b[0] == kTwo && Allows(r, x) && !Allows(r, y)
                      : r.b[0] == kThree && Allows(r, x) && Allows(r, y);
}
int ThirdDigit(const CellRecord& r, int mask) { return LowestDigit(Digits(r) & ~mask); }

using common_digit_quick::FiveCellWingMayFind;
using common_digit_quick::FourCellWingMayFind;
using common_digit_quick::XyzOrientationMayFind;
using common_digit_quick::XyzWingMayFind;

}  // namespace

// Each program returns at once where its quick test (common_digit_wing_quick_tests.h) finds no
// wing with a target and no cell carries a mark the run would clear: b4 … b7 at the start, b8 on
// the cells of each wing it tries.

// 程序63
void XyzWing(Board& board) {
  if (shapes::PassOver<4, 8>(board, XyzWingMayFind)) return;
  RunWings(
      board,
      [](WingSearch& s) {
        const int x = s.x, y = s.y;
        WingSearch::Cursor b_cursor;
        while (CellRecord* b = s.Next(s.a(), kMarkB, b_cursor, [&](const CellRecord& r) {
          return r.b[0] == kThree && Allows(r, x) && Allows(r, y);
        })) {
          s.tried_b.Mark(*b);
          const int z = ThirdDigit(*b, Bit(x) | Bit(y));
          WingSearch::Cursor c_cursor;
          while (CellRecord* c = s.Next(*b, kMarkC, c_cursor, [&](const CellRecord& r) {
            return r.b[0] == kTwo && Allows(r, z) && Allows(r, x);
          })) {
            s.tried_c.Mark(*c);
            s.Apply({&s.a(), b, c});
          }
          s.tried_c.Clear();
        }
        s.tried_b.Clear();
      },
      XyzOrientationMayFind);
}

// 程序64
void FourCellWing(Board& board) {
  if (shapes::PassOver<4, 8>(board, FourCellWingMayFind)) return;
  RunWings(board, [](WingSearch& s) {
    const int x = s.x, y = s.y;
    for (int variant = 1; variant <= 2; ++variant) {
      WingSearch::Cursor b_cursor;
      while (CellRecord* b = s.Next(s.a(), kMarkB, b_cursor,
                                    [&](const CellRecord& r) { return FitsB(r, variant, x, y); })) {
        s.tried_b.Mark(*b);
        const int z = ThirdDigit(*b, Bit(x) | Bit(y));
        WingSearch::Cursor c_cursor;
        while (CellRecord* c = s.Next(*b, kMarkC, c_cursor, [&](const CellRecord& r) {
          return r.b[0] == kFour && Allows(r, z) && Allows(r, y) && Allows(r, x);
        })) {
          s.tried_c.Mark(*c);
          const int w = ThirdDigit(*c, Bit(x) | Bit(y) | Bit(z));
          WingSearch::Cursor d_cursor;
          while (CellRecord* d = s.Next(*c, kMarkDE, d_cursor, [&](const CellRecord& r) {
            if (r.b[0] != (variant == 1 ? kTwo : kThree) || !Allows(r, w) || !Allows(r, x)) {
              return false;
            }
            return variant == 1 || Allows(r, y) || Allows(r, z);
          })) {
            s.tried_de.Mark(*d);
            // A chain inside one box is passed over, and so is one whose digits are not
            // confined; the D loop goes on.
            const int box = s.a().c[kUnitBox];
            const bool one_box =
                b->c[kUnitBox] == box && c->c[kUnitBox] == box && d->c[kUnitBox] == box;
            if (!one_box && DigitsConfined({&s.a(), b, c, d}, x)) s.Apply({&s.a(), b, c, d});
          }
          s.tried_de.Clear();
        }
        s.tried_c.Clear();
      }
      s.tried_b.Clear();
    }
  });
}

// 程序65
void FiveCellWing(Board& board) {
  if (shapes::PassOver<4, 8>(board, FiveCellWingMayFind)) return;
  RunWings(board, [](WingSearch& s) {
    const int x = s.x, y = s.y;
    for (int variant = 1; variant <= 2; ++variant) {
      const int size = variant == 1 ? kTwo : kThree;  // of B, D and E
      WingSearch::Cursor b_cursor;
      while (CellRecord* b = s.Next(s.a(), kMarkB, b_cursor,
                                    [&](const CellRecord& r) { return FitsB(r, variant, x, y); })) {
        s.tried_b.Mark(*b);
        const int z = ThirdDigit(*b, Bit(x) | Bit(y));
        // C without x and four candidates first, then with x and five.
        for (int c_variant = 1; c_variant <= 2; ++c_variant) {
          WingSearch::Cursor c_cursor;
          while (CellRecord* c = s.Next(*b, kMarkC, c_cursor, [&](const CellRecord& r) {
            if (r.b[0] != (c_variant == 1 ? kFour : kFive) || !Allows(r, z) || !Allows(r, y)) {
              return false;
            }
            return Allows(r, x) == (c_variant == 2);
          })) {
            s.tried_c.Mark(*c);
            const int others = Digits(*c) & ~(Bit(x) | Bit(y) | Bit(z));
            const int v = LowestDigit(others);
            const int w = HighestDigit(others);
            // D and E as a pair: a D without an E ends the loop for this C.
            WingSearch::Cursor d_cursor;
            WingSearch::Cursor e_cursor;
            for (;;) {
              CellRecord* d = s.Next(*c, kMarkDE, d_cursor, [&](const CellRecord& r) {
                return r.b[0] == size && Allows(r, v) && Allows(r, x);
              });
              if (d == nullptr) break;
              s.tried_de.Mark(*d);
              CellRecord* e = s.Next(*c, kMarkDE, e_cursor, [&](const CellRecord& r) {
                return r.b[0] == size && Allows(r, w) && Allows(r, x);
              });
              if (e == nullptr) break;
              s.tried_de.Mark(*e);
              if (DigitsConfined({&s.a(), b, c, d, e}, x)) s.Apply({&s.a(), b, c, d, e});
            }
            s.tried_de.Clear();
          }
          s.tried_c.Clear();
        }
      }
      s.tried_b.Clear();
    }
  });
}

}  // namespace shudu
