// The rims page played headless: every rim on four wheels, the page opening at the saved tyre
// size, the size buttons' ends, leaving unpaid and buying by video.
#include <gtest/gtest.h>

#include <string>

#include "cars/part_properties.h"
#include "garage/garage_customization.h"
#include "garage/garage_rewards_links.h"
#include "garage_session.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/ui/button.h"

namespace cs {
namespace {

// Opens the rims page on car 010 from a prepared save and checks the preview wheels, the size
// level and the saved IDs. openRims writes the rim and tyre size between two opens, because the
// garage has to be built from a save that already holds them; an empty rim argument leaves the
// stored rim alone. The page keeps a set of four wheels for each rim and shows one set at a time,
// so shownRims is expected to count four. Tests then call the page's button methods directly and
// compare the selection with what was saved or bought.
class GarageRims : public ::testing::Test {
 protected:
  void openRims(const std::string& savedRim, const std::string& savedSize) {
    s.open();
    s.save().setInt("Cash", 100000);
    if (!savedRim.empty()) s.save().setString("010CurrentRimID", savedRim);
    s.save().setString("010CurrentTireSizeID", savedSize);
    s.open();
    s.play(
        "wait 1.2\nclick GarageCanvas/Menus/FirstMenu/Buttons/Customization/CustomizeButton\n"
        "wait 1.1\nclick GarageCanvas/Menus/CustomizationMenu/VisualButtons/RimsButton\n"
        "wait 1.1\n");
    ASSERT_EQ(pages().page(), "Rims");
  }
  GarageCustomization& pages() { return *s.garage().customization; }
  int shownRims() {
    int n = 0;
    for (const auto& wheels : pages().showingRims)
      for (const auto& r : wheels) n += s.shown(r) ? 1 : 0;
    return n;
  }
  GarageSession s;
};

TEST_F(GarageRims, OpensOnTheSavedSizeAndLeavingPutsTheSavedWheelsBack) {
  openRims("", "020");
  const size_t rims = s.engine().resources().loadAll<PartRecord>("Wheels/Rims").size();
  ASSERT_GT(rims, 1u);
  EXPECT_EQ(pages().showingRims.size(), rims);
  for (const auto& wheels : pages().showingRims)
    for (const auto& r : wheels) EXPECT_NE(r.get(), nullptr) << "every rim on all four wheels";
  EXPECT_EQ(shownRims(), 4);
  EXPECT_EQ(pages().selectedTireSizeID, "020") << "the saved size, not the stock one";
  // Levels run against the part numbers: 070 is level 0, 020 is level 5 and 010 is level 6, so the
  // level is 7 minus the number's middle digit.
  EXPECT_EQ(pages().currentRimSizeLevel, 5);
  pages().LargerRimButton();
  EXPECT_EQ(pages().selectedTireSizeID, "010");
  EXPECT_FALSE(pages().ui.largerRimButton->interactable()) << "level 6 is the largest";
  // A call at the largest size changes nothing, even though it bypasses the disabled button.
  pages().LargerRimButton();
  EXPECT_EQ(pages().currentRimSizeLevel, 6);
  // Six of the eight calls go from level 6 to 0; the other two must stop there.
  for (int i = 0; i < 8; ++i) pages().SmallerRimButton();
  EXPECT_EQ(pages().currentRimSizeLevel, 0);
  EXPECT_EQ(pages().selectedTireSizeID, "070");
  EXPECT_FALSE(pages().ui.smallerRimButton->interactable());
  // Changes the rim as well as the size, so that leaving has both to undo.
  pages().NextRim();
  s.play("key Escape\nwait 1.1\n");
  EXPECT_TRUE(pages().showingRims.empty()) << "the previews are gone";
  EXPECT_EQ(s.save().getString("010CurrentTireSizeID"), "020");
  const GarageCar& car = s.garage().cars[size_t(s.garage().currentCarNumber)];
  ASSERT_NE(car.record.tiresFirst[0].get(), nullptr);
  // Read from the wheel on the car and not from the save, since the preview had changed what the
  // car wears.
  EXPECT_EQ(car.record.tiresFirst[0]->getComponent<PartProperties>()->partNo, "020")
      << "the car stands on its saved size again";
}

TEST_F(GarageRims, AVideoBuysTheShownRimAtTheChosenSize) {
  openRims("", "040");
  pages().NextRim();
  // Noted before paying, so the saved rim is compared with the one that was on show.
  const std::string rim = pages().rimIDs[size_t(pages().currentArrayNumber)];
  // One size smaller than the saved 040 is 050, which is what the purchase must store.
  pages().SmallerRimButton();
  GarageLinks::videoProvider = [](std::string_view) { return true; };
  pages().ConfirmCustomizationVideo();
  GarageLinks::videoProvider = nullptr;
  EXPECT_EQ(s.save().getInt("Cash"), 100000);
  EXPECT_EQ(s.save().getString("010CurrentRimID"), rim);
  EXPECT_EQ(s.save().getString("010CurrentTireSizeID"), "050");
}

TEST_F(GarageRims, ARimIdWithNoModelOpensOnTheStockRimToldOnce) {
  // Declared before the garage opens, so that it is already there for the messages of loading.
  Log::Capture log;
  openRims("nonsense", "040");
  int told = 0;
  // Each matching line adds one, however often the word occurs in it.
  for (const std::string& line : log.lines()) told += line.find("nonsense") != std::string::npos;
  EXPECT_EQ(told, 1) << "the showroom, the menu and the page share one message";
  // The unknown ID selects no rim of its own; the page takes the stock rim of the car's record.
  EXPECT_EQ(pages().rimIDs[size_t(pages().currentArrayNumber)],
            s.garage().cars[size_t(s.garage().currentCarNumber)].record.stockRimID);
  EXPECT_EQ(shownRims(), 4);
}

}  // namespace
}  // namespace cs
