// The race cameras' rules: the cockpit's view cap, the dolly's stop, the aerial angle, the
// orbit's clamp and the free camera's speeds.

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "racing/ariel_cam.h"
#include "racing/camera_flyby.h"
#include "racing/cfm_mouse_orbit.h"
#include "racing/driver_cam.h"
#include "racing/starting_grid_dolly_cam.h"

namespace cs {
namespace {

TEST(DriverCam, FieldOfViewWidensWithSpeedUpToFifty) {
  struct Case {
    float defaultFov, speed, expected;
  };
  const Case cases[] = {{40, 0, 40}, {40, 5, 45}, {40, 10, 50},      {40, 80, 50},
                        {50, 0, 50}, {60, 0, 50}, {30, 12.5f, 42.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.defaultFov << " at " << c.speed);
    EXPECT_FLOAT_EQ(DriverCam::fieldOfView(c.defaultFov, c.speed), c.expected);
  }
}

TEST(StartingGridDollyCam, StopsOnlyWhenItStartedTheFrameCloserThanTheStopDistance) {
  struct Case {
    float start;  ///< metres from its goal
    float speed;  ///< metres per second
    int frames;   ///< frames until it hands over (60 a second)
  };
  // Each frame it moves speed / 60; it stops on the first frame that begins under 3 m, after
  // moving on that frame too.
  const Case cases[] = {{2.0f, 4.0f, 1}, {3.0f, 60.0f, 2}, {10.0f, 60.0f, 9}, {5.0f, 120.0f, 3}};
  // Worked through for 5 m at 120 m/s: each frame covers 2 m, so frames begin at 5, 3 and 1 m.
  // Exactly 3 m is not under the limit, so the third frame is the last.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " m at " << c.speed << " m/s");
    Engine engine;
    GameObject& target = engine.createObject("Grid");
    GameObject& dollyObject = engine.createObject("Dolly");
    dollyObject.transform().setPosition({0.0f, 0.0f, -c.start});
    auto& dolly = dollyObject.addComponent<StartingGridDollyCam>();
    dolly.target = &target;
    dolly.speed = c.speed;
    int frames = 0;
    Vec3 before = dollyObject.transform().position();
    // The dolly ends the loop by making its own object inactive; the bound of 100 frames turns one
    // that never arrives into a failed count instead of a hang.
    while (dollyObject.activeSelf() && frames < 100) {
      // Taken ahead of every frame, so after the loop it holds where the last frame began.
      before = dollyObject.transform().position();
      engine.frame(1.0f / 60.0f);
      ++frames;
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_TRUE(dolly.arrived());
    EXPECT_GT(dollyObject.transform().position().z, before.z) << "it still moved on its last frame";
  }
}

TEST(ArielCam, AngleStaysWithinAFullTurn) {
  struct Case {
    float angle, step, expected;
  };
  // Steps may span several turns either way: 100 + 7300 is 7400, and taking off twenty turns
  // (7200) leaves 200. A sum of exactly 360 becomes 0.
  const Case cases[] = {{350, 20, 10},    {10, -20, 350}, {0, 360, 0},
                        {100, 7300, 200}, {5, -725, 0},   {180, 0, 180}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << " + " << c.step);
    const float a = ArielCam::advance(c.angle, c.step);
    EXPECT_NEAR(a, c.expected, 1e-3f);
    // The tolerance above would accept a slightly negative result as 0, so the range, with 360
    // itself left out, is checked separately.
    EXPECT_GE(a, 0.0f);
    EXPECT_LT(a, 360.0f);
  }
}

TEST(CFMMouseOrbit, ClampAngleWrapsOnceThenClamps) {
  struct Case {
    float angle, expected;
  };
  // Only angles beyond a full turn are wrapped: -370 becomes -10 and 380 becomes 20. -350 is left
  // as it is and clamps to -20, although the same direction written as 10 would lie inside the
  // limits.
  const Case cases[] = {{30, 30}, {-30, -20}, {100, 80}, {-370, -10}, {380, 20}, {-350, -20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    EXPECT_FLOAT_EQ(CFMMouseOrbit::ClampAngle(c.angle, -20.0f, 80.0f), c.expected);
  }
}

TEST(CameraFlyby, ShiftFliesFastEvenWithControlHeld) {
  struct Case {
    bool shift, control;
    float expected;
  };
  const Camera_Flyby fly;
  // Shift wins outright when both keys are held. Multiplying the two effects, four times and a
  // quarter, would give 100 in the last row instead of 400.
  const Case cases[] = {
      {false, false, 100}, {true, false, 400}, {false, true, 25}, {true, true, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shift " << c.shift << " control " << c.control);
    EXPECT_FLOAT_EQ(fly.moveSpeed(c.shift, c.control), c.expected);
  }
}

}  // namespace
}  // namespace cs
