#include "engine/board_bits.h"

#include <cassert>

namespace shudu {

namespace {

[[maybe_unused]] bool SameBits(const BoardBits& x, const BoardBits& y) {
  if (x.clean != y.clean) return false;
  if (!x.clean) return true;
  return x.open == y.open && x.placed == y.placed && x.allows == y.allows && x.holds == y.holds &&
         x.empty == y.empty && x.bivalue == y.bivalue;
}

}  // namespace

void BoardBits::Read(const CellTable& cells) {
  if (cells.size() != 81) {
    clean = false;
    return;
  }
  // Six blocks of sixteen cells, the last padded with empty ones.
  alignas(16) std::array<uint16_t, 96> masks{};
  alignas(16) std::array<uint8_t, 96> digits{};
  bool odd = false;
  uint64_t blank[2] = {};
  uint64_t pairs[2] = {};
  for (int i = 0; i < 81; ++i) {
    const CellRecord& r = cells.Record(i + 1);
    masks[i] = static_cast<uint16_t>(CellOpenMask(r, odd));
    digits[i] = static_cast<uint8_t>(r.c[0]);
    blank[i / 64] |= static_cast<uint64_t>(r.c[0] == 0) << (i % 64);
    pairs[i / 64] |= static_cast<uint64_t>(r.c[0] == 0 && std::popcount(masks[i]) == 2) << (i % 64);
  }
  clean = !odd;
  for (int i = 0; i < 81; ++i) {
    open[i] = masks[i];
    placed[i] = digits[i];
  }
  empty = {blank[0], blank[1]};
  bivalue = {pairs[0], pairs[1]};
  for (int d = 1; d <= 9; ++d) {
    uint64_t bits[2] = {};
    uint64_t held[2] = {};
    for (int block = 0; block < 6; ++block) {
      uint64_t o = 0, h = 0;
#if defined(__SSE2__)
      const __m128i shift = _mm_cvtsi32_si128(15 - d);
      const __m128i x = _mm_sll_epi16(
          _mm_load_si128(reinterpret_cast<const __m128i*>(&masks[16 * block])), shift);
      const __m128i y = _mm_sll_epi16(
          _mm_load_si128(reinterpret_cast<const __m128i*>(&masks[16 * block + 8])), shift);
      o = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(x, y)));
      h = static_cast<unsigned>(_mm_movemask_epi8(
          _mm_cmpeq_epi8(_mm_load_si128(reinterpret_cast<const __m128i*>(&digits[16 * block])),
                         _mm_set1_epi8(static_cast<char>(d)))));
#else
      for (int k = 0; k < 16; ++k) {
        o |= static_cast<uint64_t>((masks[16 * block + k] >> d) & 1u) << k;
        h |= static_cast<uint64_t>(digits[16 * block + k] == d) << k;
      }
#endif
      bits[block / 4] |= o << (16 * (block % 4));
      held[block / 4] |= h << (16 * (block % 4));
    }
    allows[d] = {bits[0], bits[1]};
    holds[d] = {held[0], held[1]};
  }
}

StartBits::StartBits(const Board& board) {
  if (board.start_bits != nullptr) {
    bits_ = board.start_bits;
    assert(SameBits(*bits_, BoardBits(board.cells)) &&
           "the bits handed to a program do not describe the table it starts on");
  } else {
    bits_ = &own_.emplace(board.cells);
  }
}

}  // namespace shudu
