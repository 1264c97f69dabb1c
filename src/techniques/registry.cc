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
    {"程序47", &XChainFourLinks},
    {"程序48", &XChainLines},
    {"程序49", &XChainBoxLink},
    {"程序50", &XChainBoxStep},
    {"程序51", &XChainBoxEnd},
    {"程序52", &XChainLong},
    {"程序58", &SimpleColouring},
    {"程序60", &BalancedUnitHint},
    {"程序61", &GravePlusN},
    {"程序62", &BalancedBoardChoice},
};

}  // namespace

std::span<const ProgramEntry> AllPrograms() { return kPrograms; }

}  // namespace shudu
