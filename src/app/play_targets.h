#pragma once
// What a player could act on in a screen, for the random player of the headless runner. The
// widget walk finds the plain controls (buttons, check boxes, edits, lists, track bars) by hit
// testing; a control that hit-tests its own parts (a shop floor, a board of pieces) implements
// IPlayTargets instead and lists them, saying which ones move the game on.

#include <functional>
#include <string>
#include <vector>

#include "app/widget_interfaces.h"
#include "data/object.h"
#include "media/geometry.h"

namespace kestrelle {

struct PlayTarget {
  TPoint point;      // screen point to press
  std::string name;  // for the report and the failure lines ("shop_items/hat")
  bool progress = false;
  bool draggable = false;  // a piece the player may drag somewhere
};

class IPlayTargets : public virtual IInterface {
 public:
  // Appends the parts a player could press now, in screen points; none while the control takes
  // no presses. The walk does not look inside a widget that implements this.
  virtual void ListPlayTargets(std::vector<PlayTarget>& targets) = 0;
};

// The screen point of a widget's centre (its rectangle is in its owner's space).
TPoint WidgetScreenCentre(const WidgetRef& widget);

// The parts of a screen's widget tree a player could press: every visible, enabled widget that
// stops the mouse and that the window's hit test gives at its centre, and the targets of the
// widgets that list their own.
std::vector<PlayTarget> ListScreenTargets(const WidgetRef& windowWidget, const WindowRef& window);

// What the game tells the random player about its plain widgets: which buttons move the game on
// (a "play" or "continue" button), and on which screens the player's money may fall (a
// purchase). Set once by the game's start-up; empty rules know nothing.
struct PlayKnowledge {
  std::function<bool(const std::string& widgetName)> progressButton;
  std::function<bool(const std::string& screenName)> purchaseScreen;
  // A button the player leaves alone on that screen (the one that quits the program).
  std::function<bool(const std::string& screenName, const std::string& widgetName)> avoidButton;
  // The play-test of one level: the main menu, from where the level screen is opened with the
  // show parameters "level", "replay" = "no" and "shop_name".
  std::string menuScreen;
  std::string levelScreen;
  // The screen that asks a new player's name (typed, then Return).
  std::string nameScreen;
};
PlayKnowledge& GamePlayKnowledge();

}  // namespace kestrelle
