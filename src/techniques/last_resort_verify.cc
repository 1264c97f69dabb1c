// The check of the last resort's elimination (程序57): the nested solve with the driver's own
// catalogue (Board::catalogue) on a copy of the board, and the shortcuts that tell its answer
// without running it (see last_resort.cc).
#include <cassert>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base_programs.h"
#include "engine/board_bits.h"
#include "engine/skip_memo.h"
#include "engine/technique.h"
#include "techniques/completion_search.h"
#include "techniques/last_resort.h"

namespace shudu::last_resort {
namespace {

constexpr std::string_view kSelf = "程序57";

// One walk of the catalogue from position 2 (the singles come first) to the first entry that
// makes progress; true when it made progress without a contradiction. Switched-off entries and
// this program itself are passed over. `taken` counts the entries run, the last one included.
bool RunCatalogue(Board& board, int& taken) {
  if (board.catalogue == nullptr) return false;
  CellTable& cells = board.cells;
  const std::vector<CatalogueStep>& steps = board.catalogue->by_position;
  // A program that finds nothing leaves the candidates as they are: one reading serves the walk.
  const BoardBits bits(cells);
  for (size_t p = 2; p <= steps.size(); ++p) {
    const CatalogueStep& step = steps[p - 1];
    if (!step.on || step.program == kSelf || step.run == nullptr) continue;
    board.walk_bits = &bits;
    ++taken;
    RunProgram(*step.run, board);
    cells.Reopen();
    if (!MadeProgress(cells)) continue;
    return cells.CountWhere([](const CellRecord& r) { return r.c[0] == 0 && r.b[0] == 9; }) == 0;
  }
  return false;
}

// Whether the nested solve walks the naked and the hidden single (the base programs) before
// any other entry.
bool SinglesComeFirst(const Board& board) {
  if (board.catalogue == nullptr) return false;
  int taken = 0;
  bool naked = false, hidden = false;
  for (size_t p = 2; p <= board.catalogue->by_position.size() && taken < 2; ++p) {
    const CatalogueStep& step = board.catalogue->by_position[p - 1];
    if (!step.on || step.program == kSelf || step.run == nullptr) continue;
    ++taken;
    for (const auto& [name, seen] : {std::pair<std::string_view, bool*>{"程序12", &naked},
                                     std::pair<std::string_view, bool*>{"程序13", &hidden}}) {
      const ProgramEntry* base = BaseProgram(name);
      if (step.program == name && base != nullptr && step.run->run == base->run) *seen = true;
    }
  }
  return naked && hidden;
}

// Whether the nested solve would place only singles until the board is full, and so fill it:
// it walks the singles first, so it places singles as long as some are left, and singles
// alone fill the board (see completion_search.h).
bool FillsBySingles(const Board& board) {
  return SinglesComeFirst(board) && SinglesFill(board.cells);
}

// The nested solve on a copy of the board: true when the copy fills. After a contradiction,
// or when the catalogue runs out first, false.
bool SolvesOn(const Board& board) {
  // One copy per thread, reused: the cell table is large, and a solve calls this often.
  thread_local Board copy;
  copy.cells = board.cells;
  copy.catalogue = board.catalogue;
  // The solve's programs start from what the driver's solve remembers of its fruitless runs:
  // the entries are keyed by the digit layouts (the unit contents) they hold for, so they
  // serve the copy as they serve the board. The solve remembers on a copy of the memo, which
  // leaves the driver's as it was (it walks on from the board as the program leaves it).
  thread_local SkipMemo memo;
  copy.skip_memo = nullptr;
  if (board.skip_memo != nullptr) {
    memo = *board.skip_memo;
    copy.skip_memo = &memo;
  }
  CellTable& cells = copy.cells;
  const auto to_propagate = [](const CellRecord& r) { return r.c[0] > 0 && r.b[1] == 1; };
  // Once singles alone fill the board from where a technique step left it, the solve fills
  // it: it walks the singles first (see completion_search.h). The solve is given up there
  // with its answer; Debug builds solve on to the end and check that answer.
  const bool singles_first = SinglesComeFirst(board);
  bool known_to_fill = false;
  const auto stuck = [&known_to_fill] {
    assert(!known_to_fill && "a board that singles fill was not filled by the nested solve");
    return false;
  };
  for (;;) {
    // One pass over the cells: whether one is empty, f1 cleared on each, and the first placed
    // cell still to propagate. The table is left as the searches in record order leave it.
    bool any_empty = false;
    int first = 0;
    for (int n = 1; n <= 81; ++n) {
      CellRecord& r = cells.Record(n);
      any_empty |= r.c[0] == 0;
      r.f[1].Clear();
      if (first == 0 && to_propagate(r)) first = n;
    }
    if (!any_empty) return true;
    cells.Reopen();
    if (cells.FirstMatchAt(to_propagate, first)) {
      CellRecord* placed = cells.Mut();
      Propagate(cells);
      placed->b[1] = 3;
      continue;
    }
    int taken = 0;
    if (!RunCatalogue(copy, taken)) return stuck();
    // The first two entries taken are the singles; what they place leaves the answer of the
    // singles as it was.
    if (singles_first && taken > 2 && !known_to_fill && SinglesFill(cells)) {
      known_to_fill = true;
#ifdef NDEBUG
      return true;
#endif
    }
  }
}

}  // namespace

// Whether the elimination stays: some valid grid is left within the candidates, and the
// nested solve with the driver's catalogue, run on a copy of the board, fills it.
bool EliminationVerified(const Board& board) {
  if (!HasCompletion(board.cells)) {
    // Debug builds check the reason for skipping the solve: it would not fill the board.
    assert(!SolvesOn(board) && "a nested solve filled a board without a valid completion");
    return false;
  }
  if (FillsBySingles(board)) {
    // Debug builds check the reason for skipping the solve: it fills the board.
    assert(SolvesOn(board) && "a board that singles fill was not filled by the nested solve");
    return true;
  }
  return SolvesOn(board);
}

}  // namespace shudu::last_resort
