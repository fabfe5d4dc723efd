// How the first car feels on the test track, one scripted drive per row: grip without the
// handbrake, recovery from a released slide, a slalom on the keyboard, a held and a linked
// handbrake drift under a simple counter-steer rule, the body's roll and pitch, a barrier hit,
// and the same drive at two frame rates. Every row reads the car through `print-car`, the way
// anyone measuring the feel from a script would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>

#include "car_script_commands.h"
#include "platform/input/input.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scene_session.h"
#include "state/the_manager.h"

namespace cs {
namespace {

/// A drive on the test track: frames of a given length, inputs by script (a virtual pad) or by
/// keys, and the car as `print-car` reports it.
class FeelDrive {
 public:
  explicit FeelDrive(float frameSeconds = 1.0f / 60.0f) : m_frame(frameSeconds) {
    EXPECT_TRUE(m_session.started()) << m_session.startError();
    EXPECT_EQ(m_session.run("scene TestTrack\nwait 0.5\n"), 0) << m_session.err();
    if (VehicleController* car = TheManager::carController.get())
      car->onImpact.connect([this](const VehicleImpact& hit) {
        // The slalom's cones may be knocked; the barriers are what counts.
        if (!hit.other || hit.other->name() != "Wall") return;
        ++impacts;
        strongestImpact = std::max(strongestImpact, hit.speed);
      });
  }

  /// The car now, read back from the printed line.
  CarReadout car() {
    const std::size_t before = m_session.out().size();
    EXPECT_EQ(m_session.run("print-car\n"), 0) << m_session.err();
    std::istringstream line(m_session.out().substr(before));
    CarReadout r;
    std::string word;
    while (line >> word) {
      const auto eq = word.find('=');
      if (eq == std::string::npos) continue;
      const std::string name = word.substr(0, eq);
      const float v = std::stof(word.substr(eq + 1));
      if (name == "x") r.x = v;
      if (name == "y") r.y = v;
      if (name == "z") r.z = v;
      if (name == "speed") r.speedKmh = v;
      if (name == "heading") r.headingDeg = v;
      if (name == "slip") r.slipDeg = v;
      if (name == "yawrate") r.yawRateDeg = v;
      if (name == "pitch") r.pitchDeg = v;
      if (name == "roll") r.rollDeg = v;
      if (name == "gear") r.gear = static_cast<int>(v);
      if (name == "rpm") r.rpm = v;
    }
    return r;
  }
  /// A pad input through the script's `input` command.
  void input(const std::string& name, float value) {
    char line[96];
    std::snprintf(line, sizeof line, "input %s %.4f\n", name.c_str(), value);
    EXPECT_EQ(m_session.run(line), 0) << m_session.err();
  }
  void key(const char* name, bool held) {
    m_session.engine().service<Input>()->injectKey(name, held);
  }
  void frame() {
    m_session.engine().frame(m_frame);
    m_time += m_frame;
  }
  /// Runs frames for `seconds`, calling `each` with the car before every frame.
  void drive(float seconds, const std::function<void(const CarReadout&)>& each = {}) {
    const int frames = static_cast<int>(std::lround(seconds / m_frame));
    for (int i = 0; i < frames; ++i) {
      if (each) each(car());
      frame();
    }
  }
  /// Full gas (by pad) until the car runs at `kmh`, then off.
  void runUpTo(float kmh, float limitSeconds = 12.0f) {
    input("gas", 1.0f);
    for (float t = 0; t < limitSeconds && car().speedKmh < kmh; t += m_frame) frame();
    input("gas", 0.0f);
  }
  /// Turns off the start towards -x at a crawl, into the open pad beside the slalom's
  /// barriers, where the fast rows have room.
  void headOut() {
    input("gas", 0.4f);
    input("steer", -1.0f);
    for (float t = 0; t < 8.0f && car().headingDeg > -88.0f; t += m_frame) frame();
    input("steer", 0.0f);
  }
  /// Holds `kmh` with a pad throttle proportional to the shortfall.
  void cruise(const CarReadout& c, float kmh) {
    input("gas", std::clamp((kmh - c.speedKmh) * 0.15f + 0.25f, 0.0f, 1.0f));
  }
  float time() const { return m_time; }

  int impacts = 0;
  float strongestImpact = 0.0f;

 private:
  SceneSession m_session;
  float m_frame;
  float m_time = 0.0f;
};

/// What a row measured, and what it must show.
struct Row {
  const char* name;
  std::function<void(FeelDrive&)> run;  ///< on a fresh drive at 60 frames a second
  std::function<void()> own = {};       ///< a row that makes its own drives
  /// Set while the car does not meet the row yet: what it measures now. The row is skipped.
  const char* pending = nullptr;
};

// Keyboard full lock at 60 km/h, power held to keep the speed: the car grips or understeers.
void fullLockTurn(FeelDrive& d) {
  d.headOut();
  d.runUpTo(60.0f);
  float worst = 0.0f;
  d.key("D", true);
  d.drive(3.0f, [&](const CarReadout& c) {
    d.cruise(c, 60.0f);
    worst = std::max(worst, std::fabs(c.slipDeg));
  });
  d.key("D", false);
  std::printf("full-lock turn at 60: worst slip %.1f deg\n", worst);
  EXPECT_LT(worst, 10.0f);
}

// A 30 degree slide, then every input released: the car straightens on its own.
void releasedSlide(FeelDrive& d) {
  d.headOut();
  d.runUpTo(60.0f);
  d.input("handbrake", 1.0f);
  d.input("steer", -1.0f);
  float entry = 0.0f;
  d.drive(2.0f, [&](const CarReadout& c) {
    if (entry == 0.0f && std::fabs(c.slipDeg) >= 30.0f) {
      entry = d.time();
      d.input("handbrake", 0.0f);
      d.input("steer", 0.0f);
    }
  });
  ASSERT_GT(entry, 0.0f) << "the handbrake entry reached a 30 degree slide";
  float recovered = -1.0f;
  const float released = entry;
  d.drive(2.0f, [&](const CarReadout& c) {
    if (recovered < 0.0f && std::fabs(c.slipDeg) < 5.0f) recovered = d.time() - released;
  });
  std::printf("released 30 deg slide: under 5 deg after %.2f s\n", recovered);
  EXPECT_GE(recovered, 0.0f);
  EXPECT_LT(recovered, 1.5f);
}

// The slalom at 50 km/h on the keyboard: round the cones alternately, no barrier touched.
void keyboardSlalom(FeelDrive& d) {
  float worst = 0.0f, widest = 0.0f;
  d.drive(14.0f, [&](const CarReadout& c) {
    d.cruise(c, 50.0f);
    // Pass each cone (every 15 m from z 40) 3 m to alternate sides.
    const float phase = kPi * (c.z - 32.5f) / 15.0f;
    const float wantX = c.z < 25.0f ? 0.0f : 3.0f * std::sin(phase);
    const float wantHeading =
        std::atan(3.0f * kPi / 15.0f * std::cos(phase)) * kRadToDeg * (c.z < 25.0f ? 0.0f : 1.0f);
    const float error = (wantX - c.x) * 6.0f + (wantHeading - c.headingDeg);
    d.key("D", error > 4.0f);
    d.key("A", error < -4.0f);
    if (c.z > 35.0f && c.z < 165.0f) worst = std::max(worst, std::fabs(c.slipDeg));
    widest = std::max(widest, std::fabs(c.x));
  });
  d.key("D", false);
  d.key("A", false);
  std::printf("keyboard slalom: worst slip %.1f deg, widest %.1f m, %d hits\n", worst, widest,
              d.impacts);
  EXPECT_GT(d.car().z, 165.0f) << "through the whole slalom";
  EXPECT_EQ(d.impacts, 0);
  EXPECT_LT(widest, 12.0f);
  EXPECT_LT(worst, 12.0f);
}

/// The counter-steer rule: steer against the slip (half of it towards the travel, more when the
/// angle grows past the target, less when it falls short) and throttle by the angle (ease off
/// as it grows), for a slide of `targetDeg` on the side of its sign. Full lock is 34 degrees.
void counterSteer(FeelDrive& d, const CarReadout& c, float targetDeg) {
  const float steerDeg = 0.5f * c.slipDeg + (c.slipDeg - targetDeg);
  d.input("steer", std::clamp(steerDeg / 34.0f, -1.0f, 1.0f));
  const float excess = std::fabs(c.slipDeg) - std::fabs(targetDeg);
  d.input("gas", std::clamp(0.85f - excess / 20.0f, 0.4f, 1.0f));
}

// A handbrake entry at 60, held by the rule, then linked to the other side.
void heldAndLinkedDrift(FeelDrive& d) {
  d.headOut();
  d.runUpTo(60.0f);
  d.input("handbrake", 1.0f);
  d.input("steer", -1.0f);
  d.input("gas", 1.0f);
  d.drive(0.5f);
  d.input("handbrake", 0.0f);
  float held = 0.0f, longest = 0.0f;
  d.drive(6.0f, [&](const CarReadout& c) {
    counterSteer(d, c, 30.0f);
    const bool in = c.slipDeg >= 20.0f && c.slipDeg <= 45.0f;
    held = in ? held + 1.0f / 60.0f : 0.0f;
    longest = std::max(longest, held);
  });
  std::printf("held drift: %.2f s between 20 and 45 deg\n", longest);
  EXPECT_GE(longest, 4.0f);
  // Flick to the other side: a stab of opposite lock, then the rule on the new side.
  float second = 0.0f, secondLongest = 0.0f;
  d.input("steer", 1.0f);
  d.drive(0.6f, [&](const CarReadout&) {});
  d.drive(3.0f, [&](const CarReadout& c) {
    counterSteer(d, c, -30.0f);
    second = c.slipDeg <= -20.0f ? second + 1.0f / 60.0f : 0.0f;
    secondLongest = std::max(secondLongest, second);
  });
  std::printf("linked drift: %.2f s beyond 20 deg the other way\n", secondLongest);
  EXPECT_GE(secondLongest, 1.5f);
}

// A steady 0.6 g turn: the body leans 2 to 5 degrees.
void steadyTurnRoll(FeelDrive& d) {
  d.headOut();
  d.runUpTo(50.0f);
  float steer = 0.2f, roll = 0.0f, g = 0.0f;
  d.drive(5.0f, [&](const CarReadout& c) {
    d.cruise(c, 50.0f);
    const float lateralG = c.speedKmh / 3.6f * c.yawRateDeg * kDegToRad / 9.81f;
    steer = std::clamp(steer + (0.6f - lateralG) * 0.02f, 0.0f, 1.0f);
    d.input("steer", steer);
    roll = c.rollDeg;
    g = lateralG;
  });
  std::printf("steady turn at %.2f g: roll %.2f deg\n", g, roll);
  EXPECT_NEAR(g, 0.6f, 0.06f);
  EXPECT_GE(std::fabs(roll), 2.0f);
  EXPECT_LE(std::fabs(roll), 5.0f);
}

// Full braking from 80: the nose dips 1 to 3 degrees.
void brakingPitch(FeelDrive& d) {
  d.headOut();
  d.runUpTo(80.0f);
  const float level = d.car().pitchDeg;
  d.input("brake", 1.0f);
  float dip = 0.0f;
  d.drive(1.5f, [&](const CarReadout& c) {
    if (c.speedKmh > 10.0f) dip = std::max(dip, level - c.pitchDeg);
  });
  std::printf("full braking: nose down %.2f deg\n", dip);
  EXPECT_GE(dip, 1.0f);
  EXPECT_LE(dip, 3.0f);
}

// Into the slalom's barrier at 50 km/h: the car comes back off it and the hit is told once.
void barrierHit(FeelDrive& d) {
  d.runUpTo(35.0f);
  float hitSpeed = 0.0f, awayX = 0.0f, lastX = 0.0f;
  bool turned = false;
  d.drive(6.0f, [&](const CarReadout& c) {
    if (d.impacts == 0) {
      d.cruise(c, 50.0f);
      turned = turned || c.headingDeg > 40.0f;
      d.input("steer", turned ? std::clamp((45.0f - c.headingDeg) / 20.0f, -1.0f, 1.0f) : 0.6f);
      hitSpeed = c.speedKmh;
    } else {
      d.input("gas", 0.0f);
      d.input("steer", 0.0f);
      awayX = std::min(awayX, c.x - lastX);
    }
    lastX = c.x;
  });
  std::printf("barrier hit at %.1f km/h: %d impact(s), strongest %.1f m/s, rebound %.3f m/frame\n",
              hitSpeed, d.impacts, d.strongestImpact, -awayX);
  EXPECT_GT(hitSpeed, 45.0f);
  EXPECT_EQ(d.impacts, 1);
  EXPECT_GT(d.strongestImpact, 5.0f);
  EXPECT_LT(awayX, -0.005f) << "the car moves back off the wall";
}

/// The same drive (straight, a handbrake turn, a release) at a frame rate; where it ends.
Vec3 fixedDrive(float frameSeconds) {
  FeelDrive d(frameSeconds);
  d.input("gas", 1.0f);
  d.drive(3.0f);
  d.input("steer", -1.0f);
  d.input("handbrake", 1.0f);
  d.drive(0.5f);
  d.input("handbrake", 0.0f);
  d.input("steer", 0.5f);
  d.drive(1.0f);
  d.input("steer", 0.0f);
  d.input("gas", 0.0f);
  d.drive(1.0f);
  const CarReadout c = d.car();
  return {c.x, c.y, c.z};
}

void frameRates() {
  const Vec3 at30 = fixedDrive(1.0f / 30.0f), at144 = fixedDrive(1.0f / 144.0f);
  std::printf("30 fps ends %.4f m from 144 fps\n", glm::distance(at30, at144));
  EXPECT_GT(glm::length(at30), 20.0f);
  EXPECT_LT(glm::distance(at30, at144), 0.05f);
}

const Row kRows[] = {
    {"FullLockTurnAt60Grips", fullLockTurn}, {"ReleasedSlideRecovers", releasedSlide},
    {"KeyboardSlalomAt50", keyboardSlalom},  {"HandbrakeDriftHoldsAndLinks", heldAndLinkedDrift},
    {"SteadyTurnRolls", steadyTurnRoll},     {"FullBrakingPitches", brakingPitch},
    {"BarrierHitRebounds", barrierHit},      {"SameDriveAt30And144Fps", {}, frameRates},
};

class DrivingFeel : public testing::TestWithParam<Row> {};

TEST_P(DrivingFeel, OnTheTestTrackWithTheFirstCar) {
  const Row& row = GetParam();
  if (row.pending) GTEST_SKIP() << "not met yet: " << row.pending;
  if (row.own) return row.own();
  FeelDrive drive;
  row.run(drive);
}

INSTANTIATE_TEST_SUITE_P(Rows, DrivingFeel, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& row) { return row.param.name; });

}  // namespace
}  // namespace cs
