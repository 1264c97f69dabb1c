#ifndef SHUDU_STORE_FILE_UTIL_H_
#define SHUDU_STORE_FILE_UTIL_H_

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace shudu {

// Owns a POSIX file descriptor.
class UniqueFd {
 public:
  explicit UniqueFd(int fd = -1) : fd_(fd) {}
  ~UniqueFd();
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now and reports whether close() succeeded (a late write error shows there).
  bool Close();

 private:
  int fd_;
};

// "<path>: <what>", the form of every error message of this library.
std::string FileError(const std::filesystem::path& path, std::string_view what);
std::string ErrnoText(int error);

// "is a FIFO, not a table file" and the like, for a file that is not a regular one.
std::string NotRegularFile(mode_t mode);

// The modification time in nanoseconds.
int64_t StampTime(const struct stat& st);

// Reads the whole regular file `fd` (of `size` bytes by fstat) into `bytes`; false on an error,
// with errno set.
bool ReadWhole(int fd, uint64_t size, std::string& bytes);

// 64-bit FNV-1a, continued from `hash`.
uint64_t HashBytes(std::string_view bytes, uint64_t hash = 0xcbf29ce484222325ULL);

// Reads n bytes at offset, retrying short reads; false on an error or at the end of the file.
bool ReadAt(int fd, char* buffer, size_t n, uint64_t offset);

}  // namespace shudu

#endif  // SHUDU_STORE_FILE_UTIL_H_
