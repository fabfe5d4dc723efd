// The top bar (title, wallet, settings, quit) and the showroom's panels: the first menu, the
// cars menu, the car dashboard with its performance bars, the lock panel and the purchase.
#include "garage/garage_scene_parts.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/alpha_tween.h"
#include "platform/ui/color_tween.h"
#include "platform/ui/position_tween.h"
#include "platform/ui/rotation_tween.h"
#include "platform/ui/scale_tween.h"
#include "platform/ui/ui_images.h"

namespace cs {
namespace {

using HAlign = Label::HAlign;
using Kind = UiBuilder::ButtonKind;

// Works like the builder's label but sets the colour too. The returned reference lets callers keep
// the label for later updates.
Label& caption(UiBuilder& b, GameObject& parent, const char* name, const UiLayout& layout,
               const char* text, float size, const Color& color, HAlign align = HAlign::Left,
               FontWeight weight = FontWeight::Bold) {
  // The builder takes weight before alignment, the reverse of this function's own order, so the
  // two swap places here.
  Label& l = b.label(parent, name, layout, text, size, weight, align);
  l.setColor(color);
  return l;
}

/// One statistic of the dashboard: a caption, the value and its unit.
Label& statistic(GarageSceneKit& kit, GameObject& parent, const char* name, const char* title,
                 float y, const char* unit, bool distanceUnit) {
  // In the 264-wide row the caption has 0 to 144, the value 110 to 220 and the unit 224 to 264.
  // Caption and value overlap between 110 and 144: the caption grows from the left and the value
  // from the right, so a long caption leaves less room for digits.
  const UiTheme& t = kit.b.theme();
  GameObject& row =
      kit.b.group(parent, name, UiLayout::at(UiAnchor::TopLeft, {18, y}, {264, 30})).gameObject();
  caption(kit.b, row, "Caption", UiLayout::fill(0, 0, 120, 0), title, 15.0f, t.textMuted,
          HAlign::Left, FontWeight::Regular);
  Label& value = caption(kit.b, row, "Value", UiLayout::fill(110, 0, 44, 0), "0", 20.0f, t.text,
                         HAlign::Right);
  Label& u = caption(kit.b, row, "Unit", UiLayout::at(UiAnchor::Right, {0, 0}, {40, 30}), unit,
                     14.0f, t.textMuted, HAlign::Left, FontWeight::Regular);
  // Only a distance unit joins this list, through which such labels can be reached together. Of
  // the three statistics only the total drive does; the drift and jump records stay in metres.
  if (distanceUnit) kit.ui.kmLabels.push_back(&u);
  return value;
}

/// A performance bar: a caption over a track with a fill scaled along x from its left end.
GameObject& bar(GarageSceneKit& kit, GameObject& parent, const char* name, const char* title,
                float y, const Color& colour) {
  const UiTheme& t = kit.b.theme();
  GameObject& row =
      kit.b.group(parent, name, UiLayout::at(UiAnchor::TopLeft, {18, y}, {264, 34})).gameObject();
  caption(kit.b, row, "Caption", UiLayout::at(UiAnchor::TopLeft, {0, 0}, {264, 18}), title, 13.0f,
          t.textMuted, HAlign::Left, FontWeight::Regular);
  kit.b.sprite(row, "Track", UiLayout::at(UiAnchor::BottomLeft, {0, 2}, {264, 9}), nullptr, t.track)
      .setCornerRadius(4.5f);
  // The fill starts from the track's own rectangle, then has its pivot moved so that it can be
  // scaled.
  UiLayout fill = UiLayout::at(UiAnchor::BottomLeft, {0, 2}, {264, 9});
  // Scaling happens about the pivot, so it sits on the left edge: at an x scale of 0.5 the fill
  // covers 0 to 132 of the 264 and its left end stays put.
  fill.pivot = {0.0f, 0.5f};
  // The pivot went from the bottom edge to mid-height, so the position rises by half the height: 2
  // + 9 / 2 = 6.5. Without this the fill would sit 4.5 too low on its track.
  fill.position = {0.0f, 6.5f};
  Sprite& f = kit.b.sprite(row, "Fill", fill, nullptr, colour);
  f.setCornerRadius(4.5f);
  // The caller gets the object and not the sprite, because the bar's length is set through the
  // transform's scale. A new bar is at full length.
  return f.gameObject();
}

// Builds the car's panel from the top down and stores the labels and bar fills that change with
// the car. The rows have fixed offsets, so a new row means moving the ones below it and enlarging
// the panel.
void buildDashboard(GarageSceneKit& kit) {
  const UiTheme& t = kit.b.theme();
  GarageUi& ui = kit.ui;
  Panel& dash = kit.b.panel(kit.menus, "CarDashboard",
                            UiLayout::at(UiAnchor::TopLeft, {36, -118}, {300, 300}));
  ui.carDashboard = &dash.gameObject();
  ui.carNameLabel =
      &caption(kit.b, dash.gameObject(), "CarName",
               UiLayout::at(UiAnchor::TopLeft, {18, -14}, {264, 30}), "CAR 010", 22.0f, t.text);
  kit.b
      .sprite(dash.gameObject(), "NameStripe", UiLayout::at(UiAnchor::TopLeft, {18, -48}, {48, 4}),
              nullptr, t.accent)
      .setCornerRadius(2.0f);
  // The rows are 30 high and 32 apart. The last one ends 156 below the top, just before the bars'
  // group at 166.
  ui.totalDriveLabel =
      &statistic(kit, dash.gameObject(), "TotalDrive", "TOTAL DRIVE", -62, "KM", true);
  ui.bestDriftLabel =
      &statistic(kit, dash.gameObject(), "BestDrift", "BEST DRIFT", -94, "M", false);
  ui.bestJumpLabel = &statistic(kit, dash.gameObject(), "BestJump", "BEST JUMP", -126, "M", false);
  // The bars have a group of their own, so they can be switched together without touching the
  // statistics. It starts at x 0 because each bar brings its own inset of 18.
  GameObject& bars = kit.b
                         .group(dash.gameObject(), "PerformanceBars",
                                UiLayout::at(UiAnchor::TopLeft, {0, -166}, {300, 130}))
                         .gameObject();
  ui.performanceBars = &bars;
  // Bars are 34 high and 42 apart. The third ends at 166 + 84 + 34 = 284 of the panel's 300.
  ui.accelerationBar = &bar(kit, bars, "Acceleration", "ACCELERATION", 0, t.accent);
  ui.handlingBar = &bar(kit, bars, "Handling", "HANDLING", -42, t.secondary);
  ui.offroadBar = &bar(kit, bars, "Offroad", "OFF-ROAD", -84, t.success);
}

// Builds the panel for a car that is not owned yet, at the same corner as the dashboard. Showing
// both at once would lay one over the other.
void buildLockPanel(GarageSceneKit& kit) {
  const UiTheme& t = kit.b.theme();
  GarageUi& ui = kit.ui;
  GameObject& lock = kit.fadingPanel(kit.menus, "LockPanel",
                                     UiLayout::at(UiAnchor::TopLeft, {36, -118}, {330, 170}));
  Panel& p = kit.b.panel(lock, "Panel", UiLayout::fill());
  p.style().borderWidth = 1.5f;
  p.style().borderColor = fade(t.accent, 0.6f);
  caption(kit.b, lock, "Locked", UiLayout::at(UiAnchor::TopLeft, {20, -14}, {290, 28}), "LOCKED",
          20.0f, t.accent);
  caption(kit.b, lock, "Hint", UiLayout::at(UiAnchor::TopLeft, {20, -42}, {290, 22}),
          "Buy this car to drive and tune it", 15.0f, t.textMuted, HAlign::Left,
          FontWeight::Regular);
  // The cash and diamond rows share one rectangle and both are left active here, so a price is
  // readable only with one of them switched off. Each row is stored separately for that purpose.
  GameObject& cash =
      kit.b.group(lock, "CashPrice", UiLayout::at(UiAnchor::TopLeft, {20, -70}, {290, 34}))
          .gameObject();
  kit.b.sprite(cash, "Coin", UiLayout::at(UiAnchor::Left, {0, 0}, {26, 26}), makeCircleImage(64),
               t.cash);
  ui.cashPriceLabel =
      &caption(kit.b, cash, "Price", UiLayout::fill(36, 0, 0, 0), "0", 28.0f, t.cash);
  ui.cashPricePanel = &cash;
  GameObject& dia =
      kit.b.group(lock, "DiamondPrice", UiLayout::at(UiAnchor::TopLeft, {20, -70}, {290, 34}))
          .gameObject();
  // A plain square turned by 45 degrees makes the gem. It is placed by its centre at 13, half the
  // coin's width of 26, so both icons are centred on the same point.
  kit.b
      .sprite(dia, "Gem", UiLayout::centeredAt(UiAnchor::Left, {13, 0}, {20, 20}), nullptr,
              t.diamond)
      .gameObject()
      .transform()
      .setLocalEulerAngles({0, 0, 45});
  ui.diamondPriceLabel =
      &caption(kit.b, dia, "Price", UiLayout::fill(36, 0, 0, 0), "0", 28.0f, t.diamond);
  ui.diamondPricePanel = &dia;
  // The price row ends 104 below the top and this button starts there too (170 - 16 - 50), so the
  // panel has no spare height for another row.
  kit.action(lock, "BuyButton", UiLayout::at(UiAnchor::BottomLeft, {20, 16}, {290, 50}), "BUY CAR",
             &MainGarageManager::BuyCar, Kind::Primary);
  lock.setActive(false);
  ui.lockPanel = &lock;
}

// Builds the opening menu together with two siblings, the car arrows and the look view. Being
// siblings, these can stay or go independently of the menu's own group.
void buildFirstMenu(GarageSceneKit& kit) {
  GarageUi& ui = kit.ui;
  GameObject& first =
      kit.b.group(kit.menus, "FirstMenu", UiLayout::band(UiAnchor::Bottom, 120, 18)).gameObject();
  ui.firstMenu = &first;
  // This inner group carries the slide, so the buttons can move away while the menu object stays
  // in place.
  GameObject& buttons = kit.b.group(first, "Buttons", UiLayout::fill()).gameObject();
  ui.mainButtonsPivot = &buttons;
  auto& slide = buttons.addComponent<PositionTween>();
  // The shown position is the start and the hidden one the end, so playing the tween forwards
  // takes the buttons away and bringing them back needs the reverse. The 300 units exceed the top
  // of the highest button, at 104 + 44 = 148.
  slide.from = {0, 0, 0};
  slide.to = {0, -300, 0};
  slide.duration = 0.5f;
  // Three 176-wide buttons with gaps of 12 take 552 of the group's 560. The group ends at 596, and
  // the cars button follows at 612.
  GameObject& custom =
      kit.b.group(buttons, "Customization", UiLayout::at(UiAnchor::BottomLeft, {36, 20}, {560, 62}))
          .gameObject();
  ui.customizationButtons = &custom;
  kit.action(custom, "UpgradeButton", UiLayout::at(UiAnchor::Left, {0, 0}, {176, 62}), "UPGRADE",
             &MainGarageManager::OpenUpgrade);
  kit.action(custom, "CustomizeButton", UiLayout::at(UiAnchor::Left, {188, 0}, {176, 62}),
             "CUSTOMIZE", &MainGarageManager::OpenVisual);
  kit.action(custom, "PartsButton", UiLayout::at(UiAnchor::Left, {376, 0}, {176, 62}), "PARTS",
             &MainGarageManager::OpenParts);
  kit.action(buttons, "CarsButton", UiLayout::at(UiAnchor::BottomLeft, {612, 20}, {170, 62}),
             "CARS", &MainGarageManager::OpenCars);
  // The offset is measured from the right edge: the drive button takes 36 + 240 = 276, so 290
  // leaves a gap of 14.
  ui.mapsButton =
      &kit.action(buttons, "MapsButton", UiLayout::at(UiAnchor::BottomRight, {-290, 20}, {150, 62}),
                  "MAPS", &MainGarageManager::OpenMaps);
  ui.driveButton =
      &kit.action(buttons, "DriveButton", UiLayout::at(UiAnchor::BottomRight, {-36, 20}, {240, 74}),
                  "DRIVE", &MainGarageManager::DriveButton, Kind::Primary);
  kit.action(buttons, "LookButton", UiLayout::at(UiAnchor::BottomRight, {-36, 104}, {240, 44}),
             "LOOK AROUND", &MainGarageManager::LookButton);
  // The arrows hang from the menus' root and not from the first menu, so hiding that menu does not
  // hide them.
  GameObject& selection = kit.b.group(kit.menus, "CarSelection", UiLayout::fill()).gameObject();
  ui.carSelection = &selection;
  // Centred at 400 and 64 wide, the arrow begins at 368, just clear of the lock panel's right edge
  // at 36 + 330 = 366.
  ui.firstMenuLeftArrow = &kit.action(selection, "PrevCarButton",
                                      UiLayout::centeredAt(UiAnchor::Left, {400, 10}, {64, 64}),
                                      "<", &MainGarageManager::ShowPreviousCar);
  ui.firstMenuRightArrow = &kit.action(selection, "NextCarButton",
                                       UiLayout::centeredAt(UiAnchor::Right, {-70, 10}, {64, 64}),
                                       ">", &MainGarageManager::ShowNextCar);
  // Both pairs of references name the same two buttons, so hiding or disabling one through either
  // pair affects the other.
  ui.leftArrow = ui.firstMenuLeftArrow;
  ui.rightArrow = ui.firstMenuRightArrow;

  // The look view: only a way back.
  GameObject& look = kit.b.group(kit.menus, "LookMenu", UiLayout::fill()).gameObject();
  kit.action(look, "BackButton", UiLayout::at(UiAnchor::BottomLeft, {36, 30}, {170, 58}), "BACK",
             &MainGarageManager::OpenFirstMenu);
  caption(kit.b, look, "Hint", UiLayout::at(UiAnchor::Bottom, {0, 40}, {600, 30}),
          "DRAG TO TURN THE CAMERA", 16.0f, kit.b.theme().textMuted, HAlign::Center,
          FontWeight::Regular);
  // Starts hidden, since the first menu is the one left visible after building.
  look.setActive(false);
  ui.lookMenu = &look;
}

// Builds the menu for choosing a car in the same bottom band as the first menu, so the two are
// meant to alternate and this one starts hidden.
void buildCarsMenu(GarageSceneKit& kit) {
  GarageUi& ui = kit.ui;
  GameObject& cars =
      kit.b.group(kit.menus, "CarsMenu", UiLayout::band(UiAnchor::Bottom, 120, 18)).gameObject();
  ui.selectButton =
      &kit.action(cars, "SelectButton", UiLayout::at(UiAnchor::BottomRight, {-36, 20}, {240, 74}),
                  "SELECT", &MainGarageManager::SelectCarButton, Kind::Primary);
  kit.action(cars, "BackButton", UiLayout::at(UiAnchor::BottomLeft, {36, 20}, {170, 62}), "BACK",
             &MainGarageManager::OpenFirstMenu);
  GameObject& tryCar =
      kit.action(cars, "TryCarButton", UiLayout::at(UiAnchor::Bottom, {0, 20}, {260, 62}),
                 "\xE2\x96\xB6 TRY FOR ONE DRIVE", &MainGarageManager::TryCar)
          .gameObject();
  // Hidden on its own account as well as with the menu, so opening the menu does not bring the
  // offer up by itself.
  tryCar.setActive(false);
  ui.tryCarButton = &tryCar;
  // The amount in the caption is fixed text and is not read from the reward, so a change to either
  // has to be made in both places.
  GameObject& video =
      kit.bind(kit.b.button(cars, "LeftVideoButton",
                            UiLayout::at(UiAnchor::BottomLeft, {220, 20}, {200, 62}),
                            "\xE2\x96\xB6 +2,000", Kind::Quiet),
               &MainGarageManager::ShowRewardVideo_gold)
          .gameObject();
  ui.leftVideoButton = &video;
  cars.setActive(false);
  ui.carsMenu = &cars;
}

// Builds the modal shown after a purchase. Its tweens sit on separate objects, the vortex and the
// background, and each object is stored so its animation can be started when the modal opens.
void buildPurchased(GarageSceneKit& kit) {
  const UiTheme& t = kit.b.theme();
  GarageUi& ui = kit.ui;
  // The modal call writes the scale-in pivot here, so the reference is copied only after that
  // call.
  Ref<GameObject> pivot;
  GameObject& panel = kit.modal("PurchasedPanel", {520, 300}, &pivot);
  ui.purchasedPanel = panel.parent();
  ui.purchasedPivot = pivot;
  // Centred on the panel's top edge, so half of the 180-high glow rises above the panel.
  Sprite& vortex =
      kit.b.sprite(panel, "Vortex", UiLayout::centeredAt(UiAnchor::Top, {0, 0}, {180, 180}),
                   makeGlowImage(128), fade(t.accent, 0.8f));
  auto& spin = vortex.gameObject().addComponent<RotationTween>();
  spin.from = {0, 0, 0};
  // A full turn ends at the angle where it began, so the loop restarts without a visible jump.
  spin.to = {0, 0, 360};
  spin.duration = 4.0f;
  spin.loop = UiTweenLoop::Loop;
  vortex.gameObject().addComponent<AlphaTween>();
  auto& grow = vortex.gameObject().addComponent<ScaleTween>();
  grow.from = Vec3(0.3f);
  grow.to = Vec3(1.0f);
  ui.purchasedVortex = &vortex.gameObject();
  // The search runs before the captions and buttons are added, so it can meet only what the modal
  // and the vortex brought. If it finds no panel, the flash is left out and the background
  // reference stays unset.
  Panel* bg = panel.getComponentInChildren<Panel>();
  if (bg) {
    auto& flash = bg->gameObject().addComponent<ColorTween>();
    flash.from = t.accent;
    // The flash ends on the theme's panel colour, so the background is back to its normal look
    // after 0.6 seconds.
    flash.to = t.panel;
    flash.duration = 0.6f;
    ui.purchasedBackground = &bg->gameObject();
  }
  caption(kit.b, panel, "Title", UiLayout::at(UiAnchor::Top, {0, -70}, {480, 50}), "CAR PURCHASED!",
          36.0f, t.text, HAlign::Center);
  caption(kit.b, panel, "Text", UiLayout::at(UiAnchor::Top, {0, -124}, {480, 30}),
          "It is yours: drive it, upgrade it, make it your own.", 17.0f, t.textMuted,
          HAlign::Center, FontWeight::Regular);
  kit.action(panel, "ContinueButton", UiLayout::at(UiAnchor::BottomLeft, {30, 26}, {220, 60}),
             "CONTINUE", &MainGarageManager::ClosePurchased);
  kit.action(panel, "CustomizeButton", UiLayout::at(UiAnchor::BottomRight, {-30, 26}, {220, 60}),
             "CUSTOMIZE", &MainGarageManager::ToCustomize, Kind::Primary);
}

}  // namespace

// Builds the showroom's parts into the kit's references. Afterwards the dashboard, the first menu
// and the arrows are active, while the lock panel, the look view and the cars menu wait hidden.
void buildGarageShowroomUi(GarageSceneKit& kit) {
  buildDashboard(kit);
  buildLockPanel(kit);
  buildFirstMenu(kit);
  buildCarsMenu(kit);
  buildPurchased(kit);
}

// Builds the bar under the menus' root, so it is hidden along with the menus. From the right edge
// inwards come the button pair, the diamonds and the cash, each offset worked out from the widths
// before it.
void buildGarageTopBar(GarageSceneKit& kit) {
  const UiTheme& t = kit.b.theme();
  GarageUi& ui = kit.ui;
  GameObject& bar =
      kit.b.group(kit.menus, "TopBar", UiLayout::band(UiAnchor::Top, 100)).gameObject();
  // Black that fades from an alpha of 170 to nothing, stretched over the bar, keeps the title and
  // amounts readable against the room. The white tint leaves the image's colours as they are.
  kit.b.sprite(bar, "Shade", UiLayout::fill(),
               makeGradientImage(4, 64, {0, 0, 0, 170}, {0, 0, 0, 0}), Color::white());
  Label& title = caption(kit.b, bar, "Title", UiLayout::at(UiAnchor::TopLeft, {36, -22}, {420, 54}),
                         "GARAGE", t.titleSize, t.text);
  // From here on this local name hides the colour helper fade used by the other panels, so that
  // helper cannot be called by its plain name in this function.
  auto& fade = title.gameObject().addComponent<AlphaTween>();
  fade.from = 1.0f;
  fade.to = 0.0f;
  fade.duration = 0.25f;
  fade.loop = UiTweenLoop::Once;
  // The tween ends at zero alpha, so without this step the title would stay invisible after it.
  // The capture refers to the label itself and not to a local copy, so it remains valid after this
  // function returns, as long as the label exists.
  fade.onFinished = [&title] { title.setAlpha(1.0f); };
  ui.titleLabel = &title;
  kit.b
      .sprite(bar, "TitleStripe", UiLayout::at(UiAnchor::TopLeft, {38, -80}, {64, 5}), nullptr,
              t.accent)
      .setCornerRadius(2.5f);

  // The wallet: cash and diamonds, each with a plus that opens the market.
  const auto pill = [&](const char* name, float x, const Color& colour, Ref<Label>& label,
                        bool gem) -> Panel& {
    Panel& p = kit.b.panel(bar, name, UiLayout::at(UiAnchor::TopRight, {x, -26}, {210, 46}));
    // Half the height of 46, which makes the ends fully round.
    p.style().cornerRadius = 23.0f;
    // The gem is a turned square and the coin a circle image. Both are centred 24 from the left:
    // the gem directly, the coin as 10 + 28 / 2.
    if (gem) {
      kit.b
          .sprite(p.gameObject(), "Icon", UiLayout::centeredAt(UiAnchor::Left, {24, 0}, {18, 18}),
                  nullptr, colour)
          .gameObject()
          .transform()
          .setLocalEulerAngles({0, 0, 45});
    } else {
      kit.b.sprite(p.gameObject(), "Icon", UiLayout::at(UiAnchor::Left, {10, 0}, {28, 28}),
                   makeCircleImage(64), colour);
    }
    // The label parameter is an output: the caller passes the wallet reference to fill. The right
    // inset of 50 keeps the digits clear of the plus button, which takes 5 + 38 = 43.
    label = &caption(kit.b, p.gameObject(), "Amount", UiLayout::fill(44, 0, 50, 0), "0", 22.0f,
                     colour, HAlign::Right);
    kit.bind(
        kit.b.button(p.gameObject(), "Plus", UiLayout::at(UiAnchor::Right, {-5, 0}, {38, 38}), "+"),
        &MainGarageManager::OpenMarket);
    return p;
  };
  // The button pair reaches 36 + 130 = 166 from the right, so this pill starts at 176. It ends at
  // 386, and the cash pill follows at 398.
  pill("DiamondPill", -176, t.diamond, ui.diamondLabel, true);
  Panel& cash = pill("CashPill", -398, t.cash, ui.cashLabel, false);
  // The lookup depends on the name given to the button inside the pill, and its result is used
  // without a check, so both strings must change together. Only the cash pill's plus is stored;
  // the diamond one works but has no reference.
  ui.marketButton = cash.gameObject().find("Plus")->getComponent<Button>();

  GameObject& topLeft =
      kit.b.group(bar, "TopButtons", UiLayout::at(UiAnchor::TopRight, {-36, -24}, {130, 50}))
          .gameObject();
  // Despite the name, the group sits at the top right.
  ui.topLeftButtons = &topLeft;
  ui.settingsButton =
      &kit.action(topLeft, "SettingsButton", UiLayout::at(UiAnchor::Left, {0, 0}, {60, 50}),
                  "\xE2\x9A\x99", &MainGarageManager::OpenSettings);
  kit.action(topLeft, "ExitButton", UiLayout::at(UiAnchor::Right, {0, 0}, {60, 50}), "\xE2\x9C\x95",
             &MainGarageManager::ExitGameButton);
  GameObject& back =
      kit.action(bar, "BackButton", UiLayout::at(UiAnchor::TopRight, {-36, -24}, {130, 50}), "BACK",
                 &MainGarageManager::BackButton)
          .gameObject();
  // The back button has the same place and size as the settings and exit pair, so it starts hidden
  // and only one of the two should be visible at a time.
  back.setActive(false);
  ui.backButton = &back;
}

}  // namespace cs
