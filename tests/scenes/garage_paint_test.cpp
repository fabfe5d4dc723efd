// The customisation menu's paint pages played headless: live preview, paying by cash or video,
// and leaving with the saved look painted back exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cars/current_car.h"
#include "garage/garage_customization.h"
#include "garage/garage_rewards_links.h"
#include "garage/tuning_color_setter.h"
#include "garage_session.h"
#include "platform/render/material.h"
#include "platform/services/rewarded_video_service.h"
#include "platform/ui/slider.h"
#include "rewards/ads_control.h"
#include "state/save_store_x.h"
#include "state/the_manager.h"

namespace cs {
namespace {

// Ends in a slash so that a button's path follows directly.
constexpr const char* kMenu = "GarageCanvas/Menus/CustomizationMenu/";

/// The painted materials' values that a page may change, in a fixed order.
std::vector<float> lookOfTheCar() {
  // Two results can be compared with == as long as the car has the same materials: a missing
  // material is skipped, and each one present adds nine floats, 72 for all eight. Reading the
  // materials themselves, not the save, shows what is really painted on the car.
  std::vector<float> out;
  CarMaterials& m = CurrentCar::materials;
  for (Material* mat :
       {m.carMainMaterial.get(), m.hoodMat.get(), m.roofMat.get(), m.spoilerMat.get(),
        m.caliperMat.get(), m.rimMat.get(), m.windowMat.get(), m.carLedMat.get()}) {
    if (!mat) continue;
    const Color c = mat->color();
    const Color overlay = mat->getColor(Material::kOverlayColor);
    for (float v :
         {c.r, c.g, c.b, c.a, overlay.r, overlay.a, mat->getFloat(Material::kGlossiness),
          mat->getFloat(Material::kReflectionGlossiness), mat->getFloat(Material::kMetallic)})
      out.push_back(v);
  }
  return out;
}

// gtest builds a new fixture for each test, so cash, saved colours and an open page do not carry
// over from one to the next.
class GaragePaint : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first opening stands for the player's first start. The cash is saved after it, and the
    // second opening starts the garage with that amount.
    s.open();
    s.save().setInt("Cash", 50000);
    s.open();
    s.play("wait 1.2\n");
  }
  GarageCustomization& pages() { return *s.garage().customization; }
  TuningColorSetter& setter() { return *pages().tcs; }
  /// Opens the full-body paint page through its buttons.
  void openFullPaint() {
    // Each of the three clicks is followed by a wait longer than the camera move, because a press
    // made during a move is ignored.
    s.play(std::string("click GarageCanvas/Menus/FirstMenu/Buttons/Customization/CustomizeButton\n"
                       "wait 1.1\nclick ") +
           kMenu + "VisualButtons/PaintButton\nwait 1.1\nclick " + kMenu +
           "PaintButtons/FullBody\nwait 1.1\n");
    ASSERT_EQ(pages().page(), "Paint");
  }
  /// From the paint group page back onto the full-body page.
  void openFullPaintAgain() {
    s.play(std::string("click ") + kMenu + "PaintButtons/FullBody\nwait 1.1\n");
    ASSERT_EQ(pages().page(), "Paint");
  }
  std::string car() { return s.garage().currentCarID; }
  /// Videos come from the scripted service through the advert glue, as in a played session.
  void useScriptedVideos() {
    // The service points at the fixture's own video object, so a test decides when a video closes
    // early or finishes.
    s.engine().setService<RewardedVideoService>(&video);
    GameObject& glue = s.engine().createObject("AdsControl");
    auto& ads = glue.addComponent<AdsControl>();
    // Switched off before the first frames run, so that the advert object does not load the garage
    // again over the one already open.
    ads.loadGarageOnStart = false;
    s.play("frames 2\n");
    ads.isTest = false;
    ASSERT_EQ(AdsControl::instance(), &ads);
  }

  FakeRewardedVideo video;  // outlives the session that points at it
  GarageSession s;
};

TEST_F(GaragePaint, PickingPreviewsLiveAndLeavingRestoresTheSavedLookExactly) {
  // Taken before any page opens, so it is the saved look and holds no preview.
  const std::vector<float> saved = lookOfTheCar();
  ASSERT_FALSE(saved.empty());
  openFullPaint();
  EXPECT_EQ(s.text(pages().ui.nameLabel), "FULL BODY PAINT");
  EXPECT_EQ(s.text(pages().ui.customizationCostLabel), "1,000");  // 1000 x class 1
  setter().SetHue(0.6f);
  setter().SetSaturationBrightness(0.9f, 0.8f);
  const Color preview = CurrentCar::materials.carMainMaterial->color();
  EXPECT_NEAR(preview.b, 0.8f, 1e-5f) << "the body shows the picked blue at once";
  EXPECT_EQ(CurrentCar::materials.hoodMat->color(), preview);
  // Worked out from hue 0.6, saturation 0.9 and brightness 0.8: blue is 0.8 (CC), red is 0.8 x (1
  // - 0.9) = 0.08 (14), and green is 0.8 x (1 - 0.9 x 0.6) = 0.368 (5E).
  EXPECT_EQ(s.text(pages().ui.hexLabel), "#145ECC");
  s.play("key Escape\nwait 1.1\n");
  EXPECT_EQ(pages().page(), "PaintMain");
  EXPECT_EQ(lookOfTheCar(), saved) << "leaving unpaid paints the saved look back bit for bit";
  // The key may be absent or hold an older colour; what must not happen is that it holds the
  // previewed one.
  EXPECT_FALSE(s.save().hasKey(car() + "CurrentBodyColor") &&
               SaveStoreX::GetColor(s.save(), car() + "CurrentBodyColor") == preview);
}

TEST_F(GaragePaint, CashPaymentSavesTheTwelveKeysOnceAndChargesOnce) {
  openFullPaint();
  // A leftover metallic value that the paint purchase has to bring back to 0.
  s.save().setFloat(car() + "CurrentBodyMetallic", 0.7f);
  setter().SetHue(0.0f);
  setter().SetSaturationBrightness(1.0f, 1.0f);
  pages().ConfirmationAskCustomization();
  ASSERT_TRUE(s.shown(s.garage().ui.buyConfirmPanel));
  pages().ConfirmationAskCustomization();  // a second press while asked: nothing more
  s.garage().ConfirmYes();
  s.garage().ConfirmYes();  // a double press of yes
  EXPECT_EQ(s.save().getInt("Cash"), 50000 - 1000);
  for (const char* part : {"Body", "Hood", "Roof", "Spoiler"}) {
    EXPECT_EQ(SaveStoreX::GetColor(s.save(), car() + "Current" + part + "Color"), Color(1, 0, 0, 1))
        << part;
    // The default of -1 tells a key that was never written apart from one stored as 0.
    EXPECT_EQ(s.save().getFloat(car() + "Current" + part + "Metallic", -1.0f), 0.0f) << part;
  }
  // The page is already the paint group before any time has passed; the wait below is for the car
  // to be repainted from the save.
  EXPECT_EQ(pages().page(), "PaintMain") << "a purchase closes the page";
  s.play("wait 1.1\n");
  EXPECT_EQ(CurrentCar::materials.carMainMaterial->color(), Color(1, 0, 0, 1))
      << "the saved look now includes the purchase";
  // The newest colour is kept at the front of the list.
  EXPECT_EQ(pages().recentColors.front(), Color(1, 0, 0, 1));
}

TEST_F(GaragePaint, TooLittleCashOpensTheMarketAndSavesNothing) {
  // One short of the 1,000 that full-body paint costs on this class-1 car.
  s.save().setInt("Cash", 999);
  openFullPaint();
  setter().SetHue(0.3f);
  pages().ConfirmationAskCustomization();
  EXPECT_TRUE(s.garage().marketOpen);
  EXPECT_EQ(s.save().getInt("Cash"), 999);
  EXPECT_FALSE(s.shown(s.garage().ui.buyConfirmPanel));
}

TEST_F(GaragePaint, AVideoPaysWithoutCashARefusedOneChangesNothing) {
  struct Case {
    bool rewarded;
    int cash;
  };
  // The refused row has plenty of cash, so a fallback to charging would show. The rewarded row has
  // 300, less than the price, so only the video can have paid. Both share one session, and the
  // refusal comes first so that the colour saved by the second is a real change.
  for (const Case& c : {Case{false, 50000}, Case{true, 300}}) {
    SCOPED_TRACE(c.rewarded);
    s.save().setInt("Cash", c.cash);
    openFullPaint();
    setter().SetHue(0.5f);
    setter().SetSaturationBrightness(1.0f, 1.0f);
    const Color picked = setter().color.ToColor();
    // The provider is static and its lambda refers to this loop's variables, so it is cleared as
    // soon as the call returns.
    GarageLinks::videoProvider = [&](std::string_view) { return c.rewarded; };
    pages().ConfirmCustomizationVideo();
    GarageLinks::videoProvider = nullptr;
    EXPECT_EQ(s.save().getInt("Cash"), c.cash) << "a video never charges cash";
    EXPECT_EQ(SaveStoreX::GetColor(s.save(), car() + "CurrentBodyColor") == picked, c.rewarded);
    // A refusal leaves the paint page open, which takes one more Escape. After a purchase the page
    // has already closed, and two are enough: the paint group, then the main page, then the
    // garage, where the next row starts.
    if (!c.rewarded) s.play("key Escape\n");
    s.play("wait 1.1\nkey Escape\nwait 1.1\nkey Escape\nwait 1.1\n");
    EXPECT_EQ(s.garage().currentMenu, "Garage");
  }
}

TEST_F(GaragePaint, AVideoClosedEarlyOrEndingLateBuysNothing) {
  useScriptedVideos();
  const std::vector<float> saved = lookOfTheCar();
  openFullPaint();
  setter().SetHue(0.7f);
  setter().SetSaturationBrightness(1.0f, 1.0f);
  const Color picked = setter().color.ToColor();
  // True only if the key exists and holds the picked colour, so a car whose colour was never saved
  // counts as not bought.
  const auto bodySaved = [&] {
    return s.save().hasKey(car() + "CurrentBodyColor") &&
           SaveStoreX::GetColor(s.save(), car() + "CurrentBodyColor") == picked;
  };

  pages().ConfirmCustomizationVideo();
  ASSERT_TRUE(video.showing());
  // Ends the video without the reward; the frames that follow let the result reach the page.
  video.closeVideo();
  s.play("frames 2\n");
  EXPECT_FALSE(bodySaved()) << "closed early: nothing saved";
  EXPECT_EQ(pages().page(), "Paint") << "the page stays open to try again";

  // A video started on the page that ends after the player left it pays for nothing.
  pages().ConfirmCustomizationVideo();
  ASSERT_TRUE(video.showing());
  s.play("key Escape\nwait 1.1\n");
  ASSERT_EQ(pages().page(), "PaintMain");
  // The reward is earned, but the page that asked for it is gone, so it must not be applied to
  // whatever is open now.
  video.finishVideo();
  s.play("frames 2\n");
  EXPECT_FALSE(bodySaved());
  EXPECT_EQ(lookOfTheCar(), saved) << "no preview is left on the car";

  // Paying cash while a video plays: the video ending afterwards buys nothing more.
  openFullPaintAgain();
  // The colour is picked again because leaving the page put the saved look back.
  setter().SetHue(0.7f);
  setter().SetSaturationBrightness(1.0f, 1.0f);
  pages().ConfirmCustomizationVideo();
  // The cash question is asked and answered while the video is still showing, so the purchase is
  // complete before the reward arrives.
  pages().ConfirmationAskCustomization();
  s.garage().ConfirmYes();
  EXPECT_TRUE(bodySaved());
  EXPECT_EQ(s.save().getInt("Cash"), 50000 - 1000);
  s.play("wait 1.1\n");
  video.finishVideo();
  EXPECT_EQ(s.save().getInt("Cash"), 50000 - 1000) << "charged once";
  EXPECT_EQ(pages().page(), "PaintMain") << "and nothing reopened or closed twice";
}

TEST_F(GaragePaint, TheVideoOfferUnderTheWalletStepsAsideForTheMenu) {
  GarageLinks::videoProvider = [](std::string_view) { return true; };
  s.save().setInt("isSigned", 1);  // signed in today: the offer comes instead of the sign-in
  // The garage is opened again so that it starts with the flag set and the provider in place.
  s.open();
  s.play("wait 1.2\n");
  const Ref<GameObject> offer = s.garage().ui.rewardOfferPanel;
  ASSERT_TRUE(s.shown(offer)) << "a video is ready: the showroom offers it";
  openFullPaint();
  EXPECT_FALSE(s.shown(offer)) << "it would cover the colour panel";
  // Three steps back: from the paint page to its group, to the main page, and to the showroom.
  s.play("key Escape\nwait 1.1\nkey Escape\nwait 1.1\nkey Escape\nwait 1.1\n");
  ASSERT_EQ(s.garage().currentMenu, "Garage");
  EXPECT_TRUE(s.shown(offer)) << "back in the showroom it is offered again";
}

TEST_F(GaragePaint, PressesDuringACameraMoveDoNothing) {
  s.play(std::string("click GarageCanvas/Menus/FirstMenu/Buttons/Customization/CustomizeButton\n"
                     "wait 1.1\nclick ") +
         kMenu + "VisualButtons/PaintButton\n");
  pages().OpenFullPaint();  // the camera still moves
  // The group page is current as soon as its button is pressed, while the camera is still on its
  // way, so the page name alone does not show that presses are accepted.
  EXPECT_EQ(pages().page(), "PaintMain");
  s.play("wait 1.1\n");
  pages().OpenCaliperPaint();
  EXPECT_EQ(pages().page(), "Paint");
  EXPECT_EQ(pages().currentCustomizationPrice, 50);
  // Nothing has waited since the caliper page opened, so its own camera move is still running. The
  // page must stay as it was.
  pages().ConfirmCustomizationVideo();  // during the page's camera move: no purchase
  EXPECT_EQ(s.text(pages().ui.nameLabel), "CALIPER PAINT");
}

TEST_F(GaragePaint, AMetalFinishPlatesThePartAndIsPricedByItsMultiplier) {
  s.play(std::string("click GarageCanvas/Menus/FirstMenu/Buttons/Customization/CustomizeButton\n"
                     "wait 1.1\nclick ") +
         kMenu + "VisualButtons/MetalButton\nwait 1.1\nclick " + kMenu +
         "MetalButtons/Calipers\nwait 1.1\n");
  ASSERT_EQ(pages().page(), "Metal");
  EXPECT_FALSE(s.shown(pages().ui.installButton)) << "nothing on sale before a finish";
  EXPECT_TRUE(s.shown(pages().ui.paintedSprite));
  // Without a chosen finish there is no price to ask for, so the direct call must not bring up the
  // confirm panel either.
  pages().ConfirmationAskCustomization();
  EXPECT_FALSE(s.shown(s.garage().ui.buyConfirmPanel));
  s.play(std::string("click ") + kMenu + "MetalSelector/GOLD\n");  // multiplier 3, class 1
  // Base price 5, times the multiplier 3 of GOLD, times class 1, gives 15.
  EXPECT_EQ(pages().currentCustomizationPrice, 5 * 3 * 1);
  EXPECT_EQ(CurrentCar::materials.caliperMat->getFloat(Material::kMetallic), 1.0f);
  GarageLinks::videoProvider = [](std::string_view) { return true; };
  pages().ConfirmCustomizationVideo();
  GarageLinks::videoProvider = nullptr;
  EXPECT_EQ(s.save().getInt("Cash"), 50000);
  EXPECT_EQ(s.save().getFloat(car() + "CurrentCaliperMetallic"), 1.0f);
  EXPECT_EQ(SaveStoreX::GetColor(s.save(), car() + "CurrentCaliperColor"),
            Color(1.0f, 0.76f, 0.30f, 1.0f));
  // Plating the calipers must leave the body alone: its key may exist, but not with the full
  // metallic value of 1.
  EXPECT_FALSE(s.save().hasKey(car() + "CurrentBodyMetallic") &&
               s.save().getFloat(car() + "CurrentBodyMetallic") == 1.0f);
}

TEST_F(GaragePaint, LedsLightThePreviewAndLeavingUnpaidPutsThemBack) {
  // Stored as off before the page opens, so the unpaid visit has a known state to return to and
  // the purchase has to turn it on.
  s.save().setInt(car() + "CarLedEnabled", 0);
  const std::vector<float> saved = lookOfTheCar();
  s.play(std::string("click GarageCanvas/Menus/FirstMenu/Buttons/Customization/CustomizeButton\n"
                     "wait 1.1\nclick ") +
         kMenu + "VisualButtons/LedsButton\nwait 1.1\n");
  ASSERT_EQ(pages().page(), "Leds");
  EXPECT_EQ(pages().currentCustomizationPrice, 2000);
  setter().SetHue(0.8f);
  s.play("key Escape\nwait 1.1\n");
  EXPECT_EQ(pages().page(), "Main");
  EXPECT_EQ(lookOfTheCar(), saved);
  EXPECT_EQ(s.save().getInt(car() + "CarLedEnabled"), 0);
  // Leaving the LED page ended on the main customisation page, so its button can be pressed
  // without going through the first menu.
  s.play(std::string("click ") + kMenu + "VisualButtons/LedsButton\nwait 1.1\n");
  setter().SetHue(0.8f);
  setter().SetSaturationBrightness(1.0f, 1.0f);
  pages().ConfirmationAskCustomization();
  s.garage().ConfirmYes();
  EXPECT_EQ(s.save().getInt(car() + "CarLedEnabled"), 1);
  // 50,000 less the 2,000 for the LEDs; the unpaid visit before it cost nothing.
  EXPECT_EQ(s.save().getInt("Cash"), 48000);
  EXPECT_EQ(SaveStoreX::GetColor(s.save(), car() + "CurrentCarLedColor"), setter().color.ToColor());
}

TEST_F(GaragePaint, WindowTintStartsFromTheSavedGlass) {
  const Color glass{0.1f, 0.2f, 0.3f, 0.5f};
  // Saved before the page opens, because the page takes its starting colour from the save at that
  // moment.
  SaveStoreX::SetColor(s.save(), car() + "CurrentWindowColor", glass);
  s.play(std::string("click GarageCanvas/Menus/FirstMenu/Buttons/Customization/CustomizeButton\n"
                     "wait 1.1\nclick ") +
         kMenu + "VisualButtons/TintButton\nwait 1.1\n");
  ASSERT_EQ(pages().page(), "WindowTint");
  const HSBColor start = HSBColor::FromColor(glass);
  // Hue and brightness are compared with the same conversion the picker uses. For this glass the
  // brightness is 0.3, its largest channel.
  EXPECT_NEAR(setter().color.h, start.h, 1e-5f);
  EXPECT_NEAR(setter().color.b, start.b, 1e-5f);
  // The slider starts at 0.55 for glass saved with an alpha of 0.5, so its position is not the
  // stored alpha itself.
  EXPECT_NEAR(pages().ui.tint->value(), 0.55f, 1e-5f);
  EXPECT_EQ(pages().currentCustomizationPrice, 200);
}

}  // namespace
}  // namespace cs
