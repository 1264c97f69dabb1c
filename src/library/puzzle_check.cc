#include "library/puzzle_check.h"

#include <array>
#include <bit>
#include <cstdint>

#include "engine/cell_table.h"

namespace shudu {

namespace {

// The board is held per digit as three bands of 27 bits (three rows of nine cells, row-major
// within the band): bit 9 * i + c of band b stands for row 3 * b + i, column c. A set bit means
// the digit may still stand there (or stands there). Working band by band keeps a whole row,
// box or column test to a few word operations.
constexpr uint32_t kBandCells = (uint32_t{1} << 27) - 1;
constexpr uint32_t kRowCells = 0x1FF;
constexpr uint32_t kColumnCells = 0x40201;  // column 0 of a band; shift by the column

// A band's digit places seen as a 3 × 3 grid of triplets (row i of the band within box j, bit
// 3 * i + j). A digit takes one cell in each row and each box of the band, so the triplets it
// uses form one of six permutations; a triplet on none of the permutations the set allows
// cannot hold the digit. This covers hidden singles in boxes and the box-line interactions
// inside a band.
struct BandTables {
  std::array<uint8_t, 512> row_boxes{};    // per nine cells of a row: the boxes they reach
  std::array<uint16_t, 512> possible{};    // per triplet set: the triplets on an allowed order
  std::array<uint32_t, 512> cells{};       // per triplet set: the band cells in it
  std::array<uint32_t, 27> after_place{};  // per cell: what stays of its row and box once placed
};

constexpr BandTables MakeBandTables() {
  BandTables t{};
  for (int row = 0; row < 512; ++row) {
    for (int j = 0; j < 3; ++j) {
      if ((row >> (3 * j)) & 7) t.row_boxes[row] |= uint8_t(1 << j);
    }
  }
  constexpr int kOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  for (int set = 0; set < 512; ++set) {
    for (const auto& order : kOrders) {
      const int used = (1 << order[0]) | (1 << (3 + order[1])) | (1 << (6 + order[2]));
      if ((set & used) == used) t.possible[set] |= uint16_t(used);
    }
    for (int x = 0; x < 9; ++x) {
      if ((set >> x) & 1) t.cells[set] |= uint32_t{7} << (9 * (x / 3) + 3 * (x % 3));
    }
  }
  for (int k = 0; k < 27; ++k) {
    const uint32_t row = kRowCells << (9 * (k / 9));
    const uint32_t box = uint32_t{0x1C0E07} << (3 * (k % 9 / 3));
    t.after_place[k] = kBandCells & ~(row | box);
  }
  return t;
}
constexpr BandTables kBand = MakeBandTables();

// The search state, copied at each branch. settled holds what allows was when its band was
// last reduced, so only bands changed since are looked at again.
struct CountState {
  std::array<std::array<uint32_t, 3>, 9> allows;  // [digit - 1][band]
  std::array<std::array<uint32_t, 3>, 9> settled;
  std::array<uint32_t, 3> open;  // per band: the cells not yet fixed
};

// Depth-first search that, before each branch, reduces every band to the triplet orders it
// allows and places row, column and box hidden singles and naked singles until nothing changes;
// it branches on an open cell with the fewest candidates and stops at the second solution.
class SolutionCounter {
 public:
  int Count(const PuzzleValues& values) {
    CountState s;
    for (auto& bands : s.allows) bands.fill(kBandCells);
    for (auto& bands : s.settled) bands.fill(0);
    s.open.fill(kBandCells);
    for (int i = 0; i < 81; ++i) {
      const int v = values[i];
      if (v == 0) continue;
      const int b = i / 27, k = i % 27;
      if (v < 1 || v > 9 || !((s.allows[v - 1][b] >> k) & 1)) return 0;
      Place(s, v - 1, b, k);
    }
    Search(s);
    return found_;
  }

 private:
  // Puts digit d in cell k of band b: no other digit there, no d elsewhere in its row, box and
  // column. The cell must be open and allow d.
  static void Place(CountState& s, int d, int b, int k) {
    const uint32_t bit = uint32_t{1} << k;
    for (auto& bands : s.allows) bands[b] &= ~bit;
    s.allows[d][b] = (s.allows[d][b] & kBand.after_place[k]) | bit;
    const uint32_t column = kColumnCells << (k % 9);
    s.allows[d][(b + 1) % 3] &= ~column;
    s.allows[d][(b + 2) % 3] &= ~column;
    s.open[b] &= ~bit;
  }

  // Keeps the places of d in band b that lie on an allowed triplet order and places the rows
  // left with one place; false when no order is left.
  static bool ReduceBand(CountState& s, int d, int b) {
    uint32_t places = s.allows[d][b];
    const int triplets = kBand.row_boxes[places & kRowCells] |
                         kBand.row_boxes[(places >> 9) & kRowCells] << 3 |
                         kBand.row_boxes[places >> 18] << 6;
    const int possible = kBand.possible[triplets];
    if (possible == 0) return false;
    places &= kBand.cells[possible];
    s.allows[d][b] = places;
    s.settled[d][b] = places;
    for (int i = 0; i < 3; ++i) {
      const uint32_t row = s.allows[d][b] & (kRowCells << (9 * i));
      if (row == 0) return false;
      if ((row & (row - 1)) == 0 && (row & s.open[b]) != 0) Place(s, d, b, std::countr_zero(row));
    }
    return true;
  }

  // Cells left with one candidate are placed; false when an open cell has none.
  static bool NakedSingles(CountState& s, bool& placed) {
    for (int b = 0; b < 3; ++b) {
      uint32_t some = 0, several = 0;
      for (const auto& bands : s.allows) {
        several |= some & bands[b];
        some |= bands[b];
      }
      if ((s.open[b] & ~some) != 0) return false;
      for (uint32_t single = s.open[b] & ~several; single != 0; single &= single - 1) {
        const int k = std::countr_zero(single);
        int d = 0;
        while (d < 9 && !((s.allows[d][b] >> k) & 1)) ++d;
        if (d == 9) return false;  // a single placed just now took its one candidate
        Place(s, d, b, k);
        placed = true;
      }
    }
    return true;
  }

  // A digit with one place left in a column is placed there; false when a column has none.
  static bool ColumnSingles(CountState& s, bool& placed) {
    for (int d = 0; d < 9; ++d) {
      uint32_t some = 0, several = 0;
      for (int b = 0; b < 3; ++b) {
        const uint32_t p = s.allows[d][b];
        const uint32_t r0 = p & kRowCells, r1 = (p >> 9) & kRowCells, r2 = p >> 18;
        const uint32_t in_band = r0 | r1 | r2;
        several |= (r0 & r1) | (r0 & r2) | (r1 & r2) | (some & in_band);
        some |= in_band;
      }
      if (some != kRowCells) return false;
      const uint32_t single = kRowCells & ~several;
      const uint32_t spread = single | single << 9 | single << 18;
      for (int b = 0; b < 3; ++b) {
        for (uint32_t cells = s.allows[d][b] & spread & s.open[b]; cells != 0; cells &= cells - 1) {
          const int k = std::countr_zero(cells);
          if (!((s.allows[d][b] >> k) & 1)) continue;  // cleared by a box placed just now
          Place(s, d, b, k);
          placed = true;
        }
      }
    }
    return true;
  }

  // Applies the reductions until none changes anything; false on a contradiction.
  static bool Propagate(CountState& s) {
    for (;;) {
      for (bool changed = true; changed;) {
        changed = false;
        for (int d = 0; d < 9; ++d) {
          for (int b = 0; b < 3; ++b) {
            if (s.allows[d][b] == s.settled[d][b]) continue;
            changed = true;
            if (!ReduceBand(s, d, b)) return false;
          }
        }
      }
      bool placed = false;
      if (!NakedSingles(s, placed)) return false;
      if (placed) continue;
      if (!ColumnSingles(s, placed)) return false;
      if (!placed) return true;
    }
  }

  void Search(CountState& s) {
    if (!Propagate(s)) return;
    if ((s.open[0] | s.open[1] | s.open[2]) == 0) {
      ++found_;
      return;
    }
    // An open cell with two candidates if there is one, else with three, else the first open.
    int best_b = -1, best_k = -1, first_b = -1, first_k = -1;
    for (int b = 0; b < 3; ++b) {
      uint32_t one = 0, two = 0, three = 0, four = 0;
      for (const auto& bands : s.allows) {
        four |= three & bands[b];
        three |= two & bands[b];
        two |= one & bands[b];
        one |= bands[b];
      }
      const uint32_t pairs = s.open[b] & two & ~three;
      if (pairs != 0) {
        best_b = b;
        best_k = std::countr_zero(pairs);
        break;
      }
      const uint32_t triples = s.open[b] & three & ~four;
      if (triples != 0 && best_b < 0) {
        best_b = b;
        best_k = std::countr_zero(triples);
      }
      if (s.open[b] != 0 && first_b < 0) {
        first_b = b;
        first_k = std::countr_zero(s.open[b]);
      }
    }
    if (best_b < 0) {
      best_b = first_b;
      best_k = first_k;
    }
    int last = 8;
    while (!((s.allows[last][best_b] >> best_k) & 1)) --last;
    for (int d = 0; d < last && found_ < 2; ++d) {
      if (!((s.allows[d][best_b] >> best_k) & 1)) continue;
      CountState next = s;
      Place(next, d, best_b, best_k);
      Search(next);
    }
    if (found_ < 2) {
      Place(s, last, best_b, best_k);
      Search(s);
    }
  }

  int found_ = 0;
};

int UnitOf(int type, int i) {
  const int row = i / 9 + 1, column = i % 9 + 1;
  if (type == 1) return BoxOf(row, column);
  return type == 2 ? row : column;
}

constexpr const char* kUnitWord[4] = {"", "宫", "行", "列"};
constexpr const char* kUnitEnglish[4] = {"", "box", "row", "column"};

}  // namespace

int CountSolutions(const PuzzleValues& values) { return SolutionCounter().Count(values); }

PuzzleCheck CheckPuzzle(const PuzzleValues& values) {
  for (int i = 0; i < 81; ++i) {
    if (values[i] < 0 || values[i] > 9) {
      PuzzleCheck bad;
      bad.problem = PuzzleCheck::Problem::kBadValue;
      bad.cell = i;
      bad.value = values[i];
      return bad;
    }
  }
  PuzzleCheck check;
  // seen[type][unit][digit], filled cell by cell in record order; each cell is held against its
  // row, then its column, then its box, so the first clash found is the one reported.
  bool seen[4][10][10] = {};
  for (int i = 0; i < 81; ++i) {
    const int d = values[i];
    if (d < 1 || d > 9) continue;
    for (int type : {2, 3, 1}) {
      const int unit = UnitOf(type, i);
      if (seen[type][unit][d]) {
        check.problem = PuzzleCheck::Problem::kRepeatedDigit;
        check.unit_type = type;
        check.unit = unit;
        check.digit = d;
        return check;
      }
      seen[type][unit][d] = true;
    }
  }
  check.solutions = CountSolutions(values);
  if (check.solutions == 0) check.problem = PuzzleCheck::Problem::kNoSolution;
  if (check.solutions > 1) check.problem = PuzzleCheck::Problem::kSeveralSolutions;
  return check;
}

std::string ProblemText(const PuzzleCheck& check) {
  switch (check.problem) {
    case PuzzleCheck::Problem::kNone:
      return {};
    case PuzzleCheck::Problem::kBadValue:
      return "第" + std::to_string(check.cell / 9 + 1) + "行第" +
             std::to_string(check.cell % 9 + 1) + "列的数值" + std::to_string(check.value) +
             "不在0到9之间";
    case PuzzleCheck::Problem::kRepeatedDigit:
      return "第" + std::to_string(check.unit) + kUnitWord[check.unit_type] + "有两个" +
             std::to_string(check.digit);
    case PuzzleCheck::Problem::kNoSolution:
      return "此题无解";
    case PuzzleCheck::Problem::kSeveralSolutions:
      return "此题不止一个解";
  }
  return {};
}

std::string RefusalText(const PuzzleCheck& check) {
  return check.ok() ? std::string() : ProblemText(check) + "，不能保存。";
}

std::string RefusalReason(const PuzzleCheck& check) {
  switch (check.problem) {
    case PuzzleCheck::Problem::kNone:
      return {};
    case PuzzleCheck::Problem::kBadValue:
      return "cell r" + std::to_string(check.cell / 9 + 1) + "c" +
             std::to_string(check.cell % 9 + 1) + " holds " + std::to_string(check.value) +
             ", not 0-9";
    case PuzzleCheck::Problem::kRepeatedDigit:
      return "digit " + std::to_string(check.digit) + " twice in " + kUnitEnglish[check.unit_type] +
             " " + std::to_string(check.unit);
    case PuzzleCheck::Problem::kNoSolution:
      return "no solution";
    case PuzzleCheck::Problem::kSeveralSolutions:
      return "more than one solution";
  }
  return {};
}

}  // namespace shudu
