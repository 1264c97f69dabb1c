#ifndef SHUDU_ENGINE_FINDING_H_
#define SHUDU_ENGINE_FINDING_H_

#include <string>
#include <string_view>

#include "engine/cell_table.h"

namespace shudu {

// The highest FindingSlot: the ninth and every later finding of one run share it.
inline constexpr int kMaxSlot = 9;

// How a program writes the removed digit into f<k>.
enum class SlotWrite { kReplace, kAppend };

// A PatternList under construction: two-character cell codes, concatenated.
class PatternList {
 public:
  void Clear() { text_.clear(); }
  void Add(int code) {
    text_.push_back(static_cast<char>('0' + code / 10));
    text_.push_back(static_cast<char>('0' + code % 10));
  }
  bool Has(int code) const;
  int cells() const { return static_cast<int>(text_.size() / 2); }
  int CodeAt(int i) const { return (text_[2 * i] - '0') * 10 + (text_[2 * i + 1] - '0'); }
  bool empty() const { return text_.empty(); }
  std::string_view view() const { return text_; }
  operator std::string_view() const { return text_; }  // NOLINT

 private:
  std::string text_;
};

// Removes d from an empty cell that still allows it and records the finding in slot k:
// a<d> = 1, b0 + 1, b1 = 1, f<k> gets d (replacing or appended), d<d> = pattern.
// Returns false (and changes nothing) when the cell is placed or d is already gone.
bool RemoveCandidate(CellRecord& cell, int d, int slot, std::string_view pattern, SlotWrite how);

// Appends the pattern digit d to e<k> of a pattern cell.
inline void MarkPatternDigit(CellRecord& cell, int slot, int d) { cell.e[slot].AppendDigit(d); }

// The slot counter of one program run: starts at 1; a pattern that changed at least one cell
// is a finding and moves the counter on, never past 9.
class SlotCounter {
 public:
  int slot() const { return slot_; }
  bool changed() const { return changed_; }

  // RemoveCandidate in the current slot; a null cell (no record current) changes nothing.
  bool Remove(CellRecord* cell, int d, std::string_view pattern,
              SlotWrite how = SlotWrite::kReplace) {
    if (cell == nullptr || !RemoveCandidate(*cell, d, slot_, pattern, how)) return false;
    changed_ = true;
    return true;
  }
  bool RemoveAtCurrent(CellTable& t, int d, std::string_view pattern,
                       SlotWrite how = SlotWrite::kReplace) {
    return Remove(t.Mut(), d, pattern, how);
  }

  // Ends the pattern under examination: returns whether it was a finding.
  bool EndPattern() {
    bool finding = changed_;
    if (changed_ && slot_ < kMaxSlot) ++slot_;
    changed_ = false;
    return finding;
  }

 private:
  int slot_ = 1;
  bool changed_ = false;
};

}  // namespace shudu

#endif  // SHUDU_ENGINE_FINDING_H_
