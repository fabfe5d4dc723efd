// The garage without a mouse (a gamepad walking every menu), and presses that arrive when they
// must not act: during a camera move, twice in a row, on a hidden or disabled button.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "garage_session.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget.h"

namespace cs {
namespace {

// The trailing slash lets a button's name follow directly. Callers wrap it in std::string first,
// because two C strings cannot be joined with +.
constexpr const char* kButtons = "GarageCanvas/Menus/FirstMenu/Buttons/";

// The press and the release each get a frame of their own, so the game sees the button held for
// one frame and then let go. Two calls in a row on the same button are therefore two separate
// presses, not one long one.
void padPress(GarageSession& s, GamepadButton button) {
  Input* input = s.engine().service<Input>();
  input->injectButton(button, true);
  s.play("frames 1\n");
  input->injectButton(button, false);
  s.play("frames 1\n");
}

// Climbs the parent chain starting at the object itself, so a root counts as being under itself. A
// null object or a null root gives false.
bool isUnder(const GameObject* o, const GameObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

// Every menu a player can reach can be walked with the d-pad: the focus mark lands only on
// buttons of that menu, the showroom's arrows where they show, or the top bar, and it reaches
// the menu's own buttons.
TEST(GarageNavigation, TheDPadWalksOnlyTheButtonsOfTheMenuOnScreen) {
  // `reach` is a script played on a freshly opened garage. It is empty for the menu already on
  // screen, and otherwise has to end in a newline because the wait is appended straight after it.
  struct Case {
    const char* name;
    const char* reach;
    const char* menu;  // under GarageCanvas/Menus/
    // Defaults to false, so a row that leaves it out treats focus on the showroom's arrows as an
    // error.
    bool withArrows = false;
  };
  const Case cases[] = {
      {"first menu", "", "FirstMenu", true},
      {"cars", "click GarageCanvas/Menus/FirstMenu/Buttons/CarsButton\n", "CarsMenu", true},
      {"upgrade", "click GarageCanvas/Menus/FirstMenu/Buttons/Customization/UpgradeButton\n",
       "UpgradePanel"},
      {"drive", "click GarageCanvas/Menus/FirstMenu/Buttons/DriveButton\n", "DriveMenu"},
      {"maps", "click GarageCanvas/Menus/FirstMenu/Buttons/MapsButton\n", "MapsMenu"},
      {"settings", "click GarageCanvas/Menus/TopBar/TopButtons/SettingsButton\n", "SettingsPanel"},
      {"controls",
       "click GarageCanvas/Menus/TopBar/TopButtons/SettingsButton\nwait 0.5\n"
       "click GarageCanvas/Menus/SettingsPanel/More/ControlsButton\n",
       "ControlsPage"},
  };
  // A new session per row keeps the focus mark and the open menu of one row out of the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GarageSession s;
    s.open();
    s.engine().service<Input>()->injectGamepadAdded(0);
    // The wait outlasts the camera move that opening a menu can start; presses sent during a move
    // are ignored, as the GaragePresses rows show.
    s.play(std::string(c.reach) + "wait 1.2\n");
    UiSystem* ui = s.engine().service<UiSystem>();
    GameObject* menu = s.at(std::string("Menus/") + c.menu);
    GameObject* topBar = s.at("Menus/TopBar");
    GameObject* arrows = c.withArrows ? s.at("Menus/CarSelection") : nullptr;
    // Later steps compare against this object, so a missing or hidden menu ends the whole test
    // here.
    ASSERT_TRUE(menu && menu->activeInHierarchy());
    std::set<const Widget*> inMenu;
    const GamepadButton walk[] = {GamepadButton::DPadRight, GamepadButton::DPadDown,
                                  GamepadButton::DPadLeft, GamepadButton::DPadUp};
    // Three presses in each direction, twice round: i = 0..2 goes right, 3..5 down, 6..8 left,
    // 9..11 up, and i = 12 starts with right again. Repeating a direction pushes the focus to the
    // edge of the menu, where it could slip onto something behind it.
    for (int i = 0; i < 24; ++i) {
      padPress(s, walk[(i / 3) % 4]);
      const Widget* focused = ui->focused();
      ASSERT_NE(focused, nullptr) << "the d-pad puts a focus mark on a button";
      const GameObject& o = focused->gameObject();
      EXPECT_TRUE(o.activeInHierarchy() && focused->interactable()) << o.path();
      EXPECT_TRUE(isUnder(&o, menu) || isUnder(&o, topBar) || (arrows && isUnder(&o, arrows)))
          << o.path() << " is not part of the menu on screen";
      // Focus on the top bar or the arrows is allowed but not recorded, so a walk that never
      // enters the menu itself still fails the check after the loop.
      if (isUnder(&o, menu)) inMenu.insert(focused);
    }
    EXPECT_FALSE(inMenu.empty()) << "the menu's own buttons are reached";
  }
}

TEST(GarageNavigation, APressesBGoesBackAndTheShouldersBrowseTheCars) {
  GarageSession s;
  s.open();
  s.engine().service<Input>()->injectGamepadAdded(0);
  UiSystem* ui = s.engine().service<UiSystem>();
  MainGarageManager& g = s.garage();
  // The focus is placed directly, so that A acts on a known button and the test does not depend on
  // the d-pad's route to it.
  ui->setFocus(s.at("Menus/FirstMenu/Buttons/Customization/UpgradeButton")->getComponent<Widget>());
  padPress(s, GamepadButton::A);
  s.play("wait 1.1\n");
  EXPECT_EQ(g.currentMenu, "Upgrade");
  padPress(s, GamepadButton::B);
  s.play("wait 1.1\n");
  EXPECT_EQ(g.currentMenu, "Garage");

  s.play(std::string("click ") + kButtons + "CarsButton\nwait 1.1\n");
  // The shoulders are checked relative to the car on show, so the test does not rely on which car
  // the garage starts with.
  const int first = g.currentCarNumber;
  padPress(s, GamepadButton::RightShoulder);
  s.play("wait 0.5\n");
  EXPECT_EQ(g.currentCarNumber, first + 1);
  padPress(s, GamepadButton::LeftShoulder);
  s.play("wait 0.5\n");
  EXPECT_EQ(g.currentCarNumber, first);

  // B from the cars goes to the first menu, and there it asks to quit; B again says no.
  padPress(s, GamepadButton::B);
  s.play("wait 1.1\n");
  EXPECT_TRUE(s.shown(g.ui.firstMenu));
  padPress(s, GamepadButton::B);
  EXPECT_TRUE(s.shown(g.ui.quitPanel));
  padPress(s, GamepadButton::B);
  s.play("wait 0.5\n");
  EXPECT_FALSE(s.shown(g.ui.quitPanel));
}

/// An angle in degrees brought to -180..180.
float signedDegrees(float d) {
  // fmod keeps the sign of its first argument, hence the extra turn for negative results. For 350:
  // 530 mod 360 is 170, less 180 gives -10. For -190: -10 becomes 350, which gives 170. An input
  // of exactly 180 comes out as -180.
  d = std::fmod(d + 180.0f, 360.0f);
  return (d < 0.0f ? d + 360.0f : d) - 180.0f;
}

// The view orbits the car under a drag and the right stick in the first menu, with the pitch
// kept between the floor and a high view, and stays put in a menu that does not orbit.
TEST(GarageOrbit, ADragOrTheRightStickTurnsTheViewWithinItsPitchRange) {
  GarageSession s;
  s.open();
  s.play("wait 1.2\n");
  GameObject* pivot = s.garage().ui.cameraRotatePivot.get();
  ASSERT_NE(pivot, nullptr);
  const auto yaw = [&] { return signedDegrees(pivot->transform().localEulerAngles().y); };
  const auto pitch = [&] { return signedDegrees(pivot->transform().localEulerAngles().x); };
  const float yaw0 = yaw();
  s.play("drag GarageCanvas/CameraDrag 300 0\nwait 1\n");
  // The difference is wrapped once more because two wrapped angles can lie almost a full turn
  // apart: from 170 to -170 is -340, which is really a turn of 20.
  EXPECT_GT(std::fabs(signedDegrees(yaw() - yaw0)), 10.0f) << "a sideways drag turns the view";
  // The drags are far longer than the pitch range needs, so each one pushes the view against one
  // of its limits; the bounds are checked after both.
  for (const char* drag : {"0 -3000", "0 3000"}) {
    SCOPED_TRACE(drag);
    s.play(std::string("drag GarageCanvas/CameraDrag ") + drag + "\nwait 1\n");
    EXPECT_GE(pitch(), -3.0f);
    EXPECT_LE(pitch(), 50.0f);
  }

  Input* input = s.engine().service<Input>();
  input->injectGamepadAdded(0);
  const float yaw1 = yaw();
  // The stick is held for half a second and then centred. The view gets another half second before
  // the yaw is read, so the reading is not taken with the stick still pushed.
  input->injectAxis(GamepadAxis::RightX, 1.0f);
  s.play("wait 0.5\n");
  input->injectAxis(GamepadAxis::RightX, 0.0f);
  s.play("wait 0.5\n");
  EXPECT_GT(std::fabs(signedDegrees(yaw() - yaw1)), 20.0f) << "the right stick turns it too";

  s.play("click GarageCanvas/Menus/FirstMenu/Buttons/Customization/UpgradeButton\nwait 1.2\n");
  // Read after the 1.2 s wait, so the camera's own move to the upgrade view is not mistaken for a
  // turn by the stick.
  const float yaw2 = yaw();
  input->injectAxis(GamepadAxis::RightX, 1.0f);
  s.play("wait 0.5\n");
  input->injectAxis(GamepadAxis::RightX, 0.0f);
  s.play("wait 0.5\n");
  EXPECT_NEAR(signedDegrees(yaw() - yaw2), 0.0f, 0.5f) << "the upgrade view stays framed";
}

// Presses that must change nothing: each row sets a situation up, sends the presses, and
// names the menu and panels the player must see afterwards.
TEST(GaragePresses, PressesDuringAMoveTwiceOrOnHiddenButtonsActOnce) {
  // `press` mixes scripted clicks with direct calls to the manager's handlers. A direct call skips
  // the button widget, so the handler itself has to refuse a press that a hidden or disabled
  // button would have swallowed.
  struct Case {
    const char* name;
    std::function<void(GarageSession&)> press;
    const char* menuAfter;
    bool settingsShown;
    bool marketShown;
  };
  const Case cases[] = {
      {"other menus pressed while the camera moves to the upgrades",
       [](GarageSession& s) {
         // There is no wait after this click, so the calls that follow land while the camera is
         // still moving.
         s.play(std::string("click ") + kButtons + "Customization/UpgradeButton\n");
         MainGarageManager& g = s.garage();
         g.DriveButton();
         g.OpenSettings();
         g.LookButton();
         g.OpenMaps();
         g.OpenCars();
       },
       "Upgrade", false, false},
      {"back pressed while the camera moves to the drive menu",
       [](GarageSession& s) {
         s.play(std::string("click ") + kButtons + "DriveButton\n");
         s.garage().BackButton();
         s.garage().OpenUpgrade();
       },
       "Drive", false, false},
      {"the upgrade button pressed twice",
       [](GarageSession& s) {
         // The first two calls come back to back, the third once the menu is fully open; neither
         // repeat may close the menu or start it again.
         s.garage().OpenUpgrade();
         s.garage().OpenUpgrade();
         s.play("wait 1.1\n");
         s.garage().OpenUpgrade();
       },
       "Upgrade", false, false},
      {"settings pressed twice, then a first-menu button behind them",
       [](GarageSession& s) {
         // The row expects "Garage" as the current menu with the settings on screen, so the
         // settings panel is tracked apart from currentMenu.
         s.garage().OpenSettings();
         s.garage().OpenSettings();
         s.play("wait 0.5\n");
         s.garage().OpenUpgrade();
         s.garage().DriveButton();
       },
       "Garage", true, false},
      {"drive on a locked car (the button is disabled)",
       [](GarageSession& s) {
         s.showCar("020");
         s.play("wait 0.4\n");
         s.garage().DriveButton();
         s.garage().OpenUpgrade();
         s.garage().OpenMaps();
       },
       "Garage", false, false},
      {"buy on an owned car (the lock panel is hidden)",
       [](GarageSession& s) {
         s.garage().BuyCar();
         s.garage().BuyCarYes();
         s.garage().TryCar();
       },
       "Garage", false, false},
      {"a yes for a purchase nobody asked for, on too little cash",
       [](GarageSession& s) {
         s.showCar("020");
         s.play("wait 0.4\n");
         // No BuyCar came first, so there is no question to answer. With 100 in cash the expected
         // result is the market, with nothing bought and no confirm panel left open.
         s.garage().BuyCarYes();
         s.garage().ConfirmYes();
       },
       "Garage", false, true},
      {"menus pressed under the market",
       [](GarageSession& s) {
         s.showCar("020");
         s.play("wait 0.4\nclick GarageCanvas/Menus/LockPanel/BuyButton\n");
         MainGarageManager& g = s.garage();
         g.BuyCar();
         g.OpenSettings();
         g.OpenUpgrade();
         g.ShowNextCar();
       },
       "Garage", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GarageSession s;
    s.open();
    // 100 is too little for car 020, and finding the same 100 at the end shows that no row charged
    // anything.
    s.save().setInt("Cash", 100);
    c.press(s);
    // Gives a camera move that was under way time to finish, so the checks see the menu the player
    // ends up in.
    s.play("wait 1.2\n");
    MainGarageManager& g = s.garage();
    EXPECT_EQ(g.currentMenu, c.menuAfter);
    EXPECT_EQ(s.shown(g.ui.settingsPanel), c.settingsShown);
    EXPECT_EQ(g.marketOpen, c.marketShown);
    EXPECT_EQ(s.save().getInt("Cash"), 100) << "nothing was paid";
    EXPECT_EQ(s.save().getInt("020"), 0) << "nothing was bought";
    EXPECT_FALSE(s.shown(g.ui.purchasedPanel));
    EXPECT_FALSE(s.shown(g.ui.buyConfirmPanel));
    // The first menu is left out of the sum because it is the base the others open from; zero is a
    // valid result for rows that stay on it.
    const int menusShown = int(s.shown(g.ui.upgradePanel)) + int(s.shown(g.ui.driveMenu)) +
                           int(s.shown(g.ui.mapsMenu)) + int(s.shown(g.ui.lookMenu)) +
                           int(s.shown(g.ui.settingsPanel));
    EXPECT_LE(menusShown, 1) << "one menu at a time";
  }
}

}  // namespace
}  // namespace cs
