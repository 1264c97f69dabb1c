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

// rectangle_links.cc
void UniqueRectangleSideLinks(Board& board);      // 程序25
void HiddenRectangle(Board& board);               // 程序26
void UniqueRectangleParallelLinks(Board& board);  // 程序27
void UniqueRectangleThreeLinks(Board& board);     // 程序28

// common_digit_wings.cc
void XyzWing(Board& board);       // 程序63
void FourCellWing(Board& board);  // 程序64
void FiveCellWing(Board& board);  // 程序65

// extended_uniqueness.cc
void UniqueLoop(Board& board);                 // 程序21
void ExtendedRectangleType2(Board& board);     // 程序29
void ExtendedRectangleSixCells(Board& board);  // 程序30

// xy_chains.cc
void XyChain(Board& board);               // 程序35 (its elimination step 程序36 lives beside it)
void XyChainConjugatePair(Board& board);  // 程序70

// box_line_pairs.cc
void BoxLinePair(Board& board);            // 程序38
void BoxLineStrongLinkPair(Board& board);  // 程序39
void BoxLineDoublePair(Board& board);      // 程序40

// strong_link_wings.cc
void BivalueStrongLinkWing(Board& board);     // 程序44
void BivalueTwoStrongLinks(Board& board);     // 程序45
void DoubleStrongLinkPairWing(Board& board);  // 程序46

// sue_de_coq.cc
void SueDeCoq(Board& board);          // 程序54
void ExtendedSueDeCoq(Board& board);  // 程序55
// last_resort.cc
void LastResortChain(Board& board);  // 程序57, runs the driver's catalogue itself
// w_wings.cc
void WWing(Board& board);          // 程序41
void WWingBoxLink(Board& board);   // 程序42
void ExtendedWWing(Board& board);  // 程序43

// w_wings_conjugate.cc
void WWingConjugate(Board& board);          // 程序66
void ExtendedWWingConjugate(Board& board);  // 程序67
void BivalueTwoConjugates(Board& board);    // 程序68
void BivalueThreeConjugates(Board& board);  // 程序69
// strong_link_chains.cc
void Skyscraper(Board& board);     // 程序31
void TwoStringKite(Board& board);  // 程序32
void TurbotFish(Board& board);     // 程序33
void TwoDigitChain(Board& board);  // 程序34

// skyscrapers.cc
void GroupedSkyscraper(Board& board);        // 程序73
void TwoLinesClosedByBox(Board& board);      // 程序80
void SkyscraperClosedByCover(Board& board);  // 程序81
// x_chains.cc
void XChainFourLinks(Board& board);  // 程序47
void XChainLines(Board& board);      // 程序48
void XChainBoxLink(Board& board);    // 程序49
void XChainBoxStep(Board& board);    // 程序50
void XChainBoxEnd(Board& board);     // 程序51
void XChainLong(Board& board);       // 程序52

// colouring.cc
void SimpleColouring(Board& board);  // 程序58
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
