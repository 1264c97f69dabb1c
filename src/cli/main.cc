// shudu-solve: grades puzzle files on the command line with the board's quick solve.
#include <unistd.h>

#include <iostream>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/cli_options.h"
#include "cli/cli_run.h"

// Parses the arguments and hands the options, together with the process's standard streams, to
// RunShuduSolve, whose result becomes the exit status; wrong arguments end the program before any
// input is read.
int main(int argc, char** argv) {
  // Has to come before the first use of the streams.
  std::ios::sync_with_stdio(false);
  std::vector<std::string_view> args(argv + 1, argv + argc);
  std::variant<shudu::cli::CliOptions, std::string> parsed = shudu::cli::ParseArguments(args);
  if (const std::string* error = std::get_if<std::string>(&parsed)) {
    std::cerr << "shudu-solve: " << *error << "\n(shudu-solve --help explains the options)\n";
    return shudu::cli::kExitUnusable;
  }
  return shudu::cli::RunShuduSolve(std::get<shudu::cli::CliOptions>(parsed),
                                   {std::cin, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1});
}
