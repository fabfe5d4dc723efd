/*
 * Derives one uniform scale from the window size, and builds both the canvas rectangle and the
 * canvas-to-window transform from it, so the rectangle's corners land on the window's corners.
 */
#include "platform/ui/ui_canvas.h"

#include <algorithm>
#include <cmath>

namespace cs {

float UiCanvas::scaleFor(Vec2 windowSize) const {
  const float sx = windowSize.x / std::max(m_designSize.x, 1.0f);
  const float sy = windowSize.y / std::max(m_designSize.y, 1.0f);
  // A zero-sized window would otherwise reach log(0) below, or a division by zero in rectFor.
  if (sx <= 0.0f || sy <= 0.0f) return 1.0f;
  if (m_scaleMode == UiScaleMode::Expand) return std::min(sx, sy);
  const float t = std::clamp(m_match, 0.0f, 1.0f);
  // Averaging logarithms keeps opposite ratios balanced: 2 and 0.5 at t = 0.5 give 1, not 1.25.
  return std::exp(std::log(sx) * (1.0f - t) + std::log(sy) * t);
}

UiRect UiCanvas::rectFor(Vec2 windowSize) const {
  const Vec2 half = windowSize / (2.0f * scaleFor(windowSize));
  return {-half, half};
}

UiAffine UiCanvas::toWindowFor(Vec2 windowSize) const {
  const float s = scaleFor(windowSize);
  return {{s, 0.0f}, {0.0f, -s}, windowSize * 0.5f};
}

}  // namespace cs
