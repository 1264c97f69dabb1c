// What the files of the skyscraper family share: skyscrapers.cc (the grouped skyscraper and the
// runs of the three programs), skyscrapers_closed.cc (the table searches of the two patterns
// closed by a box or a cover line) and skyscraper_replays.cc (the three searches replayed on the
// bits of the board as the run starts).
#ifndef SHUDU_TECHNIQUES_SKYSCRAPERS_H_
#define SHUDU_TECHNIQUES_SKYSCRAPERS_H_

#include "engine/board_bits.h"
#include "engine/cell_table.h"
#include "engine/finding.h"
#include "techniques/line_places.h"
#include "techniques/place_bits.h"

namespace shudu::skyscraper {

inline constexpr int kTwoPlaces = 7;    // total of a<d> over a line where d has two places
inline constexpr int kThreePlaces = 6;  // ... three places

// Scratch marks: b7 on L1's places, b6 on L2's places, b8 on the cells of box Y (程序80), b5 on
// the places of the closing cover line (程序81).
inline constexpr int kFirstMark = 7;
inline constexpr int kSecondMark = 6;
inline constexpr int kBoxMark = 8;
inline constexpr int kCoverMark = 5;

inline int PlacesOfTotal(int total) { return total == kThreePlaces ? 3 : 2; }

inline bool Aligned(const LinePlace& x, const LinePlace& y) { return x.cover == y.cover; }

// A case of 程序81: the boxes U and V of the free ends, and the cover lines that the closing cover
// line of U must not be.
struct ClosingCase {
  int u = 0, v = 0;
  int excluded[2] = {};
};

// The table search of 程序80 (two lines closed by a box) for digit d in one orientation, with the
// line totals taken as it began.
void ClosedByBoxDigit(CellTable& cells, const LineOrientation& o, const TotalsTable& totals, int d,
                      SlotCounter& slots);

// The table search of 程序81 (a skyscraper closed by a cross line), likewise.
void ClosedByCoverDigit(CellTable& cells, const LineOrientation& o, const TotalsTable& totals,
                        int d, SlotCounter& slots);

// The replays. A pass is the orientation of a run: rows as the lines, then columns.
inline constexpr int kRowPass = 0, kColumnPass = 1;
inline int LineTypeOfPass(int pass) { return pass == kRowPass ? kUnitRow : kUnitColumn; }

// 程序73 from line l1 and digit d, lines of type t: whether it removes anything.
bool GroupedRemoves(const BoardBits& bits, const FewPlaces& few, int t, int l1, int d);

// The first position of 程序73 at which it removes anything, as pass * 81 + (l1 - 1) * 9 + d - 1,
// the digits of `skipped` passed over; kNoFinding for none.
int FirstGrouped(const BoardBits& bits, const FewPlaces& few, unsigned skipped);

// 程序80 and 程序81 for digit d, lines of type t: whether the search removes anything.
bool ClosedByBoxRemoves(const BoardBits& bits, const FewPlaces& few, int t, int d);
bool ClosedByCoverRemoves(const BoardBits& bits, const FewPlaces& few, int t, int d);

// For the programs that search digit by digit: the first position pass * 9 + d - 1 at which
// `removes` (one of the two above) removes anything, the digits of `skipped` passed over;
// kNoFinding for none.
using DigitRemoves = bool (*)(const BoardBits& bits, const FewPlaces& few, int t, int d);
int FirstDigit(const BoardBits& bits, const FewPlaces& few, unsigned skipped, DigitRemoves removes);

}  // namespace shudu::skyscraper

#endif  // SHUDU_TECHNIQUES_SKYSCRAPERS_H_
