// The reward screens as a player sees them: the real executable under a display, driven by a
// script, with videos granted at once (the configuration's test mode).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/image.h"

namespace cs {
namespace {

// Starts the built game in a process of its own, takes one screenshot at the end of a script and
// judges the screen by the colour of small areas. shoot writes the script and configuration, runs
// the game and loads the picture; mean and orange turn an area into a yes or no. The pixel
// positions belong to the layout at the game's window size, so moving a widget means moving its
// numbers here.
struct Rgb {
  float r = 0, g = 0, b = 0;
};

// Averages the channels over x0 to x1 and y0 to y1, upper ends excluded, and scales them to 0..1.
// Pixels are four bytes each, row after row; the fourth is left out. The area must lie inside the
// image and hold at least one pixel, as the sum is divided by their number.
Rgb mean(const Image& img, int x0, int y0, int x1, int y1) {
  Rgb sum;
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++n) {
      const uint8_t* p = &img.pixels[(static_cast<std::size_t>(y) * img.width + x) * 4];
      sum.r += p[0] / 255.0f;
      sum.g += p[1] / 255.0f;
      sum.b += p[2] / 255.0f;
    }
  return {sum.r / n, sum.g / n, sum.b / n};
}

// Wide limits, to allow for blending and smooth edges: (0.9, 0.45, 0.1) passes, while white fails
// on green and blue.
bool orange(const Rgb& c) {
  return c.r > 0.7f && c.g > 0.2f && c.g < 0.6f && c.b < 0.25f;
}

class RewardScreens : public ::testing::Test {
 protected:
  // Runs the game from its start scene with `script` (which ends with a screenshot to SHOT).
  Image shoot(const std::string& name, std::string script) {
    if (!std::getenv("DISPLAY")) {
      // GTEST_SKIP leaves only the function it stands in, so a flag tells the test to skip. It
      // must be checked before the empty image is read.
      skipped = true;
      return {};
    }
    const auto dir = std::filesystem::temp_directory_path() / ("cs_reward_shot_" + name);
    // Clears the last run's save and picture, so the game starts fresh and an old screenshot can't
    // pass for a new one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto png = dir / "out.png";
    script += "screenshot " + png.string() + "\n";
    // Both streams are temporaries and close at the end of their statements, so the files are
    // complete before the game starts.
    std::ofstream(dir / "script.txt") << script;
    std::ofstream(dir / "config.json") << R"({"videoMode": "test"})";
    // Leak checking is turned off because a report at exit would make the exit code non-zero and
    // fail the check below.
    const std::string cmd =
        "ASAN_OPTIONS=detect_leaks=0 " + std::string(COUNTERSTEER_EXE) + " --config " +
        (dir / "config.json").string() + " --script " + (dir / "script.txt").string() + " --save " +
        (dir / "save.db").string() + " > " + (dir / "log.txt").string() + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "see " << (dir / "log.txt");
    return Image::load(png.string());
  }
  bool skipped = false;
};

// The sign-in opens over the garage at the start, so scripts that go elsewhere close it first.
constexpr const char* kCloseSignIn =
    "frames 3\nclick GarageCanvas/Overlay/SignIn/SignPanel/Panel/Close\n";

TEST_F(RewardScreens, TheSignInShowsTodaysTileFramedAndItsTakeButtons) {
  const Image img = shoot("signin", "frames 20\n");
  if (skipped) GTEST_SKIP() << "no display";
  EXPECT_TRUE(orange(mean(img, 131, 300, 135, 400))) << "day 1's accent frame";
  EXPECT_FALSE(orange(mean(img, 285, 300, 289, 400))) << "day 2 is not today";
  EXPECT_TRUE(orange(mean(img, 660, 560, 700, 570))) << "the video button";
}

TEST_F(RewardScreens, ThePrizeWheelSpinsWithItsHaloOnASlot) {
  const Image img =
      shoot("wheel", std::string(kCloseSignIn) +
                         "click GarageCanvas/Menus/FirstMenu/Buttons/DriveButton\nwait 1.1\n"
                         "click GarageCanvas/Menus/DriveMenu/Modes/FreeModeButton\n"
                         "wait 0.3\nframes 3\n"
                         "click LoaderCanvas/Wheel/Panel/Disc/Spin\nwait 2\n");
  if (skipped) GTEST_SKIP() << "no display";
  EXPECT_TRUE(orange(mean(img, 384, 428, 391, 432))) << "the wheel's rim";
  // Somewhere on the slot ring the halo's orange ring shows.
  int haloPixels = 0;
  // Every second pixel in both directions is tested, so 100 hits stand for about 400 pixels. Only
  // those 120 to 230 pixels from the centre at (640, 400) count, which leaves out the rim and the
  // middle.
  for (int y = 150; y < 650; y += 2)
    for (int x = 400; x < 880; x += 2) {
      const uint8_t* p = &img.pixels[(static_cast<std::size_t>(y) * img.width + x) * 4];
      const float dx = x - 640.0f, dy = y - 400.0f;
      const float r2 = dx * dx + dy * dy;
      if (r2 > 120.0f * 120.0f && r2 < 230.0f * 230.0f && p[0] > 220 && p[1] > 70 && p[1] < 150 &&
          p[2] < 60)
        ++haloPixels;
    }
  EXPECT_GT(haloPixels, 100);
}

TEST_F(RewardScreens, TheLoadingBarIsPartWay) {
  // The picture is taken shortly after the start button, while loading is still going on; a longer
  // wait could find the bar full or gone.
  const Image img =
      shoot("loading", std::string(kCloseSignIn) +
                           "set-key Map020 int 1\n"
                           "click GarageCanvas/Menus/FirstMenu/Buttons/MapsButton\nwait 0.5\n"
                           "click GarageCanvas/Menus/MapsMenu/RightMapArrow\nwait 1\n"
                           "click GarageCanvas/Menus/MapsMenu/StartButton\nwait 0.3\nframes 4\n");
  if (skipped) GTEST_SKIP() << "no display";
  EXPECT_TRUE(orange(mean(img, 264, 586, 280, 596))) << "the filled start of the bar";
  EXPECT_FALSE(orange(mean(img, 1000, 586, 1014, 596))) << "the end is still empty";
}

TEST_F(RewardScreens, TheMarketShowsTheExchange) {
  const Image img =
      shoot("market", std::string(kCloseSignIn) +
                          "click GarageCanvas/Menus/TopBar/CashPill/Plus\nframes 10\n");
  if (skipped) GTEST_SKIP() << "no display";
  EXPECT_TRUE(orange(mean(img, 300, 505, 320, 515))) << "the exchange button";
  const Rgb gem = mean(img, 290, 370, 310, 390);
  // Compares blue with red and not with a fixed value, so the diamond's shading matters little.
  EXPECT_GT(gem.b, gem.r + 0.2f) << "the diamond";
}

}  // namespace
}  // namespace cs
