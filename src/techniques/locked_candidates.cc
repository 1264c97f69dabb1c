#include "techniques/programs.h"

namespace shudu {

// Not built yet: the programs of this family find nothing.
void LockedCandidates(Board&) {}

}  // namespace shudu
