// 程序35 with its elimination step 程序36: XY-chains.
//
// A chain X, Y1 … Yj of bivalue cells, each seeing the one before it and holding that cell's
// second digit, whose two ends share their free digit x: if X is not x, the links force Yj to be
// x, so one end is x and x leaves every cell that sees both ends. The search tries every start
// cell of the run's start list in both orientations, depth first; 程序36 applies one closed
// chain and hands its result back through the search state the two share.
//
// The search reads candidates from cell sets kept in step with the table (cell_sets.h); its
// marks are cell sets in the search state, one per chain level, instead of the scratch fields
// b2 … b7, g1, g2 of the records. Only the search ever reads them, and the records end the run
// with every one of those fields at 0, as they would with the marks kept in the records.
#include <array>

#include "engine/board_bits.h"
#include "engine/finding.h"
#include "techniques/cell_sets.h"
#include "techniques/programs.h"

namespace shudu {

namespace {

constexpr int kSingleB0 = 8;  // b0 of a cell with one candidate left
// A chain has at most seven links after its start X (levels 1 … 7), so three to eight cells.
constexpr int kLevels = 7;

// One entry of the start list: a cell that was bivalue when the run began.
struct StartEntry {
  int record = 0;
  bool used = false;    // taken as a start
  bool single = false;  // has since lost a candidate to this run and holds one
};

// What the search hands to the elimination step, and the step's results that the search reads
// back: the closed chain, the slot counter of the run, the live candidates and the start list
// (the step flags start cells it reduced to a single).
struct XyChainState {
  XyChainState(CellTable& table, const BoardBits* bits)
      : cells(table), live(bits != nullptr ? CandidateSets(*bits) : CandidateSets(table)) {}

  CellTable& cells;
  CandidateSets live;
  std::array<StartEntry, 81> starts{};
  int start_count = 0;
  std::array<int, 82> start_of_record{};  // index + 1 in the start list, 0 for none
  SlotCounter slots;

  // The chain that has just closed: start X, end cell E, end digit x, and its cells in order.
  int start = 0;
  int end = 0;
  int end_digit = 0;
  PatternList chain;
  CellSet chain_cells;
};

// 程序36: removes the end digit from the cells that see both ends of the closed chain, in the
// first non-empty of three regions, and returns whether it removed anything. The regions never
// take a whole unit: ends in one row give that row's cells in the two ends' boxes, ends in one
// box the box's cells in the two ends' rows, ends in one column that column's cells in the two
// boxes, and ends in two bands and two stacks the two cells where their lines cross.
bool XyChainElimination(XyChainState& s) {
  const int x_box = BoxOf(RowOfRecord(s.start), ColumnOfRecord(s.start));
  const int x_row = RowOfRecord(s.start), x_column = ColumnOfRecord(s.start);
  const int e_box = BoxOf(RowOfRecord(s.end), ColumnOfRecord(s.end));
  const int e_row = RowOfRecord(s.end), e_column = ColumnOfRecord(s.end);
  CellSet region =
      (kUnits.box[x_box] & kUnits.row[e_row]) | (kUnits.box[e_box] & kUnits.row[x_row]);
  if (region.empty()) {
    region = (kUnits.box[x_box] & kUnits.column[e_column]) |
             (kUnits.box[e_box] & kUnits.column[x_column]);
  }
  if (region.empty()) {
    region = (kUnits.row[x_row] & kUnits.column[e_column]) |
             (kUnits.row[e_row] & kUnits.column[x_column]);
  }
  // The chain's own cells (their membership mark) keep their candidates; the rest of the region
  // loses x where an empty cell holds it, in record order.
  const int x = s.end_digit;
  CellSet targets = (region & s.live.Holding(x)) - s.chain_cells;
  for (int n = targets.First(); n != 0; n = targets.First()) {
    targets.Remove(n);
    CellRecord& r = s.cells.Record(n);
    if (!s.slots.Remove(&r, x, s.chain)) continue;
    s.live.Removed(n, x, r.b[0]);
    if (r.b[0] == kSingleB0 && s.start_of_record[n] != 0) {
      s.starts[s.start_of_record[n] - 1].single = true;
    }
  }
  return s.slots.EndPattern();
}

// 程序35's depth-first search over the chain levels.
class XyChainSearch {
 public:
  // `bits`: the candidate bits of the table as the run starts, when they stand for it, or null;
  // `shortcuts`: whether the search may pass over what cannot remove anything (see Refresh).
  XyChainSearch(CellTable& cells, const BoardBits* bits, bool shortcuts)
      : s_(cells, bits), shortcuts_(shortcuts) {}

  // Whether something was passed over.
  bool skipped() const { return skipped_; }

  void Run() {
    // The start list: the cells bivalue now, in row order and record order within a row, which
    // is record order.
    for (int n = 1; n <= 81; ++n) {
      if (!s_.live.Bivalue().Has(n)) continue;
      s_.starts[s_.start_count++].record = n;
      s_.start_of_record[n] = s_.start_count;
    }
    for (int i = 0; i < s_.start_count; ++i) {
      StartEntry& entry = s_.starts[i];
      if (entry.used || entry.single) continue;
      entry.used = true;
      // A new start: every mark of the previous one is gone (each level cleared its own when it
      // was exhausted), and the start mark moves to X.
      s_.start = entry.record;
      const int digits = s_.live.Digits(s_.start);
      const int a = FirstDigit(digits);
      const int b = LastDigit(digits);
      // Orientation 1 links on a and ends on b; orientation 2 the other way round.
      for (auto [link, end] : {std::pair{a, b}, std::pair{b, a}}) {
        s_.end_digit = end;
        if (shortcuts_) {
          Refresh();
          if (ends_.empty()) {
            skipped_ = true;
            continue;
          }
        }
        CellSet marked;
        marked.Add(s_.start);
        Level(1, s_.start, link, marked);
      }
    }
  }

 private:
  // The cells through which a chain from X ending on x can still remove something now. Its end
  // is a bivalue cell {d, x} entered on d, and the cells that lose x see both ends: ends_ holds
  // the ends with such a cell, tier_[0][d] those of them holding d; tier_[k][d] adds the bivalue
  // cells {d, e} that see a cell of tier_[k - 1][e], from which the chain, entered on d, can
  // reach such an end in k more links. Between two removals the search sees the candidates as
  // they are now: a part of it that can reach no such end removes nothing and, its marks cleared
  // as it ends, leaves no trace, so it may be passed over. Worked out again after each removal;
  // the tiers beyond the first when first asked for.
  void Refresh() {
    const int x = s_.end_digit;
    // The ends seeing a cell of `near` are the ones its cells see.
    CellSet near = s_.live.Holding(x) & kUnits.peers[s_.start];
    CellSet seen;
    for (int c = near.First(); c != 0; c = near.First()) {
      near.Remove(c);
      seen |= kUnits.peers[c];
    }
    CellSet ends = seen & s_.live.Bivalue() & s_.live.Holding(x);
    ends.Remove(s_.start);
    ends_ = ends;
    tiers_ = 0;
  }
  const std::array<CellSet, 10>& Tier(int k) {
    if (tiers_ == 0) {
      for (int d = 1; d <= 9; ++d) {
        tier_[0][d] = d == s_.end_digit ? CellSet{} : ends_ & s_.live.Holding(d);
      }
      tiers_ = 1;
    }
    for (; tiers_ <= k; ++tiers_) {
      const std::array<CellSet, 10>& before = tier_[tiers_ - 1];
      std::array<CellSet, 10>& now = tier_[tiers_];
      now = before;
      // The cells that see a cell new to the tier before, entered on their other digit; those
      // that see an older one are in that tier already.
      for (int e = 1; e <= 9; ++e) {
        CellSet fresh = tiers_ == 1 ? before[e] : before[e] - tier_[tiers_ - 2][e];
        for (int c = fresh.First(); c != 0; c = fresh.First()) {
          fresh.Remove(c);
          CellSet linked = s_.live.Bivalue() & s_.live.Holding(e) & kUnits.peers[c];
          for (int l = linked.First(); l != 0; l = linked.First()) {
            linked.Remove(l);
            now[FirstDigit(s_.live.Digits(l) & ~(1 << e))].Add(l);
          }
        }
      }
    }
    return tier_[k];
  }

  // Chooses Y(j) after the chain cell `previous`, entered on digit `incoming`, one cell after
  // the other, each time the first in record order that qualifies now; every cell tried is
  // marked with the level's mark, which is cleared when the level is exhausted or ends after a
  // successful elimination. `above`: X and the marks of the levels before j.
  void Level(int j, int previous, int incoming, const CellSet above) {
    for (;;) {
      const CellSet options =
          (s_.live.Bivalue() & s_.live.Holding(incoming) & kUnits.peers[previous]) - above -
          marks_[j];
      const int y = options.First();
      if (y == 0) break;
      marks_[j].Add(y);
      chain_[j] = y;
      const int second = LastDigit(s_.live.Digits(y) & ~(1 << incoming));
      // A level-1 cell is never a chain end: the shortest chain has three cells.
      if (j >= 2 && second == s_.end_digit) {
        if (shortcuts_ && !ends_.Has(y)) {
          skipped_ = true;
        } else {
          Close(j);
          if (XyChainElimination(s_)) {
            if (shortcuts_) Refresh();
            break;
          }
        }
      }
      if (j == kLevels) continue;
      const CellSet marked = above | marks_[j];
      // Near the last level: the next link, entered on `second`, must reach an end that can
      // remove within the links left.
      const int left = kLevels - j - 1;
      if (shortcuts_ && left < kTiers &&
          ((Tier(left)[second] & kUnits.peers[y]) - marked).empty()) {
        skipped_ = true;
        continue;
      }
      Level(j + 1, y, second, marked);
    }
    marks_[j] = CellSet{};
  }

  // Hands the chain X, Y1 … Yj to the elimination step.
  void Close(int j) {
    s_.end = chain_[j];
    s_.chain.Clear();
    s_.chain_cells = CellSet{};
    s_.chain.Add(CodeOfRecord(s_.start));
    s_.chain_cells.Add(s_.start);
    for (int level = 1; level <= j; ++level) {
      s_.chain.Add(CodeOfRecord(chain_[level]));
      s_.chain_cells.Add(chain_[level]);
    }
  }

  XyChainState s_;
  bool shortcuts_ = false;
  bool skipped_ = false;
  std::array<CellSet, kLevels + 1> marks_{};  // [1 … 7]: cells tried at that level
  // See Refresh: the ends, and the tiers 0 … tiers_ - 1 worked out so far.
  static constexpr int kTiers = 2;
  CellSet ends_;
  std::array<std::array<CellSet, 10>, kTiers> tier_{};
  int tiers_ = 0;
  std::array<int, kLevels + 1> chain_{};  // [1 … 7]: Y1 … Y7 of the current chain
};

// 程序70's search: chains A, B1 … B5 of bivalue cells, closed at each link B(i) by a cell F(i)
// on B(i)'s row or column outside its box and the other end G(i) of a conjugate pair on z(i)
// through F(i). Were G(i) = y, A would be x, every link would take its leading digit, F(i) could
// not be z(i) and G(i) would have to be: so y leaves G(i).
class ConjugateChainSearch {
 public:
  // `bits`: the candidate bits of the table as the run starts, when they stand for it, or null;
  // `shortcuts`: whether an orientation that cannot remove anything may be passed over.
  ConjugateChainSearch(CellTable& cells, const BoardBits* bits, bool shortcuts)
      : cells_(cells),
        live_(bits != nullptr ? CandidateSets(*bits) : CandidateSets(cells)),
        shortcuts_(shortcuts),
        clean_(bits != nullptr) {
    // Which lines held each digit in exactly two cells at the start of the run (their total of
    // the digit's flag was 7); the pair test reads this, never the live table.
    if (bits != nullptr) {
      // On a clean table a total of 7 is two cells allowing the digit.
      for (int line = 1; line <= 9; ++line) {
        for (int d = 1; d <= 9; ++d) {
          two_at_start_[kUnitRow][line][d] = bits->Places(kUnitRow, line, d) == 2;
          two_at_start_[kUnitColumn][line][d] = bits->Places(kUnitColumn, line, d) == 2;
        }
      }
    } else {
      ReadTotals(cells);
    }
    for (int d = 1; d <= 9; ++d) {
      CellSet lines;
      for (int line = 1; line <= 9; ++line) {
        if (two_at_start_[kUnitRow][line][d]) lines |= kUnits.row[line];
        if (two_at_start_[kUnitColumn][line][d]) lines |= kUnits.column[line];
      }
      paired_[d] = live_.Holding(d) & lines;
    }
  }

  // Whether an orientation was passed over.
  bool skipped() const { return skipped_; }

  void ReadTotals(const CellTable& cells) {
    for (int line = 1; line <= 9; ++line) {
      for (int d = 1; d <= 9; ++d) {
        int row_total = 0, column_total = 0;
        for (int i = 1; i <= 9; ++i) {
          row_total += cells.Record(RecordOfCode(10 * line + i)).a[d];
          column_total += cells.Record(RecordOfCode(10 * i + line)).a[d];
        }
        two_at_start_[kUnitRow][line][d] = row_total == 7;
        two_at_start_[kUnitColumn][line][d] = column_total == 7;
      }
    }
  }

  void Run() {
    // The start set: the cells bivalue now, in board order; each is taken once.
    const CellSet starts = live_.Bivalue();
    for (int n = 1; n <= 81; ++n) {
      if (!starts.Has(n)) continue;
      // A start that an earlier finding of this run left with one candidate is passed over.
      if (cells_.Record(n).b[0] != CandidateSets::kBivalueB0) continue;
      a_ = n;
      const int digits = live_.Digits(a_);
      const int p = FirstDigit(digits), q = LastDigit(digits);
      for (auto [x, y] : {std::pair{p, q}, std::pair{q, p}}) {
        y_ = y;
        if (shortcuts_ && !MayRemove()) {
          skipped_ = true;
          continue;
        }
        CellSet start;
        start.Add(a_);
        Link(1, a_, x, start);
      }
    }
  }

 private:
  // Whether this orientation could remove y anywhere: G(i) sees A, holds y, and holds a digit z
  // other than y on a line that held z in two cells at the start. The search removes only y from
  // such cells, and one that removes nothing leaves no trace (its marks are cleared as it ends).
  bool MayRemove() const {
    CellSet partners;
    for (int z = 1; z <= 9; ++z) {
      if (z != y_) partners |= paired_[z];
    }
    return !(partners & live_.Holding(y_) & kUnits.peers[a_]).empty();
  }

  // Level i: each B(i) in turn, the first bivalue cell in board order that holds `link`, sees
  // `previous` and is not marked; then its side cells. `above`: A and the chain marks of levels
  // 1 … i - 1 (the current links and the cells already tried as links under the current previous
  // link), which stay as they are while this level runs.
  void Link(int i, int previous, int link, const CellSet above) {
    for (;;) {
      const CellSet options = (live_.Bivalue() & live_.Holding(link) & kUnits.peers[previous]) -
                              above - chain_marks_[i];
      const int b = options.First();
      if (b == 0) break;
      chain_marks_[i].Add(b);
      chain_[i] = b;
      SideCells(i, b, LastDigit(live_.Digits(b) & ~(1 << link)), above | chain_marks_[i]);
    }
    chain_marks_[i] = CellSet{};
  }

  // Each F(i) in turn: the first cell in board order that holds z, lies on B(i)'s row or column
  // outside B(i)'s box and carries no chain mark up to level i and not the level's side mark.
  // For each line through F(i), rows first, whose pair of z-cells at the start closes the chain:
  // remove y from G(i), or else search the next level.
  // `chain_marked`: A and the chain marks up to level i, which stay as they are while the side
  // cells are tried (deeper levels clear their own).
  void SideCells(int i, int b, int z, const CellSet chain_marked) {
    // The deeper levels are searched again for every F(i) and line, from the same chain. A
    // search that removed nothing changed nothing (its marks are cleared when it ends), so while
    // no removal has been made since, a repeat would find nothing again and is skipped.
    int clean_at = -1;
    // A G(i) that closes the chain holds y and z, sees A and lies on a line that held z in two
    // cells at the start. Without one (only candidates leave, so none appears), this level
    // removes nothing itself: at the last level it does nothing, and above it nothing is left to
    // do once a search of the deeper levels has found nothing. Passed over then.
    const bool may_close =
        !shortcuts_ || !clean_ ||
        (z != y_ &&
         !(paired_[z] & live_.Holding(z) & live_.Holding(y_) & kUnits.peers[a_]).empty());
    if (!may_close && i == kLinks) {
      skipped_ = true;
      return;
    }
    for (;;) {
      const CellSet options =
          (live_.Holding(z) & (kUnits.LineOf(kUnitRow, b) | kUnits.LineOf(kUnitColumn, b))) -
          kUnits.BoxOfRecord(b) - chain_marked - side_marks_[i];
      const int f = options.First();
      if (f == 0) break;
      side_marks_[i].Add(f);
      for (int kind = kUnitRow; kind <= kUnitColumn; ++kind) {
        const int line = kind == kUnitRow ? RowOfRecord(f) : ColumnOfRecord(f);
        if (!two_at_start_[kind][line][z]) continue;
        const CellSet others = (live_.Holding(z) & kUnits.LineOf(kind, f)) - kUnits.BoxOfRecord(f) -
                               chain_marked - side_marks_[i];
        const int g = others.First();
        if (g != 0 && Closes(g, z)) {
          Remove(i, f, g, z);
          break;  // the other line and the deeper levels are not tried for this F(i)
        }
        if (i == kLinks || clean_at == removals_) continue;
        const int before = removals_;
        Link(i + 1, b, z, chain_marked);
        if (removals_ == before) clean_at = before;
      }
      if (!may_close && clean_at == removals_) {
        skipped_ = true;
        break;
      }
    }
    side_marks_[i] = CellSet{};
  }

  // G(i) lets y go when it holds y and at least one more digit, sees A, and the chain's leading
  // digit at this link is not y itself.
  bool Closes(int g, int z) const {
    if (z == y_ || !kUnits.peers[a_].Has(g)) return false;
    // On a clean table the live sets say the same as the record.
    if (clean_) return live_.Holding(y_).Has(g) && __builtin_popcount(live_.Digits(g)) >= 2;
    const CellRecord& r = cells_.Record(g);
    return Allows(r, y_) && r.b[0] < kSingleB0;
  }

  // y leaves G(i); the pattern lists A, B1 … B(i), F(i), G(i), and B(i), F(i), G(i) carry the
  // leading digit z(i) in the finding's e-field while the slot is below 9.
  void Remove(int i, int f, int g, int z) {
    PatternList pattern;
    pattern.Add(CodeOfRecord(a_));
    for (int level = 1; level <= i; ++level) pattern.Add(CodeOfRecord(chain_[level]));
    pattern.Add(CodeOfRecord(f));
    pattern.Add(CodeOfRecord(g));
    CellRecord& target = cells_.Record(g);
    slots_.Remove(&target, y_, pattern);
    live_.Removed(g, y_, target.b[0]);
    ++removals_;
    if (slots_.slot() < kMaxSlot) {
      for (int n : {chain_[i], f, g}) cells_.Record(n).e[slots_.slot()].SetDigit(z);
    }
    slots_.EndPattern();
  }

  // At most five links after A.
  static constexpr int kLinks = 5;

  CellTable& cells_;
  CandidateSets live_;
  bool shortcuts_ = false;
  bool clean_ = false;  // the run started on a clean table (board bits at hand)
  bool skipped_ = false;
  std::array<CellSet, 10> paired_{};  // [z]: cells holding z at the start on a line paired on z
  SlotCounter slots_;
  std::array<std::array<std::array<bool, 10>, 10>, 4> two_at_start_{};  // [kind][line][digit]
  int a_ = 0;
  int y_ = 0;
  int removals_ = 0;
  std::array<CellSet, kLinks + 1> chain_marks_{};  // [1 … 5]
  std::array<CellSet, kLinks + 1> side_marks_{};   // [1 … 5]: F(i) tried under the current B(i)
  std::array<int, kLinks + 1> chain_{};            // [1 … 5]: B1 … B5 of the current chain
};

}  // namespace

// 程序35
void XyChain(Board& board) {
  CellTable& cells = board.cells;
  {
    const StartBits bits(board);
    XyChainSearch search(cells, bits->clean ? &*bits : nullptr, MayPassOver(board));
    search.Run();
    if (search.skipped()) PassedOver(board);
  }
  // The end of the run: the start list goes, and every scratch field of the program is 0.
  cells.Reopen();
  cells.SetAll([](CellRecord& r) {
    for (int k = 2; k <= 8; ++k) r.b[k] = 0;
    r.g[1] = r.g[2] = 0;
  });
  cells.Reopen();
}

// 程序70
void XyChainConjugatePair(Board& board) {
  CellTable& cells = board.cells;
  cells.Reopen();
  cells.SetAll([](CellRecord& r) { r.b[6] = r.b[7] = 0; });
  {
    const StartBits bits(board);
    ConjugateChainSearch search(cells, bits->clean ? &*bits : nullptr, MayPassOver(board));
    search.Run();
    if (search.skipped()) PassedOver(board);
  }
  // The end of the run: the start set and the totals go, and every scratch field is 0.
  cells.Reopen();
  cells.SetAll([](CellRecord& r) {
    for (int k = 2; k <= 8; ++k) r.b[k] = 0;
    for (int k = 1; k <= 5; ++k) r.g[k] = 0;
  });
  cells.Reopen();
}

}  // namespace shudu
