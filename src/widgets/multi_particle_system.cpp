/*
 * Implements the particle type tree and its widget. The system owns a root type that always uses
 * its own local images. SetOwner links the types top-down, runs each type's function once and
 * picks up its Create and Update sub-functions. Each DoUpdate recounts the live particles, then
 * feeds the time input and updates the particle tree, either once per frame or in fixed delta_step
 * steps, and then rebuilds the bounds. Every emission asks the system's AllowParticles for
 * permits. Dynamic pictures exist only between BeginDraw, called in DoUpdate, and EndDraw, called
 * in Draw.
 */
#include "widgets/multi_particle_system.h"

#include <algorithm>
#include <cmath>

#include "data/file_system.h"
#include "data/hier_storage.h"
#include "data/numbers.h"
#include "data/text_encoding.h"
#include "data/variant_values.h"
#include "widgets/image_widget.h"
#include "widgets/widget_collection.h"

namespace kestrelle {

namespace {

// A null function or a missing sub-function collection gives null; otherwise the result is
// whatever the by-name lookup returns.
FunctionRef SubFunction(const FunctionRef& function, const char* name) {
  FunctionCollectionRef subs = function ? function->GetSubFunctions() : nullptr;
  return subs ? subs->GetByName(name) : nullptr;
}

// Removes the dead children (their types free them), keeping the order of the others.
void RemoveDeadChildren(std::vector<TMultiParticle>& children) {
  // Compacts the children in place. kept counts the survivors, and a survivor moves only once an
  // earlier child has been dropped. For example, [A, dead B, C] frees B, moves C to index 1 and
  // resizes to 2. Dead children are freed before the resize, so their matrices go back to their
  // type's space.
  size_t kept = 0;
  for (size_t i = 0; i < children.size(); ++i) {
    TMultiParticle& child = children[i];
    if (TParticleType::IsParticleDead(child)) {
      if (child.type) child.type->FreeParticle(child);
    } else if (kept++ != i) {
      children[kept - 1] = std::move(child);
    }
  }
  children.resize(kept);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Particle types

void TParticleTypeCollection::Initialize() {
  TStaticCreationPersistItemCollection::Initialize();
  storageName_ = "particle_types";
  itemElementName_ = "particle_type";
  itemClass_ = MakeObject<TParticleType>;
}

void TParticleTypeCollection::AddItem(const InterfaceRef& item) {
  // Items of any other class are dropped without notice.
  if (auto type = std::dynamic_pointer_cast<TParticleType>(item))
    items_.Add(type, type->GetName(), -1, type->GetName().empty());
}

const TPropertyTable& TParticleType::GetPropertyTable() const {
  using T = TParticleType;
  // Built once and shared by every particle type.
  static const TPropertyTable table(
      TPropertyObject::GetPropertyTable(),
      {
          Property("static_images", &T::staticImages_, true).SetWith(&T::SetStaticImages),
          Property("use_local_images", &T::useLocalImages_),
          Property("drawmode", &T::drawMode_, int32_t{kParticleFillColor}).AsEnum(kParticleDrawModeWords),
          Property("blendingmode", &T::blendingMode_, int32_t{kBlendNormal}).AsEnum(TImageWidget::kBlendingModeWords),
          Property("transparentlevel", &T::transparentLevel_, 255),
      });
  return table;
}

void TParticleType::Initialize() {
  TPropertyObject::Initialize();
  storageName_ = "particle_type";
  // Child types stay null unless the loaded data holds a "particle_types" element.
  childTypes_ = nullptr;
  widgets_ = Create<TWidgetCollection>();
  paramSpace_ = Create<TParamSpace>();
  function_ = createFunction_ = updateFunction_ = nullptr;
}

void TParticleType::LoadProperties(const StorageRef& storage) {
  TPropertyObject::LoadProperties(storage);
  // The source is cleared only when a parameter space was actually loaded from the data.
  if (LoadChildObject(paramSpace_, storage, "paramspace", 0)) paramSpace_->SetSource(nullptr);
  // Null when the data has no function or the created object is not an IFunction.
  function_ = std::dynamic_pointer_cast<IFunction>(CreateChildObject(storage, "function", 0));
  // Whether this collection exists decides hasChildren for every particle this type creates later.
  if (storage && storage->GetChildCount("particle_types") > 0) {
    childTypes_ = Create<TParticleTypeCollection>();
    LoadChildObject(childTypes_, storage, "particle_types", 0);
  }
  LoadChildObject(widgets_, storage, "widgets", 0);
  // The loaded widgets are hidden because they only serve as picture sources for TakeImages.
  widgets_->SetPropertyAll("visible", Variant(false));
}

void TParticleType::SaveProperties(const StorageRef& storage) {
  TPropertyObject::SaveProperties(storage);
  SaveChildObject(paramSpace_, storage, "paramspace");
  if (function_) SaveChildObject(function_, storage, "function");
  if (childTypes_) SaveChildObject(childTypes_, storage, "particle_types");
  SaveChildObject(widgets_, storage, "widgets");
}

void TParticleType::SetStaticImages(bool flag) {
  // With local images, static mode keeps one snapshot. Dynamic mode drops the snapshot here and
  // retakes it around each draw in BeginDraw and EndDraw.
  if (flag == staticImages_) return;
  staticImages_ = flag;
  if (!useLocalImages_) return;
  if (flag)
    TakeImages();
  else
    localImages_.Drop();
}

// The order matters. The widgets get the system's widget owner before the pictures are taken, and
// this type's function is prepared before the child types link to it through GetFunctionOwner.
void TParticleType::SetOwner(const ParticleTypeOwnerRef& owner) {
  owner_ = owner;
  system_ = owner ? owner->GetSystem() : nullptr;
  if (system_) {
    if (WidgetOwnerRef widgetOwner = system_->GetWidgetOwner()) widgets_->SetOwner(widgetOwner);
  }
  if (function_) {
    try {
      function_->SetOwner(owner ? owner->GetFunctionOwner() : nullptr);
      function_->Execute();
      createFunction_ = SubFunction(function_, "Create");
      updateFunction_ = SubFunction(function_, "Update");
    } catch (const std::exception& e) {
      // After a failure all three functions are null. The child types then get a null function
      // owner, and Create and Update calls receive null.
      LogLine("Particle type \"" + GetName() + "\": its function could not be prepared: " + e.what());
      function_ = createFunction_ = updateFunction_ = nullptr;
    }
  }
  if (useLocalImages_ && staticImages_) TakeImages();
  if (!childTypes_) return;
  auto self = SelfAs<IParticleTypeOwner>();
  for (int i = 0; i < childTypes_->GetCount(); ++i)
    if (auto type = childTypes_->GetAt(i)) type->SetOwner(self);
}

// Undoes SetOwner, starting with the child types. The surface value is released while the function
// is still linked.
void TParticleType::Unlink() {
  if (childTypes_)
    for (int i = 0; i < childTypes_->GetCount(); ++i)
      if (auto type = childTypes_->GetAt(i)) type->Unlink();
  localImages_.Drop();
  widgets_->ClearOwner();
  createFunction_ = updateFunction_ = nullptr;
  surfaceValue_.Release(function_);
  if (function_) function_->Unlink();
  owner_.reset();
  system_ = nullptr;
}

// Only static local images are retaken here, since dynamic ones are taken again at every draw.
void TParticleType::ReloadImages() {
  if (useLocalImages_ && staticImages_) TakeImages();
  if (childTypes_)
    for (int i = 0; i < childTypes_->GetCount(); ++i)
      if (auto type = childTypes_->GetAt(i)) type->ReloadImages();
}

void TParticleType::UpdateType(int32_t elapsedMs) {
  // Input 0 of the type's function carries the system's current time at each update.
  if (function_ && system_) function_->SetInput(0, static_cast<float>(system_->GetCurrentTime()));
  if (childTypes_)
    for (int i = 0; i < childTypes_->GetCount(); ++i)
      if (auto type = childTypes_->GetAt(i)) type->UpdateType(elapsedMs);
  widgets_->UpdateAll(elapsedMs);
}

TMultiParticle TParticleType::CreateParticle() {
  TMultiParticle particle;
  // The private matrix must go back through FreeParticle to this type's parameter space.
  particle.matrix = paramSpace_->CreatePrivateMatrix();
  particle.type = this;
  // Fixed at creation, so child types added later do not affect existing particles.
  particle.hasChildren = childTypes_ != nullptr;
  FillFromCreateFunction(createFunction_, particle.matrix);
  return particle;
}

TMultiParticle TParticleType::CreateParticleWithParams(const ParamsRef& params) {
  // Only parameters that convert to a real number are copied onto the Create function's named
  // values; null or non-numeric ones are skipped.
  if (createFunction_ && params) {
    for (int i = 0; i < params->GetCount(); ++i) {
      ParamRef param = params->GetParam(Variant(i));
      double value = 0;
      if (param && VariantToReal(param->GetValue(), value))
        createFunction_->SetValue(param->GetName(), static_cast<float>(value));
    }
  }
  return CreateParticle();
}

// Each child is freed by its own type. The type pointer is then cleared, and RemoveDeadChildren
// and the recursive loops skip particles whose type is cleared.
void TParticleType::FreeParticle(TMultiParticle& particle) {
  for (TMultiParticle& child : particle.children)
    if (child.type) child.type->FreeParticle(child);
  particle.children.clear();
  paramSpace_->FreePrivateMatrix(particle.matrix);
  particle.type = nullptr;
}

// A particle is dead when SlotCount of slot 0 is below 2. Otherwise it is dead when slot (0, 0) is
// positive and no children remain; with (0, 0) at 1 and three children it lingers.
bool TParticleType::IsParticleDead(const TMultiParticle& particle) {
  if (SlotCount(particle.matrix, 0) < 2) return true;
  return SlotValue(particle.matrix, 0, 0) > 0 && particle.children.empty();
}

void TParticleType::UpdateParticle(TMultiParticle& particle, int32_t elapsedMs) {
  // The Update function runs only on matrices with at least two entries.
  if (particle.matrix.size() >= 2) RunUpdateFunction(updateFunction_, particle.matrix, elapsedMs);
  for (TMultiParticle& child : particle.children)
    if (child.type) child.type->UpdateParticle(child, elapsedMs);
  // A particle whose dead slot is set emits nothing more; it stays while it has children.
  const bool alive = SlotCount(particle.matrix, 0) < 2 || SlotValue(particle.matrix, 0, 0) == 0;
  if (alive && childTypes_)
    for (int i = 0; i < childTypes_->GetCount(); ++i)
      if (auto type = childTypes_->GetAt(i)) type->EmitChildren(particle, elapsedMs);
  // Removal comes after the updates and the emission, so a new child that is already dead after
  // its first update goes at once.
  RemoveDeadChildren(particle.children);
}

void TParticleType::EmitChildren(TMultiParticle& parent, int32_t elapsedMs) {
  // Called on a child type, with the parent made by the parent type.
  if (!parent.hasChildren || !createFunction_ || !parent.type) return;
  // The Create function's inputs named like a slot of the parent's type read the parent's slot.
  const ParamSpaceRef& parentSpace = parent.type->GetParamSpace();
  ParamDefsRef defs = parentSpace ? parentSpace->GetParamDefs() : nullptr;
  if (defs) {
    // Each input's name, from GetSlotOutName(1, i), is looked up among the parent type's parameter
    // definitions. A match gets the parent's slot value at that column and row; unmatched inputs
    // keep their previous value.
    for (int i = 0; i < createFunction_->GetInputCount(); ++i) {
      ParamDefRef def = defs->GetByName(createFunction_->GetSlotOutName(1, i));
      if (def) createFunction_->SetInput(i, SlotValue(parent.matrix, def->GetCol(), def->GetRow()));
    }
  }
  createFunction_->Execute();
  // A count from data may be anything: the system cuts it to its bounds.
  const double due = static_cast<double>(createFunction_->GetValue("count")) * elapsedMs / 1000.0;
  const double asked = static_cast<double>(RoundHalfEven(due));
  // Without a system, ParticlesAllowed(asked, 0) decides the count.
  const int32_t count = system_ ? system_->AllowParticles(asked) : ParticlesAllowed(asked, 0);
  // total_index holds the granted count, and index counts through it for each new child.
  createFunction_->SetValue("total_index", static_cast<float>(count));
  for (int32_t i = 0; i < count; ++i) {
    createFunction_->SetValue("index", static_cast<float>(i));
    TMultiParticle child = CreateParticle();
    // A zero-length update gives the child its first slot values before it is shown or measured;
    // with 0 ms it emits no children of its own.
    UpdateParticle(child, 0);
    parent.children.push_back(std::move(child));
  }
}

void TParticleType::SpawnChild(TMultiParticle& parent, const ParamsRef& params) {
  if (!parent.hasChildren || !childTypes_ || childTypes_->GetCount() == 0) return;
  // One permit is taken from the system up front; without a system there is no limit.
  if (system_ && system_->AllowParticles(1) == 0) return;
  const std::string name = params ? params->GetValue("particle_type", Variant(std::string())).ToString() : "";
  // A missing or unknown "particle_type" name falls back to the first child type.
  std::shared_ptr<TParticleType> type = name.empty() ? nullptr : childTypes_->GetByName(name);
  if (!type) type = childTypes_->GetAt(0);
  if (!type) return;
  TMultiParticle child = type->CreateParticleWithParams(params);
  type->UpdateParticle(child, 0);
  parent.children.push_back(std::move(child));
}

const ISurface* TParticleType::PictureOf(const TMultiParticle& particle) const {
  // A negative picture index means the particle has no picture.
  const int32_t index = PictureIndex(particle.matrix);
  if (index < 0) return nullptr;
  if (useLocalImages_) return localImages_.At(index);
  // Types without local images use the root type's local images through the system.
  return system_ ? system_->GetImages().At(index) : nullptr;
}

// The rectangle is the union of the particle's own picture and, recursively, those of its
// children; branches with nothing to show are skipped.
bool TParticleType::GetParticleRect(const TMultiParticle& particle, TRect& rect) const {
  bool any = false;
  if (const ISurface* picture = PictureOf(particle)) {
    rect = ParticlePictureRect(particle.matrix, picture->GetWidth(), picture->GetHeight());
    any = true;
  }
  for (const TMultiParticle& child : particle.children) {
    TRect r;
    if (!child.type || !child.type->GetParticleRect(child, r)) continue;
    rect = any ? BoundingBox(rect, r) : r;
    any = true;
  }
  return any;
}

void TParticleType::BeginDraw() {
  // Dynamic local images are taken here and exist until EndDraw drops them.
  if (useLocalImages_ && !staticImages_) TakeImages();
  if (childTypes_)
    for (int i = 0; i < childTypes_->GetCount(); ++i)
      if (auto type = childTypes_->GetAt(i)) type->BeginDraw();
}

void TParticleType::EndDraw() {
  if (useLocalImages_ && !staticImages_) localImages_.Drop();
  if (childTypes_)
    for (int i = 0; i < childTypes_->GetCount(); ++i)
      if (auto type = childTypes_->GetAt(i)) type->EndDraw();
}

// The parameter order is x, particle, y, and it is kept in the recursive call.
void TParticleType::DrawParticle(ISurface& surface, int32_t x, const TMultiParticle& particle, int32_t y) const {
  if (const ISurface* picture = PictureOf(particle))
    DrawSlotParticle(surface, x, y, particle.matrix, *picture, drawMode_, blendingMode_, transparentLevel_);
  for (const TMultiParticle& child : particle.children)
    if (child.type) child.type->DrawParticle(surface, x, child, y);
}

// Counts descendants, not the particle itself. The recursion goes only into children whose type
// has child types.
int32_t TParticleType::CountParticles(const TMultiParticle& particle) {
  auto count = static_cast<int32_t>(particle.children.size());
  for (const TMultiParticle& child : particle.children)
    if (child.hasChildren) count += CountParticles(child);
  return count;
}

// ---------------------------------------------------------------------------------------------
// The system

const TPropertyTable& TMultiParticleSystem::GetPropertyTable() const {
  using T = TMultiParticleSystem;
  static const TPropertyTable table(TVisualWidget::GetPropertyTable(), {
                                                                           Property("width", &T::width_),
                                                                           Property("height", &T::height_),
                                                                           Property("delta_step", &T::deltaStep_),
                                                                       });
  return table;
}

void TMultiParticleSystem::Initialize() {
  TVisualWidget::Initialize();
  stepTime_ = 0;
  rootType_ = Create<TParticleType>();
  // Set again after loading, whatever "use_local_images" said in the data.
  rootType_->SetUseLocalImages(true);
  rootParticle_ = TMultiParticle{};
  bounds_ = TRect{};
}

void TMultiParticleSystem::LoadProperties(const StorageRef& storage) {
  TVisualWidget::LoadProperties(storage);
  const int32_t left = Round32(anchorLeft_), top = Round32(anchorTop_);
  // This holds only until the first DoUpdate replaces it with the particles' box.
  bounds_ = TRect{left, top, left + width_, top + height_};
  // The system's own element is loaded as the root type.
  rootType_->LoadProperties(storage);
  rootType_->SetUseLocalImages(true);
}

void TMultiParticleSystem::SaveProperties(const StorageRef& storage) {
  TVisualWidget::SaveProperties(storage);
  rootType_->SaveProperties(storage);
}

void TMultiParticleSystem::Reset() {
  rootType_->FreeParticle(rootParticle_);
  rootType_->Unlink();
  // A fresh root type is made here, but no root particle until SetOwner creates one.
  rootType_ = Create<TParticleType>();
  rootType_->SetUseLocalImages(true);
  TVisualWidget::Reset();
}

Variant TMultiParticleSystem::GetProperty(const std::string& name) {
  // "count" is the number of the root particle's descendants.
  if (EqualsIgnoreAsciiCase(name, "count")) return Variant(TParticleType::CountParticles(rootParticle_));
  return TVisualWidget::GetProperty(name);
}

void TMultiParticleSystem::SetProperty(const std::string& name, const Variant& value) {
  // Properties from the system's own table go to the widget. "surface" goes to the root function's
  // surface value, and anything else goes to the widget and is forwarded to the root function.
  if (GetPropertyTable().Find(name)) {
    TVisualWidget::SetProperty(name, value);
  } else if (EqualsIgnoreAsciiCase(name, "surface")) {
    rootType_->SetSurface(value.As<ISurface>());
  } else {
    TVisualWidget::SetProperty(name, value);
    ForwardValueToFunction(rootType_->GetFunction(), name, value);
  }
}

void TMultiParticleSystem::SetOwner(const WidgetOwnerRef& owner) {
  TVisualWidget::SetOwner(owner);
  // The old root particle is freed before relinking. The new one is made after the functions are
  // prepared, so the Create sub-function is used.
  rootType_->FreeParticle(rootParticle_);
  rootType_->SetOwner(SelfAs<IParticleTypeOwner>());
  rootParticle_ = rootType_->CreateParticle();
}

void TMultiParticleSystem::ClearOwner() {
  // The particle is freed while the type is still linked, before Unlink drops the functions.
  rootType_->FreeParticle(rootParticle_);
  rootParticle_ = TMultiParticle{};
  rootType_->Unlink();
  TVisualWidget::ClearOwner();
}

void TMultiParticleSystem::Invalidate() {
  TVisualWidget::Invalidate();
  rootType_->ReloadImages();
}

int32_t TMultiParticleSystem::AllowParticles(double asked) {
  // Adding the granted permits to liveCount_ makes later emissions in the same update see them.
  const int32_t allowed = limit_.Allow(asked, liveCount_, *this);
  liveCount_ += allowed;
  return allowed;
}

void TMultiParticleSystem::DoUpdate(int32_t elapsedMs) {
  TVisualWidget::DoUpdate(elapsedMs);
  const size_t before = rootParticle_.children.size();
  // The recount at the start of each update replaces the previous update's running total.
  liveCount_ = TParticleType::CountParticles(rootParticle_);
  if (deltaStep_ <= 0) {
    rootType_->UpdateType(elapsedMs);
    rootType_->UpdateParticle(rootParticle_, elapsedMs);
  } else {
    stepTime_ += elapsedMs;
    // For example, with delta_step 20, a stored stepTime_ of 0 and 50 ms elapsed, currentTime_
    // drops by 50 and then gains 20 twice. Two steps run, currentTime_ ends 10 lower, and 10 ms is
    // carried in stepTime_. When no full step is due, nothing is updated and currentTime_ is left
    // alone.
    if (stepTime_ >= deltaStep_) currentTime_ -= elapsedMs;
    while (stepTime_ >= deltaStep_) {
      const bool wasNegative = currentTime_ < 0;
      currentTime_ += deltaStep_;
      stepTime_ -= deltaStep_;
      // A step that starts at a negative time only advances the clock.
      if (wasNegative) continue;
      rootType_->UpdateType(deltaStep_);
      rootType_->UpdateParticle(rootParticle_, deltaStep_);
    }
  }
  // Called here so that dynamic pictures exist for the rectangle below and for Draw.
  rootType_->BeginDraw();
  TRect box;
  if (!rootType_->GetParticleRect(rootParticle_, box)) box = TRect{};
  // Also set when particles existed before the update, so the area is repainted after the last one
  // dies.
  geometryChanged_ = !rootParticle_.children.empty() || before > 0;
  const int32_t dx = Round32(anchorLeft_), dy = Round32(anchorTop_);
  // The box is relative to the anchor and is shifted to the widget's position.
  bounds_ = TRect{box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
}

void TMultiParticleSystem::HandleEvent(int32_t code, const ParamsRef& params) {
  if (code == 1) {
    rootType_->SpawnChild(rootParticle_, params);
  } else if (code == 2) {
    rootType_->FreeParticle(rootParticle_);
    // Zeroed because the freed tree no longer holds any live particles.
    liveCount_ = 0;
    rootParticle_ = rootType_->CreateParticle();
    UpdateDirtyRects(true, true);
  }
}

void TMultiParticleSystem::Draw(const SurfaceRef& surface, int32_t x, int32_t y) {
  // A null surface skips drawing, but EndDraw still runs, so dynamic pictures are always dropped.
  if (surface) rootType_->DrawParticle(*surface, x, rootParticle_, y);
  rootType_->EndDraw();
}

}  // namespace kestrelle
