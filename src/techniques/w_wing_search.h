// The search skeleton of the W-wing programs (w_wings.cc, w_wings_conjugate.cc): a bivalue start
// cell with digits {x, y}, lines and cross lines of one pass, strong links on x (a digit with
// exactly two places in a unit), scratch marks that the searches exclude, and the findings'
// bookkeeping.
//
// If the start is not y it is x, and x then pushes along the chain of links until the far end
// of the pattern is forced; each program removes what that excludes.
#ifndef SHUDU_TECHNIQUES_W_WING_SEARCH_H_
#define SHUDU_TECHNIQUES_W_WING_SEARCH_H_

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>

#include "engine/board_bits.h"
#include "engine/finding.h"

namespace shudu::wing {

inline constexpr int kBivalue = 7;  // b0 of an empty cell with two candidates

inline bool Holds(const CellRecord& r, int d) { return Allows(r, d); }
inline bool HoldsBoth(const CellRecord& r, int x, int y) { return Allows(r, x) && Allows(r, y); }
inline bool IsBivalue(const CellRecord& r) { return r.c[0] == 0 && r.b[0] == kBivalue; }
// Bivalue now and holding exactly {x, y}.
inline bool IsPair(const CellRecord& r, int x, int y) { return IsBivalue(r) && HoldsBoth(r, x, y); }

inline int Box(const CellRecord& r) { return r.c[kUnitBox]; }
inline int Row(const CellRecord& r) { return r.c[kUnitRow]; }
inline int Column(const CellRecord& r) { return r.c[kUnitColumn]; }

// One pass of a program: its lines are rows and its cross lines columns, or the other way round.
struct Pass {
  int line;   // unit type of the lines
  int cross;  // unit type of the cross lines
  int Line(const CellRecord& r) const { return r.c[line]; }
  int Cross(const CellRecord& r) const { return r.c[cross]; }
};
inline constexpr Pass kRowPass{kUnitRow, kUnitColumn};
inline constexpr Pass kColumnPass{kUnitColumn, kUnitRow};
inline constexpr Pass kPasses[] = {kRowPass, kColumnPass};

// Whether a row or column (unit_type, unit) passes through the box.
inline bool Crosses(int box, int unit_type, int unit) {
  if (box < 1 || unit < 1) return false;
  return unit_type == kUnitRow ? (unit - 1) / 3 == (box - 1) / 3 : (unit - 1) / 3 == (box - 1) % 3;
}

inline CellRecord& CellAt(CellTable& cells, int row, int column) {
  return cells.Record(RecordOfCode(10 * row + column));
}

// The first cell of the unit (in the table's active order) that meets `cond`, or null; the
// match stays the table's current record, so that NextMatch can go on from it.
inline CellRecord* FirstInUnit(CellTable& cells, int unit_type, int unit,
                               Condition<CellRecord> cond) {
  return cells.FirstMatch(UnitKey(unit_type), unit, cond) ? cells.Mut() : nullptr;
}

// The conjugate test of the cell the latest search found and marked: no further cell of the
// same search meets its condition.
inline bool NoFurtherMatch(CellTable& cells) { return !cells.NextMatch(); }

// Whether the unit had exactly two places of d when the totals were taken (a total of 7 over its
// nine cells). Totals are not refreshed during a run: a unit counted with two places holds d in
// at most two cells later, so two distinct places found in it still form a strong link.
inline bool TwoPlaces(const TotalsTable& totals, int unit, int d) {
  return unit >= 1 && unit <= totals.size() && totals.Record(unit).a[d] == 7;
}
inline bool ThreePlaces(const TotalsTable& totals, int unit, int d) {
  return unit >= 1 && unit <= totals.size() && totals.Record(unit).a[d] == 6;
}

// Whether a cell other than `self` is bivalue {p, q} now. A pattern whose far end must be such a
// cell cannot be found without one, and the removals of these programs only take p or q away, so
// none appears while the start is searched: skipping the start then changes nothing.
inline bool AnotherPair(const CellTable& cells, const CellRecord& self, int p, int q) {
  for (int n = 1; n <= cells.size(); ++n) {
    const CellRecord& r = cells.Record(n);
    if (&r != &self && IsPair(r, p, q)) return true;
  }
  return false;
}

// A scratch mark b<m>, with the records that carry it, so that clearing it on every cell visits
// only those (no other cell can carry it while the program runs).
class Mark {
 public:
  explicit Mark(int field) : field_(field) {}
  void Set(CellRecord& r) {
    if (r.b[field_] != 0) return;
    r.b[field_] = 1;
    carriers_[count_++] = &r;
  }
  void ClearEverywhere() {
    for (int i = 0; i < count_; ++i) carriers_[i]->b[field_] = 0;
    count_ = 0;
  }
  // After every cell was cleared by a walk of the table.
  void Forget() { count_ = 0; }

 private:
  int field_;
  std::array<CellRecord*, 81> carriers_{};
  int count_ = 0;
};

// The marks b3 … b8 of one run. The run starts and ends by clearing them on all 81 cells: the
// hidden single may have left b6/b7 on the cell it placed.
class Marks {
 public:
  explicit Marks(CellTable& cells) : cells_(cells) { ClearAllCells(); }
  ~Marks() { ClearAllCells(); }
  Marks(const Marks&) = delete;
  Marks& operator=(const Marks&) = delete;

  Mark& b(int m) { return marks_[m - 3]; }

 private:
  void ClearAllCells() {
    cells_.SetAll([](CellRecord& r) {
      for (int m = 3; m <= 8; ++m) r.b[m] = 0;
    });
    for (Mark& m : marks_) m.Forget();
  }
  CellTable& cells_;
  std::array<Mark, 6> marks_{Mark(3), Mark(4), Mark(5), Mark(6), Mark(7), Mark(8)};
};

// The start cells of a run: the cells that are bivalue when the list is made, in the table's
// active order, with the two digits each had then and a taken flag. Only the cells, their
// digits and their order are kept (the list is a copy of the view in the programs' terms).
class StartList {
 public:
  explicit StartList(CellTable& cells) {
    cells.ForEachVisible([this](const CellRecord& r) {
      if (!IsBivalue(r)) return;
      Entry& e = entries_[size_++];
      e.record = static_cast<uint8_t>(RecordOfCode(r.a[0]));
      for (int d = 9; d >= 1; --d) {
        if (Allows(r, d)) {
          e.q = e.p;
          e.p = static_cast<uint8_t>(d);
        }
      }
    });
  }
  // The same list from the bits of the table, as the view ordered by rows (`line_type` row) or
  // by columns would give it.
  StartList(const BoardBits& bits, int line_type) {
    for (int i = 0; i < 81; ++i) {
      const int r = line_type == kUnitRow ? i : 9 * (i % 9) + i / 9;
      if (!bits.bivalue.Has(r)) continue;
      Entry& e = entries_[size_++];
      e.record = static_cast<uint8_t>(r + 1);
      e.p = static_cast<uint8_t>(std::countr_zero(bits.open[r]));
      e.q = static_cast<uint8_t>(31 - std::countl_zero(static_cast<unsigned>(bits.open[r])));
    }
  }
  int size() const { return size_; }
  CellRecord& Cell(CellTable& cells, int i) const { return cells.Record(entries_[i].record); }
  int Index(int i) const { return entries_[i].record - 1; }  // 0-based record of the cell
  int p(int i) const { return entries_[i].p; }               // lower digit when the list was made
  int q(int i) const { return entries_[i].q; }               // higher digit
  bool taken(int i) const { return entries_[i].taken; }
  void Take(int i) { entries_[i].taken = true; }
  // Another untaken entry held the same two digits when the list was made.
  bool HasUntakenPartner(int i) const {
    for (int j = 0; j < size_; ++j) {
      if (j != i && !entries_[j].taken && entries_[j].p == entries_[i].p &&
          entries_[j].q == entries_[i].q) {
        return true;
      }
    }
    return false;
  }

 private:
  struct Entry {
    uint8_t record = 0;
    uint8_t p = 0;
    uint8_t q = 0;
    bool taken = false;
  };
  std::array<Entry, 81> entries_{};
  int size_ = 0;
};

// The findings of one run: the slot counter and the PatternList of the pattern at hand.
class Findings {
 public:
  // With `mark_last_slot` false, findings that share slot 9 write no e9.
  explicit Findings(bool mark_last_slot) : mark_last_slot_(mark_last_slot) {}

  PatternList& pattern() { return pattern_; }
  void SetPattern(std::initializer_list<const CellRecord*> cells) {
    pattern_.Clear();
    for (const CellRecord* r : cells) pattern_.Add(r->a[0]);
  }

  // d leaves the cell if it is empty and holds d: f<k> = d, d<d> = the pattern.
  bool Remove(CellRecord& r, int d) { return slots_.Remove(&r, d, pattern_, SlotWrite::kReplace); }

  // Ends the pattern. If it removed something, e<k> on the given cells gets the pattern's digit
  // x (and y if not 0), and the slot moves on.
  void End(std::initializer_list<CellRecord*> cells, int x, int y = 0) {
    if (slots_.changed() && (mark_last_slot_ || slots_.slot() < kMaxSlot)) {
      for (CellRecord* r : cells) {
        r->e[slots_.slot()].SetDigit(x);
        if (y != 0) r->e[slots_.slot()].AppendDigit(y);
      }
    }
    if (slots_.EndPattern()) ++found_;
  }
  // How many patterns of the run removed something so far.
  int found() const { return found_; }

 private:
  bool mark_last_slot_;
  int found_ = 0;
  SlotCounter slots_;
  PatternList pattern_;
};

}  // namespace shudu::wing

#endif  // SHUDU_TECHNIQUES_W_WING_SEARCH_H_
