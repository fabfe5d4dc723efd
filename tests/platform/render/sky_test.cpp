/*
 * Checks how Sky turns an hour into a sun direction, colours and light, and how it hands these to
 * a Light. The fixture holds an engine with one Sky object. Some tests set the hour and read the
 * answer directly; those about the driven light and the running clock step the engine with
 * frame(). The colour tests use the static Sky::colorsAt and depend on no state in the fixture's
 * sky.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/light.h"
#include "platform/render/sky.h"

namespace cs {
namespace {

float luma(const Color& c) {
  // The weights sum to 1, so white gives 1, and green counts most, as it does for the eye.
  return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

class SkyTest : public ::testing::Test {
 protected:
  Sky& sky() { return *skyObject.getComponent<Sky>(); }
  Engine engine;
  // Must stay declared after engine: members are initialised in order, and this initialiser
  // already calls engine.createObject. The lambda names a reference as its return type so that the
  // engine's own object is bound, not a copy.
  GameObject& skyObject = [this]() -> GameObject& {
    GameObject& o = engine.createObject("Sky");
    o.addComponent<Sky>();
    return o;
  }();
};

TEST_F(SkyTest, HourWrapsIntoADay) {
  // Hours wrap from both sides and over several days: -1 + 24 = 23, and 48.25 - 2 * 24 = 0.25. A
  // plain fmod would leave -1 negative.
  const float cases[][2] = {
      {25.0f, 1.0f}, {-1.0f, 23.0f}, {24.0f, 0.0f}, {13.5f, 13.5f}, {48.25f, 0.25f}};
  for (const auto& c : cases) {
    sky().setHour(c[0]);
    EXPECT_NEAR(sky().hour(), c[1], 1e-4f) << c[0];
  }
}

TEST_F(SkyTest, SunClimbsToNoonAndSetsAtNight) {
  struct Row {
    float hour;
    bool night;
  };
  // Early morning and late evening are dark; the day runs from sunrise to sunset.
  const Row rows[] = {{0.0f, true},   {3.0f, true},   {8.0f, false},
                      {12.0f, false}, {16.0f, false}, {22.0f, true}};
  for (const Row& row : rows) {
    sky().setHour(row.hour);
    EXPECT_EQ(sky().isNight(), row.night) << row.hour;
    // At hour 0 the sun's own y is below -0.5, as checked further down, so the light direction
    // cannot simply be the sun's direction at night.
    EXPECT_GT(sky().lightSourceDirection().y, 0.0f)
        << "the sun or the moon always lights from above";
  }
  sky().setHour(12.0f);
  const float noon = sky().sunDirection().y;
  // The height of a unit vector is the sine of its elevation, so the sun must reach noonElevation,
  // in degrees, at hour 12.
  EXPECT_NEAR(noon, std::sin(sky().noonElevation * kDegToRad), 1e-4f);
  sky().setHour(6.0f);
  EXPECT_NEAR(sky().sunDirection().y, 0.0f, 1e-4f) << "sunrise";
  sky().setHour(0.0f);
  EXPECT_LT(sky().sunDirection().y, -0.5f) << "deep below at midnight";
}

TEST_F(SkyTest, SunRisesOnOneSideAndSetsOnTheOther) {
  sky().setHour(6.5f);
  const Vec3 morning = sky().sunDirection();
  sky().setHour(17.5f);
  const Vec3 evening = sky().sunDirection();
  // With the height dropped, a negative dot product means that the two ground directions are more
  // than 90 degrees apart.
  EXPECT_LT(glm::dot(Vec3(morning.x, 0, morning.z), Vec3(evening.x, 0, evening.z)), 0.0f);
}

TEST_F(SkyTest, DayIsBrightAndBlueNightIsDark) {
  const SkyColors day = Sky::colorsAt(12.0f), night = Sky::colorsAt(0.0f),
                  dusk = Sky::colorsAt(18.3f);
  EXPECT_GT(day.zenith.b, day.zenith.r + 0.4f);
  EXPECT_GT(luma(day.horizon), luma(day.zenith)) << "haze at the horizon";
  EXPECT_LT(luma(night.zenith), luma(day.zenith) * 0.2f);
  EXPECT_GT(day.lightIntensity, night.lightIntensity * 4.0f);
  EXPECT_GT(dusk.horizon.r, dusk.horizon.b) << "a warm sunset";
}

TEST_F(SkyTest, ColoursChangeSmoothlyOverTheDay) {
  SkyColors last = Sky::colorsAt(0.0f);
  for (float h = 0.1f; h <= 24.0f; h += 0.1f) {
    const SkyColors now = Sky::colorsAt(h);
    // Neighbouring samples are six minutes apart. A brightness change of 0.3 must therefore spread
    // over more than six steps, and a sudden jump between two colours fails.
    EXPECT_LT(std::abs(luma(now.zenith) - luma(last.zenith)), 0.05f) << h;
    EXPECT_LT(std::abs(now.lightIntensity - last.lightIntensity), 0.2f) << h;
    last = now;
  }
}

TEST_F(SkyTest, DrivesItsSunLightEveryFrame) {
  GameObject& sunObject = engine.createObject("Sun");
  auto& sun = sunObject.addComponent<Light>();
  sky().sun = &sun;
  sky().setHour(15.0f);
  engine.frame(1.0f / 60.0f);
  EXPECT_EQ(sun.type, LightType::Directional);
  // A light's direction is the way it shines, while the sky gives the way towards the source,
  // hence the minus. For unit vectors a dot product of 1 means the same direction.
  const Vec3 toLight = -sun.direction();
  const Vec3 expected = sky().lightSourceDirection();
  EXPECT_NEAR(glm::dot(toLight, expected), 1.0f, 1e-4f);
  EXPECT_EQ(sun.color, sky().colors().light);
  EXPECT_FLOAT_EQ(sun.intensity, sky().colors().lightIntensity);

  sky().setHour(1.0f);
  engine.frame(1.0f / 60.0f);
  EXPECT_LT(sun.intensity, 0.5f) << "moonlight";
  EXPECT_LT(sun.direction().y, 0.0f) << "still shining down";
}

TEST_F(SkyTest, TimeOfDayRunsWithGameTime) {
  sky().setHour(10.0f);
  sky().hoursPerSecond = 0.5f;
  // Sixty frames of 1/60 s make one second, which at 0.5 hours per second moves 10.0 to 10.5.
  for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60.0f);
  EXPECT_NEAR(sky().hour(), 10.5f, 1e-3f);
  // Frames still run at time scale 0, but game time stands still, so a clock fed by real time
  // would fail here.
  engine.time().setTimeScale(0.0f);
  for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60.0f);
  EXPECT_NEAR(sky().hour(), 10.5f, 1e-3f) << "paused";
}

TEST_F(SkyTest, FogFollowsTheHorizonUnlessTold) {
  sky().setHour(18.3f);
  EXPECT_EQ(sky().currentFogColor(), sky().colors().horizon);
  sky().fogFollowsSky = false;
  sky().fogColor = {0.1f, 0.2f, 0.3f, 1.0f};
  EXPECT_EQ(sky().currentFogColor(), Color(0.1f, 0.2f, 0.3f, 1.0f));
}

}  // namespace
}  // namespace cs
