// The customisation pages' number rules: colour conversions, slider mappings, prices, stance
// values, rim size levels and the keys a bought finish writes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "garage/customization_rules.h"
#include "garage/hsb_color.h"
#include "platform/save/memory_save_store.h"
#include "state/save_store_x.h"

namespace cs {
namespace {

// Compares channel by channel, since conversions through floats rarely give exactly equal values.
// The tolerance can be tightened by the caller, as the grid test does.
void expectColorNear(const Color& a, const Color& b, float eps = 1e-5f) {
  EXPECT_NEAR(a.r, b.r, eps);
  EXPECT_NEAR(a.g, b.g, eps);
  EXPECT_NEAR(a.b, b.b, eps);
  EXPECT_NEAR(a.a, b.a, eps);
}

TEST(HSBColor, KnownColoursConvertBothWays) {
  struct Case {
    Color rgba;
    HSBColor hsb;
  };
  // Hue is a fraction of a full turn, so green at a third of the circle is 1/3. The last row works
  // out as follows: largest channel 1, smallest 0.25, spread 0.75, so saturation is 0.75 / 1 and
  // hue is (0.5 - 0.25) / 0.75 / 6 = 1/18.
  const Case cases[] = {
      {{1, 0, 0, 1}, {0, 1, 1, 1}},               // red
      {{0, 1, 0, 1}, {1.0f / 3, 1, 1, 1}},        // green
      {{0, 0, 1, 0.5f}, {2.0f / 3, 1, 1, 0.5f}},  // blue keeps its alpha
      {{1, 1, 0, 1}, {1.0f / 6, 1, 1, 1}},        // yellow
      {{1, 0, 1, 1}, {5.0f / 6, 1, 1, 1}},        // magenta, the last sixth
      {{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f, 1}},   // grey: no hue, no saturation
      {{0, 0, 0, 0}, {0, 0, 0, 0}},               // transparent black
      {{1, 0.5f, 0.25f, 1}, {1.0f / 18, 0.75f, 1, 1}},
  };
  for (const Case& c : cases) {
    const HSBColor hsb = HSBColor::FromColor(c.rgba);
    EXPECT_NEAR(hsb.h, c.hsb.h, 1e-5f) << c.rgba.r << "," << c.rgba.g << "," << c.rgba.b;
    EXPECT_NEAR(hsb.s, c.hsb.s, 1e-5f);
    EXPECT_NEAR(hsb.b, c.hsb.b, 1e-5f);
    EXPECT_NEAR(hsb.a, c.hsb.a, 1e-5f);
    // Converts back from the table's value rather than from the one just computed, so errors in
    // the two directions cannot cancel out.
    expectColorNear(c.hsb.ToColor(), c.rgba);
  }
}

TEST(HSBColor, EveryColourOfAGridRoundTrips) {
  for (int r = 0; r <= 8; ++r)
    for (int g = 0; g <= 8; ++g)
      for (int b = 0; b <= 8; ++b) {
        // Eighths are exact in binary, so any difference comes from the conversions themselves.
        // The 729 colours include greys and ties between channels, and alpha runs from 0 to 1 with
        // r + g.
        const Color c{r / 8.0f, g / 8.0f, b / 8.0f, (r + g) / 16.0f};
        expectColorNear(HSBColor::FromColor(c).ToColor(), c, 2e-6f);
      }
}

TEST(HSBColor, OutOfRangeValuesAreTamed) {
  // Hue wraps: a full turn further is the same colour; the other channels clamp.
  expectColorNear(HSBColor{1.25f, 1, 1, 1}.ToColor(), HSBColor{0.25f, 1, 1, 1}.ToColor());
  // The end of the hue circle is its start: 1.0 gives red just as 0 does.
  expectColorNear(HSBColor{1.0f, 1, 1, 1}.ToColor(), Color{1, 0, 0, 1});
  expectColorNear(HSBColor{0, 2, 3, 4}.ToColor(), Color{1, 0, 0, 1});
  // A hue and saturation that are not numbers act as 0, and with no saturation at full brightness
  // the result is white.
  expectColorNear(HSBColor{NAN, NAN, 1, 1}.ToColor(), Color{1, 1, 1, 1});
  // Channels beyond 0 to 1 must not push saturation or brightness past 1: red 2 with green -1
  // reads as plain red.
  const HSBColor bright = HSBColor::FromColor({2, -1, 0, 1});
  EXPECT_FLOAT_EQ(bright.h, 0.0f);
  EXPECT_FLOAT_EQ(bright.s, 1.0f);
  EXPECT_FLOAT_EQ(bright.b, 1.0f);
}

TEST(TuningSliders, SoftnessAndTintMapBothWays) {
  struct Case {
    float slider, softness;
  };
  // The slider covers softness 0.75 to 1, so the middle is 0.75 + 0.5 * 0.25 = 0.875. Positions
  // outside 0 to 1 stop at the nearer end.
  for (const Case& c :
       {Case{0, 0.75f}, Case{1, 1.0f}, Case{0.5f, 0.875f}, Case{-1, 0.75f}, Case{2, 1.0f}})
    EXPECT_FLOAT_EQ(tuning::softnessFromSlider(c.slider), c.softness) << c.slider;
  // A saved softness of 0.97 opens the slider at 0.88; nonsense saves open it at an end.
  EXPECT_NEAR(tuning::sliderFromSoftness(0.97f), 0.88f, 1e-5f);
  // 0.5 is below the lowest softness the slider can give, so it opens at 0.
  EXPECT_FLOAT_EQ(tuning::sliderFromSoftness(0.5f), 0.0f);
  EXPECT_FLOAT_EQ(tuning::sliderFromSoftness(NAN), 0.0f);
  // Transparency is the slider divided by 1.1, so a full slider stays short of 1. Going back, 0.5
  // * 1.1 = 0.55, while 1.0 would give 1.1 and is held at 1.
  EXPECT_NEAR(tuning::transparencyFromSlider(1.0f), 1.0f / 1.1f, 1e-6f);
  EXPECT_NEAR(tuning::sliderFromTransparency(0.5f), 0.55f, 1e-6f);
  EXPECT_FLOAT_EQ(tuning::sliderFromTransparency(1.0f), 1.0f);
}

TEST(TuningPrices, MetalPaintAndStance) {
  EXPECT_EQ(tuning::metalPrice(5, 2, 3), 30);  // caliper metal, multiplier 2, class 3
  EXPECT_EQ(tuning::metalPrice(100, 1, 1), 100);
  struct Case {
    int level, price;
  };
  // The price grows with the square of the level, 2000 * level * level: level 3 costs 2000 * 9 =
  // 18000.
  for (const Case& c : {Case{1, 2000}, Case{2, 8000}, Case{3, 18000}, Case{10, 200000}})
    EXPECT_EQ(tuning::stancePrice(c.level), c.price) << c.level;
}

TEST(TuningStance, SliderEndsAndRange) {
  struct Case {
    float camberSlider, heightSlider, camber, height;
  };
  // Both mappings are linear: camber is 15 * slider and height is 0.02 + 0.2 * slider, so the
  // middle gives 7.5 and 0.12. The values at both ends must themselves count as in range, or a
  // slider pushed fully over would give a stance that is refused.
  for (const Case& c :
       {Case{0, 0, 0, 0.02f}, Case{1, 1, 15, 0.22f}, Case{0.5f, 0.5f, 7.5f, 0.12f}}) {
    EXPECT_FLOAT_EQ(tuning::camberFromSlider(c.camberSlider), c.camber);
    EXPECT_NEAR(tuning::heightFromSlider(c.heightSlider), c.height, 1e-6f);
    EXPECT_NEAR(tuning::sliderFromCamber(c.camber), c.camberSlider, 1e-6f);
    EXPECT_NEAR(tuning::sliderFromHeight(c.height), c.heightSlider, 1e-5f);
    EXPECT_TRUE(tuning::camberInRange(c.camber));
    EXPECT_TRUE(tuning::heightInRange(c.height));
  }
  // Comparisons with NaN are false, so a check that only looks for "too low" or "too high" would
  // let it through; it has to be refused as well.
  for (float camber : {-1.0f, 15.5f, NAN, INFINITY}) EXPECT_FALSE(tuning::camberInRange(camber));
  for (float height : {0.0f, 0.3f, NAN}) EXPECT_FALSE(tuning::heightInRange(height));
}

TEST(TuningRimSizes, LevelsAndIdsAtBothEndsAndBeyond) {
  struct Case {
    int level;
    const char* id;
  };
  // Ids run against the levels: the number is (7 - level) * 10 written with three digits, so level
  // 3 is "040".
  for (const Case& c : {Case{0, "070"}, Case{3, "040"}, Case{6, "010"}}) {
    EXPECT_EQ(tuning::getTireSizeID(c.level), c.id);
    EXPECT_EQ(tuning::getRimSizeLevel(c.id), c.level);
  }
  // Anything unknown falls back to the middle, level 3 and "040", in both directions. "40" without
  // its leading zero is not an id.
  for (int level : {-1, 7, 100}) EXPECT_EQ(tuning::getTireSizeID(level), "040");
  for (const char* id : {"", "080", "40"}) EXPECT_EQ(tuning::getRimSizeLevel(id), 3);
}

TEST(TuningFinishes, EachItemWritesItsPartsKeysOnly) {
  struct Case {
    const char* item;
    std::set<std::string> keys;
  };
  // Four parts with three keys each. The leading "010" is the prefix handed to saveFinish.
  const std::set<std::string> fullBody = {
      "010CurrentBodyColor",    "010CurrentHoodColor",       "010CurrentRoofColor",
      "010CurrentSpoilerColor", "010CurrentBodySoftness",    "010CurrentHoodSoftness",
      "010CurrentRoofSoftness", "010CurrentSpoilerSoftness", "010CurrentBodyMetallic",
      "010CurrentHoodMetallic", "010CurrentRoofMetallic",    "010CurrentSpoilerMetallic"};
  const Case cases[] = {
      {"FULL BODY PAINT", fullBody},
      {"FULL BODY METAL", fullBody},
      {"CALIPER METAL",
       {"010CurrentCaliperColor", "010CurrentCaliperSoftness", "010CurrentCaliperMetallic"}},
      {"RIMS PAINT", {"010CurrentRimColor", "010CurrentRimSoftness", "010CurrentRimMetallic"}},
      {"HOOD PAINT", {"010CurrentHoodColor", "010CurrentHoodSoftness", "010CurrentHoodMetallic"}},
      {"LEDS", {}},
      {"WHATEVER", {}},
  };
  const std::string all[] = {"Body", "Hood", "Roof", "Spoiler", "Rim", "Caliper"};
  for (const Case& c : cases) {
    MemorySaveStore store;
    const Color red{0.8f, 0.1f, 0.1f, 1.0f};
    // The return value counts parts, not keys: a full body writes 12 keys and returns 4. An item
    // that names no part returns 0 and leaves the store empty.
    EXPECT_EQ(tuning::saveFinish(store, "010", c.item, red, 0.9f, 0.0f), int(c.keys.size() / 3))
        << c.item;
    EXPECT_EQ(store.size(), c.keys.size()) << c.item;
    // Goes through all 18 part and kind pairs, so a key written for the wrong part is reported by
    // name; the size check above catches keys outside this list.
    for (const std::string& part : all)
      for (const char* what : {"Color", "Softness", "Metallic"}) {
        const std::string key = "010Current" + part + what;
        EXPECT_EQ(store.hasKey(key), c.keys.count(key) == 1) << c.item << " " << key;
      }
    for (const std::string& key : c.keys) {
      if (key.ends_with("Color")) {
        EXPECT_EQ(SaveStoreX::GetColor(store, key), red);
      } else if (key.ends_with("Metallic")) {
        // The default of -1 keeps a missing key from passing as a saved 0.
        EXPECT_EQ(store.getFloat(key, -1), 0.0f);  // a paint saves metallic 0
      } else {
        EXPECT_FLOAT_EQ(store.getFloat(key), 0.9f);
      }
    }
  }
}

}  // namespace
}  // namespace cs
