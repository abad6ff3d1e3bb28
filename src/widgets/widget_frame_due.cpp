#include "widgets/widget_frame_due.h"

#include "app/frame_due.h"
#include "widgets/abstract_widget.h"
#include "widgets/appearance_effect_widget.h"
#include "widgets/clip_widgets.h"
#include "widgets/group_widget.h"
#include "widgets/image_widget.h"
#include "widgets/text_widget.h"

namespace kestrelle {

uint32_t OwnClockFrameDue(TAbstractWidget& widget) {
  if (widget.GetPaused() || widget.GetDead()) return kFrameNeverDue;
  return widget.GetFunction() || widget.GetTimeToLive() > 0 ? kFrameTickDue : kFrameNeverDue;
}

uint32_t ChildrenFrameDue(TAbstractWidget& widget) {
  uint32_t due = OwnClockFrameDue(widget);
  if (widget.GetPaused() || widget.GetDead()) return due;
  WidgetCollectionRef children = widget.GetWidgets();
  const int count = children ? children->GetCount() : 0;
  for (int i = 0; i < count && due != kFrameDueNow; ++i) {
    WidgetRef child = children->GetByIndex(i);
    if (child && !child->GetPaused() && !child->GetDead()) due = SoonerFrameDue(due, FrameDueOf(child));
  }
  return due;
}

namespace {

// A still image or text: only its own clock.
template <class T>
uint32_t StillFrameDue(T& widget) {
  return OwnClockFrameDue(widget);
}

// The cut sector moves only when its angles are set (by a scenario, which says itself).
uint32_t CutSectorFrameDue(TCutSectorWidget& widget) {
  const uint32_t own = OwnClockFrameDue(widget);
  if (widget.GetPaused() || widget.GetDead()) return own;
  WidgetRef child = widget.GetChildWidget();
  return child && !child->GetPaused() ? SoonerFrameDue(own, FrameDueOf(child)) : own;
}

// A screen's root: every frame while its show or hide effect plays.
uint32_t EffectRootFrameDue(TAppearanceEffectWdiget& widget) {
  return widget.GetApplying() ? kFrameDueNow : ChildrenFrameDue(widget);
}

}  // namespace

void RegisterWidgetFrameDueRules() {
  SetFrameDueRule<TImageWidget, &StillFrameDue<TImageWidget>>();
  SetFrameDueRule<TTextWidget, &StillFrameDue<TTextWidget>>();
  SetFrameDueRule<TGroupWidget, &ChildrenFrameDueRule<TGroupWidget>>();
  SetFrameDueRule<TVisualGroupWidget, &ChildrenFrameDueRule<TVisualGroupWidget>>();
  SetFrameDueRule<TCutSectorWidget, &CutSectorFrameDue>();
  SetFrameDueRule<TAppearanceEffectWdiget, &EffectRootFrameDue>();
}

}  // namespace kestrelle
