/*
 * Lets a group widget play an appearance effect in its own place. ApplyEffect snapshots the widget
 * with CreateImage and hands the snapshot to the effect collection loaded as the "effects" child.
 * While applying_ is set, the update, draw, rectangle, hit-test and dirty-rect methods answer for
 * the effect instead of the real subtree. StopEffect hands control back to the group and sets
 * refresh_ so the next dirty-rect pass covers the effect's area once more. TAppearanceEffectWdiget
 * uses the EffectStarted and EffectFinished hooks to run show and hide effects, applying the
 * target visibility when they end.
 */
#include "widgets/appearance_effect_widget.h"

#include "data/hier_storage.h"
#include "data/numbers.h"
#include "data/text_encoding.h"

namespace kestrelle {

const TPropertyTable& TAbstractEffectWdiget::GetPropertyTable() const {
  static const TPropertyTable table(
      TVisualGroupWidget::GetPropertyTable(),
      {
          Property("enable_effects", &TAbstractEffectWdiget::enableEffects_, true).SavedIfNotDefault().Quiet(),
          Property("skip_process_mouse", &TAbstractEffectWdiget::skipProcessMouse_, true).SavedIfNotDefault().Quiet(),
      });
  return table;
}

void TAbstractEffectWdiget::Initialize() {
  TVisualGroupWidget::Initialize();
  effects_ = nullptr;
  currentEffect_.clear();
  applying_ = false;
  offsetX_ = offsetY_ = 0;
  refresh_ = false;
}

void TAbstractEffectWdiget::LoadProperties(const StorageRef& storage) {
  TVisualGroupWidget::LoadProperties(storage);
  // The dynamic cast leaves effects_ null if the created child is not an IAppearanceEffects, and
  // every effect path then falls back to plain group behaviour.
  effects_ = std::dynamic_pointer_cast<IAppearanceEffects>(
      CreateAndLoadChild(MakeObject<TAppearanceEffectCollection>, storage, "effects", 0));
}

void TAbstractEffectWdiget::SaveProperties(const StorageRef& storage) {
  TVisualGroupWidget::SaveProperties(storage);
  if (effects_) SaveChildObject(effects_, storage, "effects");
}

void TAbstractEffectWdiget::Reset() {
  // Stopping first runs EffectFinished, so a show or hide in progress settles visible_ before the
  // group is reset.
  if (applying_) StopEffect();
  if (AppearanceEffectsRef effects = std::move(effects_)) {
    effects_ = nullptr;
    effects->ClearOwner();
  }
  TVisualGroupWidget::Reset();
}

Variant TAbstractEffectWdiget::GetProperty(const std::string& name) {
  if (EqualsIgnoreAsciiCase(name, "applyingeffect")) return Variant(applying_);
  if (EqualsIgnoreAsciiCase(name, "effect_state")) return effects_ ? effects_->GetProperty("state") : Variant(Null{});
  return TVisualGroupWidget::GetProperty(name);
}

void TAbstractEffectWdiget::SetOwner(const WidgetOwnerRef& owner) {
  TVisualGroupWidget::SetOwner(owner);
  // The effects get this widget as their owner, not the widget's own owner.
  if (AppearanceEffectsRef effects = effects_) effects->SetOwner(SelfAs<IWidgetOwner>());
}

void TAbstractEffectWdiget::ClearOwner() {
  // The effects are detached before the base class clears this widget's owner, the reverse of the
  // order in SetOwner.
  if (AppearanceEffectsRef effects = effects_) effects->ClearOwner();
  TVisualGroupWidget::ClearOwner();
}

void TAbstractEffectWdiget::ApplyEffect(const std::string& name) {
  if (applying_) StopEffect();
  AppearanceEffectsRef effects = effects_;
  // If any condition is missing, or the effect does not reach the playing state, applying_ stays
  // false and EffectStarted only reports a failed start.
  if (enableEffects_ && effects && GetOwner() && effects->HasEffect(name)) {
    // The offset is how far the drawn position sits from the anchor when the effect starts, e.g.
    // left 30 with anchor 20 gives 10. Draw, GetRect and ScreenToClient shift by it for the whole
    // effect.
    offsetX_ = TVisualGroupWidget::GetLeft() - anchorLeft_;
    offsetY_ = TVisualGroupWidget::GetTop() - anchorTop_;
    SurfaceRef snapshot = CreateImage();
    effects->StartEffect(name, snapshot, nullptr);
    applying_ = effects->GetState() == kEffectPlaying;
  }
  if (applying_) {
    geometryChanged_ = true;
    SetChanged(true);
    currentEffect_ = name;
  }
  EffectStarted(name, applying_);
}

void TAbstractEffectWdiget::StopEffect() {
  applying_ = false;
  geometryChanged_ = true;
  SetChanged(true);
  refresh_ = true;
  // The name is taken before clearing, so EffectFinished sees the finished effect while
  // currentEffect_ is already empty.
  const std::string finished = std::move(currentEffect_);
  currentEffect_.clear();
  EffectFinished(finished);
}

void TAbstractEffectWdiget::DoUpdate(int32_t elapsedMs) {
  AppearanceEffectsRef effects = effects_;
  if (!applying_ || !effects) {
    TVisualGroupWidget::DoUpdate(elapsedMs);
    return;
  }
  // The real subtree stands still while the effect plays.
  updated_ = true;
  effects->Update(elapsedMs);
  // When the effect leaves the playing state on its own, it is stopped here and the group draws
  // itself again on the next frame.
  if (effects->GetState() != kEffectPlaying) StopEffect();
}

void TAbstractEffectWdiget::Draw(const SurfaceRef& surface, int32_t x, int32_t y) {
  AppearanceEffectsRef effects = effects_;
  if (!applying_ || !effects) {
    TVisualGroupWidget::Draw(surface, x, y);
    return;
  }
  // Drawn at the snapshot's place: e.g. x 100, offset 10 and effect anchor 5 draw at 115.
  effects->Draw(surface, Round32(x + offsetX_ + effects->GetAnchorLeft()),
                Round32(y + offsetY_ + effects->GetAnchorTop()));
}

TRect TAbstractEffectWdiget::GetRect() {
  AppearanceEffectsRef effects = effects_;
  if (!applying_ || !effects) return TVisualGroupWidget::GetRect();
  TRect r = effects->GetRect();
  const int32_t dx = Round32(anchorLeft_ + offsetX_);
  const int32_t dy = Round32(anchorTop_ + offsetY_);
  return TRect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

TPoint TAbstractEffectWdiget::ScreenToClient(const TPoint& point) {
  const TPoint p = TVisualGroupWidget::ScreenToClient(point);
  if (!applying_) return p;
  return TPoint{p.x - Round32(offsetX_), p.y - Round32(offsetY_)};
}

bool TAbstractEffectWdiget::GetMouseStop() {
  // While an effect plays and skip_process_mouse is set, this returns false whatever mouseStop_
  // holds.
  if (applying_ && skipProcessMouse_) return false;
  return mouseStop_;
}

bool TAbstractEffectWdiget::UpdateDirtyRects(bool forceOld, bool forceNew) {
  TVisualGroupWidget::UpdateDirtyRects(forceOld, forceNew);
  AppearanceEffectsRef effects = effects_;
  if (effects && (applying_ || refresh_)) {
    // Once after StopEffect, refresh_ forces both the old and the new effect rectangles, so the
    // area the effect last covered is still reported although applying_ is now false.
    effects->UpdateDirtyRects(forceOld || refresh_, forceNew || refresh_);
    reported_ = reported_ || effects->GetReported();
  }
  refresh_ = false;
  return reported_;
}

// ---------------------------------------------------------------------------------------------

void TAppearanceEffectWdiget::LoadProperties(const StorageRef& storage) {
  TAbstractEffectWdiget::LoadProperties(storage);
  // The target starts as the loaded visibility, so the first SetVisible compares against it.
  targetVisible_ = visible_;
}

bool TAppearanceEffectWdiget::IsVisibilityEffect(const std::string& name) {
  return name == kShowEffect || name == kHideEffect;
}

void TAppearanceEffectWdiget::SetVisible(bool visible) {
  if (!effects_) {
    TAbstractEffectWdiget::SetVisible(visible);
    targetVisible_ = visible;
    return;
  }
  // A show or hide that plays ends before the target changes: reversed, it ends at once; hidden
  // during its show effect, the widget stays on screen (the show's end keeps it visible) and
  // the hide effect plays from it.
  if (applying_ && (visible_ != targetVisible_ || visible != targetVisible_)) StopEffect();
  // A request that matches the current visibility plays no effect and leaves any other playing
  // effect running.
  if (visible == visible_) {
    targetVisible_ = visible;
    return;
  }
  targetVisible_ = visible;
  if (visible) visible_ = true;  // the snapshot shows the widget as it will look
  ApplyEffect(visible ? kShowEffect : kHideEffect);
}

void TAppearanceEffectWdiget::EffectStarted(const std::string& name, bool applying) {
  // When a show or hide cannot start, the change happens at once. For example, a failed hide sets
  // visible_ false here.
  if (IsVisibilityEffect(name) && !applying) visible_ = targetVisible_;
}

void TAppearanceEffectWdiget::EffectFinished(const std::string& name) {
  // During a hide, visible_ stays true, so the widget only disappears here.
  if (IsVisibilityEffect(name)) visible_ = targetVisible_;
}

}  // namespace kestrelle
