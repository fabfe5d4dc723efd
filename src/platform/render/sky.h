#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace cs {

class Light;

/// The sky's colours at one hour (sRGB), and the light the sun (or the moon) gives.
struct SkyColors {
  Color zenith;
  Color horizon;
  Color ground;  ///< the lower half of the dome, and light bounced from the ground
  Color light;   ///< sun by day, moon by night
  float lightIntensity = 1.0f;
};

/// The time-of-day sky: gradient colours and the sun's path follow the hour (0..24), fog and a
/// far clip for the scene's cameras. The renderer draws the first active one behind everything.
/// When `sun` is set, the sky aims that directional light at the sun by day and the moon by
/// night and gives it the matching colour and intensity each frame.
class Sky : public Component {
 public:
  /// Wraps into [0, 24).
  void setHour(float hour);
  float hour() const { return m_hour; }
  /// Hours of sky time per second of game time; 0 keeps the hour.
  float hoursPerSecond = 0.0f;
  /// The sun is below the horizon (from about 19:30 to 5:30).
  bool isNight() const;

  /// Compass direction (degrees about +Y from +Z) where the sun rises; it sets opposite.
  float sunriseAzimuth = 100.0f;
  /// Highest elevation of the sun at noon, degrees.
  float noonElevation = 60.0f;
  /// Unit vector from the scene towards the sun (below the horizon at night).
  Vec3 sunDirection() const;
  /// Unit vector from the scene towards what lights it: the sun by day, the moon by night.
  Vec3 lightSourceDirection() const;

  SkyColors colors() const { return colorsAt(m_hour); }
  /// The sky at any hour, blended between the dawn, day, dusk and night looks.
  static SkyColors colorsAt(float hour);

  bool fog = true;
  bool fogFollowsSky = true;  ///< fog takes the horizon colour (so distant objects melt in)
  Color fogColor{0.7f, 0.8f, 0.9f, 1.0f};  ///< used when not following the sky
  float fogStart = 80.0f;                  ///< metres where fog begins
  float fogEnd = 600.0f;                   ///< metres where it is complete
  /// Metres; cameras draw no farther than this (0 leaves their own far clip).
  float farClip = 0.0f;
  /// The fog colour in effect.
  Color currentFogColor() const;

  Ref<Light> sun;

  void update() override;

 private:
  void driveSun();

  float m_hour = 12.0f;
};

}  // namespace cs
