#ifndef SHUDU_SESSION_BOARD_STORE_H_
#define SHUDU_SESSION_BOARD_STORE_H_

#include "engine/cell_table.h"
#include "store/dbf_table.h"

namespace shudu {

// The cell table (表13) and the scratch matrix (表15) as table files. Their contents are a
// working copy of the board: a start creates them when they are missing, and nothing of an
// earlier run is read back except the cell codes.
inline constexpr char kCellTableName[] = "表13";
inline constexpr char kScratchMatrixName[] = "表15";

Schema CellTableSchema();
Schema ScratchMatrixSchema();

DbfTable CellTableToDbf(const CellTable& cells);
DbfTable ScratchMatrixToDbf(const ScratchMatrix& matrix);
// Reads the records back; missing records or fields are left at zero.
void CellTableFromDbf(const DbfTable& table, CellTable& cells);

}  // namespace shudu

#endif  // SHUDU_SESSION_BOARD_STORE_H_
