#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/image.h"

namespace cs {
namespace {

struct Rgb {
  float r = 0, g = 0, b = 0;
  float luma() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
};

Rgb mean(const Image& img, int x0, int y0, int x1, int y1) {
  Rgb sum;
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = &img.pixels[(static_cast<std::size_t>(y) * img.width + x) * 4];
      sum.r += p[0] / 255.0f;
      sum.g += p[1] / 255.0f;
      sum.b += p[2] / 255.0f;
      ++n;
    }
  }
  return {sum.r / n, sum.g / n, sum.b / n};
}

// Share of pixels in a box for which `is(r, g, b)` holds (bytes 0..255).
template <class Test>
float share(const Image& img, int x0, int y0, int x1, int y1, Test is) {
  int hits = 0, n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = &img.pixels[(static_cast<std::size_t>(y) * img.width + x) * 4];
      hits += is(p[0], p[1], p[2]);
      ++n;
    }
  return static_cast<float>(hits) / n;
}

// Share of pixels in a box that are nearly white (text).
float whiteShare(const Image& img, int x0, int y0, int x1, int y1) {
  return share(img, x0, y0, x1, y1,
               [](int r, int g, int b) { return r > 220 && g > 220 && b > 220; });
}

// Runs `countersteer --scene NAME [--script FILE] --frames 30 --screenshot FILE` in a private
// save folder and loads the picture; skips without a display.
class ScreenshotTest : public ::testing::Test {
 protected:
  Image shoot(const std::string& scene, const std::string& script = {}) {
    if (!std::getenv("DISPLAY")) {
      skipped = true;
      return {};
    }
    // Each picture in a folder of its own: the tests may run side by side.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("cs_shot_" + scene + (script.empty() ? "" : "_scripted") + "_" +
                      std::to_string(::getpid()));  // tests of one scene run side by side
    std::filesystem::create_directories(dir);
    const auto png = dir / "out.png";
    std::filesystem::remove(png);
    // Under the sanitizers the system's GL driver keeps memory the leak checker would report at
    // exit; the game's own leaks are checked by the in-process tests.
    std::string scriptArg;
    if (!script.empty()) {
      const auto file = dir / "script.txt";
      std::FILE* f = std::fopen(file.string().c_str(), "w");
      std::fputs(script.c_str(), f);
      std::fclose(f);
      scriptArg = " --script " + file.string();
    }
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + std::string(COUNTERSTEER_EXE) +
                            " --scene " + scene + scriptArg + " --frames 30 --screenshot " +
                            png.string() + " --save " + (dir / "save.db").string() + " > " +
                            (dir / "log.txt").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(status, 0) << "see " << (dir / "log.txt");
    return Image::load(png.string());
  }
  bool skipped = false;
};

// The garage's first menu over the live showroom: the red first car on its turntable, the
// title, the wallet and the orange DRIVE button.
TEST_F(ScreenshotTest, GarageShowsTheFirstCarWithTheMenuOverIt) {
  const Image img = shoot("MainGarage", "set-key isSigned int 1\nscene MainGarage\nwait 1.2\n");
  if (skipped) GTEST_SKIP() << "no display";
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);
  const Rgb body = mean(img, 560, 380, 620, 420);
  EXPECT_GT(body.r, body.g + 0.25f) << "the first car's red paint in the middle";
  const Rgb drive = mean(img, 1020, 620, 1060, 630);
  EXPECT_GT(drive.r, 0.8f) << "the DRIVE button";
  EXPECT_LT(drive.b, 0.3f);
  EXPECT_GT(whiteShare(img, 36, 24, 250, 74), 0.15f) << "the GARAGE title reads white";
  const Rgb wall = mean(img, 600, 120, 700, 200);
  EXPECT_LT(wall.luma(), 0.4f) << "a dim studio behind the car";
}

TEST_F(ScreenshotTest, RenderTestShowsSkyOverAGroundWithTheLitCarAndItsShadow) {
  const Image img = shoot("RenderTest");
  if (skipped) GTEST_SKIP() << "no display";
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 720);
  const Rgb top = mean(img, 560, 0, 720, 20);
  const Rgb lowSky = mean(img, 560, 200, 720, 220);
  EXPECT_GT(top.b, top.r + 0.1f) << "a blue sky at the top";
  EXPECT_GT(lowSky.luma(), top.luma()) << "the sky grows paler towards the horizon";
  // The painted red body in the middle of the frame, and the ground darkened under it.
  const Rgb body = mean(img, 560, 360, 720, 380);
  EXPECT_GT(body.r, body.g + 0.25f) << "the red paint reads red";
  const Rgb ground = mean(img, 200, 600, 400, 660);
  const Rgb underCar = mean(img, 560, 425, 640, 440);
  EXPECT_LT(underCar.luma(), ground.luma()) << "the car's shadow is darker than the open ground";
}

TEST_F(ScreenshotTest, UiGalleryShowsItsPanelsButtonsAndTitle) {
  const Image img = shoot("UiGallery");
  if (skipped) GTEST_SKIP() << "no display";
  ASSERT_EQ(img.width, 1280);
  // The orange DRIVE button, away from its caption.
  const Rgb drive = mean(img, 480, 192, 560, 200);
  EXPECT_GT(drive.r, 0.8f);
  EXPECT_LT(drive.b, 0.3f);
  // The buttons panel is darker than nothing but lighter than the backdrop below the canvas.
  const Rgb panel = mean(img, 460, 350, 520, 360);
  EXPECT_LT(panel.luma(), 0.2f);
  EXPECT_GT(panel.b, panel.r) << "the theme's blue-grey panels";
  // The white title text is there.
  EXPECT_GT(whiteShare(img, 48, 22, 360, 80), 0.15f);
  EXPECT_LT(whiteShare(img, 48, 400, 400, 410), 0.05f) << "and not everywhere";
}

// The open world at street level: sky down the street between buildings, the road under the
// car, the car itself, and the speed dial's white digits.
TEST_F(ScreenshotTest, FreeroamShowsAStreetBetweenBuildingsWithTheCarAndTheSpeedDial) {
  const Image img = shoot("Freeroam");
  if (skipped) GTEST_SKIP() << "no display";
  ASSERT_EQ(img.width, 1280);
  const Rgb sky = mean(img, 610, 120, 670, 160);
  EXPECT_GT(sky.b, sky.r + 0.05f) << "sky down the street";
  EXPECT_GT(sky.luma(), 0.6f);
  const Rgb leftFacade = mean(img, 100, 60, 300, 260);
  EXPECT_LT(leftFacade.luma(), sky.luma() - 0.15f) << "a building, not open sky, on the left";
  const Rgb road = mean(img, 380, 580, 520, 640);
  EXPECT_LT(std::fabs(road.r - road.b), 0.15f) << "grey asphalt";
  const Rgb body = mean(img, 560, 420, 720, 450);
  EXPECT_GT(body.r, body.g + 0.2f) << "the red car in the middle";
  EXPECT_GT(whiteShare(img, 1020, 345, 1120, 410), 0.08f) << "the speed digits";
}

// Share of pixels in a box darker than `luma` (rubber on asphalt).
float darkShare(const Image& img, int x0, int y0, int x1, int y1, float luma) {
  return share(img, x0, y0, x1, y1, [luma](int r, int g, int b) {
    return (0.2126f * r + 0.7152f * g + 0.0722f * b) / 255.0f < luma;
  });
}

// A handbrake turn held into a power slide on the test track: black tyre marks curve across
// the pad behind the car, and the keyboard-and-pad player sees no touch buttons.
TEST_F(ScreenshotTest, TestTrackDriftLeavesTyreMarksAndHidesTheTouchControls) {
  const Image img = shoot("TestTrack",
                          "scene TestTrack\ninput gas 1\ninput steer -0.3\nwait 1.5\n"
                          "input handbrake 1\ninput steer -1\nwait 0.8\ninput handbrake 0\n"
                          "wait 1.2\n");
  if (skipped) GTEST_SKIP() << "no display";
  ASSERT_EQ(img.width, 1280);
  // The asphalt reads about 0.5; the marks are well darker, the smoke lighter.
  const float marks = darkShare(img, 0, 380, 400, 720, 0.36f);
  const float clean = darkShare(img, 820, 270, 1280, 320, 0.36f);
  std::printf("tyre marks: %.3f of the lower left is rubber, %.3f of the far pad\n", marks, clean);
  EXPECT_GT(marks, 0.004f) << "dark marks on the pad";
  EXPECT_LT(clean, 0.002f) << "and not all over it";
  const Rgb gasButton = mean(img, 1140, 540, 1230, 660);
  EXPECT_LT(gasButton.r, gasButton.b + 0.2f) << "no orange GAS button on show";
}

// The driver's seat: the rev and speed dials' light rims and orange needles over a dark dash,
// in place of the plain readout.
TEST_F(ScreenshotTest, TestTrackCockpitShowsTheDashboardsDials) {
  const Image img =
      shoot("TestTrack", "scene TestTrack\nkey C\nkey C\ninput gas 1\ninput steer 0.5\nwait 2.5\n");
  if (skipped) GTEST_SKIP() << "no display";
  ASSERT_EQ(img.width, 1280);
  const auto orange = [](int r, int g, int b) { return r > 200 && g > 50 && g < 150 && b < 90; };
  const auto rim = [](int r, int g, int b) { return r > 150 && std::abs(r - b) < 30 && g > 150; };
  const float revNeedle = share(img, 230, 535, 390, 695, orange);
  const float speedNeedle = share(img, 890, 535, 1050, 695, orange);
  const float revRim = share(img, 225, 530, 395, 700, rim);
  std::printf("cockpit: needles %.3f and %.3f orange, rev rim %.3f\n", revNeedle, speedNeedle,
              revRim);
  EXPECT_GT(revNeedle, 0.003f) << "the rev needle";
  EXPECT_GT(speedNeedle, 0.003f) << "the speed needle";
  EXPECT_GT(revRim, 0.05f) << "the dial's light rim";
  EXPECT_LT(mean(img, 0, 600, 200, 720).luma(), 0.12f) << "the dark dash";
  EXPECT_LT(share(img, 505, 690, 775, 700, orange), 0.05f) << "no readout bar under the dials";
}

// The nitro burning: white-blue flames at both tail lamps, seen from the chase camera.
TEST_F(ScreenshotTest, TestTrackNitroShowsFlamesAtTheTail) {
  const Image img =
      shoot("TestTrack", "scene TestTrack\ninput gas 1\nwait 1.5\ninput boost 1\nwait 0.6\n");
  if (skipped) GTEST_SKIP() << "no display";
  ASSERT_EQ(img.width, 1280);
  const auto flame = [](int r, int g, int b) { return b > 235 && g > 170 && b > r + 15; };
  const float left = share(img, 500, 380, 600, 460, flame);
  const float right = share(img, 690, 380, 790, 460, flame);
  std::printf("nitro: flames %.3f left, %.3f right\n", left, right);
  EXPECT_GT(left, 0.01f) << "none show without the nitro";
  EXPECT_GT(right, 0.01f);
}

// A handbrake turn at the first crossing of the start avenue: the live score pop-up over the
// street, the speed and a nitro bar of a car that has one.
TEST_F(ScreenshotTest, FreeroamDriftAtACrossingShowsTheScorePopUpAndTheNitroGauge) {
  const Image img = shoot("Freeroam",
                          "set-key 010CurrentNitroLevel int 2\nscene Freeroam\nwait 0.3\n"
                          "input gas 1\nwait 4\ninput steer 1\ninput handbrake 1\nwait 0.5\n"
                          "input handbrake 0\ninput steer 0.3\nwait 0.4\n");
  if (skipped) GTEST_SKIP() << "no display";
  ASSERT_EQ(img.width, 1280);
  const float letters = whiteShare(img, 560, 55, 720, 100);
  std::printf("pop-up: %.3f of its box is white\n", letters);
  EXPECT_GT(letters, 0.2f) << "the DRIFT rating";
  const Rgb nos = mean(img, 975, 459, 1035, 468);
  EXPECT_GT(nos.b, nos.r + 0.3f) << "a filled nitro bar";
  EXPECT_GT(whiteShare(img, 1020, 345, 1120, 410), 0.08f) << "the speed digits";
}

// Neighbouring pixels along a row differ little in a blurred picture.
float roughness(const Image& img, int x0, int y0, int x1, int y1) {
  float sum = 0.0f;
  int n = 0;
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x + 1 < x1; ++x) {
      const uint8_t* p = &img.pixels[(static_cast<std::size_t>(y) * img.width + x) * 4];
      sum += std::fabs(static_cast<float>(p[0]) - static_cast<float>(p[4])) / 255.0f;
      ++n;
    }
  return sum / n;
}

// Paused after a drift: the menu card over a blurred still of the street.
TEST_F(ScreenshotTest, FreeroamPauseMenuLiesOverTheBlurredFrame) {
  const Image img = shoot("Freeroam",
                          "input gas 1\nwait 1\ninput gas 0\nclick DrivingHud/Hud/PauseButton\n"
                          "wait 0.2\n");
  if (skipped) GTEST_SKIP() << "no display";
  ASSERT_EQ(img.width, 1280);
  EXPECT_GT(whiteShare(img, 540, 150, 740, 200), 0.1f) << "the PAUSED title";
  EXPECT_LT(mean(img, 700, 460, 900, 500).luma(), 0.15f) << "the dark card";
  EXPECT_LT(roughness(img, 20, 200, 300, 500), 0.012f) << "the street behind is blurred";
}

}  // namespace
}  // namespace cs
