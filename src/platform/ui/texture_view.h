#pragma once

#include <memory>

#include "platform/core/image.h"
#include "platform/ui/widget.h"

namespace cs {

/// Shows a whole picture: a loaded texture, a map card's image, or a frame the renderer read back
/// (the frozen frame behind a full-screen panel). Does not block the pointer by default.
class TextureView : public Widget {
 public:
  enum class Fit {
    Stretch,  ///< fill the rectangle, distorting if the shapes differ
    Contain,  ///< all of the picture, centred, with empty bands
    Cover,    ///< fill the rectangle, cropping the picture's overflow
  };

  const std::shared_ptr<const Image>& texture() const { return m_texture; }
  void setTexture(std::shared_ptr<const Image> texture) { m_texture = std::move(texture); }
  Fit fit() const { return m_fit; }
  void setFit(Fit fit) { m_fit = fit; }
  /// Show the picture upside down (render targets come bottom row first).
  bool flipVertical() const { return m_flipVertical; }
  void setFlipVertical(bool flip) { m_flipVertical = flip; }
  /// Show the picture left for right (a mirror's view).
  bool flipHorizontal() const { return m_flipHorizontal; }
  void setFlipHorizontal(bool flip) { m_flipHorizontal = flip; }

 protected:
  void draw(UiDrawContext& ctx) override;

 private:
  std::shared_ptr<const Image> m_texture;
  Fit m_fit = Fit::Stretch;
  bool m_flipVertical = false;
  bool m_flipHorizontal = false;
};

}  // namespace cs
