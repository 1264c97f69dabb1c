#include "engine/technique.h"

#include <cassert>
#include <utility>

#include "engine/base_programs.h"
#include "engine/skip_memo.h"

namespace shudu {

namespace {

constexpr std::string_view kProgramWord = "程序";

// The number of a name "程序" followed by one to three digits without a leading 0, else -1: a
// name has at most one such spelling, so two names with the same number are the same name.
int ProgramNumber(std::string_view name) {
  if (!name.starts_with(kProgramWord)) return -1;
  name.remove_prefix(kProgramWord.size());
  if (name.empty() || name.size() > 3 || name[0] == '0') return -1;
  int n = 0;
  for (char c : name) {
    if (c < '0' || c > '9') return -1;
    n = 10 * n + (c - '0');
  }
  return n;
}

}  // namespace

ProgramRegistry::ProgramRegistry(std::span<const ProgramEntry> entries) : entries_(entries) {
  by_number_.fill(-1);
  // Walked backwards, so that the first entry of a name is the one kept.
  for (int i = static_cast<int>(entries_.size()) - 1; i >= 0; --i) {
    const int n = ProgramNumber(entries_[i].name);
    if (n >= 0) by_number_[n] = static_cast<int16_t>(i);
  }
}

const ProgramEntry* ProgramRegistry::Find(std::string_view name) const {
  // Trailing blanks are not part of a name (texts compare with trailing blanks ignored).
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  // A program name is found by its number: only the entry of that number can have that name.
  const int n = ProgramNumber(name);
  if (n >= 0) {
    const int i = by_number_[n];
    return i >= 0 ? &entries_[i] : nullptr;
  }
  for (const ProgramEntry& e : entries_) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

namespace {

// A scratch mark may stay as it was before the run (the hidden single's b6/b7) or be 0.
[[maybe_unused]] bool ScratchMarksRestored(const CellTable& before, const CellTable& after) {
  for (int n = 1; n <= 81; ++n) {
    const CellRecord& x = before.Record(n);
    const CellRecord& y = after.Record(n);
    for (int i = 2; i <= 8; ++i) {
      if (y.b[i] != 0 && y.b[i] != x.b[i]) return false;
    }
    for (int i = 1; i <= 5; ++i) {
      if (y.g[i] != 0 && y.g[i] != x.g[i]) return false;
    }
  }
  return true;
}

}  // namespace

void RunProgram(const ProgramEntry& program, Board& board) {
#ifndef NDEBUG
  const CellTable before = board.cells;
  const ScratchMatrix matrix_before = board.matrix;
  const uint64_t skipping_before = board.skip_memo ? board.skip_memo->skipping_runs : 0;
  const uint64_t passed_before = board.passed_over;
#endif
  // The driver's bits are this run's; what the program runs itself reads its own.
  board.start_bits = std::exchange(board.walk_bits, nullptr);
  program.run(board);
  board.start_bits = nullptr;
#ifndef NDEBUG
  assert(!board.cells.filtered() && "a program returned with a filtered view");
  assert(ScratchMarksRestored(before, board.cells) && "a program left scratch marks set");
  assert(board.cells.UnitIndexHolds() && "a program changed a unit key of the cell table");
  // A run that passed something over (itself or a program it ran) leaves the table as the
  // full run does: the full run on a copy of the board as it was, without the memo.
  const bool skipped =
      board.skip_memo != nullptr && board.skip_memo->skipping_runs != skipping_before;
  const bool passed = board.passed_over != passed_before;
  if (skipped || passed) {
    Board full;
    full.cells = before;
    full.matrix = matrix_before;
    full.catalogue = board.catalogue;
    full.shortcuts = false;
    program.run(full);
    assert(SameCellFields(full.cells, board.cells) &&
           "passing fruitless digits over, or a quick test, changed a run");
  }
#endif
}

void RunProgram(const ProgramEntry& program, Board& board, const CatalogueSteps* steps) {
  const CatalogueSteps* kept = board.catalogue;
  board.catalogue = steps;
  RunProgram(program, board);
  board.catalogue = kept;
}

namespace {

void NakedSingleProgram(Board& board) { NakedSingle(board.cells); }
// Run as a program, the hidden single keeps no unit marks on the placed cell: they tell the
// teaching screen what the drivers' own step placed, and a program leaves no marks behind.
void HiddenSingleProgram(Board& board) {
  if (!HiddenSingle(board.cells)) return;
  CellRecord& placed = *board.cells.Mut();
  placed.b[6] = placed.b[7] = 0;
}

constexpr ProgramEntry kBasePrograms[] = {
    {"程序12", &NakedSingleProgram},
    {"程序13", &HiddenSingleProgram},
};

}  // namespace

const ProgramEntry* BaseProgram(std::string_view name) {
  for (const ProgramEntry& e : kBasePrograms) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

bool MadeProgress(const CellTable& cells) {
  // f1 first: it is empty on nearly every cell after a run that found nothing, so b1 is read
  // only where it is set.
  for (int n = 1; n <= 81; ++n) {
    const CellRecord& r = cells.Record(n);
    if (!r.f[1].empty() && r.b[1] < 3) return true;
  }
  return false;
}

}  // namespace shudu
