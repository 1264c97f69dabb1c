#ifndef SHUDU_TOOLS_PARSE_NUMBER_H_
#define SHUDU_TOOLS_PARSE_NUMBER_H_

#include <charconv>
#include <optional>
#include <string_view>

namespace shudu::tools {

// The whole of `text` as a number of type T; nullopt when any of it is not part of the number
// or the number does not fit.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace shudu::tools

#endif  // SHUDU_TOOLS_PARSE_NUMBER_H_
