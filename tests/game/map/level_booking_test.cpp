/*
 * BookLevelResults turns a finished level's results and the current profile into the next step,
 * the shop the map shows, the profile writes and extra result values. It asks the world's
 * callbacks for shops, pending dialogues and new actions. The tests apply the writes to a copy of
 * the profile with ApplyProfileWrites and check the keys that matter. SetLastGameLevel sets global
 * state, so the tests set it to 48 and put it back after changing it.
 */
#include "game/map/level_booking.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrelle {
namespace {

// Two shops of eight levels; level 3 has a dialogue; an action opens once the player owns 500.
BookingWorld TwoShops() {
  // Levels 1 to 8 belong to ShopGarden and 9 to 16 to ShopBakery; level 3's dialogue is pending
  // until show_dialog_d3 is yes.
  BookingWorld world;
  world.shopOfLevel = [](int64_t level) {
    return level <= 8 ? LevelShop{"ShopGarden", 1, 8} : LevelShop{"ShopBakery", 9, 16};
  };
  world.newActionAvailable = [](const ProfileValues& profile) { return profile.Integer("total_money") >= 500; };
  world.pendingDialogue = [](int64_t level, const ProfileValues& profile) {
    return level == 3 && !profile.IsYes("show_dialog_d3") ? std::string("d3") : std::string();
  };
  return world;
}

// Every result pays a minigame bonus of 20 and serves 6 clients, with the time medal earned and
// the patience medal not.
ProfileValues Results(int64_t level, bool replay, int64_t money) {
  return {{"level_completed", "yes"},
          {"Level", std::to_string(level)},
          {"Replay", replay ? "yes" : "no"},
          {"total_money_earned", std::to_string(money)},
          {"minigame_bonus", "20"},
          {"clients_served", "6"},
          {"expert_time", "yes"},
          {"expert_patience", "no"}};
}

ProfileValues Booked(const ProfileValues& profile, const LevelBooking& booking) {
  ProfileValues after = profile;
  ApplyProfileWrites(booking.profileWrites, after);
  return after;
}

// Returns "-" when the name is absent, so an empty value and a missing one can be told apart.
std::string Added(const LevelBooking& booking, const std::string& name) {
  for (const auto& [key, value] : booking.resultAdditions)
    if (key == name) return value;
  return "-";
}

TEST(LevelBooking, Cases) {
  SetLastGameLevel(48);  // the demo's level list
  const ProfileValues midGame{{"current_level", "5"},
                              {"total_money", "100"},
                              {"clients_served", "30"},
                              {"level_total_money_4", "90"},
                              {"shops_completed", "0"}};
  struct Case {
    const char* name;
    ProfileValues results;
    ProfileValues profile;
    BookingNext next;
    std::string shownShop;
    // Profile values after the booking ("" = missing).
    std::vector<std::pair<std::string, std::string>> expected;
  };
  // First play at 100 owned: 100 + 120 + 20 bonus = 240, and 30 + 6 clients = 36. With 400 earned
  // the total reaches 520, at least 500, so the new action comes next. Finishing level 2 moves on
  // to level 3, whose dialogue is pending.
  const Case cases[] = {
      {"first play moves on and pays the minigame bonus too",
       Results(5, false, 120),
       midGame,
       BookingNext::kStartLevel,
       "ShopGarden",
       {{"current_level", "6"},
        {"total_money", "240"},
        {"clients_served", "36"},
        {"level_total_money_5", "120"},
        {"level_expert_time_5", "yes"},
        {"level_expert_patience_5", "no"}}},
      {"first play only raises the expert flags: a yes earned before stays",
       Results(5, false, 120),
       {{"current_level", "5"}, {"level_expert_patience_5", "yes"}},
       BookingNext::kStartLevel,
       "ShopGarden",
       {{"level_expert_time_5", "yes"}, {"level_expert_patience_5", "yes"}}},
      {"first play before a dialogue level shows the dialogue",
       Results(2, false, 50),
       {{"current_level", "2"}},
       BookingNext::kDialogue,
       "ShopGarden",
       {{"current_level", "3"}}},
      {"first play that makes an action available",
       Results(5, false, 400),
       midGame,
       BookingNext::kNewAction,
       "ShopGarden",
       {{"total_money", "520"}}},
      {"last level of a shop finishes the shop, the map stays on it",
       Results(8, false, 60),
       {{"current_level", "8"}, {"shops_completed", "2"}},
       BookingNext::kLastShopLevel,
       "ShopGarden",
       {{"current_level", "9"}, {"shop_completed_ShopGarden", "yes"}, {"shops_completed", "3"}}},
      {"replay better raises the best and the owned money by the difference",
       Results(4, true, 150),
       midGame,
       BookingNext::kReplayResults,
       "ShopGarden",
       {{"current_level", "5"}, {"level_total_money_4", "150"}, {"total_money", "160"}, {"clients_served", "30"}}},
      {"replay worse changes nothing",
       Results(4, true, 40),
       midGame,
       BookingNext::kReplayResults,
       "ShopGarden",
       {{"level_total_money_4", "90"}, {"total_money", "100"}, {"level_expert_time_4", ""}}},
  };
  // Level 8 closes ShopGarden: shops_completed goes from 2 to 3 and current_level to 9. A replay
  // counts only its gain over the best: 150 against 90 adds 60 for 160 in total, with no bonus or
  // clients. 40 writes nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LevelBooking booking = BookLevelResults(c.results, c.profile, TwoShops());
    EXPECT_EQ(booking.next, c.next);
    EXPECT_EQ(booking.shownShop, c.shownShop);
    const ProfileValues after = Booked(c.profile, booking);
    for (const auto& [key, value] : c.expected) EXPECT_EQ(after.Text(key), value) << key;
  }
}

TEST(LevelBooking, ReplayReportsTheMoneyInItsResults) {
  const ProfileValues profile{{"level_total_money_4", "90"}, {"total_money", "480"}};
  const LevelBooking better = BookLevelResults(Results(4, true, 150), profile, TwoShops());
  // The replay reports the old best, the new best and the difference, 150 - 90 = 60, which lifts
  // 480 to 540 and so adds the new action tip; a worse replay adds neither.
  EXPECT_EQ(Added(better, "level_money_old"), "90");
  EXPECT_EQ(Added(better, "level_money_new"), "150");
  EXPECT_EQ(Added(better, "level_money_add"), "60");
  EXPECT_EQ(Added(better, "level_tips"), "%new_action%");  // 540 owned now
  const LevelBooking worse = BookLevelResults(Results(4, true, 40), profile, TwoShops());
  EXPECT_EQ(Added(worse, "level_money_add"), "-");
  EXPECT_EQ(Added(worse, "level_tips"), "-");
}

TEST(LevelBooking, TheLastLevelsAndAnUncompletedLevel) {
  // Past level 48 no level starts: when 48 is not its shop's last day, the tasks screen follows.
  BookingWorld world = TwoShops();
  world.shopOfLevel = [](int64_t) { return LevelShop{"ShopFashion", 41, 49}; };
  SetLastGameLevel(48);
  // ShopFashion runs to 49, so level 48 is the last game level but not the shop's last.
  const LevelBooking last = BookLevelResults(Results(48, false, 10), {{"current_level", "48"}}, world);
  EXPECT_EQ(last.next, BookingNext::kCompleteTasks);
  // With the final task done before, the end is told instead.
  const LevelBooking end =
      BookLevelResults(Results(48, false, 10), {{"current_level", "48"}, {"game_completed", "yes"}}, world);
  EXPECT_EQ(end.next, BookingNext::kFinal);
  // The level list decides where the game ends: a world of 12 levels ends after level 12.
  SetLastGameLevel(12);
  world.shopOfLevel = [](int64_t) { return LevelShop{"ShopFashion", 9, 13}; };
  // With the list ending at 12, level 12 leads to the tasks screen even though the shop runs to
  // 13, while level 11 still starts the next level.
  EXPECT_EQ(BookLevelResults(Results(12, false, 10), {{"current_level", "12"}}, world).next,
            BookingNext::kCompleteTasks);
  EXPECT_EQ(BookLevelResults(Results(11, false, 10), {{"current_level", "11"}}, world).next, BookingNext::kStartLevel);
  SetLastGameLevel(48);

  ProfileValues left = Results(5, false, 300);
  left.Set("level_completed", "no");
  const LevelBooking none = BookLevelResults(left, {{"current_level", "5"}}, TwoShops());
  // An uncompleted level leads nowhere and writes nothing, even with 300 earned.
  EXPECT_EQ(none.next, BookingNext::kNothing);
  EXPECT_TRUE(none.profileWrites.empty());

  ProfileValues trophy = Results(5, false, 10);
  trophy.Set("TrophyClientsServed", "yes");
  // The trophy flag in the results is written to trophy_clients, even on an empty profile.
  EXPECT_EQ(Booked({}, BookLevelResults(trophy, {}, TwoShops())).Text("trophy_clients"), "yes");
}

}  // namespace
}  // namespace kestrelle
