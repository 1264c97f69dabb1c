#ifndef SHUDU_TECHNIQUES_REGISTRY_H_
#define SHUDU_TECHNIQUES_REGISTRY_H_

#include <span>

#include "engine/technique.h"

namespace shudu {

// Every technique program of the library, under its exact program name. The drivers wrap it in
// a ProgramRegistry to run catalogue entries by name.
std::span<const ProgramEntry> AllPrograms();

}  // namespace shudu

#endif  // SHUDU_TECHNIQUES_REGISTRY_H_
