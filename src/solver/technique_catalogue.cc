/*
 * Keeps the solving techniques in the sequence given by 序, marks the ones a solve used, and
 * switches between three stored orders. A caption passed to SwitchOrder is turned into an order
 * number by OrderNamedBy, LoadOrder renumbers the records, and CaptionsForOrder names the new
 * state. Rewrite moves and drops records, so an index taken before it, or before LoadOrder, must
 * not be used afterwards.
 */
#include "solver/technique_catalogue.h"

#include <algorithm>

#include "solver/solver_texts.h"

namespace shudu {

namespace {
constexpr int kUseCountWrap = 99999;
}  // namespace

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::optional<int> TechniqueCatalogue::FindByPosition(int position) const {
  for (int i = 0; i < size(); ++i) {
    if (!rows_[i].deleted && rows_[i].序 == position) return i;
  }
  return std::nullopt;
}

std::string TechniqueCatalogue::HardestUsed(std::string_view default_name) const {
  // Goes by record order, not 序; the two agree after Rewrite. With marks at indexes 2 and 5 the
  // name at 5 is returned.
  for (int i = size() - 1; i >= 1; --i) {
    const CatalogueRow& r = rows_[i];
    if (!r.deleted && Trimmed(r.用) == solver_text::kUsed) return std::string(Trimmed(r.技巧名));
  }
  return std::string(default_name);
}

void TechniqueCatalogue::ClearUseMarks() {
  for (CatalogueRow& r : rows_) {
    if (!r.deleted) r.用.clear();
  }
  naked_single_used_ = false;
}

std::string TechniqueCatalogue::SinglesName() const {
  const int position = naked_single_used_ ? 3 : 2;
  if (const std::optional<int> index = FindByPosition(position)) {
    const std::string_view name = Trimmed(rows_[*index].技巧名);
    // A blank name counts as a missing record, so the built-in name stands in.
    if (!name.empty()) return std::string(name);
  }
  return std::string(naked_single_used_ ? solver_text::kNakedSingleName
                                        : solver_text::kHiddenSingleName);
}

void TechniqueCatalogue::MarkUse(int index, bool count_use) {
  CatalogueRow& r = rows_[index];
  r.用 = solver_text::kUsed;
  // The mark above is set even for an uncounted use. When counting, 99997 becomes 99998 and 99998
  // becomes 1.
  if (!count_use) return;
  // A count edited to 99999 or beyond in the grid wraps too: the field holds five digits, and a
  // larger count could not be stored. Tested before the step, so that the largest count a
  // wider field of another file may hold cannot overflow.
  r.使用数 = r.使用数 >= kUseCountWrap - 1 ? 1 : r.使用数 + 1;
}

void TechniqueCatalogue::Rewrite() {
  std::erase_if(rows_, [](const CatalogueRow& r) { return r.deleted; });
  // The sort must be stable: 序 values 5, 2, 2 become 3, 1, 2, the equal pair keeping its sequence.
  std::stable_sort(rows_.begin(), rows_.end(),
                   [](const CatalogueRow& x, const CatalogueRow& y) { return x.序 < y.序; });
  for (int i = 0; i < size(); ++i) rows_[i].序 = i + 1;
}

void TechniqueCatalogue::LoadOrder(int m) {
  for (CatalogueRow& r : rows_) {
    // StartupCaptions looks only at the first live record, so the mark is found again only if this
    // record's stored position sorts it to the front.
    if (!r.deleted && r.程序名.starts_with(solver_text::kMarkPrefix)) {
      r.程序名 = solver_text::kOrderMark[m];
      break;
    }
  }
  for (CatalogueRow& r : rows_) {
    if (!r.deleted) r.序 = m == 1 ? r.序1 : m == 2 ? r.序2 : r.序3;
  }
  Rewrite();
}

OrderCaptions CaptionsForOrder(int m) {
  // The second index is the next order in the cycle: 1 gives 2, 2 gives 3, and 3 gives 1.
  return {std::string(solver_text::kCommand17Caption[m]),
          std::string(solver_text::kCommand18Caption[m % 3 + 1])};
}

OrderCaptions StartupCaptions(const TechniqueCatalogue& catalogue) {
  for (const CatalogueRow& first : catalogue.rows()) {
    if (first.deleted) continue;
    const std::string_view mark = Trimmed(first.程序名);
    for (int m = 1; m <= 3; ++m) {
      if (mark == solver_text::kOrderMark[m]) return CaptionsForOrder(m);
    }
    break;
  }
  return CaptionsForOrder(1);
}

std::optional<int> OrderNamedBy(std::string_view command18_caption) {
  for (int m = 1; m <= 3; ++m) {
    if (Trimmed(command18_caption) == solver_text::kCommand18Caption[m]) return m;
  }
  return std::nullopt;
}

std::optional<OrderCaptions> SwitchOrder(TechniqueCatalogue& catalogue,
                                         std::string_view command18_caption) {
  const std::optional<int> m = OrderNamedBy(command18_caption);
  if (!m) return std::nullopt;
  catalogue.LoadOrder(*m);
  return CaptionsForOrder(*m);
}

}  // namespace shudu
