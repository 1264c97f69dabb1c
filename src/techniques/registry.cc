/*
 * Binds each program name to the function that runs it, in a table fixed at compile time, and
 * hands that table out as a read-only view. The functions themselves come in through programs.h,
 * so a new program needs its declaration there and a row here. The numbers have gaps (36, 37, 56
 * and 59 have no row), so a row's index can't be worked out from its number: 程序38 sits at index
 * 22, not 24. Only the row of 程序57 sets solves_on; the others leave it at its default.
 */
#include "techniques/registry.h"

#include "techniques/programs.h"

namespace shudu {

namespace {

// The one table of registered programs, in program-number order.
constexpr ProgramEntry kPrograms[] = {
    {"程序14", &LockedCandidates},
    {"程序15", &NakedSubsets},
    {"程序16", &HiddenSubsets},
    {"程序17", &XWing},
    {"程序18", &Swordfish},
    {"程序19", &BivalueGrave},
    {"程序20", &UniqueRectangleType1},
    {"程序21", &UniqueLoop},
    {"程序22", &UniqueRectangleType2},
    {"程序23", &UniqueRectangleType3},
    {"程序24", &Jellyfish},
    {"程序25", &UniqueRectangleSideLinks},
    {"程序26", &HiddenRectangle},
    {"程序27", &UniqueRectangleParallelLinks},
    {"程序28", &UniqueRectangleThreeLinks},
    {"程序29", &ExtendedRectangleType2},
    {"程序30", &ExtendedRectangleSixCells},
    {"程序31", &Skyscraper},
    {"程序32", &TwoStringKite},
    {"程序33", &TurbotFish},
    {"程序34", &TwoDigitChain},
    {"程序35", &XyChain},
    {"程序38", &BoxLinePair},
    {"程序39", &BoxLineStrongLinkPair},
    {"程序40", &BoxLineDoublePair},
    {"程序41", &WWing},
    {"程序42", &WWingBoxLink},
    {"程序43", &ExtendedWWing},
    {"程序44", &BivalueStrongLinkWing},
    {"程序45", &BivalueTwoStrongLinks},
    {"程序46", &DoubleStrongLinkPairWing},
    {"程序47", &XChainFourLinks},
    {"程序48", &XChainLines},
    {"程序49", &XChainBoxLink},
    {"程序50", &XChainBoxStep},
    {"程序51", &XChainBoxEnd},
    {"程序52", &XChainLong},
    {"程序53", &FinnedXWing},
    {"程序54", &SueDeCoq},
    {"程序55", &ExtendedSueDeCoq},
    {"程序57", &LastResortChain, /*solves_on=*/true},
    {"程序58", &SimpleColouring},
    {"程序60", &BalancedUnitHint},
    {"程序61", &GravePlusN},
    {"程序62", &BalancedBoardChoice},
    {"程序63", &XyzWing},
    {"程序64", &FourCellWing},
    {"程序65", &FiveCellWing},
    {"程序66", &WWingConjugate},
    {"程序67", &ExtendedWWingConjugate},
    {"程序68", &BivalueTwoConjugates},
    {"程序69", &BivalueThreeConjugates},
    {"程序70", &XyChainConjugatePair},
    {"程序71", &FinnedSwordfish},
    {"程序72", &FinnedJellyfish},
    {"程序73", &GroupedSkyscraper},
    {"程序74", &ThreeLineFishWithFins},
    {"程序75", &FourLineFishWithFins},
    {"程序76", &FrankenSwordfish},
    {"程序77", &ThreeLinesAndABox},
    {"程序78", &TwoFinnedLinesAndABox},
    {"程序79", &FrankenXWing},
    {"程序80", &TwoLinesClosedByBox},
    {"程序81", &SkyscraperClosedByCover},
    {"程序82", &FinnedFishClosedByACrossLine},
};

}  // namespace

// The span takes its length from the array, so adding a row needs no count kept in step. It copies
// nothing and stays valid for the whole run, because the table has static storage.
std::span<const ProgramEntry> AllPrograms() { return kPrograms; }

}  // namespace shudu
