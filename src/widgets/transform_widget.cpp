/*
 * Gives transform decorators a shared flow for drawing their one child through a buffer.
 * PrepareBuffer creates the buffer from the engine, resizes it to GetRect and, while
 * needToRepaint_ is set, clears it and calls the subclass's Render. Draw and ContainsPoint both go
 * through PrepareBuffer, then place the buffer with AdjustDrawOrigin. ScreenToClient undoes that
 * shift and then InverseTransform. needToRepaint_ is set by Repaint, InvalidateRect,
 * SetNeedToRepaint, new buffers and size changes, and it is cleared just before Render.
 */
#include "widgets/transform_widget.h"

#include "data/numbers.h"

namespace kestrelle {

// need_to_repaint is never stored and goes through SetNeedToRepaint. blendingmode is saved only
// when it differs from normal, and goes through SetBlendingMode so a change invalidates.
const TPropertyTable& TTransformWidget::GetPropertyTable() const {
  static const TPropertyTable table(
      TDecorateWidget::GetPropertyTable(),
      {
          Property("need_to_repaint", &TTransformWidget::needToRepaint_)
              .NotStored()
              .SetWith(&TTransformWidget::SetNeedToRepaint),
          Property("blendingmode", &TTransformWidget::blendingMode_, int32_t{kBlendNormal})
              .AsEnum(kBlendingModeWords)
              .SavedIfNotDefault()
              .SetWith(&TTransformWidget::SetBlendingMode),
      });
  return table;
}

void TTransformWidget::Initialize() {
  TDecorateWidget::Initialize();
  // Without a buffer, the next PrepareBuffer creates one and renders into it.
  buffer_ = nullptr;
  needToRepaint_ = false;
}

void TTransformWidget::Repaint() {
  // Marks the widget changed, its geometry changed and its buffer stale all at once.
  SetChanged(true);
  geometryChanged_ = true;
  needToRepaint_ = true;
}

void TTransformWidget::SetNeedToRepaint(bool flag) {
  needToRepaint_ = flag;
  // Only true invalidates; false just clears the flag.
  if (flag) SetChanged(true);
}

void TTransformWidget::SetBlendingMode(int32_t mode) {
  if (mode == blendingMode_) return;
  blendingMode_ = mode;
  SetChanged(true);
}

SurfaceRef TTransformWidget::NewSurface(int32_t width, int32_t height) {
  EngineRef engine = OwnerEngine();
  // With no engine or no surface the result is null. PrepareBuffer then leaves buffer_ null, so
  // Draw draws nothing and ContainsPoint answers false.
  SurfaceRef surface = engine ? engine->CreateSurface() : nullptr;
  if (!surface) return nullptr;
  // The kept alpha is what ContainsPoint reads as the hit mask.
  surface->SetKeepAlpha(true);
  surface->SetSize(width, height);
  return surface;
}

void TTransformWidget::PrepareBuffer() {
  const TRect r = GetRect();
  // The size is the subclass's GetRect, so it follows zoom and rotation.
  const auto width = static_cast<int32_t>(r.Width());
  const auto height = static_cast<int32_t>(r.Height());
  if (!buffer_) {
    buffer_ = NewSurface(width, height);
    if (!buffer_) return;
    needToRepaint_ = true;
  }
  if (buffer_->GetWidth() != width || buffer_->GetHeight() != height) {
    buffer_->SetSize(width, height);
    needToRepaint_ = true;  // the content went with the old size
  }
  if (needToRepaint_) {
    buffer_->Clear();
    // Cleared first: a child that invalidates itself while being drawn asks for the next frame.
    needToRepaint_ = false;
    Render();
  }
}

TPoint TTransformWidget::DrawOriginShift() {
  int32_t x = 0;
  int32_t y = 0;
  AdjustDrawOrigin(x, y);
  return TPoint{x, y};
}

TPoint TTransformWidget::ChildAnchorOffset() {
  // A local reference holds the child for the calls below.
  WidgetRef child = child_;
  if (!child) return TPoint{0, 0};
  const TRect r = child->GetRect();
  // For example, an anchor of 10 with a rect starting at 4 gives an offset of 6.
  return TPoint{Round32(child->GetAnchorLeft() - r.left), Round32(child->GetAnchorTop() - r.top)};
}

void TTransformWidget::Draw(const SurfaceRef& surface, int32_t x, int32_t y) {
  if (!child_ || !surface) return;
  PrepareBuffer();
  SurfaceRef buffer = buffer_;
  if (!buffer) return;
  // The subclass moves the origin, for example to the whole anchor or around a zoom centre.
  AdjustDrawOrigin(x, y);
  surface->Draw(buffer.get(), buffer->GetRect(), static_cast<uint8_t>(blendingMode_),
                static_cast<uint8_t>(transparentLevel_), TRect{x, y, x + buffer->GetWidth(), y + buffer->GetHeight()});
}

bool TTransformWidget::ContainsPoint(const TPoint& point, bool ignoreVisibility) {
  if (!TDecorateWidget::ContainsPoint(point, ignoreVisibility)) return false;
  PrepareBuffer();
  SurfaceRef buffer = buffer_;
  if (!buffer) return false;
  const TPoint shift = DrawOriginShift();
  // The point is taken into buffer space. For example, x 105 with anchor 100 and shift -3 gives bx
  // 8. The 64-bit sum cannot overflow.
  const int64_t bx = int64_t{point.x} - Round32(GetAnchorLeft()) - shift.x;
  const int64_t by = int64_t{point.y} - Round32(GetAnchorTop()) - shift.y;
  // The rectangle test includes the right and bottom edges, one past the buffer.
  if (bx < 0 || by < 0 || bx >= buffer->GetWidth() || by >= buffer->GetHeight()) return false;
  // Only a pixel with a non-zero alpha byte counts as a hit.
  return (buffer->GetPixelFast(static_cast<int32_t>(bx), static_cast<int32_t>(by)) >> 24) != 0;
}

bool TTransformWidget::UpdateDirtyRects(bool forceOld, bool forceNew) {
  if (WidgetRef child = child_) {
    // The child settles its own dirty state first. If it reported a change, the buffer goes stale
    // and this widget reports its own rectangle instead.
    child->UpdateDirtyRects(false, false);
    if (child->GetReported()) Repaint();
  }
  return VisualDirtyStep(forceOld, forceNew);
}

TPoint TTransformWidget::ScreenToClient(const TPoint& point) {
  // The base mapping comes first, then the draw-origin shift is taken off, then the subclass
  // undoes its transform.
  const TPoint p = TDecorateWidget::ScreenToClient(point);
  const TPoint shift = DrawOriginShift();
  int32_t x = p.x - shift.x;
  int32_t y = p.y - shift.y;
  InverseTransform(x, y);
  return TPoint{x, y};
}

// The rectangle is ignored: any change in the child re-renders the whole buffer.
void TTransformWidget::InvalidateRect(const TRect& rect) { needToRepaint_ = true; }

}  // namespace kestrelle
