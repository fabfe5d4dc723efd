#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace cs {

class Camera;
class GameObject;
class Material;

/// A camera drawing a small picture (the minimap, the rear-view mirror) that follows a mount:
/// while it is on, the picture's frame material shows `onColor`, while it is off `offColor`.
/// `GpsCam` and `MirrorCam` are the two kinds.
class PictureCam : public Component {
 public:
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
};

/// The minimap: a camera high over the player's car looking down.
class GpsCam : public PictureCam {};

/// The rear-view mirror: a camera at the mirror looking back.
class MirrorCam : public PictureCam {};

}  // namespace cs
