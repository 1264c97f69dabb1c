#include "techniques/programs.h"

namespace shudu {

// Not built yet: the programs of this family find nothing.
void NakedSubsets(Board&) {}
void HiddenSubsets(Board&) {}

}  // namespace shudu
