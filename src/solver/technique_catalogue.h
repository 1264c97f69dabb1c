#ifndef SHUDU_SOLVER_TECHNIQUE_CATALOGUE_H_
#define SHUDU_SOLVER_TECHNIQUE_CATALOGUE_H_

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "solver/catalogue_row.h"

namespace shudu {

// The technique catalogue (表4) in memory: its records in record order. Records marked deleted
// are invisible to every operation here and are dropped by the next rewrite.
class TechniqueCatalogue {
 public:
  TechniqueCatalogue() = default;
  explicit TechniqueCatalogue(std::vector<CatalogueRow> rows) : rows_(std::move(rows)) {}

  const std::vector<CatalogueRow>& rows() const { return rows_; }
  // For the editing grid and the store: any value may change, records may be marked deleted.
  std::vector<CatalogueRow>& mutable_rows() { return rows_; }
  int size() const { return static_cast<int>(rows_.size()); }
  CatalogueRow& row(int index) { return rows_[index]; }
  const CatalogueRow& row(int index) const { return rows_[index]; }

  // Find by position: the index of the first record (in record order) with 序 = p; nullopt when
  // there is none.
  std::optional<int> FindByPosition(int position) const;

  // The trimmed 技巧名 of the last record, from the second on, that carries the use mark;
  // `default_name` when none does. The first record (the order mark) is never looked at.
  std::string HardestUsed(std::string_view default_name) const;

  // Clears every use mark (on every load and restart of a puzzle), and the naked-single mark.
  void ClearUseMarks();

  // A naked single was placed in the current solve. The singles carry no use mark, but the
  // hardest technique of a solve that needed no catalogue technique follows the same rule (the
  // last position used counts): see SinglesName.
  void MarkNakedSingle() { naked_single_used_ = true; }

  // The name that stands for the singles: the trimmed 技巧名 at position 3 (the naked single)
  // once a naked single was placed, else the one at position 2 (the hidden single). The
  // default default of HardestUsed: a solve is never named by a technique it did not use.
  std::string SinglesName() const;

  // The record at `index` made a finding: use mark "**", and with `count_use` (quick solve and
  // step teaching) 使用数 raised by 1; a count that reaches 99999 (or passes it, after an edit)
  // starts again at 1.
  void MarkUse(int index, bool count_use);

  // The rewrite after editing and after an order switch: the records not marked deleted, sorted
  // by 序 (ties keep record order), renumbered 1, 2, 3, …; 序1 … 序3 stay as they are.
  void Rewrite();

  // Loads stored order m (1 … 3): the mark record (the first whose 程序名 begins with "排序")
  // gets the mark of order m, every record 序 = 序m, then the rewrite.
  void LoadOrder(int m);

 private:
  std::vector<CatalogueRow> rows_;
  bool naked_single_used_ = false;
};

// The captions of the two order buttons: Command17 names the order in force, Command18 the one
// its next click loads.
struct OrderCaptions {
  std::string command17;
  std::string command18;
  bool operator==(const OrderCaptions&) const = default;
};

// Captions while order m (1 … 3) is in force.
OrderCaptions CaptionsForOrder(int m);

// Start-up: the captions from the mark in 程序名 of the first record; an unknown mark (or an
// empty catalogue) keeps the design captions "程序排序1" / "排序（2）".
OrderCaptions StartupCaptions(const TechniqueCatalogue& catalogue);

// The order that a Command18 caption names ("排序（2）" → 2); nullopt for any other text.
std::optional<int> OrderNamedBy(std::string_view command18_caption);

// Command18: loads the order its caption names and returns the captions after the click;
// an unknown caption changes nothing and returns nullopt.
std::optional<OrderCaptions> SwitchOrder(TechniqueCatalogue& catalogue,
                                         std::string_view command18_caption);

// Drops trailing blanks: texts compare without them.
std::string_view Trimmed(std::string_view text);

}  // namespace shudu

#endif  // SHUDU_SOLVER_TECHNIQUE_CATALOGUE_H_
