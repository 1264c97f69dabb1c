#ifndef SHUDU_TESTS_COMMANDS_LIBRARY_SESSIONS_H_
#define SHUDU_TESTS_COMMANDS_LIBRARY_SESSIONS_H_

#include <functional>
#include <memory>
#include <vector>

#include "session/session.h"

namespace shudu::testing {

// An in-memory session whose library holds one record for each of `numbers`, in order, with
// that 编号 and the puzzle `values(number)`; no record is marked.
inline std::unique_ptr<Session> SessionWithRecords(
    const std::vector<int>& numbers, const std::function<PuzzleValues(int number)>& values) {
  auto s = Session::InMemory();
  s->library = PuzzleLibrary();
  for (int number : numbers) {
    const int r = s->library.Append();
    s->library.table().SetNumber(r, "编号", number);
    s->library.SetValues(r, values(number));
  }
  return s;
}

}  // namespace shudu::testing

#endif  // SHUDU_TESTS_COMMANDS_LIBRARY_SESSIONS_H_
