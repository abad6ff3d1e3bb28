// When a widget tree next needs a frame: still pictures never, running scenarios now, and every
// class that does not say (or derives from one that does) the tick.
#include "app/frame_due.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/controls_fixture.h"

namespace kestrelle::testing {
namespace {

// The splash's finished state in small: images, text, a plain group, a button with its looks,
// a progress bar and a cut sector.
const std::string kStillTree = R"(
  <widget type="image_widget" name="back" width="80" height="60" visible="yes"/>
  <widget type="group_widget" name="panel" visible="yes"><widgets>
    <widget type="text_widget" name="label" width="80" height="20" text="Ready" visible="yes"/>
    <widget type="ProgressBarControl" name="progress" width="40" height="10" visible="yes"><widgets>
      <widget type="image_widget" name="bar" width="40" height="10" visible="yes"/></widgets></widget>
    <widget type="cutsector_widget" name="sector" centerx="5" centery="5" startangle="0" endangle="90" visible="yes">
      <widgets><widget type="image_widget" name="dial" width="10" height="10" visible="yes"/></widgets></widget>
  </widgets></widget>
  <widget type="ButtonControl" name="button" width="40" height="20" enabled="yes" visible="yes"><widgets>
    <widget type="image_widget" name="image_normal" width="40" height="20" visible="yes"/>
    <widget type="text_widget" name="caption" width="40" height="20" text="Go" visible="yes"/></widgets></widget>
)";

TEST(FrameDue, TreesSayWhenTheyNextNeedAFrame) {
  EnsureControlsRegistered();
  struct Case {
    const char* label;
    std::string extra;  // widgets added to the still tree
    uint32_t due;
  };
  // The visibility of a widget does not matter: an invisible rect deep in nested groups still asks
  // for the tick. Being paused does matter: a paused scenario or a paused rect never asks.
  const Case cases[] = {
      {"a still picture", "", kFrameNeverDue},
      {"a scenario running", R"(<widget type="flash_scenario" name="s" linked_widget_name="back"
          properties="anchor_left" value="50" duration="500"/>)",
       kFrameDueNow},
      {"a paused scenario", R"(<widget type="flash_scenario" name="s" linked_widget_name="back" paused="yes"
          properties="anchor_left" value="50" duration="500"/>)",
       kFrameNeverDue},
      {"an image with a time to live", R"(<widget type="image_widget" name="t" timetolive="1000" visible="yes"/>)",
       kFrameTickDue},
      {"a class that does not say", R"(<widget type="rect_widget" name="r" width="5" height="5" visible="yes"/>)",
       kFrameTickDue},
      {"a class derived from one that says", R"(<widget type="blink_widget" name="b" visible="yes"/>)", kFrameTickDue},
      {"a paused widget that would tick", R"(<widget type="rect_widget" name="r" paused="yes" visible="yes"/>)",
       kFrameNeverDue},
      {"deep in a plain group", R"(<widget type="group_widget" name="g"><widgets><widget type="group_widget"
          name="g2"><widgets><widget type="rect_widget" name="r" visible="no"/></widgets></widget></widgets></widget>)",
       kFrameTickDue},
      {"in a button", R"(<widget type="ButtonControl" name="b2" width="4" height="4"><widgets>
          <widget type="sound_widget" name="snd"/></widgets></widget>)",
       kFrameTickDue},
  };
  // Each case adds its widgets to the still tree and runs one 10 ms frame before asking the root,
  // so scenarios have started.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WidgetHarness h(kStillTree + c.extra);
    h.Frame(10);
    EXPECT_EQ(FrameDueOf(h.root), c.due);
  }
}

TEST(FrameDue, AScenarioStopsAskingForFramesWhenItsDurationHasPassed) {
  EnsureControlsRegistered();
  WidgetHarness h(kStillTree + R"(<widget type="flash_scenario" name="s" linked_widget_name="back"
      properties="anchor_left" value="50" duration="100"/>)");
  h.Frame(10);
  EXPECT_EQ(FrameDueOf(h.root), kFrameDueNow);
  // At 50 of the scenario's 100 ms, it still asks for a frame now.
  h.Frame(50);
  EXPECT_EQ(FrameDueOf(h.root), kFrameDueNow);
  // 50 + 60 = 110 ms passes the 100 ms duration, so the value sits at its end, 50, and the tree
  // needs no more frames.
  h.Frame(60);
  EXPECT_EQ(h.Prop("back/anchor_left").ToDouble(), 50);
  EXPECT_EQ(FrameDueOf(h.root), kFrameNeverDue);
  // Started again, it asks again.
  h.Find("s")->Restart();
  // Restart alone makes the tree due now, before any frame is run.
  EXPECT_EQ(FrameDueOf(h.root), kFrameDueNow);
}

}  // namespace
}  // namespace kestrelle::testing
