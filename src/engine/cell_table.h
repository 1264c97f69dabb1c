#ifndef SHUDU_ENGINE_CELL_TABLE_H_
#define SHUDU_ENGINE_CELL_TABLE_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/cell_record.h"
#include "engine/table.h"

namespace shudu {

// The cell table: 81 records, one per cell of the board.
//
//   Cells and codes           Boxes (c1)        Record order
//   columns 1 … 9             1 2 3             record n = row (n-1)/9+1,
//   row 1: 11 12 … 19         4 5 6                        column (n-1)%9+1
//   row 2: 21 22 … 29         7 8 9             record 1 = cell 11, 9 = 19,
//   …                                           10 = 21, 81 = 99
//   row 9: 91 92 … 99
//
// CellCode = 10 × row + column (11 … 99, never a 0 digit); as text always two characters.
// A PatternList is a concatenation of such codes ("1991" = cells 19 and 91).
//
// Units: UnitType 1 = box (key c1), 2 = row (key c2), 3 = column (key c3); every loop over unit
// kinds goes box, row, column, and over units 1 … 9. The unit key of type t is the field C(t).
// The diagonals are marked (c4 = 1 on 11, 22, … 99; c5 = 2 on 19, 28, … 91) but are no units.
//
// Candidates: a cell still allows digit d while its flag a<d> (a[d]) is 0; eliminating d sets
// a[d] = 1 and raises b0 by 1 in the same write, so b0 = a1 + … + a9 always. In an empty cell
// (c0 = 0) 9 − b0 digits remain: b0 = 9 is a contradiction, 8 a naked single, 7 a bivalue cell.
// A placed cell (c0 > 0) has every flag at 1 and b0 = 9. Over a unit, the total of a<d> is the
// number of its cells that do not allow d: 9 = d placed, 8 = one place, 7 = two places.
//
// b1 is the step state: 1 = changed in this step (a placement to propagate, or an empty cell that
// lost a candidate), 2 = empty and untouched since the load, 3 = placement already propagated.
// b2 … b8 and g1 … g5 are scratch marks of the running technique program and are 0 otherwise,
// except b6/b7 on the cell placed by the latest hidden single (its unit number and type).
using CellTable = Table<CellRecord>;

// A 9 × 9 matrix of counters for the programs that need one: record i (GoToRecord) is one
// index, the field a<j> the other.
using ScratchMatrix = Table<NumericFields>;

// Rows of unit totals (UnitTotals) and column sums.
using TotalsTable = Table<NumericFields>;

struct BoardBits;
struct CatalogueSteps;
class SkipMemo;

// What a technique program works on: the cell table and the scratch matrix, and for the one
// program that solves on by itself (the last resort), the catalogue of the driver that called
// it (null otherwise; see technique.h), and the memo of fruitless runs of the solve that owns
// it (skip_memo.h; null: every program runs in full).
struct Board {
  Board();
  CellTable cells;
  ScratchMatrix matrix;
  const CatalogueSteps* catalogue = nullptr;
  SkipMemo* skip_memo = nullptr;
  // The candidates as bit sets, when a driver has them at hand: walk_bits for the next program
  // it runs, handed to that program as start_bits while it runs (board_bits.h). Null: the
  // program reads them itself.
  const BoardBits* walk_bits = nullptr;
  const BoardBits* start_bits = nullptr;
  // Whether programs may return early on their quick tests, and how often one did (board_bits.h).
  bool shortcuts = true;
  uint64_t passed_over = 0;
};

inline constexpr int kUnitBox = 1;
inline constexpr int kUnitRow = 2;
inline constexpr int kUnitColumn = 3;
constexpr Field UnitKey(int unit_type) { return C(unit_type); }

// Geometry of record n (1 … 81).
constexpr int RowOfRecord(int n) { return (n - 1) / 9 + 1; }
constexpr int ColumnOfRecord(int n) { return (n - 1) % 9 + 1; }
constexpr int CodeOfRecord(int n) { return 10 * RowOfRecord(n) + ColumnOfRecord(n); }
constexpr int RecordOfCode(int code) { return (code / 10 - 1) * 9 + code % 10; }
constexpr int BoxOf(int row, int column) { return 3 * ((row - 1) / 3) + (column - 1) / 3 + 1; }
constexpr int BoxOfCode(int code) { return BoxOf(code / 10, code % 10); }

// The two characters of a CellCode.
std::string CodeText(int code);

// A cell table of 81 records whose a0 holds the code of cell n (as before the first load).
CellTable MakeCellTable();

// True when the cell is empty and still allows d.
inline bool Allows(const NumericFields& r, int d) { return r.c[0] == 0 && r.a[d] == 0; }

}  // namespace shudu

#endif  // SHUDU_ENGINE_CELL_TABLE_H_
