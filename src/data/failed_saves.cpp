/*
 * Keeps an ordered list of player files whose last write failed, each with a callback that writes
 * it again, all under one recursive lock. Report records one outcome and then retries every other
 * listed file through RetryOthers. A callback that reports again re-enters Report with retrying_
 * already set, so it only records its own result and starts no nested round. noticeDue_ is raised
 * only when a failure arrives while the list is empty, and is cleared once the list is empty again
 * or the notice is given.
 */
#include "data/failed_saves.h"

#include <algorithm>

namespace kestrelle {

void FailedSaves::Report(const std::string& file, bool written, WriteAgain again) {
  std::lock_guard lock(mutex_);
  auto found = std::find_if(failing_.begin(), failing_.end(), [&](const auto& entry) { return entry.first == file; });
  if (written) {
    if (found != failing_.end()) failing_.erase(found);
  } else if (found != failing_.end()) {
    found->second = std::move(again);
  } else {
    if (failing_.empty()) noticeDue_ = true;
    failing_.emplace_back(file, std::move(again));
  }
  if (!retrying_) RetryOthers(file);
  if (failing_.empty()) noticeDue_ = false;
}

void FailedSaves::RetryOthers(const std::string& file) {
  retrying_ = true;
  // Iterates over a copy because each callback may report from inside, erasing or replacing
  // entries of failing_ while the loop runs.
  const std::vector<std::pair<std::string, WriteAgain>> tries = failing_;
  for (const auto& [name, again] : tries) {
    if (name == file) continue;
    // The writer reports its own outcome; a file whose writer is gone is forgotten here.
    if (!again || again()) Forget(name);
  }
  retrying_ = false;
}

void FailedSaves::Forget(const std::string& file) {
  std::erase_if(failing_, [&](const auto& entry) { return entry.first == file; });
}

bool FailedSaves::RetryAll() {
  std::lock_guard lock(mutex_);
  // An empty name matches no listed file, so every entry is tried.
  RetryOthers("");
  if (failing_.empty()) noticeDue_ = false;
  return failing_.empty();
}

bool FailedSaves::AnyFailing() const {
  std::lock_guard lock(mutex_);
  return !failing_.empty();
}

std::vector<std::string> FailedSaves::Failing() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> names;
  for (const auto& entry : failing_) names.push_back(entry.first);
  return names;
}

bool FailedSaves::NoticeDue() const {
  std::lock_guard lock(mutex_);
  return noticeDue_;
}

void FailedSaves::NoticeGiven() {
  std::lock_guard lock(mutex_);
  noticeDue_ = false;
}

void FailedSaves::Clear() {
  std::lock_guard lock(mutex_);
  failing_.clear();
  noticeDue_ = false;
}

FailedSaves& PlayerFileSaves() {
  static FailedSaves saves;
  return saves;
}

}  // namespace kestrelle
