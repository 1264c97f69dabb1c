#include "library/puzzle_check.h"

#include <array>
#include <bit>
#include <cstdint>

#include "engine/cell_table.h"

namespace shudu {

namespace {

// The board is held per digit as three bands of 27 bits (three rows of nine cells, row-major
// within the band): bit 9 * i + c of band b stands for row 3 * b + i, column c. Working band by
// band keeps a whole row, box or column test to a few word operations.
constexpr uint32_t kBandCells = (uint32_t{1} << 27) - 1;
constexpr uint32_t kRowCells = 0x1FF;
constexpr uint32_t kColumnCells = 0x40201;  // column 0 of a band; shift by the column

// The three bands of a digit side by side; the fourth lane stays empty, so that an operation on
// all lanes can be one vector operation.
struct Bands {
  std::array<uint32_t, 4> band{};

  static constexpr Bands Of(uint32_t b0, uint32_t b1, uint32_t b2) { return {{b0, b1, b2, 0}}; }
  constexpr uint32_t operator[](int b) const { return band[b]; }
  constexpr bool Has(int b, int k) const { return (band[b] >> k) & 1; }
  constexpr bool empty() const { return (band[0] | band[1] | band[2]) == 0; }

  friend constexpr Bands operator&(const Bands& x, const Bands& y) {
    Bands r;
    for (int b = 0; b < 4; ++b) r.band[b] = x.band[b] & y.band[b];
    return r;
  }
  friend constexpr Bands operator|(const Bands& x, const Bands& y) {
    Bands r;
    for (int b = 0; b < 4; ++b) r.band[b] = x.band[b] | y.band[b];
    return r;
  }
  // x without the cells of y.
  friend constexpr Bands operator-(const Bands& x, const Bands& y) {
    Bands r;
    for (int b = 0; b < 4; ++b) r.band[b] = x.band[b] & ~y.band[b];
    return r;
  }
  friend constexpr bool operator==(const Bands&, const Bands&) = default;
};

// Calls f(band, cell within the band) for every cell of x, band by band.
template <typename F>
void ForEachCell(const Bands& x, F f) {
  for (int b = 0; b < 3; ++b) {
    for (uint32_t bits = x.band[b]; bits != 0; bits &= bits - 1) f(b, std::countr_zero(bits));
  }
}

// A band's digit places seen as a 3 × 3 grid of triplets (row i of the band within box j, bit
// 3 * i + j). A digit takes one cell in each row and each box of the band, so the triplets it
// uses form one of six permutations; a triplet on none of the permutations the set allows
// cannot hold the digit. This covers hidden singles in boxes and the box-line interactions
// inside a band.
struct BandTables {
  std::array<uint8_t, 512> row_boxes{};  // per nine cells of a row: the boxes they reach
  std::array<uint16_t, 512> lone{};      // per nine cells of a row: them if they are one cell
  std::array<uint16_t, 512> possible{};  // per triplet set: the triplets on an allowed order
  std::array<uint32_t, 512> cells{};     // per triplet set: the band cells in it
  std::array<Bands, 81> cell{};          // per cell 27 * band + k: the cell alone
  std::array<Bands, 81> after_place{};   // per cell: a digit's places kept when it is placed
};

constexpr BandTables MakeBandTables() {
  BandTables t{};
  for (int row = 0; row < 512; ++row) {
    for (int j = 0; j < 3; ++j) {
      if ((row >> (3 * j)) & 7) t.row_boxes[row] |= uint8_t(1 << j);
    }
    if (row != 0 && (row & (row - 1)) == 0) t.lone[row] = uint16_t(row);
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
  for (int b = 0; b < 3; ++b) {
    for (int k = 0; k < 27; ++k) {
      const uint32_t row = kRowCells << (9 * (k / 9));
      const uint32_t box = uint32_t{0x1C0E07} << (3 * (k % 9 / 3));
      const uint32_t other_bands = kBandCells & ~(kColumnCells << (k % 9));
      Bands& keep = t.after_place[27 * b + k];
      keep = Bands::Of(other_bands, other_bands, other_bands);
      keep.band[b] = kBandCells & ~(row | box);
      t.cell[27 * b + k].band[b] = uint32_t{1} << k;
    }
  }
  return t;
}
constexpr BandTables kBand = MakeBandTables();

// The search state, copied at each branch. places holds the open cells that may still take a
// digit; a fixed cell leaves the other digits' places only through open (they are masked with
// it when read), which spares a placement the writes to nine digits. seen holds a digit's open
// places when its bands were last reduced (at first a value they never take), so only bands
// that changed since are reduced again.
struct CountState {
  std::array<Bands, 9> places;  // per digit - 1; valid on open cells
  std::array<Bands, 9> fixed;   // per digit - 1: the cells that hold it
  std::array<Bands, 9> seen;
  Bands open;  // the cells not yet fixed
};

// Depth-first search that, before each branch, places naked singles, reduces every band to the
// triplet orders it allows and places row and box hidden singles until nothing changes; it
// branches on an open cell with the fewest candidates and stops at the second solution. Column
// singles are left to the branching: looking for them cost more than it saved, above all on
// boards with many solutions.
class SolutionCounter {
 public:
  int Count(const PuzzleValues& values) {
    CountState s;
    const Bands all = Bands::Of(kBandCells, kBandCells, kBandCells);
    s.places.fill(all);
    s.seen.fill(Bands::Of(~uint32_t{0}, ~uint32_t{0}, ~uint32_t{0}));
    s.open = all;
    for (int i = 0; i < 81; ++i) {
      const int v = values[i];
      if (v == 0) continue;
      if (v < 1 || v > 9 || !s.places[v - 1].Has(i / 27, i % 27)) return 0;
      Place(s, v - 1, i / 27, i % 27);
    }
    Search(s);
    return found_;
  }

 private:
  // Puts digit d in open cell k of band b, which must allow it: no d elsewhere in its row, box
  // and column; the other digits lose the cell with open.
  static void Place(CountState& s, int d, int b, int k) {
    s.places[d] = s.places[d] & kBand.after_place[27 * b + k];
    s.fixed[d] = s.fixed[d] | kBand.cell[27 * b + k];
    s.open = s.open - kBand.cell[27 * b + k];
  }

  // Keeps the places of d in band b that lie on an allowed triplet order and places the rows
  // left with one open place; false when no order is left. progress is set when a place goes or
  // a digit is placed.
  static bool ReduceBand(CountState& s, int d, int b, uint32_t open_places, bool& progress) {
    const uint32_t all = open_places | s.fixed[d][b];
    const int triplets = kBand.row_boxes[all & kRowCells] |
                         kBand.row_boxes[(all >> 9) & kRowCells] << 3 |
                         kBand.row_boxes[all >> 18] << 6;
    const int possible = kBand.possible[triplets];
    if (possible == 0) return false;
    if ((open_places & ~kBand.cells[possible]) != 0) progress = true;
    open_places &= kBand.cells[possible];
    s.places[d].band[b] = open_places;
    s.seen[d].band[b] = open_places;
    // A row with a fixed d has no open place left. Two rows with one open place each lie in
    // different boxes (each uses the only triplet left in its row), so placing one leaves the
    // other as it was.
    uint32_t lone = kBand.lone[open_places & kRowCells] |
                    uint32_t{kBand.lone[(open_places >> 9) & kRowCells]} << 9 |
                    uint32_t{kBand.lone[open_places >> 18]} << 18;
    if (lone != 0) progress = true;
    for (; lone != 0; lone &= lone - 1) Place(s, d, b, std::countr_zero(lone));
    return true;
  }

  // Cells left with one candidate are placed; false when an open cell has none.
  static bool NakedSingles(CountState& s, bool& placed) {
    Bands some, several;  // the cells with one candidate or more, two or more
    for (const Bands& places : s.places) {
      several = several | (some & places);
      some = some | places;
    }
    if (!(s.open - some).empty()) return false;
    bool sound = true;
    ForEachCell(s.open - several, [&](int b, int k) {
      if (!sound) return;
      int d = 0;
      while (d < 9 && !s.places[d].Has(b, k)) ++d;
      // A single of the same digit placed just now in the same row, column or box took the
      // cell's one candidate.
      if (d == 9) {
        sound = false;
        return;
      }
      Place(s, d, b, k);
      placed = true;
    });
    return sound;
  }

  // Applies the reductions until none changes anything; false on a contradiction. Naked
  // singles come first as they are the cheapest to find; a band is reduced once for all the
  // cells fixed since it was last looked at, and naked singles are looked for again only when
  // a reduction took a place away.
  static bool Propagate(CountState& s) {
    for (;;) {
      bool placed = false;
      if (!NakedSingles(s, placed)) return false;
      if (placed) continue;
      bool progress = false;
      for (int d = 0; d < 9; ++d) {
        if ((s.places[d] & s.open) == s.seen[d]) continue;
        for (int b = 0; b < 3; ++b) {
          const uint32_t open_places = s.places[d][b] & s.open[b];
          if (open_places != s.seen[d][b] && !ReduceBand(s, d, b, open_places, progress)) {
            return false;
          }
        }
      }
      if (!progress) return true;
    }
  }

  void Search(CountState& s) {
    if (!Propagate(s)) return;
    if (s.open.empty()) {
      ++found_;
      return;
    }
    // An open cell with two candidates if there is one, else with three, else the first open.
    Bands one, two, three, four;
    for (const Bands& places : s.places) {
      four = four | (three & places);
      three = three | (two & places);
      two = two | (one & places);
      one = one | places;
    }
    Bands choice = (s.open & two) - three;
    if (choice.empty()) choice = (s.open & three) - four;
    if (choice.empty()) choice = s.open;
    int b = 0;
    while (choice[b] == 0) ++b;
    const int k = std::countr_zero(choice[b]);
    int last = 8;
    while (!s.places[last].Has(b, k)) --last;
    for (int d = 0; d < last && found_ < 2; ++d) {
      if (!s.places[d].Has(b, k)) continue;
      CountState next = s;
      Place(next, d, b, k);
      Search(next);
    }
    if (found_ < 2) {
      Place(s, last, b, k);
      Search(s);
    }
  }

  int found_ = 0;
};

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
  // seen[type][unit]: bit d for each digit d met so far, filled cell by cell in record order;
  // each cell is held against its row, then its column, then its box, so the first clash found
  // is the one reported.
  uint16_t seen[4][10] = {};
  for (int i = 0; i < 81; ++i) {
    const int d = values[i];
    if (d == 0) continue;
    const uint16_t bit = uint16_t(1u << d);
    const int row = i / 9 + 1, column = i % 9 + 1;
    const int units[3][2] = {{2, row}, {3, column}, {1, BoxOf(row, column)}};
    for (const auto& [type, unit] : units) {
      if (seen[type][unit] & bit) {
        check.problem = PuzzleCheck::Problem::kRepeatedDigit;
        check.unit_type = type;
        check.unit = unit;
        check.digit = d;
        return check;
      }
      seen[type][unit] |= bit;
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
