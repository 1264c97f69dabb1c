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
    {"程序29", &ExtendedRectangleType2},
    {"程序30", &ExtendedRectangleSixCells},
    {"程序53", &FinnedXWing},
    {"程序60", &BalancedUnitHint},
    {"程序61", &GravePlusN},
    {"程序62", &BalancedBoardChoice},
    {"程序71", &FinnedSwordfish},
    {"程序72", &FinnedJellyfish},
    {"程序74", &ThreeLineFishWithFins},
    {"程序75", &FourLineFishWithFins},
    {"程序76", &FrankenSwordfish},
    {"程序77", &ThreeLinesAndABox},
    {"程序78", &TwoFinnedLinesAndABox},
    {"程序79", &FrankenXWing},
    {"程序82", &FinnedFishClosedByACrossLine},
};

}  // namespace

std::span<const ProgramEntry> AllPrograms() { return kPrograms; }

}  // namespace shudu
