// The stance page played headless: its price by class, the sliders' extremes as saved, the live
// drop of the body, and a saved stance out of range shown as stock.
#include <gtest/gtest.h>

#include <string>

#include "cars/current_car.h"
#include "garage/garage_customization.h"
#include "garage/garage_rewards_links.h"
#include "garage/tuning_stance_setter.h"
#include "garage_session.h"
#include "platform/core/log.h"
#include "platform/ui/slider.h"
#include "state/the_manager.h"

namespace cs {
namespace {

// Drives the stance page through the garage's own buttons and compares the sliders, the shown car
// and the save. Each test starts with openStance, which seeds a save and clicks through to the
// page; the tests then move the sliders, pay or leave, and check what was kept. A slider runs from
// 0 to 1 and maps to a camber of 0 to 15 and a height of 0.02 to 0.22, so height h sits at (h -
// 0.02) * 5. The session is a member and so is new for each test, but GarageLinks::videoProvider
// is static and has to be cleared after use.
class GarageStance : public ::testing::Test {
 protected:
  /// The garage on an owned class-2 car ("030") with plenty of cash, the stance page open.
  void openStance(float savedCamber = 3.0f, float savedHeight = 0.1f) {
    s.open();
    s.save().setInt("030", 1);
    s.save().setString("CurrentCarID", "030");
    s.save().setInt("Cash", 100000);
    s.save().setFloat("030CurrentCamberValue", savedCamber);
    s.save().setFloat("030CurrentSuspensionHeightValue", savedHeight);
    // Opened a second time so that the garage starts from the car, cash and stance just written;
    // the first open gives the test a save to write to.
    s.open();
    s.play(
        "wait 1.2\nclick GarageCanvas/Menus/FirstMenu/Buttons/Customization/CustomizeButton\n"
        "wait 1.1\nclick GarageCanvas/Menus/CustomizationMenu/VisualButtons/StanceButton\n"
        "wait 1.1\n");
    ASSERT_EQ(pages().page(), "TuningStance");
  }
  GarageCustomization& pages() { return *s.garage().customization; }
  TuningStanceSetter& stance() { return *pages().stance; }
  void setSliders(float camber, float height) {
    stance().camberSlider->setValue(camber);
    stance().heightSlider->setValue(height);
    // A frame runs after both values are set, so the checks read the car with the new camber and
    // height together.
    s.play("frames 1\n");
  }

  GarageSession s;
};

TEST_F(GarageStance, TheSlidersEndsAreSavedAsTheStanceExtremes) {
  struct Case {
    float camberSlider, heightSlider, camber, height;
    bool video;
  };
  // One case pays by video and the other with cash, so both ways of buying are covered along with
  // both ends of the sliders.
  for (const Case& c : {Case{0, 0, 0, 0.02f, true}, Case{1, 1, 15, 0.22f, false}}) {
    SCOPED_TRACE(c.camberSlider);
    GarageStance::TearDown();
    openStance();
    EXPECT_EQ(pages().currentCustomizationPrice, 8000) << "2000 x class 2 squared";
    setSliders(c.camberSlider, c.heightSlider);
    EXPECT_FLOAT_EQ(stance().camberValue, c.camber) << "previewed live";
    if (c.video) {
      // The provider stands for the video's outcome: true means it was watched to the end and the
      // purchase goes through.
      GarageLinks::videoProvider = [](std::string_view) { return true; };
      pages().ConfirmCustomizationVideo();
      GarageLinks::videoProvider = nullptr;
    } else {
      // The cash way takes two steps, the question and then the yes; the video way above needs one
      // call.
      pages().ConfirmationAskCustomization();
      s.garage().ConfirmYes();
    }
    // A video leaves the cash alone, while the other case pays 100000 - 8000 = 92000.
    EXPECT_EQ(s.save().getInt("Cash"), c.video ? 100000 : 92000);
    EXPECT_FLOAT_EQ(s.save().getFloat("030CurrentCamberValue"), c.camber);
    EXPECT_NEAR(s.save().getFloat("030CurrentSuspensionHeightValue"), c.height, 1e-6f);
    EXPECT_EQ(pages().page(), "Main");
  }
}

TEST_F(GarageStance, ALowStanceDropsTheBodyAndLeavingPutsItBack) {
  openStance();
  GameObject* car = s.garage().cars[size_t(s.garage().currentCarNumber)].object.get();
  ASSERT_NE(car, nullptr);
  // Read after the page has opened, so it already includes the saved height of 0.1 and the drop is
  // measured from there.
  const float y = car->transform().localPosition().y;
  setSliders(0.5f, 0.0f);  // 0.02 m against the saved 0.1 m
  EXPECT_NEAR(car->transform().localPosition().y, y - 0.08f, 1e-4f);
  s.play("key Escape\nwait 1.1\n");
  EXPECT_NEAR(car->transform().localPosition().y, y, 1e-5f);
  EXPECT_FLOAT_EQ(s.save().getFloat("030CurrentCamberValue"), 3.0f) << "nothing saved unpaid";
  EXPECT_FLOAT_EQ(stance().camberValue, 3.0f) << "the saved camber is back on the wheels";
}

TEST_F(GarageStance, ABoughtStanceIsWhatTheShowroomShowsNextTime) {
  openStance();
  const float stock = TheManager::currentCarProperties.stockSuspensionHeight;
  // Keeps the test meaningful: with a stock height near 0.02 the body would hardly move and the
  // checks below would pass without any drop.
  ASSERT_GT(stock, 0.05f);
  setSliders(1.0f, 0.0f);  // full camber, 0.02 m
  GarageLinks::videoProvider = [](std::string_view) { return true; };
  pages().ConfirmCustomizationVideo();
  GarageLinks::videoProvider = nullptr;

  // Reopening builds the look from the save, not from what the page left on the car.
  s.open();
  s.play("wait 1.2\n");
  ASSERT_EQ(s.garage().currentCarID, "030");
  // Both lambdas look the object up on every call, because browsing changes which car and wheels
  // are current.
  const auto bodyHeight = [&] {
    return s.garage()
        .cars[size_t(s.garage().currentCarNumber)]
        .object->transform()
        .localPosition()
        .y;
  };
  const auto frontLeftCamber = [] {
    return CurrentCar::currentWheelPositions[0]->transform().localEulerAngles().z;
  };
  // The body's height is its offset from stock: with a stock height of 0.1 and 0.02 bought, it
  // sits at -0.08.
  EXPECT_NEAR(bodyHeight(), -(stock - 0.02f), 1e-4f) << "the body sits low over its wheels";
  EXPECT_NEAR(frontLeftCamber(), 15.0f, 1e-3f);
  s.showCar("010");
  s.showCar("030");
  EXPECT_NEAR(bodyHeight(), -(stock - 0.02f), 1e-4f) << "browsing away and back keeps it";
  EXPECT_NEAR(frontLeftCamber(), 15.0f, 1e-3f);
  s.play(
      "click GarageCanvas/Menus/FirstMenu/Buttons/Customization/CustomizeButton\n"
      "wait 1.1\nclick GarageCanvas/Menus/CustomizationMenu/VisualButtons/StanceButton\n"
      "wait 1.1\n");
  EXPECT_FLOAT_EQ(stance().heightSlider->value(), 0.0f);
  EXPECT_NEAR(bodyHeight(), -(stock - 0.02f), 1e-4f) << "the page opens on the same look";
}

TEST_F(GarageStance, ASavedStanceOutOfRangeOpensAtStockToldOnce) {
  // Capturing starts before the garage opens, so a message logged while the car is first shown
  // counts too.
  Log::Capture log;
  // Both values lie outside their ranges, 40 above the camber limit of 15 and -1 below the lowest
  // height of 0.02.
  openStance(40.0f, -1.0f);
  s.play("frames 5\nkey Escape\nwait 1.1\n");
  int told = 0;
  // Adds one for each line that mentions the stance, however often the word occurs in it. The
  // count is taken before the page is reopened below.
  for (const std::string& line : log.lines()) told += line.find("stance") != std::string::npos;
  EXPECT_EQ(told, 1);
  s.play("click GarageCanvas/Menus/CustomizationMenu/VisualButtons/StanceButton\nwait 1.1\n");
  EXPECT_FLOAT_EQ(stance().camberSlider->value(), 0.0f);
  // The stock height of 0.1 gives (0.1 - 0.02) * 5 = 0.4 on the slider.
  EXPECT_NEAR(stance().heightSlider->value(), (0.1f - 0.02f) * 5.0f, 1e-5f);
  EXPECT_FLOAT_EQ(s.save().getFloat("030CurrentCamberValue"), 40.0f) << "the save is untouched";
}

}  // namespace
}  // namespace cs
