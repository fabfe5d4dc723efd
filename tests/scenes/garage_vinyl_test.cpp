// The vinyl pages played headless: stepping through a family on the car, buying one in a colour,
// the installed mark on the fitted vinyl, another family opening blank, and leaving unpaid.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cars/current_car.h"
#include "garage/garage_customization.h"
#include "garage/garage_rewards_links.h"
#include "garage/tuning_color_setter.h"
#include "garage_session.h"
#include "platform/core/image.h"
#include "platform/core/resources.h"
#include "platform/render/material.h"
#include "state/save_store_x.h"

namespace cs {
namespace {

// Plays the vinyl pages by clicking their buttons and checks the body material, the labels and the
// save against each other. SetUp leaves each test on the page of families; openFamily and next
// then lead to one vinyl, and the test buys it or leaves with Escape. A vinyl is saved under three
// keys that start with the car's id: its family, its three-digit name and its colour. The same
// family and name form the picture's path, so index 2 of Plain is "Vinyls/Plain/002". Index 0 is
// the blank one.
constexpr const char* kMenu = "GarageCanvas/Menus/CustomizationMenu/";

class GarageVinyl : public ::testing::Test {
 protected:
  // The cash is written between two opens, so the garage that the test plays in starts with it.
  void SetUp() override {
    s.open();
    s.save().setInt("Cash", 50000);
    s.open();
    enterVinyls();
  }
  /// From the showroom to the vinyl families.
  void enterVinyls() {
    s.play(std::string("wait 1.2\n"
                       "click GarageCanvas/Menus/FirstMenu/Buttons/Customization/CustomizeButton\n"
                       "wait 1.1\nclick ") +
           kMenu + "VisualButtons/VinylsButton\nwait 1.1\n");
    ASSERT_EQ(pages().page(), "VinylsMain");
  }
  /// Opens a family's page through its button ("Plain", "Colorful", "Camouflage").
  void openFamily(const std::string& family) {
    s.play(std::string("click ") + kMenu + "VinylButtons/" + family + "\nwait 1.1\n");
    ASSERT_EQ(pages().page(), "Vinyls");
  }
  // Each click moves one vinyl on from wherever the page opened, so the index reached depends on
  // the fitted vinyl: a page that opens at 2 is at 3 after next(1).
  void next(int times) {
    for (int i = 0; i < times; ++i)
      s.play(std::string("click ") + kMenu + "VinylSelector/NextVinyl\nwait 0.1\n");
  }
  void leavePage() { s.play("key Escape\nwait 1.1\n"); }
  GarageCustomization& pages() { return *s.garage().customization; }
  TuningColorSetter& setter() { return *pages().tcs; }
  std::string car() { return s.garage().currentCarID; }
  // The checks compare pointers, not pixels, so they rely on the engine's resources handing out
  // the same image that the material holds.
  std::shared_ptr<const Image> vinyl(const std::string& path) {
    return s.engine().resources().load<Image>(path);
  }
  // The materials belong to the car on show, so this is fetched anew at each use and not kept
  // across a reopen.
  Material& body() { return *CurrentCar::materials.carMainMaterial; }

  GarageSession s;
};

TEST_F(GarageVinyl, SteppingShowsEachVinylAndBuyingSavesItsFamilyNameAndColour) {
  openFamily("Plain");
  EXPECT_EQ(pages().vinylIndex, 0) << "a car with no vinyl starts at the blank one";
  EXPECT_FALSE(s.shown(pages().ui.picker)) << "the blank vinyl takes no colour";
  EXPECT_EQ(s.text(pages().ui.customizationCostLabel), "2,000");
  next(2);
  EXPECT_EQ(s.text(pages().ui.vinylNameLabel), "VINYL 2 / 7");
  EXPECT_TRUE(s.shown(pages().ui.picker));
  // The hood and roof have materials of their own, so the vinyl must be put on all three parts to
  // cover the car.
  for (Material* part :
       {&body(), CurrentCar::materials.hoodMat.get(), CurrentCar::materials.roofMat.get()})
    EXPECT_EQ(part->getTexture(Material::kOverlayMainTex), vinyl("Vinyls/Plain/002"));
  setter().SetHue(0.15f);
  setter().SetSaturationBrightness(1.0f, 1.0f);
  // The expected colour is taken from the setter once hue, saturation and brightness are all set;
  // the material and the save are then held to this same value.
  const Color picked = setter().color.ToColor();
  EXPECT_EQ(body().getColor(Material::kOverlayColor), picked) << "the colour tints it live";

  pages().ConfirmationAskCustomization();
  s.garage().ConfirmYes();
  s.garage().ConfirmYes();  // a double press pays once
  // One price is taken in spite of the second yes, which leaves 48000.
  EXPECT_EQ(s.save().getInt("Cash"), 50000 - 2000);
  EXPECT_EQ(s.save().getString(car() + "CurrentVinylType"), "Plain");
  EXPECT_EQ(s.save().getString(car() + "CurrentVinylName"), "002");
  EXPECT_EQ(SaveStoreX::GetColor(s.save(), car() + "CurrentVinylColor"), picked);
  EXPECT_EQ(pages().page(), "VinylsMain");
  EXPECT_EQ(body().getTexture(Material::kOverlayMainTex), vinyl("Vinyls/Plain/002"))
      << "the car keeps the bought vinyl as the page closes";
  EXPECT_EQ(body().getColor(Material::kOverlayColor), picked);
  // Lets the change of page finish before the next button is clicked.
  s.play("wait 1.1\n");

  // Back on the family, the fitted vinyl is marked; stepping off it offers the next one.
  openFamily("Plain");
  // The page opens on the bought vinyl, found again from the saved family and name.
  EXPECT_EQ(pages().vinylIndex, 2);
  EXPECT_TRUE(s.shown(pages().ui.installedSprite));
  EXPECT_FALSE(s.shown(pages().ui.installButton));
  // The mark and the install button exclude each other: the fitted vinyl can't be bought again,
  // any other can.
  next(1);
  EXPECT_FALSE(s.shown(pages().ui.installedSprite));
  EXPECT_TRUE(s.shown(pages().ui.installButton));
  s.play(std::string("click ") + kMenu + "VinylSelector/PreviousVinyl\nwait 0.1\n");
  EXPECT_TRUE(s.shown(pages().ui.installedSprite)) << "stepping back onto it marks it again";
  EXPECT_FALSE(s.shown(pages().ui.installButton));
}

TEST_F(GarageVinyl, AnotherFamilyOpensBlankAndLeavingUnpaidPutsTheSavedVinylBack) {
  const Color saved{0.2f, 0.9f, 0.4f, 1.0f};
  // Writes a fitted vinyl straight into the save, all three keys, so the test doesn't depend on
  // buying. The garage must be reopened to put it on the car.
  s.save().setString(car() + "CurrentVinylType", "Plain");
  s.save().setString(car() + "CurrentVinylName", "003");
  SaveStoreX::SetColor(s.save(), car() + "CurrentVinylColor", saved);
  s.open();
  enterVinyls();
  ASSERT_EQ(body().getTexture(Material::kOverlayMainTex), vinyl("Vinyls/Plain/003"));

  // A family other than the saved one has no fitted vinyl to open on, so it starts at index 0 and
  // shows its own blank picture in place of the saved one.
  openFamily("Camouflage");
  EXPECT_EQ(pages().vinylIndex, 0);
  EXPECT_FALSE(s.shown(pages().ui.picker));
  EXPECT_FALSE(s.shown(pages().ui.installedSprite)) << "the fitted vinyl is of another family";
  EXPECT_EQ(body().getTexture(Material::kOverlayMainTex), vinyl("Vinyls/Camouflage/000"));
  EXPECT_EQ(pages().currentCustomizationPrice, 2500);
  // Stops at Camouflage 003, which has the same number as the saved Plain 003, so the check after
  // leaving can tell the two families apart.
  next(3);
  GarageLinks::videoProvider = [](std::string_view) { return false; };
  pages().ConfirmCustomizationVideo();  // a refused video buys nothing
  GarageLinks::videoProvider = nullptr;
  leavePage();
  EXPECT_EQ(pages().page(), "VinylsMain");
  // Picture and colour both come back, since the preview may have changed either one.
  EXPECT_EQ(body().getTexture(Material::kOverlayMainTex), vinyl("Vinyls/Plain/003"));
  EXPECT_EQ(body().getColor(Material::kOverlayColor), saved);
  EXPECT_EQ(s.save().getString(car() + "CurrentVinylType"), "Plain");
  EXPECT_EQ(s.save().getInt("Cash"), 50000);

  openFamily("Plain");
  EXPECT_EQ(pages().vinylIndex, 3) << "the family of the fitted vinyl opens on it";
  EXPECT_TRUE(s.shown(pages().ui.installedSprite));
}

TEST_F(GarageVinyl, AVideoPaysForAVinylWithoutCash) {
  // 100 is far below the 2,000 and 2,500 that the other families cost, so cash could hardly have
  // paid here.
  s.save().setInt("Cash", 100);
  openFamily("Colorful");
  next(1);
  GarageLinks::videoProvider = [](std::string_view) { return true; };
  pages().ConfirmCustomizationVideo();
  GarageLinks::videoProvider = nullptr;
  EXPECT_EQ(s.save().getInt("Cash"), 100);
  EXPECT_EQ(s.save().getString(car() + "CurrentVinylType"), "Colorful");
  // One step from the blank vinyl is index 1, saved with leading zeros as "001".
  EXPECT_EQ(s.save().getString(car() + "CurrentVinylName"), "001");
}

}  // namespace
}  // namespace cs
