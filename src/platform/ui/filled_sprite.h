#pragma once

#include "platform/ui/sprite.h"

namespace cs {

/// A sprite showing only part of itself: a bar filled from one side, or a clock sweep from
/// 12 o'clock (gauges, cooldowns, the NOS tanks).
class FilledSprite : public Sprite {
 public:
  enum class Method { Horizontal, Vertical, Radial360 };

  Method method() const { return m_method; }
  void setMethod(Method method) { m_method = method; }
  /// 0..1; values outside are clamped, so a caller may pass an unbounded ratio.
  float fillAmount() const { return m_fillAmount; }
  void setFillAmount(float amount);
  /// Horizontal: fill from the right instead of the left. Vertical: from the top instead of the
  /// bottom. Radial: sweep counter-clockwise instead of clockwise.
  bool reversed() const { return m_reversed; }
  void setReversed(bool reversed) { m_reversed = reversed; }

 protected:
  void draw(UiDrawContext& ctx) override;

 private:
  Method m_method = Method::Horizontal;
  float m_fillAmount = 1.0f;
  bool m_reversed = false;
};

}  // namespace cs
