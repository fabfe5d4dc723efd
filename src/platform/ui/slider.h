#pragma once

#include <functional>

#include "platform/ui/widget.h"

namespace cs {

/// A value between `minValue` and `maxValue` (0..1 by default) set by pressing or dragging along
/// a track: left to right, or bottom to top when vertical. Keyboard and gamepad move it in tenths
/// of its range (one step for whole numbers) while it has focus.
class Slider : public Widget {
 public:
  struct Style {
    Color trackColor{1.0f, 1.0f, 1.0f, 0.13f};
    Color fillColor{1.0f, 0.40f, 0.08f, 1.0f};
    Color handleColor{0.97f, 0.98f, 1.0f, 1.0f};
    float trackThickness = 8.0f;  ///< design pixels
    float handleRadius = 13.0f;   ///< design pixels; also the ends' inset of the track
    Color focusColor{1.0f, 1.0f, 1.0f, 0.95f};
  };

  Slider() { setRaycastTarget(true); }

  float value() const { return m_value; }
  /// Clamps (and rounds, for whole numbers) and calls `onValueChanged` when the value changes.
  void setValue(float value);
  /// The same without calling `onValueChanged` (showing a saved setting).
  void setValueWithoutNotify(float value);
  float minValue() const { return m_min; }
  float maxValue() const { return m_max; }
  /// Sets the range (max above min) and clamps the value into it, without notifying.
  void setRange(float minValue, float maxValue);
  bool wholeNumbers() const { return m_wholeNumbers; }
  void setWholeNumbers(bool whole);
  bool vertical() const { return m_vertical; }
  void setVertical(bool vertical) { m_vertical = vertical; }
  /// The value as a fraction of the range, 0..1.
  float normalizedValue() const;
  void setNormalizedValue(float t) { setValue(m_min + (m_max - m_min) * t); }

  Style& style() { return m_style; }
  const Style& style() const { return m_style; }

  std::function<void(float)> onValueChanged;

 protected:
  void draw(UiDrawContext& ctx) override;
  bool hitTest(Vec2 localPoint) const override;
  bool handlesPress() const override { return true; }
  bool handlesDrag() const override { return true; }
  bool focusable() const override { return true; }
  bool navigate(UiDirection direction) override;
  void pressed(const UiPointerEvent& e) override { followPointer(e); }
  void dragged(const UiPointerEvent& e) override { followPointer(e); }

 private:
  float clampValue(float v) const;
  void followPointer(const UiPointerEvent& e);
  /// The track's two ends in the widget's space.
  void trackEnds(Vec2& start, Vec2& end) const;

  float m_value = 0.0f;
  float m_min = 0.0f;
  float m_max = 1.0f;
  bool m_wholeNumbers = false;
  bool m_vertical = false;
  Style m_style;
};

}  // namespace cs
