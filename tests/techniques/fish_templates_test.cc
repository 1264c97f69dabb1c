// The fish programs reason about one digit alone. On random boards where only one digit is
// restricted, a removal is sound exactly when no template of that digit (nine cells, one in
// each row, column and box, all still allowing it) uses the cell; the templates come from a
// small enumeration of their own.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "engine/technique.h"
#include "support/boards.h"
#include "techniques/registry.h"

namespace shudu {
namespace {

using Mask = std::array<bool, 81>;  // cell n (0-based, row-major) allows the digit

// Marks in `used` every cell that some template of `mask` contains.
void MarkTemplateCells(const Mask& mask, int row, int columns, int boxes, std::array<int, 9>& pick,
                       Mask& used) {
  if (row == 9) {
    for (int r = 0; r < 9; ++r) used[r * 9 + pick[r]] = true;
    return;
  }
  for (int c = 0; c < 9; ++c) {
    const int box = row / 3 * 3 + c / 3;
    if (!mask[row * 9 + c] || (columns >> c & 1) || (boxes >> box & 1)) continue;
    pick[row] = c;
    MarkTemplateCells(mask, row + 1, columns | 1 << c, boxes | 1 << box, pick, used);
  }
}

// A random mask of the given density that holds at least one template.
Mask RandomMask(std::mt19937& random, int percent) {
  Mask mask{};
  for (bool& cell : mask) cell = static_cast<int>(random() % 100) < percent;
  for (;;) {
    int columns = 0;
    int boxes = 0;
    std::array<int, 9> pick{};
    bool placed = true;
    for (int r = 0; r < 9 && placed; ++r) {
      std::vector<int> free;
      for (int c = 0; c < 9; ++c) {
        if (!(columns >> c & 1) && !(boxes >> (r / 3 * 3 + c / 3) & 1)) free.push_back(c);
      }
      if (free.empty()) placed = false;
      if (!placed) break;
      pick[r] = free[random() % free.size()];
      columns |= 1 << pick[r];
      boxes |= 1 << (r / 3 * 3 + pick[r] / 3);
    }
    if (!placed) continue;
    for (int r = 0; r < 9; ++r) mask[r * 9 + pick[r]] = true;
    return mask;
  }
}

TEST(FishTemplates, NoFishRemovesACellThatATemplateUses) {
  const ProgramRegistry registry(AllPrograms());
  const char* const kSingleDigitPrograms[] = {"程序17", "程序18", "程序24", "程序53", "程序71",
                                              "程序72", "程序74", "程序75", "程序76", "程序77",
                                              "程序78", "程序79", "程序82"};
  std::mt19937 random(20);
  for (int trial = 0; trial < 3000; ++trial) {
    const Mask mask = RandomMask(random, 15 + static_cast<int>(random() % 36));
    Mask used{};
    std::array<int, 9> pick{};
    MarkTemplateCells(mask, 0, 0, 0, pick, used);
    const int d = 1 + static_cast<int>(random() % 9);
    std::string grid;
    for (int n = 0; n < 81; ++n) {
      std::string token = "123456789";
      if (!mask[n]) token.erase(d - 1, 1);
      grid += token + " ";
    }
    const Board before = testing::BoardFromCandidates(grid);
    for (const char* name : kSingleDigitPrograms) {
      const ProgramEntry* program = registry.Find(name);
      if (program == nullptr) continue;
      Board board = before;
      RunProgram(*program, board);
      for (auto [code, digit] : testing::Removals(before.cells, board.cells)) {
        EXPECT_FALSE(used[RecordOfCode(code) - 1])
            << name << " removed " << digit << " from " << code << ", which a template uses, on\n"
            << testing::CandidatesGrid(before.cells);
      }
    }
  }
}

}  // namespace
}  // namespace shudu
