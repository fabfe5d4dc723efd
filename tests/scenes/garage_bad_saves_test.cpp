// Damaged saves in the garage: a colour that does not decode shows the part's stock colour and a
// vinyl that names no texture shows none; each is told once, the rest of the look is as saved,
// and the damaged value stays in the save untouched.
#include <gtest/gtest.h>

#include <string>

#include "cars/current_car.h"
#include "garage/garage_customization.h"
#include "garage_session.h"
#include "platform/core/game_object.h"
#include "platform/core/image.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "state/save_store_x.h"
#include "state/the_manager.h"

namespace cs {
namespace {

// Each damaged key gets a session of its own, so one case's log and materials say nothing about
// the next. The garage is opened, the save is damaged, and the garage is opened again, so that the
// second opening has to build the look from the bad value.
TEST(GarageBadSaves, ADamagedColourShowsTheStockColourOnceToldAndKeepsTheSave) {
  struct Case {
    const char* key;
    std::string damaged;
    const char* message;
  };
  // The keys leave out the "010" that the save puts in front of them; the test adds it on writing
  // and reading. The middle value expects another message than its neighbours, so the two ways of
  // failing to decode are told apart.
  const Case cases[] = {
      {"CurrentBodyColor", "not a colour at all",
       "Corrupt preference file for 010CurrentBodyColor"},
      {"CurrentRimColor", "AQAAgD8AAIA/AACAPwAAgD8=", "010CurrentRimColor is not a Float array"},
      {"CurrentWindowColor", "AAAA", "Corrupt preference file for 010CurrentWindowColor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    GarageSession s;
    s.open();
    const Color hood{0.1f, 0.7f, 0.2f, 1.0f};
    // A sound colour beside the damaged one shows that a failed decode affects its own part alone.
    SaveStoreX::SetColor(s.save(), "010CurrentHoodColor", hood);
    s.save().setString(std::string("010") + c.key, c.damaged);
    // Capturing starts after the first opening, so the count below covers just the reopening and
    // the menu visits.
    Log::Capture log;
    s.open();
    // Open the customisation menu and a page, then leave: each repaints the saved look.
    s.play(
        "wait 1.2\nclick GarageCanvas/Menus/FirstMenu/Buttons/Customization/CustomizeButton\n"
        "wait 1.1\nclick GarageCanvas/Menus/CustomizationMenu/VisualButtons/TintButton\n"
        "wait 1.1\nkey Escape\nwait 1.1\nkey Escape\nwait 1.1\n");
    // Being back at "Garage" shows that the two Escape presses left both the tint page and the
    // customisation menu.
    EXPECT_EQ(s.garage().currentMenu, "Garage");

    const StockCarProperties& stock = TheManager::currentCarProperties;
    CarMaterials& m = CurrentCar::materials;
    // As a std::string the key is compared by its text; two const char* would be compared by
    // address.
    const std::string key = c.key;
    if (key == "CurrentBodyColor") {
      EXPECT_EQ(m.carMainMaterial->color(), stock.stockColor);
    } else if (key == "CurrentRimColor") {
      EXPECT_EQ(m.rimMat->color(), stock.stockRimColor);
    } else {
      EXPECT_EQ(m.windowMat->color(), stock.stockWindowColor);
      EXPECT_EQ(m.sideBackWindowMat->color(), stock.stockWindowColor);
    }
    EXPECT_EQ(m.hoodMat->color(), hood) << "the other parts keep their saved colours";
    int told = 0;
    // Each comparison adds 0 or 1, so this counts lines that mention the key, not mentions within
    // a line.
    for (const std::string& line : log.lines()) told += line.find(c.key) != std::string::npos;
    EXPECT_EQ(told, 1) << "the damage is told once, however often the car is repainted";
    EXPECT_TRUE(log.contains(c.message));
    EXPECT_EQ(s.save().getString(std::string("010") + c.key), c.damaged)
        << "the damaged value is not overwritten until the player paints that part";
  }
}

TEST(GarageBadSaves, AVinylNamingNoTextureShowsNoneToldOnce) {
  GarageSession s;
  s.open();
  // The type is left plausible and only the name is bad, so the look-up fails at
  // "Vinyls/Plain/999", the path counted in the log below.
  s.save().setString("010CurrentVinylType", "Plain");
  s.save().setString("010CurrentVinylName", "999");
  Log::Capture log;
  s.open();
  s.play(
      "wait 1.2\nclick GarageCanvas/Menus/FirstMenu/Buttons/Customization/CustomizeButton\n"
      "wait 1.1\nclick GarageCanvas/Menus/CustomizationMenu/VisualButtons/TintButton\n"
      "wait 1.1\nkey Escape\nwait 1.1\nkey Escape\nwait 1.1\n");
  // Showing no vinyl means that the overlay holds the type's "000" texture, not that the slot is
  // empty.
  EXPECT_EQ(CurrentCar::materials.carMainMaterial->getTexture(Material::kOverlayMainTex),
            s.engine().resources().load<Image>("Vinyls/Plain/000"));
  int told = 0;
  for (const std::string& line : log.lines())
    told += line.find("Vinyls/Plain/999") != std::string::npos;
  EXPECT_EQ(told, 1);
  EXPECT_EQ(s.save().getString("010CurrentVinylName"), "999");
}

TEST(GarageBadSaves, APartIdNamingNoPartFitsTheStockPartToldOnce) {
  struct Case {
    const char* key;
    const char* object;
    const char* button;
  };
  for (const Case& c : {Case{"010CurrentSpoilerID", "Spoiler", "SpoilersButton"},
                        Case{"010CurrentHoodID", "Hood", "HoodsButton"}}) {
    SCOPED_TRACE(c.key);
    GarageSession s;
    s.open();
    // Looks the part up afresh on each call, since reopening the garage may replace the car's
    // objects. A missing model, part or renderer gives null.
    const auto shownPart = [&] {
      GameObject* model = s.garage().cars[size_t(s.garage().currentCarNumber)].object.get();
      GameObject* part = model ? model->findDeep(c.object) : nullptr;
      MeshRenderer* r = part ? part->getComponent<MeshRenderer>() : nullptr;
      return r ? r->mesh : nullptr;
    };
    const auto stock = shownPart();
    // Without this check a part that was never found would compare null with null below and pass.
    ASSERT_NE(stock, nullptr);
    s.save().setString(c.key, "no such part");
    Log::Capture log;
    s.open();
    EXPECT_EQ(shownPart(), stock) << "the showroom car wears its own part";
    s.play(std::string("wait 1.2\nclick GarageCanvas/Menus/FirstMenu/Buttons/Customization/"
                       "PartsButton\nwait 1.1\nclick GarageCanvas/Menus/CustomizationMenu/"
                       "PartsButtons/") +
           c.button + "\nwait 1.1\nkey Escape\nwait 1.1\nkey Escape\nwait 1.1\n");
    EXPECT_EQ(shownPart(), stock);
    // The count is taken before the drive starts, so it covers the garage alone. It searches for
    // the damaged value, not the key.
    int told = 0;
    for (const std::string& line : log.lines())
      told += line.find("no such part") != std::string::npos;
    EXPECT_EQ(told, 1);
    s.play("scene TestTrack\nframes 2\n");
    GameObject* driven = CurrentCar::carObject.get();
    ASSERT_NE(driven, nullptr);
    GameObject* part = driven->findDeep(c.object);
    ASSERT_NE(part, nullptr) << "the drivable car is whole";
    // The driven car's part is only required to have a mesh; it isn't compared with the
    // showroom's.
    EXPECT_NE(part->getComponent<MeshRenderer>()->mesh, nullptr);
    EXPECT_EQ(s.save().getString(c.key), "no such part") << "the save is left as it was";
  }
}

}  // namespace
}  // namespace cs
