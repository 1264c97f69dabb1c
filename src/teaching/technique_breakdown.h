#ifndef SHUDU_TEACHING_TECHNIQUE_BREAKDOWN_H_
#define SHUDU_TEACHING_TECHNIQUE_BREAKDOWN_H_

#include "session/session.h"

namespace shudu {

// Technique breakdown (Command8 "技巧分解"): replays the findings of the last teaching step
// one slot per click (zc12 the finding slot, zc13 the explanation slot), then all of them
// together, then from slot 1 again; with nine findings it stays on slot 9. It changes nothing
// in the cell table, only the colours of candidate labels and the captions of the legend.
void TechniqueBreakdown(Session& s);

}  // namespace shudu

#endif  // SHUDU_TEACHING_TECHNIQUE_BREAKDOWN_H_
