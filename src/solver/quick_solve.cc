#include "solver/quick_solve.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <optional>

#include "engine/board_bits.h"
#include "engine/skip_memo.h"
#include "solver/solver_texts.h"

namespace shudu {

namespace text = solver_text;

namespace {

constexpr int kFirstWalkPosition = 4;

bool HasNoCandidate(const CellRecord& r) { return r.c[0] == 0 && r.b[0] == 9; }

// Candidates and digits of every cell, to tell the steps what they changed.
struct Snapshot {
  std::array<uint16_t, 81> candidates{};
  std::array<uint8_t, 81> digits{};

  void Take(const CellTable& cells) {
    for (int n = 1; n <= 81; ++n) {
      const CellRecord& r = cells.Record(n);
      uint16_t mask = 0;
      for (int d = 1; d <= 9; ++d) {
        if (r.a[d] == 0) mask |= static_cast<uint16_t>(1u << d);
      }
      candidates[n - 1] = mask;
      digits[n - 1] = static_cast<uint8_t>(r.c[0]);
    }
  }
};

class Driver {
 public:
  Driver(Board& board, TechniqueCatalogue& catalogue, const ProgramRegistry& registry,
         RunVariables& vars, SolveObserver& observer, const std::vector<WalkEntry>* walk)
      : board_(board),
        cells_(board.cells),
        catalogue_(catalogue),
        registry_(registry),
        vars_(vars),
        observer_(observer),
        own_walk_(walk == nullptr ? CatalogueWalk(catalogue, registry) : std::vector<WalkEntry>{}),
        walk_(walk == nullptr ? own_walk_ : *walk),
        steps_(observer.WantsSteps()) {}

  SolveOutcome Run();

 private:
  enum class Step { kContinue, kSolved, kStuck };

  Step DoStep();
  void WalkStep(int& empty, int& to_propagate);
  bool KnownStep(int& empty, int& to_propagate);
  void Placed(int record, int empty_before);
  bool FixUp(int empty);
  bool RunCatalogue();
  void ShowSingle();
  SolveOutcome Finish(bool solved);
  void Report(StepKind kind, std::string_view program, int position, std::string_view name,
              std::string_view english);
  void ReportBase(StepKind kind, std::string_view program);

  Board& board_;
  CellTable& cells_;
  TechniqueCatalogue& catalogue_;
  const ProgramRegistry& registry_;
  RunVariables& vars_;
  SolveObserver& observer_;
  const std::vector<WalkEntry> own_walk_;
  const std::vector<WalkEntry>& walk_;
  const bool steps_;
  Snapshot before_;
  std::string label_;  // reused for the label texts, so a step allocates nothing once warm
  // The catalogue as the last resort walks it, made when it first runs (the catalogue does not
  // change during a solve).
  std::optional<CatalogueSteps> steps_of_catalogue_;
  // What the programs found nothing on so far in this solve.
  SkipMemo skip_memo_;
  // The candidates as the steps left them, for the singles and the catalogue walk: the steps
  // that propagate or place a single name the records they wrote, after any other every record
  // is read again.
  KeptBits kept_;

  // What the walk at the start of a step finds, carried over a step that only propagated a
  // placement or placed a single: they change f1 only on the cells they touch (dirty_), the
  // empty cells only by the single, and the placements to propagate (pending_) only by the one
  // they propagate or place. After a technique or the fix-up the next step walks the table.
  bool known_ = false;
  int known_empty_ = 0;
  std::vector<int> pending_;  // records of placed cells with b1 = 1
  BoardCells dirty_;          // records (0-based)
};

SolveOutcome Driver::Run() {
  // The programs remember their fruitless runs of this solve on the board while it lasts.
  struct MemoOnBoard {
    Board& board;
    SkipMemo* kept;
    ~MemoOnBoard() { board.skip_memo = kept; }
  } memo_on_board{board_, board_.skip_memo};
  board_.skip_memo = &skip_memo_;
  cells_.Reopen();
  observer_.ShowPanel(text::kWorking1, text::kWorking2, kPanelWorking);
  if (vars_.zc17 == 0) PropagateAll(cells_);
  for (;;) {
    if (steps_) before_.Take(cells_);
    const Step step = DoStep();
    if (step == Step::kSolved) return Finish(true);
    if (step == Step::kStuck) return Finish(false);
  }
}

Driver::Step Driver::DoStep() {
  // Slot 1 is cleared on every cell, and the same walk of the active order gathers what the next
  // steps look for: the empty cells and the first placement still to propagate. Clearing f1
  // changes neither.
  int empty = 0;
  int to_propagate = 0;  // record number, 0 = none
  if (!KnownStep(empty, to_propagate)) WalkStep(empty, to_propagate);
  // Near the end, a cell without candidates may get the one digit its units miss.
  if (FixUp(empty)) {
    --empty;
    known_ = false;
    kept_.TouchedAll();
    // The placed cell now waits for propagation too and may come first in the active order.
    to_propagate = cells_.FirstMatch([](const CellRecord& r) { return r.c[0] > 0 && r.b[1] == 1; })
                       ? cells_.RecordNumber()
                       : 0;
    ReportBase(StepKind::kFixup, "");
  }
  if (empty == 0) return Step::kSolved;
  // The first placement not yet propagated goes to its box, row and column.
  if (to_propagate != 0) {
    cells_.GoToRecord(to_propagate);
    CellRecord* placed = cells_.Mut();
    BoardCells written;
    Propagate(cells_, written);
    kept_.Touched(written);
    placed->b[1] = 3;
    if (known_) {
      const auto done = std::find(pending_.begin(), pending_.end(), to_propagate);
      if (done != pending_.end()) {
        pending_.erase(done);
      } else {
        known_ = false;
      }
      // The propagation sets f1 on the records it writes to, and on no other.
      dirty_ = written;
    }
    ReportBase(StepKind::kPropagate, "程序11");
    return Step::kContinue;
  }
  kept_.Update(cells_);
  if (NakedSingleAt(cells_, kept_.FirstEight())) {
    catalogue_.MarkNakedSingle();
    kept_.Touched(cells_.RecordNumber());
    Placed(cells_.RecordNumber(), empty);
    ShowSingle();
    ReportBase(StepKind::kNakedSingle, "程序12");
    return Step::kContinue;
  }
  if (HiddenSingle(cells_, kept_.index())) {
    kept_.Touched(cells_.RecordNumber());
    Placed(cells_.RecordNumber(), empty);
    ShowSingle();
    ReportBase(StepKind::kHiddenSingle, "程序13");
    return Step::kContinue;
  }
  // Otherwise the catalogue's switched-on techniques, from position 4, until one makes progress.
  known_ = false;
  const bool progress = RunCatalogue();
  kept_.TouchedAll();
  return progress ? Step::kContinue : Step::kStuck;
}

// The step's walk of the active order: f1 cleared on every cell, the empty cells counted, the
// placements still to propagate listed in that order.
void Driver::WalkStep(int& empty, int& to_propagate) {
  pending_.clear();
  cells_.SetAll([&](CellRecord& r) {
    if (!r.f[1].empty()) r.f[1].Clear();  // most are empty: read, and write only those that are not
    if (r.c[0] == 0) {
      ++empty;
    } else if (r.b[1] == 1) {
      pending_.push_back(RecordOfCode(r.a[0]));
    }
  });
  to_propagate = pending_.empty() ? 0 : pending_.front();
  // Only a table that shows every cell and whose units are indexed is carried over.
  known_ = !cells_.filtered() && cells_.units_indexed();
  known_empty_ = empty;
  dirty_ = {};
}

// The same from what the last step left, when it is known; leaves no record current, as the walk.
bool Driver::KnownStep(int& empty, int& to_propagate) {
  if (!known_ || cells_.filtered()) return false;
  for (int word = 0; word < 2; ++word) {
    for (uint64_t records = word == 0 ? dirty_.low : dirty_.high; records != 0;
         records &= records - 1) {
      CellRecord& r = cells_.Record(64 * word + std::countr_zero(records) + 1);
      if (!r.f[1].empty()) r.f[1].Clear();
    }
  }
  dirty_ = {};
  empty = known_empty_;
  to_propagate = 0;
  if (pending_.size() == 1) {
    to_propagate = pending_.front();
  } else if (pending_.size() > 1) {
    // The first of them in the active order, which the last step may have changed.
    to_propagate = cells_.FirstMatch([](const CellRecord& r) { return r.c[0] > 0 && r.b[1] == 1; })
                       ? cells_.RecordNumber()
                       : 0;
  }
  cells_.CountWhere();  // no record current, as after the walk
#ifndef NDEBUG
  int walk_empty = 0, walk_first = 0;
  cells_.ForEachVisible([&](const CellRecord& r) {
    assert(r.f[1].empty() && "a step left f1 set on a cell it was not known to touch");
    if (r.c[0] == 0) ++walk_empty;
    if (r.c[0] != 0 && r.b[1] == 1 && walk_first == 0) walk_first = RecordOfCode(r.a[0]);
  });
  assert(walk_empty == empty && walk_first == to_propagate && "carried-over step state is wrong");
#endif
  return true;
}

// A single was placed in `record`: it is the one placement to propagate, the one cell whose f1
// the step set, and one empty cell fewer.
void Driver::Placed(int record, int empty_before) {
  if (!known_) return;
  pending_.assign(1, record);
  dirty_ = {};
  dirty_.Add(record - 1);
  known_empty_ = empty_before - 1;
}

// With fewer than three empty cells, one of which has lost every candidate, the digit missing
// from its box, row and column is placed when the three agree.
bool Driver::FixUp(int empty) {
  if (empty >= 3) return false;
  if (!cells_.FirstMatch(HasNoCandidate)) return false;
  CellRecord& cell = *cells_.Mut();
  for (int t = kUnitBox; t <= kUnitColumn; ++t) {
    unsigned present = 0;
    const int unit = cell.c[t];
    cells_.ForEachVisible([&](const CellRecord& r) {
      if (r.c[t] == unit && r.c[0] >= 1 && r.c[0] <= 9) present |= 1u << r.c[0];
    });
    for (int d = 1; d <= 9; ++d) {
      if ((present & (1u << d)) == 0) cell.b[2 + t] = d;  // b3 box, b4 row, b5 column
    }
  }
  const bool placed = cell.b[3] != 0 && cell.b[3] == cell.b[4] && cell.b[4] == cell.b[5];
  if (placed) cell.c[0] = cell.b[3];
  cell.b[3] = cell.b[4] = cell.b[5] = 0;
  return placed;
}

void Driver::ShowSingle() {
  const CellRecord& r = cells_.Cur();
  observer_.ShowPlacedDigit(r.a[0], r.c[0]);
  vars_.zc17 += 1;
  observer_.ShowLabel(InfoLabel::kPlaced, TwoCharacterNumber(vars_.zc17));
}

bool Driver::RunCatalogue() {
  // The programs that find nothing leave the candidates as they are, so the bits the singles
  // found serve the walk up to the program that makes progress.
  for (const WalkEntry& entry : walk_) {
    board_.walk_bits = &kept_.bits();
    const CatalogueRow& row = catalogue_.row(entry.index);
    // The registered name is the trimmed catalogue name that found it.
    if (entry.program->name == text::kLastResortProgram) {
      observer_.ShowPanel(text::kLastResort1, text::kLastResort2, kPanelWorking);
    }
    if (entry.program->solves_on) {
      if (!steps_of_catalogue_) steps_of_catalogue_ = CatalogueStepsOf(catalogue_, registry_);
      RunProgram(*entry.program, board_, &*steps_of_catalogue_);
    } else {
      RunProgram(*entry.program, board_);
    }
    if (!MadeProgress(cells_)) continue;
    catalogue_.MarkUse(entry.index, /*count_use=*/true);
    const std::string_view level = Trimmed(row.技巧级别);
    if (level == text::kLevelExpert) vars_.zc14 += 1;
    if (level == text::kLevelAdvanced) vars_.zc15 = 1;
    label_.assign(level).append(text::kLevelSuffix);
    observer_.ShowLabel(InfoLabel::kLevel, label_);
    label_ = TwoCharacterNumber(entry.position);
    label_.append(text::kPositionSuffix).append(row.技巧名);
    observer_.ShowLabel(InfoLabel::kChinese, label_);
    label_ = TwoCharacterNumber(entry.position);
    label_.append(text::kPositionSuffix).append(row.英文名);
    observer_.ShowLabel(InfoLabel::kEnglish, label_);
    Report(StepKind::kTechnique, row.程序名, entry.position, row.技巧名, row.英文名);
    return true;
  }
  return false;
}

SolveOutcome Driver::Finish(bool solved) {
  SolveOutcome out;
  out.solved = solved;
  out.level = DifficultyLevel(vars_);
  out.hardest = catalogue_.HardestUsed(catalogue_.SinglesName());
  if (solved) {
    out.grade = GradeText(out.level);
    out.placed = 81;
    const text::GradeText& g = text::kGrades[out.level >= 5 ? 4 : out.level == 4 ? 3 : out.level];
    observer_.ShowPanel(g.line1, g.line2, kPanelSolved);
    observer_.ShowLabel(InfoLabel::kGrade, out.grade);
    observer_.ShowLabel(InfoLabel::kHardest, out.hardest);
    observer_.ShowLabel(InfoLabel::kPlaced, "81");
    observer_.SetButtonEnabled(16, false);
  } else {
    out.contradiction = cells_.CountWhere(HasNoCandidate) > 0;
    if (!out.contradiction) {
      observer_.ShowPanel(text::kCannotFinish1, text::kCannotFinish2, kPanelUnfinished);
    } else {
      observer_.ShowPanel(text::kContradiction1, text::kContradiction2, kPanelUnfinished);
      // Each cell is painted once: the b7 mark stays until the next load or a program that
      // uses b7 clears it.
      cells_.Reopen();
      while (
          cells_.FirstMatch([](const CellRecord& r) { return HasNoCandidate(r) && r.b[7] != 1; })) {
        cells_.Mut()->b[7] = 1;
        observer_.MarkNoCandidates(cells_.Cur().a[0]);
      }
    }
    vars_.zc17 = cells_.CountWhere([](const CellRecord& r) { return r.c[0] > 0; });
    out.grade = text::kUnfinished;
    out.placed = vars_.zc17;
    observer_.ShowLabel(InfoLabel::kGrade, out.grade);
    observer_.ShowLabel(InfoLabel::kHardest, out.hardest);
    observer_.ShowLabel(InfoLabel::kPlaced, TwoCharacterNumber(vars_.zc17));
    observer_.SetButtonEnabled(16, true);
  }
  observer_.Repaint(cells_);
  for (int command : {5, 6, 8, 10, 15}) observer_.SetButtonEnabled(command, false);
  observer_.SetButtonEnabled(7, true);
  return out;
}

void Driver::ReportBase(StepKind kind, std::string_view program) {
  if (!steps_) return;
  // The base steps are named by the catalogue records that stand for them: the first record
  // (propagation) and the records of the two singles.
  int position = 0;
  std::string_view name, english;
  for (const CatalogueRow& r : catalogue_.rows()) {
    if (r.deleted) continue;
    const bool match = kind == StepKind::kPropagate ? r.序 == 1
                       : kind == StepKind::kFixup   ? false
                                                    : Trimmed(r.程序名) == program;
    if (match) {
      position = r.序;
      name = r.技巧名;
      english = r.英文名;
      break;
    }
  }
  Report(kind, program, position, name, english);
}

void Driver::Report(StepKind kind, std::string_view program, int position, std::string_view name,
                    std::string_view english) {
  if (!steps_) return;
  SolveStep step;
  step.kind = kind;
  if (kind == StepKind::kHiddenSingle) step.unit_type = cells_.Cur().b[7];
  step.program = program;
  step.position = position;
  step.name = Trimmed(name);
  step.english = Trimmed(english);
  for (int n = 1; n <= 81; ++n) {
    const CellRecord& r = cells_.Record(n);
    for (int d = 1; d <= 9; ++d) {
      if ((before_.candidates[n - 1] & (1u << d)) != 0 && r.a[d] != 0 && r.c[0] != d) {
        step.removed.emplace_back(r.a[0], d);
      }
    }
    if (before_.digits[n - 1] == 0 && r.c[0] != 0) step.placed.emplace_back(r.a[0], r.c[0]);
  }
  observer_.StepDone(step);
  // A fix-up shares its driver step with what follows; the next report starts from here.
  if (kind == StepKind::kFixup) before_.Take(cells_);
}

}  // namespace

int DifficultyLevel(const RunVariables& vars) { return vars.zc14 + vars.zc15 + 1; }

std::string_view GradeText(int level) {
  if (level <= 1) return text::kGrades[1].grade;
  if (level == 2) return text::kGrades[2].grade;
  if (level <= 4) return text::kGrades[3].grade;
  return text::kGrades[4].grade;
}

std::string TwoCharacterNumber(int n) {
  std::string s = std::to_string(n);
  if (s.size() < 2) s.insert(0, 2 - s.size(), ' ');
  return s;
}

std::vector<WalkEntry> CatalogueWalk(const TechniqueCatalogue& catalogue,
                                     const ProgramRegistry& registry) {
  // The record that find by position gives for each position the walk can reach (the first in
  // record order), gathered in one pass: the positions run on without a gap from 4, so they
  // cannot pass 4 + the number of records.
  const int reach = kFirstWalkPosition + catalogue.size();
  std::vector<int> at_position(reach + 1, -1);
  for (int i = 0; i < catalogue.size(); ++i) {
    const CatalogueRow& row = catalogue.row(i);
    if (row.deleted || row.序 < kFirstWalkPosition || row.序 > reach) continue;
    if (at_position[row.序] < 0) at_position[row.序] = i;
  }
  std::vector<WalkEntry> walk;
  for (int p = kFirstWalkPosition; p <= reach; ++p) {
    const int index = at_position[p];
    if (index < 0) break;  // a gap ends the walk
    const CatalogueRow& row = catalogue.row(index);
    if (row.关 != 1) continue;
    if (const ProgramEntry* program = registry.Find(row.程序名)) {
      walk.push_back({index, p, program});
    }
  }
  return walk;
}

CatalogueSteps CatalogueStepsOf(const TechniqueCatalogue& catalogue,
                                const ProgramRegistry& registry) {
  CatalogueSteps steps;
  for (int p = 1;; ++p) {
    const std::optional<int> index = catalogue.FindByPosition(p);
    if (!index) break;
    const CatalogueRow& row = catalogue.row(*index);
    CatalogueStep& step = steps.by_position.emplace_back();
    step.program = std::string(Trimmed(row.程序名));
    step.on = row.关 == 1;
    step.run = registry.Find(step.program);
    if (step.run == nullptr) step.run = BaseProgram(step.program);
  }
  return steps;
}

std::vector<int> UnregisteredEntries(const TechniqueCatalogue& catalogue,
                                     const ProgramRegistry& registry) {
  std::vector<int> out;
  for (int i = 0; i < catalogue.size(); ++i) {
    const CatalogueRow& row = catalogue.row(i);
    if (!row.deleted && row.序 >= kFirstWalkPosition && registry.Find(row.程序名) == nullptr) {
      out.push_back(i);
    }
  }
  return out;
}

SolveOutcome QuickSolve(Board& board, TechniqueCatalogue& catalogue,
                        const ProgramRegistry& registry, RunVariables& vars,
                        SolveObserver& observer, const std::vector<WalkEntry>* walk) {
  return Driver(board, catalogue, registry, vars, observer, walk).Run();
}

SolveOutcome SolveNewPuzzle(const PuzzleValues& puzzle, Board& board, TechniqueCatalogue& catalogue,
                            const ProgramRegistry& registry, SolveObserver& observer,
                            const std::vector<WalkEntry>* walk) {
  LoadPuzzle(board.cells, &puzzle);
  catalogue.ClearUseMarks();
  RunVariables vars;
  vars.zc16 = 1;
  return QuickSolve(board, catalogue, registry, vars, observer, walk);
}

}  // namespace shudu
