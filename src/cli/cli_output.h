#ifndef SHUDU_CLI_CLI_OUTPUT_H_
#define SHUDU_CLI_CLI_OUTPUT_H_

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "cli/puzzle_input.h"
#include "engine/cell_table.h"
#include "solver/quick_solve.h"
#include "solver/solve_observer.h"

namespace shudu::cli {

// The board as 81 characters, '.' for a cell without a digit.
std::string BoardText(const CellTable& cells);

// The tab-separated line of a solved puzzle (no newline).
// A text for one column of tab-separated output: backslash, tab, line feed and carriage return
// written as \\, \t, \n and \r, so that a catalogue text cannot split a line or a column.
std::string EscapeTsv(std::string_view text);

std::string FormatTsv(const InputBoard& input, const SolveOutcome& outcome, const CellTable& cells);

// The JSON object of a solved puzzle (one line, no newline) with the number of solutions of its
// givens (0, 1, or 2 for two or more); `steps` is added when not null.
std::string FormatJson(const InputBoard& input, const SolveOutcome& outcome, const CellTable& cells,
                       int solutions, const nlohmann::ordered_json* steps);

// A cell in r1c1 notation ("r4c8" for CellCode 48).
std::string CellName(int code);

// Keeps the driver's steps as the lines of --explain: the catalogue position, the Chinese and
// English name as the teaching screen shows them, then the cells and digits placed or removed,
// e.g. "4。区块摒除法 / Locked Candidates: r4c8 r4c9 −1".
class ExplainRecorder : public SolveObserver {
 public:
  bool WantsSteps() const override { return true; }
  void StepDone(const SolveStep& step) override;
  // Starts the text of the next puzzle with `first_line`.
  void Start(std::string first_line);
  void AddLine(std::string_view line);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// The line that stands for the propagation of all givens at once: the name of catalogue
// position 1 and how many candidates the givens remove.
std::string GivensLine(std::string_view name, std::string_view english, int givens, int removed);

// The closing line of an explanation: grade, level, placed cells and hardest technique.
std::string OutcomeLine(const SolveOutcome& outcome);

// Keeps the driver's steps as JSON entries.
class StepRecorder : public SolveObserver {
 public:
  bool WantsSteps() const override { return true; }
  void StepDone(const SolveStep& step) override;
  const nlohmann::ordered_json& steps() const { return steps_; }
  void Clear() { steps_ = nlohmann::ordered_json::array(); }

 private:
  nlohmann::ordered_json steps_ = nlohmann::ordered_json::array();
};

std::string_view StepKindName(StepKind kind);

// The findings of one program run (one line of JSON): per slot the removed (cell, digit)
// pairs, per changed or pattern cell its f<k>, d<d> (of the digits it lost) and e<k> fields.
std::string FormatFindings(const InputBoard& input, std::string_view program,
                           const CellTable& before, const CellTable& after);

}  // namespace shudu::cli

#endif  // SHUDU_CLI_CLI_OUTPUT_H_
