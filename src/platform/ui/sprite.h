#pragma once

#include <memory>

#include "platform/core/image.h"
#include "platform/ui/widget.h"

namespace cs {

/// An image (tinted by the widget's colour) or, without one, a solid rounded rectangle. Blocks the
/// pointer. The image is shared: the sprite keeps it alive while it shows it.
class Sprite : public Widget {
 public:
  Sprite() { setRaycastTarget(true); }

  const std::shared_ptr<const Image>& image() const { return m_image; }
  void setImage(std::shared_ptr<const Image> image) { m_image = std::move(image); }
  /// Part of the image shown, in texture coordinates (min = top left); the whole image by default.
  const UiRect& uvRect() const { return m_uvRect; }
  void setUvRect(const UiRect& uv) { m_uvRect = uv; }
  /// Corner radius of the solid shape drawn when there is no image, design pixels.
  float cornerRadius() const { return m_cornerRadius; }
  void setCornerRadius(float radius) { m_cornerRadius = radius; }
  /// Fit the image inside the rectangle keeping its proportions (centred) instead of stretching.
  bool preserveAspect() const { return m_preserveAspect; }
  void setPreserveAspect(bool preserve) { m_preserveAspect = preserve; }

 protected:
  void draw(UiDrawContext& ctx) override;
  /// The rectangle the image covers: the widget's, or the proportional fit inside it.
  UiRect contentRect() const;

 private:
  std::shared_ptr<const Image> m_image;
  UiRect m_uvRect{{0.0f, 0.0f}, {1.0f, 1.0f}};
  float m_cornerRadius = 0.0f;
  bool m_preserveAspect = false;
};

}  // namespace cs
