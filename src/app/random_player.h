#pragma once
// The random player of the headless runner: plays the game by chance from whatever the top
// screen offers, at human intervals of virtual time, with a bias that moves the game on (the
// targets the game says help progress), and checks what must hold all along:
//   1. no crash (the process's own business; the sanitizer build reports its findings);
//   2. after every save the players file deciphers and parses, and no damaged-file copy appears;
//   3. the profile rules of ProfileWatch (run_invariants.h);
//   4. no stuck screen: a top screen under which nothing changes (the screen, its targets, the
//      players file) for the stuck time, once every target, Escape and Return were tried;
//   5. bounded resources: live widgets of the screen stack and resident memory;
//   6. no developer log line of a program fault.
// The first failure ends the run, unless the player keeps going (then each different failure is
// reported once). The player's actions are kept as a headless script, so that a
// run can be played again without the chance (the "actions" mode, for shrinking a failure).

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/engine_interface.h"
#include "app/run_invariants.h"
#include "media/geometry.h"
#include "platform/headless_devices.h"

namespace kestrelle {

struct RandomPlayerOptions {
  double minutes = 0;   // virtual minutes to play
  bool chooses = true;  // false: the actions come from a script; only the checks run
  uint32_t stuckMs = 10 * 60 * 1000;
  int widgetBound = 50000;  // live widgets of all screens on the stack
  uint64_t memoryBound = uint64_t(3) << 30;
  std::string userDir;     // where the players file is watched
  bool keepGoing = false;  // a failure is reported and the play goes on
  // Failures whose description holds one of these texts are faults known already: counted in
  // the report, not failures.
  std::vector<std::string> known;
  // The typical player's play-test of one level (random_player_typical.cpp): from the main menu
  // it opens that level of that shop and plays it as a typical player would, one click a second
  // plus the pointer's travel, only on targets that move the game on (the right items, no
  // tools), then prints the level's results ("level-play KEY=VALUE ...") and ends the run.
  int64_t playLevel = 0;
  std::string shopName;
};

// The kinds of failure, for telling whether a shortened run fails the same way.
enum class FailureKind { None, PlayerFile, Profile, Stuck, Resources, ProgramFault };
const char* FailureKindName(FailureKind kind);

class RandomPlayer : public std::enable_shared_from_this<RandomPlayer> {
 public:
  RandomPlayer(RandomPlayerOptions options, uint64_t seed, HeadlessDevices devices);

  void SetEngine(const EngineRef& engine) { engine_ = engine; }
  // Schedules the first look at the game and the end of the run.
  void Start();
  // A developer log line of a program fault was written.
  void ProgramFault(const std::string& line);
  // A game screen was put on the stack.
  void ScreenShown(const std::string& name);

  FailureKind Failure() const { return failure_; }
  // "RANDOM-PLAYER FAILURE at 12.3 min on GS_Map: what broke".
  const std::string& FailureLine() const { return failureLine_; }
  // When the first failure came, in virtual milliseconds.
  uint32_t FailureAtMs() const { return failureAtMs_; }
  // The actions taken, as a headless script.
  std::string ActionScript() const;
  size_t ActionCount() const { return actions_.size(); }
  // The level's results of a play-test ("" until the level closed).
  const std::string& LevelResults() const { return levelResults_; }
  // The end report, one fact a line.
  std::string Report() const;

 private:
  void Decide();
  void Check();
  void Fail(FailureKind kind, const std::string& what);
  void Act(uint32_t now);
  // The typical player's action; the pause before the next one.
  uint32_t ActTypically(uint32_t now);
  void Schedule(const std::string& lines, uint32_t now);
  void WatchPlayerFile();
  void WatchMinigames();
  std::string TopScreenName() const;
  // The run is over for the player: failed, and not going on after failures.
  bool Ended() const { return failure_ != FailureKind::None && !options_.keepGoing; }
  uint32_t Now() const { return devices_.clock->Now(); }

  RandomPlayerOptions options_;
  HeadlessDevices devices_;
  std::weak_ptr<IEngine> engine_;
  std::mt19937_64 random_;
  uint32_t endMs_ = 0;
  FailureKind failure_ = FailureKind::None;
  std::string failureLine_;
  uint32_t failureAtMs_ = 0;
  std::vector<std::string> failureLines_;  // every different failure, in order
  std::set<std::string> failureShapes_;
  int knownFaults_ = 0;
  std::vector<std::string> actions_;  // script lines
  std::vector<std::string> screensShown_;
  // The stuck check: what the player last saw change, when, and what it tried since.
  std::string fingerprint_;
  uint32_t changedAt_ = 0;
  std::set<std::string> tried_;
  // The players file: its last look and the profile rules.
  std::string playerFileStamp_;
  ProfileWatch profileWatch_;
  bool purchaseSeen_ = false;
  int64_t furthestLevel_ = 0;
  int64_t levelsBooked_ = 0;
  std::map<std::string, std::string> lastBooked_;  // "player/level_total_money_N": value
  std::set<std::string> shopsCompleted_;
  // Minigames: the last answer seen of each minigame screen, and the finished ones by kind.
  std::map<std::string, const void*> lastAnswers_;
  std::map<std::string, int> minigamesFinished_;
  // The typical player: where the pointer is, whether the level was opened and the name typed.
  TPoint pointer_{0, 0};
  bool levelOpened_ = false;
  bool nameTyped_ = false;
  std::string levelResults_;
  uint64_t peakResident_ = 0;
  int peakWidgets_ = 0;
};

}  // namespace kestrelle
