// The searches of the strong-link chains replayed on the bits of the board as the run starts
// (place_bits.h), as far as each goes before its first removal: they tell a run where its first
// finding is made, or that it makes none. Each follows its table search case by case.
#include <bit>

#include "engine/board_bits.h"
#include "techniques/place_bits.h"
#include "techniques/strong_link_chains.h"

namespace shudu::strong_link_chain {

// Whether the skyscraper search from line l and digit d removes anything.
bool SkyscraperRemoves(const BoardBits& bits, const FewPlaces& few, int t, int l, int d) {
  // The second lines come after L.
  const unsigned later = few.two[t][d] & ~((2u << l) - 1);
  if (later == 0) return false;
  const unsigned pm = few.Covers(t, l, d);
  const int c0 = LowBit(pm), c1 = HighBit(pm);
  const int p0_box = BoxAt(t, l, c0), p1_box = BoxAt(t, l, c1);
  if (p0_box == p1_box) return false;
  const int cover_type = t == kUnitRow ? kUnitColumn : kUnitRow;
  for (unsigned lines = later; lines != 0; lines &= lines - 1) {
    const int l2 = std::countr_zero(lines);
    const unsigned qm = few.Covers(t, l2, d);
    const int e0 = LowBit(qm), e1 = HighBit(qm);
    if (e0 != c0 && e1 != c1) continue;
    const int q0_box = BoxAt(t, l2, e0), q1_box = BoxAt(t, l2, e1);
    if (q0_box == q1_box || p0_box == q0_box || p1_box == q1_box) continue;
    BoardCells targets;
    if (c0 == e0) {
      targets = (CellsOf(kUnitBox, q1_box) & CellsOf(cover_type, c1)) |
                (CellsOf(kUnitBox, p1_box) & CellsOf(cover_type, e1));
    } else {
      targets = (CellsOf(kUnitBox, q0_box) & CellsOf(cover_type, c0)) |
                (CellsOf(kUnitBox, p0_box) & CellsOf(cover_type, e0));
    }
    targets = targets & bits.allows[d];
    if (targets.empty()) continue;
    // Spared: the places of L and of every second line taken up so far.
    targets = targets - bits.In(t, l, d);
    for (unsigned tried = few.two[t][d] & ((2u << l2) - 1) & ~((2u << l) - 1); tried != 0;
         tried &= tried - 1) {
      targets = targets - bits.In(t, std::countr_zero(tried), d);
    }
    if (!targets.empty()) return true;
  }
  return false;
}

int FirstSkyscraper(const BoardBits& bits, const FewPlaces& few, unsigned skipped) {
  return FirstFromTwoPlaces(
      few, skipped, 2, [&](int t, int l, int d) { return SkyscraperRemoves(bits, few, t, l, d); });
}

// Whether the kite search from row `row` and digit d removes anything.
bool KiteRemoves(const BoardBits& bits, const FewPlaces& few, int row, int d) {
  const unsigned pm = few.Covers(kUnitRow, row, d);
  const int p0_column = LowBit(pm), p1_column = HighBit(pm);
  const int p0_box = BoxOf(row, p0_column), p1_box = BoxOf(row, p1_column);
  if (p0_box == p1_box) return false;
  for (unsigned columns = few.two[kUnitColumn][d]; columns != 0; columns &= columns - 1) {
    const int column = std::countr_zero(columns);
    const unsigned qm = few.Covers(kUnitColumn, column, d);
    const int q0_row = LowBit(qm), q1_row = HighBit(qm);
    const int q0_box = BoxOf(q0_row, column), q1_box = BoxOf(q1_row, column);
    if (q0_box == q1_box) continue;
    // Two places are one cell when they have the same row and column.
    const auto linked = [row, column](int p_box, int p_column, int q_box, int q_row) {
      return p_box == q_box && (p_column != column || q_row != row);
    };
    int target_row, target_column;
    if (linked(p0_box, p0_column, q0_box, q0_row)) {
      target_row = q1_row, target_column = p1_column;
    } else if (linked(p1_box, p1_column, q1_box, q1_row)) {
      target_row = q0_row, target_column = p0_column;
    } else if (linked(p0_box, p0_column, q1_box, q1_row)) {
      target_row = q0_row, target_column = p1_column;
    } else if (linked(p1_box, p1_column, q0_box, q0_row)) {
      target_row = q1_row, target_column = p0_column;
    } else {
      continue;
    }
    if (bits.allows[d].Has(RecordAt(kUnitRow, target_row, target_column))) return true;
  }
  return false;
}

// Positions (row - 1) * 9 + d - 1.
int FirstKite(const BoardBits& bits, const FewPlaces& few, unsigned skipped) {
  return FirstFromTwoPlaces(few, skipped, 1,
                            [&](int, int l, int d) { return KiteRemoves(bits, few, l, d); });
}

namespace {

// The other place of d in the box of q, which has two places.
int BoxPartner(const BoardBits& bits, int q, int d) {
  BoardCells rest = bits.In(kUnitBox, UnitOf(kUnitBox, q), d);
  rest.Remove(q);
  return rest.empty() ? -1 : rest.First();
}

bool SameUnit(int x, int y) {
  return UnitOf(kUnitBox, x) == UnitOf(kUnitBox, y) || UnitOf(kUnitRow, x) == UnitOf(kUnitRow, y) ||
         UnitOf(kUnitColumn, x) == UnitOf(kUnitColumn, y);
}

// The lines of type t (bit u for line u) that meet cover line `cover` in one of the boxes
// `boxes` (bit b for box b) other than box `except`.
unsigned LinesThroughBoxes(int t, int cover, unsigned boxes, int except) {
  const int fixed = (cover - 1) / 3;
  unsigned lines = 0;
  for (int k = 0; k < 3; ++k) {
    const int box = t == kUnitRow ? 3 * k + fixed + 1 : 3 * fixed + k + 1;
    if (box != except && (boxes >> box & 1u) != 0) lines |= 7u << (3 * k + 1);
  }
  return lines;
}

}  // namespace

// Whether the turbot fish search from line l and digit d removes anything.
bool TurbotRemoves(const BoardBits& bits, const FewPlaces& few, int t, int l, int d) {
  const unsigned pm = few.Covers(t, l, d);
  const int covers[2] = {LowBit(pm), HighBit(pm)};
  const int boxes[2] = {BoxAt(t, l, covers[0]), BoxAt(t, l, covers[1])};
  if (boxes[0] == boxes[1]) return false;
  const int records[2] = {RecordAt(t, l, covers[0]), RecordAt(t, l, covers[1])};
  const int cross_type = t == kUnitRow ? kUnitColumn : kUnitRow;
  for (int end = 0; end < 2; ++end) {
    BoardCells tried;
    // Q: a place of the end's cross line outside its box, in a box with two places.
    const unsigned q_lines = few.Covers(cross_type, covers[end], d) &
                             LinesThroughBoxes(t, covers[end], few.two[kUnitBox][d], boxes[end]);
    for (unsigned lines = q_lines; lines != 0; lines &= lines - 1) {
      const int q_line = std::countr_zero(lines);
      const int q_box = BoxAt(t, q_line, covers[end]);
      if (q_box == boxes[end] || !few.Two(kUnitBox, q_box, d)) continue;
      const int q = RecordAt(t, q_line, covers[end]);
      if (tried.Has(q)) continue;
      const int r = BoxPartner(bits, q, d);
      if (UnitOf(kUnitRow, r) == UnitOf(kUnitRow, q) ||
          UnitOf(kUnitColumn, r) == UnitOf(kUnitColumn, q) || r == records[0] || r == records[1]) {
        continue;
      }
      tried.Add(r);
      if (bits.allows[d].Has(RecordAt(t, UnitOf(t, r), covers[1 - end]))) return true;
    }
  }
  return false;
}

int FirstTurbot(const BoardBits& bits, const FewPlaces& few, unsigned skipped) {
  return FirstFromTwoPlaces(few, skipped, 2, [&](int t, int l, int d) {
    // Every pattern has its Q–R link in a box with two places.
    return few.two[kUnitBox][d] != 0 && TurbotRemoves(bits, few, t, l, d);
  });
}

namespace {

// Whether the two-digit chain search from line l and digit d removes anything.
bool TwoDigitChainRemoves(const BoardBits& bits, const FewPlaces& few, int t, int l, int d) {
  const unsigned pm = few.Covers(t, l, d);
  const int covers[2] = {LowBit(pm), HighBit(pm)};
  const int boxes[2] = {BoxAt(t, l, covers[0]), BoxAt(t, l, covers[1])};
  const int records[2] = {RecordAt(t, l, covers[0]), RecordAt(t, l, covers[1])};
  const int cross_type = t == kUnitRow ? kUnitColumn : kUnitRow;
  for (int end = 0; end < 2; ++end) {
    const int other = records[1 - end];
    BoardCells tried;
    // Q lies outside the end's box, in a box with two places.
    const unsigned q_lines = few.Covers(cross_type, covers[end], d) &
                             LinesThroughBoxes(t, covers[end], few.two[kUnitBox][d], boxes[end]);
    for (unsigned lines = q_lines; lines != 0; lines &= lines - 1) {
      const int q_line = std::countr_zero(lines);
      const int q_box = BoxAt(t, q_line, covers[end]);
      const int q = RecordAt(t, q_line, covers[end]);
      if (q_box == boxes[end] || tried.Has(q) || q == records[0] || q == records[1] ||
          !few.Two(kUnitBox, q_box, d)) {
        continue;
      }
      BoardCells rest = bits.In(kUnitBox, q_box, d) - tried;
      rest.Remove(q);
      const int r = FirstByColumn(rest);
      tried.Add(q);
      if (r < 0) continue;
      tried.Add(r);
      const int r_cover = UnitOf(cross_type, r);
      const unsigned second = bits.open[r] & ~(1u << d) & bits.open[other];
      for (unsigned xs = second; xs != 0; xs &= xs - 1) {
        const int x = std::countr_zero(xs);
        if (!few.Two(cross_type, r_cover, x)) continue;
        BoardCells s_places =
            bits.In(cross_type, r_cover, x) - CellsOf(kUnitBox, UnitOf(kUnitBox, r));
        s_places.Remove(records[0]);
        s_places.Remove(records[1]);
        if (!s_places.empty() && SameUnit(s_places.First(), other)) return true;
      }
    }
  }
  return false;
}

}  // namespace

int FirstTwoDigitChain(const BoardBits& bits, const FewPlaces& few) {
  return FirstFromTwoPlaces(few, 0, 2, [&](int t, int l, int d) {
    return few.two[kUnitBox][d] != 0 && TwoDigitChainRemoves(bits, few, t, l, d);
  });
}

}  // namespace shudu::strong_link_chain
