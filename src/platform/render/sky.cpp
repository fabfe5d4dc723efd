#include "platform/render/sky.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/light.h"

namespace cs {

namespace {

struct SkyKey {
  float hour;
  SkyColors colors;
};

// Looks at chosen hours; between them the colours blend with a smooth step. Night keeps a deep
// blue rather than black so that the world stays readable in the dark.
constexpr SkyColors kNight{{0.015f, 0.025f, 0.07f, 1},
                           {0.06f, 0.08f, 0.15f, 1},
                           {0.03f, 0.035f, 0.045f, 1},
                           {0.55f, 0.65f, 0.95f, 1},
                           0.35f};
constexpr SkyColors kDawn{{0.20f, 0.30f, 0.55f, 1},
                          {0.96f, 0.60f, 0.38f, 1},
                          {0.24f, 0.20f, 0.18f, 1},
                          {1.0f, 0.66f, 0.42f, 1},
                          1.3f};
constexpr SkyColors kDay{{0.18f, 0.42f, 0.86f, 1},
                         {0.70f, 0.82f, 0.96f, 1},
                         {0.36f, 0.34f, 0.30f, 1},
                         {1.0f, 0.96f, 0.88f, 1},
                         2.6f};
constexpr SkyColors kDusk{{0.22f, 0.25f, 0.50f, 1},
                          {0.98f, 0.52f, 0.28f, 1},
                          {0.24f, 0.19f, 0.17f, 1},
                          {1.0f, 0.56f, 0.32f, 1},
                          1.2f};
constexpr SkyColors kLateDusk{{0.05f, 0.06f, 0.16f, 1},
                              {0.26f, 0.17f, 0.24f, 1},
                              {0.05f, 0.05f, 0.06f, 1},
                              {0.6f, 0.6f, 0.9f, 1},
                              0.3f};

constexpr std::array<SkyKey, 8> kKeys{{
    {0.0f, kNight},
    {5.0f, kNight},
    {6.3f, kDawn},
    {8.5f, kDay},
    {16.5f, kDay},
    {18.3f, kDusk},
    {19.6f, kLateDusk},
    {21.0f, kNight},
}};

SkyColors blend(const SkyColors& a, const SkyColors& b, float t) {
  return {lerp(a.zenith, b.zenith, t), lerp(a.horizon, b.horizon, t), lerp(a.ground, b.ground, t),
          lerp(a.light, b.light, t), a.lightIntensity + (b.lightIntensity - a.lightIntensity) * t};
}

float wrapHour(float hour) {
  hour = std::fmod(hour, 24.0f);
  return hour < 0.0f ? hour + 24.0f : hour;
}

}  // namespace

void Sky::setHour(float hour) {
  m_hour = wrapHour(hour);
}

bool Sky::isNight() const {
  return sunDirection().y < -0.05f;
}

Vec3 Sky::sunDirection() const {
  // The sun climbs from the sunrise azimuth at 6:00 to its noon height and sets opposite at
  // 18:00; by night it continues below the horizon.
  const float dayPhase = (m_hour - 6.0f) / 12.0f;
  const float elevation = noonElevation * kDegToRad * std::sin(dayPhase * kPi);
  const float azimuth = (sunriseAzimuth + 180.0f * dayPhase) * kDegToRad;
  return {std::cos(elevation) * std::sin(azimuth), std::sin(elevation),
          std::cos(elevation) * std::cos(azimuth)};
}

Vec3 Sky::lightSourceDirection() const {
  const Vec3 s = sunDirection();
  if (s.y > -0.05f) return s.y < 0.05f ? glm::normalize(Vec3(s.x, 0.05f, s.z)) : s;
  // The moon stands opposite the sun, so it is up whenever the sun is down.
  return -s;
}

SkyColors Sky::colorsAt(float hour) {
  hour = wrapHour(hour);
  for (std::size_t i = 0; i + 1 < kKeys.size(); ++i) {
    if (hour < kKeys[i + 1].hour) {
      const float t = (hour - kKeys[i].hour) / (kKeys[i + 1].hour - kKeys[i].hour);
      return blend(kKeys[i].colors, kKeys[i + 1].colors, t * t * (3.0f - 2.0f * t));
    }
  }
  return kKeys.back().colors;
}

Color Sky::currentFogColor() const {
  return fogFollowsSky ? colors().horizon : fogColor;
}

void Sky::update() {
  if (hoursPerSecond != 0.0f) setHour(m_hour + hoursPerSecond * engine().time().delta());
  driveSun();
}

void Sky::driveSun() {
  Light* light = sun.get();
  if (!light) return;
  const SkyColors c = colors();
  light->type = LightType::Directional;
  light->color = c.light;
  light->intensity = c.lightIntensity;
  // The light travels from the source towards the scene.
  const Vec3 travel = -lightSourceDirection();
  light->transform().setRotation(
      glm::quatLookAt(-travel, std::abs(travel.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0)));
}

}  // namespace cs
