// The garage's start-up, its menu states and the showroom's purchases, played as a player would.
#include <gtest/gtest.h>

#include "garage_session.h"
#include "platform/ui/ui_system.h"
#include "state/ad_placements.h"
#include "state/the_manager.h"

namespace cs {
namespace {

// Plays the garage from its first start through menus, car purchases, trials, video rewards and
// distance units, checking the save, the manager's state and the visible panels. Each case gets
// its own session and so begins from a fresh in-memory save. Values that the start-up must read
// are written before open, while balances for a purchase are set once the car is on show. Clicks
// go through the script where the button matters, and the manager's methods are called directly
// elsewhere.
constexpr const char* kFirstMenu = "GarageCanvas/Menus/FirstMenu/Buttons/";

TEST(GarageStart, FirstStartWritesTheFirstCarAndSettingsOnceOnly) {
  GarageSession s;
  s.open();
  // The same store is used through both opens, which is how settings survive from one start to the
  // next.
  SaveStore& save = s.save();
  EXPECT_EQ(save.getInt("GameStatus"), 1);
  EXPECT_EQ(save.getInt("010"), 1) << "car 010 is owned";
  EXPECT_EQ(save.getString("CurrentCarID"), "010");
  EXPECT_FALSE(save.getString("010CurrentRimID").empty()) << "its stock keys are written";
  EXPECT_EQ(save.getInt("CurrentGraphicsLevel"), 1);
  EXPECT_EQ(save.getString("DistanceUnit"), "KM");
  EXPECT_EQ(save.getInt("MainGarageOpenedNew"), 1);
  EXPECT_EQ(s.garage().currentMenu, "Garage");
  const auto catalogue = s.engine().resources().loadAll<StockCarProperties>("CarPrefabs");
  EXPECT_EQ(s.garage().cars.size(), catalogue.size()) << "the whole line-up is built once";
  int visible = 0;
  // Looks at each car's own active flag, so a car hidden only by a parent would still count.
  for (const GarageCar& car : s.garage().cars) visible += car.object->activeSelf() ? 1 : 0;
  EXPECT_EQ(visible, 1) << "only the shown car is visible";

  // The player changes a setting; a second start keeps it and writes nothing of the first run.
  save.setString("DistanceUnit", "Mile");
  save.setInt("CurrentGraphicsLevel", 2);
  s.open();
  EXPECT_EQ(save.getString("DistanceUnit"), "Mile");
  EXPECT_EQ(save.getInt("CurrentGraphicsLevel"), 2);
  // This value grows with each opening, so 2 proves that the second start-up ran while leaving the
  // settings alone.
  EXPECT_EQ(save.getInt("MainGarageOpenedNew"), 2);
  // The multiplier is set from the saved unit during start-up, without a call to UseMile.
  EXPECT_FLOAT_EQ(s.garage().mileMultiplier, MainGarageManager::kMileMultiplier);
}

TEST(GarageStart, AnUnknownOrUnownedCurrentCarFallsBackToTheFirstCarWithOneMessage) {
  for (const char* saved : {"999", "040"}) {
    SCOPED_TRACE(saved);
    GarageSession s;
    // The session is started without opening the garage, so the save can be prepared before the
    // start-up reads it.
    ASSERT_TRUE(s.started());
    // A save from an earlier run: its first start done, its current car gone or never bought.
    s.save().setInt("GameStatus", 1);
    // Owning 010 gives the start-up a valid car to fall back to.
    s.save().setInt("010", 1);
    s.save().setString("CurrentCarID", saved);
    s.open();
    EXPECT_EQ(s.save().getString("CurrentCarID"), "010");
    EXPECT_EQ(s.garage().currentCarID, "010");
    EXPECT_TRUE(s.shown(s.garage().ui.messagePanel));
    // The fallback lands on an owned car, so no lock may show beside the message.
    EXPECT_FALSE(s.shown(s.garage().ui.lockPanel));
  }
}

// The back action, one row per menu: where the player is, what back leads to, and which menu
// shows afterwards.
TEST(GarageMenus, BackActionTable) {
  struct Case {
    const char* name;
    const char* reach;  // script that gets there
    const char* menuAfterBack;
    const char* shownAfterBack;  // a menu object that must show after the back press
  };
  // In the first three rows back leaves a menu or panel. In the look and drive rows currentMenu
  // stays as it was, because BackButton by itself does not leave those views.
  const Case cases[] = {
      {"upgrade", "click GarageCanvas/Menus/FirstMenu/Buttons/Customization/UpgradeButton\n",
       "Garage", "FirstMenu"},
      {"settings from the first menu",
       "click GarageCanvas/Menus/TopBar/TopButtons/SettingsButton\n", "Garage", "FirstMenu"},
      {"settings from the drive menu",
       "click GarageCanvas/Menus/FirstMenu/Buttons/DriveButton\nwait 1.1\n"
       "click GarageCanvas/Menus/TopBar/TopButtons/SettingsButton\n",
       "Drive", "DriveMenu"},
      {"look view: common steps only", "click GarageCanvas/Menus/FirstMenu/Buttons/LookButton\n",
       "LookCar", "LookMenu"},
      {"drive menu: common steps only", "click GarageCanvas/Menus/FirstMenu/Buttons/DriveButton\n",
       "Drive", "DriveMenu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GarageSession s;
    s.open();
    // The wait lets the opening change finish, so back is pressed in a settled menu.
    s.play(std::string(c.reach) + "wait 1.1\n");
    s.garage().BackButton();
    s.play("wait 0.5\n");
    EXPECT_EQ(s.garage().currentMenu, c.menuAfterBack);
    // The settings rows depend on this: settings lie over another menu, and that layer must be
    // cleared while the menu beneath stays.
    EXPECT_TRUE(s.garage().currentAltMenu.empty());
    EXPECT_FALSE(s.shown(s.garage().ui.settingsPanel));
    EXPECT_FALSE(s.shown(s.garage().ui.upgradePanel));
    GameObject* menu = s.at(std::string("Menus/") + c.shownAfterBack);
    EXPECT_TRUE(menu && menu->activeInHierarchy()) << c.shownAfterBack << " shows again";
  }
}

TEST(GarageMenus, KeyboardMovesAFocusMarkPressesAndGoesBack) {
  GarageSession s;
  s.open();
  UiSystem* ui = s.engine().service<UiSystem>();
  ASSERT_NE(ui, nullptr);
  // No button is marked until the first arrow key, so a pointer player sees no focus mark.
  EXPECT_EQ(ui->focused(), nullptr);
  s.play("key Right\n");
  ASSERT_NE(ui->focused(), nullptr) << "the arrows put a focus mark on a button";
  // Focus the upgrade button and press Enter: the upgrade menu opens; Escape leaves it.
  ui->setFocus(s.at("Menus/FirstMenu/Buttons/Customization/UpgradeButton")->getComponent<Widget>());
  s.play("key Return\nwait 1.1\n");
  EXPECT_EQ(s.garage().currentMenu, "Upgrade");
  s.play("key Escape\nwait 1.1\n");
  EXPECT_EQ(s.garage().currentMenu, "Garage");
  // The same key that left the upgrade menu has nowhere to go back to here, so it raises the quit
  // question.
  s.play("key Escape\n");
  EXPECT_TRUE(s.shown(s.garage().ui.quitPanel)) << "back in the first menu asks to quit";
}

// A car priced in cash and one priced in diamonds, each bought with exactly its price.
TEST(GaragePurchase, ExactBalanceBuysOnTheFirstPressAndLeavesZero) {
  // The wallet is the save key to charge, and priceShown is the label's text with its thousands
  // separator, so 4500 is expected as 4,500.
  struct Case {
    const char* car;
    const char* wallet;
    int price;
    const char* priceShown;
    bool diamonds;
  };
  for (const Case& c :
       {Case{"020", "Cash", 4500, "4,500", false}, Case{"125", "Diamond", 250, "250", true}}) {
    SCOPED_TRACE(c.car);
    GarageSession s;
    s.open();
    s.showCar(c.car);
    MainGarageManager& g = s.garage();
    EXPECT_TRUE(s.shown(g.ui.lockPanel)) << "a locked car shows its lock panel";
    // The price stands in the label of its own currency, and the diamond panel shows only for a
    // diamond price.
    EXPECT_EQ(s.text(c.diamonds ? g.ui.diamondPriceLabel : g.ui.cashPriceLabel), c.priceShown);
    EXPECT_EQ(s.shown(g.ui.diamondPricePanel), c.diamonds);
    EXPECT_FALSE(g.ui.driveButton->interactable());
    // The shown car is stored even while locked; ownership is a separate key, which is the car's
    // ID.
    EXPECT_EQ(s.save().getString("CurrentCarID"), c.car) << "browsing stores the shown car";
    // The paying wallet gets exactly the price and the other a different sum, so a charge to the
    // wrong one would show. For 020 that is 4500 cash beside 1000 diamonds.
    s.save().setInt("Cash", c.diamonds ? 100000 : c.price);
    s.save().setInt("Diamond", c.diamonds ? c.price : 1000);
    s.play("wait 0.4\nclick GarageCanvas/Menus/LockPanel/BuyButton\n");
    EXPECT_EQ(s.save().getInt(c.wallet), 0);
    EXPECT_EQ(s.save().getInt(c.diamonds ? "Cash" : "Diamond"), c.diamonds ? 100000 : 1000)
        << "the other wallet is untouched";
    EXPECT_EQ(s.save().getInt(c.car), 1);
    // Buying also writes the car's stock parts, as the first start does for car 010.
    EXPECT_FALSE(s.save().getString(std::string(c.car) + "CurrentRimID").empty());
    EXPECT_TRUE(s.shown(g.ui.purchasedPanel));
    EXPECT_FALSE(s.shown(g.ui.lockPanel));
    EXPECT_TRUE(g.ui.driveButton->interactable());
    // A second press (or the buy action again) never charges twice.
    g.BuyCar();
    // The confirming step is called directly as well, so an owned car must be refused there and
    // not only at the button.
    g.BuyCarYes();
    EXPECT_EQ(s.save().getInt(c.wallet), 0);
  }
}

TEST(GaragePurchase, TooLittleOrNegativeCashOpensTheMarketAndBuysNothing) {
  // One value is a single unit short of 4500; the other is a debt, which must count as too little.
  for (int cash : {4499, -100}) {
    SCOPED_TRACE(cash);
    GarageSession s;
    s.open();
    s.showCar("020");
    s.save().setInt("Cash", cash);
    s.play("wait 0.4\nclick GarageCanvas/Menus/LockPanel/BuyButton\n");
    MainGarageManager& g = s.garage();
    EXPECT_TRUE(g.marketOpen);
    EXPECT_TRUE(GarageLinks::marketShown()) << "the shared market shows";
    EXPECT_FALSE(s.shown(g.ui.mainMenuParent)) << "the menus hide under the market";
    // The refused purchase leaves both the balance and the ownership key unchanged.
    EXPECT_EQ(s.save().getInt("Cash"), cash);
    EXPECT_EQ(s.save().getInt("020"), 0);
    EXPECT_EQ(s.text(g.ui.cashLabel), cash < 0 ? "-100" : "4,499") << "a debt shows as negative";
    ASSERT_NE(TheManager::marketParent.get(), nullptr);
    // The close button is looked up below the market's own parent, and its path is handed to the
    // script, so the test holds no fixed path for it.
    GameObject* close = TheManager::marketParent->findDeep("CloseMarket");
    ASSERT_NE(close, nullptr);
    s.play("wait 0.5\nclick " + close->path() + "\nframes 2\n");
    // The two frames after the click give the garage time to notice that the market has closed and
    // bring its menus back.
    EXPECT_FALSE(g.marketOpen);
    EXPECT_TRUE(s.shown(g.ui.mainMenuParent));
  }
}

TEST(GaragePurchase, TryACarAfterAVideoUntilTheNextGarage) {
  GarageSession s;
  s.open();
  // This reference is used only until the next open, which loads the scene again; after that the
  // test asks the session for the manager anew.
  MainGarageManager& g = s.garage();
  s.play("click GarageCanvas/Menus/FirstMenu/Buttons/CarsButton\nwait 1.1\n");
  s.showCar("030");  // the third car of the line-up
  // Positions count from 0, so the third car is number 2.
  ASSERT_EQ(g.currentCarNumber, 2);
  EXPECT_TRUE(s.shown(g.ui.tryCarButton));
  // The session's constructor has cleared the provider, so this call finds no video.
  g.TryCar();
  EXPECT_EQ(s.save().getInt("030"), 0) << "no video ready: nothing happens";
  GarageLinks::videoProvider = [](std::string_view placement) {
    // Answers yes for this one placement only, so a request under another name would earn no
    // trial.
    return placement == AdPlacement::kGarageTryCar;
  };
  s.play("click GarageCanvas/Menus/CarsMenu/TryCarButton\nframes 2\n");
  EXPECT_EQ(s.save().getInt("030"), 1);
  // A trial sets the ownership key too; the extra Test key is what tells it from a bought car. The
  // car3try key counts cars from 1.
  EXPECT_EQ(s.save().getInt("030Test"), 1);
  EXPECT_EQ(s.save().getInt("car3try"), 1);
  EXPECT_TRUE(s.shown(g.ui.carDashboard));
  EXPECT_TRUE(g.ui.driveButton->interactable()) << "a trial car drives";
  // Driving follows the ownership key, but customising stays closed while the car is on trial.
  EXPECT_FALSE(s.shown(g.ui.customizationButtons)) << "but is not customised";
  EXPECT_FALSE(s.shown(g.ui.tryCarButton));

  // Back from its drive, the trial is over.
  s.open();
  // Start-up takes back the ownership and the trial mark, and the current car returns to 010. The
  // used offer is remembered separately.
  EXPECT_EQ(s.save().getInt("030"), 0);
  EXPECT_EQ(s.save().getInt("030Test"), 0);
  EXPECT_EQ(s.save().getString("CurrentCarID"), "010");
  // currentDirection is a relative step: from car 0 it is +2, which lands on the trial car again.
  s.garage().currentDirection = 2 - s.garage().currentCarNumber;
  s.garage().UpdateShowingCar();
  // Uses the button's own flag, because the cars menu is closed after the reload and would hide
  // the button in any case.
  EXPECT_FALSE(s.garage().ui.tryCarButton->activeSelf()) << "the offer is used up";
}

TEST(GaragePurchase, RewardedTopUpsPayOnlyForAFinishedVideo) {
  GarageSession s;
  s.open();
  MainGarageManager& g = s.garage();
  // Without a provider the request ends in the warning and pays nothing.
  g.ShowRewardVideo_gold();
  EXPECT_EQ(s.save().getInt("Cash"), 0);
  EXPECT_TRUE(s.shown(g.ui.warningPanel));
  g.CloseWarning();
  // Stays set to the end of the test; the session's destructor clears it.
  GarageLinks::videoProvider = [](std::string_view) { return true; };
  g.ShowRewardVideo_gold();
  g.ShowRewardedVideo();
  // One call of each method leaves 2000 cash and 5 diamonds.
  EXPECT_EQ(s.save().getInt("Cash"), 2000);
  EXPECT_EQ(s.save().getInt("Diamond"), 5);
  EXPECT_TRUE(s.shown(g.ui.rewardSuccessPanel));
}

TEST(GarageStatistics, MilesConvertTheDashboardAndAreSavedAsMile) {
  GarageSession s;
  ASSERT_TRUE(s.started());
  // The distances are stored before the garage opens, as the dashboard is filled from them at
  // start-up.
  s.save().setFloat("010TotalDrive", 100.0f);
  s.save().setFloat("010BestDrift", 50.0f);
  s.save().setFloat("010BestJump", 20.0f);
  s.open();
  MainGarageManager& g = s.garage();
  EXPECT_EQ(s.text(g.ui.totalDriveLabel), "100");
  g.UseMile();
  EXPECT_EQ(s.save().getString("DistanceUnit"), "Mile");
  // The unit has two spellings: Mile in the save and MI on screen.
  EXPECT_EQ(TheManager::currentDistanceUnit, "MI");
  // At about 0.62 miles to the kilometre, 100 becomes 62, 50 becomes 31 and 20 becomes 12, shown
  // without decimals.
  EXPECT_EQ(s.text(g.ui.totalDriveLabel), "62");
  EXPECT_EQ(s.text(g.ui.bestDriftLabel), "31");
  EXPECT_EQ(s.text(g.ui.bestJumpLabel), "12");
  EXPECT_EQ(s.text(g.ui.kmLabels.front()), "MI");
  // At creation only the total drive is converted.
  s.open();
  EXPECT_EQ(s.text(s.garage().ui.totalDriveLabel), "62");
  EXPECT_EQ(s.text(s.garage().ui.bestDriftLabel), "50");
  s.garage().UseKM();
  EXPECT_EQ(s.save().getString("DistanceUnit"), "KM");
  // The drift already stood at 50 after the reload, so changing to kilometres must leave the
  // figure alone.
  EXPECT_EQ(s.text(s.garage().ui.bestDriftLabel), "50");
}

}  // namespace
}  // namespace cs
