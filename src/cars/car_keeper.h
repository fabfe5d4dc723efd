#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;

/// The parts of a car asset that the camera views, the lights and the sound need to reach.
class CarKeeper : public Component {
 public:
  Ref<GameObject> hoodCameraTransform;    ///< bonnet camera anchor
  Ref<GameObject> insideCameraTransform;  ///< cockpit camera anchor
  Ref<GameObject> wheelTransforms;        ///< parent of the wheel models (hidden in some views)
  Ref<GameObject> shadowProjector;        ///< the blob-shadow projector
  Ref<GameObject> ledProjector;           ///< the underglow projector, once made from the shadow
  float skidAudioPitch = 1.0f;            ///< skid sound pitch
  bool updateEnginePitch = false;         ///< top engine pitch follows the engine level
  std::vector<float> enginePitch;         ///< top engine-sound pitch by engine level 0..20
  Ref<GameObject> rearLensPivot;          ///< where rear flares measure camera distance from
  Ref<GameObject> headLensPivot;          ///< the same for the head-light flares
};

}  // namespace cs
