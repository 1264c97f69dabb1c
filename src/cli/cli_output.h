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
std::string FormatTsv(const InputBoard& input, const SolveOutcome& outcome, const CellTable& cells);

// The JSON object of a solved puzzle (one line, no newline); `steps` is added when not null.
std::string FormatJson(const InputBoard& input, const SolveOutcome& outcome, const CellTable& cells,
                       const nlohmann::ordered_json* steps);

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
