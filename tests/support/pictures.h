#ifndef SHUDU_TESTS_SUPPORT_PICTURES_H_
#define SHUDU_TESTS_SUPPORT_PICTURES_H_

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/boards.h"

namespace shudu::testing {

// A candidates grid (for BoardFromCandidates) in which every cell allows every digit, except
// that each picture (81 characters in record order, blanks ignored) allows its digit only where
// it shows 'x' ('.' elsewhere). Digits without a picture stay everywhere, so keep at least two of
// them out of the pictures: a cell left with one digit would read as a placed cell.
inline std::string PictureGrid(std::initializer_list<std::pair<int, std::string_view>> pictures) {
  std::vector<std::string> tokens(81, "123456789");
  for (auto [d, picture] : pictures) {
    int n = 0;
    for (char ch : picture) {
      if (ch == ' ') continue;
      if (n < 81 && ch == '.') std::erase(tokens[n], static_cast<char>('0' + d));
      ++n;
    }
    if (n != 81) return {};  // a picture of the wrong size: no grid, so the board fails to load
  }
  return GridOfTokens(tokens);
}

}  // namespace shudu::testing

#endif  // SHUDU_TESTS_SUPPORT_PICTURES_H_
