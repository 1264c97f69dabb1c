// The quick tests of the extended uniqueness programs (extended_uniqueness.cc: 程序21, 程序29,
// 程序30), on the candidate bits (engine/board_bits.h, 0-based records) of the board as a run
// starts (uniqueness_bits.h): until the first removal a start cell holding x and y is a bivalue
// cell of exactly {x, y}. Each asks for less than its program does.
#ifndef SHUDU_TECHNIQUES_EXTENDED_UNIQUENESS_QUICK_TESTS_H_
#define SHUDU_TECHNIQUES_EXTENDED_UNIQUENESS_QUICK_TESTS_H_

#include "engine/board_bits.h"

namespace shudu::extended_uniqueness_quick {

// Whether the board as the run starts may hold a pattern of the program that removes anything.
bool UniqueLoopMayFind(const BoardBits& bits);
bool ExtendedType2MayFind(const BoardBits& bits);
bool SixCellsMayFind(const BoardBits& bits);

}  // namespace shudu::extended_uniqueness_quick

#endif  // SHUDU_TECHNIQUES_EXTENDED_UNIQUENESS_QUICK_TESTS_H_
