/*
 * Turns boards, solve outcomes and driver steps into the text the command prints: a tab-separated
 * line, a one-line JSON object or an explanation in words. The formatting functions keep nothing
 * between calls, while the two recorders gather one entry per reported step until they are reset
 * for the next puzzle. All JSON passes through one dump helper, and the ordered type keeps the
 * keys in the order written here. No closing newline is added, so the caller has to write it.
 */
#include "cli/cli_output.h"

#include <utility>
#include <vector>

#include "solver/solver_texts.h"

namespace shudu::cli {

namespace {

using json = nlohmann::ordered_json;

std::string Dump(const json& j) {
  // Catalogue texts come from a file; a byte that is no UTF-8 must not end the run.
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

json Pairs(const std::vector<std::pair<int, int>>& pairs) {
  // Starts as an array so that an empty list prints as [] and not as null; cell 48 with digit 1
  // becomes [48,1].
  json out = json::array();
  for (auto [code, d] : pairs) out.push_back({code, d});
  return out;
}

std::string Candidates(const CellRecord& r) {
  std::string s;
  // A placed cell gives an empty string instead of being skipped, so the callers' lists keep 81
  // entries and entry n - 1 belongs to cell n.
  if (r.c[0] != 0) return s;
  for (int d = 1; d <= 9; ++d) {
    if (r.a[d] == 0) s.push_back(static_cast<char>('0' + d));
  }
  return s;
}

}  // namespace

std::string BoardText(const CellTable& cells) {
  std::string s(81, '.');
  for (int n = 1; n <= 81; ++n) {
    const int d = cells.Record(n).c[0];
    // Cells count from 1 and characters from 0, so cell 81 lands at index 80; a value outside 1 to
    // 9 leaves the dot.
    if (d >= 1 && d <= 9) s[n - 1] = static_cast<char>('0' + d);
  }
  return s;
}

std::string EscapeTsv(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string FormatTsv(const InputBoard& input, const SolveOutcome& outcome,
                      const CellTable& cells) {
  std::string line = input.text;
  line.append("\t").append(BoardText(cells));
  line.append("\t").append(EscapeTsv(outcome.grade));
  line.append("\t").append(std::to_string(outcome.level));
  line.append("\t").append(std::to_string(outcome.placed));
  line.append("\t").append(EscapeTsv(outcome.hardest));
  return line;
}

std::string FormatJson(const InputBoard& input, const SolveOutcome& outcome, const CellTable& cells,
                       int solutions, const json* steps) {
  json candidates = json::array();
  for (int n = 1; n <= 81; ++n) candidates.push_back(Candidates(cells.Record(n)));
  json j = {
      {"puzzle", input.text},
      {"board", BoardText(cells)},
      {"grade", outcome.grade},
      {"level", outcome.level},
      {"placed", outcome.placed},
      {"hardest", outcome.hardest},
      {"candidates", std::move(candidates)},
      {"solved", outcome.solved},
      {"contradiction", outcome.contradiction},
      {"solutions", solutions},
  };
  // Without steps the key is absent, not null.
  if (steps != nullptr) j["steps"] = *steps;
  return Dump(j);
}

std::string_view StepKindName(StepKind kind) {
  switch (kind) {
    case StepKind::kPropagate:
      return "propagate";
    case StepKind::kNakedSingle:
      return "naked_single";
    case StepKind::kHiddenSingle:
      return "hidden_single";
    case StepKind::kTechnique:
      return "technique";
    case StepKind::kFixup:
      return "fixup";
  }
  // Reached when the value matches none of the cases above, since each of them returns.
  return "";
}

void StepRecorder::StepDone(const SolveStep& step) {
  // A list made up of pairs with string keys becomes an object, which is then added as one element
  // of the array.
  steps_.push_back({
      {"kind", StepKindName(step.kind)},
      {"program", step.program},
      {"position", step.position},
      {"name", step.name},
      {"english", step.english},
      {"removed", Pairs(step.removed)},
      {"placed", Pairs(step.placed)},
  });
}

// Draws on two sources: the marks found in `after`, read per slot and per cell, and the difference
// between `before` and `after`, which gives the digits lost. `before` must therefore be a copy
// taken ahead of the run.
std::string FormatFindings(const InputBoard& input, std::string_view program,
                           const CellTable& before, const CellTable& after) {
  json slots = json::array();
  for (int k = 1; k <= 9; ++k) {
    json removed = json::array();
    for (int n = 1; n <= 81; ++n) {
      const CellRecord& r = after.Record(n);
      for (char c : r.f[k].view()) removed.push_back({r.a[0], c - '0'});
    }
    // With slots 1 and 3 filled and 2 empty, only slot 1 is listed here; the marks of slot 3 still
    // appear under their cells.
    if (removed.empty()) break;  // the screens stop at the first empty slot too
    slots.push_back({{"slot", k}, {"removed", std::move(removed)}});
  }
  json cells = json::array();
  std::vector<std::pair<int, int>> all_removed;
  for (int n = 1; n <= 81; ++n) {
    const CellRecord& x = before.Record(n);
    const CellRecord& r = after.Record(n);
    json f = json::object(), d = json::object(), e = json::object();
    for (int k = 1; k <= 9; ++k) {
      if (!r.f[k].empty()) f[std::to_string(k)] = r.f[k].str();
      if (!r.e[k].empty()) e[std::to_string(k)] = r.e[k].str();
    }
    for (int digit = 1; digit <= 9; ++digit) {
      // A digit counts as removed only if it was open before and is closed after, so what the
      // propagation struck earlier is not credited to the program.
      if (x.a[digit] == 0 && r.a[digit] != 0) {
        d[std::to_string(digit)] = r.d[digit].str();
        all_removed.emplace_back(r.a[0], digit);
      }
    }
    if (f.empty() && e.empty() && d.empty()) continue;
    cells.push_back(
        {{"cell", r.a[0]}, {"f", std::move(f)}, {"d", std::move(d)}, {"e", std::move(e)}});
  }
  json candidates = json::array();
  for (int n = 1; n <= 81; ++n) candidates.push_back(Candidates(after.Record(n)));
  return Dump({
      {"input", input.text},
      {"program", program},
      {"removed", Pairs(all_removed)},
      {"slots", std::move(slots)},
      {"cells", std::move(cells)},
      {"candidates", std::move(candidates)},
  });
}

std::string CellName(int code) {
  return "r" + std::to_string(code / 10) + "c" + std::to_string(code % 10);
}

namespace {

// "r4c8 r4c9 −1, r5c5 −7" for what a step removed, grouped by digit; "r5c5 =5" for a placement.
std::string Changes(const SolveStep& step) {
  std::string out;
  auto separate = [&] {
    if (!out.empty()) out += ", ";
  };
  for (auto [code, d] : step.placed) {
    separate();
    out += CellName(code) + " =" + std::to_string(d);
  }
  // Going digit by digit puts the cells that lose the same digit into one group, whatever their
  // order in the step: (48,1), (55,7), (49,1) still gives two groups, the first with r4c8 and
  // r4c9.
  for (int d = 1; d <= 9; ++d) {
    bool any = false;
    for (auto [code, digit] : step.removed) {
      if (digit != d) continue;
      // Only the first cell of a group asks for the comma; the later ones follow after a space.
      if (!any) separate();
      out += (any ? " " : "") + CellName(code);
      any = true;
    }
    if (any) out += " −" + std::to_string(d);
  }
  return out.empty() ? "nothing changed" : out;
}

// The text after the catalogue number in a "2。Hidden Single Box"-like label.
std::string_view AfterNumber(std::string_view label) {
  // The suffix is skipped by its length in bytes, not as one character; a label without it is
  // returned whole.
  const size_t at = label.find(solver_text::kPositionSuffix);
  return at == std::string_view::npos ? label
                                      : label.substr(at + solver_text::kPositionSuffix.size());
}

}  // namespace

void ExplainRecorder::StepDone(const SolveStep& step) {
  std::string line;
  // A hidden single takes its name from the unit type, which indexes the label tables. The range
  // test keeps that index within 1 to 3; with another unit type the step gets the general form of
  // position, name and English name.
  if (step.kind == StepKind::kFixup) {
    line = "fix-up";
  } else if (step.kind == StepKind::kHiddenSingle && step.unit_type >= 1 && step.unit_type <= 3) {
    line = std::string(solver_text::kHiddenSingleLabel[step.unit_type]) + " / " +
           std::string(AfterNumber(solver_text::kHiddenSingleEnglish[step.unit_type]));
  } else {
    line = std::to_string(step.position) + std::string(solver_text::kPositionSuffix) +
           std::string(step.name) + " / " + std::string(step.english);
  }
  AddLine(line + ": " + Changes(step));
}

// Replaces the whole text, so nothing of the previous puzzle is left.
void ExplainRecorder::Start(std::string first_line) { text_ = std::move(first_line); }

// The line break goes in front of the line, so the text does not end in one after the last line.
void ExplainRecorder::AddLine(std::string_view line) { text_.append("\n  ").append(line); }

std::string GivensLine(std::string_view name, std::string_view english, int givens, int removed) {
  return "1" + std::string(solver_text::kPositionSuffix) + std::string(name) + " / " +
         std::string(english) + ": the " + std::to_string(givens) + " givens remove " +
         std::to_string(removed) + " candidates";
}

std::string OutcomeLine(const SolveOutcome& outcome) {
  return outcome.grade + " (level " + std::to_string(outcome.level) + "), " +
         std::to_string(outcome.placed) + " placed, hardest " + outcome.hardest;
}

}  // namespace shudu::cli
