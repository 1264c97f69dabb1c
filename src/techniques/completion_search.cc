#include "techniques/completion_search.h"

#include <array>
#include <bit>
#include <cstdint>

#include "engine/board_bits.h"
#include "engine/unit_geometry.h"

namespace shudu {

namespace {

// The 27 units as lists of records (0-based), and for every record its 20 peers.
struct Units {
  std::array<std::array<uint8_t, 9>, 27> cells{};
  std::array<std::array<uint8_t, 20>, 81> peers{};
};

constexpr Units MakeUnits() {
  Units u;
  for (int t = kUnitBox; t <= kUnitColumn; ++t) {
    for (int n = 1; n <= 9; ++n) u.cells[9 * (t - 1) + n - 1] = kUnitGeometry.records[t][n];
  }
  for (int r = 0; r < 81; ++r) {
    int count = 0;
    for (int q = 0; q < 81; ++q) {
      bool peer = false;
      for (int t = kUnitBox; t <= kUnitColumn; ++t) {
        peer = peer || kUnitGeometry.unit_of[t][q] == kUnitGeometry.unit_of[t][r];
      }
      if (q != r && peer) u.peers[r][count++] = static_cast<uint8_t>(q);
    }
  }
  return u;
}

constexpr Units kUnits = MakeUnits();

constexpr uint16_t kAllDigits = 0x3fe;  // bits 1 … 9

// Candidates as bit masks (bit d = digit d still possible); a settled cell keeps its one digit.
// Cells left with one candidate wait in `pending` to be settled.
struct Grid {
  std::array<uint16_t, 81> candidates{};
  std::array<bool, 81> settled{};
  int open = 81;  // cells not settled
  std::array<uint8_t, 81> pending{};
  int pending_count = 0;
};

// Settles record r on its only candidate and takes that digit from its peers; a peer left with
// one candidate waits to be settled. False when a peer is left without candidates, or holds
// that digit settled.
bool Settle(Grid& g, int r) {
  g.settled[r] = true;
  --g.open;
  const uint16_t bit = g.candidates[r];
  for (const uint8_t q : kUnits.peers[r]) {
    uint16_t& c = g.candidates[q];
    if ((c & bit) == 0) continue;
    if (g.settled[q]) return false;
    c &= static_cast<uint16_t>(~bit);
    if (c == 0) return false;
    if ((c & (c - 1)) == 0) g.pending[g.pending_count++] = q;
  }
  return true;
}

bool SettlePending(Grid& g) {
  while (g.pending_count > 0) {
    const int r = g.pending[--g.pending_count];
    if (!g.settled[r] && !Settle(g, r)) return false;
  }
  return true;
}

// Settles every cell with one candidate and every digit with one place in a unit, until none is
// left; false on a contradiction (a cell without candidates, a digit without a place).
bool SettleForced(Grid& g) {
  for (bool changed = true; changed;) {
    if (!SettlePending(g)) return false;
    changed = false;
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
        if ((bit & (bit - 1)) != 0) return false;  // two digits that need the same cell
        g.candidates[q] = bit;
        if (!Settle(g, q) || !SettlePending(g)) return false;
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
  int fewest = 10;
  for (int r = 0; r < 81 && fewest > 2; ++r) {
    if (g.settled[r]) continue;
    const int n = std::popcount(g.candidates[r]);
    if (n < fewest) {
      fewest = n;
      best = r;
    }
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
    // A cell of one candidate waits to be settled from the start; the others join the queue
    // when they come down to one.
    if (std::has_single_bit(g.candidates[r])) {
      g.pending[g.pending_count++] = static_cast<uint8_t>(r);
    }
  }
  // The placed digits first: two equal ones in a unit, or one that an empty cell's candidates
  // contradict, end the search at once.
  for (int r = 0; r < 81; ++r) {
    const int placed = cells.Record(r + 1).c[0];
    if (placed >= 1 && placed <= 9 && !g.settled[r] && !Settle(g, r)) return false;
  }
  return Search(g);
}

bool SinglesFill(const CellTable& cells) {
  if (cells.size() != 81) return false;
  const BoardBits bits(cells);
  if (!bits.clean) return false;
  std::array<uint16_t, 81> open = bits.open;
  std::array<uint8_t, 81> digit = bits.placed;
  BoardCells empty = bits.empty;
  // Placed cells whose digit is still to leave their peers.
  std::array<uint8_t, 81> to_propagate{};
  int waiting = 0;
  for (int r = 0; r < 81; ++r) {
    const int d = digit[r];
    if (d == 0) continue;
    if (cells.Record(r + 1).b[1] == 1) {
      to_propagate[waiting++] = static_cast<uint8_t>(r);
    } else if (!(bits.allows[d] & kPeers[r]).empty()) {
      return false;
    }
  }
  for (;;) {
    while (waiting > 0) {
      const int r = to_propagate[--waiting];
      const auto bit = static_cast<uint16_t>(1u << digit[r]);
      for (BoardCells peers = kPeers[r] & empty; !peers.empty();) {
        const int q = peers.First();
        peers.Remove(q);
        if ((open[q] & bit) == 0) continue;
        open[q] &= static_cast<uint16_t>(~bit);
        if (open[q] == 0) return false;
      }
    }
    if (empty.empty()) return true;
    // A digit with one place in a unit, else a cell with one candidate.
    int cell = -1, d = 0;
    for (int t = kUnitBox; t <= kUnitColumn && cell < 0; ++t) {
      for (int u = 1; u <= 9 && cell < 0; ++u) {
        unsigned once = 0, twice = 0;
        for (const uint8_t q : kUnitGeometry.records[t][u]) {
          twice |= once & open[q];
          once |= open[q];
        }
        const unsigned single = once & ~twice;
        if (single == 0) continue;
        d = std::countr_zero(single);
        for (const uint8_t q : kUnitGeometry.records[t][u]) {
          if ((open[q] >> d) & 1) cell = q;
        }
      }
    }
    for (int r = 0; r < 81 && cell < 0; ++r) {
      if (empty.Has(r) && std::has_single_bit(open[r])) {
        cell = r;
        d = std::countr_zero(open[r]);
      }
    }
    if (cell < 0) return false;
    open[cell] = 0;
    digit[cell] = static_cast<uint8_t>(d);
    empty.Remove(cell);
    to_propagate[waiting++] = static_cast<uint8_t>(cell);
  }
}

}  // namespace shudu
