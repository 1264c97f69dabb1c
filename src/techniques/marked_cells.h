// The cells that carry one scratch mark b<k>, for the programs that clear their marks on the whole
// board when they start: clearing the mark on the cells listed here is then clearing it on every
// cell, without walking the 81 records each time.
#ifndef SHUDU_TECHNIQUES_MARKED_CELLS_H_
#define SHUDU_TECHNIQUES_MARKED_CELLS_H_

#include "engine/cell_table.h"

namespace shudu::scratch {

class MarkedCells {
 public:
  explicit MarkedCells(int mark) : mark_(mark) {}
  MarkedCells(const MarkedCells&) = delete;
  MarkedCells& operator=(const MarkedCells&) = delete;

  // Sets the mark on the cell; a cell that carries it already is listed once.
  void Mark(CellRecord& r) {
    if (r.b[mark_] != 0) return;
    r.b[mark_] = 1;
    cells_[size_++] = &r;
  }
  // Sets the mark back to 0 on every cell.
  void Clear() {
    for (int i = 0; i < size_; ++i) cells_[i]->b[mark_] = 0;
    size_ = 0;
  }

 private:
  int mark_;
  CellRecord* cells_[81];  // only the first size_ are ever read
  int size_ = 0;
};

}  // namespace shudu::scratch

#endif  // SHUDU_TECHNIQUES_MARKED_CELLS_H_
