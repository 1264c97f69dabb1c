#ifndef SHUDU_CLI_CLI_OPTIONS_H_
#define SHUDU_CLI_CLI_OPTIONS_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace shudu::cli {

struct CliOptions {
  std::vector<std::string> files;  // none: standard input ("-" names it too)
  std::optional<std::string> catalogue;
  std::optional<int> order;  // 1 … 3
  bool json = false;
  bool steps = false;
  bool explain = false;  // the solving path in words, one line per driver step
  std::optional<std::string> program;
  int threads = 0;  // 0: all cores
  bool help = false;
  bool list_unregistered = false;
  std::optional<std::string> import_file;  // --import: append its puzzles to 表21.dbf here
  // --generate N [--grade G] [--seed S] [--max-tries T]: make N puzzles of grade G.
  std::optional<int> generate;
  std::optional<std::string> grade;
  std::optional<std::uint64_t> seed;
  std::optional<std::int64_t> max_tries;
};

// The options, or what is wrong with the arguments (the program's name not included).
std::variant<CliOptions, std::string> ParseArguments(std::span<const std::string_view> args);

// The --help text.
std::string_view HelpText();

}  // namespace shudu::cli

#endif  // SHUDU_CLI_CLI_OPTIONS_H_
