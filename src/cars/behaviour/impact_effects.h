#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class AudioClip;
class AudioSource;
class CarBehaviour;
class ParticleSystem;
class VehicleController;
struct VehicleImpact;

/// What a player sees and hears when the car hits something or lands: on the car's object
/// beside its `VehicleController` and `CarBehaviour`. A crash plays the impact clip louder and
/// deeper the harder it was, throws sparks from the contact point and shakes the chase camera;
/// a landing plays a dull thump and drops the camera a little, both by the time in the air.
class ImpactEffects : public Component {
 public:
  /// Closing speeds (m/s) of the lightest crash that shows and of one at full strength.
  static constexpr float kLightImpact = 3.0f;
  static constexpr float kFullImpact = 15.0f;
  /// Seconds in the air from which a landing thumps, and of one at full strength.
  static constexpr float kShortFlight = 0.25f;
  static constexpr float kLongFlight = 1.5f;

  /// 0..1 strength of a crash at this closing speed.
  static float impactStrength(float closingSpeed);
  /// 0..1 strength of a landing after this many seconds in the air (0: no landing to show).
  static float landingStrength(float airSeconds);

  /// Strength of the last crash and landing shown, and how many of each (for tests and HUDs).
  float lastImpactStrength() const { return m_lastImpact; }
  float lastLandingStrength() const { return m_lastLanding; }
  int impactsShown() const { return m_impacts; }
  int landingsShown() const { return m_landings; }
  ParticleSystem* sparks() const { return m_sparks.get(); }

  void start() override;
  void onDestroy() override;

 private:
  void showImpact(const VehicleImpact& hit);
  void showLanding(float airSeconds);

  Ref<VehicleController> m_car;
  Ref<CarBehaviour> m_behaviour;
  Ref<AudioSource> m_sound;
  Ref<ParticleSystem> m_sparks;
  std::shared_ptr<const AudioClip> m_clip;
  uint32_t m_impactConnection = 0, m_landingConnection = 0;
  float m_lastImpact = 0.0f, m_lastLanding = 0.0f;
  int m_impacts = 0, m_landings = 0;
};

}  // namespace cs
