// What the files of the strong-link chains share: strong_link_chains.cc (the runs of the four
// programs, with the kite's search), strong_link_searches.cc (the table searches of the
// skyscraper, the turbot fish and the two-digit chain from one base line and digit) and
// strong_link_replays.cc (the searches replayed on the bits of the board as the run starts).
#ifndef SHUDU_TECHNIQUES_STRONG_LINK_CHAINS_H_
#define SHUDU_TECHNIQUES_STRONG_LINK_CHAINS_H_

#include "engine/board_bits.h"
#include "engine/cell_table.h"
#include "engine/finding.h"
#include "techniques/line_places.h"
#include "techniques/place_bits.h"

namespace shudu::strong_link_chain {

inline constexpr int kTwoPlaces = 7;  // total of a<d> over a unit where d has two places

// The passes of a run: rows as the base lines, then columns.
inline constexpr int kRowPass = 0, kColumnPass = 1;
// The position of the search from line l and digit d in a run's pass.
inline int SearchAt(int pass, int l, int d) { return pass * 81 + (l - 1) * 9 + d - 1; }

// The totals of 程序34, all taken when the run begins.
struct ChainTotals {
  TotalsTable boxes, rows, columns;
  const TotalsTable& Cross(const LineOrientation& o) const {
    return o.line_type == kUnitRow ? columns : rows;
  }
};

// The table searches from base line l and digit d in orientation o.
void SkyscraperFrom(CellTable& cells, const LineOrientation& o, const UnitTotalsOf& totals, int l,
                    int d, SlotCounter& slots);
void TurbotFishFrom(CellTable& cells, const LineOrientation& o, const UnitTotalsOf& boxes, int l,
                    int d, SlotCounter& slots);
void TwoDigitChainFrom(CellTable& cells, const LineOrientation& o, const ChainTotals& totals, int l,
                       int d, SlotCounter& slots);

// The replays, lines of type t: whether the search from line l (for the kite, row `row`) and
// digit d removes anything, and the first position at which a run's search removes anything,
// the digits of `skipped` passed over; kNoFinding for none.
bool SkyscraperRemoves(const BoardBits& bits, const FewPlaces& few, int t, int l, int d);
int FirstSkyscraper(const BoardBits& bits, const FewPlaces& few, unsigned skipped);
bool KiteRemoves(const BoardBits& bits, const FewPlaces& few, int row, int d);
// Positions (row - 1) * 9 + d - 1.
int FirstKite(const BoardBits& bits, const FewPlaces& few, unsigned skipped);
bool TurbotRemoves(const BoardBits& bits, const FewPlaces& few, int t, int l, int d);
int FirstTurbot(const BoardBits& bits, const FewPlaces& few, unsigned skipped);
int FirstTwoDigitChain(const BoardBits& bits, const FewPlaces& few);

}  // namespace shudu::strong_link_chain

#endif  // SHUDU_TECHNIQUES_STRONG_LINK_CHAINS_H_
