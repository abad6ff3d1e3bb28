/*
 * Runs a particle system whose behaviour comes from a loaded function. Each particle is a private
 * slot matrix of paramSpace_, filled by the function's "Create" sub-function and advanced by its
 * "Update" sub-function; SetOwner looks both up. DoUpdate makes the initial particles once,
 * updates every particle and emits new ones at the per-second rate given by the function's "count"
 * value, either each frame or in fixed deltaStep_ steps. It then removes dead particles and
 * recomputes the bounding rectangle of their pictures. The child widgets are hidden and supply
 * only the pictures, which images_ either keeps while static_images is set or takes and drops
 * around each Draw.
 */
#include "widgets/function_particle_system.h"

#include <cmath>

#include "data/file_system.h"
#include "data/hier_storage.h"
#include "data/numbers.h"
#include "data/text_encoding.h"
#include "widgets/image_widget.h"

namespace kestrelle {

namespace {

FunctionRef SubFunction(const FunctionRef& function, const char* name) {
  // A missing function or sub-function collection gives nullptr.
  FunctionCollectionRef subs = function ? function->GetSubFunctions() : nullptr;
  return subs ? subs->GetByName(name) : nullptr;
}

}  // namespace

const TPropertyTable& TFunctionParticleSystem::GetPropertyTable() const {
  using T = TFunctionParticleSystem;
  static const TPropertyTable table(
      TGroupWidget::GetPropertyTable(),
      {
          Property("width", &T::width_),
          Property("height", &T::height_),
          Property("init_creation_count", &T::initCreationCount_),
          Property("delta_step", &T::deltaStep_),
          Property("static_images", &T::staticImages_, true).SetWith(&T::SetStaticImages),
          Property("drawmode", &T::drawMode_, int32_t{kParticleFillColor}).AsEnum(kParticleDrawModeWords),
          Property("blendingmode", &T::blendingMode_, int32_t{kBlendNormal}).AsEnum(TImageWidget::kBlendingModeWords),
      });
  return table;
}

void TFunctionParticleSystem::Initialize() {
  TGroupWidget::Initialize();
  stepTime_ = 0;
  emitRemainder_ = 0;
  paramSpace_ = Create<TParamSpace>();
  particleFunction_ = createFunction_ = updateFunction_ = nullptr;
  particles_.clear();
  // All -1 marks an empty system; DoUpdate sets the same value when no particle has a picture.
  bounds_ = TRect{-1, -1, -1, -1};
}

void TFunctionParticleSystem::LoadProperties(const StorageRef& storage) {
  TGroupWidget::LoadProperties(storage);
  if (LoadChildObject(paramSpace_, storage, "paramspace", 0)) paramSpace_->SetSource(nullptr);
  particleFunction_ = std::dynamic_pointer_cast<IFunction>(CreateChildObject(storage, "function", 0));
  if (!particleFunction_) return;
  // A function that fails to prepare is logged and dropped, and no particle is made afterwards,
  // because CreateParticles and Emit return without it.
  try {
    particleFunction_->SetOwner(nullptr);
  } catch (const std::exception& e) {
    LogLine("Particle system \"" + GetName() + "\": its function could not be prepared: " + e.what());
    particleFunction_ = nullptr;
  }
}

void TFunctionParticleSystem::SaveProperties(const StorageRef& storage) {
  TGroupWidget::SaveProperties(storage);
  SaveChildObject(paramSpace_, storage, "paramspace");
  if (particleFunction_) SaveChildObject(particleFunction_, storage, "function");
}

void TFunctionParticleSystem::Reset() {
  // Particles are freed first because their matrices come from paramSpace_, which is unlinked
  // below.
  FreeParticles();
  surfaceValue_.Release(particleFunction_);
  if (particleFunction_) particleFunction_->SetOwner(nullptr);
  particleFunction_ = createFunction_ = updateFunction_ = nullptr;
  paramSpace_->Unlink();
  if (ParamDefsRef defs = paramSpace_->GetParamDefs()) defs->Clear();
  TGroupWidget::Reset();
}

Variant TFunctionParticleSystem::GetProperty(const std::string& name) {
  if (EqualsIgnoreAsciiCase(name, "count")) return Variant(GetParticleCount());
  return TGroupWidget::GetProperty(name);
}

void TFunctionParticleSystem::SetProperty(const std::string& name, const Variant& value) {
  // Table properties go only to the base class. "surface" and "widget" set the function's surface
  // value. Any other name goes to both the base class and the function.
  if (GetPropertyTable().Find(name)) {
    TGroupWidget::SetProperty(name, value);
  } else if (EqualsIgnoreAsciiCase(name, "surface")) {
    surfaceValue_.Set(particleFunction_, value.As<ISurface>());
  } else if (EqualsIgnoreAsciiCase(name, "widget")) {
    WidgetRef widget = value.As<IWidget>();
    // A string is taken as a widget name; a name that finds no widget clears the surface.
    if (!widget && value.IsString()) widget = FindWidget(value.ToString());
    surfaceValue_.Set(particleFunction_, widget ? widget->CreateImage() : nullptr);
  } else {
    TGroupWidget::SetProperty(name, value);
    ForwardValueToFunction(particleFunction_, name, value);
  }
}

void TFunctionParticleSystem::SetStaticImages(bool flag) {
  if (flag == staticImages_) return;
  staticImages_ = flag;
  // Turning static images on takes the children's images now. Turning them off drops the images,
  // and Draw then takes them on each call.
  if (flag)
    images_.Take(widgets_);
  else
    images_.Drop();
}

void TFunctionParticleSystem::SetOwner(const WidgetOwnerRef& owner) {
  TGroupWidget::SetOwner(owner);
  if (particleFunction_) {
    // The sub-functions are looked up after the function runs. Either may be missing, and without
    // "Create" no particle is made.
    particleFunction_->Execute();
    createFunction_ = SubFunction(particleFunction_, "Create");
    updateFunction_ = SubFunction(particleFunction_, "Update");
  }
  if (staticImages_) images_.Take(widgets_);
  // Children are hidden because they only supply particle pictures.
  for (const WidgetRef& child : widgets_->Snapshot()) child->SetVisible(false);
}

void TFunctionParticleSystem::ClearOwner() {
  surfaceValue_.Release(particleFunction_);
  TGroupWidget::ClearOwner();
}

void TFunctionParticleSystem::Invalidate() {
  TGroupWidget::Invalidate();
  // Static images are taken again so they follow changed children.
  if (staticImages_) images_.Take(widgets_);
}

void TFunctionParticleSystem::FreeParticles() {
  for (SlotMatrix& particle : particles_) paramSpace_->FreePrivateMatrix(particle);
  particles_.clear();
}

bool TFunctionParticleSystem::CreateParticle(SlotMatrix& particle) {
  particle = paramSpace_->CreatePrivateMatrix();
  FillFromCreateFunction(createFunction_, particle);
  return true;
}

void TFunctionParticleSystem::UpdateParticle(SlotMatrix& particle, int32_t elapsedMs) {
  RunUpdateFunction(updateFunction_, particle, elapsedMs);
}

void TFunctionParticleSystem::CreateParticles(int32_t asked) {
  if (!createFunction_ || !particleFunction_) return;
  // The limit may cut the request, e.g. 5 asked with room for 3 gives total_index 3 and indices 0,
  // 1 and 2.
  const int32_t count = limit_.Allow(asked, GetParticleCount(), *this);
  createFunction_->SetValue("total_index", static_cast<float>(count));
  for (int32_t i = 0; i < count; ++i) {
    createFunction_->SetValue("index", static_cast<float>(i));
    SlotMatrix particle;
    if (!CreateParticle(particle)) continue;
    // An update of 0 ms gives each new particle its computed state before it is first drawn.
    UpdateParticle(particle, 0);
    particles_.push_back(std::move(particle));
  }
}

void TFunctionParticleSystem::CreateParticleWithParams(const ParamsRef& params) {
  if (!createFunction_ || !particleFunction_ || limit_.Allow(1, GetParticleCount(), *this) == 0) return;
  createFunction_->SetValue("total_index", 1);
  createFunction_->SetValue("index", 0);
  SlotMatrix particle;
  if (!CreateParticle(particle)) return;
  // The event's parameters override the slots the create function filled, before the first update.
  ApplyParamsToSlots(paramSpace_, params, particle);
  UpdateParticle(particle, 0);
  particles_.push_back(std::move(particle));
}

void TFunctionParticleSystem::Emit(int32_t elapsedMs) {
  if (!createFunction_ || !particleFunction_) return;
  // Running the function refreshes "count", which is read as particles per second.
  particleFunction_->Execute();
  // Example: count 30 over 50 ms gives 1.5. One particle is made and 0.5 carries over, so the next
  // such call has 2.0 and makes two.
  const double due = static_cast<double>(particleFunction_->GetValue("count")) * elapsedMs / 1000.0 + emitRemainder_;
  // A count from data may be anything; CreateParticles cuts it to the bounds.
  const double count = due >= 1 ? std::min(std::trunc(due), double{INT32_MAX}) : 0.0;  // NaN: none
  // A NaN or infinite due leaves no remainder. An infinite due asks for INT32_MAX, which the limit
  // then cuts.
  emitRemainder_ = std::isfinite(due) ? due - std::trunc(due) : 0.0;
  CreateParticles(static_cast<int32_t>(count));
}

void TFunctionParticleSystem::RemoveDeadParticles() {
  size_t kept = 0;
  // Compacts in place, keeping the living particles in order and freeing each dead matrix.
  for (size_t i = 0; i < particles_.size(); ++i) {
    if (SlotsSayDead(particles_[i]))
      paramSpace_->FreePrivateMatrix(particles_[i]);
    else if (kept++ != i)
      particles_[kept - 1] = std::move(particles_[i]);  // a vector moved onto itself would empty
  }
  particles_.resize(kept);
}

void TFunctionParticleSystem::DoUpdate(int32_t elapsedMs) {
  TGroupWidget::DoUpdate(elapsedMs);
  const size_t before = particles_.size();
  if (particleFunction_) particleFunction_->SetInput(0, static_cast<float>(currentTime_));
  // The initial particles wait until currentTime_ is not negative and are made only once.
  if (initCreationCount_ > 0 && currentTime_ >= 0) {
    CreateParticles(initCreationCount_);
    initCreationCount_ = 0;
  }
  for (SlotMatrix& particle : particles_) UpdateParticle(particle, elapsedMs);
  if (deltaStep_ > 0) {
    stepTime_ += elapsedMs;
    // currentTime_ is wound back by this frame and then advanced one deltaStep_ per whole step.
    // Example: deltaStep_ 20, stepTime_ 10, elapsed 35 and currentTime_ 100 give stepTime_ 45 and
    // a time of 65. Steps at 85 and 105 each emit 20 ms, leaving stepTime_ 5.
    if (stepTime_ >= deltaStep_) currentTime_ -= elapsedMs;
    while (stepTime_ >= deltaStep_) {
      currentTime_ += deltaStep_;
      stepTime_ -= deltaStep_;
      // Steps before time 0 emit nothing. The first step after it emits only the time since 0,
      // e.g. 5 ms at time 5.
      if (currentTime_ < 0) continue;
      if (particleFunction_) particleFunction_->SetInput(0, static_cast<float>(currentTime_));
      Emit(std::min(currentTime_, deltaStep_));
    }
  } else if (deltaStep_ == 0) {
    // With a zero step, emission follows each frame's elapsed time; a negative deltaStep_ emits
    // nothing.
    Emit(elapsedMs);
  }
  RemoveDeadParticles();

  TRect box{};
  bool any = false;
  for (const SlotMatrix& particle : particles_) {
    // Particles whose picture index has no child are left out of the bounds.
    WidgetRef child = widgets_->GetByIndex(PictureIndex(particle));
    if (!child) continue;
    const TRect r = ParticlePictureRect(particle, child->GetWidth(), child->GetHeight());
    box = any ? BoundingBox(box, r) : r;
    any = true;
  }
  const int32_t dx = Round32(anchorLeft_), dy = Round32(anchorTop_);
  bounds_ = any ? TRect{box.left + dx, box.top + dy, box.right + dx, box.bottom + dy} : TRect{-1, -1, -1, -1};
  // The frame in which the last particle dies still reports a geometry change.
  geometryChanged_ = !particles_.empty() || before > 0;
}

void TFunctionParticleSystem::HandleEvent(int32_t code, const ParamsRef& params) {
  // Code 1 adds one particle with the event's parameters. Code 2 removes all particles and marks
  // both the old and the new areas dirty. Other codes are ignored.
  if (code == 1) {
    CreateParticleWithParams(params);
  } else if (code == 2) {
    FreeParticles();
    UpdateDirtyRects(true, true);
  }
}

void TFunctionParticleSystem::Draw(const SurfaceRef& surface, int32_t x, int32_t y) {
  if (!surface) return;
  // Without static images, the pictures are taken for this draw only and dropped after it.
  if (!staticImages_) images_.Take(widgets_);
  for (const SlotMatrix& particle : particles_) {
    // Particles with no image at their index are not drawn.
    if (const ISurface* picture = images_.At(PictureIndex(particle)))
      DrawSlotParticle(*surface, x, y, particle, *picture, drawMode_, blendingMode_, transparentLevel_);
  }
  if (!staticImages_) images_.Drop();
}

}  // namespace kestrelle
