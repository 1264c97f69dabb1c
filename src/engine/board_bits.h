#ifndef SHUDU_ENGINE_BOARD_BITS_H_
#define SHUDU_ENGINE_BOARD_BITS_H_

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "engine/candidate_index.h"
#include "engine/cell_table.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace shudu {

// The candidates and placed digits of a cell table read once into bit sets, for the quick tests
// with which a program learns that its pattern cannot occur before it walks the table.
//
// clean: every flag 0 or 1, b0 their sum, every placed digit 0 … 9 and every placed cell with all
// nine flags set. Only then do the sets stand for the table; on a table that is not clean a
// program runs in full.
struct BoardBits {
  BoardBits() = default;
  explicit BoardBits(const CellTable& cells) { Read(cells); }
  void Read(const CellTable& cells);

  bool clean = false;
  std::array<uint16_t, 81> open{};      // per record (0-based): bit d while a<d> = 0
  std::array<uint8_t, 81> placed{};     // per record: c0
  std::array<BoardCells, 10> allows{};  // per digit d: the records whose flag a<d> is 0
  std::array<BoardCells, 10> holds{};   // per digit d: the records that hold d
  BoardCells empty;                     // the records with c0 = 0
  BoardCells bivalue;                   // the empty records with exactly two open flags

  // The records of unit u of type t (1 box, 2 row, 3 column) that allow d.
  BoardCells In(int t, int u, int d) const { return allows[d] & kUnitCells[t][u]; }
  // How many cells of unit u of type t allow d.
  int Places(int t, int u, int d) const { return In(t, u, d).Count(); }
};

// Bit d set while a<d> = 0; `odd` set when the cell is not clean: a flag neither 0 nor 1, b0 not
// their sum, or a placed cell (or a placed digit out of range) with a flag at 0.
inline unsigned CellOpenMask(const CellRecord& r, bool& odd) {
  const unsigned open = OpenFlagMask(r, odd);
  const int placed = r.c[0];
  if (r.b[0] != 9 - std::popcount(open) || placed < 0 || placed > 9 || (placed != 0 && open != 0)) {
    odd = true;
  }
  return open;
}

// Per record (0-based) the other records of its box, row and column.
constexpr std::array<BoardCells, 81> MakePeers() {
  std::array<BoardCells, 81> peers{};
  for (int r = 0; r < 81; ++r) {
    for (int t = 1; t <= 3; ++t) {
      for (const uint8_t other : kUnitGeometry.records[t][kUnitGeometry.unit_of[t][r]]) {
        if (other != r) peers[r].Add(other);
      }
    }
  }
  return peers;
}
inline constexpr std::array<BoardCells, 81> kPeers = MakePeers();

// The bits of the board as a program finds it when it starts: the driver's, when it handed them
// over for this run (Board::start_bits), else read now. Valid only until the program writes to the
// table; Debug builds check that handed-over bits describe the table.
class StartBits {
 public:
  explicit StartBits(const Board& board);
  const BoardBits& operator*() const { return *bits_; }
  const BoardBits* operator->() const { return bits_; }

 private:
  std::optional<BoardBits> own_;
  const BoardBits* bits_ = nullptr;
};

// Whether a program may return early on what its quick test shows. Off on the boards on which
// Debug builds run a program in full to check such a return.
inline bool MayPassOver(const Board& board) { return board.shortcuts; }

// Called by a program that returns early because its quick test shows that the run finds
// nothing: Debug builds then run it in full beside and check that the table ends the same.
inline void PassedOver(Board& board) { ++board.passed_over; }

}  // namespace shudu

#endif  // SHUDU_ENGINE_BOARD_BITS_H_
