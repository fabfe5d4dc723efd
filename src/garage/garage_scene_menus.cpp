// The upgrade panel, the drive menu and the maps carousel with its card template.
#include <string>

#include "garage/garage_scene_parts.h"
#include "garage/map_keeper.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/ui/alpha_tween.h"
#include "platform/ui/position_tween.h"
#include "platform/ui/scale_tween.h"
#include "platform/ui/ui_images.h"

namespace cs {
namespace {

using HAlign = Label::HAlign;
using Kind = UiBuilder::ButtonKind;

// Builds the row for one upgrade track. The index picks from four tables at once (kNames,
// kActions, ui.upgradeTracks and kUpgradeTracks), so it must lie in 0 to 5 and the tables must
// keep the same order.
void buildUpgradeRow(GarageSceneKit& kit, GameObject& panel, int track) {
  const UiTheme& t = kit.b.theme();
  UpgradeTrackUi& ui = kit.ui.upgradeTracks[size_t(track)];
  static const char* const kNames[] = {"Engine",       "Turbo", "Tires",
                                       "Transmission", "Nitro", "Suspension"};
  // The order matches kNames by hand. With two entries swapped, a row would show one track's name
  // while its button ran the upgrade of another.
  static void (MainGarageManager::*const kActions[])() = {
      &MainGarageManager::UpgradeEngine, &MainGarageManager::UpgradeTurbo,
      &MainGarageManager::UpgradeTires,  &MainGarageManager::UpgradeTransmission,
      &MainGarageManager::UpgradeNitro,  &MainGarageManager::UpgradeSuspension};
  // Rows are 62 high and step by 70, which leaves a gap of 8. Track 0 starts at -86 and track 5 at
  // -436, so the last row ends at -498, just inside the panel's height of 512. A seventh row would
  // not fit.
  const float y = -86.0f - 70.0f * float(track);
  Panel& row =
      kit.b.panel(panel, kNames[track], UiLayout::at(UiAnchor::TopLeft, {18, y}, {444, 62}));
  row.setColor(t.panelRaised);
  row.style().cornerRadius = 12.0f;
  GameObject& r = row.gameObject();
  // The ring and the radial fill use the same rectangle and the same circle image. The fill is
  // created second, so its accent arc covers the muted ring as the level grows, with the level
  // number centred inside.
  kit.b.sprite(r, "Ring", UiLayout::centeredAt(UiAnchor::Left, {38, 0}, {50, 50}),
               makeCircleImage(128, 7.0f), t.track);
  FilledSprite& fill =
      kit.b.filledSprite(r, "FillCircle", UiLayout::centeredAt(UiAnchor::Left, {38, 0}, {50, 50}),
                         FilledSprite::Method::Radial360, makeCircleImage(128, 7.0f), t.accent);
  // The row leaves its changing parts in ui.upgradeTracks, and the "0" texts are only starting
  // values. The manager can then update a row without searching for objects by name.
  ui.fillCircle = &fill;
  ui.levelLabel = &kit.text(r, "Level", UiLayout::centeredAt(UiAnchor::Left, {38, 0}, {50, 30}),
                            "0", 18.0f, t.text, HAlign::Center);
  kit.text(r, "Name", UiLayout::at(UiAnchor::TopLeft, {76, -10}, {200, 26}),
           MainGarageManager::kUpgradeTracks[size_t(track)].name, 19.0f, t.text);
  kit.text(r, "OutOf", UiLayout::at(UiAnchor::BottomLeft, {76, 10}, {200, 20}),
           "LEVEL / " + std::to_string(MainGarageManager::kMaxUpgradeLevel), 13.0f, t.textMuted,
           HAlign::Left, FontWeight::Regular);
  Button& buy =
      kit.bind(kit.b.button(r, "BuyButton", UiLayout::at(UiAnchor::Right, {-10, 0}, {170, 50}), "",
                            Kind::Primary),
               kActions[track]);
  kit.b.sprite(buy.gameObject(), "Coin", UiLayout::at(UiAnchor::Left, {12, 0}, {20, 20}),
               makeCircleImage(48), Color::white());
  // The coin covers 12 to 32 from the left edge of the button, so the price starts at 38. It is
  // right-aligned, so longer prices grow towards the coin.
  ui.priceLabel = &kit.text(buy.gameObject(), "Price", UiLayout::fill(38, 0, 12, 0), "0", 19.0f,
                            t.text, HAlign::Right);
  ui.button = &buy;
  // The MAX mark has the same rectangle as the buy button and starts hidden. Both are stored in
  // the track's ui entry, because only one of them should show at a time.
  Panel& max = kit.b.panel(r, "MaxMark", UiLayout::at(UiAnchor::Right, {-10, 0}, {170, 50}));
  max.setColor(fade(t.success, 0.25f));
  max.style().borderWidth = 1.5f;
  max.style().borderColor = t.success;
  max.style().cornerRadius = 11.0f;
  kit.text(max.gameObject(), "Text", UiLayout::fill(), "MAX", 20.0f, t.success, HAlign::Center);
  max.gameObject().setActive(false);
  ui.maxObject = &max.gameObject();
  // Index 4 is "Nitro" in kNames. This whole row is what gets switched when nitro is available or
  // not, so the number has to follow if the tables are reordered.
  if (track == 4) {
    kit.ui.nitroUnlockedParent = &r;
  }
}

// Builds the panel with its rows and, apart from it, the upgrade effect. The effect hangs under
// the canvas and not under the panel, so it has its own active state and its own fade. Both start
// inactive.
void buildUpgradePanel(GarageSceneKit& kit) {
  const UiTheme& t = kit.b.theme();
  GameObject& panel = kit.fadingPanel(kit.menus, "UpgradePanel",
                                      // Below the video offer under the wallet.
                                      UiLayout::at(UiAnchor::Right, {-36, -56}, {480, 512}));
  kit.b.panel(panel, "Back", UiLayout::fill());
  kit.text(panel, "Heading", UiLayout::at(UiAnchor::TopLeft, {22, -18}, {300, 34}), "PERFORMANCE",
           24.0f, t.text);
  kit.text(panel, "Hint", UiLayout::at(UiAnchor::TopLeft, {22, -52}, {436, 22}),
           "Every step makes this car faster on the road", 14.0f, t.textMuted, HAlign::Left,
           FontWeight::Regular);
  // The count must equal the length of the two tables in buildUpgradeRow, which are indexed
  // without a bounds check.
  for (int i = 0; i < 6; ++i) buildUpgradeRow(kit, panel, i);
  // The nitro cover of cars that cannot take nitro (none yet: it stays hidden).
  GameObject& cover = kit.b.group(panel, "NitroLocked", UiLayout::fill()).gameObject();
  cover.setActive(false);
  kit.ui.nitroLockedParent = &cover;

  // The upgrade effect: a glow and a rising arrow over the bought row.
  GameObject& effect = kit.fadingPanel(kit.canvas, "UpgradeEffect",
                                       UiLayout::centeredAt(UiAnchor::Center, {0, 0}, {120, 120}));
  kit.b.sprite(effect, "Glow", UiLayout::fill(), makeGlowImage(128), fade(t.accent, 0.7f));
  Label& arrow = kit.text(effect, "Arrow", UiLayout::centeredAt(UiAnchor::Center, {0, 0}, {80, 60}),
                          "\xE2\x96\xB2", 40.0f, t.text, HAlign::Center);
  // The arrow climbs 50 units in 0.6 seconds while the effect fades for 0.9. When both start
  // together, the arrow stands still for the last 0.3 seconds and only fades.
  auto& rise = arrow.gameObject().addComponent<PositionTween>();
  rise.from = {0, -10, 0};
  rise.to = {0, 40, 0};
  rise.duration = 0.6f;
  // The AlphaTween is the one that comes with fadingPanel, and it is used here without a null
  // check. Building the effect from a plain group would therefore need a tween added first.
  auto& fadeOut = effect.getComponent<AlphaTween>()->onFinished;
  // The callback outlives this function, so it holds a Ref and asks it for the manager when the
  // fade ends. If that gives null, nothing is called.
  Ref<MainGarageManager> g = &kit.garage;
  fadeOut = [g] {
    if (MainGarageManager* m = g.get()) m->DisableUpgradeVisual();
  };
  // The panel's tween is set up here as a one-way fade from opaque to clear. Its end calls
  // DisableUpgradeVisual through the handler above.
  effect.getComponent<AlphaTween>()->duration = 0.9f;
  effect.getComponent<AlphaTween>()->from = 1.0f;
  effect.getComponent<AlphaTween>()->to = 0.0f;
  effect.setActive(false);
  kit.ui.upgradeEffect = &effect;
  kit.ui.upgradeEffectArrow = &arrow.gameObject();
  panel.setActive(false);
  kit.ui.upgradePanel = &panel;
}

// Builds the menu as two layers: the mode buttons sit under a pivot that slides, while the back
// button belongs to the menu itself and stays in place during the slide.
void buildDriveMenu(GarageSceneKit& kit) {
  const UiTheme& t = kit.b.theme();
  GameObject& drive = kit.b.group(kit.menus, "DriveMenu", UiLayout::fill()).gameObject();
  GameObject& pivot =
      kit.b.group(drive, "Modes", UiLayout::at(UiAnchor::Right, {-36, -10}, {420, 400}))
          .gameObject();
  // The tween sits on the pivot, so the three mode buttons move as one block, x going from 250 to
  // 0. The pivot is also stored in ui for the manager.
  auto& slide = pivot.addComponent<PositionTween>();
  slide.from = {250, 0, 0};
  slide.to = {0, 0, 0};
  slide.duration = 0.45f;
  kit.ui.driveModePivot = &pivot;
  // Makes one large mode button. The button's own caption stays empty because a title and a
  // smaller line are added as its children. Capturing by reference is fine here, as the lambda is
  // used only within this function.
  const auto mode = [&](const char* name, float y, const char* title, const char* line,
                        void (MainGarageManager::*fn)(), Kind kind) {
    Button& b =
        kit.action(pivot, name, UiLayout::at(UiAnchor::Top, {0, y}, {420, 110}), "", fn, kind);
    kit.text(b.gameObject(), "Title", UiLayout::at(UiAnchor::TopLeft, {24, -18}, {380, 40}), title,
             30.0f, t.text);
    kit.text(b.gameObject(), "Line", UiLayout::at(UiAnchor::BottomLeft, {24, 18}, {380, 24}), line,
             16.0f, fade(t.text, 0.8f), HAlign::Left, FontWeight::Regular);
  };
  // Buttons are 110 high and step by 126, leaving 16 between them. The third starts at -252 and
  // ends at -362, within the pivot's height of 400.
  mode("FreeModeButton", 0, "FREE MODE", "The open world, empty roads, drift as you like",
       &MainGarageManager::FreeModeButton, Kind::Primary);
  mode("TrafficModeButton", -126, "TRAFFIC MODE", "The open world with cars on every road",
       &MainGarageManager::TrafficModeButton, Kind::Quiet);
  mode("MapsButton", -252, "MAPS", "Arenas, stunt parks and the race circuit",
       &MainGarageManager::OpenMaps, Kind::Quiet);
  kit.action(drive, "BackButton", UiLayout::at(UiAnchor::BottomLeft, {36, 38}, {170, 62}), "BACK",
             &MainGarageManager::OpenFirstMenu);
  drive.setActive(false);
  kit.ui.driveMenu = &drive;
}

/// One card of the carousel: the map's picture, its title and either its best score and drift
/// total or its lock and price.
GameObject& buildMapCard(GarageSceneKit& kit, GameObject& content, const MapKeeper& record) {
  const UiTheme& t = kit.b.theme();
  // The map's id names the card and also finds its picture: an id of "Arena" would give the object
  // "MapArena" and the image "MapTextures/Arena". Renaming an id means renaming the texture too.
  Button& card =
      kit.b.button(content, "Map" + record.mapID,
                   UiLayout::centeredAt(UiAnchor::Center, {0, 0}, {400, 330}), "", Kind::Quiet);
  card.setColor(t.panelRaised);
  GameObject& c = card.gameObject();
  // This is a new keeper that belongs to the card, separate from the record passed in. Here it
  // receives only its label and group pointers; the record's id and price are not copied to it in
  // this function.
  auto& keeper = c.addComponent<MapKeeper>();
  auto& button = c.addComponent<MapButton>();
  // The captured button component sits on the same object as the card that holds this handler, so
  // the reference does not depend on this function's locals.
  card.onClick = [&button](const UiPointerEvent&) { button.OnClick(); };
  auto picture = kit.engine.resources().load<Image>("MapTextures/" + record.mapID);
  TextureView& view =
      kit.b.textureView(c, "Picture", UiLayout::at(UiAnchor::Top, {0, -12}, {376, 212}), picture);
  // The picture covers much of the card. Without this it could take the pointer itself, and taps
  // on it would miss the card's click handler.
  view.setRaycastTarget(false);
  keeper.titleLabel = &kit.text(c, "Title", UiLayout::at(UiAnchor::TopLeft, {14, -232}, {372, 34}),
                                record.mapTitle, 26.0f, t.text);
  kit.text(c, "Subtitle", UiLayout::at(UiAnchor::TopLeft, {14, -264}, {372, 20}),
           record.mapSubtitle, 14.0f, t.textMuted, HAlign::Left, FontWeight::Regular);

  // The unlocked and locked groups both use the strip at the bottom of the card, and neither is
  // hidden here. Code using unlockedParent and lockedParent has to show just one of them.
  GameObject& open =
      kit.b.group(c, "Unlocked", UiLayout::at(UiAnchor::Bottom, {0, 10}, {376, 34})).gameObject();
  kit.text(open, "BestCaption", UiLayout::at(UiAnchor::Left, {0, 0}, {70, 30}), "BEST", 13.0f,
           t.textMuted, HAlign::Left, FontWeight::Regular);
  keeper.bestScoreLabel = &kit.text(
      open, "BestScore", UiLayout::at(UiAnchor::Left, {44, 0}, {120, 30}), "0", 18.0f, t.text);
  kit.text(open, "DriftCaption", UiLayout::at(UiAnchor::Left, {170, 0}, {70, 30}), "DRIFT", 13.0f,
           t.textMuted, HAlign::Left, FontWeight::Regular);
  keeper.totalDriftLabel = &kit.text(
      open, "TotalDrift", UiLayout::at(UiAnchor::Left, {222, 0}, {100, 30}), "0", 18.0f, t.text);
  // The unit is a label of its own so that it can change apart from the number. It takes 326 to
  // 376 of the strip, just right of the drift total, which ends at 322.
  keeper.totalDriftKMLabel =
      &kit.text(open, "Unit", UiLayout::at(UiAnchor::Right, {0, 0}, {50, 30}), "KM", 14.0f,
                t.textMuted, HAlign::Right, FontWeight::Regular);
  keeper.unlockedParent = &open;

  GameObject& locked = kit.b.group(c, "Locked", UiLayout::fill()).gameObject();
  // The shade repeats the picture's offset and size, so it darkens the picture and leaves the
  // title below it bright. If the picture is moved, this has to move too.
  kit.b.sprite(locked, "Shade", UiLayout::at(UiAnchor::Top, {0, -12}, {376, 212}), nullptr,
               {0, 0, 0, 0.55f});
  kit.text(locked, "Lock", UiLayout::at(UiAnchor::Top, {0, -90}, {376, 40}), "LOCKED", 28.0f,
           t.text, HAlign::Center);
  Panel& price =
      kit.b.panel(locked, "PricePill", UiLayout::at(UiAnchor::Bottom, {0, 10}, {220, 36}));
  // A radius of 18 is half the height of 36, which gives the pill fully round ends.
  price.style().cornerRadius = 18.0f;
  kit.b.sprite(price.gameObject(), "Coin", UiLayout::at(UiAnchor::Left, {12, 0}, {22, 22}),
               makeCircleImage(48), t.cash);
  keeper.costLabel = &kit.text(price.gameObject(), "Cost", UiLayout::fill(42, 0, 14, 0), "0", 20.0f,
                               t.cash, HAlign::Right);
  kit.text(locked, "TapHint", UiLayout::at(UiAnchor::Top, {0, -130}, {376, 24}), "TAP TO UNLOCK",
           14.0f, t.textMuted, HAlign::Center, FontWeight::Regular);
  keeper.lockedParent = &locked;
  return c;
}

// Builds the frame of the maps menu but no cards. The carousel starts empty, and the manager gets
// a makeMapCard function with which cards are added later.
void buildMapsMenu(GarageSceneKit& kit) {
  const UiTheme& t = kit.b.theme();
  GarageUi& ui = kit.ui;
  GameObject& maps = kit.b.group(kit.menus, "MapsMenu", UiLayout::fill()).gameObject();
  // The 3D view is off in this menu: a backdrop of its own.
  kit.b.sprite(maps, "Backdrop", UiLayout::fill(),
               makeGradientImage(4, 128, {22, 26, 36, 255}, {8, 9, 13, 255}), Color::white());
  // The insets of 130 keep the cards clear of the bottom controls, the tallest of which, the start
  // button, reaches 38 + 74 = 112.
  ScrollView& scroll = kit.b.scrollView(maps, "Carousel", UiLayout::fill(0, 130, 0, 130), true);
  scroll.setCenterOnRelease(true);
  scroll.setMomentumAmount(6.0f);
  ui.mapScroll = &scroll;
  ui.mapMenuPivot = &kit.b.group(maps, "CardLayoutPivot", UiLayout::fill()).gameObject();
  ui.leftMapArrow =
      &kit.action(maps, "LeftMapArrow", UiLayout::centeredAt(UiAnchor::Left, {70, 0}, {64, 64}),
                  "<", &MainGarageManager::ClickedMapArrowLeft);
  ui.rightMapArrow =
      &kit.action(maps, "RightMapArrow", UiLayout::centeredAt(UiAnchor::Right, {-70, 0}, {64, 64}),
                  ">", &MainGarageManager::ClickedMapArrowRight);
  // The button reads START and is stored as nextMapButton, but what it runs is SelectMap.
  ui.nextMapButton =
      &kit.action(maps, "StartButton", UiLayout::at(UiAnchor::BottomRight, {-36, 38}, {240, 74}),
                  "START", &MainGarageManager::SelectMap, Kind::Primary);
  kit.action(maps, "BackButton", UiLayout::at(UiAnchor::BottomLeft, {36, 38}, {170, 62}), "BACK",
             &MainGarageManager::BackToCarsButton);
  kit.text(maps, "Hint", UiLayout::at(UiAnchor::Bottom, {0, 60}, {600, 26}),
           "SWIPE OR USE THE ARROWS  \xC2\xB7  TAP A LOCKED MAP TO UNLOCK IT", 15.0f, t.textMuted,
           HAlign::Center, FontWeight::Regular);
  maps.setActive(false);
  ui.mapsMenu = &maps;

  // Unlocked: a short celebration.
  Ref<GameObject> pivot;
  GameObject& panel = kit.modal("MapUnlockedPanel", {460, 220}, &pivot);
  // The modal call returns the inner panel. Its parent is the object to show and hide, so that is
  // what ui keeps.
  ui.mapUnlockedPanel = panel.parent();
  ui.mapUnlockedPivot = pivot;
  kit.text(panel, "Title", UiLayout::at(UiAnchor::Top, {0, -40}, {420, 50}), "MAP UNLOCKED!", 34.0f,
           t.text, HAlign::Center);
  // The handler gets the manager as an argument and captures nothing, so it looks the panel up in
  // ui at the moment of the click.
  kit.bind(kit.b.button(panel, "OkButton", UiLayout::at(UiAnchor::Bottom, {0, 28}, {200, 58}),
                        "GREAT", Kind::Primary),
           [](MainGarageManager& m) {
             if (GameObject* p = m.ui.mapUnlockedPanel.get()) p->setActive(false);
           });

  Ref<MainGarageManager> g = &kit.garage;
  // This runs after the scene is built, when the caller's kit may be gone. It therefore captures
  // the engine and a Ref to the manager, never the kit, and makes a fresh builder and kit per
  // call.
  kit.garage.makeMapCard = [&engine = kit.engine, g](GameObject& content,
                                                     const MapKeeper& record) -> GameObject& {
    UiBuilder b(engine);
    // The Ref is followed without a null check. The function is stored on this same manager, so it
    // must be called only while that manager exists.
    MainGarageManager& m = *g.get();
    // The last two fields are parent objects that a full scene build needs. A card is built
    // straight into content, so content fills both.
    GarageSceneKit cardKit{engine, b, m, m.ui, content, content};
    return buildMapCard(cardKit, content, record);
  };
}

}  // namespace

void buildGarageUpgradeUi(GarageSceneKit& kit) {
  buildUpgradePanel(kit);
}

// The maps menu is created after the drive menu under the same parent. Both start inactive, so
// opening one is left to the manager.
void buildGarageDriveAndMapsUi(GarageSceneKit& kit) {
  buildDriveMenu(kit);
  buildMapsMenu(kit);
}

}  // namespace cs
