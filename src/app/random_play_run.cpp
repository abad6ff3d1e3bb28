/*
 * Carries a random-play run for the headless runner. Prepare fills in the seed, the folders and
 * the recording path, and snapshots the starting user folder. MakePlayer builds and starts the
 * player and routes the log's program faults to it. Finish prints the report. On a failure, Finish
 * writes the action script and, for chosen actions, shrinks them. It reruns the headless runner in
 * this process with chunks of actions removed, and keeps the smallest list that still fails with
 * the same signature. Every file is named from base_, so Prepare must run before the other two.
 */
#include "app/random_play_run.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/developer_log.h"
#include "data/file_system.h"
#include "data/os_files.h"
#include "platform/headless_devices.h"
#include "records/record_files.h"

namespace kestrelle {

namespace {

namespace fs = std::filesystem;

// Exit status of a failed run; Reproduces also tests a rerun's status against it.
constexpr int kFailedStatus = 5;

// On any error the input path is returned unchanged rather than failing.
std::string Absolute(const std::string& path) {
  std::error_code ec;
  fs::path full = fs::absolute(os::PathFromUtf8(path), ec);
  return ec ? path : os::Utf8FromPath(full.lexically_normal());
}

// Makes `to` a fresh copy of the folder `from` (an empty folder when `from` does not exist).
bool CopyFolder(const std::string& from, const std::string& to) {
  // The same error code is reused, so only the outcome of create_directories decides the check
  // below.
  std::error_code ec;
  fs::remove_all(os::PathFromUtf8(to), ec);
  fs::create_directories(os::PathFromUtf8(to), ec);
  if (ec) return false;
  // A missing source leaves `to` as an empty folder and still counts as success.
  if (!fs::exists(os::PathFromUtf8(from), ec)) return true;
  fs::copy(os::PathFromUtf8(from), os::PathFromUtf8(to), fs::copy_options::recursive, ec);
  return !ec;
}

// A file of the run's own, written whole (no backup copy beside it).
bool WriteText(const std::string& path, const std::string& text) {
  // Binary mode writes the text byte for byte; trunc drops any earlier content. A failed open or
  // write turns the stream false.
  std::ofstream file(os::PathFromUtf8(path), std::ios::binary | std::ios::trunc);
  return static_cast<bool>(file.write(text.data(), static_cast<std::streamsize>(text.size())));
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Keeps only the "at ..." lines, so the header comment of ActionScript and blank lines drop out.
std::vector<std::string> ActionLines(const std::string& script) {
  std::vector<std::string> lines;
  std::istringstream in(script);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("at ", 0) == 0) lines.push_back(line);
  return lines;
}

}  // namespace

std::string FailureSignature(const std::string& failureLine) {
  // "RANDOM-PLAYER FAILURE at 12.3 min on GS_Map (stuck): ..." -> "stuck on GS_Map"
  const size_t on = failureLine.find(" on ");
  // The search for " (" starts after " on ", and the search for "):" starts after that.
  const size_t open = failureLine.find(" (", on == std::string::npos ? 0 : on);
  const size_t close = failureLine.find("):", open == std::string::npos ? 0 : open);
  // If any marker is missing, the whole line is returned, and it then matches only an identical
  // line.
  if (on == std::string::npos || open == std::string::npos || close == std::string::npos) return failureLine;
  // The +2 and +4 skip " (" and " on ": "... on GS_Map (stuck): x" gives "stuck on GS_Map".
  return failureLine.substr(open + 2, close - open - 2) + " on " + failureLine.substr(on + 4, open - on - 4);
}

std::vector<std::vector<std::string>> WithoutChunks(const std::vector<std::string>& items, size_t granularity) {
  std::vector<std::vector<std::string>> lists;
  if (items.empty() || granularity == 0) return lists;
  // Granularity is capped at the item count, so every chunk holds at least one item. Example: 5
  // items at granularity 2 give chunk 3, with starts 0 and 3.
  granularity = std::min(granularity, items.size());
  const size_t chunk = (items.size() + granularity - 1) / granularity;
  for (size_t start = 0; start < items.size(); start += chunk) {
    // Each list is the items before the chunk followed by those after it, so 5 items give the
    // lists [3,4] and [0,1,2].
    std::vector<std::string> list(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(start));
    list.insert(list.end(), items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), start + chunk)),
                items.end());
    lists.push_back(std::move(list));
  }
  return lists;
}

// Clears the log's tap so it no longer calls a player that MakePlayer hooked up.
RandomPlayRun::~RandomPlayRun() { SetProgramFaultTap(nullptr); }

bool RandomPlayRun::Prepare(HeadlessOptions& options, std::ostream& err) {
  // Later code dereferences the seed without a check, so it is given a value here.
  if (!options.seed) options.seed = 1;
  options.failuresDir = Absolute(options.failuresDir);
  if (!CreateDirectories(options.failuresDir)) {
    err << "cannot create the failures folder \"" << options.failuresDir << "\"\n";
    return false;
  }
  // For example, failures folder "/tmp/f" with seed 7 gives "/tmp/f/seed-7"; the other files add
  // "-user", "-start", ".rec" or ".actions".
  base_ = os::Utf8FromPath(os::PathFromUtf8(options.failuresDir) / ("seed-" + std::to_string(*options.seed)));
  // Only a user folder made here is wiped first, so each seed starts empty; a given folder is used
  // as it stands.
  if (options.userDir.empty()) {
    options.userDir = base_ + "-user";
    std::error_code ec;
    fs::remove_all(os::PathFromUtf8(options.userDir), ec);
  }
  options.userDir = Absolute(options.userDir);
  if (!CreateDirectories(options.userDir)) {
    err << "cannot create the user folder \"" << options.userDir << "\"\n";
    return false;
  }
  // The players file goes in before the snapshot, so the start copy and every rerun contain it.
  if (!options.playerFile.empty()) {
    std::optional<std::string> players = ReadWholeFile(options.playerFile);
    const std::string target =
        os::Utf8FromPath(os::PathFromUtf8(options.userDir) / std::string(record_files::kUsersFileName));
    if (!players || !WriteFileAtomic(target, *players)) {
      err << "cannot put the players file \"" << options.playerFile << "\" into the user folder\n";
      return false;
    }
  }
  // The snapshot is the state that the reruns and a manual replay start from.
  startDir_ = base_ + "-start";
  if (!CopyFolder(options.userDir, startDir_)) {
    err << "cannot copy the user folder to \"" << startDir_ << "\"\n";
    return false;
  }
  // recordMine_ marks the recording as this run's own, so Finish may delete it when the run holds;
  // a path given by the caller is never removed.
  if (options.recordFile.empty()) {
    options.recordFile = base_ + ".rec";
    recordMine_ = true;
  }
  options.recordFile = Absolute(options.recordFile);
  // Kept after completion, because Reproduces rebuilds the rerun's arguments from these values.
  options_ = options;
  return true;
}

std::shared_ptr<RandomPlayer> RandomPlayRun::MakePlayer(const HeadlessDevices& devices,
                                                        const HeadlessOptions& options) {
  RandomPlayerOptions playerOptions;
  // randomMinutes must be set, since it is dereferenced unchecked. The player chooses its own
  // actions only when no script is given.
  playerOptions.minutes = *options.randomMinutes;
  playerOptions.chooses = options.scriptFile.empty();
  playerOptions.userDir = options.userDir;
  playerOptions.keepGoing = options.keepGoing;
  playerOptions.playLevel = options.playLevel;
  playerOptions.known = options.known;
  playerOptions.shopName = options.shopName;
  // Minutes become virtual milliseconds, so 2.5 gives 150000; when unset, the player's default
  // stays.
  if (options.stuckMinutes) playerOptions.stuckMs = static_cast<uint32_t>(*options.stuckMinutes * 60000.0);
  auto player = std::make_shared<RandomPlayer>(playerOptions, *options.seed, devices);
  // The tap holds only a weak pointer, so it does not keep the player alive, and faults arriving
  // after the player is gone are dropped.
  std::weak_ptr<RandomPlayer> weak = player;
  SetProgramFaultTap([weak](const std::string& line) {
    if (auto p = weak.lock()) p->ProgramFault(line);
  });
  // Start schedules the first decision on the devices' event source.
  player->Start();
  return player;
}

bool RandomPlayRun::Reproduces(const std::vector<std::string>& actions, const std::string& record,
                               const std::string& signature) {
  // Each try starts from a fresh copy of the start folder, so the saves of one try never leak into
  // the next.
  const std::string user = base_ + "-try-user";
  const std::string script = base_ + "-try.actions";
  if (!CopyFolder(startDir_, user) || !WriteText(script, JoinLines(actions))) return false;
  // The rerun replays the script with the same seed, the known faults and the stuck limit. Its own
  // failure files land under "shrinking", which Finish removes.
  std::vector<std::string> arguments = {"--app-dir",       options_.appDir,
                                        "--user-dir",      user,
                                        "--script",        script,
                                        "--seed",          std::to_string(*options_.seed),
                                        "--record",        record,
                                        "--failures",      options_.failuresDir + "/shrinking",
                                        "--random-player", std::to_string(*options_.randomMinutes)};
  for (const std::string& known : options_.known) {
    arguments.emplace_back("--known");
    arguments.push_back(known);
  }
  if (options_.stuckMinutes) {
    arguments.emplace_back("--stuck-minutes");
    arguments.push_back(std::to_string(*options_.stuckMinutes));
  }
  std::ostringstream out, err;
  // The program's start-up ran once, before the first run; it is not run again (the classes are
  // registered once in a process).
  const int status = RunHeadless(arguments, out, err, HeadlessRunHooks{});
  // A rerun counts only if it ended with the failure status and printed a failure line with a
  // matching signature; status 0 or any other status is a miss.
  if (status != kFailedStatus) return false;
  const std::string text = err.str();
  const size_t at = text.find("RANDOM-PLAYER FAILURE");
  if (at == std::string::npos) return false;
  // Only the first failure line is compared, cut at its newline.
  const size_t end = text.find('\n', at);
  return FailureSignature(text.substr(at, end == std::string::npos ? std::string::npos : end - at)) == signature;
}

int RandomPlayRun::Finish(const RandomPlayer& player, std::ostream& out, std::ostream& err) {
  // Cleared first, so faults logged from here on, including those during the shrinking reruns, no
  // longer reach this player.
  SetProgramFaultTap(nullptr);
  out << player.Report();
  out.flush();
  std::error_code ec;
  // A run that held deletes its start copy and its own recording and returns 0; the user folder
  // stays.
  if (player.Failure() == FailureKind::None) {
    // Nothing to keep of a run that held.
    fs::remove_all(os::PathFromUtf8(startDir_), ec);
    if (recordMine_) fs::remove(os::PathFromUtf8(options_.recordFile), ec);
    return 0;
  }
  const std::string failure = player.FailureLine();
  // The actions after the first failure (a run that went on) play no part in it.
  std::vector<std::string> actions = ActionLines(player.ActionScript());
  // The +3 skips "at ", so strtoull reads the time: "at 61500 click 3 4" is dropped when the
  // failure came at 60000.
  std::erase_if(actions, [&player](const std::string& line) {
    return std::strtoull(line.c_str() + 3, nullptr, 10) > player.FailureAtMs();
  });
  // The full script, with its header and any actions after the failure, is kept as the ".actions"
  // file.
  WriteText(base_ + ".actions", player.ActionScript());
  std::string shortened;
  // Only chosen actions are shrunk; a scripted run reports its failure without a shortened run.
  if (options_.scriptFile.empty()) {
    // Shrinking: the actions are dropped a chunk at a time while the run still fails the same way.
    const std::string signature = FailureSignature(failure);
    const std::string tryRecord = base_ + "-try.rec";
    std::vector<std::string> best = actions;
    int64_t runs = 0;
    // The first try replays every kept action, and the comma expression counts it only when the
    // budget allows. A shrinkRuns of 0 means no try, and no shortened run.
    bool reproduced = runs < options_.shrinkRuns && (++runs, Reproduces(best, tryRecord, signature));
    if (reproduced) {
      // Each reproducing try's recording becomes "-short.rec", so that file follows the current
      // best list.
      fs::rename(os::PathFromUtf8(tryRecord), os::PathFromUtf8(base_ + "-short.rec"), ec);
      // Shrinking starts by trying to remove each half.
      size_t granularity = 2;
      // The total budget of reruns includes the first full replay.
      while (runs < options_.shrinkRuns && !best.empty()) {
        bool smaller = false;
        for (const std::vector<std::string>& candidate : WithoutChunks(best, granularity)) {
          if (runs >= options_.shrinkRuns) break;
          ++runs;
          if (Reproduces(candidate, tryRecord, signature)) {
            best = candidate;
            fs::rename(os::PathFromUtf8(tryRecord), os::PathFromUtf8(base_ + "-short.rec"), ec);
            // After a success the list is shorter, so granularity drops by one but never below 2;
            // 3 becomes 2.
            granularity = std::max<size_t>(granularity - 1, 2);
            smaller = true;
            break;
          }
        }
        if (!smaller) {
          // If no chunk could go and chunks are already single actions, the search ends. Otherwise
          // the chunks halve: granularity 2 becomes 4, capped at the list size (8 on a 6-action
          // list gives 6).
          if (granularity >= best.size()) break;
          granularity = std::min(best.size(), granularity * 2);
        }
      }
      WriteText(base_ + "-short.actions", JoinLines(best));
      // For example: "; shortened to 4 of 37 actions in 19 runs: .../seed-7-short.rec".
      shortened = "; shortened to " + std::to_string(best.size()) + " of " + std::to_string(actions.size()) +
                  " actions in " + std::to_string(runs) + " runs: " + base_ + "-short.rec";
    } else {
      shortened = "; the failure did not come again from its actions alone, so there is no shortened run";
    }
    // The try files and the shrinking failures folder are removed whether or not shrinking
    // succeeded.
    fs::remove_all(os::PathFromUtf8(base_ + "-try-user"), ec);
    fs::remove(os::PathFromUtf8(base_ + "-try.actions"), ec);
    fs::remove(os::PathFromUtf8(tryRecord), ec);
    fs::remove_all(os::PathFromUtf8(options_.failuresDir + "/shrinking"), ec);
  }
  // The line names the recording and the start folder to copy for a replay.
  err << failure << "; recording " << options_.recordFile << " (replay it with --user-dir a copy of " << startDir_
      << ")" << shortened << "\n";
  err.flush();
  return kFailedStatus;
}

}  // namespace kestrelle
