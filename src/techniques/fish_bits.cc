#include "techniques/fish_bits.h"

#include <bit>
#include <cstdint>

namespace shudu {

namespace {

// The places of one digit per line as nine-bit masks: rows[i] bit c while the cell in row i + 1,
// column c + 1 allows it; cols[c] bit i the same cell. For a pass, base[i] holds base line i + 1's
// places by cover line, cross[c] the base lines that reach cover line c + 1.
struct DigitLines {
  uint16_t rows[9] = {};
  uint16_t cols[9] = {};
};

DigitLines LinesOf(const BoardCells& cells) {
  DigitLines lines;
  for (int i = 0; i < 7; ++i) lines.rows[i] = static_cast<uint16_t>((cells.low >> (9 * i)) & 0x1FF);
  lines.rows[7] = static_cast<uint16_t>((cells.low >> 63) | ((cells.high & 0xFF) << 1));
  lines.rows[8] = static_cast<uint16_t>((cells.high >> 8) & 0x1FF);
  for (int i = 0; i < 9; ++i) {
    for (unsigned m = lines.rows[i]; m != 0; m &= m - 1) {
      lines.cols[std::countr_zero(m)] |= static_cast<uint16_t>(1u << i);
    }
  }
  return lines;
}

// Whether two base lines of exactly two places on the same cover lines leave a cell to remove.
bool XWingMayFind(const uint16_t base[9], const uint16_t cross[9]) {
  for (int i = 0; i < 9; ++i) {
    const unsigned covers = base[i];
    if (std::popcount(covers) != 2) continue;
    for (int j = i + 1; j < 9; ++j) {
      if (base[j] != covers) continue;
      const unsigned pattern_lines = 1u << i | 1u << j;
      const int c1 = std::countr_zero(covers);
      const int c2 = 31 - std::countl_zero(covers);
      if (((cross[c1] | cross[c2]) & ~pattern_lines) != 0) return true;
      if (c1 / 3 != c2 / 3) continue;
      // The places share a box: the other base lines through the two boxes, inside them.
      const unsigned inside = 7u << (3 * (c1 / 3));
      const unsigned through = (7u << (3 * (i / 3)) | 7u << (3 * (j / 3))) & ~pattern_lines;
      for (unsigned m = through; m != 0; m &= m - 1) {
        if ((base[std::countr_zero(m)] & inside) != 0) return true;
      }
    }
  }
  return false;
}

// The base lines that may take part in a larger fish, and the search over their choices.
class FishChoice {
 public:
  FishChoice(const uint16_t base[9], const uint16_t cross[9], int lines, int most_places)
      : cross_(cross), lines_(lines) {
    for (int i = 0; i < 9; ++i) {
      const int places = std::popcount(static_cast<unsigned>(base[i]));
      if (places < 2 || places > most_places) continue;
      line_[count_] = i;
      mask_[count_] = base[i];
      ++count_;
    }
  }

  bool MayFind() const { return count_ >= lines_ && Choose(0, lines_, 0, 0, 0); }

 private:
  // Chooses `left` more lines from index `from` on; `once` holds the cover lines reached so far,
  // `twice` those reached at least twice, `chosen` the chosen base lines.
  bool Choose(int from, int left, unsigned once, unsigned twice, unsigned chosen) const {
    for (int j = from; j <= count_ - left; ++j) {
      const unsigned m = mask_[j];
      const unsigned reached = once | m;
      if (std::popcount(reached) > lines_) continue;  // no more lines can bring it back
      const unsigned again = twice | (once & m);
      const unsigned lines = chosen | 1u << line_[j];
      if (left > 1) {
        if (Choose(j + 1, left - 1, reached, again, lines)) return true;
        continue;
      }
      if (reached != again || std::popcount(reached) != lines_) continue;
      for (unsigned c = reached; c != 0; c &= c - 1) {
        if ((cross_[std::countr_zero(c)] & ~lines) != 0) return true;
      }
    }
    return false;
  }

  const uint16_t* cross_;
  int lines_;
  int count_ = 0;
  int line_[9] = {};
  unsigned mask_[9] = {};
};

}  // namespace

FishDigits XWingDigits(const BoardBits& bits) {
  FishDigits out;
  for (int d = 1; d <= 9; ++d) {
    const DigitLines lines = LinesOf(bits.allows[d]);
    if (XWingMayFind(lines.rows, lines.cols)) out.pass[0] |= 1u << d;
    if (XWingMayFind(lines.cols, lines.rows)) out.pass[1] |= 1u << d;
  }
  return out;
}

FishDigits FishSearchDigits(const BoardBits& bits, int lines, int most_places) {
  FishDigits out;
  for (int d = 1; d <= 9; ++d) {
    const DigitLines places = LinesOf(bits.allows[d]);
    if (FishChoice(places.rows, places.cols, lines, most_places).MayFind()) out.pass[0] |= 1u << d;
    if (FishChoice(places.cols, places.rows, lines, most_places).MayFind()) out.pass[1] |= 1u << d;
  }
  return out;
}

void ClearFishMarks(CellTable& cells, int first) {
  for (int n = 1; n <= cells.size(); ++n) {
    CellRecord& r = cells.Record(n);
    for (int k = first; k <= 7; ++k) {
      if (r.b[k] != 0) r.b[k] = 0;
    }
  }
}

}  // namespace shudu
