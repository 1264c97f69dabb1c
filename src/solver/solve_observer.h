#ifndef SHUDU_SOLVER_SOLVE_OBSERVER_H_
#define SHUDU_SOLVER_SOLVE_OBSERVER_H_

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/cell_table.h"

namespace shudu {

// A colour of the message panel's lines, as the board screen paints it.
struct PanelColour {
  uint8_t r = 0, g = 0, b = 0;
  friend constexpr bool operator==(PanelColour x, PanelColour y) {
    return x.r == y.r && x.g == y.g && x.b == y.b;
  }
};
inline constexpr PanelColour kPanelWorking{0, 0, 255};       // blue: the solve is running
inline constexpr PanelColour kPanelSolved{255, 0, 128};      // the grade of a finished solve
inline constexpr PanelColour kPanelUnfinished{128, 0, 128};  // purple: cannot finish

// The information labels of the board screen that a solve writes, by their label number.
enum class InfoLabel : int {
  kPlaced = 30,    // Label30: placed count, two characters right-aligned
  kGrade = 50,     // Label50: grade text
  kHardest = 70,   // Label70: hardest technique
  kLevel = 100,    // Label100: level of the last technique, followed by "："
  kChinese = 101,  // Label101: position and Chinese name of the last technique
  kEnglish = 6,    // Label6: position and English name of the last technique
};

// What one driver step did, for callers that show or record the steps.
enum class StepKind { kPropagate, kNakedSingle, kHiddenSingle, kTechnique, kFixup };

struct SolveStep {
  StepKind kind = StepKind::kPropagate;
  std::string_view program;  // "程序11" … for the base steps, the catalogue's 程序名 otherwise
  int position = 0;          // catalogue position of the record that names the step
  std::string_view name;     // its 技巧名 and 英文名 (empty for the fix-up)
  std::string_view english;
  int unit_type = 0;  // hidden single: the UnitType of the unit that forced it
  std::vector<std::pair<int, int>> removed;  // (cell code, digit) in record order
  std::vector<std::pair<int, int>> placed;
};

// Everything a quick solve shows, in the order it shows it. The defaults ignore it all, so a
// caller overrides only what it draws. The board screen maps each call to its controls; the
// command line ignores them or records the steps.
class SolveObserver {
 public:
  virtual ~SolveObserver() = default;

  // The message panel (Form2) shows these two lines in this colour.
  virtual void ShowPanel(std::string_view /*line1*/, std::string_view /*line2*/,
                         PanelColour /*colour*/) {}
  // An information label gets this caption.
  virtual void ShowLabel(InfoLabel /*label*/, std::string_view /*text*/) {}
  // A single placed `digit` in the cell: its label shows it, opaque on white.
  virtual void ShowPlacedDigit(int /*code*/, int /*digit*/) {}
  // An empty cell without candidates after a failed solve: opaque yellow background.
  virtual void MarkNoCandidates(int /*code*/) {}
  // The final repaint: candidates of empty cells in blue on white (blank when eliminated),
  // placed digits in black, opaque.
  virtual void Repaint(const CellTable& /*cells*/) {}
  // Button Command<number> becomes enabled or disabled.
  virtual void SetButtonEnabled(int /*command*/, bool /*enabled*/) {}

  // Steps are reported only to observers that ask for them (it costs a comparison per step).
  virtual bool WantsSteps() const { return false; }
  virtual void StepDone(const SolveStep& /*step*/) {}
};

}  // namespace shudu

#endif  // SHUDU_SOLVER_SOLVE_OBSERVER_H_
