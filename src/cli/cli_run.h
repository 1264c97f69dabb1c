#ifndef SHUDU_CLI_CLI_RUN_H_
#define SHUDU_CLI_CLI_RUN_H_

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <variant>

#include "cli/cli_options.h"
#include "solver/technique_catalogue.h"

namespace shudu::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitMalformedInput = 1;
inline constexpr int kExitUnusable = 2;

// The catalogue the options name: --catalogue FILE, else 表4.dbf in `working_dir` when it
// exists, else the built-in one; then --order. Never writes. An error text when unusable.
std::variant<TechniqueCatalogue, std::string> LoadCatalogue(
    const CliOptions& options, const std::filesystem::path& working_dir);

// Where shudu-solve talks to.
struct Streams {
  std::istream& in;  // standard input, read when no file is named (or "-")
  std::ostream& out;
  std::ostream& err;
  bool err_is_terminal = false;  // progress lines only then
  std::filesystem::path working_dir = ".";
};

// The whole command: returns the exit status.
int RunShuduSolve(const CliOptions& options, Streams streams);

}  // namespace shudu::cli

#endif  // SHUDU_CLI_CLI_RUN_H_
