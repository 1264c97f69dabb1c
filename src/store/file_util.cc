#include "store/file_util.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace shudu {

UniqueFd::~UniqueFd() { Close(); }

bool UniqueFd::Close() {
  if (fd_ < 0) return true;
  int rc = close(fd_);
  fd_ = -1;
  return rc == 0;
}

std::string FileError(const std::filesystem::path& path, std::string_view what) {
  return path.string() + ": " + std::string(what);
}

std::string ErrnoText(int error) { return std::strerror(error); }

bool ReadAt(int fd, char* buffer, size_t n, uint64_t offset) {
  while (n > 0) {
    ssize_t got = pread(fd, buffer, n, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got == 0) errno = EIO;  // the file ended early: it shrank since it was measured
    if (got <= 0) return false;
    buffer += got;
    n -= static_cast<size_t>(got);
    offset += static_cast<uint64_t>(got);
  }
  return true;
}

}  // namespace shudu
