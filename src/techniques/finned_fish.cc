// Finned fish on one digit: three or four base lines whose places fall into as many cover lines
// (or one fewer) but for one or two lone places, the fins. Were no fin the digit, the lines
// would be a swordfish or jellyfish; as one fin may be, the digit goes only from cells that are
// ruled out either way: those of a fin's box on the cover lines of the fish.
#include <bit>

#include "engine/finding.h"
#include "techniques/finned_bits.h"
#include "techniques/finned_search.h"
#include "techniques/programs.h"

namespace shudu {

namespace {

bool IsFin(const CellRecord& r) { return r.b[kFinMark] != 0; }

// Removes the digit from the cells of `box` on cover lines `u` and `v` (0 names none), pattern
// cells excepted, and ends the finding with e<k> on the fins.
void ClearBoxCovers(FinnedSearch& fish, int box, int u, int v) {
  const Field cover_key = fish.cover_key();
  fish.Remove(
      [box, u, v, cover_key](const CellRecord& r) {
        const int cover = FieldValue(r, cover_key);
        return r.c[1] == box && (cover == u || cover == v);
      },
      FinnedSearch::kPlaceMarks | FinnedSearch::Bit(kFinMark),
      fish.Pattern(FinnedSearch::kPlaceMarks));
  fish.EndFinding(&IsFin);
}

// The finned swordfish and jellyfish: `lines` body covers and one fin, whose line has a second
// place (the partner) in the fin's box. The fin's box loses the digit on the partner's cover
// line, and on the box's third cover line when a cell of the box there holds the digit and that
// line is a body cover.
void OneFinWithPartner(FinnedSearch& fish, int lines) {
  int body[9];
  int fins[9];
  if (fish.body_count() != lines || fish.fin_count() != 1) return;
  fish.Covers(2, 9, body);
  fish.Covers(1, 1, fins);
  fish.ClearMark(kFinMark);
  const Fin fin = TakeFin(fish, fins[0]);
  CellTable& cells = fish.cells();
  const int d = fish.digit();
  const Field base_key = fish.base_key();
  const Field cover_key = fish.cover_key();
  const int fin_line = fin.line;
  if (!cells.FirstMatch(C(kUnitBox), fin.box, [=](const CellRecord& r) {
        return FieldValue(r, base_key) == fin_line && r.b[kFinMark] == 0 && Allows(r, d);
      })) {
    return;
  }
  const int partner_cover = FieldValue(cells.Cur(), cover_key);
  const int fin_cover = fin.cover;
  int extra = 0;
  if (cells.FirstMatch(C(kUnitBox), fin.box, [=](const CellRecord& r) {
        const int cover = FieldValue(r, cover_key);
        return Allows(r, d) && cover != fin_cover && cover != partner_cover;
      })) {
    const int cover = FieldValue(cells.Cur(), cover_key);
    for (int i = 0; i < lines; ++i) {
      if (body[i] == cover) extra = cover;
    }
  }
  ClearBoxCovers(fish, fin.box, partner_cover, extra);
}

// The fish with one or two fins: `lines` body covers and one fin, or one body cover fewer and
// two fins. One fin: its box loses the digit on the two body covers that cross it. Two fins:
// each fin's cover line loses it in the other fin's box.
void OneOrTwoFins(FinnedSearch& fish, int lines) {
  int body[9];
  int fins[9];
  const int body_count = fish.body_count();
  const int fin_count = fish.fin_count();
  if (!(body_count == lines && fin_count == 1) && !(body_count == lines - 1 && fin_count == 2)) {
    return;
  }
  fish.Covers(2, 9, body);
  fish.Covers(1, 1, fins);
  fish.ClearMark(kFinMark);
  Fin fin[2];
  for (int i = 0; i < fin_count; ++i) fin[i] = TakeFin(fish, fins[i]);
  const Field cover_key = fish.cover_key();
  if (fin_count == 2) {
    const Fin f1 = fin[0];
    const Fin f2 = fin[1];
    fish.Remove(
        [f1, f2, cover_key](const CellRecord& r) {
          const int cover = FieldValue(r, cover_key);
          return (cover == f1.cover && r.c[1] == f2.box) || (cover == f2.cover && r.c[1] == f1.box);
        },
        FinnedSearch::kPlaceMarks, fish.Pattern(FinnedSearch::kPlaceMarks));
    fish.EndFinding(&IsFin);
    return;
  }
  // u and v: the body covers of the first cells of the fin's box (board order) that lie on
  // one, whether or not those cells hold the digit.
  CellTable& cells = fish.cells();
  auto on_body = [&body, lines, cover_key](int except) {
    const int* covers = body;
    return [covers, lines, cover_key, except](const CellRecord& r) {
      const int cover = FieldValue(r, cover_key);
      if (cover == except) return false;
      for (int i = 0; i < lines; ++i) {
        if (covers[i] == cover) return true;
      }
      return false;
    };
  };
  if (!cells.FirstMatch(C(kUnitBox), fin[0].box, on_body(0))) return;
  const int u = FieldValue(cells.Cur(), cover_key);
  if (!cells.FirstMatch(C(kUnitBox), fin[0].box, on_body(u))) return;
  const int v = FieldValue(cells.Cur(), cover_key);
  fish.Remove(
      [box = fin[0].box, u, v, cover_key](const CellRecord& r) {
        const int cover = FieldValue(r, cover_key);
        return r.c[1] == box && (cover == u || cover == v);
      },
      FinnedSearch::kPlaceMarks, fish.Pattern(FinnedSearch::kPlaceMarks));
  fish.EndFinding(&IsFin);
}

// The quick tests (on the bits, see finned_bits.h). The places of the set's lines are all the
// cells of those lines that allow the digit, so the cells the rules may clear are those of the
// other lines.

// One fin with a partner: the fin's line has a second place in the fin's box, and the box
// holds the digit on a body cover outside the set's lines (the partner's cover line and the
// third are body covers, the fin's own cover line is not).
bool OneFinWithPartnerMay(const LineSet& set) {
  const int fin = std::countr_zero(set.fins);
  const int line = LineReaching(set, fin);
  const unsigned box_covers = GroupOfLine(fin);
  if ((set.covers[line] & box_covers & ~LineBit(fin)) == 0) return false;
  return (Reach(set.covers, GroupOfLine(line) & ~set.members) & box_covers & set.body) != 0;
}

// One fin: the fin's box crosses two body covers (the two other cover lines of its group) and
// holds the digit on them outside the set's lines. Two fins: they share a group of cover lines
// and one fin's cover line holds the digit in the other fin's box outside the set's lines.
bool OneOrTwoFinsMay(const LineSet& set) {
  if (std::popcount(set.fins) == 2) {
    const int f1 = std::countr_zero(set.fins);
    const int f2 = 31 - std::countl_zero(set.fins);
    if (GroupOfLine(f1) != GroupOfLine(f2)) return false;
    const unsigned others1 = GroupOfLine(LineReaching(set, f1)) & ~set.members;
    const unsigned others2 = GroupOfLine(LineReaching(set, f2)) & ~set.members;
    return ((Reach(set.covers, others2) & LineBit(f1)) |
            (Reach(set.covers, others1) & LineBit(f2))) != 0;
  }
  const int fin = std::countr_zero(set.fins);
  const unsigned crossing = GroupOfLine(fin) & set.body;
  if (std::popcount(crossing) < 2) return false;
  const int line = LineReaching(set, fin);
  return (Reach(set.covers, GroupOfLine(line) & ~set.members) & crossing) != 0;
}

void FinnedSwordfishFound(FinnedSearch& fish) { OneFinWithPartner(fish, 3); }
void FinnedJellyfishFound(FinnedSearch& fish) { OneFinWithPartner(fish, 4); }
void ThreeLinesFound(FinnedSearch& fish) { OneOrTwoFins(fish, 3); }
void FourLinesFound(FinnedSearch& fish) { OneOrTwoFins(fish, 4); }

constexpr FinnedShape kFinnedSwordfish = {.lines = 3,
                                          .fewest = {2, 2, 2},
                                          .most = {4, 4, 3},
                                          .covers_after_two = 4,
                                          .clears_fin_mark = true,
                                          .tests = {{3, 1}},
                                          .found = &FinnedSwordfishFound,
                                          .program = 71,
                                          .may_remove = &OneFinWithPartnerMay};
constexpr FinnedShape kFinnedJellyfish = {.lines = 4,
                                          .fewest = {2, 2, 2, 2},
                                          .most = {4, 4, 4, 4},
                                          .covers_after_two = 5,
                                          .covers_after_three = 5,
                                          .clears_fin_mark = true,
                                          .tests = {{4, 1}},
                                          .found = &FinnedJellyfishFound,
                                          .program = 72,
                                          .may_remove = &OneFinWithPartnerMay};
constexpr FinnedShape kThreeLinesWithFins = {.lines = 3,
                                             .fewest = {2, 2, 2},
                                             .most = {3, 3, 4},
                                             .covers_after_two = 4,
                                             .tests = {{3, 1}, {2, 2}},
                                             .found = &ThreeLinesFound,
                                             .program = 74,
                                             .may_remove = &OneOrTwoFinsMay};
constexpr FinnedShape kFourLinesWithFins = {.lines = 4,
                                            .fewest = {2, 2, 2, 2},
                                            .most = {4, 4, 4, 4},
                                            .covers_after_two = 4,
                                            .covers_after_three = 4,
                                            .exactly_after_three = true,
                                            .tests = {{4, 1}, {3, 2}},
                                            .found = &FourLinesFound,
                                            .program = 75,
                                            .may_remove = &OneOrTwoFinsMay};

}  // namespace

void FinnedSwordfish(Board& board) { RunFinnedSearch(board, kFinnedSwordfish); }

void FinnedJellyfish(Board& board) { RunFinnedSearch(board, kFinnedJellyfish); }

void ThreeLineFishWithFins(Board& board) { RunFinnedSearch(board, kThreeLinesWithFins); }

void FourLineFishWithFins(Board& board) { RunFinnedSearch(board, kFourLinesWithFins); }

}  // namespace shudu
