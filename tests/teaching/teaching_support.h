#ifndef SHUDU_TESTS_TEACHING_TEACHING_SUPPORT_H_
#define SHUDU_TESTS_TEACHING_TEACHING_SUPPORT_H_

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/technique.h"
#include "session/session.h"

namespace shudu::testing {

// The digits of `puzzle` (81 characters, 1-9 given, anything else empty).
PuzzleValues ValuesOf(std::string_view puzzle);

// An in-memory session with `puzzle` (81 characters, 0 or . empty) in the marked library
// record, chosen as Command11 leaves it: loaded, zc16 = 1, zc17 = 0, buttons of "choose".
std::unique_ptr<Session> SessionWithPuzzle(std::string_view puzzle);

// The puzzles of data/<name> (comment lines left out).
std::vector<std::string> PuzzlesOf(const std::string& name);

// A catalogue row from number 4 on; the rows 1 … 3 (order mark, singles) come first by
// themselves.
struct TestRow {
  std::string program;
  int on = 1;
  std::string level = "初级技巧";
  std::string name;
  std::string english;
  int display = 17;
};
TechniqueCatalogue CatalogueOf(const std::vector<TestRow>& from_four);

// The session's programs and catalogue replaced by these (a registry over static entries).
void UsePrograms(Session& s, std::span<const ProgramEntry> programs,
                 const std::vector<TestRow>& from_four);

// Everything the board shows in its cell and candidate labels, one text per label, to tell
// whether a click changed what the user sees.
std::string BoardPicture(const BoardScreen& screen);

// The catalogue rows whose use mark is set after a quick solve of `puzzle` with the default
// catalogue and every registered program, by program name; empty when the solve is unfinished.
std::vector<std::string> ProgramsUsedToSolve(const std::string& puzzle);

// Clicks `click` until `stop` holds or the click leaves Command5 and Command15 disabled
// (at most `limit` clicks). Returns whether `stop` held.
bool ClickUntil(Session& s, const std::function<void(Session&)>& click,
                const std::function<bool(const Session&)>& stop, int limit = 300);

// The technique family of every program declared in src/techniques/programs.h, by program
// name: a family is a source file of the technique library, and programs.h declares each
// family's programs in a block that starts with the comment naming its file ("// fish.cc" gives
// the family "fish"), one program per line ending in a comment with its program name.
std::map<std::string, std::string> ProgramFamilies();

}  // namespace shudu::testing

#endif  // SHUDU_TESTS_TEACHING_TEACHING_SUPPORT_H_
