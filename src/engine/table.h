#ifndef SHUDU_ENGINE_TABLE_H_
#define SHUDU_ENGINE_TABLE_H_

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <new>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/cell_record.h"
#include "engine/condition.h"
#include "engine/unit_geometry.h"

namespace shudu {

// A lambda or function taking a record, other than a Condition itself: the searches take one
// directly, so that their first scan calls it without going through the Condition.
template <class F, class R>
concept RecordPredicate = !std::is_same_v<std::decay_t<F>, Condition<R>> &&
                          std::is_invocable_r_v<bool, const std::decay_t<F>&, const R&>;

// Records of a table kept inline (no heap) for small record types: totals rows and the scratch
// matrix are made many times per solving step.
template <class R, int kCapacity>
class InlineRecords {
  static_assert(std::is_trivially_copyable_v<R> && std::is_trivially_destructible_v<R>);

 public:
  explicit InlineRecords(int n = 0) {
    for (int i = 0; i < n; ++i) new (storage_ + i * sizeof(R)) R{};
    size_ = n;
  }
  // Only the records in use are copied; the rest of the storage is never read.
  InlineRecords(const InlineRecords& o) : size_(o.size_) {
    std::memcpy(storage_, o.storage_, size_ * sizeof(R));
  }
  InlineRecords& operator=(const InlineRecords& o) {
    size_ = o.size_;
    std::memcpy(storage_, o.storage_, size_ * sizeof(R));
    return *this;
  }
  int size() const { return size_; }
  R& operator[](int i) { return data()[i]; }
  const R& operator[](int i) const { return data()[i]; }
  void push_back(const R& r) { new (storage_ + size_++ * sizeof(R)) R(r); }
  R& emplace_back() { return *new (storage_ + size_++ * sizeof(R)) R{}; }
  R& back() { return data()[size_ - 1]; }

 private:
  R* data() { return std::launder(reinterpret_cast<R*>(storage_)); }
  const R* data() const { return std::launder(reinterpret_cast<const R*>(storage_)); }

  alignas(R) unsigned char storage_[kCapacity * sizeof(R)];
  int size_ = 0;
};

// A small in-memory table with the operations in which every search of the solver is written:
// an active order (record order, or an ordered view on a numeric key with an optional live
// filter), a current record, FirstMatch/NextMatch, CountWhere, SetAll, GoToRecord, stepping,
// CopyView and UnitTotals. The cell table, its copies, the unit totals and the scratch matrix are
// all tables of this kind (R = CellRecord or NumericFields).
//
// "No record current" is a real state: Cur() then reads a record of zeros (0 / empty text),
// Mut() is null and Set() does nothing. Searches that run past the end rely on it.
//
// Live filters: a view's filter is evaluated whenever a record is visited, so a record whose
// fields change leaves or joins the view at once. NextMatch continues from the position the
// current record holds in the view's order, even when that record has just left the view (its
// position in the key order does not change): the search goes on with the records after it.
//
// Speed. Every program runs on these operations, so they take the short ways where the result
// is the same: a loaded cell table knows its unit keys (IndexUnits), so a view on c1, c2 or c3
// is copied from the orders worked out at compile time (unit_geometry.h) and a search on a unit
// visits that unit's nine records; record order is not rebuilt when nothing moved it; walks leave
// out the filter and condition tests when there is none; and a search, count or SetAll given a
// lambda calls it directly in its first pass (NextMatch goes on with the stored Condition).
// CandidateIndex (candidate_index.h) reads the candidate flags once into bit masks for the
// questions the unit totals answer about candidates.
template <class R>
class Table {
 public:
  static constexpr int kMaxRecords = 81;

  explicit Table(int size = 0) : records_(size) {
    assert(size <= kMaxRecords);
    Reopen();
  }

  int size() const { return static_cast<int>(records_.size()); }

  // Physical record n (1-based), bypassing order, filter and the current record.
  R& Record(int n) { return records_[n - 1]; }
  const R& Record(int n) const { return records_[n - 1]; }

  // ----- Active order --------------------------------------------------------------------
  // RecordOrder: all records visible in record order, record 1 current.
  void Reopen() {
    key_.reset();
    filter_ = {};
    // Record order is rebuilt only when another order was active or the table grew since.
    if (view_ != 0 || ordered_size_ != size()) {
      for (int i = 0; i < size(); ++i) order_[i] = static_cast<uint8_t>(i);
      IndexPositions();
      view_ = 0;
      ordered_size_ = size();
    }
    pos_ = size() > 0 ? 0 : -1;
    ClearSearch();
  }

  // OrderedView on `key` ascending (ties in record order), with an optional live filter.
  // The first visible record becomes current.
  void OrderBy(Field key, Condition<R> filter = {}) {
    key_ = key;
    filter_ = filter;
    const int n = size();
    if (units_indexed_ && key.group == FieldGroup::kC && key.index >= 1 && key.index <= 3) {
      // A unit key of a loaded table: the view is the one worked out for every board.
      const int v = key.index;
      std::memcpy(order_.data(), kUnitGeometry.order[v].data(), kMaxRecords);
      std::memcpy(position_.data(), kUnitGeometry.position[v].data(), kMaxRecords);
      range_begin_ = kUnitGeometry.begin[v];
      range_end_ = kUnitGeometry.end[v];
      ranges_valid_ = true;
      view_ = static_cast<int8_t>(v);
      assert(SortedByKeyAsWorkedOut(key) && "unit index out of date");
    } else {
      SortByKey(key);
      IndexPositions();
      view_ = -1;
    }
    ordered_size_ = n;
    ClearSearch();
    pos_ = -1;
    for (int p = 0; p < n; ++p) {
      if (Visible(p)) {
        pos_ = p;
        break;
      }
    }
  }

  bool filtered() const { return !filter_.empty(); }

  // The unit keys c1 … c3 of the cell table are written only by the load and never change
  // until the next one; the load indexes them, so that a search for a unit's cells visits its
  // nine records instead of the whole table and a view on a unit key is taken as worked out
  // (unit_geometry.h) instead of sorted. The index is used only when every record holds the
  // box, row and column of its place in record order; a table whose unit fields change must
  // call this again (or DropUnitIndex()).
  void IndexUnits() {
    units_indexed_ = false;
    if (size() != kMaxRecords) return;
    for (int i = 0; i < size(); ++i) {
      for (int t = 1; t <= 3; ++t) {
        if (records_[i].c[t] != kUnitGeometry.unit_of[t][i]) return;
      }
    }
    units_indexed_ = true;
  }
  void DropUnitIndex() { units_indexed_ = false; }
  // Whether the unit index still describes the records (always, when there is none): the
  // drivers check it in Debug builds after every program.
  bool UnitIndexHolds() const {
    if (!units_indexed_) return true;
    for (int i = 0; i < size(); ++i) {
      for (int t = 1; t <= 3; ++t) {
        if (records_[i].c[t] != kUnitGeometry.unit_of[t][i]) return false;
      }
    }
    return view_ < 1 || (key_ && *key_ == Field{FieldGroup::kC, static_cast<uint8_t>(view_)});
  }
  std::optional<Field> key() const { return key_; }

 private:
  // The view's order and key runs, sorted from the records.
  void SortByKey(Field key) {
    const int n = size();
    // Keys are small (unit numbers): a counting sort keeps ties in record order and allocates
    // nothing; any other key falls back to an insertion sort, stable too.
    std::array<uint8_t, kMaxRecords> keys{};
    ranges_valid_ = true;
    for (int i = 0; i < n; ++i) {
      int v = FieldValue(records_[i], key);
      if (v < 0 || v >= kRangeSlots) ranges_valid_ = false;
      keys[i] = static_cast<uint8_t>(v);
    }
    range_begin_.fill(0);
    range_end_.fill(0);
    if (ranges_valid_) {
      std::array<uint8_t, kRangeSlots> count{};
      for (int i = 0; i < n; ++i) ++count[keys[i]];
      int start = 0;
      for (int v = 0; v < kRangeSlots; ++v) {
        range_begin_[v] = static_cast<uint8_t>(start);
        start += count[v];
        range_end_[v] = static_cast<uint8_t>(count[v] == 0 ? 0 : start);
      }
      std::array<uint8_t, kRangeSlots> next = range_begin_;
      for (int i = 0; i < n; ++i) order_[next[keys[i]]++] = static_cast<uint8_t>(i);
    } else {
      for (int i = 0; i < n; ++i) order_[i] = static_cast<uint8_t>(i);
      for (int i = 1; i < n; ++i) {
        uint8_t x = order_[i];
        int vx = FieldValue(records_[x], key);
        int j = i - 1;
        for (; j >= 0 && FieldValue(records_[order_[j]], key) > vx; --j) order_[j + 1] = order_[j];
        order_[j + 1] = x;
      }
    }
  }

  // Whether the view just taken from the worked-out geometry is the one the sort would give.
  [[maybe_unused]] bool SortedByKeyAsWorkedOut(Field key) {
    const std::array<uint8_t, kMaxRecords> order = order_;
    const std::array<uint8_t, kRangeSlots> begin = range_begin_, end = range_end_;
    SortByKey(key);
    const bool same = order == order_ && begin == range_begin_ && end == range_end_;
    order_ = order;
    range_begin_ = begin;
    range_end_ = end;
    ranges_valid_ = true;
    return same;
  }

 public:
  // ----- Current record --------------------------------------------------------------------
  bool AtEnd() const { return pos_ < 0; }
  // Physical number (1-based) of the current record, 0 when none is current.
  int RecordNumber() const { return pos_ < 0 ? 0 : order_[pos_] + 1; }
  const R& Cur() const { return pos_ < 0 ? kZero : records_[order_[pos_]]; }
  R* Mut() { return pos_ < 0 ? nullptr : &records_[order_[pos_]]; }
  // Applies `assign(R&)` to the current record; nothing when no record is current.
  template <class F>
  void Set(F&& assign) {
    if (R* r = Mut()) assign(*r);
  }

  // ----- Searches --------------------------------------------------------------------------
  // First visible record in the active order that satisfies `cond`; none current if there is none.
  bool FirstMatch(Condition<R> cond) {
    SetSearch(cond, std::nullopt, 0);
    return Scan(0);
  }
  // The same for a condition given as a lambda or function: the first scan calls it directly;
  // the kept condition serves NextMatch.
  template <class F>
  requires RecordPredicate<F, R>
  bool FirstMatch(F&& cond) {
    SetSearch(Condition<R>(cond), std::nullopt, 0);
    return ScanWith(0, cond);
  }
  // Leaves the table as FirstMatch(cond) would when the caller has found its answer itself:
  // physical record n (0 = none) is the first visible record in the active order satisfying
  // `cond`.
  bool FirstMatchAt(Condition<R> cond, int n) {
    SetSearch(cond, std::nullopt, 0);
    pos_ = n >= 1 && n <= size() ? position_[n - 1] : -1;
#ifndef NDEBUG
    const int given = pos_;
    Scan(0);
    assert(pos_ == given && "FirstMatchAt names another record than FirstMatch");
#endif
    return pos_ >= 0;
  }
  // The same with the condition "field `key` = `value` and cond". When `key` is the view's key
  // the scan only visits that key's run of records; the result is the same.
  bool FirstMatch(Field key, int value, Condition<R> cond = {}) {
    PrepareSearch(key, value, cond);
    return Scan(search_.begin);
  }
  template <class F>
  requires RecordPredicate<F, R>
  bool FirstMatch(Field key, int value, F&& cond) {
    PrepareSearch(key, value, Condition<R>(cond));
    return ScanWith(search_.begin, cond);
  }
  // Leaves the table as FirstMatch(key, value) followed by NextMatch up to the end would: the
  // search set up, no record current. For writers that visit a unit's cells directly.
  void SearchToEnd(Field key, int value) {
    PrepareSearch(key, value, {});
    pos_ = -1;
  }
  // Whether the unit keys are indexed (see IndexUnits): the cells of unit u of type t are then
  // the records kUnitGeometry.records[t][u] (0-based).
  bool units_indexed() const { return units_indexed_; }

 private:
  // A search's fields set one by one: the unit list is written only when it is used.
  void SetSearch(const Condition<R>& cond, std::optional<Field> key, int value) {
    search_.cond = cond;
    search_.key = key;
    search_.value = value;
    search_.begin = 0;
    search_.end = size();
    search_.listed = -1;
  }
  // No search: a NextMatch before the next FirstMatch finds nothing.
  void ClearSearch() {
    SetSearch({}, std::nullopt, 0);
    search_.end = 0;
  }
  void PrepareSearch(Field key, int value, Condition<R> cond) {
    SetSearch(cond, key, value);
    if (key_ && *key_ == key && ranges_valid_) {
      if (value < 0 || value >= kRangeSlots || range_end_[value] == 0) {
        search_.end = 0;
      } else {
        search_.begin = range_begin_[value];
        search_.end = range_end_[value];
      }
    } else if (units_indexed_ && key.group == FieldGroup::kC && key.index >= 1 && key.index <= 3 &&
               value >= 1 && value <= 9) {
      ListUnit(key.index, value);
    }
  }

 public:
  // Continues the latest FirstMatch after the current record; at the end when none is left.
  bool NextMatch() {
    if (pos_ < 0) return false;
    return Scan(std::max(pos_ + 1, search_.begin));
  }

  // Makes physical record n current, whatever the order or filter.
  void GoToRecord(int n) { pos_ = n >= 1 && n <= size() ? position_[n - 1] : -1; }

  // Step forward: false when it leaves the table at its end (no record current).
  bool Skip() {
    if (pos_ < 0) return false;
    for (int p = pos_ + 1; p < size(); ++p) {
      if (Visible(p)) {
        pos_ = p;
        return true;
      }
    }
    pos_ = -1;
    return false;
  }
  // Step back: false when the start was passed; the first visible record is then current.
  bool SkipBack() {
    int from = pos_ < 0 ? size() : pos_;
    for (int p = from - 1; p >= 0; --p) {
      if (Visible(p)) {
        pos_ = p;
        return true;
      }
    }
    GoFirstVisible();
    return false;
  }

  // Number of visible records satisfying `cond`; afterwards no record is current.
  template <class F>
  requires RecordPredicate<F, R>
  int CountWhere(F&& cond) {
    int n = 0;
    for (int p = 0; p < size(); ++p) {
      if ((filter_.empty() || Visible(p)) && cond(records_[order_[p]])) ++n;
    }
    pos_ = -1;
    return n;
  }
  int CountWhere(Condition<R> cond = {}) {
    int n = 0;
    if (filter_.empty() && cond.empty()) {
      n = size();
    } else if (filter_.empty()) {
      for (int p = 0; p < size(); ++p) n += cond(records_[order_[p]]) ? 1 : 0;
    } else {
      for (int p = 0; p < size(); ++p) {
        if (Visible(p) && cond(records_[order_[p]])) ++n;
      }
    }
    pos_ = -1;
    return n;
  }

  // Applies `assign(R&)` to every visible record satisfying `cond`; afterwards none is current.
  // The filter is checked before each record is changed, so a change that makes a record leave
  // the view cannot make another record join it unseen.
  template <class F, class C>
  requires RecordPredicate<C, R>
  void SetAll(F&& assign, C&& cond) {
    const bool all = filter_.empty();
    for (int p = 0; p < size(); ++p) {
      R& r = records_[order_[p]];
      if ((all || Visible(p)) && cond(r)) assign(r);
    }
    pos_ = -1;
  }
  template <class F>
  void SetAll(F&& assign, Condition<R> cond = {}) {
    if (filter_.empty() && cond.empty()) {
      for (int p = 0; p < size(); ++p) assign(records_[order_[p]]);
    } else if (filter_.empty()) {
      for (int p = 0; p < size(); ++p) {
        R& r = records_[order_[p]];
        if (cond(r)) assign(r);
      }
    } else {
      for (int p = 0; p < size(); ++p) {
        R& r = records_[order_[p]];
        if (Visible(p) && cond(r)) assign(r);
      }
    }
    pos_ = -1;
  }

  // Visits every visible record in the active order (a walk; leaves the current record alone).
  template <class F>
  void ForEachVisible(F&& visit) const {
    const bool all = filter_.empty();
    for (int p = 0; p < size(); ++p) {
      if (all || Visible(p)) visit(records_[order_[p]]);
    }
  }

  // A new table of copies of the visible records in the active order, numbered 1, 2, ...
  Table CopyView() const {
    Table copy(0);
    for (int p = 0; p < size(); ++p) {
      if (Visible(p)) copy.records_.push_back(records_[order_[p]]);
    }
    copy.Reopen();
    return copy;
  }

  // One row per run of consecutive participating records (visible and satisfying `filter`)
  // with equal `key`, in walk order; each row holds the sum of every numeric field over the
  // run, the key included. The rows are in record order, row 1 current.
  Table<NumericFields> UnitTotals(Field key, Condition<R> filter = {}) const {
    Table<NumericFields> totals(0);
    // The row is summed in a local and stored when its run ends.
    NumericFields row;
    bool open = false;
    int run_key = 0;
    const bool all = filter_.empty() && filter.empty();
    const int key_at = FieldOffset(key);
    for (int p = 0; p < size(); ++p) {
      const R& r = records_[order_[p]];
      if (!all && (!Visible(p) || !filter(r))) continue;
      const int k = Fields(r)[key_at];
      if (!open || k != run_key) {
        if (open) totals.records_.push_back(row);
        row = r;
        open = true;
        run_key = k;
      } else {
        Add(row, r);
      }
    }
    if (open) totals.records_.push_back(row);
    totals.Reopen();
    return totals;
  }

  // UnitTotals over a key that is equal on every visible record (on the scratch matrix, c4):
  // one row of column sums.
  Table<NumericFields> ColumnSums() const {
    Table<NumericFields> totals(1);
    NumericFields sum;
    const bool all = filter_.empty();
    for (int p = 0; p < size(); ++p) {
      if (all || Visible(p)) Add(sum, records_[order_[p]]);
    }
    totals.records_[0] = sum;
    totals.Reopen();
    return totals;
  }

 private:
  template <class>
  friend class Table;

  static constexpr int kRangeSlots = 16;

  static inline const R kZero{};

  struct Search {
    Condition<R> cond;
    std::optional<Field> key;
    int value = 0;
    int begin = 0;
    int end = 0;
    // With a unit index: the positions of the unit's cells in the active order, ascending.
    int listed = -1;
    std::array<uint8_t, 9> list{};
  };

  bool Visible(int p) const { return filter_(records_[order_[p]]); }

  void ListUnit(int t, int u) {
    search_.listed = 9;
    if (view_ >= 0) {
      search_.list = kUnitGeometry.listed[view_][t][u];
      return;
    }
    for (int i = 0; i < 9; ++i) {
      const uint8_t record = kUnitGeometry.records[t][u][i];
      assert(records_[record].c[t] == u && "unit index out of date");
      uint8_t p = position_[record];
      int j = i - 1;
      for (; j >= 0 && search_.list[j] > p; --j) search_.list[j + 1] = search_.list[j];
      search_.list[j + 1] = p;
    }
  }

  void IndexPositions() {
    for (int p = 0; p < size(); ++p) position_[order_[p]] = static_cast<uint8_t>(p);
  }

  bool Scan(int from) { return ScanWith(from, search_.cond); }

  template <class P>
  bool ScanWith(int from, const P& cond) {
    const bool all = filter_.empty();
    const int key_at = search_.key ? FieldOffset(*search_.key) : -1;
    const int value = search_.value;
    if (search_.listed >= 0) {
      for (int i = 0; i < search_.listed; ++i) {
        const int p = search_.list[i];
        if (p < from) continue;
        const R& r = records_[order_[p]];
        if (Fields(r)[key_at] != value) continue;
        if ((all || Visible(p)) && cond(r)) {
          pos_ = p;
          return true;
        }
      }
      pos_ = -1;
      return false;
    }
    for (int p = from; p < search_.end; ++p) {
      const R& r = records_[order_[p]];
      if (key_at >= 0 && Fields(r)[key_at] != value) continue;
      if ((all || Visible(p)) && cond(r)) {
        pos_ = p;
        return true;
      }
    }
    pos_ = -1;
    return false;
  }

  void GoFirstVisible() {
    pos_ = -1;
    for (int p = 0; p < size(); ++p) {
      if (Visible(p)) {
        pos_ = p;
        return;
      }
    }
  }

  // The numeric fields are one run of ints (static_assert in cell_record.h), summed in one loop
  // the compiler can vectorise.
  static void Add(NumericFields& sum, const NumericFields& r) {
    int* out = sum.a;
    const int* in = r.a;
    for (int i = 0; i < kNumericFieldCount; ++i) out[i] += in[i];
  }
  // The numeric fields as one run of ints, and where a field lies in it.
  static const int* Fields(const NumericFields& r) { return r.a; }
  static_assert(offsetof(NumericFields, b) == 10 * sizeof(int) &&
                offsetof(NumericFields, c) == 19 * sizeof(int));
  static int FieldOffset(Field f) {
    static constexpr int kGroupStart[4] = {0, 10, 19, 25};  // a, b, c, g
    return kGroupStart[static_cast<int>(f.group)] + f.index;
  }

  using Records =
      std::conditional_t<(sizeof(R) <= 256), InlineRecords<R, kMaxRecords>, std::vector<R>>;
  Records records_;
  std::array<uint8_t, kMaxRecords> order_{};
  std::optional<Field> key_;
  Condition<R> filter_;
  bool ranges_valid_ = false;
  std::array<uint8_t, kRangeSlots> range_begin_{};
  std::array<uint8_t, kRangeSlots> range_end_{};
  int pos_ = -1;
  Search search_;
  std::array<uint8_t, kMaxRecords> position_{};  // position of each record in the order
  bool units_indexed_ = false;
  // The active order: 0 record order, 1 … 3 the unit view of that type taken as worked out,
  // -1 any other; and the table size it was built for.
  int8_t view_ = -1;
  int ordered_size_ = -1;
};

}  // namespace shudu

#endif  // SHUDU_ENGINE_TABLE_H_
