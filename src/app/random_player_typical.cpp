// The typical player of a level's play-test: it opens the level from the main menu and presses
// only what moves the game on, a click a second plus the pointer's travel.
#include <cmath>

#include "app/game.h"
#include "app/game_screen_interface.h"
#include "app/gs_collection.h"
#include "app/play_targets.h"
#include "app/random_player.h"

namespace kestrelle {

namespace {

// The pause after each action taken; the pointer's travel time is added to it for clicks.
constexpr uint32_t kThinkMs = 1000;
// The pointer travels at 800 pixels a second.
constexpr double kTravelMsPerPixel = 1.25;
// The pause when nothing was done on this call: there was no game or no progress target, or the
// results were just read.
constexpr uint32_t kWaitMs = 500;

}  // namespace

// Each call takes at most one step, in this order: read the level's results, open the level from
// the main menu, type a name on the new player's screen, or click a random progress target. The
// return value is the pause before the next call.
uint32_t RandomPlayer::ActTypically(uint32_t now) {
  EngineRef engine = engine_.lock();
  auto game = engine ? std::dynamic_pointer_cast<TGame>(engine->GetGame()) : nullptr;
  if (!game) return kWaitMs;
  const PlayKnowledge& knowledge = GamePlayKnowledge();
  const std::shared_ptr<TGSCollection>& stack = game->GetStack();
  const int count = stack ? stack->GetCount() : 0;
  GameScreenRef screen = count > 0 ? stack->Get(Variant(count - 1)) : nullptr;
  const std::string screenName = screen ? screen->GetName() : std::string();
  if (levelOpened_ && !knowledge.levelScreen.empty()) {
    // The level screen's last answer is the source of the results; its params are appended as "
    // NAME=VALUE" pairs, and a quit event ends the run.
    if (ParamsRef results = game->GetLastAnswer(knowledge.levelScreen)) {
      for (int i = 0; i < results->GetCount(); ++i)
        if (ParamRef param = results->GetParam(Variant(i)))
          levelResults_ += " " + param->GetName() + "=" + param->GetValue().ToString();
      devices_.events->PostQuit(0);
      return kWaitMs;
    }
  }
  if (!levelOpened_ && !knowledge.menuScreen.empty() && screenName == knowledge.menuScreen) {
    ParamsRef params = CreateParams();
    params->SetValue("level", Variant(options_.playLevel));
    params->SetValue("replay", Variant(std::string("no")));
    params->SetValue("shop_name", Variant(options_.shopName));
    // If ShowScreen fails, levelOpened_ stays false and the failure is reported.
    levelOpened_ = game->ShowScreen(knowledge.levelScreen, params);
    if (!levelOpened_) Fail(FailureKind::ProgramFault, "the level screen " + knowledge.levelScreen + " did not open");
    return kThinkMs;
  }
  // The new player's screen wants a name before its button goes on.
  if (!nameTyped_ && !knowledge.nameScreen.empty() && screenName == knowledge.nameScreen) {
    // This is set before scheduling, so the name is typed only once even if the screen stays on
    // top.
    nameTyped_ = true;
    Schedule("at 0 char Ann\nat 200 key 13\n", now);
    return kThinkMs;
  }
  std::vector<PlayTarget> targets =
      screen ? ListScreenTargets(screen->GetWindowWidget(), screen->GetWindowInterface()) : std::vector<PlayTarget>{};
  std::vector<const PlayTarget*> progress;
  for (const PlayTarget& t : targets)
    if (t.progress && !(knowledge.avoidButton && knowledge.avoidButton(screenName, t.name))) progress.push_back(&t);
  // Only targets marked as progress, and not avoided by the game's knowledge for this screen, can
  // be clicked.
  if (progress.empty()) return kWaitMs;
  // Each remaining target is equally likely.
  const PlayTarget& target = *progress[std::uniform_int_distribution<size_t>(0, progress.size() - 1)(random_)];
  const double travel = std::hypot(double(target.point.x - pointer_.x), double(target.point.y - pointer_.y));
  pointer_ = target.point;
  Schedule("at 0 click " + std::to_string(target.point.x) + " " + std::to_string(target.point.y) + "\n", now);
  // For example, a target 400 pixels from the pointer gives 1000 + 400 × 1.25 = 1500 ms before the
  // next action.
  return kThinkMs + static_cast<uint32_t>(travel * kTravelMsPerPixel);
}

}  // namespace kestrelle
