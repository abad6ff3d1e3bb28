// Flash scenarios on the headless harness: tweens checked on the linked widget's properties frame
// by frame (straight lines, whole steps and reals, increments, random targets and durations),
// chains through "previos" and "next", screen actions, the click that skips to the end; and the
// states widget.
#include "controls/flash_scenario.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/controls_fixture.h"

namespace kestrelle::testing {
namespace {

struct Check {
  int32_t frameMs;       // one frame of this length, then
  std::string property;  // this property of the widget "w"
  double expected;       // has this value
};

struct TweenCase {
  const char* label;
  std::string scenario;  // attributes of the flash scenario linked to "w"
  std::string widget;    // attributes of "w"
  std::vector<int32_t> randoms;
  std::vector<Check> checks;
  bool endsPaused;  // the run is over after the last check
};

// Every case builds a fresh harness with its own ScriptedRandom, so no case's draws or widget
// values carry into the next.
TEST(FlashScenario, TweensFrameByFrame) {
  EnsureControlsRegistered();
  // In every case the first 10 ms frame only starts the run at time 0, so elapsed time is the sum
  // of the later frames. In the linear case 250 + 500 + 249 = 999 ms gives 99.9 of 100, and the
  // last 1 ms reaches the end value.
  const std::vector<TweenCase> cases = {
      {"linear: reals for anchors, whole steps for the level",
       R"(properties="anchor_left;transparentlevel" value="100;0" duration="1000")",
       R"(anchor_left="0" transparentlevel="255")",
       {},
       {{10, "anchor_left", 0},
        {0, "transparentlevel", 255},  // the first update starts the run at time 0
        {250, "anchor_left", 25.0},
        {0, "transparentlevel", 192},  // 255 + Trunc(-255 × 0.25)
        {500, "anchor_left", 75.0},
        {0, "transparentlevel", 64},
        {249, "anchor_left", 99.9},
        {0, "transparentlevel", 1},
        {1, "anchor_left", 100},
        {0, "transparentlevel", 0}},
       true},
      {"\"int\" moves a level by reals (rounded by the widget), \"float\" an anchor by whole steps",
       R"(properties="transparentlevel;anchor_left" value="int:0;float:100" duration="300")",
       R"(anchor_left="0.6" transparentlevel="255")",
       {},
       {{10, "transparentlevel", 255},
        {100, "transparentlevel", 170},  // 255 - 255 / 3 = 170.0
        {0, "anchor_left", 34},          // Round(0.6) + Trunc(99.4 / 3)
        {50, "transparentlevel", 128},   // 127.5 rounds to even
        {0, "anchor_left", 50},          // 1 + Trunc(49.7)
        {150, "anchor_left", 100}},
       true},
      {"inc: an amount added to where the widget is",
       R"(properties="anchor_top" value="inc:50" duration="500")",
       R"(anchor_top="40")",
       {},
       {{10, "anchor_top", 40}, {250, "anchor_top", 65}, {250, "anchor_top", 90}},
       true},
      {"rnd: a target drawn at the start, below the given bound",
       R"(properties="anchor_left;anchor_top" value="rnd:100;rnd:-100" duration="100")",
       R"(anchor_left="0" anchor_top="0")",
       {37, 42},
       {{10, "anchor_left", 0},
        {50, "anchor_left", 18.5},
        {0, "anchor_top", -21},
        {50, "anchor_top", -42},
        {0, "anchor_left", 37}},
       true},
      {"rnd_inc: a random amount added",
       R"(properties="anchor_left" value="rnd_inc:-100" duration="100")",
       R"(anchor_left="40")",
       {10},
       {{10, "anchor_left", 40}, {100, "anchor_left", 30}},
       true},
      {"rnd duration: base plus a random part",
       R"(properties="anchor_left" value="100" duration="rnd:500:1000")",
       R"(anchor_left="0")",
       {500},
       {{10, "anchor_left", 0}, {500, "anchor_left", 50}, {499, "anchor_left", 99.9}, {1, "anchor_left", 100}},
       true},
      {"duration 0: the end values at the first update",
       R"(properties="anchor_left" value="100" duration="0")",
       R"(anchor_left="0")",
       {},
       {{10, "anchor_left", 100}},
       true},
      {"no duration: the start values, and no end by time",
       R"(properties="anchor_left" value="100")",
       R"(anchor_left="7")",
       {},
       {{10, "anchor_left", 7}, {100000, "anchor_left", 7}},
       false},
      {"five properties at most: six run idle",
       R"(properties="a;b;c;d;e;anchor_left" value="1;1;1;1;1;100" duration="100")",
       R"(anchor_left="7")",
       {},
       {{10, "anchor_left", 7}, {100, "anchor_left", 7}},
       true},
      {"as many values as properties, or idle",
       R"(properties="anchor_left;anchor_top" value="100" duration="100")",
       R"(anchor_left="7")",
       {},
       {{10, "anchor_left", 7}, {100, "anchor_left", 7}},
       true},
  };
  for (const TweenCase& c : cases) {
    SCOPED_TRACE(c.label);
    ScriptedRandom random(c.randoms);
    // The case strings are pasted in as raw attribute text, so each must be a valid attribute
    // fragment; "f" finds its widget through linked_widget_name="w".
    WidgetHarness h(R"(<widget type="rect_widget" name="w" width="10" height="10" )" + c.widget +
                    R"(/><widget type="flash_scenario" name="f" linked_widget_name="w" )" + c.scenario + "/>");
    for (size_t i = 0; i < c.checks.size(); ++i) {
      const Check& check = c.checks[i];
      // A frameMs of 0 reads another property at the same instant without advancing time, as the
      // paired checks in each case do.
      if (check.frameMs > 0) h.Frame(check.frameMs);
      // The 1e-9 tolerance makes whole-step values compare exactly, and the failure message names
      // the failing check by its index.
      EXPECT_NEAR(h.Prop("w/" + check.property).ToDouble(), check.expected, 1e-9) << "check " << i;
    }
    // A run with a duration ends paused, including the idle cases (six properties, or too few
    // values), which move nothing but still run out their time. The case with no duration is still
    // running after 100000 ms.
    EXPECT_EQ(h.Find("f")->GetPaused(), c.endsPaused);
    EXPECT_EQ(random.used(), static_cast<int>(c.randoms.size()));
  }
}

// Restart draws the random duration and amount again, and takes the widget's value at that moment
// as the base for the increment.
TEST(FlashScenario, EachStartDrawsAgainAndStartsFromWhereTheWidgetIs) {
  EnsureControlsRegistered();
  // Draws are consumed in order, the duration part before the amount. So 20 and 80 serve the first
  // start, 300 serves the Restart's duration, and nothing is left for its amount.
  ScriptedRandom random({20, 80, 300});
  WidgetHarness h(R"(<widget type="rect_widget" name="w" anchor_left="10"/>
      <widget type="flash_scenario" name="f" linked_widget_name="w" properties="anchor_left"
              value="rnd_inc:100" duration="rnd:1000"/>)");
  h.Frame(10);  // duration -1 + 20, target 10 + 80
  auto flash = std::dynamic_pointer_cast<TFlashScenario>(h.Find("f"));
  EXPECT_EQ(flash->GetDuration(), 19);
  // 19 ms after the start the run reaches its end, 10 + 80 = 90.
  h.Frame(19);
  EXPECT_DOUBLE_EQ(h.Prop("w/anchor_left").ToDouble(), 90);
  h.Find("f")->Restart();  // from 90, with a new duration and amount
  EXPECT_EQ(flash->GetDuration(), 299);
  // The target is 90 + 0, so the increment starts from where the widget stood at Restart, not from
  // its loaded 10.
  EXPECT_EQ(flash->GetEntry(0).target, 90);  // the queue is empty: Random gives 0
}

// The duration attribute splits into a base ("duration") and a random part
// ("maxincrementaldurationtime"). Text that does not fit the "rnd" forms leaves the base at -1 and
// the random part at 0.
TEST(FlashScenario, LoadsDurationsAndOptionWords) {
  EnsureControlsRegistered();
  struct Case {
    std::string attributes;
    int32_t base;
    int32_t random;
  } cases[] = {
      {R"(duration="250")", 250, 0},
      {R"(duration="rnd:500:1000")", 500, 1000},
      {R"(duration="rnd:1000")", -1, 1000},
      {R"(duration="rnd")", -1, 0},
      {R"(duration="rnd:x:5")", -1, 0},
      {R"(duration="soon")", -1, 0},
      {"", -1, 0},
  };
  // Each attribute string builds a lone scenario. "rnd:1000" sets only the random part, while
  // "rnd:x:5" sets neither part.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    WidgetRef flash = WidgetHarness::Make(R"(<widget type="flash_scenario" )" + c.attributes + "/>");
    EXPECT_EQ(flash->GetProperty("duration").ToInt(), c.base);
    EXPECT_EQ(flash->GetProperty("maxincrementaldurationtime").ToInt(), c.random);
  }
  // The option words before the value are joined by "_", and each of the three properties gets its
  // own entry.
  auto flash = std::dynamic_pointer_cast<TFlashScenario>(WidgetHarness::Make(
      R"(<widget type="flash_scenario" properties="angle;z;zoomy" value="rnd_inc:5;int_float:1;inc_int:2"/>)"));
  ASSERT_EQ(flash->GetEntryCount(), 3);
  // "rnd_inc" marks a random target and an increment, but not whole steps.
  EXPECT_FALSE(flash->GetEntry(0).wholeSteps);
  EXPECT_TRUE(flash->GetEntry(0).randomTarget && flash->GetEntry(0).incremental);
  EXPECT_TRUE(flash->GetEntry(1).wholeSteps);  // the last word wins
  // With "inc_int", "int" is the last word, which as in the tween cases means reals. The stored
  // value keeps only the text after the last colon.
  EXPECT_FALSE(flash->GetEntry(2).wholeSteps);
  EXPECT_EQ(flash->GetEntry(2).value, "2");
  // The "properties" property reads back only the first name, even though three entries were
  // loaded.
  EXPECT_EQ(flash->GetProperty("properties").ToString(), "angle");
}

// a runs 100 ms and starts b and one of c, d; b stops x, which runs with no end.
constexpr const char* kChainXml = R"(
    <widget type="rect_widget" name="w" anchor_left="0"/>
    <widget type="rect_widget" name="v" anchor_left="0"/>
    <widget type="flash_scenario" name="x" linked_widget_name="v" properties="anchor_left" value="50"/>
    <widget type="flash_scenario" name="a" duration="100" next="b;rnd:c,d"/>
    <widget type="flash_scenario" name="b" paused="yes" linked_widget_name="w" properties="anchor_left"
            value="100" duration="100" previos="x"/>
    <widget type="flash_scenario" name="c" paused="yes" duration="100"/>
    <widget type="flash_scenario" name="d" paused="yes" duration="100"/>)";

TEST(FlashScenario, ChainsStartAndStopOtherScenarios) {
  EnsureControlsRegistered();
  // The single draw of 1 picks d, the second name in "rnd:c,d".
  ScriptedRandom random({1});
  WidgetHarness h(kChainXml);
  // The first frame starts the unpaused scenarios a and x; b, c and d were loaded paused.
  h.Frame(10);
  EXPECT_TRUE(std::dynamic_pointer_cast<TFlashScenario>(h.Find("x"))->IsStarted());
  EXPECT_TRUE(h.Find("b")->GetPaused());
  h.Frame(100);  // a ends: b restarts (and stops x, which keeps its values), d is chosen
  EXPECT_TRUE(h.Find("a")->GetPaused());
  EXPECT_FALSE(h.Find("b")->GetPaused());
  EXPECT_TRUE(h.Find("c")->GetPaused());
  EXPECT_FALSE(h.Find("d")->GetPaused());
  EXPECT_TRUE(h.Find("x")->GetPaused());
  EXPECT_DOUBLE_EQ(h.Prop("v/anchor_left").ToDouble(), 0);  // frozen, no end values
  h.Frame(50);
  // b started at time 0 in the previous frame, so 50 of its 100 ms puts w halfway, at 50.
  EXPECT_DOUBLE_EQ(h.Prop("w/anchor_left").ToDouble(), 50);
  h.Frame(50);
  EXPECT_DOUBLE_EQ(h.Prop("w/anchor_left").ToDouble(), 100);
  // After its full 100 ms, b has reached its value and paused itself.
  EXPECT_TRUE(h.Find("b")->GetPaused());
}

// Only a started run ends: pausing an idle scenario (never started, or over) only pauses it, and
// a state machine that stops its action after the action's scenario ended does not end it again.
TEST(FlashScenario, PausingAnIdleScenarioOnlyPausesIt) {
  EnsureControlsRegistered();
  WidgetHarness h(R"(
      <widget type="group_widget" name="g" visible="yes">
        <widgets>
          <widget type="flash_scenario" name="waiting" paused="yes" next="showgamescreen:Waiting"/>
          <widget type="flash_scenario" name="over" duration="50" next="showgamescreen:Over"/>
        </widgets>
      </widget>
      <widget type="statemachine_widget" name="sm" visible="yes">
        <widgets><widget type="flash_scenario" name="act" duration="50" next="showgamescreen:Act"/></widgets>
        <actiondefs>
          <actiondef name="acting" state="0" probability="1" duration="100" nextstate="0" widgetname="act"/>
        </actiondefs>
      </widget>)");
  // The FakeGame, as the screen's owner, records the names passed to showgamescreen and the
  // screens closed. It is set before the first frame so that the "next" actions reach it.
  auto game = std::make_shared<FakeGame>();
  h.screen->owner = game;
  // This frame starts "over" and the machine's first "act" at time 0, while "waiting" stays paused
  // and never starts.
  h.Frame(10);
  h.Frame(50);  // "over" and the machine's first run end
  EXPECT_EQ(game->shown, (std::vector<std::string>{"Over", "Act"}));
  // Pausing the group reaches "waiting", which was never started, and "over", which has already
  // ended. Neither of them shows its screen.
  h.Find("g")->Pause();
  // 4 × 50 = 200 ms is two more 100 ms actions. Each "act" run shows "Act" once at 50 ms, and the
  // machine stopping the action later does not show it again.
  for (int i = 0; i < 4; ++i) h.Frame(50);  // two more cycles of the machine, one run each
  EXPECT_EQ(game->shown, (std::vector<std::string>{"Over", "Act", "Act", "Act"}));
}

// Tearing a screen down shows and closes no screen, whatever its scenarios were doing: running in
// the tree or as a state machine's action, or over.
TEST(FlashScenario, TearingTheScreenDownActsOnNoNext) {
  EnsureControlsRegistered();
  WidgetHarness h(R"(
      <widget type="flash_scenario" name="running" duration="1000" next="closegamescreen"/>
      <widget type="flash_scenario" name="over" duration="10" next="showgamescreen:Over"/>
      <widget type="statemachine_widget" name="sm" visible="yes">
        <widgets><widget type="flash_scenario" name="act" duration="500" next="showgamescreen:Act"/></widgets>
        <actiondefs>
          <actiondef name="acting" state="0" probability="1" duration="1000" nextstate="0" widgetname="act"/>
        </actiondefs>
      </widget>)");
  auto game = std::make_shared<FakeGame>();
  h.screen->owner = game;
  // After 10 ms plus 20 ms, the 10 ms "over" has ended and shown "Over", while "running" (1000 ms)
  // and "act" (500 ms) are still under way.
  h.Frame(10);
  h.Frame(20);
  ASSERT_EQ(game->shown, std::vector<std::string>{"Over"});
  ASSERT_TRUE(std::dynamic_pointer_cast<TFlashScenario>(h.Find("sm/act"))->IsStarted());
  // Finalize tears the screen down. Neither "running"'s closegamescreen nor "act"'s showgamescreen
  // may fire from it.
  h.screen->Finalize();
  EXPECT_EQ(game->shown, std::vector<std::string>{"Over"});
  EXPECT_TRUE(game->closed.empty());
}

TEST(FlashScenario, ScenariosThatEndAndStartEachOtherAtOnceAreCut) {
  EnsureControlsRegistered();
  WidgetHarness h(R"(
      <widget type="flash_scenario" name="a" duration="0" next="b"/>
      <widget type="flash_scenario" name="b" paused="yes" duration="0" next="a"/>)");
  h.Frame(10);  // returns: the ring is cut after a bounded number of immediate ends
  EXPECT_TRUE(h.Find("a")->GetPaused());
  EXPECT_TRUE(h.Find("b")->GetPaused());
  // The second frame only has to return; nothing is checked after it.
  h.Frame(10);
}

TEST(FlashScenario, NextClosesOrShowsScreens) {
  EnsureControlsRegistered();
  WidgetHarness h(R"(
      <widget type="flash_scenario" name="show" duration="100" next="showgamescreen:Options"/>
      <widget type="flash_scenario" name="close" duration="200" next="closegamescreen"/>
      <widget type="flash_scenario" name="lost" linked_widget_name="nothing" properties="anchor_left"
              value="1" duration="50" next="missing;also/missing"/>)");
  auto game = std::make_shared<FakeGame>();
  h.screen->owner = game;
  // The first frame starts all three scenarios at time 0.
  h.Frame(10);
  h.Frame(100);
  EXPECT_EQ(game->shown, std::vector<std::string>{"Options"});
  EXPECT_TRUE(game->closed.empty());
  h.Frame(100);
  ASSERT_EQ(game->closed.size(), 1u);
  EXPECT_EQ(game->closed[0], std::dynamic_pointer_cast<IGameScreenSlave>(h.screen));
  // "lost" links to no widget and names only missing widgets in next; its action type is kIdle.
  EXPECT_EQ(std::dynamic_pointer_cast<TFlashScenario>(h.Find("lost"))->GetActionType(), TFlashScenario::kIdle);
}

TEST(FlashScenario, AClickSkipsARunningScenarioWithMousestopToItsEnd) {
  EnsureControlsRegistered();
  WidgetHarness h(R"(
      <widget type="rect_widget" name="w" width="50" height="50" visible="yes" transparentlevel="255"/>
      <widget type="flash_scenario" name="f" linked_widget_name="w" properties="transparentlevel"
              value="0" duration="1000" mousestop="yes" hide_on_end="yes" next="g"/>
      <widget type="flash_scenario" name="g" paused="yes"/>)");
  // Before the first frame the scenario has not started, so mousestop catches no point.
  EXPECT_FALSE(h.screen->WidgetAtPoint({400, 400}));  // not running yet
  h.Frame(10);
  h.Frame(100);
  // While it runs with mousestop, the scenario takes points anywhere on the screen, including
  // (400, 400) far outside the 50 × 50 widget.
  EXPECT_EQ(h.screen->WidgetAtPoint({400, 400}), h.Find("f"));  // anywhere
  EXPECT_EQ(h.screen->WidgetAtPoint({5, 5}), h.Find("f"));      // above the widget it moves
  h.Mouse(WM_LBUTTONUP, 5, 5);                                  // an up without a down does nothing
  EXPECT_FALSE(h.Find("f")->GetPaused());
  // A full click skips the run to its end. The level takes its end value 0, hide_on_end hides w,
  // next starts g, and the scenario stops catching points.
  h.Click(5, 5);
  EXPECT_TRUE(h.Find("f")->GetPaused());
  EXPECT_EQ(h.Prop("w/transparentlevel").ToInt(), 0);
  EXPECT_FALSE(h.Find("w")->GetVisible());
  EXPECT_FALSE(h.Find("g")->GetPaused());
  EXPECT_FALSE(h.screen->WidgetAtPoint({400, 400}));
}

TEST(StatesWidget, ShowsOnlyTheChildOfItsState) {
  EnsureControlsRegistered();
  WidgetHarness h(R"(
      <widget type="states_widget" name="s" state="1">
        <widgets>
          <widget type="rect_widget" name="c0" visible="yes"/>
          <widget type="rect_widget" name="c1"/>
          <widget type="group_widget" name="c2" currenttime="300" visible="yes"/>
        </widgets>
      </widget>)");
  // The result is a string with one character per child, in the order c0, c1, c2; for example
  // "010" means only c1 is visible.
  auto visible = [&] {
    std::string shown;
    for (const char* name : {"c0", "c1", "c2"}) shown += h.Find(std::string("s/") + name)->GetVisible() ? "1" : "0";
    return shown;
  };
  // State 1 shows only c1, and hides c0 even though it was loaded visible.
  EXPECT_EQ(visible(), "010");
  EXPECT_EQ(h.Prop("s/states_count").ToInt(), 3);
  h.SetProp("s/state", Variant(2));
  EXPECT_EQ(visible(), "001");
  // Switching to state 2 restarts c2, whose currenttime goes from 300 to 0.
  EXPECT_EQ(h.Prop("s/c2/currenttime").ToInt(), 0);  // restarted
  h.SetProp("s/state", Variant(5));
  // State 5 is past the three children, so every child is hidden, yet the state keeps the value 5.
  EXPECT_EQ(visible(), "000");
  EXPECT_EQ(h.Prop("s/state").ToInt(), 5);
  h.SetProp("s/states_count", Variant(9));  // read only
  EXPECT_EQ(h.Prop("s/states_count").ToInt(), 3);
}

}  // namespace
}  // namespace kestrelle::testing
