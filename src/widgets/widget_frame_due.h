#pragma once
// When the widgets layer's still classes next need a frame (app/frame_due.h): images, text, plain
// groups, the cut sector and the screen root's effect group.

#include <cstdint>

#include "app/widget_interfaces.h"

namespace kestrelle {

class TAbstractWidget;

// The widget's own clock: never while paused or dead (it is not updated), the tick while a
// function binding or a time to live follows its time, else never.
uint32_t OwnClockFrameDue(TAbstractWidget& widget);
// The sooner of the widget's own clock and the children it updates (neither paused nor dead).
uint32_t ChildrenFrameDue(TAbstractWidget& widget);
// The rule of a class as still as its children (a plain group, a button).
template <class T>
uint32_t ChildrenFrameDueRule(T& widget) {
  return ChildrenFrameDue(widget);
}

// Sets the rules of the widgets layer's classes.
void RegisterWidgetFrameDueRules();

}  // namespace kestrelle
