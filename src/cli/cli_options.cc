/*
 * Turns the argument list into a CliOptions, or into an error text at the first thing it cannot
 * accept. One pass over the arguments checks each option's own value; rules between options are
 * tested only after the pass, so the order in which options are typed does not matter there. When
 * a single-valued option is repeated the last one wins, while file names add up. The help text
 * lives here as well and states the same limits in words.
 */
#include "cli/cli_options.h"

#include <charconv>

namespace shudu::cli {

namespace {

// The whole text must be the number: "12x" stops at the x and is refused, as are an empty text, a
// leading blank or plus sign, and a value too large for T. For an unsigned T a minus sign is
// refused too.
template <typename T>
std::optional<T> ParseNumber(std::string_view s) {
  T v{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// The options of --generate, or what is wrong with them.
std::optional<std::string> CheckGenerate(const CliOptions& o) {
  // Without --generate, the options that only shape generation are refused rather than silently
  // ignored.
  if (!o.generate) {
    if (o.grade || o.seed || o.max_tries) {
      return std::string("--grade, --seed and --max-tries go with --generate");
    }
    return std::nullopt;
  }
  if (o.json || o.steps || o.explain || o.program || o.import_file || o.list_unregistered ||
      !o.files.empty()) {
    return std::string("--generate reads no puzzles and prints lines of its own");
  }
  return std::nullopt;
}

}  // namespace

std::variant<CliOptions, std::string> ParseArguments(std::span<const std::string_view> args) {
  CliOptions o;
  bool only_files = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i];
    // A lone "-" counts as a file name, and so does an empty argument, since neither is an option.
    if (only_files || a == "-" || !a.starts_with("-")) {
      o.files.emplace_back(a);
      continue;
    }
    if (a == "--") {
      // From here on even "--json" is taken as a file name, which allows files whose names start
      // with a dash.
      only_files = true;
      continue;
    }
    // --name=value or --name value
    std::optional<std::string_view> inline_value;
    // "--order=2" has its first = at 7, giving the name "--order" and the value "2". Later = signs
    // stay in the value, so file names may contain them. Short options are not split.
    if (const size_t eq = a.find('='); eq != std::string_view::npos && a.starts_with("--")) {
      inline_value = a.substr(eq + 1);
      a = a.substr(0, eq);
    }
    // Without an inline value this takes the next argument and moves i past it, so an option must
    // call it only once. The next argument is taken even when it starts with a dash: "--catalogue
    // --json" names a file "--json".
    auto value = [&]() -> std::optional<std::string_view> {
      if (inline_value) return inline_value;
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    // A flag given a value, such as "--json=1", fails this test, matches no later branch and ends
    // as an unknown option.
    auto no_value = [&]() { return !inline_value.has_value(); };
    if ((a == "--help" || a == "-h") && no_value()) {
      o.help = true;
    } else if (a == "--json" && no_value()) {
      o.json = true;
    } else if (a == "--steps" && no_value()) {
      o.steps = true;
    } else if (a == "--explain" && no_value()) {
      o.explain = true;
    } else if (a == "--list-unregistered" && no_value()) {
      o.list_unregistered = true;
    } else if (a == "--catalogue") {
      std::optional<std::string_view> v = value();
      // The empty case is "--catalogue=", where a value is present but has no characters.
      if (!v || v->empty()) return std::string("--catalogue needs a file name");
      o.catalogue = std::string(*v);
    } else if (a == "--order") {
      std::optional<std::string_view> v = value();
      // A missing value and one that is not a number both end as an empty optional, so a single
      // test below covers them and the range.
      std::optional<int> m = v ? ParseNumber<int>(*v) : std::nullopt;
      if (!m || *m < 1 || *m > 3) return std::string("--order needs 1, 2 or 3");
      o.order = *m;
    } else if (a == "--program") {
      std::optional<std::string_view> v = value();
      if (!v || v->empty()) return std::string("--program needs a program name such as 程序14");
      o.program = std::string(*v);
    } else if (a == "--import") {
      std::optional<std::string_view> v = value();
      if (!v || v->empty()) return std::string("--import needs a file name");
      o.import_file = std::string(*v);
    } else if (a == "--threads") {
      std::optional<std::string_view> v = value();
      std::optional<int> n = v ? ParseNumber<int>(*v) : std::nullopt;
      // Zero is refused here; leaving the option out is the way to get the default.
      if (!n || *n < 1 || *n > 1024) return std::string("--threads needs a number from 1 to 1024");
      o.threads = *n;
    } else if (a == "--generate") {
      std::optional<std::string_view> v = value();
      std::optional<int> n = v ? ParseNumber<int>(*v) : std::nullopt;
      if (!n || *n < 1 || *n > 1000000) {
        return std::string("--generate needs a number from 1 to 1000000");
      }
      o.generate = *n;
    } else if (a == "--grade") {
      std::optional<std::string_view> v = value();
      // The comparison is byte for byte in UTF-8. GeneratePuzzles later compares a solve's grade
      // with the requested text in the same way, so the spellings must stay identical to the
      // solver's.
      if (!v || (*v != "容易" && *v != "中等" && *v != "困难" && *v != "骨灰")) {
        return std::string("--grade needs 容易, 中等, 困难 or 骨灰");
      }
      o.grade = std::string(*v);
    } else if (a == "--seed") {
      std::optional<std::string_view> v = value();
      // The result stays optional so that a seed of 0 can be told from no seed at all. "-1" is
      // refused because the type is unsigned.
      o.seed = v ? ParseNumber<std::uint64_t>(*v) : std::nullopt;
      if (!o.seed) return std::string("--seed needs a whole number from 0 up");
    } else if (a == "--max-tries") {
      std::optional<std::string_view> v = value();
      o.max_tries = v ? ParseNumber<std::int64_t>(*v) : std::nullopt;
      // Zero must not get through: GenerateRequest uses 0 to mean the default number of tries.
      if (!o.max_tries || *o.max_tries < 1)
        return std::string("--max-tries needs a number from 1 up");
    } else {
      // Quotes the argument as typed, since a may have lost its "=value" part. No branch has
      // called value() at this point, so i still points at it.
      return "unknown option " + std::string(args[i]);
    }
  }
  // Comes before the other rules, so a mix such as --generate with --steps gets the message about
  // --generate.
  if (std::optional<std::string> error = CheckGenerate(o)) return *error;
  // Options are compared only now that all are read, so "--steps --json" is as good as "--json
  // --steps".
  if (o.steps && !o.json) return std::string("--steps needs --json");
  if (o.explain && (o.json || o.program)) {
    return std::string("--explain prints text of its own; --json and --program do not apply");
  }
  if (o.import_file &&
      (o.json || o.explain || o.program || o.list_unregistered || !o.files.empty())) {
    return std::string("--import takes one file and no other option");
  }
  // Past the check above, --steps implies --json; --program with --steps alone has already been
  // answered there.
  if (o.program && (o.steps || o.json)) {
    return std::string("--program prints JSON of its own; --json and --steps do not apply");
  }
  return o;
}

// The view points at a string literal, so it stays valid for the whole run. The raw string keeps
// line breaks and columns as typed, and the text starts right after the parenthesis so that no
// blank line comes first. Limits and defaults are repeated here by hand, for instance the 10000
// tries of kTriesPerPuzzle and the four grades, so a change to one of them has to be made here
// too.
std::string_view HelpText() {
  return R"(usage: shudu-solve [options] [FILE ...]

Solves and grades Sudoku puzzles as the board's quick solve does. Reads the FILEs (or standard
input, also named -): one puzzle per line, 81 characters, 1-9 for a given and 0 or . for an
empty cell; blank lines and lines starting with # are skipped. A malformed line is reported on
standard error with its file and line number and skipped, and so is a line with a digit twice
in a row, column or box. A puzzle without a solution or with more than one is solved and graded
as any other, and reported on standard error too.

Prints one line per puzzle, in input order, tab-separated:
  puzzle  board (. unplaced)  grade (容易 中等 困难 骨灰, 未完成)  level  placed  hardest

Options:
  --json               one JSON object per line: the keys above and candidates, solved,
                       contradiction, solutions (0, 1, or 2 for two or more)
  --steps              with --json: a steps array, one entry per driver step
  --explain            the solving path in words: per puzzle the puzzle, one line per driver
                       step as the teaching screen names it (catalogue position, Chinese and
                       English name, the cells in r1c1 notation and the digits placed or
                       removed), then the grade
  --catalogue FILE     technique catalogue to use (default: 表4.dbf here, else built in)
  --order 1|2|3        use that stored order of the catalogue
  --program NAME       run one technique program (e.g. 程序14) once on each board and print
                       its findings as JSON; boards may also be candidates grids of 81
                       whitespace-separated tokens (one digit = a placed cell), over one
                       or several lines
  --threads N          solve on N threads (default: all cores); output keeps input order
  --list-unregistered  list catalogue entries whose program is not built in
  --import FILE        append the valid puzzles of FILE to the library 表21.dbf of the
                       working directory, numbered as the board's save numbers them; reports
                       how many it added and which lines it refused; waits up to 5 s
                       while another shudu program holds the folder
  --generate N         print N new puzzles, one per line (. for an empty cell): each minimal,
                       with exactly one solution, all different; with a terminal on standard
                       error a progress line; --threads as above (the puzzles do not depend
                       on it)
    --grade G          only puzzles that quick solve with the catalogue in force grades G
                       (容易 中等 困难 骨灰)
    --seed S           the same S always gives the same puzzles (default: a random seed)
    --max-tries T      give up after T random puzzles (default 10000 per puzzle asked); then
                       the exit status is 1
  --help               this text

Apart from --import, no file is ever written: use counts are counted in memory only.
Exit status: 0 done, 1 some input line was reported (malformed, against the rules, without
exactly one solution, or refused by --import, or longer than 64 KiB; --generate ran out of
tries), 2 unusable arguments, input file (or a read error in it), catalogue, or library
(unreadable, unwritable, in use).
)";
}

}  // namespace shudu::cli
