#ifndef SHUDU_ENGINE_TECHNIQUE_H_
#define SHUDU_ENGINE_TECHNIQUE_H_

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cell_table.h"

namespace shudu {

// A technique program: reads the board, removes candidates its pattern proves impossible and
// records each deduction as a finding (see finding.h). It returns nothing; the drivers learn
// from the cell table alone whether it made progress.
//
// What a program may assume: every placement is propagated, no single exists, f1 is empty on
// every cell. What it must leave: its scratch marks (b2 … b8, g1 … g5 it used) back at 0, no
// filtered view active (RecordOrder or an unfiltered unit-key view).
using TechniqueProgram = void (*)(Board&);

struct ProgramEntry {
  std::string_view name;  // exact program name, e.g. "程序14"
  TechniqueProgram run;
  // The program runs other catalogue entries itself (the last resort's nested solve): the
  // drivers hand it their catalogue in Board::catalogue.
  bool solves_on = false;
};

// One catalogue position as a program that solves on by itself walks it: the entry's program
// name (trimmed), its switch, and the program run by that name (null when none is built in).
struct CatalogueStep {
  std::string program;
  bool on = false;
  const ProgramEntry* run = nullptr;
};

// The catalogue of a driver by position: by_position[p - 1] is the first entry with position p,
// for p = 1, 2, … up to the first position that has no entry. Built by the solver from the very
// catalogue (order, switches) and registry the driver runs; it carries no use marks or counts,
// so nothing run through it can mark or count a use.
struct CatalogueSteps {
  std::vector<CatalogueStep> by_position;
};

// The base steps that the catalogue names by program: "程序12" (naked single) and "程序13"
// (hidden single) as technique programs; null for any other name.
const ProgramEntry* BaseProgram(std::string_view name);

// The programs known by name. Looking up a name that is not registered gives null.
class ProgramRegistry {
 public:
  explicit ProgramRegistry(std::span<const ProgramEntry> entries);
  const ProgramEntry* Find(std::string_view name) const;
  std::span<const ProgramEntry> entries() const { return entries_; }

 private:
  std::span<const ProgramEntry> entries_;
  // Entry index of each program number ("程序57" → 57), -1 where none is registered.
  std::array<int16_t, 1000> by_number_;
};

// Runs a program on the board. Debug builds check the contract on return: scratch marks the
// program set are cleared again, no filtered view is left active, and the cell table's unit
// index still describes its records (no unit key was written).
void RunProgram(const ProgramEntry& program, Board& board);

// The same with `steps` as the board's catalogue while the program runs (for a program that
// solves on by itself; others ignore it). The board's own catalogue pointer is put back after.
void RunProgram(const ProgramEntry& program, Board& board, const CatalogueSteps* steps);

// Whether the latest run made a finding: a cell with f1 set and b1 < 3.
bool MadeProgress(const CellTable& cells);

}  // namespace shudu

#endif  // SHUDU_ENGINE_TECHNIQUE_H_
