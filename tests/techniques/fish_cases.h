// Boards for the fish programs: pictures of one digit (support/pictures.h) or the places of one
// digit listed line by line, run as the cases of program_cases.h. A line on which the digit has
// five or more places takes part in no fish, so only the drawn lines matter.
#ifndef SHUDU_TESTS_TECHNIQUES_FISH_CASES_H_
#define SHUDU_TESTS_TECHNIQUES_FISH_CASES_H_

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/cell_table.h"
#include "support/boards.h"
#include "support/pictures.h"
#include "techniques/program_cases.h"

namespace shudu::testing {

// The places of one digit on a few lines of one type: {digit, kUnitRow, {{1, "26"}, {5, "69"}}}
// lets 4 stand in row 1 only in columns 2 and 6, and in row 5 only in columns 6 and 9.
struct DigitLines {
  int digit;
  int type;  // kUnitRow or kUnitColumn
  std::vector<std::pair<int, std::string_view>> lines;
  std::vector<int> without = {};  // further cells that do not allow the digit
};

inline std::string LinesGrid(std::initializer_list<DigitLines> digits) {
  std::vector<std::string> tokens(81, "123456789");
  auto drop = [&tokens](int code, int d) {
    std::erase(tokens[RecordOfCode(code) - 1], static_cast<char>('0' + d));
  };
  for (const DigitLines& dl : digits) {
    for (auto [line, places] : dl.lines) {
      for (int other = 1; other <= 9; ++other) {
        if (places.find(static_cast<char>('0' + other)) != std::string_view::npos) continue;
        drop(dl.type == kUnitRow ? 10 * line + other : 10 * other + line, dl.digit);
      }
    }
    for (int code : dl.without) drop(code, dl.digit);
  }
  return GridOfTokens(tokens);
}

}  // namespace shudu::testing

#endif  // SHUDU_TESTS_TECHNIQUES_FISH_CASES_H_
