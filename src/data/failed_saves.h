#pragma once
// The player files (players, options, level records, high scores) that could not be written. The
// writers report every outcome here with a way to write the file again from what the game holds
// now; the game tells the player once that progress could not be saved, every later save tries
// the failing files again, and the way out offers one more try first.

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace kestrelle {

class FailedSaves {
 public:
  // Writes the file again; true when it was written (or there is nothing left to write).
  using WriteAgain = std::function<bool()>;

  // The outcome of writing `file`: a failure keeps the file with `again`, a success forgets it.
  // Either way the other failing files are tried again: a save of one file is a later save for
  // all of them.
  void Report(const std::string& file, bool written, WriteAgain again);
  // Tries every failing file again; true when none is left failing.
  bool RetryAll();

  bool AnyFailing() const;
  // The failing files, in the order they first failed.
  std::vector<std::string> Failing() const;

  // The player has not yet been told of the failures since everything was last written. Once
  // told (NoticeGiven), later failures say nothing until every file has been written again.
  bool NoticeDue() const;
  void NoticeGiven();

  // Forgets everything (a new game).
  void Clear();

 private:
  void RetryOthers(const std::string& file);
  void Forget(const std::string& file);

  mutable std::recursive_mutex mutex_;  // a write tried again reports from inside Report
  std::vector<std::pair<std::string, WriteAgain>> failing_;
  bool noticeDue_ = false;
  bool retrying_ = false;
};

// The process's record of the player files.
FailedSaves& PlayerFileSaves();

}  // namespace kestrelle
