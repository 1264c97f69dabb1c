// Table-driven cases for the W-wing programs: a candidates grid in which digits 1 and 2 (the
// wing's x and y) appear only in the cells a case lists, the removals expected and the finding
// fields expected. The cases and their runner are those of program_cases.h.
#ifndef SHUDU_TESTS_TECHNIQUES_WING_CASES_H_
#define SHUDU_TESTS_TECHNIQUES_WING_CASES_H_

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/technique.h"
#include "program_cases.h"

namespace shudu::testing {

using WingCase = ProgramCase;  // removed "2@18,91"; fields "f1=2@18,91", "d2=1198@18,91"

// Every cell empty with the candidates 3 … 9 (never bivalue, never holding 1 or 2), or those of
// `others`, except the cells listed.
inline std::string WingGrid(std::initializer_list<std::pair<int, std::string_view>> cells,
                            std::string_view others = "3456789") {
  return Grid(cells, others);
}

// The wing cases check the marks b3 … b8 and leave b0 to the programs' own tests.
inline void RunWingCases(const char* program_name, TechniqueProgram program,
                         const std::vector<WingCase>& cases) {
  RunProgramCases(program_name, program, cases, {.first_mark = 3, .flags = false});
}

}  // namespace shudu::testing

#endif  // SHUDU_TESTS_TECHNIQUES_WING_CASES_H_
