#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace cs {

class Camera;
class GameObject;

/// The driving camera. Third person, it trails the car at `distance` behind and `height`
/// above, swinging round behind it at `rotationDamping` and following its height at
/// `heightDamping`, with a field of view that widens from `minFOV` to `maxFOV` with speed. First
/// person, it sits on a mount of the car (the hood or the cockpit: child objects of the car
/// named `kHoodMountName` / `kCockpitMountName`, or any object given). It writes its own object's
/// transform and the field of view of the `Camera` on its object (or below it) in `lateUpdate`,
/// from the car's interpolated pose, so it never jitters against the car it films.
class ChaseCamera : public Component {
 public:
  enum class View { ThirdPerson, Hood, Cockpit, Mount };
  static constexpr const char* kHoodMountName = "HoodCameraMount";
  static constexpr const char* kCockpitMountName = "CockpitCameraMount";

  Ref<GameObject> target;  ///< the car

  // Third person.
  float distance = 6.0f;         ///< m behind the car
  float height = 2.0f;           ///< m above the car's origin
  float lookAtHeight = 1.0f;     ///< m above the car's origin that the camera looks at
  float heightDamping = 10.0f;   ///< 1/s: how fast the camera's height follows the car
  float rotationDamping = 3.0f;  ///< 1/s: how fast it swings round behind the car
  float minFOV = 55.0f;          ///< degrees of vertical field of view standing still
  float maxFOV = 70.0f;          ///< degrees at `maxFOVSpeed` and above
  float maxFOVSpeed = 160.0f;    ///< km/h
  float fovDamping = 3.0f;       ///< 1/s: how fast the field of view follows the speed

  // Shake.
  /// Camera-local metres of a continuous shake (a drift's rumble); zero switches it off.
  Vec3 shakeStrength{0.0f};
  float shakeFrequency = 18.0f;  ///< Hz of the shake's fastest wobble
  /// A one-off shake that fades out over `seconds` (a crash, a landing).
  void shake(const Vec3& strength, float seconds);
  /// Stops every shake, continuous and one-off.
  void stopShake();

  // First person.
  Ref<GameObject> hoodMount;     ///< found by name below the target when not set
  Ref<GameObject> cockpitMount;  ///< found by name below the target when not set
  Vec3 mountOffset{0.0f};        ///< camera position in the mount's own axes, metres
  float firstPersonFOV = 60.0f;  ///< degrees

  View view() const { return m_view; }
  /// Switches the view; a first-person view without its mount stays in third person.
  void setView(View view);
  /// Any object as a first-person mount, with the camera at `offset` in its axes.
  void useMount(GameObject& mount, const Vec3& offset);
  /// Third person, hood, cockpit, and round again (views without a mount are skipped).
  void switchView();
  /// Jumps to the wanted pose at once, e.g. after the car was reset.
  void snap() { m_snap = true; }
  float currentFOV() const { return m_fov; }

  void start() override;
  void lateUpdate() override;

 private:
  void findMounts();
  GameObject* mountFor(View view) const;
  Vec3 shakeOffset(float dt);

  View m_view = View::ThirdPerson;
  Ref<GameObject> m_mount;  ///< the mount of `View::Mount`
  Ref<Camera> m_camera;
  bool m_snap = true;
  float m_yaw = 0.0f;  ///< radians
  float m_height = 0.0f;
  float m_fov = 55.0f;
  Vec3 m_oneOff{0.0f};
  float m_oneOffTime = 0.0f, m_oneOffDuration = 0.0f;
};

}  // namespace cs
