#ifndef SHUDU_ENGINE_CELL_RECORD_H_
#define SHUDU_ENGINE_CELL_RECORD_H_

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "engine/fixed_text.h"

namespace shudu {

// The numeric fields of a cell record. Unit totals, the scratch matrix and the cell table share
// them, so that a totals row is read with the same names as the cells it sums.
//
// Arrays are indexed like the field names: a[0] is a0, a[d] is a<d>, b[k] is b<k>, c[k] is c<k>,
// g[k] is g<k> (g[0] is unused).
struct NumericFields {
  int a[10] = {};  // a0 = CellCode; a1..a9 = candidate flags (0 = still possible, 1 = eliminated)
  int b[9] = {};   // b0 = eliminated digits; b1 = step state; b2..b8 = scratch marks
  int c[6] = {};   // c0 = placed digit; c1 box, c2 row, c3 column; c4 main, c5 anti diagonal
  int g[6] = {};   // g1..g5 = further scratch marks
};

inline constexpr int kNumericFieldCount = 31;
static_assert(sizeof(NumericFields) == kNumericFieldCount * sizeof(int) &&
                  offsetof(NumericFields, g) == 25 * sizeof(int),
              "the numeric fields must form one run of ints");

// Widths of the text fields. A PatternList is two characters per cell, so 162 characters hold a
// list of every cell of the board; slot fields hold at most one character per digit, with room
// for programs that append the same digit again.
inline constexpr int kPatternWidth = 162;
inline constexpr int kSlotWidth = 18;
using PatternText = FixedText<kPatternWidth>;
using SlotText = FixedText<kSlotWidth>;

// One record of the cell table (see cell_table.h for the numbering conventions). The fields most
// walks read come first, each record on its own cache lines: the numeric fields, then the slot
// fields (f1 is read and cleared on every cell each solving step), the long pattern lists last.
struct alignas(64) CellRecord : NumericFields {
  SlotText f[10];     // f[1..9]: FindingSlot k, the digits removed from (or placed in) this cell
  SlotText e[10];     // e[1..9]: FindingSlot k, the pattern digits on the pattern's cells
  PatternText d[10];  // d[1..9]: PatternList that justified the latest elimination of digit d
};

// Names a numeric field, so that tables can be ordered and totalled by any of them.
enum class FieldGroup : uint8_t { kA, kB, kC, kG };
struct Field {
  FieldGroup group;
  uint8_t index;
  friend constexpr bool operator==(Field x, Field y) {
    return x.group == y.group && x.index == y.index;
  }
};
constexpr Field A(int i) { return {FieldGroup::kA, static_cast<uint8_t>(i)}; }
constexpr Field B(int i) { return {FieldGroup::kB, static_cast<uint8_t>(i)}; }
constexpr Field C(int i) { return {FieldGroup::kC, static_cast<uint8_t>(i)}; }
constexpr Field G(int i) { return {FieldGroup::kG, static_cast<uint8_t>(i)}; }

inline int& FieldRef(NumericFields& r, Field f) {
  switch (f.group) {
    case FieldGroup::kA:
      return r.a[f.index];
    case FieldGroup::kB:
      return r.b[f.index];
    case FieldGroup::kC:
      return r.c[f.index];
    case FieldGroup::kG:
      return r.g[f.index];
  }
  assert(false);
  return r.a[0];
}
inline int FieldValue(const NumericFields& r, Field f) {
  return FieldRef(const_cast<NumericFields&>(r), f);
}

}  // namespace shudu

#endif  // SHUDU_ENGINE_CELL_RECORD_H_
