#include "techniques/programs.h"

namespace shudu {

// Not built yet: the programs of this family find nothing.
void BivalueGrave(Board&) {}
void BalancedUnitHint(Board&) {}
void GravePlusN(Board&) {}
void BalancedBoardChoice(Board&) {}

}  // namespace shudu
