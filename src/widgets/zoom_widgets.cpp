/*
 * Provides a chain of transform widgets, each built on the one before. TSmoothMoveWidget splits
 * each anchor into a whole part (the floor) and a fraction quantized by sampling_step. It draws
 * the child at that sub-pixel phase and, with caching, keeps one picture per phase pair.
 * TZoomWidget scales the child about a centre, TRotateWidget turns it inside a square buffer sized
 * by the zoomed diagonal, and TTimedRotateWidget drives the angle from the clock. Setters mark
 * geometryChanged_ and needToRepaint_ and call UpdateGeometry. The next PrepareBuffer then calls
 * the most derived Render.
 */
#include "widgets/zoom_widgets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "data/class_registry.h"
#include "data/file_system.h"
#include "data/hier_storage.h"
#include "data/numbers.h"
#include "data/size_limits.h"
#include "data/text_encoding.h"
#include "data/variant_values.h"

namespace kestrelle {

namespace {

// The whole part toward zero as an integer, saturated (data may give any real).
int32_t Trunc(double value) {
  // Only NaN compares unequal to itself.
  if (!(value == value)) return 0;
  // Held into range before the cast, since casting an out-of-range double is undefined: 3e9
  // becomes 2147483647 and -7.9 becomes -7.
  return static_cast<int32_t>(std::clamp(std::trunc(value), -2147483648.0, 2147483647.0));
}

// Keeps the sign: -2.25 gives -0.25.
double Frac(double value) { return value - std::trunc(value); }

// Turns (x, y) by the angle with the usual rotation matrix: (1, 0) by 90 degrees gives about (0,
// 1). nx holds the new x because the old x is still needed for y.
void Turn(double& x, double& y, double degrees) {
  const double a = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(a);
  const double s = std::sin(a);
  const double nx = x * c - y * s;
  y = x * s + y * c;
  x = nx;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

const TPropertyTable& TSmoothMoveWidget::GetPropertyTable() const {
  // caching goes through SetCaching so a change rebuilds the cache.
  static const TPropertyTable table(
      TTransformWidget::GetPropertyTable(),
      {
          Property("caching", &TSmoothMoveWidget::caching_).SetWith(&TSmoothMoveWidget::SetCaching),
      });
  return table;
}

void TSmoothMoveWidget::Initialize() {
  TTransformWidget::Initialize();
  fracX_ = fracY_ = 0;
  samplingStep_ = kDefaultSamplingStep;
  caching_ = false;
  toldCacheBound_ = false;
  // With caching off, this only empties the cache.
  RebuildCache();
}

void TSmoothMoveWidget::LoadProperties(const StorageRef& storage) {
  TTransformWidget::LoadProperties(storage);
  // The step is held into 0..1 and the cache is rebuilt before the anchors are split with it.
  SetSamplingStep(ReadFloat(storage, "sampling_step", kDefaultSamplingStep));
  // The anchors as loaded are split again with the loaded step.
  const double left = anchorLeft_;
  const double top = anchorTop_;
  // Zeroing the anchors and fractions makes the setters compare with a known state, so a new whole
  // part marks the geometry and any non-zero fraction marks the buffer stale.
  anchorLeft_ = anchorTop_ = 0;
  fracX_ = fracY_ = 0;
  SetAnchorLeft(left);
  SetAnchorTop(top);
  RebuildCache();
}

void TSmoothMoveWidget::SaveProperties(const StorageRef& storage) {
  TTransformWidget::SaveProperties(storage);
  // sampling_step is written by hand, matching the by-hand read on load.
  WriteFloat(storage, "sampling_step", samplingStep_);
}

// The step is clamped into [0, 1], which a table cannot say for reals.
Variant TSmoothMoveWidget::GetProperty(const std::string& name) {
  // The name is matched ignoring ASCII case.
  if (EqualsIgnoreAsciiCase(name, "sampling_step")) return Variant(samplingStep_);
  return TTransformWidget::GetProperty(name);
}

void TSmoothMoveWidget::SetProperty(const std::string& name, const Variant& value) {
  if (EqualsIgnoreAsciiCase(name, "sampling_step")) {
    double step = 0;
    // A value that does not convert to a real leaves the step unchanged.
    if (VariantToReal(value, step)) SetSamplingStep(step);
    return;
  }
  TTransformWidget::SetProperty(name, value);
}

// Floor, not trunc, so the fraction stays in [0, 1): -2.25 has whole part -3 and fraction 0.75.
double TSmoothMoveWidget::WholeLeft() const { return std::floor(anchorLeft_); }
double TSmoothMoveWidget::WholeTop() const { return std::floor(anchorTop_); }

double TSmoothMoveWidget::Quantize(double fraction) const {
  // Step 0 means no quantizing: the fraction is used as it is.
  if (samplingStep_ == 0) return fraction;
  // For example, step 0.25 and fraction 0.6 give trunc(2.4)·0.25 = 0.5.
  return std::trunc(fraction / samplingStep_) * samplingStep_;
}

int32_t TSmoothMoveWidget::SampleIndex(double fraction) const {
  // -1 marks "no phase index", which keeps RenderSubPixel off the cache. SampleIndex(1.0) is the
  // phase count per axis: 4 for a step of 0.25.
  if (samplingStep_ == 0) return -1;
  // A step of 1e-12 has more phases than 32 bits count: saturated.
  return static_cast<int32_t>(std::clamp<int64_t>(RoundHalfEven(std::trunc(fraction / samplingStep_)), -1, INT32_MAX));
}

void TSmoothMoveWidget::SetAnchorLeft(double x) { SetAnchorAxis(x, anchorLeft_, fracX_); }
void TSmoothMoveWidget::SetAnchorTop(double y) { SetAnchorAxis(y, anchorTop_, fracY_); }

// Non-finite values are ignored. A new whole part only moves the buffer, while a new quantized
// fraction re-renders it. With step 0.25, going from 10.1 to 10.2 changes neither (both quantize
// to 0), and going to 10.3 gives 0.25 and a repaint.
void TSmoothMoveWidget::SetAnchorAxis(double value, double& anchor, double& fraction) {
  if (!std::isfinite(value)) return;
  if (std::floor(value) != std::floor(anchor)) geometryChanged_ = true;
  anchor = value;
  const double q = Quantize(value - std::floor(value));
  if (q != fraction) {
    needToRepaint_ = true;
    geometryChanged_ = true;
    fraction = q;
  }
}

void TSmoothMoveWidget::SetSamplingStep(double step) {
  // A negative step becomes 0 and one above 1 becomes 1.
  if (!(step >= 0)) step = 0;  // also NaN
  samplingStep_ = std::min(step, 1.0);
  RebuildCache();
}

void TSmoothMoveWidget::SetCaching(bool caching) {
  // An unchanged flag keeps the cache already built.
  if (caching == caching_) return;
  caching_ = caching;
  RebuildCache();
}

// Always empties the cache. With caching on and a step above 0, sampleCount_ is the phase count
// per axis: step 0.25 gives 4, so 16 pairs. Step 1 gives 1 phase.
void TSmoothMoveWidget::RebuildCache() {
  sampleCache_.clear();
  sampleCount_ = 0;
  if (!caching_) return;
  const int32_t n = SampleIndex(1.0);
  if (n < 1) return;
  sampleCount_ = n;
  // The overflow is logged once per widget; toldCacheBound_ is reset only by Initialize.
  if (toldCacheBound_ || int64_t{n} * n <= kMostCachedSubPixelPictures) return;
  toldCacheBound_ = true;
  LogLine(GetRegisteredName(*this) + " \"" + GetName() + "\": \"sampling_step\" " + FormatReal(samplingStep_) +
          " with \"caching\" has " + std::to_string(int64_t{n} * n) + " sub-pixel phases; at most " +
          std::to_string(kMostCachedSubPixelPictures) + " pictures are cached, the others are drawn each time");
}

// The child's picture changed, so the cached phases are stale and are dropped.
void TSmoothMoveWidget::Repaint() {
  TTransformWidget::Repaint();
  if (caching_) RebuildCache();
}

// One extra pixel holds the part of the picture that a fractional shift pushes past the child's
// width.
int32_t TSmoothMoveWidget::GetWidth() { return child_ ? child_->GetWidth() + 1 : 0; }
int32_t TSmoothMoveWidget::GetHeight() { return child_ ? child_->GetHeight() + 1 : 0; }

void TSmoothMoveWidget::AdjustDrawOrigin(int32_t& x, int32_t& y) { ShiftToWholeAnchor(x, y); }

// The parent draws at the rounded anchor; the buffer belongs at its whole part.
void TSmoothMoveWidget::ShiftToWholeAnchor(int32_t& x, int32_t& y) {
  // For example, anchor 10.6 is drawn by the parent at 11 but belongs at 10, so x moves back 1.
  // For -2.25, the rounded -2 against the floor -3 also moves x back 1.
  x -= Round32(anchorLeft_) - Trunc(WholeLeft());
  y -= Round32(anchorTop_) - Trunc(WholeTop());
}

void TSmoothMoveWidget::Render() { RenderSubPixel(); }

void TSmoothMoveWidget::RenderSubPixel() {
  WidgetRef child = child_;
  SurfaceRef buffer = buffer_;
  if (!child || !buffer) return;
  // The phase pair of the current fractions selects the cache entry.
  const int32_t i = SampleIndex(fracX_);
  const int32_t j = SampleIndex(fracY_);
  // The cache is used only for a valid pair inside the counted phases.
  if (caching_ && sampleCount_ >= 1 && i >= 0 && j >= 0 && i < sampleCount_ && j < sampleCount_) {
    // The key is unique per pair because j < sampleCount_: with 4 phases, i 2 and j 3 give key 11.
    const int64_t key = int64_t{i} * sampleCount_ + j;
    auto found = sampleCache_.find(key);
    // A picture is made only for a missing pair and only while the cache is under its bound.
    if (found == sampleCache_.end() && sampleCache_.size() < static_cast<size_t>(kMostCachedSubPixelPictures)) {
      SurfaceRef sample = NewSurface(buffer->GetWidth(), buffer->GetHeight());
      // With no surface, the buffer stays as PrepareBuffer cleared it for this frame.
      if (!sample) return;
      if (SurfaceRef image = child->CreateImage()) sample->DrawSubPixel(image.get(), fracX_, fracY_);
      found = sampleCache_.emplace(key, std::move(sample)).first;
    }
    // A full cache leaves the phase to the plain rendering below: the same picture.
    if (found != sampleCache_.end()) {
      const SurfaceRef& sample = found->second;
      // The cached phase is copied over the whole buffer at full opacity.
      buffer->Draw(sample.get(), sample->GetRect(), kBlendBltFast, 255, buffer->GetRect());
      return;
    }
  }
  // The uncached path draws the child's image at the current fractions.
  if (SurfaceRef image = child->CreateImage()) buffer->DrawSubPixel(image.get(), fracX_, fracY_);
}

// ---------------------------------------------------------------------------------------------

const TPropertyTable& TZoomWidget::GetPropertyTable() const {
  // "zoom" and "zoomx" both point at zoomX_. None of the zooms is stored by the table;
  // SaveProperties writes them.
  static const TPropertyTable table(
      TSmoothMoveWidget::GetPropertyTable(),
      {
          // The zooms are read and written by hand: "zoom" stands for both when they agree.
          Property("zoom", &TZoomWidget::zoomX_, 1.0).NotStored().SetWith(&TZoomWidget::SetZoom),
          Property("zoomx", &TZoomWidget::zoomX_, 1.0).NotStored().SetWith(&TZoomWidget::SetZoomX),
          Property("zoomy", &TZoomWidget::zoomY_, 1.0).NotStored().SetWith(&TZoomWidget::SetZoomY),
          Property("centerx", &TZoomWidget::centerX_).SetWith(&TZoomWidget::SetCenterX),
          Property("centery", &TZoomWidget::centerY_).SetWith(&TZoomWidget::SetCenterY),
          Property("smooth", &TZoomWidget::smooth_).SetWith(&TZoomWidget::SetSmooth),
      });
  return table;
}

void TZoomWidget::Initialize() {
  TSmoothMoveWidget::Initialize();
  smooth_ = true;  // "smooth" from data defaults to "no"
}

void TZoomWidget::LoadProperties(const StorageRef& storage) {
  TSmoothMoveWidget::LoadProperties(storage);
  // Stored as given: the setters' floor does not apply to data.
  const double zoom = ReadFloat(storage, "zoom", 1.0);
  zoomX_ = ReadFloat(storage, "zoomx", zoom);
  zoomY_ = ReadFloat(storage, "zoomy", zoom);
  if (ZoomIsEmpty()) LogLine("zoom_widget \"" + GetName() + "\": a zoom of 0 shows nothing.");
  // Virtual: a rotation widget recomputes its radius and pivot here.
  UpdateGeometry();
}

void TZoomWidget::SaveProperties(const StorageRef& storage) {
  TSmoothMoveWidget::SaveProperties(storage);
  // Mirrors the load: equal zooms are written as one "zoom".
  if (zoomX_ != zoomY_) {
    WriteFloat(storage, "zoomx", zoomX_);
    WriteFloat(storage, "zoomy", zoomY_);
  } else {
    WriteFloat(storage, "zoom", zoomX_);
  }
}

void TZoomWidget::SetZoom(double zoom) {
  SetZoomX(zoom);
  SetZoomY(zoom);
}

namespace {
// A magnitude at or below kMinZoom becomes the positive kMinZoom, so a tiny negative zoom loses
// its mirroring. A NaN passes through here and is rejected by SetZoomAxis.
double FlooredZoom(double zoom) { return std::fabs(zoom) <= TZoomWidget::kMinZoom ? TZoomWidget::kMinZoom : zoom; }
}  // namespace

void TZoomWidget::SetZoomX(double zoom) { SetZoomAxis(zoom, zoomX_); }
void TZoomWidget::SetZoomY(double zoom) { SetZoomAxis(zoom, zoomY_); }

void TZoomWidget::SetZoomAxis(double zoom, double& field) {
  zoom = FlooredZoom(zoom);
  // Compared after flooring, so repeated tiny values do not mark anything.
  if (zoom == field || !std::isfinite(zoom)) return;
  field = zoom;
  geometryChanged_ = true;
  needToRepaint_ = true;
  UpdateGeometry();
}

void TZoomWidget::SetCenterX(double center) {
  if (center == centerX_) return;
  // A new centre marks the geometry only.
  centerX_ = center;
  geometryChanged_ = true;
}

void TZoomWidget::SetCenterY(double center) {
  if (center == centerY_) return;
  centerY_ = center;
  geometryChanged_ = true;
}

void TZoomWidget::SetSmooth(bool smooth) {
  if (smooth == smooth_) return;
  smooth_ = smooth;
  needToRepaint_ = true;
  SetChanged(true);
}

double TZoomWidget::GetLeft() {
  if (!child_) return anchorLeft_;
  // The absolute zoom keeps a mirrored child extending left of the anchor. For example, anchor
  // 50.7 with zoom 2 and centre 10.3 gives 50 - trunc(20.6) = 30.
  return WholeLeft() - std::trunc(std::fabs(zoomX_) * centerX_);
}

double TZoomWidget::GetTop() {
  if (!child_) return anchorTop_;
  return WholeTop() - std::trunc(std::fabs(zoomY_) * centerY_);
}

// For example, width 33 at zoom 1.5 gives trunc(49.5) + 1 = 50. The extra pixel holds the
// sub-pixel shift.
int32_t TZoomWidget::GetWidth() { return child_ ? Trunc(child_->GetWidth() * std::fabs(zoomX_)) + 1 : 0; }
int32_t TZoomWidget::GetHeight() { return child_ ? Trunc(child_->GetHeight() * std::fabs(zoomY_)) + 1 : 0; }

void TZoomWidget::AdjustDrawOrigin(int32_t& x, int32_t& y) {
  ShiftToWholeAnchor(x, y);
  // The same truncated scaled centre that GetLeft subtracts.
  x -= Trunc(std::fabs(zoomX_) * centerX_);
  y -= Trunc(std::fabs(zoomY_) * centerY_);
}

// Undoes the scale, then moves from the child's origin to its left and top. For example, x 30 at
// zoom 2 maps to 15 plus the child's left.
void TZoomWidget::InverseTransform(int32_t& x, int32_t& y) {
  if (ZoomIsEmpty()) return;
  x = Round32(x / zoomX_);
  y = Round32(y / zoomY_);
  if (WidgetRef child = child_) {
    x += Trunc(child->GetLeft());
    y += Trunc(child->GetTop());
  }
}

void TZoomWidget::Render() {
  // An exact zoom of 1 on both axes uses the plain sub-pixel path, including its cache.
  if (zoomX_ == 1 && zoomY_ == 1) {
    TSmoothMoveWidget::Render();
    return;
  }
  WidgetRef child = child_;
  SurfaceRef buffer = buffer_;
  if (!child || !buffer || ZoomIsEmpty()) return;
  // The fraction of the scaled centre that GetLeft truncated away, less the sub-pixel phase, in
  // the child's units. For example, zoom 2, centre 10.3 and fracX 0.25 give (0.6 - 0.25)/2 =
  // 0.175.
  const double ox = (Frac(std::fabs(zoomX_) * centerX_) - fracX_) / zoomX_;
  const double oy = (Frac(std::fabs(zoomY_) * centerY_) - fracY_) / zoomY_;
  if (SurfaceRef image = child->CreateImage()) buffer->RenderScaled(image.get(), ox, oy, zoomX_, zoomY_, smooth_);
}

// ---------------------------------------------------------------------------------------------

const TPropertyTable& TRotateWidget::GetPropertyTable() const {
  static const TPropertyTable table(TZoomWidget::GetPropertyTable(),
                                    {
                                        Property("angle", &TRotateWidget::angle_).SetWith(&TRotateWidget::SetAngle),
                                    });
  return table;
}

void TRotateWidget::UpdateGeometry() {
  WidgetRef child = child_;
  if (!child) return;
  const int32_t w = child->GetWidth();
  const int32_t h = child->GetHeight();
  // Half the child's diagonal times the larger zoom magnitude, so a square of 2r + 1 holds every
  // angle. For example, 30 by 40 at zoom 1 gives 25 and a 51-pixel side.
  radius_ = std::sqrt(static_cast<double>(w) * w + static_cast<double>(h) * h) *
            std::max(std::fabs(zoomX_), std::fabs(zoomY_)) / 2;
  const int32_t halfW = w / 2;  // whole pixels, as the buffer's middle
  const int32_t halfH = h / 2;
  // The zoomed offset of the centre from the child's middle, turned by -angle, places the buffer
  // so the centre stays fixed while turning.
  pivotX_ = zoomX_ * (centerX_ - halfW);
  pivotY_ = zoomY_ * (centerY_ - halfH);
  Turn(pivotX_, pivotY_, -angle_);
}

void TRotateWidget::SetAngle(double angle) {
  // A non-finite angle is ignored.
  if (angle == angle_ || !std::isfinite(angle)) return;
  angle_ = angle;
  geometryChanged_ = true;
  needToRepaint_ = true;
  UpdateGeometry();
}

void TRotateWidget::SetCenterX(double center) {
  // The check spares an UpdateGeometry when nothing changed.
  if (center == centerX_) return;
  TZoomWidget::SetCenterX(center);
  UpdateGeometry();
}

void TRotateWidget::SetCenterY(double center) {
  if (center == centerY_) return;
  TZoomWidget::SetCenterY(center);
  UpdateGeometry();
}

void TRotateWidget::Repaint() {
  TZoomWidget::Repaint();
  // The child's size may have changed, and the radius and pivot depend on it.
  UpdateGeometry();
}

double TRotateWidget::GetLeft() {
  if (!child_) return anchorLeft_;
  // The buffer's middle sits at the whole anchor less the pivot; the truncated radius reaches back
  // to its corner.
  return WholeLeft() - std::trunc(radius_) - std::trunc(pivotX_);
}

double TRotateWidget::GetTop() {
  if (!child_) return anchorTop_;
  return WholeTop() - std::trunc(radius_) - std::trunc(pivotY_);
}

int32_t TRotateWidget::GetWidth() { return child_ ? Trunc(2 * radius_) + 1 : 0; }
int32_t TRotateWidget::GetHeight() { return child_ ? Trunc(2 * radius_) + 1 : 0; }

void TRotateWidget::AdjustDrawOrigin(int32_t& x, int32_t& y) {
  ShiftToWholeAnchor(x, y);
  // The same offsets that GetLeft and GetTop subtract, so drawing and hit tests agree.
  x -= Trunc(radius_) + Trunc(pivotX_);
  y -= Trunc(radius_) + Trunc(pivotY_);
}

// Runs Render backwards: from the buffer's middle, turn by +angle, undo the zoom, then move from
// the child's middle to its corner.
void TRotateWidget::InverseTransform(int32_t& x, int32_t& y) {
  double dx = x - Trunc(radius_);
  double dy = y - Trunc(radius_);
  Turn(dx, dy, angle_);
  x = Trunc(dx);
  y = Trunc(dy);
  TZoomWidget::InverseTransform(x, y);
  if (WidgetRef child = child_) {
    x += child->GetWidth() / 2;
    y += child->GetHeight() / 2;
  }
}

void TRotateWidget::Render() {
  WidgetRef child = child_;
  SurfaceRef buffer = buffer_;
  if (!child || !buffer || ZoomIsEmpty()) return;
  SurfaceRef image = child->CreateImage();
  if (!image) return;
  const int32_t r = Trunc(radius_);
  const int32_t w = child->GetWidth();
  const int32_t h = child->GetHeight();
  const int32_t halfW = w / 2;  // whole pixels
  const int32_t halfH = h / 2;
  // Only 0 and 360 count as unturned; other multiples such as 720 or -360 take the turned path.
  if (angle_ != 0 && angle_ != 360) {
    double fx = Frac(pivotX_);
    double fy = Frac(pivotY_);
    Turn(fx, fy, angle_);
    // The pivot's fraction is turned like the picture, and the sub-pixel phase is taken off in the
    // child's units.
    const double ox = (halfW - r) + (fx - fracX_) / zoomX_;
    const double oy = (halfH - r) + (fy - fracY_) / zoomY_;
    buffer->RenderTransformed(image.get(), TPoint{r, r}, angle_, smooth_, zoomX_, zoomY_, ox, oy);
  } else if (zoomX_ != 1 || zoomY_ != 1 || fracX_ != 0 || fracY_ != 0) {
    // A negative zoom mirrors the picture, so the child's middle is measured from the other side.
    const int32_t cx = zoomX_ > 0 ? halfW : -halfW;
    const int32_t cy = zoomY_ > 0 ? halfH : -halfH;
    const double ox = cx - r / zoomX_ + (Frac(pivotX_) - fracX_) / zoomX_;
    const double oy = cy - r / zoomY_ + (Frac(pivotY_) - fracY_) / zoomY_;
    buffer->RenderScaled(image.get(), ox, oy, zoomX_, zoomY_, smooth_);
  } else {
    // No turn and no zoom: the child's middle is put at the buffer's middle plus the phase.
    buffer->DrawSubPixel(image.get(), r - halfW + fracX_, r - halfH + fracY_);
  }
}

// ---------------------------------------------------------------------------------------------

const TPropertyTable& TTimedRotateWidget::GetPropertyTable() const {
  // The three clock settings are Quiet table entries.
  static const TPropertyTable table(TRotateWidget::GetPropertyTable(),
                                    {
                                        Property("rotate", &TTimedRotateWidget::rotate_).Quiet(),
                                        Property("startangle", &TTimedRotateWidget::startAngle_).Quiet(),
                                        Property("rotationtime", &TTimedRotateWidget::rotationTime_, 1000).Quiet(),
                                    });
  return table;
}

void TTimedRotateWidget::LoadProperties(const StorageRef& storage) {
  TRotateWidget::LoadProperties(storage);
  // The angle starts at startangle, set directly; UpdateGeometry then places the buffer for it.
  angle_ = startAngle_;
  if (rotationTime_ == 0)
    LogLine("rotate_widget_timed \"" + GetName() + "\": \"rotationtime\" 0 holds the start angle.");
  UpdateGeometry();
}

void TTimedRotateWidget::DoUpdate(int32_t elapsedMs) {
  TRotateWidget::DoUpdate(elapsedMs);
  // With the clock at 0 or past it and rotate on, the angle is startangle - 360·time/rotationtime.
  // For example, time 1000 with rotationtime 4000 turns 90 degrees below the start.
  if (currentTime_ < 0 || !rotate_) return;
  if (rotationTime_ == 0) {
    // A rotationtime of 0 would divide by zero, so the start angle is held instead.
    SetAngle(startAngle_);
    return;
  }
  // 64-bit: a 32-bit product of the clock and 360 overflows after about 99 minutes.
  SetAngle(startAngle_ - static_cast<double>(int64_t{currentTime_} * 360) / rotationTime_);
}

}  // namespace kestrelle
