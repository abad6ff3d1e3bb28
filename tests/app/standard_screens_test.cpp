// The standard screens on the real game object: query answers, the options screen's values and
// options, the new-user name rules, choosing, creating and deleting players, and the high-score
// table.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/game.h"
#include "app/list_box_interface.h"
#include "app/standard_screens/screen_new_user.h"
#include "data/class_registry.h"
#include "data/hier_storage.h"
#include "platform/messages.h"
#include "records/high_scores.h"
#include "records/user_profiles.h"
#include "support/scoped_user_folder.h"
#include "support/widget_harness.h"
#include "widgets/group_widget.h"

namespace kestrelle {
namespace {

// A list of rows without a look: what the profile screen needs of a list box.
class TRowList : public TVisualGroupWidget, public virtual IListBoxControl {
 public:
  // Rows are keyed by their index, and the index is also the selection.
  std::vector<std::string> rows;
  // -1 means no row is selected; ClearItems returns to it.
  int selected = -1;
  // A key that is not a number becomes -1 through ToInt's default and, like an index past the end,
  // gives an empty text.
  std::string GetItemText(const Variant& key) override {
    int64_t i = key.ToInt(-1);
    return i >= 0 && i < static_cast<int64_t>(rows.size()) ? rows[i] : std::string();
  }
  // The second argument of AddItem is ignored; only the shown text is kept.
  void AddItem(const std::string& text, const std::string&) override { rows.push_back(text); }
  // An out-of-range key is ignored. If the selected row is deleted, the selection stays at the
  // same index, clamped to the new last row. Deleting the only row leaves -1.
  void DeleteItem(const Variant& key) override {
    int64_t i = key.ToInt(-1);
    if (i < 0 || i >= static_cast<int64_t>(rows.size())) return;
    rows.erase(rows.begin() + i);
    if (i == selected) selected = std::min<int>(static_cast<int>(i), static_cast<int>(rows.size()) - 1);
  }
  void ClearItems() override {
    rows.clear();
    selected = -1;
  }
  // An out-of-range index leaves the selection as it is, so this can never set the selection back
  // to -1.
  void SetSelected(int index) override {
    if (index >= 0 && index < static_cast<int>(rows.size())) selected = index;
  }
  int GetSelected() override { return selected; }
};

// What the high-score screen needs of a score grid: a widget that keeps the table it is given.
class TTableHolder : public TVisualGroupWidget {
 public:
  // Only "recordtable" is kept here; every other property goes to the group widget.
  Variant table;
  void SetProperty(const std::string& name, const Variant& value) override {
    if (name == "recordtable")
      table = value;
    else
      TVisualGroupWidget::SetProperty(name, value);
  }
  Variant GetProperty(const std::string& name) override {
    return name == "recordtable" ? table : TVisualGroupWidget::GetProperty(name);
  }
};

// A screen that records what the screens above it answered.
class TAnswerLog : public TGameScreen {
 public:
  // Each entry is the closed screen's name, a colon, then "name=value;" for each result param, for
  // example "GS_Query:Button=button_yes;".
  std::vector<std::string> answers;
  // A closed screen with no result still leaves an entry, just "name:".
  void SlaveClosed(const std::string& name, const ParamsRef& result) override {
    std::string text = name + ":";
    if (result)
      for (int i = 0; i < result->GetCount(); ++i) {
        ParamRef p = result->GetParam(Variant(i));
        text += p->GetName() + "=" + p->GetValue().ToString() + ";";
      }
    answers.push_back(text);
  }
};

// Check boxes and track bars stand in as groups whose values are extra parameters.
constexpr const char* kGame = R"(<game type="Game" name="g" splashlogosgs="GS_Base">
  <params>
    <param name="ShowHints" value="yes"/>
    <param name="SoundVolume" value="40"/>
    <param name="MusicVolume" value="abc"/>
  </params>
  <gamescreens>
    <gamescreen type="answer_log" name="GS_Base"/>
    <gamescreen type="GameScreenQueryDialog" name="GS_Query"><window><widgets>
      <widget type="text_widget" name="label_question"/>
      <widget type="group_widget" name="button_yes"/>
    </widgets></window></gamescreen>
    <gamescreen type="GameScreenQueryDeleteProfile" name="GS_QueryDeleteProfile"><window><widgets>
      <widget type="text_widget" name="label_user_profile_name" text="old"/>
      <widget type="group_widget" name="button_yes"/>
      <widget type="group_widget" name="button_no"/>
    </widgets></window></gamescreen>
    <gamescreen type="GameScreenQueryDialog" name="GS_QueryNotUniqueName"><window/></gamescreen>
    <gamescreen type="GameScreenOptionsWideScreen" name="GS_Options"><window><widgets>
      <widget type="group_widget" name="checkbox_screenmode" visible="yes" extraparams="\CheckBoxState=no"/>
      <widget type="group_widget" name="checkbox_showhints" visible="yes" extraparams="\CheckBoxState=no"/>
      <widget type="group_widget" name="checkbox_widescreen" visible="yes" extraparams="\CheckBoxState=yes"/>
      <widget type="group_widget" name="trackbar_soundvolume" visible="yes" extraparams="\position=0"/>
      <widget type="group_widget" name="trackbar_musicvolume" visible="yes" extraparams="\position=7"/>
    </widgets></window></gamescreen>
    <gamescreen type="GameScreenNewUser" name="GS_NewUser"><window><widgets>
      <widget type="group_widget" name="edit_name" extraparams="\value=\text_utf8="/>
      <widget type="group_widget" name="button_cancel" enabled="yes"/>
    </widgets></window></gamescreen>
    <gamescreen type="GameScreenUserProfiles" name="GS_UserProfiles"><window><widgets>
      <widget type="row_list" name="listbox_profiles"/>
      <widget type="group_widget" name="button_delete"/>
    </widgets></window></gamescreen>
    <gamescreen type="GameScreenHighScores" name="GS_HighScores" record_table="europe"><window><widgets>
      <widget type="table_holder" name="score_grid"/>
      <widget type="group_widget" name="your_score"><widgets><widget type="text_widget" name="value"/></widgets></widget>
      <widget type="group_widget" name="button_close"/>
    </widgets></window></gamescreen>
  </gamescreens>
</game>)";

// Each test starts a real game from kGame on a fake engine, inside a user folder of its own.
class StandardScreens : public ::testing::Test {
 protected:
  // The class registry outlives each test, so the test widget and screen types are registered only
  // when they are still absent.
  void SetUp() override {
    testing::EnsureClassesRegistered();
    auto& registry = ClassRegistry::Instance();
    if (!registry.IsRegistered("row_list")) RegisterObjectClass<TRowList>("row_list");
    if (!registry.IsRegistered("answer_log")) RegisterObjectClass<TAnswerLog>("answer_log");
    if (!registry.IsRegistered("table_holder")) RegisterObjectClass<TTableHolder>("table_holder");
    engine = std::make_shared<testing::FakeEngine>();
    engine->Initialize();
    // These engine values are set before StartGame, so the screens read them from the start.
    engine->SetConfigValue("FullScreenMode", "yes");
    engine->SetConfigValue("SoundVolume", "70");
    engine->SetConfigValue("MusicVolume", "30");
    game = Create<TGame>();
    game->LoadFromStorage(LoadStorageFromString(kGame));
    game->StartGame(engine);
    // GS_Base is an answer_log, so it records the answer of every screen closed above it.
    base = std::dynamic_pointer_cast<TAnswerLog>(Screen("GS_Base"));
    ASSERT_TRUE(base);
  }
  void TearDown() override {
    // EndGame runs only if a game was made, so a SetUp that failed early does not fail again here.
    if (game) game->EndGame();
  }
  GameScreenRef Screen(const std::string& name) { return game->GetScreens()->Get(Variant(name)); }
  WidgetRef Widget(const std::string& screen, const std::string& name) {
    return Screen(screen)->GetWindowInterface()->FindWidget(name);
  }
  // The first match wins, so queries come before the screens that open them. For example, the
  // not-unique query is found before the new-user screen still shown beneath it.
  std::string Top() {
    // The game's stack is not exposed; the top is the shown screen that is active.
    for (const char* name : {"GS_QueryNotUniqueName", "GS_QueryDeleteProfile", "GS_NewUser", "GS_Query", "GS_Options",
                             "GS_UserProfiles", "GS_HighScores"}) {
      auto screen = std::dynamic_pointer_cast<TGameScreen>(Screen(name));
      if (screen && screen->IsActive() && screen->GetWindowWidget() && screen->GetWindowWidget()->GetVisible())
        return name;
    }
    return "GS_Base";
  }
  // The widget event goes straight to the screen's handler, as a control would send it. The codes
  // match what the controls report: 1 for a button click, 2 for a check box, 3 for a track bar, 4
  // for an edit and 5 for a list selection. The 10 ms update then applies the shows and closes the
  // handler asked for.
  void Event(const std::string& screen, const std::string& sender, int32_t code) {
    auto handler = std::dynamic_pointer_cast<IEventHandler>(Screen(screen));
    handler->HandleWidgetEvent(Widget(screen, sender), code, nullptr);
    game->Update(10);
  }
  // The return value tells whether the screen took the key; 13 is Enter and 27 is Escape.
  bool KeyDown(const std::string& screen, uintptr_t key) {
    bool handled = Screen(screen)->KeyEvent(WM_KEYDOWN, key, 0);
    game->Update(10);
    return handled;
  }
  UserProfilesRef Profiles() { return game->GetProfiles(); }
  // "(none)" stands in for no current player so that the tests can compare strings.
  std::string Current() {
    UserProfileRef current = Profiles()->GetCurrent();
    return current ? current->GetName() : "(none)";
  }

  testing::ScopedUserFolder userFolder{"standard-screens"};  // first: removed after everything else
  std::shared_ptr<testing::FakeEngine> engine;
  std::shared_ptr<TGame> game;
  std::shared_ptr<TAnswerLog> base;
};

// The texts fill widgets by name: "label_question" finds its widget, and "no_such_widget" has none
// and is skipped without error.
TEST_F(StandardScreens, QueryFillsItsTextsByNameAndAnswersWithTheButtonName) {
  ParamsRef texts = CreateParams();
  texts->SetValue("label_question", "Really?");
  texts->SetValue("no_such_widget", "ignored");
  ASSERT_TRUE(game->ShowScreen("GS_Query", texts));
  EXPECT_EQ(Widget("GS_Query", "label_question")->GetProperty("text_utf8").ToString(), "Really?");
  // Enter and Escape do nothing on a query.
  EXPECT_FALSE(KeyDown("GS_Query", 13));
  EXPECT_FALSE(KeyDown("GS_Query", 27));
  EXPECT_EQ(Top(), "GS_Query");
  // A button click closes the query and answers with the button's name under "Button".
  Event("GS_Query", "button_yes", 1);
  EXPECT_EQ(Top(), "GS_Base");
  EXPECT_EQ(base->answers, (std::vector<std::string>{"GS_Query:Button=button_yes;"}));
}

// WideScreenMode is removed from the engine config first, so the wide-screen check box has no
// engine value behind it.
TEST_F(StandardScreens, OptionsShowTheEngineValuesAndStoreChanges) {
  if (engine->config->Exists("WideScreenMode")) engine->config->Delete(Variant("WideScreenMode"));
  ASSERT_TRUE(game->ShowScreen("GS_Options", nullptr));
  // Full screen comes from the engine's FullScreenMode "yes", and show-hints from the game's
  // ShowHints "yes".
  EXPECT_TRUE(Widget("GS_Options", "checkbox_screenmode")->GetProperty("CheckBoxState").ToBool());
  EXPECT_TRUE(Widget("GS_Options", "checkbox_showhints")->GetProperty("CheckBoxState").ToBool());
  // No engine value: the control is hidden and keeps its state.
  EXPECT_FALSE(Widget("GS_Options", "checkbox_widescreen")->GetVisible());
  // The expected 40 is the game's SoundVolume param, not the engine's 70.
  EXPECT_EQ(Widget("GS_Options", "trackbar_soundvolume")->GetProperty("position").ToInt(), 40);
  // A value that is not a number shows 0.
  EXPECT_EQ(Widget("GS_Options", "trackbar_musicvolume")->GetProperty("position").ToInt(), 0);

  // The screen reads the control's state when the event comes, so the state must be set before the
  // event is sent.
  Widget("GS_Options", "checkbox_showhints")->SetProperty("CheckBoxState", false);
  Event("GS_Options", "checkbox_showhints", 2);
  // ShowHints is stored as the text "no".
  EXPECT_EQ(game->GetSetting("ShowHints").ToString(), "no");
  Widget("GS_Options", "trackbar_musicvolume")->SetProperty("position", 25);
  Event("GS_Options", "trackbar_musicvolume", 3);
  // The music volume goes to the engine config, where it is read back as "25".
  EXPECT_EQ(engine->GetConfigValue("MusicVolume").ToString(), "25");
  // Full screen switched by its key while the screen is open: the check box follows.
  game->SetOption("FullScreenMode", "no");
  game->Update(10);
  EXPECT_FALSE(Widget("GS_Options", "checkbox_screenmode")->GetProperty("CheckBoxState").ToBool());

  // Escape is taken by the options screen and closes it.
  EXPECT_TRUE(KeyDown("GS_Options", 27));
  EXPECT_EQ(Top(), "GS_Base");
}

// Ann exists beforehand. Spaces and tabs around a name are trimmed before it is answered. An empty
// name, a blank name and a name that differs from Ann's only in case all open the not-unique query
// instead.
TEST_F(StandardScreens, NewUserNameRules) {
  Profiles()->GetOrCreate("Ann");
  struct Case {
    const char* typed;
    const char* answer;  // empty: the not-unique query opens and the screen stays
  };
  const Case cases[] = {
      {"  Bob \t", "GS_NewUser:user_name=Bob;"},
      {"", ""},
      {"   ", ""},
      {"aNN", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    base->answers.clear();
    ASSERT_TRUE(game->ShowScreen("GS_NewUser", nullptr));
    Widget("GS_NewUser", "edit_name")->SetProperty("text_utf8", std::string(c.typed));
    // The edit event (4) is what makes the screen take the typed text; setting the text alone is
    // not enough.
    Event("GS_NewUser", "edit_name", 4);
    // Enter is taken in both outcomes: it either closes the screen or opens the query.
    EXPECT_TRUE(KeyDown("GS_NewUser", 13));
    if (*c.answer) {
      EXPECT_EQ(Top(), "GS_Base");
      EXPECT_EQ(base->answers, (std::vector<std::string>{c.answer}));
    } else {
      EXPECT_EQ(Top(), "GS_QueryNotUniqueName");
      EXPECT_TRUE(base->answers.empty());
      // The screen keeps the name exactly as typed, spaces included, so that it can be corrected.
      EXPECT_EQ(std::dynamic_pointer_cast<TGameScreenNewUser>(Screen("GS_NewUser"))->GetTypedName(), c.typed);
      // Closing the query with no result goes back to the new-user screen, where Escape may still
      // cancel it.
      game->CloseScreen(Screen("GS_QueryNotUniqueName"), nullptr);
      game->Update(10);
      EXPECT_TRUE(KeyDown("GS_NewUser", 27));
      EXPECT_EQ(Top(), "GS_Base");
    }
  }
}

// A Necessary request must end with a name: the cancel button is disabled and Escape is refused.
TEST_F(StandardScreens, NecessaryNameCannotBeCancelled) {
  ParamsRef necessary = CreateParams();
  necessary->SetValue("Necessary", true);
  necessary->SetValue("user_name", std::string("Suggested"));  // offered, and confirmed as it is
  ASSERT_TRUE(game->ShowScreen("GS_NewUser", necessary));
  // The offered user_name is put into the edit's "value" when the screen opens.
  EXPECT_EQ(Widget("GS_NewUser", "edit_name")->GetProperty("value").ToString(), "Suggested");
  EXPECT_FALSE(Widget("GS_NewUser", "button_cancel")->GetEnabled());
  EXPECT_FALSE(KeyDown("GS_NewUser", 27));
  EXPECT_EQ(Top(), "GS_NewUser");
  Widget("GS_NewUser", "edit_name")->SetProperty("text_utf8", std::string("Cy"));
  Event("GS_NewUser", "edit_name", 4);
  EXPECT_TRUE(KeyDown("GS_NewUser", 13));
  EXPECT_EQ(Top(), "GS_Base");
}

// The list's row 0 is the create-new-player row, so the player rows start at 1.
TEST_F(StandardScreens, ProfilesCreateChooseAndDelete) {
  auto list = std::dynamic_pointer_cast<TRowList>(Widget("GS_UserProfiles", "listbox_profiles"));
  ASSERT_TRUE(list);
  // No player yet: row 0 opens the new-user screen; the new player becomes current and is saved.
  ASSERT_TRUE(game->ShowScreen("GS_UserProfiles", nullptr));
  // With no players, the list holds only the create row.
  EXPECT_EQ(list->rows.size(), 1u);
  list->SetSelected(0);
  // Choosing row 0 opens the new-user screen.
  Event("GS_UserProfiles", "listbox_profiles", 5);
  EXPECT_EQ(Top(), "GS_NewUser");
  // Closing the new-user screen with a user_name creates that player, makes them current and
  // writes users.dat in the test's user folder.
  game->CloseScreen(Screen("GS_NewUser"), [] {
    ParamsRef r = CreateParams();
    r->SetValue("user_name", "Ann");
    return r;
  }());
  game->Update(10);
  EXPECT_EQ(Top(), "GS_Base");
  EXPECT_EQ(Current(), "Ann");
  EXPECT_TRUE(std::filesystem::exists(userFolder.Path() / "users.dat"));

  // Deleting a player who is not current keeps the current one.
  Profiles()->GetOrCreate("Bob");
  ASSERT_TRUE(game->ShowScreen("GS_UserProfiles", nullptr));
  EXPECT_EQ(list->rows, (std::vector<std::string>{"%CreateNewUser%", "Ann", "Bob"}));
  // The selection starts on the current player's row: Ann is row 1.
  EXPECT_EQ(list->selected, 1);
  // Row 2 is Bob, who is not current.
  list->SetSelected(2);
  Event("GS_UserProfiles", "button_delete", 1);
  EXPECT_EQ(Top(), "GS_QueryDeleteProfile");
  // The query shows the name of the player it is about to delete.
  EXPECT_EQ(Widget("GS_QueryDeleteProfile", "label_user_profile_name")->GetProperty("text_utf8").ToString(), "Bob");
  Event("GS_QueryDeleteProfile", "button_yes", 1);
  EXPECT_EQ(Profiles()->GetCount(), 1);
  EXPECT_EQ(Current(), "Ann");

  // A "no" deletes nothing; deleting the only (current) player asks for a new one at once.
  Event("GS_UserProfiles", "button_delete", 1);
  Event("GS_QueryDeleteProfile", "button_no", 1);
  EXPECT_EQ(Profiles()->GetCount(), 1);
  Event("GS_UserProfiles", "button_delete", 1);
  // Deleting the current and only player leaves no current player, so the new-user screen opens at
  // once with cancel disabled, as in the Necessary case.
  Event("GS_QueryDeleteProfile", "button_yes", 1);
  EXPECT_EQ(Profiles()->GetCount(), 0);
  EXPECT_EQ(Current(), "(none)");
  EXPECT_EQ(Top(), "GS_NewUser");
  EXPECT_FALSE(Widget("GS_NewUser", "button_cancel")->GetEnabled());
}

// Shown with a score, the table enters it, keeps it on disk and highlights it; the score shows
// whether it entered or not; shown without one, nothing is highlighted and no score shows.
TEST_F(StandardScreens, HighScoresEnterTheScoreTheyAreShownWith) {
  // "europe" is the table named by the screen's record_table attribute in kGame.
  RecordTableRef europe = game->GetHighScores()->GetTables()->Get(Variant("europe"));
  ASSERT_TRUE(europe);
  // An empty list of values shows the screen with null params, which is the case where no score is
  // entered.
  auto show = [&](std::vector<std::pair<std::string, std::string>> values) {
    ParamsRef params = values.empty() ? nullptr : CreateParams();
    for (const auto& [name, value] : values) params->SetValue(name, value);
    EXPECT_TRUE(game->ShowScreen("GS_HighScores", params));
    // The grid must be given the very table object that the high scores hold.
    EXPECT_EQ(Widget("GS_HighScores", "score_grid")->GetProperty("recordtable").As<IRecordTable>(), europe);
  };
  // "(hidden)" stands for the your_score group being invisible.
  auto yourScore = [&] {
    WidgetRef yours = Widget("GS_HighScores", "your_score");
    return yours->GetVisible() ? yours->FindWidget("value")->GetProperty("text_utf8").ToString() : "(hidden)";
  };
  struct Case {
    std::vector<std::pair<std::string, std::string>> shownWith;
    int records;
    int highlighted;
    std::string yours;
  };
  // Scores are kept best first: 900 Bob, 450 Ann, 300 Ann. Each new score's index is the
  // highlight: 300 enters at 0, 900 above it at 0, 450 between them at 1. The count stays 3 once
  // 100 is offered, and 100 gets no index.
  const Case cases[] = {
      {{{"Score", "300"}, {"Player", "Ann"}}, 1, 0, "300"},
      {{{"Score", "900"}, {"Player", "Bob"}}, 2, 0, "900"},
      {{{"Score", "450"}, {"Player", "Ann"}}, 3, 1, "450"},  // a second game of a player enters too
      {{{"Score", "100"}, {"Player", "Cy"}}, 3, -1, "100"},  // below a full table: nothing to highlight
      {{}, 3, -1, "(hidden)"},
  };
  for (const Case& c : cases) {
    show(c.shownWith);
    EXPECT_EQ(europe->GetRecords()->GetCount(), c.records) << c.yours;
    EXPECT_EQ(europe->GetLastIndex(), c.highlighted) << c.yours;
    EXPECT_EQ(yourScore(), c.yours);
    // Close is sent after every case, so the next show starts from GS_Base.
    Event("GS_HighScores", "button_close", 1);
    EXPECT_EQ(Top(), "GS_Base");
  }
  ParamsRef best = europe->GetRecords()->Get(Variant(0))->GetParams();
  EXPECT_EQ(best->GetValue("Player", Variant()).ToString(), "Bob");

  // What entered is on disk: a new start reads the same table back.
  game->EndGame();
  game = Create<TGame>();
  game->LoadFromStorage(LoadStorageFromString(kGame));
  game->StartGame(engine);
  RecordTableRef again = game->GetHighScores()->GetTables()->Get(Variant("europe"));
  ASSERT_EQ(again->GetRecords()->GetCount(), 3);
  // The last of the three is the lowest score, Ann's first 300.
  EXPECT_EQ(again->GetRecords()->Get(Variant(2))->GetScore(), 300);
}

}  // namespace
}  // namespace kestrelle
