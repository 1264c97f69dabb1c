// 程序58: simple colouring.
//
// For one digit d at a time, the cells joined by strong links (units with exactly two places of d)
// form clusters that take two alternating colours: in every solution one colour holds d in all its
// cells and the other in none. A place of d that sees cells of both colours cannot hold d.
//
// Marks, per digit: b4 counts the strong links a cell ends (a box whose two places share a row or
// a column is not counted), b8 = expanded into a cluster of this digit, b6 / b7 = colour 1 / 2 of
// the current cluster, b2 / b3 = how many colour-1 / colour-2 cells a place without a link sees,
// b5 = target of the current cluster. Every search walks the cells column by column.
#include <algorithm>
#include <array>
#include <bit>

#include "engine/finding.h"
#include "engine/skip_memo.h"
#include "techniques/place_bits.h"
#include "techniques/programs.h"
#include "techniques/single_digit.h"

namespace shudu {
namespace {

constexpr int kColourField[3] = {0, 6, 7};  // b6 = colour 1, b7 = colour 2

int ColourOf(const CellRecord& r) { return r.b[6] != 0 ? 1 : r.b[7] != 0 ? 2 : 0; }

bool SharesUnit(const CellRecord& x, const CellRecord& y) {
  return x.c[kUnitBox] == y.c[kUnitBox] || x.c[kUnitRow] == y.c[kUnitRow] ||
         x.c[kUnitColumn] == y.c[kUnitColumn];
}

// Position of a cell in the column-by-column walk.
int WalkKey(const CellRecord& r) { return 10 * r.c[kUnitColumn] + r.c[kUnitRow]; }

// The cells coloured in the current cluster, in the order they got their colour. They are the
// only cells with a colour: a cluster's colours go with it (a cell's b6 and b7 are cleared when
// the cluster is cleared or left), and the run clears any older b6 and b7 before its first
// cluster.
class Colours {
 public:
  Colours() = default;
  Colours(const Colours&) = delete;
  Colours& operator=(const Colours&) = delete;
  ~Colours() { Clear(); }

  void Clear() {
    for (int i = 0; i < size_; ++i) cells_[i]->b[6] = cells_[i]->b[7] = 0;
    size_ = 0;
  }
  void Give(CellRecord& r, int colour) {
    if (ColourOf(r) == 0) cells_[size_++] = &r;
    r.b[kColourField[colour]] = 1;
  }
  // How many cells of `colour` share a unit with `r`.
  int Seen(const CellRecord& r, int colour) const {
    int n = 0;
    for (int i = 0; i < size_; ++i) {
      if (ColourOf(*cells_[i]) == colour && SharesUnit(*cells_[i], r)) ++n;
    }
    return n;
  }
  // The FirstMatch, in the column-by-column walk, of a cell of `colour` not yet expanded. Only
  // the cells listed here carry a colour, so looking among them finds the same cell as a walk
  // over the whole table.
  CellRecord* FirstUnexpanded(int colour) const {
    CellRecord* first = nullptr;
    for (int i = 0; i < size_; ++i) {
      CellRecord* r = cells_[i];
      if (ColourOf(*r) != colour || r->b[8] != 0) continue;
      if (first == nullptr || WalkKey(*r) < WalkKey(*first)) first = r;
    }
    return first;
  }
  template <class F>
  void ForEach(F&& visit) const {
    for (int i = 0; i < size_; ++i) visit(*cells_[i]);
  }

 private:
  std::array<CellRecord*, 81> cells_{};
  int size_ = 0;
};

// Raises b4 of both places of every strong link on d: boxes, then rows, then columns.
void CountLinks(CellTable& cells, const DigitTotals& totals, int d) {
  const auto place = [d](const CellRecord& r) { return Allows(r, d); };
  for (int t = kUnitBox; t <= kUnitColumn; ++t) {
    for (int u = 1; u <= 9; ++u) {
      if (!totals.TwoPlaces(t, u, d)) continue;
      cells.FirstMatch(UnitKey(t), u, place);
      CellRecord* p = cells.Mut();
      cells.NextMatch();
      CellRecord* q = cells.Mut();
      if (p == nullptr || q == nullptr) continue;
      // A box whose two places share a row or a column does not count as a link.
      if (t == kUnitBox &&
          (p->c[kUnitRow] == q->c[kUnitRow] || p->c[kUnitColumn] == q->c[kUnitColumn])) {
        continue;
      }
      ++p->b[4];
      ++q->b[4];
    }
  }
}

// Colours one cluster from its start and returns the expanded cells in the order of expansion.
PatternList GrowCluster(CellTable& cells, const DigitTotals& totals, int d, Colours& colours) {
  PatternList cluster;
  int preferred = 1;
  for (;;) {
    CellRecord* next = colours.FirstUnexpanded(preferred);
    if (next == nullptr) next = colours.FirstUnexpanded(3 - preferred);
    if (next == nullptr) return cluster;
    CellRecord& x = *next;
    cluster.Add(x.a[0]);
    x.b[8] = 1;
    const int k = ColourOf(x);
    for (int t = kUnitBox; t <= kUnitColumn; ++t) {
      const int u = x.c[t];
      // The colour crosses a unit only when the unit has exactly two places of d: in a unit
      // with three places, x and the cell it would colour can both be without d, and giving
      // that cell the opposite colour would claim what nothing proves.
      if (!totals.TwoPlaces(t, u, d)) continue;
      // Such a unit has no place besides x but the one sought, so the test "no place without a
      // link that is not coloured K" and the search "the first linked place not coloured K" look
      // at the same cell: it takes colour K' when it is linked.
      if (cells.FirstMatch(
              UnitKey(t), u,
              [d, k](const CellRecord& r) { return Allows(r, d) && ColourOf(r) != k; }) &&
          cells.Cur().b[4] > 0) {
        colours.Give(*cells.Mut(), 3 - k);
      }
    }
    preferred = 3 - preferred;
  }
}

// Every cluster of digit d, with the analysis of the clusters that qualify.
void ColourDigit(CellTable& cells, const DigitTotals& totals, int d, SlotCounter& slots) {
  const auto place = [d](const CellRecord& r) { return Allows(r, d); };
  cells.SetAll([](CellRecord& r) { r.b[3] = r.b[4] = r.b[8] = 0; });
  CountLinks(cells, totals, d);
  if (cells.CountWhere([](const CellRecord& r) { return r.b[4] > 0; }) <= 3 ||
      cells.CountWhere([](const CellRecord& r) { return r.b[4] == 1; }) == 0) {
    return;
  }
  // Only a cluster met while some place of d has no link is examined, and the examination links
  // every such place. So the digit is done when none is left, at the start or after the first
  // examination: the clusters still to come would only colour cells and change nothing that
  // outlasts the run.
  const auto unlinked = [d](const CellRecord& r) { return Allows(r, d) && r.b[4] == 0; };
  if (!cells.FirstMatch(unlinked)) return;
  Colours colours;
  for (;;) {
    // Clearing b6 and b7 on every cell is clearing the previous cluster's colours.
    colours.Clear();
    if (!cells.FirstMatch(
            [d](const CellRecord& r) { return Allows(r, d) && r.b[4] == 1 && r.b[8] == 0; })) {
      return;
    }
    colours.Give(*cells.Mut(), 1);
    const PatternList cluster = GrowCluster(cells, totals, d, colours);
    if (cluster.cells() < 4) continue;
    // Each place without a link counts the cells of either colour it sees, and joins the linked
    // places, so that no later cluster of this digit examines it again.
    cells.SetAll([](CellRecord& r) { r.b[2] = r.b[3] = r.b[5] = 0; });
    for (bool more = cells.FirstMatch(unlinked); more; more = cells.NextMatch()) {
      CellRecord& p = *cells.Mut();
      p.b[4] = 1;
      p.b[2] = colours.Seen(p, 1);
      p.b[3] = colours.Seen(p, 2);
    }
    cells.SetAll(
        [&](CellRecord& r) {
          r.b[5] = 1;
          if (ColourOf(r) == 0) slots.Remove(&r, d, cluster);
        },
        [place](const CellRecord& r) { return place(r) && r.b[2] > 0 && r.b[3] > 0; });
    if (slots.changed()) {
      colours.ForEach([&](CellRecord& r) {
        if (ColourOf(r) == 2) r.e[slots.slot()].SetDigit(d);
      });
    }
    slots.EndPattern();
    return;
  }
}

// The search of one digit on the bits of the board as the run starts (place_bits.h): whether it
// removes anything. The clusters are the connected sets of the graph whose edges are the units
// with two places and whose cells end a counted link; the colours of a cluster alternate along
// its edges. A cluster whose colours clash answers "maybe".
bool ColouringRemoves(const BoardBits& bits, const FewPlaces& few, int d) {
  const BoardCells places = bits.allows[d];
  // Per place the units with two places it lies in, and how many counted links it ends.
  std::array<uint8_t, 81> links{};
  BoardCells linked, once;
  for (int t = kUnitBox; t <= kUnitColumn; ++t) {
    for (unsigned units = few.two[t][d]; units != 0; units &= units - 1) {
      const int u = std::countr_zero(units);
      int pair[2];
      FirstCells(bits.In(t, u, d), 2, pair);
      if (t == kUnitBox && (pair[0] / 9 == pair[1] / 9 || pair[0] % 9 == pair[1] % 9)) continue;
      for (const int r : pair) {
        ++links[r];
        linked.Add(r);
      }
    }
  }
  int linked_count = 0;
  ForEachCell(linked, [&](int r) {
    ++linked_count;
    if (links[r] == 1) once.Add(r);
  });
  if (linked_count <= 3 || once.empty()) return false;
  const BoardCells unlinked = places - linked;
  if (unlinked.empty()) return false;
  // The starts in column order: the first cluster of four cells or more is the one examined.
  std::array<int, 81> starts;  // only the first `count` are read
  int count = 0;
  ForEachCell(once, [&](int r) { starts[count++] = r; });
  std::sort(starts.begin(), starts.begin() + count,
            [](int u, int v) { return u % 9 != v % 9 ? u % 9 < v % 9 : u < v; });
  BoardCells expanded;
  for (int i = 0; i < count; ++i) {
    if (expanded.Has(starts[i])) continue;
    BoardCells colour[2];
    colour[0].Add(starts[i]);
    std::array<int, 81> queue;  // only the entries up to `tail` are read
    int head = 0, tail = 0;
    queue[tail++] = starts[i];
    int size = 0;
    while (head < tail) {
      const int x = queue[head++];
      ++size;
      expanded.Add(x);
      const int k = colour[0].Has(x) ? 0 : 1;
      for (int t = kUnitBox; t <= kUnitColumn; ++t) {
        if (!few.Two(t, UnitOf(t, x), d)) continue;
        BoardCells other = bits.In(t, UnitOf(t, x), d);
        other.Remove(x);
        const int y = other.First();
        if (!linked.Has(y)) continue;
        if (colour[k].Has(y)) return true;  // colours clash
        if (colour[1 - k].Has(y)) continue;
        colour[1 - k].Add(y);
        queue[tail++] = y;
      }
    }
    if (size < 4) continue;
    return AnyCell(unlinked, [&](int p) {
      const BoardCells seen = kPeers[p];
      return !(seen & colour[0]).empty() && !(seen & colour[1]).empty();
    });
  }
  return false;
}

// The digits in `digits`, 1 … 9 in turn (see single_digit.h), but for those that gave nothing on
// the same layout before.
void ColourDigits(Board& board, DigitSet digits) {
  {
    // A run that finds nothing only clears the scratch marks, and its digits go to the memo.
    const StartBits bits(board);
    if (QuickTestsApply(board, *bits)) {
      ReplayDigits memo(board, *bits, 58);
      unsigned searched = 0;
      for (int d = 1; d <= 9; ++d) {
        if (digits.Has(d) && (memo.skipped() >> d & 1u) == 0) searched |= 1u << d;
      }
      const FewPlaces& few = PlacesOf(*bits, searched);
      bool removes = false;
      for (int d = 1; d <= 9 && !removes; ++d) {
        removes = (searched >> d & 1u) != 0 && ColouringRemoves(*bits, few, d);
      }
      if (!removes) {
        PassedOver(board);
        ClearMarks(board.cells, 2, 8);
        memo.Fruitless();
        return;
      }
    }
  }
  CellTable& cells = board.cells;
  DigitSkips skips(board, 58);
  cells.Reopen();
  const DigitTotals totals(cells, 1 << kUnitBox | 1 << kUnitRow | 1 << kUnitColumn);
  cells.OrderBy(UnitKey(kUnitColumn));
  cells.SetAll([](CellRecord& r) { r.b[6] = r.b[7] = 0; });
  SlotCounter slots;
  for (int d = 1; d <= 9; ++d) {
    if (digits.Has(d) && !skips.Skip(d)) ColourDigit(cells, totals, d, slots);
  }
  cells.Reopen();
  cells.SetAll([](CellRecord& r) {
    for (int k = 2; k <= 8; ++k) r.b[k] = 0;
  });
  skips.Finish();
}

}  // namespace

// 程序58
void SimpleColouring(Board& board) { ColourDigits(board, DigitSet::All()); }

}  // namespace shudu
