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

  friend bool operator==(const BoardBits& x, const BoardBits& y) = default;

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
  // Read without branches: on a board in play every cell is clean.
  odd |= (r.b[0] != 9 - std::popcount(open)) | (static_cast<unsigned>(placed) > 9) |
         ((placed != 0) & (open != 0));
  return open;
}

// The bits of an 81-record cell table, its candidate index and the records with b0 = 8, kept up
// to date by a caller that knows which records it writes: Update reads those records again, and
// only their bit sets change. After writes it cannot name, the caller touches every record.
class KeptBits {
 public:
  KeptBits();

  // Record n (1 … 81), or the records of a set (0-based), may have been written.
  void Touched(int n) { stale_.Add(n - 1); }
  void Touched(BoardCells records) { stale_ = stale_ | records; }
  void TouchedAll() { stale_ = kAll; }

  // Brings everything up to the table as it is now. A table without 81 records is read in full
  // every time (its bits are then not clean).
  void Update(const CellTable& cells);

  const BoardBits& bits() const { return bits_; }
  const CandidateIndex& index() const { return index_; }
  // The first record (1 … 81) with b0 = 8, 0 if none.
  int FirstEight() const { return eight_.empty() ? 0 : eight_.First() + 1; }

 private:
  static constexpr BoardCells kAll = {~uint64_t{0}, (uint64_t{1} << 17) - 1};

  // Record i (0-based) read again into the index, the odd records and those with b0 = 8; returns
  // its mask.
  unsigned ReadMarks(const CellRecord& r, int i);
  void ReadRecord(const CellRecord& r, int i);
  void ReadAll(const CellTable& cells);
  void ReadWhole(const CellTable& cells);
  // Debug builds: asserts that everything kept describes the table.
  void CheckKept(const CellTable& cells) const;

  BoardBits bits_;
  CandidateIndex index_;
  BoardCells eight_;              // the records with b0 = 8
  BoardCells odd_;                // the records that are not clean (as BoardBits reads them)
  std::array<int, 81> placed_{};  // per record c0 as read (bits_.placed keeps its low byte)
  BoardCells stale_ = kAll;
  bool short_table_ = false;  // the last Update read a table of another size
};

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
