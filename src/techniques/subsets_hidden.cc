// 程序16, hidden pairs, triples and quads.
//
// Per unit, the scratch matrix holds position (record p) × digit (a<d>) for the digits with two
// or three places in the unit. Pruning sets digits aside (a digit alone at a position, a digit
// whose places share too much with positions outside them); the test at the end is exact: when
// the digits left occupy exactly as many positions as there are digits, those positions can
// hold nothing else, and their other candidates go.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "engine/board_bits.h"
#include "engine/finding.h"
#include "engine/skip_memo.h"
#include "techniques/bit_runs.h"
#include "techniques/programs.h"

namespace shudu {
namespace {

void ClearMatrix(ScratchMatrix& m) {
  for (int p = 1; p <= m.size(); ++p) m.Record(p) = NumericFields{};
}

// Taking a digit out of the matrix empties its column.
void RemoveDigit(ScratchMatrix& m, int d) {
  for (int p = 1; p <= m.size(); ++p) m.Record(p).a[d] = 0;
}

void RecomputeRowSums(ScratchMatrix& m) {
  for (int p = 1; p <= m.size(); ++p) {
    NumericFields& r = m.Record(p);
    r.b[0] = 0;
    for (int d = 1; d <= 9; ++d) r.b[0] += r.a[d];
  }
}

int OnlyDigit(const NumericFields& r) {
  for (int d = 1; d <= 9; ++d) {
    if (r.a[d] == 1) return d;
  }
  return 0;
}

// Whether the matrix record holds d and no other digit.
bool HoldsOnly(const NumericFields& r, int d) {
  for (int e = 1; e <= 9; ++e) {
    if (r.a[e] != (e == d ? 1 : 0)) return false;
  }
  return true;
}

// Digits whose column still holds a 1, as a mask.
int DigitsLeft(const ScratchMatrix& m) {
  const NumericFields sums = m.ColumnSums().Record(1);
  int mask = 0;
  for (int d = 1; d <= 9; ++d) {
    if (sums.a[d] > 0) mask |= 1 << d;
  }
  return mask;
}

// A position holding one selected digit alone: that digit goes, lowest position first. The
// bound is fixed when the pruning starts (lowering s does not shorten it), else most hidden
// pairs next to a stray third digit would be lost.
void FirstPruning(ScratchMatrix& m, int limit, int& s) {
  for (int i = 0; i < limit; ++i) {
    if (!m.FirstMatch([](const NumericFields& r) { return r.b[0] == 1; })) return;
    RemoveDigit(m, OnlyDigit(m.Cur()));
    --s;
    RecomputeRowSums(m);
  }
}

// A digit d with three positions goes when one of its positions shares its other
// digits with too many positions outside d's three. h counts down over all other digits of the
// position; one test per further position of e.
void SecondPruning(ScratchMatrix& m) {
  const NumericFields columns = m.ColumnSums().Record(1);
  int h_start[10] = {};
  for (int p = 1; p <= 9; ++p) h_start[p] = m.Record(p).b[0];
  for (int d = 1; d <= 9; ++d) {
    if (columns.a[d] != 3) continue;
    int places[3] = {};
    int found = 0;
    for (bool more = m.FirstMatch([d](const NumericFields& r) { return r.a[d] == 1; });
         more && found < 3; more = m.NextMatch()) {
      places[found++] = m.RecordNumber();
    }
    auto is_place = [&places](int p) { return p == places[0] || p == places[1] || p == places[2]; };
    bool removed = false;
    for (int i = 0; i < 3 && !removed; ++i) {
      const int p = places[i];
      int h = h_start[p];
      const NumericFields& at = m.Record(p);
      if (HoldsOnly(at, d)) {
        RemoveDigit(m, d);
        removed = true;
        break;
      }
      for (int e = 1; e <= 9 && !removed; ++e) {
        if (e == d || m.Record(p).a[e] != 1) continue;
        m.Record(p).b[7] = 1;  // visited
        for (bool more =
                 m.FirstMatch([e](const NumericFields& r) { return r.a[e] == 1 && r.b[7] == 0; });
             more; more = m.NextMatch()) {
          m.Set([](NumericFields& r) { r.b[7] = 1; });
          if (is_place(m.RecordNumber())) continue;
          if (h > 2) {
            --h;
          } else {
            RemoveDigit(m, d);
            removed = true;
            break;
          }
        }
        m.SetAll([](NumericFields& r) { r.b[7] = 0; });
      }
    }
  }
}

// The search of unit u of type t.
void ExamineUnit(CellTable& cells, ScratchMatrix& m, const NumericFields& unit_sums, int t, int u,
                 SlotCounter& slots) {
  const Field key = UnitKey(t);
  int s = 0;
  int z = 0;
  for (int d = 1; d <= 9; ++d) {
    const int sum = unit_sums.a[d];
    if (sum == 9) ++z;
    if (sum != 7 && sum != 6) continue;
    ++s;
    auto allows_d = [d](const CellRecord& r) { return Allows(r, d); };
    bool more = cells.FirstMatch(key, u, allows_d);
    for (int i = 0; i < 9 - sum && more; ++i) {
      m.Record(cells.Cur().b[7]).a[d] = 1;
      if (i + 1 < 9 - sum) more = cells.NextMatch();
    }
  }
  RecomputeRowSums(m);
  for (int p = 1; p <= 9; ++p) {
    m.Record(p).c[0] = u;
    m.Record(p).c[t] = p;
  }

  if (s > 1) FirstPruning(m, s - 2, s);
  int q = m.CountWhere([](const NumericFields& r) { return r.b[0] > 0; });
  if ((s == 4 && s != q) || s > 4) {
    SecondPruning(m);
    RecomputeRowSums(m);
    int s_now = s;
    FirstPruning(m, s - 2, s_now);
    q = m.CountWhere([](const NumericFields& r) { return r.b[0] > 0; });
    s = std::popcount(static_cast<unsigned>(DigitsLeft(m)));
  }
  if (!(s > 1 && s == q && q < 5 && q + z != 9)) return;

  // Positions holding at least two of the digits, in ascending order.
  PatternList pattern;
  int records[9] = {};
  int cells_in_pattern = 0;
  for (int p = 1; p <= 9; ++p) {
    if (m.Record(p).b[0] < 2) continue;
    if (!cells.FirstMatch(key, u, [p](const CellRecord& r) { return r.b[7] == p; })) continue;
    pattern.Add(cells.Cur().a[0]);
    records[cells_in_pattern++] = cells.RecordNumber();
  }
  const int subset = DigitsLeft(m);
  for (int i = 0; i < cells_in_pattern; ++i) {
    cells.GoToRecord(records[i]);
    for (int d = 1; d <= 9; ++d) {
      if (!(subset & (1 << d))) slots.RemoveAtCurrent(cells, d, pattern, SlotWrite::kAppend);
    }
  }
  slots.EndPattern();
}

// The scratch matrix of one unit as bits: the digits still in it, and per position p (1 … 9) the
// ones it holds there.
struct BitMatrix {
  unsigned digits = 0;
  std::array<unsigned, 10> at{};

  void RemoveDigit(int d) {
    digits &= ~(1u << d);
    for (int p = 1; p <= 9; ++p) at[p] &= ~(1u << d);
  }
  // The positions holding d (bit p).
  unsigned Places(int d) const {
    unsigned places = 0;
    for (int p = 1; p <= 9; ++p) places |= ((at[p] >> d) & 1u) << p;
    return places;
  }
  int Occupied() const {
    int q = 0;
    for (int p = 1; p <= 9; ++p) q += at[p] != 0;
    return q;
  }

  // The first pruning as in the table search: up to `limit` times the lowest position holding one
  // digit alone loses that digit.
  void FirstPruning(int limit, int& s) {
    for (int i = 0; i < limit; ++i) {
      int p = 1;
      while (p <= 9 && std::popcount(at[p]) != 1) ++p;
      if (p > 9) return;
      RemoveDigit(std::countr_zero(at[p]));
      --s;
    }
  }

  // The second pruning: a digit with three positions goes when one of them holds it alone, or
  // when the positions outside its three that hold the position's other digits (one hit per
  // digit and position) reach the position's count down, which starts at the position's digits
  // when the pruning begins and takes the digit at the hit that finds it at 2 or lower.
  void SecondPruning() {
    std::array<unsigned, 10> places{};
    std::array<int, 10> h_start{};
    for (unsigned w = digits; w != 0; w &= w - 1) {
      places[std::countr_zero(w)] = Places(std::countr_zero(w));
    }
    for (int p = 1; p <= 9; ++p) h_start[p] = std::popcount(at[p]);
    for (int d = 1; d <= 9; ++d) {
      if (std::popcount(places[d]) != 3) continue;
      const unsigned own = places[d];
      for (unsigned w = own; w != 0; w &= w - 1) {
        const int p = std::countr_zero(w);
        if (at[p] == 1u << d) {
          RemoveDigit(d);
          places[d] = 0;
          break;
        }
        int hits = 0;
        for (unsigned x = at[p] & ~(1u << d); x != 0; x &= x - 1) {
          hits += std::popcount(places[std::countr_zero(x)] & ~own);
        }
        if (hits >= std::max(1, h_start[p] - 1)) {
          RemoveDigit(d);
          places[d] = 0;
          break;
        }
      }
    }
  }
};

// The search of one unit on bits: the candidates of its cells in record order. Returns the
// subset's digits (0 when there is none) and its cells as positions 1 … 9 (bit p).
unsigned HiddenSubsetOfUnit(const uint16_t* cells, unsigned& positions) {
  // The digits with one place or more, two or more, three or more, and four or more.
  unsigned one = 0, two = 0, three = 0, four = 0;
  for (int k = 0; k < 9; ++k) {
    const unsigned m = cells[k];
    four |= three & m;
    three |= two & m;
    two |= one & m;
    one |= m;
  }
  BitMatrix m;
  m.digits = two & ~four;
  int s = std::popcount(m.digits);
  if (s < 2) return 0;
  const int z = std::popcount(~one & 0x3FEu);
  for (int p = 1; p <= 9; ++p) m.at[p] = cells[p - 1] & m.digits;
  m.FirstPruning(s - 2, s);
  int q = m.Occupied();
  if ((s == 4 && s != q) || s > 4) {
    m.SecondPruning();
    int s_now = s;
    m.FirstPruning(s - 2, s_now);
    q = m.Occupied();
    s = std::popcount(m.digits);
  }
  if (!(s > 1 && s == q && q < 5 && q + z != 9)) return 0;
  positions = 0;
  for (int p = 1; p <= 9; ++p) positions |= (std::popcount(m.at[p]) >= 2 ? 1u : 0u) << p;
  return m.digits;
}

// The run on bits (bit_runs.h), unit by unit in the order of the table walk. A unit's search reads
// only its own cells, which the earlier units of the same type leave alone, so the totals the walk
// takes when the type begins are the unit's counts now.
void HiddenSubsetsOnBits(Board& board, const BoardBits& bits) {
  static thread_local FruitlessUnits fruitless;
  UnitRunOnBits run(board, bits, 16, fruitless);
  run.Run([&run](int t, int u) {
    if (run.Skip(t, u)) return false;
    const std::array<uint8_t, 9>& records = kUnitGeometry.records[t][u];
    uint16_t masks[9];
    for (int k = 0; k < 9; ++k) masks[k] = run.open(records[k]);
    unsigned positions = 0;
    const unsigned subset = HiddenSubsetOfUnit(masks, positions);
    if (subset == 0) return false;
    // Bit p of `positions` stands for the p-th cell of the unit, from 1.
    return run.Remove(t, u, positions >> 1, positions >> 1, ~subset);
  });
}

}  // namespace

void HiddenSubsets(Board& board) {
  const StartBits bits(board);
  if (board.matrix.size() == 9 && BitRunFits(board, *bits, {6, 7})) {
    HiddenSubsetsOnBits(board, *bits);
    // The walk leaves the matrix cleared and in record order.
    board.matrix.Reopen();
    ClearMatrix(board.matrix);
    board.cells.Reopen();
    PassedOver(board);
    return;
  }
  CellTable& cells = board.cells;
  ScratchMatrix& m = board.matrix;
  SlotCounter slots;
  // A unit's search reads and changes only that unit's cells (and the matrix, cleared after
  // each): the units whose cells are as they were at a search that gave nothing are passed over.
  UnitSkips skips(board, 16);
  m.Reopen();
  ClearMatrix(m);
  for (int t = kUnitBox; t <= kUnitColumn; ++t) {
    const Field key = UnitKey(t);
    cells.Reopen();
    cells.SetAll([](CellRecord& r) { r.b[6] = r.b[7] = 0; });
    cells.OrderBy(key);
    const TotalsTable totals = cells.UnitTotals(key);
    for (int u = 1; u <= 9; ++u) {
      int position = 0;
      for (bool more = cells.FirstMatch(key, u); more; more = cells.NextMatch()) {
        cells.Set([&position](CellRecord& r) { r.b[7] = ++position; });
      }
    }
    // The totals stay true for the later units of the type: eliminations stay inside the unit
    // under examination. Each unit is examined once, in ascending order.
    for (int u = 1; u <= 9; ++u) {
      if (skips.Skip(t, u)) continue;
      ExamineUnit(cells, m, totals.Record(u), t, u, slots);
      ClearMatrix(m);
    }
  }
  cells.SetAll([](CellRecord& r) { r.b[7] = 0; });
  skips.Finish();
}

}  // namespace shudu
