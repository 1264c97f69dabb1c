#include "store/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <thread>

#include "store/file_util.h"

namespace shudu {
namespace {

constexpr auto kRetryPause = std::chrono::milliseconds(50);

pid_t HolderOf(int fd) {
  char text[32] = {};
  ssize_t n = pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  pid_t pid = 0;
  std::from_chars(text, text + n, pid);
  return pid;
}

bool IsLeftoverTempName(std::string_view name) {
  constexpr std::string_view kMark = ".dbf.tmp-";
  size_t at = name.rfind(kMark);
  if (at == std::string_view::npos) return false;
  std::string_view suffix = name.substr(at + kMark.size());
  if (suffix.size() != 8) return false;
  for (char c : suffix) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

FolderLock::Taken FolderLock::Take(const std::filesystem::path& folder,
                                   std::chrono::milliseconds wait) {
  Taken taken;
  const std::filesystem::path path = folder / kFileName;
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    taken.error = FileError(path, "the lock file cannot be opened: " + ErrnoText(errno));
    return taken;
  }
  std::unique_ptr<FolderLock> lock(new FolderLock(fd));
  const auto until = std::chrono::steady_clock::now() + wait;
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      taken.error = FileError(path, "the lock file cannot be locked: " + ErrnoText(errno));
      return taken;
    }
    if (std::chrono::steady_clock::now() >= until) {
      taken.busy = true;
      taken.holder = HolderOf(fd);
      taken.error = FileError(folder, "the data folder is in use by another shudu program") +
                    (taken.holder > 0 ? " (process " + std::to_string(taken.holder) + ")" : "");
      return taken;
    }
    std::this_thread::sleep_for(kRetryPause);
  }
  lock->held_ = true;
  // Ours now, whatever process id an earlier holder left in the file.
  const std::string pid = std::to_string(getpid()) + "\n";
  // Should this fail, the lock still holds; only a second program's message lacks the id.
  const bool noted = ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) > 0;
  (void)noted;
  RemoveLeftoverTempFiles(folder);
  taken.lock = std::move(lock);
  return taken;
}

FolderLock::~FolderLock() {
  // Emptied first so that no one reads a stale id; closing lets go of the lock.
  if (held_) {
    const bool emptied = ftruncate(fd_, 0) == 0;
    (void)emptied;
  }
  close(fd_);
}

int RemoveLeftoverTempFiles(const std::filesystem::path& folder) {
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (!IsLeftoverTempName(entry.path().filename().string())) continue;
    std::error_code type_ec;
    if (!entry.is_regular_file(type_ec)) continue;
    // A writer holds a lock on its temporary file (one in a folder of its own, writing through
    // a link into this one): only a file no one holds is left over.
    UniqueFd fd(open(entry.path().c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid() || flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
    if (std::filesystem::remove(entry.path(), type_ec)) ++removed;
  }
  return removed;
}

}  // namespace shudu
