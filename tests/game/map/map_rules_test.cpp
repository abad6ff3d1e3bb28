// The town map's decisions as tables: calendar days and shop icons, what the map does when it
// comes up, the play button, the actions closing, the final score, and when a new action is
// available.

#include "game/map/map_rules.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "data/hier_storage.h"
#include "game/content/action_defs.h"
#include "game/content/level_def_refs.h"
#include "game/map/action_world.h"
#include "support/widget_harness.h"

namespace kestrelle {
namespace {

TEST(MapRules, CalendarDayAndShopIconStates) {
  // A day before the current level is completed, the current one is current and a later one is
  // locked. At 49 the whole 48-day list shows completed.
  EXPECT_EQ(CalendarDayState(4, 5), "completed");
  EXPECT_EQ(CalendarDayState(5, 5), "current");
  EXPECT_EQ(CalendarDayState(6, 5), "locked");
  EXPECT_EQ(CalendarDayState(48, 49), "completed") << "a finished game shows every day done";

  // firstLevel is the shop's first level or nullopt when the shop has no range; the shown shop
  // here is always ShopGarden.
  struct Case {
    const char* icon;
    int64_t currentLevel;
    std::optional<int64_t> firstLevel;
    const char* state;
  };
  // Any shop other than the shown one is locked while currentLevel is below its first level, and
  // completed from that level on.
  const Case cases[] = {
      {"ShopGarden", 3, 1, "current"},    // the shown shop, whatever the progress
      {"ShopBakery", 3, 9, "locked"},     // not reached yet
      {"ShopBakery", 9, 9, "completed"},  // reached: it may be shown
      {"ShopBakery", 30, 9, "completed"},
      {"ShopNowhere", 30, std::nullopt, "locked"},  // a shop without a range is never reached
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShopIconState(c.icon, "ShopGarden", c.currentLevel, c.firstLevel), c.state) << c.icon << c.currentLevel;
}

TEST(MapRules, WhatTheMapDoesWhenItComesUp) {
  // SetLastGameLevel sets the world's last level for every later call, so each test that needs the
  // 48-level list sets it itself.
  SetLastGameLevel(48);  // the demo's level list
  struct Case {
    const char* name;
    ProfileValues profile;
    bool dialoguePending;
    MapShownStep step;
  };
  // Both tours are seen and current_level is 5, which is inside the game, so nothing is left to
  // show.
  const ProfileValues toursSeen{{"show_calendar_tutor", "yes"}, {"show_room_tutor", "yes"}, {"current_level", "5"}};
  // The cases fix the order of precedence. A pending dialogue beats the tours. Past the last level
  // an open final task asks for it, a done one gives the end, and once the end is told only the
  // tours remain.
  const Case cases[] = {
      {"a new player gets the calendar tour", {}, false, MapShownStep::kCalendarTutorial},
      {"the room tour follows the calendar tour", {{"show_calendar_tutor", "yes"}}, false, MapShownStep::kRoomTutorial},
      {"both tours seen", toursSeen, false, MapShownStep::kNothing},
      {"a pending dialogue wins over the tours", {}, true, MapShownStep::kPauseForDialogue},
      {"every level played, final task open",
       {{"current_level", "49"}, {"game_completed", "no"}},
       false,
       MapShownStep::kCompleteTasks},
      {"every level played and the final task done: the end, not told yet",
       {{"current_level", "49"}, {"game_completed", "yes"}, {"show_calendar_tutor", "yes"}},
       false,
       MapShownStep::kFinal},
      {"the end told: tours only",
       {{"current_level", "49"}, {"game_completed", "yes"}, {"show_final", "yes"}, {"show_calendar_tutor", "yes"}},
       false,
       MapShownStep::kRoomTutorial},
      {"level 48 still to play",
       {{"current_level", "48"}, {"show_calendar_tutor", "yes"}, {"show_room_tutor", "yes"}},
       false,
       MapShownStep::kNothing},
  };
  for (const Case& c : cases) EXPECT_EQ(DecideMapShown(c.profile, c.dialoguePending), c.step) << c.name;
}

TEST(MapRules, PlayButton) {
  SetLastGameLevel(48);  // the demo's level list
  // The current level is started when it lies in the shown shop. At 9 the current shop is the
  // bakery while the garden is shown, so the finished-shop screen comes instead.
  EXPECT_EQ(DecidePlay(5, "ShopGarden", "ShopGarden"), PlayStep::kStartLevel);
  EXPECT_EQ(DecidePlay(9, "ShopBakery", "ShopGarden"), PlayStep::kShopCompleted);
  EXPECT_EQ(DecidePlay(48, "ShopLast", "ShopLast"), PlayStep::kStartLevel);
  // 49 is past the last level 48, so Play ends the game whatever shop is shown.
  EXPECT_EQ(DecidePlay(49, "", "ShopLast"), PlayStep::kGameCompleted);
}

TEST(MapRules, TheActionsClosing) {
  SetLastGameLevel(48);  // the demo's level list
  struct Case {
    const char* name;
    ProfileValues profile;
    bool dialoguePending;
    bool continuePlay;
    ActionsClosedStep step;
  };
  // The final task is done and every level is played, so closing the actions tells the end whether
  // or not the player chose to go on.
  const ProfileValues ended{{"current_level", "49"}, {"game_completed", "yes"}};
  // The last case is why game_completed alone is not enough: at level 48 a level is still to be
  // booked, so the level starts.
  const Case cases[] = {
      {"go on to the current level", {{"current_level", "7"}}, false, true, ActionsClosedStep::kStartLevel},
      {"only a look at the actions", {{"current_level", "7"}}, false, false, ActionsClosedStep::kNothing},
      {"a pending dialogue comes first", {{"current_level", "7"}}, true, true, ActionsClosedStep::kDialogue},
      {"no level after the last one", {{"current_level", "49"}}, false, true, ActionsClosedStep::kNothing},
      {"the final task done: the end, asked to go on or not", ended, false, true, ActionsClosedStep::kFinal},
      {"the final task done, only a look", ended, false, false, ActionsClosedStep::kFinal},
      {"the end told already",
       {{"current_level", "49"}, {"game_completed", "yes"}, {"show_final", "yes"}},
       false,
       true,
       ActionsClosedStep::kNothing},
      {"the final task done before the last level (no end yet)",
       {{"current_level", "48"}, {"game_completed", "yes"}},
       false,
       true,
       ActionsClosedStep::kStartLevel},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecideActionsClosed(c.profile, c.dialoguePending, c.continuePlay), c.step) << c.name;
}

TEST(MapRules, TheFinalScoreIsTheBestMoneyOfEveryLevel) {
  SetLastGameLevel(48);  // the demo's level list
  // An empty profile scores 0.
  EXPECT_EQ(FinalScore({}), 0);
  // Only levels 1 to 48 count: 120 + 300 = 420. Level 49 and level 0 lie outside the list, and
  // total_money is never read.
  EXPECT_EQ(FinalScore({{"level_total_money_1", "120"},
                        {"level_total_money_48", "300"},
                        {"level_total_money_49", "5000"},  // no such level
                        {"level_total_money_0", "5000"},
                        {"total_money", "9999"}}),
            420);
}

// LastLevelOfList is the end of the unbroken run of level numbers starting at 1. For "1 2 3 99"
// that is 3, and for a list without level 1 it is 0.
TEST(MapRules, TheLastLevelIsTheEndOfTheLevelListsRun) {
  struct Case {
    const char* levels;
    int64_t last;
  } cases[] = {
      {"1 2 3 99", 3},  // the rules button's level stands apart
      {"3 1 2", 3},     // document order does not matter
      {"2 3", 0},       // no level 1: no game
      {"", 0},
  };
  for (const Case& c : cases) {
    std::string xml = "<levels>";
    std::istringstream numbers(c.levels);
    // Each space-separated number becomes one <level> entry, in the given order.
    for (std::string n; numbers >> n;) xml += "<level level=\"" + n + "\"/>";
    auto levels = Create<TLevelDefRefCollection>();
    levels->LoadFromStorage(LoadStorageFromString(xml + "</levels>"));
    EXPECT_EQ(LastLevelOfList(*levels), c.last) << c.levels;
  }
  // A world of three levels ends after level 3, and its score counts those three.
  SetLastGameLevel(3);
  EXPECT_EQ(DecidePlay(3, "ShopGarden", "ShopGarden"), PlayStep::kStartLevel);
  EXPECT_EQ(DecidePlay(4, "", "ShopGarden"), PlayStep::kGameCompleted);
  EXPECT_EQ(FinalScore({{"level_total_money_3", "30"}, {"level_total_money_4", "40"}}), 30);
  EXPECT_EQ(DecideMapShown({{"current_level", "4"}, {"game_completed", "no"}}, false), MapShownStep::kCompleteTasks);
  // Restores the 48-level list for whatever test runs next.
  SetLastGameLevel(48);
}

// Two tracks with actions: personal_1 needs a bought vase (100) and a bought lamp (50);
// education_1 needs the earned diploma.
class NewAction : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureGameClassesRegistered();
    actions_ = Create<TActionDefCollection>();
    actions_->LoadFromStorage(LoadStorageFromString(R"(<actions>
      <action name="a1" action_id="personal_1" type="personal" requirements="1=vase\2=lamp"/>
      <action name="a2" action_id="education_1" type="education" requirements="1=diploma"/>
    </actions>)"));
    items_ = Create<TActionItemDefCollection>();
    items_->LoadFromStorage(LoadStorageFromString(R"(<action_items>
      <action_item name="vase" item_id="vase" extraparams="type=money\cost=100"/>
      <action_item name="lamp" item_id="lamp" extraparams="type=money\cost=50"/>
      <action_item name="diploma" item_id="diploma" extraparams="type=logic\paramname=trophy_clients"/>
    </action_items>)"));
  }
  bool Available(const ProfileValues& profile) {
    // The rules are rebuilt from the loaded definitions on every call, so each check sees only the
    // profile it is given.
    return BuildActionRules(actions_.get(), items_.get()).NewActionAvailable(profile);
  }

  std::shared_ptr<TActionDefCollection> actions_;
  std::shared_ptr<TActionItemDefCollection> items_;
};

TEST_F(NewAction, MoneyForTheMissingItemsOrAnEarnedItem) {
  // 149 is one short of vase plus lamp (100 + 50); 150 covers both.
  EXPECT_FALSE(Available({{"total_money", "149"}}));
  EXPECT_TRUE(Available({{"total_money", "150"}}));
  // With the vase owned, 50 is exactly the lamp's cost.
  EXPECT_TRUE(Available({{"total_money", "50"}, {"item_exists_vase", "yes"}})) << "only the lamp is still to buy";
  EXPECT_TRUE(Available({{"trophy_clients", "yes"}})) << "the education track's item is earned";
  EXPECT_FALSE(Available({{"trophy_clients", "no"}}));
  // Both tracks done: nothing is left to announce.
  EXPECT_FALSE(Available({{"total_money", "999"},
                          {"trophy_clients", "yes"},
                          {"actions_personal_level", "1"},
                          {"actions_education_level", "1"}}));
}

}  // namespace
}  // namespace kestrelle
