#include "techniques/programs.h"

namespace shudu {

// Not built yet: the programs of this family find nothing.
void UniqueRectangleType1(Board&) {}
void UniqueRectangleType2(Board&) {}
void UniqueRectangleType3(Board&) {}

}  // namespace shudu
