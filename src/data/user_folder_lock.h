#pragma once
// One running copy of the game per user-data folder. The first start takes the lock of a file in
// the folder, which the operating system holds until the process ends (a crash or a kill releases
// it as well, so a lock is never left behind); a second start on the same folder is refused, so
// two copies never overwrite each other's player files.

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrelle {

// The lock file in the user-data folder; it stays there empty between runs.
inline constexpr std::string_view kUserFolderLockName = "kestrelle.lock";

class UserFolderLock {
 public:
  enum class State {
    Held,         // this process holds the folder
    Busy,         // another running copy holds it: the start is refused
    Unavailable,  // the lock file cannot be made (a read-only folder): the start goes on unguarded
  };

  // Tries the lock of `folder` (with or without its trailing separator) at once.
  explicit UserFolderLock(const std::string& folder);
  ~UserFolderLock();
  UserFolderLock(const UserFolderLock&) = delete;
  UserFolderLock& operator=(const UserFolderLock&) = delete;

  State GetState() const { return state_; }
  bool IsRefused() const { return state_ == State::Busy; }
  // The short message of a refused start, for the player and the log.
  std::string RefusalMessage() const;

 private:
  std::string folder_;
  State state_ = State::Unavailable;
  intptr_t handle_ = 0;
};

}  // namespace kestrelle
