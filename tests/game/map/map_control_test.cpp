// The town map on the real game object: a two-shop game of two levels each. Levels are played,
// replayed and booked; every booking is on disk at once; the map follows the player from shop to
// shop.

#include "game/map/map_control.h"

#include <gtest/gtest.h>

#include <string>

#include "app/game.h"
#include "app/game_screen.h"
#include "data/hier_storage.h"
#include "game/map/map_rules.h"
#include "platform/messages.h"
#include "records/user_profiles.h"
#include "support/scoped_user_folder.h"
#include "support/widget_harness.h"

namespace kestrelle {
namespace {

// A calendar day or a shop icon: one 40 x 40 look per state.
std::string Looks(std::initializer_list<const char*> names, const char* inner = "") {
  // Each state becomes a group that starts hidden and holds a visible 40 x 40 rect "face" plus the
  // optional inner XML. Looks({"locked","current"}) yields two sibling groups, locked and current,
  // and only one the control makes visible shows.
  std::string xml;
  for (const char* name : names)
    xml += std::string(R"(<widget type="group_widget" name=")") + name +
           R"(" visible="no"><widgets><widget visible="yes" type="rect_widget" name="face" width="40" height="40"/>)" +
           inner + "</widgets></widget>";
  return xml;
}

// A calendar day is named by its number and sits at the given left and at top 100. The tests click
// at left+10, 110 (for example 110,110 for day 1) to land inside its 40 x 40 face.
std::string Day(int number, int left) {
  return R"(<widget visible="yes" type="KestrelleMapLevel" name=")" + std::to_string(number) + R"(" anchor_left=")" +
         std::to_string(left) + R"(" anchor_top="100"><widgets>)" +
         Looks({"locked", "current", "completed", "available", "award_time", "award_service"}) + "</widgets></widget>";
}

// A shop icon sits at top 400, and each of its three looks holds a hidden "highlight" that the
// hover test expects to be switched. Clicks at 110,410 and 210,410 aim at the garden and bakery
// icons.
std::string ShopIcon(const char* name, int left) {
  return std::string(R"(<widget visible="yes" type="KestrelleIconShop" name=")") + name + R"(" anchor_left=")" +
         std::to_string(left) + R"(" anchor_top="400"><widgets>)" +
         Looks({"locked", "current", "completed"}, R"(<widget type="rect_widget" name="highlight" visible="no"/>)") +
         "</widgets></widget>";
}

// Builds one game with two shops on the map: the garden runs levels 1 to 2 and the bakery levels 3
// to 4. ShopFashion declares 41 to 48 but has no map_def or icon; it gives the end-of-game test a
// last level 48. Level 2 alone carries dialog_id d2, which is what brings up GS_Dialogue in these
// tests. The map_pause and map_hide scenarios last 50 and 100 and end by finalizing themselves
// through map_control. Every screen the map can open is declared as a plain GameScreen, so the
// test can see it on the stack.
std::string GameXml(bool guidedLevel = true) {
  std::string xml = R"(<game type="Game" name="g">
  <params><param name="DefaultShopName" value="ShopGarden"/></params>
  <gamescreens>
    <gamescreen type="KestrelleGameScreenMain" name="GS_Main"><window/>
      <map_defs>
        <map_def name="ShopGarden"><map_objects><map_object factory_name="tree"/></map_objects></map_def>
        <map_def name="ShopBakery"><map_objects><map_object factory_name="oven"/></map_objects></map_def>
      </map_defs>
      <shop_defs>
        <shop_def name="ShopGarden" extraparams="first_level=1\last_level=2"/>
        <shop_def name="ShopBakery" extraparams="first_level=3\last_level=4"/>
        <shop_def name="ShopFashion" extraparams="first_level=41\last_level=48"/>
      </shop_defs>
      <levels>
        <level level="1"/>
        <level level="2"><properties><param name="dialog_id" value="d2"/></properties></level>
        <level level="3"/><level level="4"/>
      </levels>
    </gamescreen>
    <gamescreen type="KestrelleGameScreenMap" name="GS_Map"><window>
      <widgetfactories>
        <widgetfactory name="tree" widgetstring="&lt;widget visible=&quot;yes&quot; type=&quot;rect_widget&quot; name=&quot;tree&quot;/&gt;"/>
        <widgetfactory name="oven" widgetstring="&lt;widget visible=&quot;yes&quot; type=&quot;rect_widget&quot; name=&quot;oven&quot;/&gt;"/>
      </widgetfactories>
      <widgets>
        <widget visible="yes" type="group_widget" name="bg_group"/>
        <widget visible="yes" type="group_widget" name="bottom"><widgets><widget visible="yes" type="text_widget" name="money"/></widgets></widget>
        <widget visible="yes" type="group_widget" name="button_play"/>
        <widget type="flash_scenario_control" name="map_hide" paused="yes" duration="100" next="execute_command:11"
            command_params="scenario_to_finalize=map_hide" extraparams="\control_name=../map_control"/>
        <widget type="flash_scenario" name="map_show" paused="yes"/>
        <widget type="flash_scenario_control" name="map_pause" paused="yes" duration="50" next="execute_command:11"
            command_params="scenario_to_finalize=map_pause" extraparams="\control_name=../map_control"/>
        <widget visible="yes" type="KestrelleControlMap" name="map_control" width="800" height="600" mousestop="yes"><widgets>
          <widget visible="yes" type="group_widget" name="scenario_group"/>
          <widget visible="yes" type="group_widget" name="calender_group"><widgets>
            <widget visible="yes" type="rect_widget" name="calender_image" width="800" height="300"/>)" +
                    Day(1, 100) + Day(2, 200) + R"(
          </widgets></widget>
          <widget visible="yes" type="group_widget" name="shop_icon_group"><widgets>
            <widget visible="yes" type="rect_widget" name="icon_panel" anchor_top="380" width="800" height="100"/>)" +
                    ShopIcon("ShopGarden", 100) + ShopIcon("ShopBakery", 200) + R"(
          </widgets></widget>
        </widgets></widget>
      </widgets></window></gamescreen>
    <gamescreen type="GS_Replay" name="GS_Replay"><window><widgets>
      <widget visible="yes" type="text_widget" name="old_money"/><widget visible="yes" type="text_widget" name="new_money"/>
      <widget visible="yes" type="text_widget" name="add_money"/>
    </widgets></window></gamescreen>
    <gamescreen type="GameScreen" name="GS_GameMain"/>
    <gamescreen type="GameScreen" name="GS_Dialogue"/>
    <gamescreen type="GameScreen" name="GS_GameTutorial"/>
    <gamescreen type="GameScreen" name="GS_LastShopLevel"/>
    <gamescreen type="GameScreen" name="GS_ShopLocked"/>
    <gamescreen type="GameScreen" name="GS_ShopCompleted"/>
    <gamescreen type="GameScreen" name="GS_MapFirstTime"/>
    <gamescreen type="GameScreen" name="GS_MapTutorial"/>
    <gamescreen type="GameScreen" name="GS_Actions"/>
    <gamescreen type="GameScreen" name="GS_CompleteTasks"/>
    <gamescreen type="GameScreen" name="GS_Final"/>
    <gamescreen type="GameScreen" name="GS_HighScores"/>
    <gamescreen type="GameScreen" name="GS_GameCompleted"/>
  </gamescreens>
</game>)";
  // The erased text must match the declaration in the literal byte for byte. Otherwise find
  // returns npos and erase throws std::out_of_range.
  const std::string guided = R"(<gamescreen type="GameScreen" name="GS_GameTutorial"/>)";
  if (!guidedLevel) xml.erase(xml.find(guided), guided.size());
  return xml;
}

// Each test gets a fresh game loaded from GameXml and started on a fake engine, with the player
// "Ann" created and made current. Ann's profile is where every booking and seen-flag is read and
// written.
class MapControl : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration has to come before Create and LoadFromStorage, which build objects by their
    // type names.
    testing::EnsureGameClassesRegistered();
    engine_ = std::make_shared<testing::FakeEngine>();
    engine_->Initialize();
    game_ = Create<TGame>();
    // WithGuidedLevel is virtual and is called from SetUp, not from the constructor, so a derived
    // fixture's override is in effect here.
    game_->LoadFromStorage(LoadStorageFromString(GameXml(WithGuidedLevel())));
    game_->StartGame(engine_);
    // The player is added only after StartGame, on the started game's profile collection.
    game_->GetProfiles()->GetOrCreate("Ann");
    game_->GetProfiles()->SetCurrent("Ann");
  }
  // EndGame runs before the members are destroyed, so the game stops while its engine and user
  // folder still exist.
  void TearDown() override { game_->EndGame(); }
  virtual bool WithGuidedLevel() const { return true; }

  // Tours and the first-time screens already seen.
  void SetProfile(std::initializer_list<std::pair<const char*, const char*>> values) {
    ParamsRef profile = game_->GetProfiles()->GetCurrent()->GetParams();
    for (const char* seen : {"show_map", "show_calendar_tutor", "show_room_tutor", "show_tutorial"})
      profile->SetValue(seen, Variant(std::string("yes")));
    for (const auto& [key, value] : values) profile->SetValue(key, Variant(std::string(value)));
  }
  std::string Profile(const std::string& key) {
    // Reads the in-memory profile; a missing key gives the empty Variant's text.
    return game_->GetProfiles()->GetCurrent()->GetParams()->GetValue(key, Variant()).ToString();
  }
  // The profile as the player file holds it now.
  std::string Saved(const std::string& key) {
    // A separate collection loaded from the player file shows what is on disk, independent of the
    // running game's copy. "(no player)" means Ann was never written.
    auto profiles = Create<TUserProfileCollection>();
    profiles->LoadFromFile();
    UserProfileRef ann = profiles->GetProfile(Variant(std::string("Ann")));
    return ann ? ann->GetParams()->GetValue(key, Variant()).ToString() : "(no player)";
  }

  // One call gives three update cycles of 10, so 30 units. The 50-unit pause therefore outlasts
  // Open()'s own frames, and the 100-unit hide outlasts a Click's frames.
  void Frames() {
    for (int i = 0; i < 3; ++i) {
      game_->Update(10);
      game_->AfterUpdate();
    }
  }
  GameScreenRef Screen(const std::string& name) { return game_->GetScreens()->Get(Variant(name)); }
  // Paths are relative to the map screen's window, for example "bg_group/tree".
  WidgetRef Widget(const std::string& path) { return Screen("GS_Map")->GetWindowInterface()->FindWidget(path); }
  std::string State(const std::string& path, const char* property) {
    // Calendar days and shop icons live inside map_control, so the prefix is added here.
    return Widget("map_control/" + path)->GetProperty(property).ToString();
  }
  std::string ShownShop() {
    return std::dynamic_pointer_cast<TKestrelleControlMap>(Widget("map_control"))->GetShownShop();
  }
  // The top screen of the game, with the parameters it was shown with.
  std::string Top() {
    // The last entry of the stack is the screen on top.
    const auto& stack = game_->GetStack();
    return stack->Get(Variant(stack->GetCount() - 1))->GetName();
  }
  std::string TopParam(const std::string& key) {
    auto screen = std::dynamic_pointer_cast<TGameScreen>(Screen(Top()));
    // Returns "" when the top screen is not a TGameScreen or was shown without parameters.
    return screen && screen->GetParams() ? screen->GetParams()->GetValue(key, Variant()).ToString() : "";
  }
  void Open() {
    game_->ShowScreen("GS_Map", nullptr);
    Frames();
  }
  void Close(const std::string& screen, std::initializer_list<std::pair<const char*, const char*>> result) {
    ParamsRef params = CreateParams();
    for (const auto& [key, value] : result) params->SetValue(key, Variant(std::string(value)));
    // An empty result closes the screen with no parameter object at all, not an empty one, which
    // is how closing through the menu is modelled.
    game_->CloseScreen(Screen(screen), result.size() ? params : nullptr);
    Frames();
  }
  void Play() {
    // Sends event 1 from button_play straight to the map screen's handler, without any mouse
    // position.
    std::dynamic_pointer_cast<IEventHandler>(Screen("GS_Map"))->HandleWidgetEvent(Widget("button_play"), 1, nullptr);
    Frames();
  }
  void Click(int x, int y) {
    // A press and release at the same point make one click on whatever map widget lies under it.
    Screen("GS_Map")->MouseEvent(WM_LBUTTONDOWN, TPoint{x, y}, 0);
    Screen("GS_Map")->MouseEvent(WM_LBUTTONUP, TPoint{x, y}, 0);
    Frames();
  }

  testing::ScopedUserFolder userFolder_{"map-control"};  // first: removed after everything else
  std::shared_ptr<testing::FakeEngine> engine_;
  std::shared_ptr<TGame> game_;
};

// The booking happens as the game screen closes, before any screen that follows it. A replay adds
// only its gain over the level's best, and it leaves the day count and clients served as they
// were.
TEST_F(MapControl, FirstPlayAndReplayAreBookedAndSavedAtOnce) {
  SetProfile({});
  Open();
  EXPECT_EQ(ShownShop(), "ShopGarden");
  EXPECT_TRUE(Widget("bg_group/tree"));
  // With no current_level set, day 1 is today's day and day 2 is locked. The garden icon is
  // current and the bakery icon is locked.
  EXPECT_EQ(State("calender_group/1", "map_level_state"), "current");
  EXPECT_EQ(State("calender_group/2", "map_level_state"), "locked");
  EXPECT_EQ(State("shop_icon_group/ShopGarden", "icon_state"), "current");
  EXPECT_EQ(State("shop_icon_group/ShopBakery", "icon_state"), "locked");

  Play();
  ASSERT_EQ(Top(), "GS_GameMain");
  EXPECT_EQ(TopParam("level"), "1");
  EXPECT_EQ(TopParam("replay"), "no");
  EXPECT_EQ(TopParam("shop_name"), "ShopGarden");

  Close("GS_GameMain", {{"level_completed", "yes"},
                        {"Level", "1"},
                        {"Replay", "no"},
                        {"total_money_earned", "100"},
                        {"clients_served", "5"},
                        {"expert_time", "yes"},
                        {"expert_patience", "no"}});
  // Level 1 is booked, so current_level moves to 2 and its 100 is added to total_money.
  EXPECT_EQ(Saved("current_level"), "2") << "the booking is on disk before the next screen";
  EXPECT_EQ(Saved("total_money"), "100");
  EXPECT_EQ(Saved("level_expert_time_1"), "yes");
  EXPECT_EQ(State("calender_group/1", "map_level_state"), "completed");
  EXPECT_TRUE(Widget("map_control/calender_group/1/award_time")->GetVisible());
  // Only expert_time was "yes", so only the time award shows.
  EXPECT_FALSE(Widget("map_control/calender_group/1/award_service")->GetVisible());
  EXPECT_EQ(Widget("bottom/money")->GetProperty("text").ToString(), "100");
  // Level 2 opens with its dialogue, once; then the level itself.
  ASSERT_EQ(Top(), "GS_Dialogue");
  EXPECT_EQ(TopParam("dialog_id"), "d2");
  // The dialogue marks itself as seen in the profile as it opens, so it comes only once.
  EXPECT_EQ(Profile("show_dialog_d2"), "yes");
  Close("GS_Dialogue", {});
  ASSERT_EQ(Top(), "GS_GameMain");
  EXPECT_EQ(TopParam("level"), "2");

  // Left through the menu: nothing is booked.
  Close("GS_GameMain", {{"level_completed", "no"}, {"Level", "2"}, {"total_money_earned", "500"}});
  EXPECT_EQ(Top(), "GS_Map");
  EXPECT_EQ(Saved("current_level"), "2");
  EXPECT_EQ(Saved("total_money"), "100");

  // A replay of day 1 raises the money by the improvement only.
  Click(110, 110);
  ASSERT_EQ(Top(), "GS_GameMain");
  EXPECT_EQ(TopParam("level"), "1");
  EXPECT_EQ(TopParam("replay"), "yes");
  Close("GS_GameMain", {{"level_completed", "yes"},
                        {"Level", "1"},
                        {"Replay", "yes"},
                        {"total_money_earned", "160"},
                        {"clients_served", "9"}});
  // The best for level 1 was 100 and the replay earned 160. The gain is 60, so total_money goes
  // from 100 to 160, and level_total_money_1 keeps the new best of 160.
  EXPECT_EQ(Saved("total_money"), "160");
  EXPECT_EQ(Saved("level_total_money_1"), "160");
  EXPECT_EQ(Saved("current_level"), "2");
  // The replay's 9 clients are not counted; the figure stays at the first play's 5.
  EXPECT_EQ(Saved("clients_served"), "5");
  ASSERT_EQ(Top(), "GS_Replay");
  auto replay = Screen("GS_Replay")->GetWindowInterface();
  // The replay screen shows the old best, the new best and their difference.
  EXPECT_EQ(replay->FindWidget("old_money")->GetProperty("text").ToString(), "100");
  EXPECT_EQ(replay->FindWidget("new_money")->GetProperty("text").ToString(), "160");
  EXPECT_EQ(replay->FindWidget("add_money")->GetProperty("text").ToString(), "60");
}

TEST_F(MapControl, AFinishedShopMovesTheMapOnOnlyWhenItsScreenCloses) {
  // Starts on level 2, the garden's last level, with its dialogue already seen so Play goes
  // straight to the level.
  SetProfile({{"current_level", "2"}, {"show_dialog_d2", "yes"}, {"total_money", "40"}});
  Open();
  // A locked shop says so; the current one does nothing; a locked day does nothing.
  Click(210, 410);
  EXPECT_EQ(Top(), "GS_ShopLocked");
  Close("GS_ShopLocked", {});
  Click(110, 410);
  Click(250, 500);
  EXPECT_EQ(Top(), "GS_Map");

  Play();
  // Booking level 2 (the garden's last_level) marks the garden completed and counts it among the
  // finished shops.
  Close("GS_GameMain", {{"level_completed", "yes"}, {"Level", "2"}, {"Replay", "no"}, {"total_money_earned", "10"}});
  EXPECT_EQ(Saved("shop_completed_ShopGarden"), "yes");
  EXPECT_EQ(Saved("shops_completed"), "1");
  ASSERT_EQ(Top(), "GS_LastShopLevel");
  EXPECT_EQ(TopParam("finished_shop"), "ShopGarden");
  // While the certificate screen is open, the map still shows the garden with day 2 completed.
  EXPECT_EQ(ShownShop(), "ShopGarden");
  EXPECT_EQ(State("calender_group/2", "map_level_state"), "completed");

  Close("GS_LastShopLevel", {});
  EXPECT_EQ(Top(), "GS_Map");
  // Closing the certificate moves the map to the bakery. Its map_def replaces the garden's
  // objects, so the oven appears and the tree goes.
  EXPECT_EQ(ShownShop(), "ShopBakery");
  EXPECT_TRUE(Widget("bg_group/oven"));
  EXPECT_FALSE(Widget("bg_group/tree"));
  EXPECT_EQ(State("calender_group/1", "map_level_state"), "current") << "day 1 of the bakery is level 3";
  EXPECT_EQ(State("shop_icon_group/ShopGarden", "icon_state"), "completed");
  EXPECT_EQ(State("shop_icon_group/ShopBakery", "icon_state"), "current");

  // Back to the finished shop: the map hides, is rebuilt and shows again. Its days can be
  // replayed, but play asks for the current shop.
  Click(110, 410);
  EXPECT_EQ(ShownShop(), "ShopGarden");
  EXPECT_TRUE(Widget("map_show")->GetPaused());
  EXPECT_TRUE(Widget("bg_group/oven")) << "still hiding";
  // The click's 30 units plus these 90 make 120, past the hide's 100, so the map is rebuilt and
  // map_show is unpaused.
  for (int i = 0; i < 3; ++i) Frames();
  EXPECT_TRUE(Widget("bg_group/tree"));
  EXPECT_FALSE(Widget("map_show")->GetPaused());
  EXPECT_EQ(State("shop_icon_group/ShopGarden", "icon_state"), "current");
  // Play always starts the current level. When that level is not in the shown shop, the
  // finished-shop screen opens instead.
  Play();
  EXPECT_EQ(Top(), "GS_ShopCompleted");
  Close("GS_ShopCompleted", {});
  // Day 2 of the shown garden is level 2, which is already booked, so it is played as a replay.
  Click(210, 110);
  ASSERT_EQ(Top(), "GS_GameMain");
  EXPECT_EQ(TopParam("level"), "2");
  EXPECT_EQ(TopParam("replay"), "yes");
}

TEST_F(MapControl, APendingDialogueWaitsForTheMapsPauseOrComesWithPlay) {
  // d2 has not been seen yet, so coming up at level 2 has a dialogue pending. show_tutorial=no
  // would offer the guided level if this were level 1.
  SetProfile({{"current_level", "2"}, {"show_tutorial", "no"}});
  Open();
  EXPECT_EQ(Top(), "GS_Map") << "the map pauses before the dialogue";
  // Open() ran 30 of the 50-unit pause; these 60 more end it, and only then does the dialogue
  // open.
  for (int i = 0; i < 2; ++i) Frames();
  ASSERT_EQ(Top(), "GS_Dialogue");
  EXPECT_EQ(TopParam("dialog_id"), "d2");
  Close("GS_Dialogue", {});
  // Past level 1 the guided level is not offered: its scripted clients are level 1's.
  ASSERT_EQ(Top(), "GS_GameMain");
  EXPECT_EQ(TopParam("level"), "2");
  EXPECT_EQ(TopParam("replay"), "no");
  EXPECT_EQ(Profile("show_tutorial"), "no");
  // Seen once: the next visit of the map goes straight on.
  Close("GS_GameMain", {});
  // The map is closed and opened again so that it goes through coming up once more.
  game_->CloseScreen(Screen("GS_Map"), nullptr);
  Open();
  for (int i = 0; i < 2; ++i) Frames();
  EXPECT_EQ(Top(), "GS_Map");

  // Play, or today's day, pressed before the pause has ended still brings the dialogue first.
  for (const bool byDay : {false, true}) {
    SCOPED_TRACE(byDay ? "today's day" : "play");
    // Clearing the seen-flag each pass makes d2 pending again for this visit.
    SetProfile({{"show_dialog_d2", "no"}});
    game_->CloseScreen(Screen("GS_Map"), nullptr);
    Open();
    // 210,110 is day 2, today's day at current_level 2.
    if (byDay)
      Click(210, 110);
    else
      Play();
    ASSERT_EQ(Top(), "GS_Dialogue");
    EXPECT_EQ(TopParam("dialog_id"), "d2");
    Close("GS_Dialogue", {});
    ASSERT_EQ(Top(), "GS_GameMain");
    EXPECT_EQ(TopParam("level"), "2");
    Close("GS_GameMain", {});
    for (int i = 0; i < 2; ++i) Frames();
    EXPECT_EQ(Top(), "GS_Map") << "the pause ends with nothing left to show";
  }
}

TEST_F(MapControl, TheGuidedLevelComesAtTheFirstStartOfLevel1WithOrWithoutADialogue) {
  // show_tutorial=no at level 1 means the guided level has not been offered yet.
  SetProfile({{"current_level", "1"}, {"show_tutorial", "no"}});
  Open();
  Click(110, 110);  // today's day; level 1 has no dialogue
  ASSERT_EQ(Top(), "GS_GameTutorial");
  EXPECT_EQ(TopParam("level"), "1");
  EXPECT_EQ(TopParam("replay"), "no");
  EXPECT_EQ(TopParam("shop_name"), "ShopGarden");
  // The offer marks the guided level as seen at once, so a later start of level 1 skips it.
  EXPECT_EQ(Profile("show_tutorial"), "yes");
  Close("GS_GameTutorial", {});
  ASSERT_EQ(Top(), "GS_GameMain");
  EXPECT_EQ(TopParam("level"), "1");
  // Leaving level 1 unbooked keeps current_level at 1, so Play starts level 1 again, this time
  // without the guided level.
  Close("GS_GameMain", {});
  Play();
  ASSERT_EQ(Top(), "GS_GameMain") << "offered once";
}

// A game without the guided level screen goes from the first dialogue straight to the level.
class MapControlWithoutGuidedLevel : public MapControl {
 protected:
  bool WithGuidedLevel() const override { return false; }
};

TEST_F(MapControlWithoutGuidedLevel, TheClosedDialogueStartsTheLevel) {
  // Confirms the screen really was removed before relying on its absence.
  ASSERT_EQ(Screen("GS_GameTutorial"), nullptr);
  SetProfile({{"current_level", "2"}, {"show_tutorial", "no"}});
  Open();
  for (int i = 0; i < 2; ++i) Frames();
  ASSERT_EQ(Top(), "GS_Dialogue");
  Close("GS_Dialogue", {});
  ASSERT_EQ(Top(), "GS_GameMain");
  EXPECT_EQ(TopParam("level"), "2");
  EXPECT_EQ(TopParam("replay"), "no");
}

TEST_F(MapControl, HoverHighlightsOneShopIconAtATime) {
  // At level 3 the bakery is the shown shop. The garden shows its completed look and the bakery
  // its current one, and each highlight lives inside that look.
  SetProfile({{"current_level", "3"}});
  Open();
  // 110,410 and 210,410 are inside the garden and bakery icons.
  Screen("GS_Map")->MouseEvent(WM_MOUSEMOVE, TPoint{110, 410}, 0);
  EXPECT_TRUE(Widget("map_control/shop_icon_group/ShopGarden/completed/highlight")->GetVisible());
  Screen("GS_Map")->MouseEvent(WM_MOUSEMOVE, TPoint{210, 410}, 0);
  EXPECT_FALSE(Widget("map_control/shop_icon_group/ShopGarden/completed/highlight")->GetVisible());
  EXPECT_TRUE(Widget("map_control/shop_icon_group/ShopBakery/current/highlight")->GetVisible());
}

TEST_F(MapControl, TheFirstVisitOpensTheFirstTimeScreenOnTopOfTheMap) {
  // No SetProfile, so show_map is unset and the first-time screen is shown over the map.
  Open();
  EXPECT_EQ(Top(), "GS_MapFirstTime");
  EXPECT_EQ(Profile("show_map"), "yes");
  // A false FlushChanges is taken here to mean the map is not being updated while the first-time
  // screen covers it.
  EXPECT_FALSE(Screen("GS_Map")->FlushChanges()) << "the map waits below, inactive";
  Close("GS_MapFirstTime", {});
  Open();
  EXPECT_EQ(Top(), "GS_Map");
}

// The final task done before the last level: the end is told once the last level is booked (after
// its shop's certificate), and once more when the map comes up to a player who has not seen it.
TEST_F(MapControl, TheEndIsToldWhenTheLastLevelIsBookedAfterTheFinalTask) {
  // SetLastGameLevel sets the world's last level for everything that reads it afterwards, here
  // ShopFashion's last_level.
  SetLastGameLevel(48);  // the fashion shop's last level ends this world
  const std::string last = "48";
  // The final task is marked done while level 48 is still to play, so the end can come only with
  // that booking.
  SetProfile({{"current_level", last.c_str()}, {"game_completed", "yes"}});
  Open();
  Play();
  ASSERT_EQ(Top(), "GS_GameMain");
  Close("GS_GameMain",
        {{"level_completed", "yes"}, {"Level", last.c_str()}, {"Replay", "no"}, {"total_money_earned", "10"}});
  ASSERT_EQ(Top(), "GS_LastShopLevel");
  Close("GS_LastShopLevel", {});
  ASSERT_EQ(Top(), "GS_Final");
  EXPECT_EQ(Saved("show_final"), "yes");
  Close("GS_Final", {});
  ASSERT_EQ(Top(), "GS_HighScores");
  Close("GS_HighScores", {});
  // Reopening the map with show_final already saved as "yes" must not bring the end back.
  game_->CloseScreen(Screen("GS_Map"), nullptr);
  Open();
  EXPECT_EQ(Top(), "GS_Map") << "told once";

  // Clearing show_final makes the end untold, so the map tells it as it comes up.
  SetProfile({{"show_final", "no"}});
  game_->CloseScreen(Screen("GS_Map"), nullptr);
  Open();
  EXPECT_EQ(Top(), "GS_Final");
}

// Every level played: the map asks for the last task until it is done; then the actions closing
// tells the end once and hands the score (the best money of every level) to the high scores.
TEST_F(MapControl, TheEndOfTheGameIsToldOnceAndItsScoreGoesToTheHighScores) {
  // Level 49 is past every level, and only levels 1 and 4 have a best, 100 and 250. The final
  // score is therefore 350.
  SetProfile({{"current_level", "49"}, {"level_total_money_1", "100"}, {"level_total_money_4", "250"}});
  Open();
  ASSERT_EQ(Top(), "GS_CompleteTasks");
  Close("GS_CompleteTasks", {});
  game_->ShowScreen("GS_Actions", nullptr);
  // continue_play is "yes", but game_completed is still unset, so closing the actions leads back
  // to the map.
  Close("GS_Actions", {{"continue_play", "yes"}});
  EXPECT_EQ(Top(), "GS_Map") << "the last task is still open";

  // The last task done on the actions screen.
  game_->ShowScreen("GS_Actions", nullptr);
  // The completion is set in memory, the way the actions screen itself would record the final
  // task.
  game_->GetProfiles()->GetCurrent()->GetParams()->SetValue("game_completed", Variant(std::string("yes")));
  Close("GS_Actions", {{"continue_play", "yes"}});
  ASSERT_EQ(Top(), "GS_Final");
  EXPECT_EQ(Saved("show_final"), "yes");
  Close("GS_Final", {});
  ASSERT_EQ(Top(), "GS_HighScores");
  EXPECT_EQ(TopParam("Score"), "350");
  EXPECT_EQ(TopParam("Player"), "Ann");
  Close("GS_HighScores", {});
  // With current_level past the last level, Play opens the game-completed screen instead of a
  // level.
  Play();
  EXPECT_EQ(Top(), "GS_GameCompleted");
  Close("GS_GameCompleted", {});

  // Told once: later visits of the actions and the map go on quietly.
  game_->ShowScreen("GS_Actions", nullptr);
  Close("GS_Actions", {});
  EXPECT_EQ(Top(), "GS_Map");
  game_->CloseScreen(Screen("GS_Map"), nullptr);
  Open();
  EXPECT_EQ(Top(), "GS_Map");
}

}  // namespace
}  // namespace kestrelle
