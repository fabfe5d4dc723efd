#pragma once

#include <memory>

#include "platform/core/image.h"
#include "platform/ui/widget.h"

namespace cs {

/// A pressable rounded shape (or image) that calls `onClick` when a press is released over it.
/// Its colour is the normal look; while held it shows the pressed look and while not interactable
/// the disabled look, with its children (the caption) dimmed. A disabled button still catches the
/// pointer, so nothing behind it is pressed, but it ignores presses and clicks. Takes part in
/// keyboard and gamepad focus, where `submit` clicks it.
class Button : public Widget {
 public:
  struct Style {
    float cornerRadius = 11.0f;  ///< design pixels (when no image is given)
    Color pressedColor{0.80f, 0.27f, 0.02f, 1.0f};
    Color disabledColor{0.27f, 0.29f, 0.33f, 0.9f};
    /// Optional images per state; a missing pressed or disabled image falls back to the normal one
    /// (tinted by that state's colour).
    std::shared_ptr<const Image> normalImage;
    std::shared_ptr<const Image> pressedImage;
    std::shared_ptr<const Image> disabledImage;
    bool shadow = true;
    float sheen = 0.08f;
    float disabledChildAlpha = 0.5f;  ///< alpha factor of the caption while disabled
    Color focusColor{1.0f, 1.0f, 1.0f, 0.95f};
  };

  Button() { setRaycastTarget(true); }
  Style& style() { return m_style; }
  const Style& style() const { return m_style; }
  void setStyle(const Style& style) { m_style = style; }

  /// True while a pointer holds it down.
  bool isPressed() const { return held(); }

 protected:
  void draw(UiDrawContext& ctx) override;
  bool handlesPress() const override { return true; }
  bool focusable() const override { return true; }
  float childAlphaFactor() const override {
    return interactable() ? 1.0f : m_style.disabledChildAlpha;
  }

 private:
  Style m_style;
};

}  // namespace cs
