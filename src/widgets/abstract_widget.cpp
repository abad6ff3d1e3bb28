/*
 * Base behavior shared by widgets: a property table that loads, saves and answers named values,
 * property access along widget paths, a clock advanced by Update, and an optional function object
 * that reads and writes properties. GetProperty tries a widget path first, then the table, then
 * the owner and image references, then extra params, then aliases. SetProperty follows the same
 * order without owner and image. Aliases resolve recursively up to kMaxAliasDepth levels. SetOwner
 * applies the redefined params and prepares the function, and each update step runs the function
 * again. Rectangles and hit tests are built from left, top, width and height.
 */
#include "widgets/abstract_widget.h"

#include <algorithm>
#include <string_view>

#include "data/accessor_properties.h"
#include "data/file_system.h"
#include "data/hier_storage.h"
#include "data/numbers.h"
#include "data/text_encoding.h"
#include "data/text_lists.h"
#include "data/variant_values.h"
#include "widgets/widget_sounds.h"

namespace kestrelle {

namespace {

// Depth of alias resolution in progress (one thread: the main loop's).
int aliasDepth = 0;

// Counts one level of alias resolution for the scope's lifetime and undoes it on every exit,
// including an exception.
struct AliasStep {
  AliasStep() { ++aliasDepth; }
  ~AliasStep() { --aliasDepth; }
  AliasStep(const AliasStep&) = delete;
  AliasStep& operator=(const AliasStep&) = delete;
};

}  // namespace

// Splits at the last slash, so head is the widget path and rest is the property name. For example,
// "a/b/x" gives head "a/b" and rest "x", while "x/" gives head "x" and an empty rest.
void SplitWidgetPath(const std::string& path, std::string& head, std::string& rest) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    head = path;
    rest.clear();
  } else {
    head = path.substr(0, slash);
    rest = path.substr(slash + 1);
  }
}

// Built once and shared by every widget; it extends the base property table.
const TPropertyTable& TAbstractWidget::GetPropertyTable() const {
  static const TPropertyTable table(
      TPropertyObject::GetPropertyTable(),
      {
          Property("paused", &TAbstractWidget::paused_).SavedIfNotDefault().SetWith(&TAbstractWidget::SetPaused),
          // Storage keeps the start time; the running widget answers and takes its current time.
          Property("currenttime", &TAbstractWidget::initialTime_)
              .SavedIfNotDefault()
              .GetWith(&TAbstractWidget::GetCurrentTime)
              .SetWith(&TAbstractWidget::SetCurrentTime),
          Property("timetolive", &TAbstractWidget::timeToLive_).SavedIfNotDefault().Quiet(),
          Property("time_rate", &TAbstractWidget::timeRate_, 1.0).SavedIfNotDefault().Quiet(),
          Property("transparentlevel", &TAbstractWidget::transparentLevel_, 255)
              .Range(0, 255)
              .SavedIfNotDefault()
              .SetWith(&TAbstractWidget::SetTransparentLevel),
          Property("aliases", &TAbstractWidget::aliases_).SavedIfNotDefault().Quiet(),
          Property("redefinedparams", &TAbstractWidget::redefinedParams_).SavedIfNotDefault().Quiet(),
          // Loaded and saved with the object's name; any value is taken as text.
          Property("name", &TAbstractWidget::GetName, &TAbstractWidget::SetName, std::string())
              .NotStored()
              .TakesAnyValue()
              .Quiet(),
          Property("dead", &TAbstractWidget::GetDead, &TAbstractWidget::SetDead, false).NotStored().Quiet(),
          // Answered by every widget in its own way; visual widgets keep the first five and
          // controls "enabled" and "tabstop" (their tables declare them again, with storage).
          ComputedProperty("visible", &TAbstractWidget::GetVisible),
          ComputedProperty("z", &TAbstractWidget::GetZ, int32_t{-1}),
          ComputedProperty("anchor_left", &TAbstractWidget::GetAnchorLeft),
          ComputedProperty("anchor_top", &TAbstractWidget::GetAnchorTop),
          ComputedProperty("mousestop", &TAbstractWidget::GetMouseStop),
          ComputedProperty("width", &TAbstractWidget::GetWidth),
          ComputedProperty("height", &TAbstractWidget::GetHeight),
          ComputedProperty("enabled", &TAbstractWidget::GetEnabled),
          ComputedProperty("tabstop", &TAbstractWidget::GetTabStop),
          // The top-left corner of the widget's rectangle.
          ComputedProperty("left", &TAbstractWidget::GetLeft),
          ComputedProperty("top", &TAbstractWidget::GetTop),
      });
  return table;
}

void TAbstractWidget::Initialize() {
  TPropertyObject::Initialize();
  storageName_ = "widget";
  changed_ = false;
  owner_.reset();
  dead_ = false;
  updated_ = false;
  currentTime_ = 0;
  sounds_ = nullptr;
  function_ = nullptr;
  extraParams_ = nullptr;
  firstPass_ = true;
  reported_ = false;
}

// The widget is marked changed only when the time actually moves.
void TAbstractWidget::SetCurrentTime(int32_t time) {
  if (time == currentTime_) return;
  SetChanged(true);
  currentTime_ = time;
}

void TAbstractWidget::LoadProperties(const StorageRef& storage) {
  TPropertyObject::LoadProperties(storage);
  // The running clock restarts from the loaded start time.
  currentTime_ = initialTime_;
  std::string extra = ReadString(storage, "extraparams", "");
  // The extraparams text is split into key=value entries at each backslash, the form
  // SaveProperties writes. For example, "\speed=2\mode=a" gives speed and mode, and only a
  // non-empty attribute makes the set.
  if (!extra.empty()) {
    extraParams_ = CreateParams();
    for (const auto& [key, value] : SplitKeyValues(extra, '\\', '=')) extraParams_->SetValue(key, value);
  }
  // Sounds and function are replaced only when storage holds them; otherwise the earlier ones
  // stay.
  if (SoundCollectionRef sounds = LoadWidgetSounds(storage)) sounds_ = sounds;
  if (storage && storage->GetChildCount("function_widget") > 0) {
    // A function_widget child that is not a function is dropped.
    if (auto function = std::dynamic_pointer_cast<IFunction>(CreateChildObject(storage, "function_widget", 0)))
      function_ = function;
  }
}

void TAbstractWidget::SaveProperties(const StorageRef& storage) {
  TPropertyObject::SaveProperties(storage);
  // Each entry is written as a backslash, its name, "=" and its value, which is the form
  // LoadProperties splits.
  if (extraParams_ && extraParams_->GetCount() > 0) {
    std::string text;
    for (int i = 0; i < extraParams_->GetCount(); ++i) {
      ParamRef param = extraParams_->GetParam(Variant(i));
      if (param) text += "\\" + param->GetName() + "=" + param->GetValue().ToString();
    }
    WriteString(storage, "extraparams", text);
  }
  SaveWidgetSounds(sounds_, storage);
  if (function_) SaveChildObject(function_, storage, "function_widget");
}

void TAbstractWidget::Reset() {
  TPropertyObject::Reset();
  extraParams_ = nullptr;
  sounds_ = nullptr;
  // The function is unlinked before the widget's reference to it is dropped.
  if (function_) function_->Unlink();
  function_ = nullptr;
}

// aliases_ holds name pairs, and an alias that names itself counts as none.
bool TAbstractWidget::AliasTarget(const std::string& name, std::string& target) const {
  if (aliases_.empty()) return false;
  bool found = false;
  target = FindPairValue(aliases_, name, found);
  return found && target != name;
}

// A name with a slash goes through FindWidget and is answered by that widget, and an unknown
// widget gives Null. A trailing slash leaves rest empty, so the whole name goes on to the lookups
// below.
Variant TAbstractWidget::GetProperty(const std::string& name) {
  if (name.find('/') != std::string::npos) {
    std::string head, rest;
    SplitWidgetPath(name, head, rest);
    if (!rest.empty()) {
      WidgetRef widget = FindWidget(head);
      if (!widget) return Null{};
      return widget->GetProperty(rest);
    }
  }
  Variant value;
  if (GetTableProperty(name, value)) return value;
  // Object references, not values of a kind the tables hold.
  if (EqualsIgnoreAsciiCase(name, "owner")) return Variant(InterfaceRef(GetOwner()));
  if (EqualsIgnoreAsciiCase(name, "image")) return Variant(InterfaceRef(CreateImage()));
  // Extra params answer only names they already hold; any other name falls through to the aliases.
  if (extraParams_ && extraParams_->GetParam(Variant(name))) return extraParams_->GetValue(name, Null{});
  std::string target;
  if (AliasTarget(name, target)) {
    // At kMaxAliasDepth nested steps the lookup gives Null, which ends alias cycles such as a to b
    // to a.
    if (aliasDepth >= kMaxAliasDepth) return Null{};
    AliasStep step;
    return GetProperty(target);
  }
  return Null{};
}

// A name found in no table, extra param or alias is ignored, as is a path to an unknown widget.
// New extra params are made only through SetExtraParam.
void TAbstractWidget::SetProperty(const std::string& name, const Variant& value) {
  if (name.find('/') != std::string::npos) {
    std::string head, rest;
    SplitWidgetPath(name, head, rest);
    if (!rest.empty()) {
      if (WidgetRef widget = FindWidget(head)) widget->SetProperty(rest, value);
      return;
    }
  }
  if (SetTableProperty(name, value)) return;
  if (extraParams_ && extraParams_->GetParam(Variant(name))) {
    extraParams_->SetValue(name, value);
  } else {
    std::string target;
    // Beyond the depth limit the value is dropped without a log line.
    if (AliasTarget(name, target) && aliasDepth < kMaxAliasDepth) {
      AliasStep step;
      SetProperty(target, value);
    }
  }
}

// Each redefined pair copies the value of source into target once the owner is set, because a
// source path through ".." resolves only with an owner. A pair that throws is logged, and the rest
// still run.
void TAbstractWidget::SetOwner(const WidgetOwnerRef& owner) {
  owner_ = owner;
  if (!redefinedParams_.empty()) {
    for (const auto& [target, source] : SplitKeyValues(redefinedParams_, '\\', '=')) {
      try {
        SetProperty(target, GetProperty(source));
      } catch (const std::exception& e) {
        LogLine("Widget \"" + GetName() + "\": redefined parameter \"" + target + "\" failed: " + e.what());
      }
    }
  }
  if (function_) {
    try {
      function_->SetOwner(nullptr);
    } catch (const std::exception& e) {
      LogLine("Widget \"" + GetName() + "\": its function could not be prepared: " + e.what());
    }
    // Runs Reset then Evaluate, so the function starts from the widget's properties and its first
    // outputs are applied at once.
    RunFunction(FunctionRun::kReset);
    RunFunction(FunctionRun::kEvaluate);
  }
}

void TAbstractWidget::ClearOwner() {
  if (function_) function_->Unlink();
  owner_.reset();
}

void TAbstractWidget::Update(int32_t elapsedMs) {
  // For example, a time_rate of 0.5 turns 40 ms into 20.
  if (timeRate_ != 1.0) elapsedMs = Round32(timeRate_ * elapsedMs);
  DoUpdate(elapsedMs);
}

void TAbstractWidget::DoUpdate(int32_t elapsedMs) {
  updated_ = true;
  currentTime_ += elapsedMs;
  // A timetolive of 0 or less means no time limit.
  if (timeToLive_ > 0 && currentTime_ >= timeToLive_) SetDead(true);
  if (function_) RunFunction(FunctionRun::kEvaluate);
}

void TAbstractWidget::Restart() {
  currentTime_ = 0;
  paused_ = false;
  if (function_) RunFunction(FunctionRun::kReset);
  // Marks the widget updated and runs the function's evaluation without moving the clock.
  DoUpdate(0);
}

// Row 0 covers output slots and row 1 input slots. Each slot that GetSlotOutName names is preset
// from the property of that name, and empty, null or non-numeric values leave the slot as it was.
// Callers check function_ first.
void TAbstractWidget::PushFunctionInputs() {
  FunctionRef function = function_;
  for (int row = 0; row <= 1; ++row) {
    int count = row == 0 ? function->GetOutputCount() : function->GetInputCount();
    for (int i = 0; i < count; ++i) {
      try {
        std::string name = function->GetSlotOutName(row, i);
        if (name.empty()) continue;
        Variant value = GetProperty(name);
        double real = 0;
        if (value.IsEmptyOrNull() || !VariantToReal(value, real)) continue;
        if (row == 0)
          function->SetOutput(i, static_cast<float>(real));
        else
          function->SetInput(i, static_cast<float>(real));
      } catch (const std::exception&) {
        // One parameter that cannot be fed does not stop the others.
      }
    }
  }
}

// Only output slots are written back, as doubles through SetProperty, so a slot named by a path
// sets another widget's property.
void TAbstractWidget::PullFunctionOutputs() {
  FunctionRef function = function_;
  int count = function->GetOutputCount();
  for (int i = 0; i < count; ++i) {
    try {
      std::string name = function->GetSlotOutName(0, i);
      if (!name.empty()) SetProperty(name, Variant(static_cast<double>(function->GetOutput(i))));
    } catch (const std::exception&) {
    }
  }
}

void TAbstractWidget::RunFunction(FunctionRun run) {
  FunctionRef function = function_;  // the binding may drop the widget's reference
  if (!function) return;
  PushFunctionInputs();
  try {
    if (run == FunctionRun::kEvaluate)
      function->Calculate();
    else
      function->Execute();
  } catch (const std::exception& e) {
    LogLine("Widget \"" + GetName() + "\": its function failed: " + e.what());
  }
  // Outputs are applied only if the function is still the widget's after the run; a function
  // replaced or dropped meanwhile has its outputs discarded.
  if (function_ == function) PullFunctionOutputs();
}

// Step by step rather than one call per step: a path from data may be any length ("./././...").
// The heads "..", "window:" move to the owner or the screen's root, whose FindWidget("") is the
// widget the rest of the path starts from.
WidgetRef TAbstractWidget::FindWidget(const std::string& path) {
  WidgetRef current = Self();
  std::string_view rest(path);
  while (current && !rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view head = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    // A "." head stays on the current widget.
    if (head == ".") continue;
    if (head == "..") {
      WidgetOwnerRef owner = current->GetOwner();
      current = owner ? owner->FindWidget("") : nullptr;
    } else if (head == "window:") {
      WidgetOwnerRef owner = current->GetOwner();
      WindowRef window = owner ? owner->GetWindow() : nullptr;
      current = window ? window->FindWidget("") : nullptr;
    } else {
      // Any other head names a child, and a null child ends the walk; for example, "../a/b" goes
      // to the owner's root widget, then to child a, then to b.
      current = current->GetChild(Variant(std::string(head)));
    }
  }
  return current;
}

// A widget without an owner is "/name". With an owner, the path is the owner's path plus "/name",
// or the owner's path alone when the name is empty.
std::string TAbstractWidget::GetPath() {
  std::string own = GetName();
  WidgetOwnerRef owner = GetOwner();
  if (!owner) return "/" + own;
  std::string path = owner->GetPath();
  if (!own.empty()) path += "/" + own;
  return path;
}

TPoint TAbstractWidget::ScreenToOwner(const TPoint& point) {
  WidgetOwnerRef owner = GetOwner();
  return owner ? owner->ScreenToClient(point) : point;
}

TRect TAbstractWidget::GetRect() {
  const double left = GetLeft();
  const double top = GetTop();
  // Right and bottom are rounded from left + width and top + height, not built from the
  // already-rounded left and top.
  return TRect{Round32(left), Round32(top), Round32(left + GetWidth()), Round32(top + GetHeight())};
}

void TAbstractWidget::SetTransparentLevel(int32_t level) {
  if (level != transparentLevel_) SetChanged(true);
  transparentLevel_ = level;
}

WidgetRef TAbstractWidget::WidgetAtPoint(const TPoint& point) {
  // Only a visible widget that stops the mouse can be hit.
  if (GetVisible() && GetMouseStop() && ContainsPoint(point, false)) return Self();
  return nullptr;
}

bool TAbstractWidget::ContainsPoint(const TPoint& point, bool ignoreVisibility) {
  if (!ignoreVisibility && !GetVisible()) return false;
  const TRect r = GetRect();
  // Both edges are inclusive: a widget at x 0 that is 10 wide answers x from 0 to 10.
  return point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom;
}

EngineRef TAbstractWidget::OwnerEngine() {
  WidgetOwnerRef owner = GetOwner();
  return owner ? owner->GetEngine() : nullptr;
}

AudioHandle TAbstractWidget::PlaySound(const std::string& name, bool useValues, int32_t pan, int32_t volume) {
  // Without sounds nothing plays and the handle is 0.
  if (!sounds_) return 0;
  return PlayWidgetSound(OwnerEngine(), sounds_, name, useValues, pan, volume);
}

void TAbstractWidget::StopSound(const std::string& name) {
  if (sounds_) StopWidgetSound(OwnerEngine(), sounds_, name);
}

// The base widget reports no dirty area and only clears its update flags.
bool TAbstractWidget::UpdateDirtyRects(bool forceOld, bool forceNew) {
  updated_ = false;
  reported_ = false;
  return false;
}

// Hiding a widget also pauses it, and showing it resumes it.
void TAbstractWidget::Show(bool show) {
  SetVisible(show);
  SetPaused(!show);
}

void TAbstractWidget::SetExtraParam(const std::string& name, const Variant& value) {
  // Makes the set on first use; only this adds a name, which SetProperty can then update.
  if (!extraParams_) extraParams_ = CreateParams();
  extraParams_->SetValue(name, value);
}

}  // namespace kestrelle
