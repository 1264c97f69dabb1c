#ifndef SHUDU_SOLVER_DEFAULT_CATALOGUE_H_
#define SHUDU_SOLVER_DEFAULT_CATALOGUE_H_

#include <vector>

#include "solver/catalogue_row.h"

namespace shudu {

// The catalogue the program ships with: written to a missing catalogue table at start. Rows come
// in record order, which is stored order 1 (序 = 序1 on every row); use marks and counts are 0.
std::vector<CatalogueRow> DefaultCatalogue();

}  // namespace shudu

#endif  // SHUDU_SOLVER_DEFAULT_CATALOGUE_H_
