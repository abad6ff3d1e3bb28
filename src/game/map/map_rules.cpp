/*
 * Widget-free decisions of the town map, computed from a profile snapshot and plain values. The
 * map control calls them and carries out the returned step. Missing profile keys read as "no" for
 * flags and 1 for "current_level", so a fresh profile starts at level 1 with every tutorial and
 * the final still due.
 */
#include "game/map/map_rules.h"

namespace kestrelle {

// With current level 6: level 5 is "completed", 6 is "current", 7 is "locked".
std::string CalendarDayState(int64_t level, int64_t currentLevel) {
  if (level < currentLevel) return "completed";
  return level == currentLevel ? "current" : "locked";
}

std::string ShopIconState(const std::string& iconShop, const std::string& shownShop, int64_t currentLevel,
                          std::optional<int64_t> iconShopFirstLevel) {
  // The shown shop is "current" even if its range has not been reached.
  if (iconShop == shownShop) return "current";
  if (!iconShopFirstLevel || currentLevel < *iconShopFirstLevel) return "locked";
  return "completed";
}

bool GuidedLevelDue(const ProfileValues& profile) {
  return profile.Text("show_tutorial", "no") == "no" && profile.Integer("current_level", 1) == kGuidedLevelNumber;
}

bool FinalDue(const ProfileValues& profile) {
  return profile.Integer("current_level", 1) >= GameFinishedLevel() && profile.IsYes("game_completed") &&
         profile.Text("show_final", "no") == "no";
}

// The first matching case wins. A pending dialogue comes first; a finished game with the final
// task undone asks for the tasks; the end comes before either tutorial. The room tutorial waits
// until the calendar tutorial is marked seen.
MapShownStep DecideMapShown(const ProfileValues& profile, bool dialoguePending) {
  const bool calendarTutorDue = profile.Text("show_calendar_tutor", "no") == "no";
  const bool roomTutorDue = !calendarTutorDue && profile.Text("show_room_tutor", "no") == "no";
  if (dialoguePending) return MapShownStep::kPauseForDialogue;
  if (profile.Integer("current_level", 1) >= GameFinishedLevel() && profile.Text("game_completed", "no") == "no")
    return MapShownStep::kCompleteTasks;
  if (FinalDue(profile)) return MapShownStep::kFinal;
  if (calendarTutorDue) return MapShownStep::kCalendarTutorial;
  if (roomTutorDue) return MapShownStep::kRoomTutorial;
  return MapShownStep::kNothing;
}

PlayStep DecidePlay(int64_t currentLevel, const std::string& shopOfCurrentLevel, const std::string& shownShop) {
  if (currentLevel >= GameFinishedLevel()) return PlayStep::kGameCompleted;
  return shopOfCurrentLevel == shownShop ? PlayStep::kStartLevel : PlayStep::kShopCompleted;
}

ActionsClosedStep DecideActionsClosed(const ProfileValues& profile, bool dialoguePending, bool continuePlay) {
  if (dialoguePending) return ActionsClosedStep::kDialogue;
  if (FinalDue(profile)) return ActionsClosedStep::kFinal;
  const bool finished = profile.Integer("current_level", 1) >= GameFinishedLevel();
  // Continuing never starts a level past the last one.
  return continuePlay && !finished ? ActionsClosedStep::kStartLevel : ActionsClosedStep::kNothing;
}

// Levels missing from the profile add whatever Integer returns without a default.
int64_t FinalScore(const ProfileValues& profile) {
  int64_t score = 0;
  for (int64_t level = 1; level <= LastGameLevel(); ++level)
    score += profile.Integer("level_total_money_" + std::to_string(level));
  return score;
}

}  // namespace kestrelle
