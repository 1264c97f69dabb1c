// Finned fish closed by a cross line, on one digit (程序82): three base lines on three body
// covers and one fin F, whose line has a second place on a cover line p of F's stack (band).
// The third cover line t of that stack holds no place of the lines, and its own places lie only
// in the boxes where the stack meets the lines. Then the digit goes from F's box, from the box
// of t's first such place, and from the two body covers other than p.
//
// Three lines on two body covers and two fin covers pass the line search too. Then one of the
// fins holds the digit (the lines cannot all be placed on two cover lines), and that is all that
// follows: it is the two-fin rule of the three-line fish with fins, which makes the removals
// this configuration allows. The closing line argues from the swordfish that stands when the one
// fin is empty, which two fins do not give, so this program leaves the two-fin case alone.
#include <algorithm>
#include <bit>

#include "engine/finding.h"
#include "techniques/finned_bits.h"
#include "techniques/finned_search.h"
#include "techniques/programs.h"

namespace shudu {

namespace {

constexpr int kClosingMark = 4;

// The box of the cell on base line `line` and cover line `cover`.
int BoxAt(const FinnedSearch& fish, int line, int cover) {
  return fish.base_key() == UnitKey(kUnitRow) ? BoxOf(line, cover) : BoxOf(cover, line);
}

void ClosedByACrossLineFound(FinnedSearch& fish) {
  fish.WriteGroups();
  if (fish.body_count() != 3 || fish.fin_count() != 1) return;
  int body[9];
  int fins[9];
  fish.Covers(2, 9, body);
  fish.Covers(1, 1, fins);
  CellTable& cells = fish.cells();
  const int d = fish.digit();
  const Field base_key = fish.base_key();
  const Field cover_key = fish.cover_key();
  const FinnedSearch* self = &fish;
  // The fin F, its line r and the partner cover p: the first other cover line of F's group on
  // which r has a place.
  const int f = fins[0];
  cells.FirstMatch(cover_key, f, [self](const CellRecord& r) { return self->IsPlace(r); });
  const int zf = cells.Cur().c[1];
  const int r = FieldValue(cells.Cur(), base_key);
  int p = 0;
  for (int cover = 1; cover <= 9 && p == 0; ++cover) {
    if (cover != f && fish.Group(cover) == fish.Group(f) && fish.Reaches(cover, r)) p = cover;
  }
  if (p == 0) return;
  int c[2];
  int n = 0;
  for (int i = 0; i < 3; ++i) {
    if (body[i] != p) c[n++] = body[i];
  }
  int lines[3] = {fish.line(0), fish.line(1), fish.line(2)};
  std::sort(lines, lines + 3);
  int others[2];
  n = 0;
  for (int line : lines) {
    if (line != r) others[n++] = line;
  }
  // The boxes where F's stack meets the other two lines: two of the three lines share a band,
  // the other two lines, or the fin's line and the later of them.
  const int z1 = BoxAt(fish, others[0], f);
  const int z2 = BoxAt(fish, others[1], f);
  if (z1 != z2 && z2 != zf) return;
  // The closing cover line t: the cover line of F's box's first cell that holds d off f and p.
  if (!cells.FirstMatch(C(kUnitBox), zf, [d, f, p, cover_key](const CellRecord& rec) {
        const int cover = FieldValue(rec, cover_key);
        return Allows(rec, d) && cover != f && cover != p;
      })) {
    return;
  }
  const int t = FieldValue(cells.Cur(), cover_key);
  if (cells.FirstMatch(cover_key, t,
                       [self](const CellRecord& rec) { return self->IsPlace(rec); })) {
    return;
  }
  auto in_boxes = [z1, z2, zf](const CellRecord& rec) {
    return rec.c[1] == z1 || rec.c[1] == z2 || rec.c[1] == zf;
  };
  if (!cells.FirstMatch(cover_key, t, [d, in_boxes](const CellRecord& rec) {
        return Allows(rec, d) && in_boxes(rec);
      })) {
    return;
  }
  const int zt = cells.Cur().c[1];
  if (cells.FirstMatch(cover_key, t, [d, in_boxes](const CellRecord& rec) {
        return Allows(rec, d) && !in_boxes(rec);
      })) {
    return;
  }
  fish.ClearMark(kClosingMark);
  for (bool more =
           cells.FirstMatch(cover_key, t, [d](const CellRecord& rec) { return Allows(rec, d); });
       more; more = cells.NextMatch()) {
    fish.SetMark(cells.RecordNumber(), kClosingMark);
  }
  const int c1 = c[0];
  const int c2 = c[1];
  fish.Remove(
      [zf, zt, c1, c2, cover_key](const CellRecord& rec) {
        const int cover = FieldValue(rec, cover_key);
        return rec.c[1] == zf || rec.c[1] == zt || cover == c1 || cover == c2;
      },
      FinnedSearch::kPlaceMarks, fish.Pattern(FinnedSearch::kPlaceMarks));
  fish.EndFinding(
      [t, cover_key](const CellRecord& rec) { return FieldValue(rec, cover_key) == t; });
}

// The quick test (on the bits, see finned_bits.h; the places of the set's lines are all the
// cells of those lines that allow the digit). The fin's line r has a second place on a cover
// line p of the fin's stack (band), the first such; the other two lines share a band (stack),
// or the later of them shares r's; the third cover line t of the stack holds no place of the
// lines, holds the digit in the fin's box and only in the boxes of the lines' bands (stacks);
// and a cell off t and off the lines holds the digit on a body cover other than p, in the fin's
// box or in a box of the stack that holds the digit on t.
bool ClosedByACrossLineMay(const LineSet& set) {
  const int f = std::countr_zero(set.fins);
  const int r = LineReaching(set, f);
  const unsigned stack = GroupOfLine(f);
  const unsigned partner = set.covers[r] & stack & ~LineBit(f);
  if (partner == 0) return false;
  const int p = std::countr_zero(partner);
  int others[2];
  int n = 0;
  for (int i = 0; i < set.count; ++i) {
    if (set.line[i] != r) others[n++] = set.line[i];
  }
  if (others[0] / 3 != others[1] / 3 && others[1] / 3 != r / 3) return false;
  const int t = std::countr_zero(stack & ~LineBit(f) & ~LineBit(p));
  if ((Reach(set.covers, GroupOfLine(r)) & LineBit(t)) == 0) return false;
  if ((Reach(set.covers, set.members) & LineBit(t)) != 0) return false;
  // The line groups (bands, stacks) of the lines, and those in which t holds the digit.
  const unsigned groups = 1u << (r / 3) | 1u << (others[0] / 3) | 1u << (others[1] / 3);
  unsigned on_t = 0;
  for (int g = 0; g < 3; ++g) {
    if ((Reach(set.covers, LinesOfGroup(g)) & LineBit(t)) != 0) on_t |= 1u << g;
  }
  if ((on_t & ~groups) != 0) return false;
  const unsigned boxes = on_t | 1u << (r / 3);  // the fin's box and the candidates for t's
  const unsigned c = set.body & ~LineBit(p);
  for (unsigned rest = ~set.members & 0x1FF; rest != 0; rest &= rest - 1) {
    const int l = std::countr_zero(rest);
    const unsigned in_box = (boxes >> (l / 3) & 1) != 0 ? stack : 0;
    if ((set.covers[l] & ~LineBit(t) & (c | in_box)) != 0) return true;
  }
  return false;
}

constexpr FinnedShape kClosedByACrossLine = {.lines = 3,
                                             .fewest = {2, 2, 2},
                                             .most = {4, 4, 4},
                                             .covers_after_two = 4,
                                             .body_after_two = true,
                                             .tests = {{3, 1}},
                                             .found = &ClosedByACrossLineFound,
                                             .program = 82,
                                             .may_remove = &ClosedByACrossLineMay};

}  // namespace

void FinnedFishClosedByACrossLine(Board& board) { RunFinnedSearch(board, kClosedByACrossLine); }

}  // namespace shudu
