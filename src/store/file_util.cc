/*
 * POSIX file helpers for descriptors, error texts, whole-file reads and content hashes. Failures
 * come back as false with errno left for the caller, who can turn it into text with ErrnoText().
 */
#include "store/file_util.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace shudu {

UniqueFd::~UniqueFd() { Close(); }

bool UniqueFd::Close() {
  if (fd_ < 0) return true;
  int rc = close(fd_);
  // Cleared even when close() fails, so that the destructor cannot close a number the system may
  // have reused.
  fd_ = -1;
  return rc == 0;
}

std::string FileError(const std::filesystem::path& path, std::string_view what) {
  return path.string() + ": " + std::string(what);
}

std::string ErrnoText(int error) { return std::strerror(error); }

std::string NotRegularFile(mode_t mode) {
  const char* kind = "not a regular file";
  if (S_ISDIR(mode)) kind = "a folder";
  if (S_ISFIFO(mode)) kind = "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) kind = "a device";
  if (S_ISSOCK(mode)) kind = "a socket";
  return std::string("is ") + kind + ", not a table file";
}

int64_t StampTime(const struct stat& st) {
  return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

bool ReadWhole(int fd, uint64_t size, std::string& bytes) {
  // The buffer gets its full size first because ReadAt() writes straight into it; after a failure
  // it may hold partial data.
  bytes.assign(size, '\0');
  return ReadAt(fd, bytes.data(), bytes.size(), 0);
}

uint64_t HashBytes(std::string_view bytes, uint64_t hash) {
  // Unsigned, so that bytes above 0x7F do not sign-extend into the hash's upper bits.
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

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
