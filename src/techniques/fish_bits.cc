#include "techniques/fish_bits.h"

#include <array>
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
  const uint64_t low = cells.low;  // rows 1 … 7 and the first cell of row 8
  for (int i = 0; i < 7; ++i) lines.rows[i] = static_cast<uint16_t>((low >> (9 * i)) & 0x1FF);
  const uint64_t last = (low >> 63) | (cells.high << 1);  // rows 8 and 9
  lines.rows[7] = static_cast<uint16_t>(last & 0x1FF);
  lines.rows[8] = static_cast<uint16_t>((last >> 9) & 0x1FF);
  // Column c of rows 1 … 7 is bits c, c + 9, … c + 54 of the low word: the product gathers bit
  // 9k to bit 56 + k (its partial products never meet, so nothing carries).
  for (int c = 0; c < 9; ++c) {
    const uint64_t column = (low >> c) & 0x0040201008040201;
    const unsigned first = static_cast<unsigned>((column * 0x0101010101010100) >> 56) & 0x7F;
    lines.cols[c] =
        static_cast<uint16_t>(first | ((last >> c) & 1) << 7 | ((last >> (9 + c)) & 1) << 8);
  }
  return lines;
}

// Whether two base lines of exactly two places on the same cover lines leave a cell to remove.
bool XWingMayFind(const uint16_t base[9], const uint16_t cross[9]) {
  unsigned two = 0;  // the lines with two places, without a branch per line
  for (int i = 0; i < 9; ++i) two |= static_cast<unsigned>(std::popcount(base[i]) == 2) << i;
  for (unsigned left = two; std::popcount(left) >= 2; left &= left - 1) {
    const int i = std::countr_zero(left);
    const unsigned covers = base[i];
    for (unsigned later = left & (left - 1); later != 0; later &= later - 1) {
      const int j = std::countr_zero(later);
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
    // The lines with places and those with 2 … most_places, without a branch per line.
    unsigned with_places = 0;
    unsigned qualifying = 0;
    for (int i = 0; i < 9; ++i) {
      const int places = std::popcount(static_cast<unsigned>(base[i]));
      with_places |= static_cast<unsigned>(places > 0) << i;
      qualifying |= static_cast<unsigned>(places >= 2 && places <= most_places) << i;
    }
    // A cell to remove lies on a base line outside the pattern.
    if (std::popcount(with_places) <= lines_ || std::popcount(qualifying) < lines_) return;
    // Every cover line of a pattern is reached twice by its lines: a line with a place on a
    // cover line that fewer than two of the qualifying lines reach takes no part, and without it
    // neither may another.
    for (;;) {
      unsigned once = 0;
      unsigned twice = 0;
      for (unsigned m = qualifying; m != 0; m &= m - 1) {
        const unsigned places = base[std::countr_zero(m)];
        twice |= once & places;
        once |= places;
      }
      unsigned kept = 0;
      for (unsigned m = qualifying; m != 0; m &= m - 1) {
        const int i = std::countr_zero(m);
        kept |= static_cast<unsigned>((base[i] & ~twice) == 0) << i;
      }
      if (kept == qualifying) break;
      qualifying = kept;
      if (std::popcount(qualifying) < lines_) return;
    }
    for (unsigned m = qualifying; m != 0; m &= m - 1) {
      line_[count_] = std::countr_zero(m);
      mask_[count_] = base[line_[count_]];
      ++count_;
    }
  }

  bool MayFind() {
    if (count_ < lines_) return false;
    // Per line, the later lines that reach at most `lines` cover lines together with it: the
    // lines of a pattern are such pairs.
    for (int i = 0; i < count_; ++i) {
      unsigned fit = 0;
      for (int j = i + 1; j < count_; ++j) {
        if (std::popcount(mask_[i] | mask_[j]) <= lines_) fit |= 1u << j;
      }
      fit_[i] = fit;
    }
    for (int i = 0; i < count_; ++i) {
      if (Choose(fit_[i], lines_ - 1, mask_[i], 0, 1u << line_[i])) return true;
    }
    return false;
  }

 private:
  // Chooses `left` more lines among `open` (indexes into the qualifying lines); `once` holds the
  // cover lines reached so far, `twice` those reached at least twice, `chosen` the chosen base
  // lines.
  bool Choose(unsigned open, int left, unsigned once, unsigned twice, unsigned chosen) const {
    for (; std::popcount(open) >= left; open &= open - 1) {
      const int j = std::countr_zero(open);
      const unsigned m = mask_[j];
      const unsigned reached = once | m;
      if (std::popcount(reached) > lines_) continue;  // no more lines can bring it back
      const unsigned again = twice | (once & m);
      const unsigned lines = chosen | 1u << line_[j];
      if (left > 1) {
        if (Choose(open & fit_[j], left - 1, reached, again, lines)) return true;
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
  unsigned fit_[9] = {};
};

// A digit's verdict depends on its places alone: each test keeps, per digit, the places it
// last worked on and what it found there, and works a digit out again only when they changed
// (a solving step changes the places of a few digits). One memo per thread.
struct VerdictMemo {
  int most_places = -1;  // the test's setting the verdicts hold for
  std::array<BoardCells, 10> places{};
  std::array<uint8_t, 10> verdict{};  // bit 0 rows, bit 1 columns; 0xFF not worked out
};

// The lines of the digits as last worked out, shared by the three tests (they run on the same
// board one after the other).
struct LinesMemo {
  std::array<BoardCells, 10> places{};
  std::array<DigitLines, 10> lines{};
  std::array<bool, 10> known{};
};
thread_local LinesMemo lines_memo;

const DigitLines& LinesOfDigit(int d, const BoardCells& places) {
  if (!lines_memo.known[d] || !(lines_memo.places[d] == places)) {
    lines_memo.known[d] = true;
    lines_memo.places[d] = places;
    lines_memo.lines[d] = LinesOf(places);
  }
  return lines_memo.lines[d];
}

template <class Test>
FishDigits Verdicts(VerdictMemo& memo, int most_places, const BoardBits& bits, Test test) {
  if (memo.most_places != most_places) {
    memo.most_places = most_places;
    memo.verdict.fill(0xFF);
  }
  FishDigits out;
  for (int d = 1; d <= 9; ++d) {
    const BoardCells& places = bits.allows[d];
    if (memo.verdict[d] == 0xFF || !(memo.places[d] == places)) {
      const DigitLines& lines = LinesOfDigit(d, places);
      memo.places[d] = places;
      memo.verdict[d] = static_cast<uint8_t>((test(lines.rows, lines.cols) ? 1 : 0) |
                                             (test(lines.cols, lines.rows) ? 2 : 0));
    }
    out.pass[0] |= (memo.verdict[d] & 1u) << d;
    out.pass[1] |= ((memo.verdict[d] >> 1) & 1u) << d;
  }
  return out;
}

thread_local VerdictMemo x_wing_memo;
thread_local VerdictMemo fish_memo[5];  // by the number of base lines

}  // namespace

FishDigits XWingDigits(const BoardBits& bits) {
  return Verdicts(x_wing_memo, 2, bits, &XWingMayFind);
}

FishDigits FishSearchDigits(const BoardBits& bits, int lines, int most_places) {
  return Verdicts(fish_memo[lines], most_places, bits,
                  [lines, most_places](const uint16_t base[9], const uint16_t cross[9]) {
                    return FishChoice(base, cross, lines, most_places).MayFind();
                  });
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
