#pragma once
// The headless runner's side of a random player's run: the user folder it starts from (kept as
// a copy), the recording, the player hooked to the devices and the log, and at the end the
// report, the failure's files and the shortened run.

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/random_player.h"

namespace kestrelle {

struct HeadlessDevices;

class RandomPlayRun {
 public:
  RandomPlayRun() = default;
  RandomPlayRun(const RandomPlayRun&) = delete;
  RandomPlayRun& operator=(const RandomPlayRun&) = delete;
  ~RandomPlayRun();

  // Completes the options (seed 1, a user folder and a recording in the failures folder when
  // none is given), puts the players file in place and copies the starting user folder aside.
  // False, with the reason on `err`, when a folder or file cannot be made.
  bool Prepare(HeadlessOptions& options, std::ostream& err);
  // The player on these devices, started, hearing the log's program faults.
  std::shared_ptr<RandomPlayer> MakePlayer(const HeadlessDevices& devices, const HeadlessOptions& options);
  // The report; on a failure the files and the shortened run. The run's exit status.
  int Finish(const RandomPlayer& player, std::ostream& out, std::ostream& err);

 private:
  // Plays the actions again from the starting folder; true when the run fails with `failure`'s
  // kind on the same screen. Its recording is `record`.
  bool Reproduces(const std::vector<std::string>& actions, const std::string& record, const std::string& signature);

  HeadlessOptions options_;
  std::string base_;      // the failures folder and "seed-N"
  std::string startDir_;  // the copy of the starting user folder
  bool recordMine_ = false;
};

// What identifies a failure line across runs: its kind and its screen ("stuck on GS_Trap").
std::string FailureSignature(const std::string& failureLine);

// One step of shrinking a list by halves: the lists to try, each without one of `granularity`
// chunks.
std::vector<std::vector<std::string>> WithoutChunks(const std::vector<std::string>& items, size_t granularity);

}  // namespace kestrelle
