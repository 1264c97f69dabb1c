#include "techniques/programs.h"

namespace shudu {

// Not built yet: the programs of this family find nothing.
void UniqueLoop(Board&) {}
void ExtendedRectangleType2(Board&) {}
void ExtendedRectangleSixCells(Board&) {}

}  // namespace shudu
