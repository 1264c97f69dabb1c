// The quick tests of the unique rectangles with strong links (rectangle_links.cc: 程序25 …
// 程序28), on the candidate bits (engine/board_bits.h, 0-based records) of the board as a run
// starts (uniqueness_bits.h): until the first removal the line totals and the live places are
// those of the start, and a start cell holding x and y is a bivalue cell of exactly {x, y}. Each
// asks for the rectangle and the links of its program, with any corner where the program takes
// the first one; every such rectangle removes o.
#ifndef SHUDU_TECHNIQUES_RECTANGLE_LINK_QUICK_TESTS_H_
#define SHUDU_TECHNIQUES_RECTANGLE_LINK_QUICK_TESTS_H_

#include "engine/board_bits.h"

namespace shudu::rectangle_link_quick {

// Whether the board as the run starts may hold a rectangle of the program that removes o.
bool SideLinksMayFind(const BoardBits& bits);
bool HiddenRectangleMayFind(const BoardBits& bits);
bool ParallelLinksMayFind(const BoardBits& bits);
bool ThreeLinksMayFind(const BoardBits& bits);

}  // namespace shudu::rectangle_link_quick

#endif  // SHUDU_TECHNIQUES_RECTANGLE_LINK_QUICK_TESTS_H_
