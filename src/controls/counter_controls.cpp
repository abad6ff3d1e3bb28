/*
 * Implements the number label and the digit timer. Each keeps its value in a value object that
 * DoUpdate steps, and it writes the formatted result into named child widgets: "text" for the
 * label, "min" and "sec" for the timer. Both show their value again when they get an owner, so the
 * children are right before the first update. The timer also caches its time string for the
 * "time_string" property. It plays its reminder, which restarts its digit children and plays a
 * sound, whenever the clock reports an effect after a display.
 */
#include "controls/counter_controls.h"

#include "controls/control_values.h"
#include "data/accessor_properties.h"
#include "data/hier_storage.h"
#include "data/number_format.h"
#include "data/variant_values.h"

namespace kestrelle {

// "value" and "current_value" are not stored, so only the animation settings are saved. Writing
// "value" moves the target and writing "current_value" jumps the shown number; both go through
// setters so the text follows.
const TPropertyTable& TNumLabelControl::GetPropertyTable() const {
  static const TPropertyTable table(
      TControlWidget::GetPropertyTable(),
      {
          Property("animation", &TNumLabelControl::counter_, &TCounterAnimation::animation, true)
              .SavedIfNotDefault()
              .SetWith(&TNumLabelControl::SetAnimation),
          Property("minincrementalvaluepersecond", &TNumLabelControl::counter_, &TCounterAnimation::minPerSecond)
              .SavedIfNotDefault()
              .Quiet(),
          Property("maxincrementaldurationtime", &TNumLabelControl::counter_, &TCounterAnimation::maxDuration)
              .SavedIfNotDefault()
              .Quiet(),
          // The target the shown value runs to, and the shown value.
          Property("value", &TNumLabelControl::counter_, &TCounterAnimation::value)
              .NotStored()
              .SetWith(&TNumLabelControl::SetTarget),
          Property("current_value", &TNumLabelControl::counter_, &TCounterAnimation::current)
              .NotStored()
              .SetWith(&TNumLabelControl::SetShown),
          ComputedProperty("animation_complete", &TNumLabelControl::IsAnimationComplete, true),
      });
  return table;
}

void TNumLabelControl::Initialize() {
  TControlWidget::Initialize();
  counter_ = TCounterAnimation();
}

void TNumLabelControl::SetTarget(int64_t target) { counter_.SetTarget(target); }

// The text child is updated at once; the next DoUpdate steps on from this value.
void TNumLabelControl::SetShown(int64_t value) {
  counter_.current = value;
  ShowValue();
}

// Turning the animation off leaves the shown value where it is.
void TNumLabelControl::SetAnimation(bool animation) {
  counter_.animation = animation;
  if (!animation) return;
  counter_.current = counter_.value;
  ShowValue();
}

void TNumLabelControl::SetOwner(const WidgetOwnerRef& owner) {
  TControlWidget::SetOwner(owner);
  ShowValue();
}

// When the shown value already equals the target, no step is taken and the text is not written
// again.
void TNumLabelControl::DoUpdate(int32_t elapsedMs) {
  TControlWidget::DoUpdate(elapsedMs);
  if (counter_.current == counter_.value) return;
  counter_.Step(elapsedMs);
  ShowValue();
}

// Without a "text" child nothing is shown; the value is formatted with thousands separators.
void TNumLabelControl::ShowValue() {
  if (WidgetRef text = widgets_ ? widgets_->GetByName("text") : nullptr)
    text->SetProperty("text_utf8", Variant(FormatThousands(counter_.current)));
}

// ---------------------------------------------------------------------------------------------

namespace {
// Names of the children that are reset together and restarted together by the reminder.
const char* const kTimerDigits[] = {"min", "sec", "delimiter"};
}

// "currenttime" and "current_value" both write clock_.current. The first is saved and resets the
// digits and reminders; the second is not stored and only shows the time.
const TPropertyTable& TDigitTimerControl::GetPropertyTable() const {
  static const TPropertyTable table(
      TControlWidget::GetPropertyTable(),
      {
          Property("countdown", &TDigitTimerControl::clock_, &TDigitTimerClock::countdown).SavedIfNotDefault().Quiet(),
          // The timer's own time, not the widget clock: setting it stops the digits and restarts
          // the reminders.
          Property("currenttime", &TDigitTimerControl::clock_, &TDigitTimerClock::current)
              .SavedIfNotDefault()
              .SetWith(&TDigitTimerControl::SetTimerTime),
          // The time the digits run to, and the shown time without stopping the digits (ms).
          Property("value", &TDigitTimerControl::clock_, &TDigitTimerClock::target)
              .NotStored()
              .SetWith(&TDigitTimerControl::SetTarget),
          Property("current_value", &TDigitTimerControl::clock_, &TDigitTimerClock::current)
              .NotStored()
              .SetWith(&TDigitTimerControl::SetShown),
          ComputedProperty("time_string", &TDigitTimerControl::GetTimeString),
          ComputedProperty("time_in_sec", &TDigitTimerControl::GetTimeInSeconds),
      });
  return table;
}

// "play_effect" is a command, not a value: set to anything, it plays the reminder once.
void TDigitTimerControl::SetProperty(const std::string& name, const Variant& value) {
  if (PropIs(name, "play_effect"))
    PlayEffect();
  else
    TControlWidget::SetProperty(name, value);
}

void TDigitTimerControl::Initialize() {
  TControlWidget::Initialize();
  clock_ = TDigitTimerClock();
  timeString_.clear();
}

void TDigitTimerControl::SetTarget(int64_t ms) { clock_.SetTarget(ms); }

void TDigitTimerControl::SetShown(int64_t ms) {
  clock_.current = ms;
  Display();
}

// Each digit child that exists goes back to zoom 1 and is paused, then the new time is shown.
void TDigitTimerControl::SetTimerTime(int64_t ms) {
  clock_.SetCurrent(ms);
  for (const char* digit : kTimerDigits) {
    if (WidgetRef child = widgets_->GetByName(digit)) {
      child->SetProperty("zoom", Variant(1));
      child->SetPaused(true);
    }
  }
  Display();
}

void TDigitTimerControl::SetOwner(const WidgetOwnerRef& owner) {
  TControlWidget::SetOwner(owner);
  Display();
}

// The clock is stepped and shown on every update, whether or not the time moved.
void TDigitTimerControl::DoUpdate(int32_t elapsedMs) {
  TControlWidget::DoUpdate(elapsedMs);
  clock_.Step(elapsedMs);
  Display();
}

// The effect check comes after the texts are written, so the reminder plays on the same update the
// clock reports it.
void TDigitTimerControl::Display() {
  TTimerTexts texts = FormatTimer(clock_.current);
  timeString_ = texts.timeString;
  if (WidgetRef min = widgets_->GetByName("min")) min->SetProperty("text", Variant(texts.minutes));
  if (WidgetRef sec = widgets_->GetByName("sec")) sec->SetProperty("text", Variant(texts.seconds));
  if (clock_.TakeEffect()) PlayEffect();
}

void TDigitTimerControl::PlayEffect() {
  for (const char* digit : kTimerDigits) {
    if (WidgetRef child = widgets_->GetByName(digit)) child->Restart();
  }
  PlaySound("sound_timer_effect", false, 0, 0);
}

}  // namespace kestrelle
