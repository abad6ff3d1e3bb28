#include "controls/control_frame_due.h"

#include "app/frame_due.h"
#include "controls/button_control.h"
#include "controls/flash_scenario.h"
#include "controls/progress_bar_control.h"
#include "widgets/widget_frame_due.h"

namespace kestrelle {

namespace {

// Every frame from the start of a run until its duration has passed (it pauses then); a run
// without a duration holds its start values.
uint32_t ScenarioFrameDue(TFlashScenario& scenario) {
  const uint32_t own = OwnClockFrameDue(scenario);
  if (scenario.GetPaused() || scenario.GetDead()) return own;
  return !scenario.IsStarted() || scenario.GetDuration() >= 0 ? kFrameDueNow : own;
}

}  // namespace

void RegisterControlFrameDueRules() {
  // A button's or label's hover look follows the pointer, whose moves bring frames of their own;
  // a progress bar moves when its position is set. Otherwise they are as still as their children.
  SetFrameDueRule<TButtonControl, &ChildrenFrameDueRule<TButtonControl>>();
  SetFrameDueRule<TLabelControl, &ChildrenFrameDueRule<TLabelControl>>();
  SetFrameDueRule<TProgressBarControl, &ChildrenFrameDueRule<TProgressBarControl>>();
  SetFrameDueRule<TFlashScenario, &ScenarioFrameDue>();
}

}  // namespace kestrelle
