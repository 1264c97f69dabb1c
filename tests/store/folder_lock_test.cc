// The folder lock between real processes: a holder keeps others out, its death frees the
// folder, and the next writer clears what a killed write left behind.
#include "store/folder_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "store/dbf_file.h"
#include "store/file_util.h"
#include "store/store_test_util.h"

namespace shudu {
namespace {

using std::chrono::milliseconds;
using testing_store::ReadBytes;
using testing_store::SampleTable;
using testing_store::ScratchDir;
using testing_store::WriteBytes;

// A child process that takes the lock, says so through a pipe and then waits to be killed.
pid_t StartHolder(const std::filesystem::path& folder) {
  int ready[2];
  EXPECT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    FolderLock::Taken taken = FolderLock::Take(folder);
    char ok = taken.lock ? 'y' : 'n';
    if (write(ready[1], &ok, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  close(ready[1]);
  char ok = 0;
  EXPECT_EQ(read(ready[0], &ok, 1), 1);
  EXPECT_EQ(ok, 'y');
  close(ready[0]);
  return child;
}

void Kill(pid_t child) {
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
}

TEST(FolderLockTest, ASecondTakerIsToldWhoHoldsTheFolderUntilTheHolderDies) {
  ScratchDir dir;
  const pid_t holder = StartHolder(dir.path());

  const auto start = std::chrono::steady_clock::now();
  FolderLock::Taken refused = FolderLock::Take(dir.path(), milliseconds(300));
  EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(300)) << "it waited";
  EXPECT_FALSE(refused.lock);
  EXPECT_TRUE(refused.busy);
  EXPECT_EQ(refused.holder, holder);
  EXPECT_NE(refused.error.find("in use by another shudu program (process " +
                               std::to_string(holder) + ")"),
            std::string::npos)
      << refused.error;

  // Killed: the lock file still names it, and the folder is taken over at once.
  Kill(holder);
  EXPECT_EQ(ReadBytes(dir / FolderLock::kFileName), std::to_string(holder) + "\n");
  FolderLock::Taken taken = FolderLock::Take(dir.path());
  ASSERT_TRUE(taken.lock) << taken.error;
  EXPECT_EQ(ReadBytes(dir / FolderLock::kFileName), std::to_string(getpid()) + "\n");
}

TEST(FolderLockTest, AWaitingTakerGetsTheFolderWhenTheHolderEnds) {
  ScratchDir dir;
  const pid_t holder = StartHolder(dir.path());
  std::thread killer([holder] {
    std::this_thread::sleep_for(milliseconds(200));
    Kill(holder);
  });
  FolderLock::Taken taken = FolderLock::Take(dir.path(), milliseconds(5000));
  killer.join();
  EXPECT_TRUE(taken.lock) << taken.error;
}

TEST(FolderLockTest, TakingTheLockRemovesTheTemporaryFilesOfAKilledWrite) {
  ScratchDir dir;
  ASSERT_TRUE(WriteTable(dir / "表21.dbf", SampleTable()).ok());
  WriteBytes(dir / "表21.dbf.tmp-0badf00d", "half a table");
  WriteBytes(dir / "表4.dbf.tmp-12345678", "");
  WriteBytes(dir / "notes.tmp-12345678", "not ours");
  WriteBytes(dir / "表1.dbf.tmp-xyz", "not ours either");
  // One that a live writer holds (writing through a link from a folder of its own) stays.
  WriteBytes(dir / "表13.dbf.tmp-aaaabbbb", "being written");
  UniqueFd held(open((dir / "表13.dbf.tmp-aaaabbbb").c_str(), O_RDONLY));
  ASSERT_EQ(flock(held.get(), LOCK_EX), 0);
  FolderLock::Taken taken = FolderLock::Take(dir.path());
  ASSERT_TRUE(taken.lock) << taken.error;
  EXPECT_EQ(dir.Entries(),
            (std::vector<std::string>{"notes.tmp-12345678", "shudu.lock", "表1.dbf.tmp-xyz",
                                      "表13.dbf.tmp-aaaabbbb", "表21.dbf"}));
}

}  // namespace
}  // namespace shudu
