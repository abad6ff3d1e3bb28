/*
 * Turns a finished level's outcome into a list of named results and the profile writes they cause.
 * ComputeResults appends name and value pairs in a fixed order. A PendingProfile seeded with the
 * profile's values collects the bookings of expert levels and trophies, and its writes come out at
 * the end. The total money is the money earned plus each expert bonus achieved. WithoutBookings
 * strips a computed result of its writes and trophy entries and clears its award flag.
 */
#include "game/level/level_results.h"

#include <algorithm>

namespace kestrelle {

namespace {

const char* YesNo(bool value) { return value ? "yes" : "no"; }

}  // namespace

// A linear search that returns the first match.
std::string LevelResults::Value(const std::string& name) const {
  for (const auto& [key, value] : values) {
    if (key == name) return value;
  }
  return std::string();
}

LevelResults ComputeResults(const LevelOutcome& outcome, const ProfileValues& profile,
                            const TrophyThresholds& thresholds) {
  LevelResults results;
  PendingProfile pending(profile);
  auto put = [&](const std::string& name, const std::string& value) { results.values.emplace_back(name, value); };
  bool award = false;
  int64_t total = outcome.counters.Get(kMoneyEarned);

  put("Level", std::to_string(outcome.level));
  put("Replay", YesNo(outcome.replay));
  put("Minigame", outcome.minigame);
  // The level counts as completed only when the clients served equal the goal exactly.
  put("level_completed", YesNo(outcome.counters.Get(kClientsServed) == outcome.counters.Get(kClientGoal)));
  put("money_earned", std::to_string(outcome.counters.Get(kMoneyEarned)));

  // The expert flags and counts are booked on replays too: a replay can earn an expert level once.
  const bool allHappy = std::all_of(outcome.clients.begin(), outcome.clients.end(),
                                    [](const ClientHistory& client) { return client.hearts == kMaxHearts; });
  // Both expert kinds: the result flag, the bonus counted towards the total, the first-time
  // bookkeeping and the trophy.
  auto expert = [&](const ExpertKind& kind, const std::string& result, bool achieved, int64_t bonus, int64_t threshold,
                    const char* trophy) {
    put(result, YesNo(achieved));
    // With money 300 and an achieved patience bonus of 50, the total becomes 350. When not
    // achieved, the bonus entry reads "0" and nothing is booked.
    put(result + "_bonus", std::to_string(achieved ? bonus : 0));
    if (!achieved) return;
    total += bonus;
    // The trophy is added only when the booking reports one, which makes "show_award_screen" read
    // "yes".
    if (BookExpertLevel(kind, outcome.level, threshold, pending)) {
      put(trophy, "yes");
      award = true;
    }
  };
  expert(kExpertPatience, "expert_patience", allHappy, outcome.expertPatienceBonus, thresholds.expertPatience,
         "TrophyExpertPatience");
  // Expert time needs at least 1 ms left.
  expert(kExpertTime, "expert_time", outcome.counters.Get(kExpertTimeLeftMs) >= 1, outcome.expertTimeBonus,
         thresholds.expertTime, "TrophyExpertTime");

  put("clients_served", std::to_string(outcome.counters.Get(kClientsServed)));
  // The clients-served trophy is booked on first plays only.
  if (!outcome.replay &&
      BookClientsServedTrophy(outcome.counters.Get(kClientsServed), thresholds.clientsServed, pending)) {
    put("TrophyClientsServed", "yes");
    award = true;
  }
  put("total_money_earned", std::to_string(total));

  // Only the first play of the shop's last level can book a shop trophy, and at most one of the
  // two.
  if (!outcome.replay && outcome.isShopLastLevel) {
    switch (BookShopTrophy(thresholds, pending)) {
      case ShopTrophy::kHalf:
        put("TrophyShopsServedHalf", "yes");
        award = true;
        break;
      case ShopTrophy::kAll:
        put("TrophyShopsServedAll", "yes");
        award = true;
        break;
      case ShopTrophy::kNone:
        break;
    }
  }
  put("level_tips", outcome.levelTips);
  put("show_award_screen", YesNo(award));
  results.profileWrites = pending.Writes();
  return results;
}

LevelResults WithoutBookings(LevelResults results) {
  results.profileWrites.clear();
  // Every result whose name starts with "Trophy" is dropped; the money and expert entries stay.
  std::erase_if(results.values, [](const auto& value) { return value.first.starts_with("Trophy"); });
  for (auto& [name, value] : results.values)
    if (name == "show_award_screen") value = YesNo(false);
  return results;
}

}  // namespace kestrelle
