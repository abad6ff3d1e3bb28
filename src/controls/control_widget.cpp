/*
 * Implements the base control and the base of the game-play controls. TControlWidget sizes itself
 * from its own width and height, turns mouse window messages into MouseMove, MouseDown, MouseUp
 * and DoubleClick in its owner's space, and takes the window focus on a left press when it is a
 * tab stop. It then sends keys to an inner focus chosen among its own children, which moves
 * forward on an unhandled Tab key-up. CreateWidgetInto adds factory widgets to a target while
 * refusing names already present. TControlGameWidget creates scenarios into "scenario_group",
 * keeps their names in a ";"-terminated string, and drops a name on command 11 before calling
 * ScenarioFinalized.
 */
#include "controls/control_widget.h"

#include "controls/control_values.h"
#include "data/developer_log.h"
#include "data/file_system.h"
#include "data/hier_storage.h"
#include "data/numbers.h"
#include "data/variant_values.h"
#include "platform/messages.h"

namespace kestrelle {

// Built once and shared by all instances, on top of the base table. Width, height, enabled and
// tabstop go through their setters, so loading them raises the same change flags as code does.
// "maskwidget" is saved only when it differs from its default.
const TPropertyTable& TControlWidget::GetPropertyTable() const {
  static const TPropertyTable table(
      TVisualGroupWidget::GetPropertyTable(),
      {
          Property("width", &TControlWidget::width_)
              .GetWith(&TControlWidget::GetWidth)
              .SetWith(&TControlWidget::SetWidth),
          Property("height", &TControlWidget::height_)
              .GetWith(&TControlWidget::GetHeight)
              .SetWith(&TControlWidget::SetHeight),
          Property("enabled", &TControlWidget::enabled_)
              .GetWith(&TControlWidget::GetEnabled)
              .SetWith(&TControlWidget::SetEnabled),
          Property("tabstop", &TControlWidget::tabStop_)
              .GetWith(&TControlWidget::GetTabStop)
              .SetWith(&TControlWidget::SetTabStop),
          Property("maskwidget", &TControlWidget::maskWidget_).SavedIfNotDefault().Quiet().TakesAnyValue(),
      });
  return table;
}

void TControlWidget::Initialize() {
  TVisualGroupWidget::Initialize();
  pressed_ = false;
  focused_ = false;
  innerFocus_ = nullptr;
}

// An equal width changes nothing; a new one only marks the geometry as changed, while SetEnabled
// calls SetChanged instead.
void TControlWidget::SetWidth(int32_t width) {
  if (width == width_) return;
  width_ = width;
  geometryChanged_ = true;
}

void TControlWidget::SetHeight(int32_t height) {
  if (height == height_) return;
  height_ = height;
  geometryChanged_ = true;
}

void TControlWidget::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  SetChanged(true);
}

// The inner focus is dropped before the base detaches, so the control keeps no child reference
// once it leaves its owner.
void TControlWidget::ClearOwner() {
  innerFocus_ = nullptr;
  TVisualGroupWidget::ClearOwner();
}

TRect TControlWidget::GetRect() {
  int32_t left = Round32(anchorLeft_);
  int32_t top = Round32(anchorTop_);
  return TRect{left, top, left + width_, top + height_};
}

// Children are asked first, so a child under the point wins over the control. The control answers
// for itself only when visible, when mouseStop_ is set and when the point lies inside.
WidgetRef TControlWidget::WidgetAtPoint(const TPoint& point) {
  if (WidgetRef child = TVisualGroupWidget::WidgetAtPoint(point)) return child;
  if (visible_ && mouseStop_ && ContainsPoint(point, false)) return Self();
  return nullptr;
}

// The rectangle test includes its edges: with left 10 and width 50, x = 60 is inside. A mask name
// that finds no widget leaves the whole rectangle hit. A found mask gets the point relative to the
// control's rounded corner and is asked with visibility ignored, so a hidden mask still shapes the
// hit area.
bool TControlWidget::ContainsPoint(const TPoint& point, bool ignoreVisibility) {
  if (!visible_ && !ignoreVisibility) return false;
  const double left = GetLeft();
  const double top = GetTop();
  if (point.x < left || point.x > left + width_ || point.y < top || point.y > top + height_) return false;
  if (maskWidget_.empty()) return true;
  WidgetRef mask = FindWidget(maskWidget_);
  if (!mask) return true;
  return mask->ContainsPoint(TPoint{point.x - Round32(left), point.y - Round32(top)}, true);
}

// innerFocus_ is cleared before the child hears of it, and the local reference keeps the child
// alive for the call.
void TControlWidget::FocusLost() {
  focused_ = false;
  if (WidgetRef inner = innerFocus_) {
    innerFocus_ = nullptr;
    inner->FocusLost();
  }
}

// The point is moved into the owner's space once for every handler; messages not listed are
// reported unhandled.
bool TControlWidget::MouseEvent(uint32_t message, const TPoint& point, uint32_t keys) {
  const TPoint p = ScreenToOwner(point);
  switch (message) {
    case WM_MOUSEMOVE:
      return MouseMove(p, keys);
    case WM_LBUTTONDOWN:
      return MouseDown(p, keys, kButtonLeft);
    case WM_RBUTTONDOWN:
      return MouseDown(p, keys, kButtonRight);
    case WM_MBUTTONDOWN:
      return MouseDown(p, keys, kButtonMiddle);
    case WM_LBUTTONUP:
      return MouseUp(p, keys, kButtonLeft);
    case WM_RBUTTONUP:
      return MouseUp(p, keys, kButtonRight);
    case WM_MBUTTONUP:
      return MouseUp(p, keys, kButtonMiddle);
    case WM_LBUTTONDBLCLK:
      return DoubleClick(p, keys, kButtonLeft);
    case WM_RBUTTONDBLCLK:
      return DoubleClick(p, keys, kButtonRight);
    case WM_MBUTTONDBLCLK:
      return DoubleClick(p, keys, kButtonMiddle);
    default:
      return false;
  }
}

// Only a left press takes focus, and only for an unfocused tab stop. It still answers false, so
// the press counts as unhandled.
bool TControlWidget::MouseDown(const TPoint&, uint32_t, int32_t button) {
  if (!focused_ && GetTabStop() && button == kButtonLeft) {
    if (WindowRef window = OwnerWindow()) window->SetFocus(Self());
  }
  return false;
}

bool TControlWidget::DoubleClick(const TPoint& point, uint32_t keys, int32_t button) {
  return MouseDown(point, keys, button);
}

// The scan works on a snapshot of the children. If `after` is not among them, nothing is found,
// and past the last child the scan answers none rather than wrapping to the first.
WidgetRef TControlWidget::NextInnerTabStop(const WidgetRef& after) {
  if (!widgets_) return nullptr;
  bool passed = after == nullptr;
  for (const WidgetRef& child : widgets_->Snapshot()) {
    if (!passed) {
      passed = child == after;
      continue;
    }
    if (child->GetTabStop() && child->GetVisible()) return child;
  }
  return nullptr;
}

// Keys reach this control only while it is focused. The first key picks the first inner tab stop
// and focuses it; with none, the key is unhandled. The inner child sees each key first, and only
// an unhandled Tab key-up moves on. With tab stops A and B and B focused, Tab leaves no inner
// focus and answers false, so the next key starts again at A.
bool TControlWidget::KeyEvent(uint32_t message, uintptr_t key, intptr_t keyData) {
  if (!focused_) return false;
  if (!innerFocus_) {
    innerFocus_ = NextInnerTabStop(nullptr);
    if (!innerFocus_) return false;
    innerFocus_->FocusGained();
  }
  WidgetRef inner = innerFocus_;
  if (inner->KeyEvent(message, key, keyData)) return true;
  if (message != WM_KEYUP || key != VK_TAB) return false;
  WidgetRef next = NextInnerTabStop(inner);
  inner->FocusLost();
  innerFocus_ = next;
  if (!next) return false;
  next->FocusGained();
  return true;
}

WidgetRef CreateWidgetInto(IWidgetOwner& creator, const WidgetRef& target, const std::string& factoryName,
                           const ParamsRef& params) {
  if (!target) return nullptr;
  WidgetCollectionRef children = target->GetWidgets();
  if (!children) return nullptr;
  WidgetRef widget = creator.CreateWidget(factoryName, params);
  if (!widget) return nullptr;
  if (children->Exists(widget->GetName())) {
    // Names are unique among running children (scenarios report their end by name). A name the
    // caller chose (the "name" parameter) is the code's own fault; one from the factory's
    // widget string is the data's.
    const std::string line = "\"" + target->GetName() + "\" already holds a widget \"" + widget->GetName() +
                             "\"; the one from factory \"" + factoryName + "\" is dropped";
    if (params && params->GetParam(Variant(std::string("name"))))
      LogProgramFault(line);
    else
      LogLine(line);
    return nullptr;
  }
  // Add can still refuse the widget; the caller then gets none.
  if (!children->Add(widget)) return nullptr;
  return widget;
}

WidgetRef TControlWidget::CreateChildWidget(const WidgetRef& target, const std::string& factoryName,
                                            const ParamsRef& params) {
  return CreateWidgetInto(*this, target, factoryName, params);
}

// Without an owner, or an owner without an event handler, the event is dropped silently.
void TControlWidget::SendEvent(int32_t code, const ParamsRef& params) {
  WidgetOwnerRef owner = GetOwner();
  if (!owner) return;
  if (EventHandlerRef handler = owner->GetEventHandler()) handler->HandleWidgetEvent(Self(), code, params);
}

WindowRef TControlWidget::OwnerWindow() {
  WidgetOwnerRef owner = GetOwner();
  return owner ? owner->GetWindow() : nullptr;
}

// False when there is no engine. The cursor is read from the engine and moved into the owner's
// space like mouse messages are.
bool TControlWidget::PointerInside() {
  EngineRef engine = GetEngine();
  if (!engine) return false;
  return ContainsPoint(ScreenToOwner(engine->GetCursorPos()), false);
}

bool TControlWidget::ShowLook(const std::string& name, bool show) {
  WidgetRef child = widgets_ ? widgets_->GetByName(name) : nullptr;
  if (!child) return false;
  child->SetVisible(show);
  if (show)
    child->Resume();
  else
    child->Pause();
  return true;
}

void TControlWidget::ShowLookOr(const std::string& name, const std::string& fallback) {
  if (!ShowLook(name, true)) ShowLook(fallback, true);
}

// EndPress releases the capture only when this control holds it, so it never takes away another
// widget's capture.
void TControlWidget::BeginPress() {
  if (WindowRef window = OwnerWindow()) window->SetCapture(Self());
  pressed_ = true;
}

void TControlWidget::EndPress() {
  if (WindowRef window = OwnerWindow()) {
    if (window->GetCapture() == Self()) window->ReleaseCapture();
  }
  pressed_ = false;
}

// ---------------------------------------------------------------------------------------------

void TControlGameWidget::SetOwner(const WidgetOwnerRef& owner) {
  TControlWidget::SetOwner(owner);
  // Looked up after the base has set the owner and kept as a weak reference, so the group's
  // lifetime is not extended.
  scenarioGroup_ = FindWidget("scenario_group");
}

void TControlGameWidget::ClearOwner() {
  scenarioGroup_.reset();
  TControlWidget::ClearOwner();
}

// A leading ";" makes the search match whole names: for "a;ab;" the text becomes ";a;ab;", so "ab"
// is found but "b" is not. An empty name is never remembered.
bool TControlGameWidget::IsScenarioRemembered(const std::string& name) const {
  return !name.empty() && (";" + scenarioNames_).find(";" + name + ";") != std::string::npos;
}

WidgetRef TControlGameWidget::CreateScenario(const std::string& factoryName, const ParamsRef& params, bool remember) {
  // If the cached group has expired it is looked up again. With no group, CreateChildWidget
  // answers none and nothing is created.
  WidgetRef group = scenarioGroup_.lock();
  if (!group) group = FindWidget("scenario_group");
  WidgetRef scenario = CreateChildWidget(group, factoryName, params);
  if (!scenario) return nullptr;
  scenario->SetProperty("control_game", Variant(InterfaceRef(Self())));
  if (remember) scenarioNames_ += scenario->GetName() + ";";
  return scenario;
}

void TControlGameWidget::HandleEvent(int32_t code, const ParamsRef& params) {
  if (code != kCommandFinalizeScenario) {
    Command(code, params);
    return;
  }
  std::string name = params ? params->GetValue("scenario_to_finalize", Variant()).ToString() : std::string();
  if (IsScenarioRemembered(name)) {
    std::string list = ";" + scenarioNames_;
    // Removes the first match only: ";a;b;" with name "b" finds ";b;" at 2 and erases 2
    // characters, leaving ";a;", then "a;" after the leading ";" is cut.
    list.erase(list.find(";" + name + ";"), name.size() + 1);
    scenarioNames_ = list.substr(1);
  }
  // Called for every finalize command, even when the name is empty or was never remembered.
  ScenarioFinalized(name, params);
}

}  // namespace kestrelle
