/*
 * Sets up a board of 81 coded, otherwise zeroed cells with nine matrix records, and writes codes
 * as digits.
 */
#include "engine/cell_table.h"

namespace shudu {

Board::Board() : cells(MakeCellTable()), matrix(9) {}

std::string CodeText(int code) {
  return std::string{static_cast<char>('0' + code / 10), static_cast<char>('0' + code % 10)};
}

CellTable MakeCellTable() {
  CellTable t(81);
  for (int n = 1; n <= 81; ++n) t.Record(n).a[0] = CodeOfRecord(n);
  return t;
}

}  // namespace shudu
