/*
 * Turns a finished level's results into profile writes and a next step, without changing the
 * profile itself. PendingProfile lays the writes over the profile, so each later read sees the
 * earlier writes. A replay only adjusts money, while a first play advances the level and totals
 * and then picks the next step. An uncompleted level books nothing.
 */
#include "game/map/level_booking.h"

#include <string>

#include "game/level/trophies.h"
#include "game/map/map_rules.h"

namespace kestrelle {
namespace {

void BookFirstPlay(const ProfileValues& results, int64_t level, const BookingWorld& world, PendingProfile& profile,
                   LevelBooking& booking) {
  const std::string levelText = std::to_string(level);
  // The current level moves on to the one after the level just played.
  profile.Write("current_level", std::to_string(level + 1));
  profile.Write("level_total_money_" + levelText, results.Text("total_money_earned", "0"));
  // The expert flags are only ever raised: a "yes" earned before stays.
  for (const char* kind : {"expert_time", "expert_patience"}) {
    const std::string key = "level_" + std::string(kind) + "_" + levelText;
    if (!profile.Values().IsYes(key)) profile.Write(key, results.Text(kind));
  }

  const ProfileValues& now = profile.Values();
  // Adds both the money earned and the minigame bonus: 500 owned, 120 earned and 30 bonus give
  // 650.
  profile.Write("total_money", std::to_string(now.Integer("total_money") + results.Integer("total_money_earned") +
                                              results.Integer("minigame_bonus")));
  profile.Write("clients_served",
                std::to_string(profile.Values().Integer("clients_served") + results.Integer("clients_served")));
  if (results.IsYes("TrophyClientsServed")) profile.Write("trophy_clients", "yes");

  const LevelShop shop = world.shopOfLevel(level);
  // On a shop's last level the shop is marked done and the shop count rises. It returns before the
  // action and dialogue checks.
  if (level == shop.lastLevel) {
    profile.Write("shop_completed_" + shop.name, "yes");
    profile.Write("shops_completed", std::to_string(profile.Values().Integer("shops_completed") + 1));
    booking.shownShop = shop.name;
    booking.finishedShop = shop.name;
    booking.next = BookingNext::kLastShopLevel;
    return;
  }
  // Otherwise the map shows the shop of the next level.
  booking.shownShop = world.shopOfLevel(level + 1).name;
  // A new action comes first. After that, a dialogue or a level start follows while levels remain;
  // past the last level comes the final or the task screen.
  if (world.newActionAvailable(profile.Values())) {
    booking.next = BookingNext::kNewAction;
  } else if (level < LastGameLevel()) {
    booking.dialogue = world.pendingDialogue(level + 1, profile.Values());
    booking.next = booking.dialogue.empty() ? BookingNext::kStartLevel : BookingNext::kDialogue;
  } else {
    booking.next = FinalDue(profile.Values()) ? BookingNext::kFinal : BookingNext::kCompleteTasks;
  }
}

void BookReplay(const ProfileValues& results, int64_t level, const BookingWorld& world, PendingProfile& profile,
                LevelBooking& booking) {
  const std::string bestKey = "level_total_money_" + std::to_string(level);
  // The old best is read before any write to it.
  const int64_t oldMoney = profile.Values().Integer(bestKey);
  const int64_t newMoney = results.Integer("total_money_earned");
  booking.resultAdditions.emplace_back("level_money_old", std::to_string(oldMoney));
  booking.resultAdditions.emplace_back("level_money_new", std::to_string(newMoney));
  if (newMoney > oldMoney) {
    profile.Write(bestKey, std::to_string(newMoney));
    // Old 300 and new 450 raise the best to 450, add 150 to the total and report 150. An equal or
    // lower result changes no profile value.
    profile.Write("total_money", std::to_string(profile.Values().Integer("total_money") + newMoney - oldMoney));
    booking.resultAdditions.emplace_back("level_money_add", std::to_string(newMoney - oldMoney));
  }
  if (world.newActionAvailable(profile.Values())) booking.resultAdditions.emplace_back("level_tips", "%new_action%");
  booking.shownShop = world.shopOfLevel(level).name;
  booking.next = BookingNext::kReplayResults;
}

}  // namespace

LevelBooking BookLevelResults(const ProfileValues& results, const ProfileValues& profile, const BookingWorld& world) {
  LevelBooking booking;
  // Returns the empty booking with kNothing, so the caller only saves.
  if (!results.IsYes("level_completed")) return booking;
  PendingProfile pending(profile);
  const int64_t level = results.Integer("Level");
  if (results.IsYes("Replay"))
    BookReplay(results, level, world, pending, booking);
  else
    BookFirstPlay(results, level, world, pending, booking);
  // Only the collected writes leave; the caller applies them to the real profile.
  booking.profileWrites = pending.Writes();
  return booking;
}

}  // namespace kestrelle
