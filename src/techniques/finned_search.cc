#include "techniques/finned_search.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "techniques/finned_bits.h"
#include "techniques/fish_places.h"

namespace shudu {

namespace {

// The b-field that marks the places of the line chosen at levels 1, 2, 3 and 4.
constexpr int kLineMark[4] = {7, 6, 5, 4};

// A set of base lines that may pass a fish test, for one orientation and digit.
struct KeptSet {
  uint8_t orientation = 0;
  uint8_t digit = 0;
  uint8_t line[4] = {};
  uint16_t members = 0;
  uint16_t once = 0;
  uint16_t twice = 0;
};

// Adds the sets of `lines` lines among `candidates` (ascending, from `from` on) that extend the
// `chosen` lines of `set`, which reach cover lines `reach`, and reach at most `limit` cover lines
// in all, and a number of them that `sizes` has (bit n for n cover lines). The cover lines reached
// only grow as lines are added, so a start that reaches more than `limit` is given up.
void AddSets(const uint16_t covers[9], const int candidates[], int count, int from, int lines,
             int limit, unsigned sizes, KeptSet& set, int chosen, unsigned reach,
             std::vector<KeptSet>& sets) {
  if (chosen + 1 < lines) {
    for (int i = from; i <= count - (lines - chosen); ++i) {
      const unsigned now = reach | covers[candidates[i]];
      if (std::popcount(now) > limit) continue;
      set.line[chosen] = static_cast<uint8_t>(candidates[i]);
      AddSets(covers, candidates, count, i + 1, lines, limit, sizes, set, chosen + 1, now, sets);
    }
    return;
  }
  // The last line: the candidates that complete a set, found without a branch per candidate.
  unsigned complete = 0;
  for (int i = from; i < count; ++i) {
    complete |= (sizes >> std::popcount(reach | covers[candidates[i]]) & 1u) << i;
  }
  for (; complete != 0; complete &= complete - 1) {
    set.line[chosen] = static_cast<uint8_t>(candidates[std::countr_zero(complete)]);
    unsigned once = 0;
    unsigned twice = 0;
    unsigned members = 0;
    for (int k = 0; k < lines; ++k) {
      const unsigned line_covers = covers[set.line[k]];
      twice |= once & line_covers;
      once = (once | line_covers) & ~twice;
      members |= LineBit(set.line[k]);
    }
    set.members = static_cast<uint16_t>(members);
    set.once = static_cast<uint16_t>(once);
    set.twice = static_cast<uint16_t>(twice);
    sets.push_back(set);
  }
}

// Every set of `lines` distinct base lines, each with `fewest` to `most` places, that reaches a
// number of cover lines that `sizes` has (bit n for n), per orientation and digit, on the board
// of PlacesOf (read at `generation`). Kept per thread for the next program with the same numbers
// on the same board.
const std::vector<KeptSet>& SetsOf(const LinePlaces& places, uint64_t generation, int lines,
                                   int fewest, int most, unsigned sizes) {
  struct Memo {
    uint64_t generation = 0;
    int fewest = -1;
    int most = -1;
    unsigned sizes = 0;
    std::vector<KeptSet> sets;
  };
  thread_local Memo memo[5];
  Memo& m = memo[lines];
  if (m.generation == generation && m.fewest == fewest && m.most == most && m.sizes == sizes) {
    return m.sets;
  }
  m.generation = generation;
  m.fewest = fewest;
  m.most = most;
  m.sizes = sizes;
  m.sets.clear();
  const int limit = 31 - std::countl_zero(sizes);
  for (int o = 0; o < 2; ++o) {
    for (int d = 1; d <= 9; ++d) {
      const uint16_t* covers = places.covers[o][d];
      int candidates[9];
      int count = 0;
      for (int l = 0; l < 9; ++l) {
        const int n = PlaceCount(covers[l]);
        if (n >= fewest && n <= most) candidates[count++] = l;
      }
      if (count < lines) continue;
      KeptSet set;
      set.orientation = static_cast<uint8_t>(o);
      set.digit = static_cast<uint8_t>(d);
      AddSets(covers, candidates, count, 0, lines, limit, sizes, set, 0, 0, m.sets);
    }
  }
  return m.sets;
}

}  // namespace

// The quick test looks at every set of the shape's number of lines, each with a number of places
// between the fewest and the most that any level allows, reaching as many cover lines as a fish
// test counts (body and fin covers): the search chooses distinct lines with such numbers of
// places and gives the rule only a set that passes the fish test, so each set it gives the rule
// is among those that pass it here.
void RunFinnedSearch(Board& board, const FinnedShape& shape) {
  const StartBits start(board);
  const BoardBits* bits = QuickBits(board, start);
  if (bits == nullptr) {
    FinnedSearch(board, shape).Run();
    return;
  }
  // The digits the memo passes over are passed over here too.
  const DigitSkips skips(board, shape.program);
  uint64_t generation = 0;
  const LinePlaces& places = PlacesOf(*bits, &generation);
  int fewest = 9;
  int most = 0;
  unsigned sizes = 0;  // the numbers of cover lines the fish tests allow, bit n for n
  for (int k = 0; k < shape.lines; ++k) {
    fewest = std::min(fewest, shape.fewest[k]);
    most = std::max(most, shape.most[k]);
  }
  for (const auto& test : shape.tests) {
    if (test[0] != 0 || test[1] != 0) sizes |= 1u << (test[0] + test[1]);
  }
  unsigned may[2] = {};
  for (const KeptSet& kept : SetsOf(places, generation, shape.lines, fewest, most, sizes)) {
    const unsigned bit = 1u << kept.digit;
    if ((may[kept.orientation] & bit) != 0 || skips.Skip(kept.digit)) continue;
    const int body = std::popcount(static_cast<unsigned>(kept.twice));
    const int fins = std::popcount(static_cast<unsigned>(kept.once));
    for (const auto& test : shape.tests) {
      if ((test[0] == 0 && test[1] == 0) || test[0] != body || test[1] != fins) continue;
      LineSet set;
      set.covers = places.covers[kept.orientation][kept.digit];
      set.count = shape.lines;
      for (int i = 0; i < shape.lines; ++i) set.line[i] = kept.line[i];
      set.members = kept.members;
      set.body = kept.twice;
      set.fins = kept.once;
      if (shape.may_remove(set)) may[kept.orientation] |= bit;
      break;
    }
  }
  if ((may[0] | may[1]) != 0) {
    FinnedSearch(board, shape, skips, may).Run();
    return;
  }
  // What the full run leaves on a table where it finds nothing: every mark b4 … b8 at 0, record
  // order.
  CellTable& cells = board.cells;
  cells.Reopen();
  cells.SetAll([](CellRecord& r) {
    for (int m = 4; m <= 8; ++m) r.b[m] = 0;
  });
  RememberFruitless(board, shape.program, skips, *bits);
  PassedOver(board);
}

FinnedSearch::FinnedSearch(Board& board, const FinnedShape& shape)
    : board_(board),
      cells_(board.cells),
      matrix_(board.matrix),
      shape_(shape),
      skips_(board, shape.program) {}

FinnedSearch::FinnedSearch(Board& board, const FinnedShape& shape, const DigitSkips& skips,
                           const unsigned may[2])
    : board_(board),
      cells_(board.cells),
      matrix_(board.matrix),
      shape_(shape),
      skips_(skips),
      may_{may[0], may[1]} {}

void FinnedSearch::Run() {
  matrix_.Clear();
  for (int t = kUnitRow; t <= kUnitColumn; ++t) Orientation(t);
  // The totals go with the orientation; every mark goes back to 0.
  cells_.Reopen();
  cells_.SetAll([](CellRecord& r) {
    for (int m = 4; m <= 8; ++m) r.b[m] = 0;
  });
  for (int& n : marked_count_) n = 0;
  skips_.Finish();
  if (passed_over_) PassedOver(board_);
}

void FinnedSearch::Orientation(int base_type) {
  // The digits the quick test passes over are searched all the same once removed earlier in the
  // run. Each digit is searched on its own, so leaving one out changes nothing for the others;
  // with no digit left the orientation changes nothing that stays (its marks go at the end of
  // the run).
  const unsigned left =
      DigitsLeft(skips_, may_[base_type == kUnitRow ? 0 : 1] | removed_, passed_over_);
  if (left == 0) return;
  base_key_ = UnitKey(base_type);
  cover_key_ = UnitKey(CoverType(base_type));
  matrix_.Clear();
  cells_.Reopen();
  cells_.SetAll([](CellRecord& r) { r.b[5] = r.b[6] = r.b[7] = 0; });
  for (int m = 5; m <= 7; ++m) marked_count_[m] = 0;
  cells_.OrderBy(base_key_);
  // Totals row i is base line i (all 81 cells are totalled). The searches for cells go in
  // board order from here on.
  totals_ = cells_.UnitTotals(base_key_);
  cells_.Reopen();
  for (auto& level : flags_) {
    for (bool& f : level) f = false;
  }
  once_ = twice_ = 0;
  for (int& read : covers_read_) read = 0;
  for (int d = 1; d <= 9; ++d) {
    d_ = d;
    CountLater();
  }
  for (int l1 = 1; l1 <= 9; ++l1) {
    flags_[0][l1] = true;
    line_[0] = l1;
    for (int d = 1; d <= 9; ++d) {
      // Gave nothing on this layout before, or passed over by the quick test.
      if ((left >> d & 1) == 0) continue;
      d_ = d;
      if (!InRange(l1, 0)) continue;
      if (later_[d][l1] < shape_.lines - 1) continue;  // see CountLater
      MarkPlaces(l1, 0);
      ChooseLine(1);
      ReleaseLine(l1, 0);
    }
  }
}

// later_[d][u] = lines after base line u whose totals give them a number of places that some
// level after the first allows. Every further line comes after line 1 (the lines before it have
// been taken as line 1), so a line 1 with fewer than lines − 1 of them completes no fish: the
// search passes it over, which changes no finding and no field the program leaves behind.
void FinnedSearch::CountLater() {
  int fewest = 9;
  int most = 0;
  for (int k = 1; k < shape_.lines; ++k) {
    fewest = std::min(fewest, shape_.fewest[k]);
    most = std::max(most, shape_.most[k]);
  }
  int after = 0;
  for (int line = 9; line >= 1; --line) {
    later_[d_][line] = after;
    const int places = 9 - totals_.Record(line).a[d_];
    if (places >= fewest && places <= most) ++after;
  }
}

// A line's number of places by its total: 9 minus the total of a<d>.
bool FinnedSearch::InRange(int line, int k) {
  const int places = 9 - totals_.Record(line).a[d_];
  return places >= shape_.fewest[k] && places <= shape_.most[k];
}

// Taken as line 1, or tried at a level up to k (for the current lines above it).
bool FinnedSearch::Flagged(int line, int k) const {
  for (int j = 0; j <= k; ++j) {
    if (flags_[j][line]) return true;
  }
  return false;
}

// Chooses the line at level k (1 = line 2) among the lines in the level's range that carry no
// flag of this or an earlier level, in line order, and goes on with each. A line whose cover
// lines would break the limit of its level, or fail the fish test when it is the last, is passed
// over before its places are marked: that changes only scratch marks, which the next line of the
// level would replace.
void FinnedSearch::ChooseLine(int k) {
  for (bool& f : flags_[k]) f = false;
  const bool last = k + 1 == shape_.lines;
  for (int line = 1; line <= 9; ++line) {
    if (!InRange(line, k) || Flagged(line, k)) continue;
    flags_[k][line] = true;
    line_[k] = line;
    if (!Promising(k + 1, LineCovers(line))) continue;
    if (last && shape_.clears_fin_mark) ClearMark(8);
    MarkPlaces(line, k);
    if (last) {
      shape_.found(*this);
    } else {
      ChooseLine(k + 1);
    }
    ReleaseLine(line, k);
  }
}

// The cover lines of the places `line` has now, one bit each: read from the line's nine
// records once per orientation and digit, and again after the digit was removed somewhere.
int FinnedSearch::LineCovers(int line) {
  int& covers = covers_[line][d_];
  if ((covers_read_[d_] >> line & 1) != 0) return covers;
  covers = 0;
  for (int c = 1; c <= 9; ++c) {
    if (Allows(cells_.Record(RecordAt(line, c)), d_)) covers |= 1 << c;
  }
  covers_read_[d_] |= 1 << line;
  return covers;
}

// The record of the cell on base line `line` and cover line `cover`.
int FinnedSearch::RecordAt(int line, int cover) const {
  return base_key_ == UnitKey(kUnitRow) ? (line - 1) * 9 + cover : (cover - 1) * 9 + line;
}

// Whether the chosen lines, with one more reaching `covers`, stay within the limit on the
// covers in use (or pass the fish test, once `chosen` lines are all).
bool FinnedSearch::Promising(int chosen, int covers) const {
  const int twice = twice_ | (once_ & covers);
  const int once = (once_ & ~covers) | (covers & ~(once_ | twice_));
  const int body = std::popcount(static_cast<unsigned>(twice));
  const int fins = std::popcount(static_cast<unsigned>(once));
  if (chosen == shape_.lines) {
    for (const auto& test : shape_.tests) {
      if (test[0] == body && test[1] == fins) return true;
    }
    return false;
  }
  const int reached = body + fins;
  if (chosen == 2) {
    return reached <= shape_.covers_after_two && (!shape_.body_after_two || body > 0);
  }
  return reached <= shape_.covers_after_three &&
         (!shape_.exactly_after_three || reached == shape_.covers_after_three);
}

// Marks the places of the digit that `line` has now with level k's mark and enters them in the
// matrix; the previous line of that level loses its marks first. The places are visited in
// board order (ascending cover line).
void FinnedSearch::MarkPlaces(int line, int k) {
  const int mark = kLineMark[k];
  ClearMark(mark);
  entered_count_[k] = 0;
  const int places = LineCovers(line);
  for (int cover = 1; cover <= 9; ++cover) {
    if ((places >> cover & 1) == 0) continue;
    SetMark(RecordAt(line, cover), mark);
    matrix_.Enter(cover, line);
    Tally(cover, matrix_.Count(cover));
    entered_[k][entered_count_[k]++] = cover;
  }
}

// Clears the matrix flags of the line chosen at level k (its flag field on all nine records):
// only the cover lines it entered carry them.
void FinnedSearch::ReleaseLine(int line, int k) {
  for (int i = 0; i < entered_count_[k]; ++i) {
    const int cover = entered_[k][i];
    matrix_.Leave(cover, line);
    Tally(cover, matrix_.Count(cover));
  }
  entered_count_[k] = 0;
}

// Keeps the sets of body covers and fin covers as a row sum changes.
void FinnedSearch::Tally(int cover, int count) {
  const int bit = 1 << cover;
  once_ = count == 1 ? once_ | bit : once_ & ~bit;
  twice_ = count >= 2 ? twice_ | bit : twice_ & ~bit;
}

bool FinnedSearch::IsPlace(const CellRecord& r) const {
  for (int k = 0; k < shape_.lines; ++k) {
    if (r.b[kLineMark[k]] != 0) return true;
  }
  return false;
}

void FinnedSearch::SetMark(int record, int mark) {
  if (record == 0) return;
  int& b = cells_.Record(record).b[mark];
  if (b != 0) return;
  b = 1;
  marked_[mark][marked_count_[mark]++] = record;
}

void FinnedSearch::ClearMark(int mark) {
  for (int i = 0; i < marked_count_[mark]; ++i) cells_.Record(marked_[mark][i]).b[mark] = 0;
  marked_count_[mark] = 0;
}

PatternList FinnedSearch::Pattern(int marks) const {
  PatternList pattern;
  for (int n = 1; n <= 81; ++n) {
    const CellRecord& r = cells_.Record(n);
    for (int m = 4; m <= 8; ++m) {
      if ((marks & Bit(m)) != 0 && r.b[m] != 0) {
        pattern.Add(r.a[0]);
        break;
      }
    }
  }
  return pattern;
}

void FinnedSearch::Remove(Condition<CellRecord> target, int excluded, const PatternList& pattern) {
  for (int n = 1; n <= 81; ++n) {
    CellRecord& r = cells_.Record(n);
    if (!Allows(r, d_) || !target(r)) continue;
    bool pattern_cell = false;
    for (int m = 4; m <= 8; ++m) pattern_cell |= (excluded & Bit(m)) != 0 && r.b[m] != 0;
    if (!pattern_cell && slots_.Remove(&r, d_, pattern)) {
      covers_read_[d_] = 0;
      removed_ |= 1u << d_;
    }
  }
}

void FinnedSearch::EndFinding(Condition<CellRecord> pattern_cells) {
  if (slots_.changed() && slots_.slot() < kMaxSlot) {
    for (int n = 1; n <= 81; ++n) {
      CellRecord& r = cells_.Record(n);
      if (pattern_cells(r)) r.e[slots_.slot()].SetDigit(d_);
    }
  }
  slots_.EndPattern();
}

Fin TakeFin(FinnedSearch& fish, int cover) {
  CellTable& cells = fish.cells();
  const FinnedSearch* self = &fish;
  cells.FirstMatch(fish.cover_key(), cover,
                   [self](const CellRecord& r) { return self->IsPlace(r); });
  const CellRecord& r = cells.Cur();
  const Fin fin{cells.RecordNumber(), r.c[1], cover, FieldValue(r, fish.base_key())};
  fish.SetMark(fin.record, kFinMark);
  return fin;
}

}  // namespace shudu
