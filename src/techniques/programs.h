#ifndef SHUDU_TECHNIQUES_PROGRAMS_H_
#define SHUDU_TECHNIQUES_PROGRAMS_H_

#include "engine/cell_table.h"

namespace shudu {

// Technique programs by family; each family lives in its own source file.

// locked_candidates.cc
void LockedCandidates(Board& board);  // 程序14

// subsets.cc
void NakedSubsets(Board& board);   // 程序15
void HiddenSubsets(Board& board);  // 程序16

// fish.cc
void XWing(Board& board);      // 程序17
void Swordfish(Board& board);  // 程序18
void Jellyfish(Board& board);  // 程序24

// grave.cc
void BivalueGrave(Board& board);         // 程序19
void BalancedUnitHint(Board& board);     // 程序60
void GravePlusN(Board& board);           // 程序61
void BalancedBoardChoice(Board& board);  // 程序62

// unique_rectangles.cc
void UniqueRectangleType1(Board& board);  // 程序20
void UniqueRectangleType2(Board& board);  // 程序22
void UniqueRectangleType3(Board& board);  // 程序23

// extended_uniqueness.cc
void UniqueLoop(Board& board);                 // 程序21
void ExtendedRectangleType2(Board& board);     // 程序29
void ExtendedRectangleSixCells(Board& board);  // 程序30

// finned_x_wing.cc
void FinnedXWing(Board& board);  // 程序53

// finned_fish.cc
void FinnedSwordfish(Board& board);        // 程序71
void FinnedJellyfish(Board& board);        // 程序72
void ThreeLineFishWithFins(Board& board);  // 程序74
void FourLineFishWithFins(Board& board);   // 程序75

// franken_fish.cc
void FrankenSwordfish(Board& board);       // 程序76
void ThreeLinesAndABox(Board& board);      // 程序77
void TwoFinnedLinesAndABox(Board& board);  // 程序78
void FrankenXWing(Board& board);           // 程序79

// closed_finned_fish.cc
void FinnedFishClosedByACrossLine(Board& board);  // 程序82

}  // namespace shudu

#endif  // SHUDU_TECHNIQUES_PROGRAMS_H_
