#include "techniques/programs.h"

namespace shudu {

// Not built yet: the programs of this family find nothing.
void XWing(Board&) {}
void Swordfish(Board&) {}
void Jellyfish(Board&) {}

}  // namespace shudu
