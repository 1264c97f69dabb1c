/*
 * Gives shapelib a file opener that takes a descriptor number out of the name and wraps a
 * duplicate of that descriptor in a stdio stream. Names of another shape fail with ENOENT.
 */
#include "store/shapelib_fd.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <string_view>

namespace shudu {
namespace {

constexpr std::string_view kPrefix = "shudu-fd:";
constexpr std::string_view kSuffix = ".dbf";

SAFile OpenFd(const char* name, const char* access) {
  std::string_view n(name);
  if (!n.starts_with(kPrefix) || !n.ends_with(kSuffix)) {
    errno = ENOENT;
    return nullptr;
  }
  // For "shudu-fd:7.dbf" this cuts 9 characters in front and 4 behind, leaving "7"; an empty or
  // only partly numeric rest is refused below.
  n = n.substr(kPrefix.size(), n.size() - kPrefix.size() - kSuffix.size());
  int fd = -1;
  auto [ptr, ec] = std::from_chars(n.data(), n.data() + n.size(), fd);
  if (ec != std::errc() || ptr != n.data() + n.size() || fd < 0) {
    errno = ENOENT;
    return nullptr;
  }
  // Closing the stream closes only this copy; the caller's descriptor stays open, but both share
  // one file position.
  int copy = dup(fd);
  if (copy < 0) return nullptr;
  // fdopen never truncates, even for "wb": the descriptor is a file created empty for this.
  FILE* file = fdopen(copy, access);
  if (file == nullptr) {
    close(copy);
    return nullptr;
  }
  return reinterpret_cast<SAFile>(file);
}

int RemoveNothing(const char*) { return 0; }

void IgnoreError(const char*) {}

}  // namespace

std::string ShapelibNameForFd(int fd) { return std::string(kPrefix) + std::to_string(fd); }

SAHooks ShapelibFdHooks() {
  SAHooks hooks;
  SASetupDefaultHooks(&hooks);
  hooks.FOpen = &OpenFd;
  hooks.Remove = &RemoveNothing;
  hooks.Error = &IgnoreError;
  return hooks;
}

}  // namespace shudu
