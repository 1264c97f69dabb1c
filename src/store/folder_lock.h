#ifndef SHUDU_STORE_FOLDER_LOCK_H_
#define SHUDU_STORE_FOLDER_LOCK_H_

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace shudu {

// The right to write the tables of one data folder, held for a whole run: the lock file
// "shudu.lock" in the folder, locked with flock and holding the holder's process id. The
// kernel lets go of the lock when its holder ends in any way, so a lock file left by a dead
// process is simply taken over. Taking the lock also removes the temporary files
// ("<table>.dbf.tmp-…") that a write cut short by a kill left behind: while the lock is held no
// other writer of the folder can be in the middle of a write.
class FolderLock {
 public:
  static constexpr char kFileName[] = "shudu.lock";

  struct Taken {
    std::unique_ptr<FolderLock> lock;  // empty when the folder is in use or on an error
    bool busy = false;                 // another process holds the lock
    pid_t holder = 0;                  // its process id, when the lock file names one
    std::string error;                 // what went wrong (busy included), naming the folder
  };

  // Takes the lock, trying again for up to `wait` while another process holds it.
  static Taken Take(const std::filesystem::path& folder,
                    std::chrono::milliseconds wait = std::chrono::milliseconds(0));

  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
  bool held_ = false;  // only the holder empties the file
};

// Removes the files of `folder` whose names end in ".dbf.tmp-" and eight hex digits, the
// temporary files of WriteTable. Returns how many were removed.
int RemoveLeftoverTempFiles(const std::filesystem::path& folder);

}  // namespace shudu

#endif  // SHUDU_STORE_FOLDER_LOCK_H_
