/*
 * Drives a game through the headless devices in virtual time, acting like a random player and
 * checking for failures. Start schedules the first Decide. Each Decide runs Check, then acts (for
 * a level play-test, a chosen action, or nothing while a script plays) and reschedules itself,
 * until the time budget ends or a failure posts quit. Actions become headless script lines
 * scheduled on the devices, and are kept with absolute times for ActionScript. Check watches
 * resources, the players file, minigame answers and a fingerprint of the top screen. Fail keeps
 * the first failure plus a deduplicated list, and Report sums everything up.
 */
#include "app/random_player.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>

#include "app/game.h"
#include "app/game_screen_interface.h"
#include "app/gs_collection.h"
#include "app/play_targets.h"
#include "data/file_system.h"
#include "data/os_files.h"
#include "platform/headless_script.h"
#include "records/record_files.h"
#include "records/records_settings.h"

namespace kestrelle {

namespace {

// The first decision comes this many virtual milliseconds after Start.
constexpr uint32_t kFirstLookMs = 500;
// A human's pause between two actions: mostly short, sometimes up to two seconds.
constexpr uint32_t kShortestPauseMs = 100;
constexpr uint32_t kLongestPauseMs = 2000;
// How often the checks run while the actions come from a script.
constexpr uint32_t kScriptedCheckMs = 500;
// A drag: the button goes down on the piece, the pointer travels, the button comes up.
constexpr uint32_t kDragStepMs = 120;
constexpr uint32_t kEscapeKey = 0x1B;
constexpr uint32_t kReturnKey = 0x0D;
constexpr uint32_t kTabKey = 0x09;

// Returns null when the engine is gone or its game is not a TGame.
std::shared_ptr<TGame> GameOf(const std::weak_ptr<IEngine>& weakEngine) {
  EngineRef engine = weakEngine.lock();
  return engine ? std::dynamic_pointer_cast<TGame>(engine->GetGame()) : nullptr;
}

// The top screen is the last index of the stack; an empty or missing stack gives null.
GameScreenRef TopScreen(const std::shared_ptr<TGame>& game) {
  const std::shared_ptr<TGSCollection>& stack = game ? game->GetStack() : nullptr;
  const int count = stack ? stack->GetCount() : 0;
  return count > 0 ? stack->Get(Variant(count - 1)) : nullptr;
}

// Counts the widget and all its descendants, hidden ones included.
int CountWidgets(const WidgetRef& widget) {
  if (!widget) return 0;
  int count = 1;
  WidgetCollectionRef children = widget->GetWidgets();
  for (int i = 0; children && i < children->GetCount(); ++i) count += CountWidgets(children->GetByIndex(i));
  return count;
}

// Minutes to one decimal: 90000 ms gives "1.5".
std::string Minutes(uint32_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", ms / 60000.0);
  return text;
}

bool IsMinigameScreen(const std::string& name) { return name.rfind("GS_MiniGame_", 0) == 0; }

}  // namespace

// These names appear in the failure lines, and FailureSignature reads them back out.
const char* FailureKindName(FailureKind kind) {
  switch (kind) {
    case FailureKind::None:
      return "none";
    case FailureKind::PlayerFile:
      return "player-file";
    case FailureKind::Profile:
      return "profile";
    case FailureKind::Stuck:
      return "stuck";
    case FailureKind::Resources:
      return "resources";
    case FailureKind::ProgramFault:
      return "program-fault";
  }
  return "none";
}

RandomPlayer::RandomPlayer(RandomPlayerOptions options, uint64_t seed, HeadlessDevices devices)
    : options_(std::move(options)), devices_(std::move(devices)), random_(seed ^ 0x9E3779B97F4A7C15ull) {}

void RandomPlayer::Start() {
  // The cap keeps the end time inside uint32_t milliseconds; 30 minutes gives 1800000.
  endMs_ = static_cast<uint32_t>(std::min(options_.minutes * 60000.0, 4.0e9));
  // weak_from_this is empty unless the player is owned by a shared_ptr, and then Decide never
  // runs; MakePlayer builds it with make_shared.
  std::weak_ptr<RandomPlayer> weak = weak_from_this();
  devices_.events->Schedule(kFirstLookMs, [weak](HeadlessEventSource&) {
    if (auto player = weak.lock()) player->Decide();
  });
}

void RandomPlayer::ProgramFault(const std::string& line) { Fail(FailureKind::ProgramFault, "program fault: " + line); }

// Screens are kept in first-shown order without duplicates. A new showing clears that screen's
// skip mark, so a later minigame round that is played through can count as finished.
void RandomPlayer::ScreenShown(const std::string& name) {
  if (std::find(screensShown_.begin(), screensShown_.end(), name) == screensShown_.end()) screensShown_.push_back(name);
  tried_.erase("button_skip@" + name);
}

std::string RandomPlayer::TopScreenName() const {
  GameScreenRef screen = TopScreen(GameOf(engine_));
  return screen ? screen->GetName() : std::string();
}

void RandomPlayer::Fail(FailureKind kind, const std::string& what) {
  // Once the player has ended, further failures are ignored.
  if (Ended()) return;
  // A failure whose text contains a known substring is only counted; it neither ends the run nor
  // appears in the report's lines.
  for (const std::string& known : options_.known)
    if (what.find(known) != std::string::npos) {
      ++knownFaults_;
      return;
    }
  const std::string screen = TopScreenName();
  const std::string line = "RANDOM-PLAYER FAILURE at " + Minutes(Now()) + " min on " +
                           (screen.empty() ? "no screen" : screen) + " (" + FailureKindName(kind) + "): " + what;
  // Only the first failure sets the kind, the line and the time that Finish uses.
  if (failure_ == FailureKind::None) {
    failure_ = kind;
    failureLine_ = line;
    failureAtMs_ = Now();
  }
  // The same fault again (its numbers aside) is counted once.
  std::string shape = screen + FailureKindName(kind) + what;
  // Digits are removed, so "4005 live widgets ... more than 4000" and "4012 live widgets ..." on
  // the same screen share one shape.
  std::erase_if(shape, [](char c) { return c >= '0' && c <= '9'; });
  if (failureShapes_.insert(shape).second) failureLines_.push_back(line);
  // Without keepGoing, the first failure that is not known posts quit.
  if (!options_.keepGoing) {
    devices_.events->PostQuit(0);
    return;
  }
  // Going on: a stuck screen is judged afresh from here.
  changedAt_ = Now();
  tried_.clear();
}

void RandomPlayer::Decide() {
  if (Ended()) return;
  const uint32_t now = Now();
  // Check may fail the run, so the ended state is tested again before acting.
  Check();
  if (Ended()) return;
  if (now >= endMs_) {
    devices_.events->PostQuit(0);
    return;
  }
  uint32_t pause = kScriptedCheckMs;
  if (options_.playLevel > 0) {
    pause = ActTypically(now);
  } else if (options_.chooses) {
    Act(now);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double u = unit(random_);
    // Squaring skews toward short pauses: u=0.5 gives 100+1900*0.25=575 ms, and u=0.9 gives about
    // 1639 ms.
    pause = kShortestPauseMs + static_cast<uint32_t>((kLongestPauseMs - kShortestPauseMs) * u * u);
  }
  std::weak_ptr<RandomPlayer> weak = weak_from_this();
  // The next decision is scheduled at an absolute virtual time.
  devices_.events->Schedule(now + pause, [weak](HeadlessEventSource&) {
    if (auto player = weak.lock()) player->Decide();
  });
}

void RandomPlayer::Schedule(const std::string& lines, uint32_t now) {
  std::vector<ScriptCommand> commands;
  std::string error;
  // An unparsable script schedules nothing and records nothing.
  if (!ParseHeadlessScript(lines, commands, error)) return;
  // Script times are relative to the action, so they are shifted to now.
  for (ScriptCommand& command : commands) command.at += now;
  ScheduleHeadlessScript(commands, devices_, ScriptHooks{});
  // Kept with absolute times, so that the script plays them at the same moments.
  size_t start = 0;
  while (start < lines.size()) {
    size_t end = lines.find('\n', start);
    if (end == std::string::npos) end = lines.size();
    const std::string line = lines.substr(start, end - start);
    const size_t space = line.find(' ', 3);
    if (line.rfind("at ", 0) == 0 && space != std::string::npos)
      actions_.push_back("at " + std::to_string(now + std::stoul(line.substr(3, space - 3))) + line.substr(space));
    start = end + 1;
  }
}

void RandomPlayer::Act(uint32_t now) {
  std::shared_ptr<TGame> game = GameOf(engine_);
  GameScreenRef screen = TopScreen(game);
  const std::string screenName = screen ? screen->GetName() : std::string();
  std::vector<PlayTarget> targets =
      screen ? ListScreenTargets(screen->GetWindowWidget(), screen->GetWindowInterface()) : std::vector<PlayTarget>{};
  const PlayKnowledge& knowledge = GamePlayKnowledge();
  std::erase_if(
      targets, [&](const PlayTarget& t) { return knowledge.avoidButton && knowledge.avoidButton(screenName, t.name); });
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::uniform_int_distribution<int> jitter(-4, 4);
  // The list must be non-empty; every caller checks this before calling.
  auto pick = [&](const std::vector<const PlayTarget*>& from) {
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random_)];
  };
  std::vector<const PlayTarget*> all, progress, pieces;
  for (const PlayTarget& t : targets) {
    all.push_back(&t);
    if (t.progress) progress.push_back(&t);
    if (t.draggable) pieces.push_back(&t);
  }
  // At least 1, so the clamps and distributions stay valid on a zero-sized picture.
  const int width = std::max(1, devices_.video->PictureWidth());
  const int height = std::max(1, devices_.video->PictureHeight());
  // Each press lands within 4 pixels of the target, clamped into the picture.
  auto point = [&](const PlayTarget& t) {
    return std::to_string(std::clamp(t.point.x + jitter(random_), 0, width - 1)) + " " +
           std::to_string(std::clamp(t.point.y + jitter(random_), 0, height - 1));
  };
  auto anywhere = [&] {
    return std::to_string(std::uniform_int_distribution<int>(0, width - 1)(random_)) + " " +
           std::to_string(std::uniform_int_distribution<int>(0, height - 1)(random_));
  };
  // The split is 5% key, 3% typing, 2% click anywhere, 3% drag (only when pieces exist), and
  // otherwise a target click. With no targets, the key-or-click branch is always taken.
  const double r = unit(random_);
  if (r < 0.05 || all.empty()) {
    // A key: Escape and Return mostly, a Tab now and then; or a click anywhere.
    const double k = unit(random_);
    // With no targets, half the turns click anywhere. A key is Escape for k below 0.7, Return
    // below 0.95 and Tab above that.
    if (all.empty() && k < 0.5) {
      Schedule("at 0 click " + anywhere() + "\n", now);
      tried_.insert("anywhere");
      return;
    }
    const uint32_t key = k < 0.7 ? kEscapeKey : k < 0.95 ? kReturnKey : kTabKey;
    // The avoid rule, asked with "key:", can forbid every key on a screen; the turn then passes
    // with no action.
    if (knowledge.avoidButton && knowledge.avoidButton(screenName, "key:")) return;
    Schedule("at 0 key " + std::to_string(key) + "\n", now);
    // Tried keys feed the stuck check, which waits for both Escape and Return.
    tried_.insert(key == kEscapeKey ? "key:escape" : key == kReturnKey ? "key:return" : "key:tab");
  } else if (r < 0.08) {
    static constexpr const char* kLetters = "abcdefghijklmnopqrstuvwxyzAEIOU";
    std::string text;
    const int count = std::uniform_int_distribution<int>(1, 6)(random_);
    // Indices 0 to 30 cover all 31 characters of kLetters.
    for (int i = 0; i < count; ++i) text.push_back(kLetters[std::uniform_int_distribution<int>(0, 30)(random_)]);
    Schedule("at 0 char " + text + "\n", now);
  } else if (r < 0.10) {
    Schedule("at 0 click " + anywhere() + "\n", now);
  } else if (r < 0.13 && !pieces.empty()) {
    const PlayTarget& from = *pick(pieces);
    const std::string to = anywhere();
    // The button goes down on the piece at 0, moves at 120 ms and comes up at 240 ms on the same
    // random point.
    Schedule("at 0 down " + point(from) + "\nat " + std::to_string(kDragStepMs) + " move " + to + "\nat " +
                 std::to_string(2 * kDragStepMs) + " up " + to + "\n",
             now);
    tried_.insert(from.name);
  } else {
    // When progress targets exist, 85% of clicks go to one of them.
    const PlayTarget& target = *(!progress.empty() && unit(random_) < 0.85 ? pick(progress) : pick(all));
    const bool twice = unit(random_) < 0.04;
    Schedule("at 0 " + std::string(twice ? "dblclick " : "click ") + point(target) + "\n", now);
    tried_.insert(target.name);
    // A per-screen skip mark, so WatchMinigames does not count a skipped minigame as finished.
    if (target.name == "button_skip") tried_.insert("button_skip@" + screenName);
  }
}

void RandomPlayer::Check() {
  const uint32_t now = Now();
  std::shared_ptr<TGame> game = GameOf(engine_);
  if (!game) return;
  GameScreenRef screen = TopScreen(game);
  const std::string screenName = screen ? screen->GetName() : std::string();
  const PlayKnowledge& knowledge = GamePlayKnowledge();
  // The purchase flag stays set until the next players-file read hands it to the profile watch.
  if (knowledge.purchaseScreen && knowledge.purchaseScreen(screenName)) purchaseSeen_ = true;
  WatchPlayerFile();
  if (Ended()) return;
  WatchMinigames();

  // 5: bounded resources.
  int widgets = 0;
  const std::shared_ptr<TGSCollection>& stack = game->GetStack();
  for (int i = 0; stack && i < stack->GetCount(); ++i)
    if (GameScreenRef s = stack->Get(Variant(i))) widgets += CountWidgets(s->GetWindowWidget());
  peakWidgets_ = std::max(peakWidgets_, widgets);
  // Counts every screen on the stack, not only the top one.
  if (widgets > options_.widgetBound)
    return Fail(FailureKind::Resources, std::to_string(widgets) + " live widgets on the screen stack, more than " +
                                            std::to_string(options_.widgetBound));
  // Memory is checked only where ResidentBytes can measure it.
  if (std::optional<uint64_t> resident = ResidentBytes()) {
    peakResident_ = std::max(peakResident_, *resident);
    if (*resident > options_.memoryBound)
      return Fail(FailureKind::Resources, "resident memory " + std::to_string(*resident >> 20) + " MB, more than " +
                                              std::to_string(options_.memoryBound >> 20) + " MB");
  }

  // 4: something changes under the player's hands.
  std::string fingerprint = screenName + "#" + std::to_string(stack ? stack->GetCount() : 0) + "#" + playerFileStamp_;
  if (screen)
    for (const PlayTarget& t : ListScreenTargets(screen->GetWindowWidget(), screen->GetWindowInterface()))
      fingerprint += "|" + t.name + "@" + std::to_string(t.point.x) + "," + std::to_string(t.point.y);
  if (fingerprint != fingerprint_) {
    fingerprint_ = fingerprint;
    changedAt_ = now;
    tried_.clear();
    return;
  }
  // Not stuck until stuckMs have passed since the last change.
  if (now - changedAt_ < options_.stuckMs) return;
  // A choosing player is stuck only after Escape, Return and every current target were tried; a
  // scripted run is judged on time alone.
  if (options_.chooses) {
    if (!tried_.contains("key:escape") || !tried_.contains("key:return")) return;
    if (screen)
      for (const PlayTarget& t : ListScreenTargets(screen->GetWindowWidget(), screen->GetWindowInterface()))
        if (!tried_.contains(t.name)) return;
  }
  Fail(FailureKind::Stuck,
       "nothing changed for " + Minutes(now - changedAt_) + " min although every target, Escape and Return were tried");
}

void RandomPlayer::WatchPlayerFile() {
  const RecordsSettings& records = RecordSettings();
  const std::string fileName =
      records.UsersFileName.empty() ? std::string(record_files::kUsersFileName) : records.UsersFileName;
  const std::filesystem::path path = os::PathFromUtf8(options_.userDir) / os::PathFromUtf8(fileName);
  std::error_code ec;
  // A missing or unreadable file leaves the stamp as it was and checks nothing.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return;
  const auto time = std::filesystem::last_write_time(path, ec);
  // Size plus write time; an unchanged stamp skips the parse.
  const std::string stamp = std::to_string(size) + "@" + std::to_string(time.time_since_epoch().count());
  if (stamp == playerFileStamp_) return;
  playerFileStamp_ = stamp;
  // Returns on the first damaged copy found.
  for (const std::string& copy : DamagedCopies(options_.userDir))
    return Fail(FailureKind::PlayerFile, "a damaged-file copy appeared: " + copy);
  std::optional<std::string> bytes = ReadWholeFile(os::Utf8FromPath(path));
  if (!bytes) return;
  const std::string key = records.UsersKey.empty() ? std::string(record_files::kUsersKey) : records.UsersKey;
  PlayerFileRead read = ReadPlayerProfiles(*bytes, key, std::string(record_files::kUsersRoot));
  if (!read.ok) return Fail(FailureKind::PlayerFile, "after a save: " + read.problem);
  // The figures of the report: levels booked (a first play moves current_level on; a replay's
  // booking raises its level's best money), the furthest level, the shops finished.
  for (const auto& [name, params] : read.profiles) {
    auto level = params.find("current_level");
    // A value that is not a number reads as 0.
    if (level != params.end()) furthestLevel_ = std::max<int64_t>(furthestLevel_, std::atoll(level->second.c_str()));
    for (const auto& [key2, value] : params)
      if (key2.rfind("shop_completed_", 0) == 0 && value == "yes") shopsCompleted_.insert(key2.substr(15));
  }
  static const std::string kBooked = "level_total_money_";
  for (const auto& [name, params] : read.profiles) {
    for (const auto& [key2, value] : params)
      if (key2.rfind(kBooked, 0) == 0 && lastBooked_[name + "/" + key2] != value) {
        if (!lastBooked_[name + "/" + key2].empty() || !value.empty()) ++levelsBooked_;
        lastBooked_[name + "/" + key2] = value;
      }
  }
  // The purchase flag is handed over and reset, so each save is judged by whether a purchase
  // screen was seen since the last read.
  std::vector<std::string> broken = profileWatch_.Next(read.profiles, purchaseSeen_);
  purchaseSeen_ = false;
  if (!broken.empty()) Fail(FailureKind::Profile, broken.front());
}

void RandomPlayer::WatchMinigames() {
  std::shared_ptr<TGame> game = GameOf(engine_);
  for (const std::string& name : screensShown_) {
    if (!IsMinigameScreen(name)) continue;
    ParamsRef answer = game->GetLastAnswer(name);
    const void* seen = answer.get();
    // A new answer object means a new result; the same pointer was already judged.
    if (!answer || lastAnswers_[name] == seen) continue;
    lastAnswers_[name] = seen;
    const bool skipped = tried_.contains("button_skip@" + name);
    // Counts only a result with level_completed "yes" on a round that was not skipped.
    if (!skipped && answer->GetValue("level_completed", Variant()).ToString() == "yes") ++minigamesFinished_[name];
  }
}

std::string RandomPlayer::ActionScript() const {
  // The header line starts with "#", so ActionLines in the runner skips it.
  std::string text = "# The random player's actions, in virtual milliseconds from the start.\n";
  for (const std::string& line : actions_) text += line + "\n";
  return text;
}

std::string RandomPlayer::Report() const {
  std::string text =
      "random-player virtual_minutes=" + Minutes(Now()) + " actions=" + std::to_string(actions_.size()) + "\n";
  text += "random-player screens_reached";
  for (const std::string& name : screensShown_) text += " " + name;
  text += "\nrandom-player levels_booked=" + std::to_string(levelsBooked_) +
          " furthest_level=" + std::to_string(furthestLevel_) + " shops_completed=";
  bool first = true;
  // The comma operator both appends and clears first; "-" stands when no shop is finished.
  for (const std::string& shop : shopsCompleted_) text += (first ? "" : ",") + shop, first = false;
  if (first) text += "-";
  int finished = 0;
  for (const auto& [name, count] : minigamesFinished_) finished += count;
  text += "\nrandom-player minigames_finished=" + std::to_string(finished) +
          " kinds=" + std::to_string(minigamesFinished_.size());
  for (const auto& [name, count] : minigamesFinished_) text += " " + name + ":" + std::to_string(count);
  text += "\nrandom-player peak_widgets=" + std::to_string(peakWidgets_) +
          " peak_resident_mb=" + std::to_string(peakResident_ >> 20) + "\n";
  // Level-play results are appended only when there are any.
  if (!levelResults_.empty()) text += "level-play" + levelResults_ + "\n";
  text += "random-player failures=" + std::to_string(failureLines_.size()) +
          " known_faults_passed=" + std::to_string(knownFaults_) + "\n";
  // One line per distinct failure shape, in the order they first occurred.
  for (const std::string& line : failureLines_) text += "random-player " + line + "\n";
  return text;
}

}  // namespace kestrelle
