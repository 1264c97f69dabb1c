#include "techniques/completion_search.h"

#include <array>
#include <bit>
#include <cstdint>

#include "engine/unit_geometry.h"

namespace shudu {

namespace {

// The 27 units as lists of records (0-based), and for every record its three units.
struct Units {
  std::array<std::array<uint8_t, 9>, 27> cells{};
  std::array<std::array<uint8_t, 3>, 81> of{};
};

constexpr Units MakeUnits() {
  Units u;
  for (int t = kUnitBox; t <= kUnitColumn; ++t) {
    for (int n = 1; n <= 9; ++n) {
      const int unit = 9 * (t - 1) + n - 1;
      u.cells[unit] = kUnitGeometry.records[t][n];
      for (const uint8_t r : u.cells[unit]) u.of[r][t - 1] = static_cast<uint8_t>(unit);
    }
  }
  return u;
}

constexpr Units kUnits = MakeUnits();

constexpr uint16_t kAllDigits = 0x3fe;  // bits 1 … 9

// Candidates as bit masks (bit d = digit d still possible); a cell whose digit is settled has
// its bit in `settled` and its one digit in `candidates`.
struct Grid {
  std::array<uint16_t, 81> candidates{};
  std::array<bool, 81> settled{};
  int open = 0;  // cells not settled
};

// Settles record r on its only candidate and takes that digit from every other cell of its
// units; false when a cell is left without candidates.
bool Settle(Grid& g, int r) {
  g.settled[r] = true;
  --g.open;
  const uint16_t bit = g.candidates[r];
  for (const uint8_t unit : kUnits.of[r]) {
    for (const uint8_t q : kUnits.cells[unit]) {
      if (q == r || (g.candidates[q] & bit) == 0) continue;
      if (g.settled[q]) return false;
      g.candidates[q] &= static_cast<uint16_t>(~bit);
      if (g.candidates[q] == 0) return false;
    }
  }
  return true;
}

// Settles every cell with one candidate and every digit with one place in a unit, until none is
// left; false on a contradiction (a cell without candidates, a digit without a place).
bool SettleForced(Grid& g) {
  for (bool changed = true; changed;) {
    changed = false;
    for (int r = 0; r < 81; ++r) {
      if (g.settled[r] || std::popcount(g.candidates[r]) != 1) continue;
      if (!Settle(g, r)) return false;
      changed = true;
    }
    for (const auto& unit : kUnits.cells) {
      uint16_t once = 0, twice = 0;
      for (const uint8_t q : unit) {
        twice |= once & g.candidates[q];
        once |= g.candidates[q];
      }
      if (once != kAllDigits) return false;
      const uint16_t single = once & static_cast<uint16_t>(~twice);
      if (single == 0) continue;
      for (const uint8_t q : unit) {
        const uint16_t bit = g.candidates[q] & single;
        if (g.settled[q] || bit == 0) continue;
        if (std::popcount(bit) > 1) return false;  // two digits that need the same cell
        g.candidates[q] = bit;
        if (!Settle(g, q)) return false;
        changed = true;
      }
    }
  }
  return true;
}

bool Search(Grid& g) {
  if (!SettleForced(g)) return false;
  if (g.open == 0) return true;
  int best = -1;
  for (int r = 0; r < 81; ++r) {
    if (g.settled[r]) continue;
    if (best < 0 || std::popcount(g.candidates[r]) < std::popcount(g.candidates[best])) best = r;
  }
  for (uint16_t left = g.candidates[best]; left != 0; left &= static_cast<uint16_t>(left - 1)) {
    Grid next = g;
    next.candidates[best] = left & static_cast<uint16_t>(-left);
    if (Settle(next, best) && Search(next)) return true;
  }
  return false;
}

}  // namespace

bool HasCompletion(const CellTable& cells) {
  if (cells.size() != 81) return false;
  Grid g;
  g.open = 81;
  for (int r = 0; r < 81; ++r) {
    const CellRecord& cell = cells.Record(r + 1);
    const int placed = cell.c[0];
    if (placed >= 1 && placed <= 9) {
      g.candidates[r] = static_cast<uint16_t>(1u << placed);
      continue;
    }
    for (int d = 1; d <= 9; ++d) {
      if (cell.a[d] == 0) g.candidates[r] |= static_cast<uint16_t>(1u << d);
    }
    if (g.candidates[r] == 0) return false;
  }
  // The placed digits first: two equal ones in a unit, or one that an empty cell's candidates
  // contradict, end the search at once.
  for (int r = 0; r < 81; ++r) {
    const int placed = cells.Record(r + 1).c[0];
    if (placed >= 1 && placed <= 9 && !g.settled[r] && !Settle(g, r)) return false;
  }
  return Search(g);
}

}  // namespace shudu
