#ifndef SHUDU_ENGINE_UNIT_GEOMETRY_H_
#define SHUDU_ENGINE_UNIT_GEOMETRY_H_

#include <array>
#include <cstdint>

namespace shudu {

// The unit keys that every load writes (box c1, row c2, column c3 of record n, as in
// cell_table.h) never change until the next load, so the orders that the table operations build
// on them are the same for every board: they are worked out here once, at compile time, and a
// loaded cell table takes them instead of sorting. Records and positions are 0-based here.
struct UnitGeometry {
  // unit_of[t][r]: unit number (1 … 9) of type t (1 box, 2 row, 3 column) of record r.
  std::array<std::array<uint8_t, 81>, 4> unit_of{};
  // records[t][u][i]: the i-th record, in record order, of unit u of type t.
  std::array<std::array<std::array<uint8_t, 9>, 10>, 4> records{};
  // The ordered view on key c<t> without filter (view 0 is record order): the record at each
  // position, the position of each record, and per key value the run [begin, end) of positions
  // (end 0 for a value no record has), as the view's counting sort leaves them.
  std::array<std::array<uint8_t, 81>, 4> order{};
  std::array<std::array<uint8_t, 81>, 4> position{};
  std::array<std::array<uint8_t, 16>, 4> begin{};
  std::array<std::array<uint8_t, 16>, 4> end{};
  // listed[v][t][u]: the positions in view v of the nine cells of unit u of type t, ascending.
  std::array<std::array<std::array<std::array<uint8_t, 9>, 10>, 4>, 4> listed{};
};

constexpr UnitGeometry MakeUnitGeometry() {
  UnitGeometry g;
  for (int r = 0; r < 81; ++r) {
    const int row = r / 9 + 1;
    const int column = r % 9 + 1;
    g.unit_of[1][r] = static_cast<uint8_t>(3 * ((row - 1) / 3) + (column - 1) / 3 + 1);
    g.unit_of[2][r] = static_cast<uint8_t>(row);
    g.unit_of[3][r] = static_cast<uint8_t>(column);
  }
  for (int t = 1; t <= 3; ++t) {
    std::array<int, 10> count{};
    for (int r = 0; r < 81; ++r) {
      const int u = g.unit_of[t][r];
      g.records[t][u][count[u]++] = static_cast<uint8_t>(r);
    }
  }
  for (int r = 0; r < 81; ++r) {
    g.order[0][r] = static_cast<uint8_t>(r);
    g.position[0][r] = static_cast<uint8_t>(r);
  }
  for (int v = 1; v <= 3; ++v) {
    int p = 0;
    for (int u = 1; u <= 9; ++u) {
      for (int i = 0; i < 9; ++i) {
        g.order[v][p] = g.records[v][u][i];
        g.position[v][g.records[v][u][i]] = static_cast<uint8_t>(p);
        ++p;
      }
    }
    for (int key = 0; key < 16; ++key) {
      const bool present = key >= 1 && key <= 9;
      g.begin[v][key] = static_cast<uint8_t>(key == 0 ? 0 : present ? 9 * (key - 1) : 81);
      g.end[v][key] = static_cast<uint8_t>(present ? 9 * key : 0);
    }
  }
  for (int v = 0; v <= 3; ++v) {
    for (int t = 1; t <= 3; ++t) {
      for (int u = 1; u <= 9; ++u) {
        std::array<uint8_t, 9> list{};
        for (int i = 0; i < 9; ++i) list[i] = g.position[v][g.records[t][u][i]];
        for (int i = 1; i < 9; ++i) {
          for (int j = i; j > 0 && list[j - 1] > list[j]; --j) {
            const uint8_t x = list[j];
            list[j] = list[j - 1];
            list[j - 1] = x;
          }
        }
        g.listed[v][t][u] = list;
      }
    }
  }
  return g;
}

inline constexpr UnitGeometry kUnitGeometry = MakeUnitGeometry();

}  // namespace shudu

#endif  // SHUDU_ENGINE_UNIT_GEOMETRY_H_
