#include "engine/skip_memo.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/unit_geometry.h"

namespace shudu {

namespace {

// Bit d set while a<d> = 0; `odd` set when the cell is not clean: a flag neither 0 nor 1, b0 not
// their sum, or a placed cell (or a placed digit out of range) with a flag at 0.
inline unsigned OpenMask(const CellRecord& r, bool& odd) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&r.a[1]));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&r.a[5]));
  const unsigned open =
      (static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(low, zero)))) |
       static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(high, zero)))) << 4 |
       static_cast<unsigned>(r.a[9] == 0) << 8)
      << 1;
  const __m128i beyond = _mm_andnot_si128(_mm_set1_epi32(1), _mm_or_si128(low, high));
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(beyond, zero)) != 0xFFFF || (r.a[9] & ~1) != 0) odd = true;
#else
  unsigned open = 0;
  for (int d = 1; d <= 9; ++d) {
    open |= static_cast<unsigned>(r.a[d] == 0) << d;
    if ((r.a[d] & ~1) != 0) odd = true;
  }
#endif
  const int placed = r.c[0];
  if (r.b[0] != 9 - std::popcount(open) || placed < 0 || placed > 9 || (placed != 0 && open != 0)) {
    odd = true;
  }
  return open;
}

}  // namespace

BoardLayouts::BoardLayouts(const CellTable& cells) {
  if (cells.size() != 81) {
    ok = false;
    return;
  }
  // Six blocks of sixteen cells, the last padded with empty ones.
  alignas(16) std::array<uint16_t, 96> open{};
  alignas(16) std::array<uint8_t, 96> placed{};
  bool odd = false;
  for (int i = 0; i < 81; ++i) {
    const CellRecord& r = cells.Record(i + 1);
    open[i] = static_cast<uint16_t>(OpenMask(r, odd));
    placed[i] = static_cast<uint8_t>(r.c[0]);
  }
  ok = !odd;
  for (int d = 1; d <= 9; ++d) {
    uint64_t bits[2] = {};
    uint64_t held[2] = {};
    for (int block = 0; block < 6; ++block) {
      uint64_t o = 0, h = 0;
#if defined(__SSE2__)
      const __m128i shift = _mm_cvtsi32_si128(15 - d);
      const __m128i x =
          _mm_sll_epi16(_mm_load_si128(reinterpret_cast<const __m128i*>(&open[16 * block])), shift);
      const __m128i y = _mm_sll_epi16(
          _mm_load_si128(reinterpret_cast<const __m128i*>(&open[16 * block + 8])), shift);
      o = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(x, y)));
      h = static_cast<unsigned>(_mm_movemask_epi8(
          _mm_cmpeq_epi8(_mm_load_si128(reinterpret_cast<const __m128i*>(&placed[16 * block])),
                         _mm_set1_epi8(static_cast<char>(d)))));
#else
      for (int k = 0; k < 16; ++k) {
        o |= static_cast<uint64_t>((open[16 * block + k] >> d) & 1u) << k;
        h |= static_cast<uint64_t>(placed[16 * block + k] == d) << k;
      }
#endif
      bits[block / 4] |= o << (16 * (block % 4));
      held[block / 4] |= h << (16 * (block % 4));
    }
    digit[d].open = {bits[0], bits[1]};
    digit[d].placed = {held[0], held[1]};
  }
}

DigitSkips::DigitSkips(Board& board, int program)
    : board_(board), memo_(board.skip_memo), program_(program) {
  if (memo_ == nullptr || memo_->digit(program, 1) == nullptr) {
    memo_ = nullptr;
    return;
  }
  const BoardLayouts now(board.cells);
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
  const BoardLayouts end(board_.cells);
  for (int d = 1; d <= 9; ++d) {
    SkipMemo::DigitEntry& e = *memo_->digit(program_, d);
    if (Skip(d)) continue;  // remembered already, with this very layout
    e.fruitless = end.ok && end.digit[d] == start_[d];
    e.layout = start_[d];
  }
}

UnitSkips::UnitSkips(Board& board, int program)
    : board_(board), memo_(board.skip_memo), program_(program) {
  if (memo_ != nullptr && memo_->unit(program, 1, 1) == nullptr) memo_ = nullptr;
}

bool UnitSkips::Read(int t, int u, std::array<uint16_t, 9>& out) const {
  bool odd = false;
  for (int k = 0; k < 9; ++k) {
    const CellRecord& r = board_.cells.Record(kUnitGeometry.records[t][u][k] + 1);
    out[k] = static_cast<uint16_t>(OpenMask(r, odd) | r.c[0] << 12);
  }
  return !odd;
}

bool UnitSkips::Skip(int t, int u) {
  if (memo_ == nullptr || board_.cells.size() != 81) return false;
  if (!Read(t, u, start_[t][u])) return false;
  asked_[t] |= 1u << u;
  const SkipMemo::UnitEntry& e = *memo_->unit(program_, t, u);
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
      SkipMemo::UnitEntry& e = *memo_->unit(program_, t, u);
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
