/*
 * Lets a program pass over digits or units whose search gave nothing on the same cells earlier in
 * the solve. DigitSkips compares the nine layouts with the memo once, in its constructor, whereas
 * UnitSkips reads a unit's nine cells when that unit is asked for. Either Finish compares the
 * table with the state read then and remembers what stayed unchanged as fruitless, so it has to
 * run after the searches.
 */
#include "engine/skip_memo.h"

#include <bit>
#include <cstring>

#include "engine/board_bits.h"
#include "engine/unit_geometry.h"

namespace shudu {

BoardLayouts::BoardLayouts(const BoardBits& bits) : ok(bits.clean) {
  for (int d = 1; d <= 9; ++d) {
    digit[d].open = {bits.allows[d].low, bits.allows[d].high};
    digit[d].placed = {bits.holds[d].low, bits.holds[d].high};
  }
}

BoardLayouts::BoardLayouts(const CellTable& cells) : BoardLayouts(BoardBits(cells)) {}

DigitSkips::DigitSkips(Board& board, int program)
    : board_(board), memo_(board.skip_memo), program_(program) {
  if (memo_ == nullptr || memo_->digit(program, 1) == nullptr) {
    // A null memo_ makes Finish do nothing, and skip_ stays 0, so every digit is searched.
    memo_ = nullptr;
    return;
  }
  const StartBits bits(board);
  const BoardLayouts now(*bits);
  start_open_ = bits->open;
  start_placed_ = bits->placed;
  if (!now.ok) {
    memo_ = nullptr;
    return;
  }
  for (int d = 1; d <= 9; ++d) {
    start_[d] = now.digit[d];
    const SkipMemo::DigitEntry& e = *memo_->digit(program_, d);
    if (e.fruitless && e.layout == start_[d]) skip_ |= 1u << d;
  }
  if (skip_ != 0) ++memo_->skipping_runs;
}

void DigitSkips::Finish() {
  if (memo_ == nullptr) return;
  // A digit's layout changed where a record's flag of it or its holding it changed.
  unsigned changed = 0;
  bool odd = false;
  for (int i = 0; i < 81; ++i) {
    const CellRecord& r = board_.cells.Record(i + 1);
    const unsigned open = CellOpenMask(r, odd);
    const int placed = r.c[0];
    changed |= open ^ start_open_[i];
    // Both the new and the old digit are marked: a cell going from empty to 5 sets bits 5 and 0,
    // and the loop below does not read bit 0.
    if (placed != start_placed_[i]) changed |= 1u << (placed & 15) | 1u << start_placed_[i];
  }
  for (int d = 1; d <= 9; ++d) {
    SkipMemo::DigitEntry& e = *memo_->digit(program_, d);
    if (Skip(d)) continue;  // remembered already, with this very layout
    e.fruitless = !odd && ((changed >> d) & 1u) == 0;
    e.layout = start_[d];
  }
}

bool UnitSkips::Read(int t, int u, std::array<uint16_t, 9>& out) const {
  bool odd = false;
  for (int k = 0; k < 9; ++k) {
    const CellRecord& r = board_.cells.Record(kUnitGeometry.records[t][u][k] + 1);
    out[k] = static_cast<uint16_t>(CellOpenMask(r, odd) | r.c[0] << 12);
  }
  return !odd;
}

bool UnitSkips::Skip(int t, int u) {
  if (!book_.on() || board_.cells.size() != 81) return false;
  // The read fills the very array that Ask compares, so it has to come first.
  if (!Read(t, u, book_.cells(t, u))) return false;
  return book_.Ask(t, u);
}

void UnitSkips::Finish() {
  book_.Finish([this](int t, int u, const std::array<uint16_t, 9>& start) {
    std::array<uint16_t, 9> end{};
    return Read(t, u, end) && end == start;
  });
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
      // Texts are compared by view because Clear only resets the size, leaving old characters that
      // a byte comparison would count.
      if (p.f[k].view() != q.f[k].view() || p.e[k].view() != q.e[k].view() ||
          p.d[k].view() != q.d[k].view()) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace shudu
