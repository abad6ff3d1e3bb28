// The user folder's lock: one holder at a time, and never left behind by a holder that died.
#include "data/user_folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "data/os_files.h"

namespace kestrelle {
namespace {

namespace fs = std::filesystem;

class UserFolderLockTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("kestrelle-folder-lock-" + std::to_string(os::ProcessId()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

TEST_F(UserFolderLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  {
    UserFolderLock first(folder_.string());
    EXPECT_EQ(first.GetState(), UserFolderLock::State::Held);
    UserFolderLock second(folder_.string());
    EXPECT_TRUE(second.IsRefused());
    EXPECT_NE(second.RefusalMessage().find(folder_.string()), std::string::npos) << second.RefusalMessage();
  }
  UserFolderLock after(folder_.string());
  EXPECT_EQ(after.GetState(), UserFolderLock::State::Held);
  // The lock is the folder's: another folder is free meanwhile.
  fs::create_directories(folder_ / "other");
  EXPECT_EQ(UserFolderLock((folder_ / "other").string()).GetState(), UserFolderLock::State::Held);
}

// A killed process cannot let go itself: the system releases its lock, so the next start goes on.
TEST_F(UserFolderLockTest, AHolderKilledAtOnceLeavesTheFolderFree) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    UserFolderLock lock(folder_.string());
    const char state = lock.GetState() == UserFolderLock::State::Held ? 'H' : 'x';
    if (::write(ready[1], &state, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char state = 0;
  ASSERT_EQ(::read(ready[0], &state, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(state, 'H');
  EXPECT_TRUE(UserFolderLock(folder_.string()).IsRefused()) << "the other process holds the folder";
  ::kill(holder, SIGKILL);
  int status = 0;
  ::waitpid(holder, &status, 0);
  EXPECT_EQ(UserFolderLock(folder_.string()).GetState(), UserFolderLock::State::Held);
}

// A folder where no lock file can be made does not stop the game: it starts unguarded.
TEST_F(UserFolderLockTest, AFolderWithoutALockFileDoesNotRefuse) {
  UserFolderLock lock((folder_ / "missing").string());
  EXPECT_EQ(lock.GetState(), UserFolderLock::State::Unavailable);
  EXPECT_FALSE(lock.IsRefused());
}

}  // namespace
}  // namespace kestrelle
