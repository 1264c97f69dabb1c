#include "engine/skip_memo.h"

#include <bit>
#include <cstring>

namespace shudu {

BoardLayouts::BoardLayouts(const CellTable& cells) {
  if (cells.size() != 81) {
    ok = false;
    return;
  }
  std::array<uint16_t, 81> code{};
  for (int i = 0; i < 81; ++i) {
    const CellRecord& r = cells.Record(i + 1);
    unsigned open = 0;
    int flags = 0;
    for (int d = 1; d <= 9; ++d) {
      const int a = r.a[d];
      if ((a & ~1) != 0) ok = false;
      flags += a;
      open |= static_cast<unsigned>(a == 0) << d;
    }
    const int placed = r.c[0];
    if (flags != r.b[0] || placed < 0 || placed > 9 || (placed != 0 && open != 0)) ok = false;
    code[i] = static_cast<uint16_t>(open | placed << 12);
    for (unsigned m = open; m != 0; m &= m - 1) digit[std::countr_zero(m)].open.Add(i);
    if (placed != 0) digit[placed].placed.Add(i);
  }
  for (int t = 1; t <= 3; ++t) {
    for (int u = 1; u <= 9; ++u) {
      for (int k = 0; k < 9; ++k) unit[t][u][k] = code[kUnitGeometry.records[t][u][k]];
    }
  }
}

DigitSkips::DigitSkips(Board& board, int program)
    : board_(board), memo_(board.skip_memo), program_(program) {
  if (memo_ == nullptr) return;
  const BoardLayouts now(board.cells);
  if (!now.ok) {
    memo_ = nullptr;
    return;
  }
  for (int d = 1; d <= 9; ++d) {
    start_[d] = now.digit[d];
    const SkipMemo::DigitEntry& e = memo_->digit(program_, d);
    if (e.fruitless && e.layout == start_[d]) skip_ |= 1u << d;
  }
  if (skip_ != 0) ++memo_->skipping_runs;
}

void DigitSkips::Finish() {
  if (memo_ == nullptr) return;
  const BoardLayouts end(board_.cells);
  for (int d = 1; d <= 9; ++d) {
    SkipMemo::DigitEntry& e = memo_->digit(program_, d);
    if (Skip(d)) continue;  // remembered already, with this very layout
    e.fruitless = end.ok && end.digit[d] == start_[d];
    e.layout = start_[d];
  }
}

UnitSkips::UnitSkips(Board& board, int program)
    : board_(board), memo_(board.skip_memo), program_(program) {
  if (!SkipMemo::HasUnitSlot(program)) memo_ = nullptr;
}

bool UnitSkips::Read(int t, int u, std::array<uint16_t, 9>& out) const {
  for (int k = 0; k < 9; ++k) {
    const CellRecord& r = board_.cells.Record(kUnitGeometry.records[t][u][k] + 1);
    unsigned open = 0;
    int flags = 0;
    for (int d = 1; d <= 9; ++d) {
      const int a = r.a[d];
      if ((a & ~1) != 0) return false;
      flags += a;
      open |= static_cast<unsigned>(a == 0) << d;
    }
    const int placed = r.c[0];
    if (flags != r.b[0] || placed < 0 || placed > 9 || (placed != 0 && open != 0)) return false;
    out[k] = static_cast<uint16_t>(open | placed << 12);
  }
  return true;
}

bool UnitSkips::Skip(int t, int u) {
  if (memo_ == nullptr || board_.cells.size() != 81) return false;
  if (!Read(t, u, start_[t][u])) return false;
  asked_[t] |= 1u << u;
  const SkipMemo::UnitEntry& e = memo_->unit(program_, t, u);
  if (!e.fruitless || e.cells != start_[t][u]) return false;
  skipped_[t] |= 1u << u;
  if (!any_) ++memo_->skipping_runs;
  any_ = true;
  return true;
}

void UnitSkips::Finish() {
  if (memo_ == nullptr) return;
  for (int t = 1; t <= 3; ++t) {
    for (int u = 1; u <= 9; ++u) {
      if (((asked_[t] >> u) & 1u) == 0 || ((skipped_[t] >> u) & 1u) != 0) continue;
      SkipMemo::UnitEntry& e = memo_->unit(program_, t, u);
      std::array<uint16_t, 9> end{};
      e.fruitless = Read(t, u, end) && end == start_[t][u];
      e.cells = start_[t][u];
    }
  }
}

bool SameCellFields(const CellTable& x, const CellTable& y) {
  if (x.size() != y.size()) return false;
  for (int n = 1; n <= x.size(); ++n) {
    const CellRecord& p = x.Record(n);
    const CellRecord& q = y.Record(n);
    const NumericFields& pn = p;
    const NumericFields& qn = q;
    if (std::memcmp(&pn, &qn, sizeof(NumericFields)) != 0) return false;
    for (int k = 0; k < 10; ++k) {
      if (p.f[k].view() != q.f[k].view() || p.e[k].view() != q.e[k].view() ||
          p.d[k].view() != q.d[k].view()) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace shudu
