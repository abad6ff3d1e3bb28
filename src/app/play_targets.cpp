/*
 * Lists the points a random player could press on a screen by walking the widget tree depth first,
 * starting from the window widget's children. A plain widget counts only when the window's own hit
 * test returns that widget at its centre, so a covered control drops out. A widget that implements
 * IPlayTargets speaks for its whole subtree. Progress flags come from the process-wide
 * PlayKnowledge.
 */
#include "app/play_targets.h"

namespace kestrelle {

namespace {

void Walk(const WidgetRef& widget, const WindowRef& window, const PlayKnowledge& knowledge,
          std::vector<PlayTarget>& targets) {
  // A hidden or dead widget cuts off its whole subtree, so nothing inside a hidden panel is
  // listed.
  if (!widget || !widget->GetVisible() || widget->GetDead()) return;
  if (auto lister = std::dynamic_pointer_cast<IPlayTargets>(widget)) {
    lister->ListPlayTargets(targets);
    return;
  }
  // A disabled or zero-sized widget is not a target itself, but its children are still walked
  // below.
  if (widget->GetEnabled() && widget->GetMouseStop() && widget->GetWidth() > 0 && widget->GetHeight() > 0) {
    const TPoint centre = WidgetScreenCentre(widget);
    if (window->WidgetAtPoint(centre) == widget) {
      const std::string name = widget->GetName();
      targets.push_back(PlayTarget{centre, name, knowledge.progressButton && knowledge.progressButton(name), false});
    }
  }
  WidgetCollectionRef children = widget->GetWidgets();
  for (int i = 0; children && i < children->GetCount(); ++i) Walk(children->GetByIndex(i), window, knowledge, targets);
}

}  // namespace

TPoint WidgetScreenCentre(const WidgetRef& widget) {
  const TRect rect = widget->GetRect();
  const TPoint origin = widget->ScreenToOwner(TPoint{0, 0});
  // ScreenToOwner(0,0) is where the screen origin falls in owner space, so subtracting it converts
  // to screen space: a rect {100,40,200,80} with origin (-10,-20) gives (160,80).
  return TPoint{(rect.left + rect.right) / 2 - origin.x, (rect.top + rect.bottom) / 2 - origin.y};
}

std::vector<PlayTarget> ListScreenTargets(const WidgetRef& windowWidget, const WindowRef& window) {
  std::vector<PlayTarget> targets;
  if (!windowWidget || !window) return targets;
  WidgetCollectionRef children = windowWidget->GetWidgets();
  for (int i = 0; children && i < children->GetCount(); ++i)
    Walk(children->GetByIndex(i), window, GamePlayKnowledge(), targets);
  return targets;
}

PlayKnowledge& GamePlayKnowledge() {
  // One instance for the whole process, made on the first call and filled by the game's start-up.
  static PlayKnowledge knowledge;
  return knowledge;
}

}  // namespace kestrelle
