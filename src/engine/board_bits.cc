/*
 * Turns an 81-record cell table into per-digit bit sets and keeps them current while a caller
 * writes to the table. A full read packs the flags and placed digits into arrays, then gathers
 * them sixteen cells at a time. The kept form collects touched records in a stale set, and the
 * next update rereads just those, or the whole table when all are stale. Bits and index are
 * therefore current only after an update that follows the last write.
 */
#include "engine/board_bits.h"

#include <cassert>

namespace shudu {

namespace {

// Two unclean results count as equal whatever their sets hold, because the sets stand for the
// table only when clean.
[[maybe_unused]] bool SameBits(const BoardBits& x, const BoardBits& y) {
  if (x.clean != y.clean) return false;
  if (!x.clean) return true;
  return x.open == y.open && x.placed == y.placed && x.allows == y.allows && x.holds == y.holds &&
         x.empty == y.empty && x.bivalue == y.bivalue;
}

}  // namespace

// With another table size only `clean` changes; the sets keep whatever they held before.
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
  // Records 0 … 63 go to the low words, 64 … 80 to the high ones.
  for (int word = 0, i = 0; word < 2; ++word) {
    uint64_t blank_word = 0, pairs_word = 0;
    for (const int end = word == 0 ? 64 : 81; i < end; ++i) {
      const CellRecord& r = cells.Record(i + 1);
      // `odd` only accumulates, so a single unclean cell makes the whole board unclean.
      const unsigned mask = CellOpenMask(r, odd);
      masks[i] = static_cast<uint16_t>(mask);
      digits[i] = static_cast<uint8_t>(r.c[0]);
      const uint64_t is_empty = r.c[0] == 0;
      blank_word |= is_empty << (i & 63);
      pairs_word |= (is_empty & static_cast<uint64_t>(std::popcount(mask) == 2)) << (i & 63);
    }
    blank[word] = blank_word;
    pairs[word] = pairs_word;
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
      // Moves bit d to the sign bit of its 16-bit lane (d = 3 shifts by 12); the signed pack keeps
      // signs, so the byte mask has bit k for cell k of the block.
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
      // Four blocks fill a word: record 80 is cell 0 of block 5, hence bit 16 of the high word.
      bits[block / 4] |= o << (16 * (block % 4));
      held[block / 4] |= h << (16 * (block % 4));
    }
    allows[d] = {bits[0], bits[1]};
    holds[d] = {held[0], held[1]};
  }
}

KeptBits::KeptBits() : index_(81) {
  // As read from a board of empty cells without candidates; every record is read on the first
  // Update.
  bits_.empty = kAll;
}

// The index judges flags and placement only, while `odd_` also covers b0 and the digit's range: a
// wrong b0 alone leaves the index clean but not the bits.
unsigned KeptBits::ReadMarks(const CellRecord& r, int i) {
  bool flag_odd = false;
  const unsigned open = OpenFlagMask(r, flag_odd);
  const int c0 = r.c[0];
  const bool index_odd = flag_odd || (c0 != 0 && open != 0);
  index_.Set(i + 1, open, index_odd);
  odd_.Put(i, index_odd || r.b[0] != 9 - std::popcount(open) || c0 < 0 || c0 > 9);
  eight_.Put(i, r.b[0] == 8);
  return open;
}

void KeptBits::ReadRecord(const CellRecord& r, int i) {
  const unsigned open = ReadMarks(r, i);
  const int c0 = r.c[0];
  // The marks are read first because b0 may change alone. The comparison needs the full c0: going
  // from 0 to 256 leaves the low byte at 0, yet the cell is no longer empty.
  if (open == bits_.open[i] && c0 == placed_[i]) return;
  // The cell's bit in every set is written again, as BoardBits::Read finds it.
  const int old_digit = bits_.placed[i];
  // Must run before `placed` is overwritten, or the old digit's set would keep this cell.
  if (old_digit >= 1 && old_digit <= 9) bits_.holds[old_digit].Remove(i);
  bits_.open[i] = static_cast<uint16_t>(open);
  bits_.placed[i] = static_cast<uint8_t>(c0);
  placed_[i] = c0;
  const int digit = bits_.placed[i];
  if (digit >= 1 && digit <= 9) bits_.holds[digit].Add(i);
  const int shift = i & 63;
  const uint64_t keep = ~(uint64_t{1} << shift);
  if (i < 64) {
    for (int d = 1; d <= 9; ++d) {
      uint64_t& w = bits_.allows[d].low;
      w = (w & keep) | (static_cast<uint64_t>((open >> d) & 1) << shift);
    }
  } else {
    for (int d = 1; d <= 9; ++d) {
      uint64_t& w = bits_.allows[d].high;
      w = (w & keep) | (static_cast<uint64_t>((open >> d) & 1) << shift);
    }
  }
  bits_.empty.Put(i, c0 == 0);
  bits_.bivalue.Put(i, c0 == 0 && std::popcount(open) == 2);
}

void KeptBits::ReadWhole(const CellTable& cells) {
  bits_.Read(cells);
  if (bits_.clean) {
    // Every flag 0 or 1, b0 their sum and every placed digit 0 … 9 with all nine flags set: the
    // index is clean with the same masks, and b0 = 8 where exactly one flag is 0.
    index_.SetClean(bits_.open);
    odd_ = {};
    eight_ = {};
    for (int i = 0; i < 81; ++i) {
      placed_[i] = bits_.placed[i];
      if (std::popcount(bits_.open[i]) == 1) eight_.Add(i);
    }
    return;
  }
  // The sets are read; the rest is kept record by record.
  for (int i = 0; i < 81; ++i) {
    ReadMarks(cells.Record(i + 1), i);
    placed_[i] = cells.Record(i + 1).c[0];
  }
}

void KeptBits::ReadAll(const CellTable& cells) {
  // Nothing of this is kept: the next Update starts afresh.
  *this = KeptBits();
  short_table_ = true;
  bits_.Read(cells);
  index_.Read(cells);
  for (int n = 1; n <= cells.size() && n <= 81; ++n) {
    if (cells.Record(n).b[0] == 8) eight_.Add(n - 1);
  }
}

void KeptBits::Update(const CellTable& cells) {
  if (cells.size() != 81) {
    ReadAll(cells);
    return;
  }
  // A fresh index has size 81 again; the record-by-record path of ReadWhole sets masks but never
  // the size.
  if (short_table_) *this = KeptBits();
  if (stale_ == kAll) {
    ReadWhole(cells);
    stale_ = {};
    CheckKept(cells);
    return;
  }
  for (int word = 0; word < 2; ++word) {
    for (uint64_t records = word == 0 ? stale_.low : stale_.high; records != 0;
         records &= records - 1) {
      const int i = 64 * word + std::countr_zero(records);
      ReadRecord(cells.Record(i + 1), i);
    }
  }
  stale_ = {};
  // Recomputed from all records, since one that was not touched may still be odd.
  bits_.clean = odd_.empty();
  CheckKept(cells);
}

void KeptBits::CheckKept([[maybe_unused]] const CellTable& cells) const {
#ifndef NDEBUG
  int first = 0;
  for (int n = 1; n <= 81 && first == 0; ++n) {
    if (cells.Record(n).b[0] == 8) first = n;
  }
  // Compares every field even on an unclean board, so ReadRecord must reproduce exactly what a
  // full read gives. A write that was not reported as touched shows up here.
  assert(bits_ == BoardBits(cells) && index_ == CandidateIndex(cells) && first == FirstEight() &&
         "the kept bits do not describe the table");
#endif
}

StartBits::StartBits(const Board& board) {
  if (board.start_bits != nullptr) {
    // Only the pointer is taken, so the driver's bits must outlive this object.
    bits_ = board.start_bits;
    assert(SameBits(*bits_, BoardBits(board.cells)) &&
           "the bits handed to a program do not describe the table it starts on");
  } else {
    bits_ = &own_.emplace(board.cells);
  }
}

}  // namespace shudu
