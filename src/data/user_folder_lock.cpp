/*
 * Tries an exclusive operating-system lock on the lock file in a user-data folder when built,
 * records the outcome (held, held by another process, or failed), and unlocks on destruction only
 * when this object took the lock.
 */
#include "data/user_folder_lock.h"

#include "data/file_system.h"
#include "data/os_files.h"

namespace kestrelle {

UserFolderLock::UserFolderLock(const std::string& folder) : folder_(folder) {
  const std::string path = JoinPath(folder, std::string(kUserFolderLockName));
  switch (os::LockFileExclusively(path, handle_)) {
    case os::FileLockResult::Taken:
      state_ = State::Held;
      break;
    case os::FileLockResult::HeldElsewhere:
      state_ = State::Busy;
      break;
    case os::FileLockResult::Failed:
      state_ = State::Unavailable;
      // A failure is only logged: the state is Unavailable, not Busy, so IsRefused stays false and
      // the start goes on.
      LogLine(path + ": cannot be locked; a second copy of the game on this folder would not be stopped");
      break;
  }
}

UserFolderLock::~UserFolderLock() {
  // Busy and Unavailable never took the lock, so only Held releases the handle.
  if (state_ == State::Held) os::UnlockFile(handle_);
}

std::string UserFolderLock::RefusalMessage() const {
  return "The game is already running with the player folder " + folder_ + "; close it before starting it again.";
}

}  // namespace kestrelle
