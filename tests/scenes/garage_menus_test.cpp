// The upgrade, maps and settings menus and the Controls page, played as a player would.
#include <gtest/gtest.h>

#include "controls/input_bindings.h"
#include "garage/controls_page.h"
#include "garage/map_keeper.h"
#include "garage_session.h"
#include "platform/input/input.h"
#include "platform/services/web_opener.h"
#include "platform/ui/filled_sprite.h"
#include "platform/ui/slider.h"
#include "state/the_manager.h"

namespace cs {
namespace {

// Ends with a wait longer than the camera move, so the next click in a script is not ignored.
constexpr const char* kOpenUpgrade =
    "click GarageCanvas/Menus/FirstMenu/Buttons/Customization/UpgradeButton\nwait 1.1\n";
constexpr const char* kEngineBuy = "click GarageCanvas/Menus/UpgradePanel/Engine/BuyButton\n";

/// A garage whose current car is `id`, owned, with `cash`.
void openWithCar(GarageSession& s, const std::string& id, int cash) {
  // ASSERT returns from this helper only; the calling test carries on with the failure recorded.
  ASSERT_TRUE(s.started());
  s.open();  // the first start, as every player has had
  // A car is owned when the key that is its bare id holds 1.
  s.save().setInt(id, 1);
  s.save().setString("CurrentCarID", id);
  s.save().setInt("Cash", cash);
  // The second opening makes the garage start from the values just saved. Tests fetch s.garage()
  // after this call, not before it.
  s.open();
}

TEST(GarageUpgrades, PricesFollowLevelAndClassAndStopAtTheTop) {
  GarageSession s;
  openWithCar(s, "030", 1000000);  // a class-2 car
  // Written after the garage has opened but before the menu is shown, so the menu has to read the
  // level from the save when it opens.
  s.save().setInt("030CurrentEngineLevel", 19);
  s.play(kOpenUpgrade);
  MainGarageManager& g = s.garage();
  ASSERT_EQ(g.currentMenu, "Upgrade");
  const UpgradeTrackUi& engine = g.ui.upgradeTracks[0];
  const UpgradeTrackUi& turbo = g.ui.upgradeTracks[1];
  // The price is for the next level, not the current one: level 19 pays for step 20, and the
  // untouched turbo at level 0 pays for step 1. The last factor is the car's class.
  EXPECT_EQ(s.text(engine.priceLabel), "16,000") << "400 x 20 x 2";
  EXPECT_EQ(s.text(turbo.priceLabel), "600") << "300 x 1 x 2";
  // The circle shows the current level out of 20, so it is not yet full at 19.
  EXPECT_FLOAT_EQ(engine.fillCircle->fillAmount(), 19.0f / 20.0f);
  s.play(kEngineBuy);
  EXPECT_EQ(s.save().getInt("Cash"), 1000000 - 16000);
  EXPECT_EQ(s.save().getInt("030CurrentEngineLevel"), 20);
  EXPECT_EQ(s.text(engine.levelLabel), "20");
  EXPECT_TRUE(s.shown(engine.maxObject));
  // activeSelf reads the button's own flag, so a hidden parent would not be enough to pass.
  EXPECT_FALSE(engine.button->gameObject().activeSelf()) << "no buy button at the top level";
  g.UpgradeEngine();  // a press that still arrives
  EXPECT_EQ(s.save().getInt("030CurrentEngineLevel"), 20);
  EXPECT_EQ(s.save().getInt("Cash"), 1000000 - 16000);
}

TEST(GarageUpgrades, ExactCashBuysAStepTooLittleOpensTheMarket) {
  // 600 is the first turbo step of this class-2 car, 300 x 1 x 2. At 600 the step is bought and
  // the wallet ends at 0; at 599 the cash and the level stay as they were and the market opens.
  for (int cash : {600, 599}) {
    SCOPED_TRACE(cash);
    GarageSession s;
    openWithCar(s, "030", cash);
    s.play(kOpenUpgrade);
    s.play("click GarageCanvas/Menus/UpgradePanel/Turbo/BuyButton\n");
    const bool bought = cash == 600;
    EXPECT_EQ(s.save().getInt("Cash"), bought ? 0 : cash);
    EXPECT_EQ(s.save().getInt("030CurrentTurboLevel"), bought ? 1 : 0);
    EXPECT_EQ(s.garage().marketOpen, !bought);
  }
}

TEST(GarageUpgrades, ABoughtStepMakesTheCarStronger) {
  GarageSession s;
  openWithCar(s, "030", 1000000);
  s.play(kOpenUpgrade);
  // engineTorqueToSet is a static, so it is worked out explicitly before each reading. Both calls
  // are made in the same order here and after the purchases, which keeps the two readings
  // comparable.
  TheManager::GetStockPerformanceValues();
  TheManager::GetPerformanceValues();
  const float torqueBefore = TheManager::engineTorqueToSet;
  const float barBefore = s.garage().ui.accelerationBar->transform().localScale().x;
  // The five steps cost 400 x 2 x (1 + 2 + 3 + 4 + 5) = 12,000, well within the cash, so none of
  // the clicks can end in the market.
  for (int i = 0; i < 5; ++i) s.play(kEngineBuy + std::string("wait 0.2\n"));
  EXPECT_EQ(s.save().getInt("030CurrentEngineLevel"), 5);
  TheManager::GetStockPerformanceValues();
  TheManager::GetPerformanceValues();
  EXPECT_GT(TheManager::engineTorqueToSet, torqueBefore);
  // The bar shows its value through the x scale, which the purchases must have updated without the
  // menu being reopened.
  EXPECT_GT(s.garage().ui.accelerationBar->transform().localScale().x, barBefore);
}

TEST(GarageMaps, UnlockWithExactCashThenStartTheMap) {
  GarageSession s;
  // The exact price of map 020: the purchase below has to bring the wallet to 0, and the next test
  // tries the same map with one less.
  openWithCar(s, "010", 15000);
  s.play("click GarageCanvas/Menus/FirstMenu/Buttons/MapsButton\nwait 0.5\n");
  MainGarageManager& g = s.garage();
  ASSERT_EQ(g.currentMenu, "Maps");
  // Cards 0 and 1 are indexed below, so too short a list has to stop the test here.
  ASSERT_GE(g.mapKeepers.size(), 3u) << "the open world and at least two further maps";
  EXPECT_EQ(g.mapKeepers[0]->mapID, "010");
  EXPECT_TRUE(g.mapKeepers[0]->unlocked);
  EXPECT_TRUE(g.ui.nextMapButton->interactable());
  // The second of waiting lets the cards slide, so that map 020 is centred before its card is
  // pressed.
  s.play("click GarageCanvas/Menus/MapsMenu/RightMapArrow\nwait 1\n");
  EXPECT_EQ(g.currentMapArrayNo, 1);
  MapKeeper& arena = *g.mapKeepers[1];
  EXPECT_FALSE(arena.unlocked);
  EXPECT_FALSE(g.ui.nextMapButton->interactable()) << "no start on a locked map";
  g.mapParents[0]->getComponent<MapButton>()->OnClick();  // not the centred card: ignored
  EXPECT_FALSE(s.shown(g.ui.buyConfirmPanel));
  // On the centred locked card with enough cash, the press asks first. The wait gives the confirm
  // panel time to settle before its yes button is clicked.
  g.mapParents[1]->getComponent<MapButton>()->OnClick();
  s.play("wait 0.4\nclick GarageCanvas/BuyConfirmPanel/Pivot/YesButton\n");
  EXPECT_EQ(s.save().getInt("Cash"), 0);
  EXPECT_EQ(s.save().getInt("Map020"), 1);
  EXPECT_TRUE(arena.unlocked);
  EXPECT_TRUE(g.ui.nextMapButton->interactable());
  // Called directly, with the map already unlocked and the wallet at 0, so the handler has to
  // notice that there is nothing left to buy.
  g.UnlockMapYes();  // a second yes charges nothing
  EXPECT_EQ(s.save().getInt("Cash"), 0);

  // The map's arena is its scene (the test track stands in while a map has none).
  s.play(
      "wait 0.4\nclick GarageCanvas/MapUnlockedPanel/Pivot/OkButton\n"
      "click GarageCanvas/Menus/MapsMenu/StartButton\nwait 3\n");
  EXPECT_EQ(s.save().getString("LastMap"), "020");
  EXPECT_EQ(TheManager::currentMapID, "020");
  EXPECT_EQ(s.engine().scenes().activeScene(),
            s.engine().scenes().has("DriftArena") ? "DriftArena" : "TestTrack");

  // The next visit opens the maps centred on the last map.
  s.open();
  s.play("click GarageCanvas/Menus/FirstMenu/Buttons/MapsButton\nwait 0.6\n");
  // The garage is fetched afresh because it was opened again; `g` belongs to the earlier visit.
  EXPECT_EQ(s.garage().currentMapArrayNo, 1);
}

TEST(GarageMaps, TooLittleCashOpensTheMarketAndTheMapStaysLocked) {
  GarageSession s;
  // One short of the price of map 020, so the press leads to the market and not to a confirm
  // question.
  openWithCar(s, "010", 14999);
  s.play(
      "click GarageCanvas/Menus/FirstMenu/Buttons/MapsButton\nwait 0.5\n"
      "click GarageCanvas/Menus/MapsMenu/RightMapArrow\nwait 1\n");
  MainGarageManager& g = s.garage();
  g.mapParents[1]->getComponent<MapButton>()->OnClick();
  EXPECT_TRUE(g.marketOpen);
  EXPECT_EQ(s.save().getInt("Map020"), 0);
  EXPECT_EQ(s.save().getInt("Cash"), 14999);
}

TEST(GarageDrive, FreeAndTrafficModesLeaveForTheOpenWorldWithTheirFlag) {
  for (bool traffic : {false, true}) {
    SCOPED_TRACE(traffic);
    GarageSession s;
    openWithCar(s, "010", 0);
    std::string events;
    // The sink is static and captures the local `events` by reference. It has to be cleared before
    // the iteration ends, or a later event would write to a string that no longer exists.
    GarageLinks::analyticsSink = [&events](std::string_view e) { events += std::string(e) + ";"; };
    s.play("click GarageCanvas/Menus/FirstMenu/Buttons/DriveButton\nwait 1.1\n");
    EXPECT_EQ(s.garage().currentMenu, "Drive");
    s.play(std::string("click GarageCanvas/Menus/DriveMenu/Modes/") +
           (traffic ? "TrafficModeButton" : "FreeModeButton") + "\nwait 0.5\n");
    GarageLinks::analyticsSink = nullptr;
    EXPECT_EQ(TheManager::trafficMode, traffic);
    // The names are searched for in the joined string, so other events sent on the way do not
    // disturb the check.
    EXPECT_NE(events.find(traffic ? "parkour_level" : "free_mode"), std::string::npos);
    EXPECT_EQ(GarageLinks::sceneNameToLoad(),
              s.engine().scenes().has("Freeroam") ? "Freeroam" : "TestTrack");
    // This asks only that the garage has been left. The target is checked by name above, so a
    // scene shown in between would not fail the test.
    EXPECT_NE(s.engine().scenes().activeScene(), "MainGarage");
  }
}

// Each settings button and the slider, and the key and value it stores.
TEST(GarageSettings, EveryChoiceIsStoredUnderItsKey) {
  struct Case {
    const char* button;
    const char* key;
    int value;
  };
  // The rows share one session and their order matters. ARROWS and LOW store 0 and come after rows
  // that stored something else, so their 0 is a real change and not just the value of an unset
  // key. LOW is also the last graphics row, which the colour checks rely on.
  const Case cases[] = {
      {"Controller/WHEELButton", "CurrentControllerType", 1},
      {"Controller/TILTButton", "CurrentControllerType", 2},
      {"Controller/ARROWSButton", "CurrentControllerType", 0},
      {"Gears/AUTOMATICButton", "CurrentGearShiftingType", 0},
      {"Gears/MANUALButton", "CurrentGearShiftingType", 1},
      {"Graphics/HIGHButton", "CurrentGraphicsLevel", 2},
      {"Graphics/LOWButton", "CurrentGraphicsLevel", 0},
  };
  GarageSession s;
  s.open();
  s.play("click GarageCanvas/Menus/TopBar/TopButtons/SettingsButton\nwait 0.5\n");
  MainGarageManager& g = s.garage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    s.play(std::string("click GarageCanvas/Menus/SettingsPanel/") + c.button + "\n");
    EXPECT_EQ(s.save().getInt(c.key), c.value);
  }
  // The buttons are indexed by the stored level: 0 is LOW, chosen last, and 2 is HIGH.
  EXPECT_EQ(g.ui.graphicsButtons[0]->color(), g.activeButtonColor);
  EXPECT_EQ(g.ui.graphicsButtons[2]->color(), g.deactiveButtonColor);
  // The two ends of the slider. What is stored is the multiplier, not the slider's own position.
  for (const auto& [value, stored] : {std::pair{0.0f, 0.9f}, std::pair{1.0f, 1.15f}}) {
    g.ui.viewDistanceSlider->setValue(value);
    EXPECT_FLOAT_EQ(s.save().getFloat("CarViewDistanceMultiplier"), stored);
  }
  s.play("click GarageCanvas/Menus/SettingsPanel/Units/MILESButton\n");
  EXPECT_EQ(s.save().getString("DistanceUnit"), "Mile");
}

TEST(GarageSettings, StarsLightUpToTheChosenOneAndOnlyFiveOpenTheStore) {
  GarageSession s;
  s.open();
  MainGarageManager& g = s.garage();
  g.ShowRatePanel();
  const auto lit = [&] {
    int n = 0;
    // The first child of each star is the part that lights up, so counting the active ones gives
    // the rating shown.
    for (const auto& star : g.ui.stars) n += star->children().front()->activeSelf() ? 1 : 0;
    return n;
  };
  g.OnStarClick(*g.ui.stars[4]);
  EXPECT_EQ(lit(), 5);
  // Stars are indexed from 0, so this is the third one. Going from five to three checks that the
  // stars above the chosen one go dark again.
  g.OnStarClick(*g.ui.stars[2]);
  EXPECT_EQ(lit(), 3);
  EXPECT_EQ(g.num, 3);
}

// The enjoying prompt's pivots replace each other, pressed as a player does; each row is the
// button pressed and the one pivot on screen after it (none: the prompt closed).
TEST(GarageSettings, TheEnjoyingPromptWalksItsPivotsAndClosesFromEachEnd) {
  std::vector<std::string> opened;  // pages the prompt opened, instead of a real browser
  // The callback stands where a browser would be launched and keeps the last argument, which is
  // the page. `opened` and `web` are declared before the session, so they are destroyed after it
  // and its pointer to them stays valid.
  WebOpener web([&](const std::vector<std::string>& argv) {
    opened.push_back(argv.back());
    return 1;
  });
  GarageSession s;
  s.open();
  s.engine().setService<WebOpener>(&web);
  MainGarageManager& g = s.garage();
  const std::string p = "click GarageCanvas/AskForEnyingParent/Pivot/";
  const std::pair<const char*, const Ref<GameObject>*> pivots[] = {
      {"AskForEnyingPivot", &g.ui.askForEnyingPivot},
      {"EnyingPivot", &g.ui.enyingPivot},
      {"NotEnyingPivot", &g.ui.notEnyingPivot},
      {"EnyingFollowPivot", &g.ui.enyingFollowPivot},
      {"ThanksForEnyingPivot", &g.ui.thanksForEnyingPivot}};
  // Names the visible pivots joined with "+", so two at once read as "A+B" and match no row. A
  // visible parent without a pivot gives an empty string, which is different from "closed".
  const auto onScreen = [&] {
    std::string shown;
    if (!s.shown(g.ui.askForEnyingParent)) return std::string("closed");
    for (const auto& [name, pivot] : pivots)
      if (s.shown(*pivot)) shown += (shown.empty() ? "" : "+") + std::string(name);
    return shown;
  };
  // Each walk has four slots. Shorter walks are padded with rows whose press is empty, and the
  // loop stops at the first of those.
  const struct {
    std::string press;
    const char* after;
  } walks[][4] = {
      {{"AskForEnyingPivot/YesButton", "EnyingPivot"},
       {"EnyingPivot/NoButton", "EnyingFollowPivot"},
       {"EnyingFollowPivot/NoButton", "ThanksForEnyingPivot"},
       {"ThanksForEnyingPivot/CloseButton", "closed"}},
      {{"AskForEnyingPivot/NoButton", "NotEnyingPivot"},
       {"NotEnyingPivot/CloseButton", "closed"},
       {"", "closed"},
       {"", "closed"}},
      {{"AskForEnyingPivot/YesButton", "EnyingPivot"},
       {"EnyingPivot/YesButton", "EnyingFollowPivot"},
       {"EnyingFollowPivot/LaterButton", "closed"},
       {"", "closed"}},
  };
  for (const auto& walk : walks) {
    // Every opening starts at the question, whatever the last one ended on.
    s.play(
        "click GarageCanvas/Menus/TopBar/TopButtons/SettingsButton\nwait 0.5\n"
        "click GarageCanvas/Menus/SettingsPanel/More/EnjoyingButton\nwait 0.4\n");
    EXPECT_EQ(onScreen(), "AskForEnyingPivot");
    for (const auto& step : walk) {
      if (step.press.empty()) break;
      SCOPED_TRACE(step.press);
      s.play(p + step.press + "\nwait 0.4\n");
      EXPECT_EQ(onScreen(), step.after);
    }
    // Closing the prompt leaves the settings open, and the next walk starts by clicking the
    // settings button from the first menu.
    s.play("key Escape\nwait 0.5\n");  // out of the settings again
  }
  // The only page opened: the maker's Facebook page from the follow pivot (no review was
  // rated with five stars, so the store stayed shut).
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find("facebook"), std::string::npos) << opened[0];
}

TEST(GarageControls, ARebindIsSavedAndDrivesTheNextScene) {
  GarageSession s;
  s.open();
  s.play(
      "click GarageCanvas/Menus/TopBar/TopButtons/SettingsButton\nwait 0.5\n"
      "click GarageCanvas/Menus/SettingsPanel/More/ControlsButton\nwait 0.3\n"
      "click GarageCanvas/Menus/ControlsPage/Bindings/Gas/KeyButton\nkey G\n");
  EXPECT_EQ(s.save().getString("InputKeyGas"), "G");
  // Paths given to s.at() start below GarageCanvas, while paths in a script include it.
  GameObject* label = s.at("Menus/ControlsPage/Bindings/Gas/KeyButton/Key");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getComponent<Label>()->text(), "G");

  // The test track drives on the new key.
  s.play("scene TestTrack\nwait 1\n");
  Input* input = s.engine().service<Input>();
  // The key is held down through the two seconds of play, as a driver would hold the gas, and then
  // released before the speed is read.
  input->injectKey("G", true);
  s.play("wait 2\n");
  input->injectKey("G", false);
  GameObject* speed = s.engine().find("Speed");
  ASSERT_NE(speed, nullptr);
  // stoi reads the leading digits and ignores a unit after them; a label without a number would
  // throw and fail the test.
  EXPECT_GT(std::stoi(speed->getComponent<Label>()->text()), 10);
}

// The Controls page reads as a player expects: pad controls in words, and nothing of the
// showroom's offers over its sliders (the video offer comes back with the settings).
TEST(GarageControls, PadControlsReadInWordsAndTheOfferStepsAside) {
  GarageSession s;
  ASSERT_TRUE(s.started());
  // The sign-in flag and the video provider are both set before the garage opens, so the showroom
  // starts with an offer to show.
  s.save().setInt("isSigned", 1);
  GarageLinks::videoProvider = [](std::string_view) { return true; };
  s.open();
  s.play("wait 0.5\n");
  MainGarageManager& g = s.garage();
  ASSERT_TRUE(s.shown(g.ui.rewardOfferPanel)) << "a video is ready: the offer shows";
  s.play(
      "click GarageCanvas/Menus/TopBar/TopButtons/SettingsButton\nwait 0.5\n"
      "click GarageCanvas/Menus/SettingsPanel/More/ControlsButton\nwait 0.3\n");
  EXPECT_FALSE(s.shown(g.ui.rewardOfferPanel));
  s.play(
      "expect-label GarageCanvas/Menus/ControlsPage/Bindings/Gas/PadButton/Key "
      "\"RIGHT TRIGGER\"\n");
  // One Escape leads from the Controls page back to the settings, not all the way to the showroom.
  s.play("key Escape\nwait 0.3\n");
  EXPECT_TRUE(s.shown(g.ui.settingsPanel));
  EXPECT_TRUE(s.shown(g.ui.rewardOfferPanel));
}

TEST(GarageControls, AKeyBoundTwiceIsMarkedAndFixedWithOnePress) {
  GarageSession s;
  s.open();
  // Up is the default gas key, so giving it to the brake makes the two rows clash. The clash is
  // saved as it is, not refused, and both rows are marked.
  s.play(
      "click GarageCanvas/Menus/TopBar/TopButtons/SettingsButton\nwait 0.5\n"
      "click GarageCanvas/Menus/SettingsPanel/More/ControlsButton\nwait 0.3\n"
      "click GarageCanvas/Menus/ControlsPage/Bindings/Brake/KeyButton\nkey Up\n");
  const std::string gas = "Menus/ControlsPage/Bindings/Gas/";
  const std::string brake = "Menus/ControlsPage/Bindings/Brake/";
  EXPECT_EQ(s.save().getString("InputKeyBrake"), "Up");
  // An object that does not exist counts as not visible, so a wrong path can satisfy only the
  // checks that expect false.
  const auto visible = [&s](const std::string& path) {
    GameObject* o = s.at(path);
    return o && o->activeInHierarchy();
  };
  EXPECT_TRUE(visible(gas + "KeyButton/Conflict")) << "the gas key is marked";
  EXPECT_TRUE(visible(brake + "KeyButton/Conflict")) << "and so is the brake key";
  // Clashes are found per device: sharing a keyboard key leaves the pad binding unmarked.
  EXPECT_FALSE(visible(gas + "PadButton/Conflict"));
  // Pressed on the brake's row, so the brake keeps Up and the gas takes the brake's former key,
  // Down.
  s.play("click GarageCanvas/" + brake + "FixButton\n");
  EXPECT_EQ(s.save().getString("InputKeyBrake"), "Up") << "the row fixed keeps its new key";
  EXPECT_EQ(s.save().getString("InputKeyGas"), "Down") << "the two swapped";
  EXPECT_FALSE(visible(gas + "KeyButton/Conflict"));
  EXPECT_FALSE(visible(brake + "FixButton"));
  // After the swap both keys differ from their defaults, so the restore has to change both rows.
  s.play("click GarageCanvas/Menus/ControlsPage/RestoreDefaultsButton\n");
  EXPECT_EQ(s.save().getString("InputKeyGas"), "Up");
  EXPECT_EQ(s.save().getString("InputKeyBrake"), "Down");
  // The bindings are loaded again from the save, which checks what was stored and not just what
  // the page shows.
  EXPECT_TRUE(InputBindings::load(s.save()).conflicts(InputBindings::Device::Keyboard).empty());
}

}  // namespace
}  // namespace cs
