// The parts menu played headless: spoilers and hoods fitted on the shown car while stepping,
// bought by cash or video under the car's saved part keys, put back when left unpaid, and worn by
// the drivable car built from the save.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cars/current_car.h"
#include "garage/garage_customization.h"
#include "garage/garage_rewards_links.h"
#include "garage_session.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace cs {
namespace {

// Plays the parts menu by script and checks which mesh the shown car draws against the mesh loaded
// for a part's path. The meshes are compared by pointer, so the same path has to load to the same
// shared mesh. SetUp leaves the session on the parts menu with cash in hand; a test then opens a
// page, steps through its parts and either pays or leaves. The outcome is read from the car's
// object and from save keys that begin with the car's ID.
constexpr const char* kMenu = "GarageCanvas/Menus/CustomizationMenu/";

class GarageParts : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first open runs the start-up, then the cash is written, and the second open builds the
    // garage from a save that already holds it.
    s.open();
    s.save().setInt("Cash", 50000);
    s.open();
    s.play(
        "wait 1.2\nclick GarageCanvas/Menus/FirstMenu/Buttons/Customization/PartsButton\n"
        "wait 1.1\n");
    ASSERT_EQ(s.garage().currentMenu, "Parts");
  }
  void openPage(const char* button) {
    s.play(std::string("click ") + kMenu + "PartsButtons/" + button + "\nwait 1.1\n");
  }
  void next(int times) {
    for (int i = 0; i < times; ++i)
      s.play(std::string("click ") + kMenu + "VinylSelector/NextVinyl\nwait 0.1\n");
  }
  GarageCustomization& pages() { return *s.garage().customization; }
  std::string car() { return s.garage().currentCarID; }
  /// The mesh the shown car's part object ("Spoiler" or "Hood") draws.
  std::shared_ptr<Mesh> shownPart(const char* name) {
    // A car without a model, part object or renderer gives null instead of a crash.
    GameObject* model = s.garage().cars[size_t(s.garage().currentCarNumber)].object.get();
    GameObject* part = model ? model->findDeep(name) : nullptr;
    MeshRenderer* r = part ? part->getComponent<MeshRenderer>() : nullptr;
    return r ? r->mesh : nullptr;
  }
  std::shared_ptr<Mesh> partMesh(const std::string& path) {
    // The ID is read at the time of the call, so the path follows whichever car is shown.
    return s.engine().resources().load<Mesh>("CarParts/" + car() + "/" + path);
  }

  GarageSession s;
};

TEST_F(GarageParts, ABoughtSpoilerIsSavedAndWornByTheDrivableCar) {
  // Taken before any stepping, because stepping changes the mesh on the shown car itself.
  const auto stock = shownPart("Spoiler");
  openPage("SpoilersButton");
  ASSERT_EQ(pages().page(), "Spoilers");
  EXPECT_TRUE(s.shown(pages().ui.installedSprite)) << "the car wears its stock spoiler";
  next(4);
  EXPECT_EQ(s.text(pages().ui.vinylNameLabel), "GT WING");
  EXPECT_EQ(shownPart("Spoiler"), partMesh("Spoilers/050")) << "fitted on the car while shown";
  EXPECT_EQ(pages().currentCustomizationPrice, 3500) << "3500 x class 1";
  // Two yeses in a row take the price once: 50000 - 3500 leaves 46500.
  pages().ConfirmationAskCustomization();
  s.garage().ConfirmYes();
  s.garage().ConfirmYes();
  EXPECT_EQ(s.save().getInt("Cash"), 50000 - 3500);
  EXPECT_EQ(s.save().getString(car() + "CurrentSpoilerID"), "050");
  EXPECT_EQ(pages().page(), "Main");
  EXPECT_EQ(shownPart("Spoiler"), partMesh("Spoilers/050"));
  EXPECT_NE(shownPart("Spoiler"), stock);

  // The next garage's line-up, and the drive: the cars built from the save wear the wing.
  const auto wing = partMesh("Spoilers/050");
  // Holding the wing's shared pointer keeps that mesh alive across the reload, so the new car's
  // mesh can be compared with it.
  s.open();
  EXPECT_EQ(shownPart("Spoiler"), wing);
  s.play("scene TestTrack\nframes 2\n");
  GameObject* driven = CurrentCar::carObject.get();
  ASSERT_NE(driven, nullptr);
  GameObject* spoiler = driven->findDeep("Spoiler");
  ASSERT_NE(spoiler, nullptr);
  EXPECT_EQ(spoiler->getComponent<MeshRenderer>()->mesh, wing);
}

TEST_F(GarageParts, LeavingUnpaidPutsTheSavedHoodBackAndAVideoPaysWithoutCash) {
  const auto stock = shownPart("Hood");
  openPage("HoodsButton");
  ASSERT_EQ(pages().page(), "Hoods");
  next(2);
  EXPECT_EQ(s.text(pages().ui.vinylNameLabel), "CARBON HOOD");
  EXPECT_EQ(shownPart("Hood"), partMesh("Hoods/030"));
  s.play("key Escape\nwait 1.1\n");
  EXPECT_EQ(shownPart("Hood"), stock) << "leaving unpaid puts the car's own hood back";
  // Fails only when the key exists and holds the previewed 030; an absent key or another hood's ID
  // passes.
  EXPECT_FALSE(s.save().hasKey(car() + "CurrentHoodID") &&
               s.save().getString(car() + "CurrentHoodID") == "030");

  // With no cash left, the hood can only be paid for by the video.
  s.save().setInt("Cash", 0);
  openPage("HoodsButton");
  // One step gives 020 where two gave 030 before, so the page starts again from the car's own
  // hood.
  next(1);
  GarageLinks::videoProvider = [](std::string_view) { return true; };
  pages().ConfirmCustomizationVideo();
  // The provider is shared by all sessions, so it is cleared as soon as the purchase is done.
  GarageLinks::videoProvider = nullptr;
  EXPECT_EQ(s.save().getInt("Cash"), 0);
  EXPECT_EQ(s.save().getString(car() + "CurrentHoodID"), "020");
  EXPECT_EQ(shownPart("Hood"), partMesh("Hoods/020"));
}

}  // namespace
}  // namespace cs
