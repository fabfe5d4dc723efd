#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace cs {

class Camera;
class GameObject;
struct Image;
class Material;
class RenderTarget;

/// A camera drawing a small picture (the minimap, the rear-view mirror) that follows a mount:
/// while it is on, the picture's frame material shows `onColor`, while it is off `offColor`.
/// The picture is drawn into a render target of its own, at its own size and rate, which the
/// race screen shows as an image. `GpsCam` and `MirrorCam` are the two kinds.
class PictureCam : public Component {
 public:
  PictureCam();
  ~PictureCam() override;

  /// Points `view` (this object's camera) into a new `width` × `height` target drawn on every
  /// `interval`-th frame (those whose number modulo `interval` is `phase`).
  void makeTarget(Camera& view, int width, int height, int interval, int phase);
  /// The target's picture for the screen; null before `makeTarget`.
  std::shared_ptr<const Image> picture() const;

  std::shared_ptr<Material> pictureMaterial;
  Color offColor{0.0f, 0.0f, 0.0f, 1.0f};
  Color onColor{0.5f, 0.5f, 0.5f, 1.0f};
  Ref<GameObject> mount;  ///< whose position and rotation it copies each frame

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;

 protected:
  Ref<Camera> camera;

 private:
  std::unique_ptr<RenderTarget> m_target;
};

/// The minimap: a camera high over the player's car looking down.
class GpsCam : public PictureCam {};

/// The rear-view mirror: a camera at the mirror looking back.
class MirrorCam : public PictureCam {};

}  // namespace cs
