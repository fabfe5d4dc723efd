/*
 * Builds the widget tree of the driving screen once and stores the pieces that change later in the
 * MenuController, while the button handlers go the other way and call that controller's methods.
 * Widgets under the Hud group disappear together when it is hidden; those placed directly under
 * the canvas root do not. buildFreeroamHud runs the helpers in an order that matters: later
 * siblings draw over earlier ones, and the selector returned with the touch controls is needed
 * again by the pause menu. Pop-ups, warnings and panels that appear now and then are built
 * complete and then deactivated, so showing one later takes no construction.
 */
#include "driving/freeroam_hud.h"

#include <string>

#include "controls/controller_type_selector.h"
#include "controls/touch_controls_visibility.h"
#include "driving/menu_controller.h"
#include "driving/timed_hide.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/filled_sprite.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_canvas.h"
#include "rewards/rewarded_ad_timer.h"
#include "state/the_manager.h"

namespace cs {

// These three are defined in other source files and declared here by hand instead of through a
// header. They must stay outside the unnamed namespace and match their definitions exactly, or the
// program will not link.
ControllerTypeSelector& buildFreeroamControls(Engine& engine, UiBuilder& ui, GameObject& root,
                                              MenuController& menu);
void buildFreeroamPause(UiBuilder& ui, GameObject& root, MenuController& menu,
                        ControllerTypeSelector& selector);
void buildGiftOffer(UiBuilder& ui, GameObject& root, GameObject& hud, MenuController& menu);

namespace {

using A = UiAnchor;
using L = UiLayout;

// Changes the label in place and returns the same reference, so it can wrap a ui.label call inside
// a larger expression.
Label& outlined(Label& l) {
  l.style().outlineWidth = 2.0f;
  return l;
}

// Builds the speed panel with its gear plate and rev counter, then the nitro bars below it. The
// bars are a separate group under the HUD, so they can be hidden without touching the dial.
void buildDial(UiBuilder& ui, GameObject& hud, MenuController& menu) {
  Panel& dial = ui.panel(hud, "SpeedDial",
                         L::centeredAt(A::BottomRight, {-190.0f, 330.0f}, {250.0f, 120.0f}));
  GameObject& d = dial.gameObject();
  // This list is appended to, not assigned, so building the dial twice for one menu would leave
  // two entries in it.
  menu.guiScalePivots.emplace_back(&d);
  // Right alignment keeps the last digit in place while the number grows to the left, for example
  // from 9 to 10 to 100.
  menu.speedLabel =
      &outlined(ui.label(d, "Speed", L::centeredAt(A::Left, {78.0f, 12.0f}, {140.0f, 64.0f}), "0",
                         58.0f, FontWeight::Bold, Label::HAlign::Right));
  menu.speedUnitLabel =
      &ui.label(d, "SpeedUnit", L::centeredAt(A::Left, {78.0f, -32.0f}, {140.0f, 22.0f}), "KPH",
                16.0f, FontWeight::Regular, Label::HAlign::Right);
  // The colour is read from the menu while building, so it must be set before this function runs.
  // The gear label becomes a child of this plate and fills it, which keeps the digit centred if
  // the plate moves.
  Sprite& triangle =
      ui.sprite(d, "GearTriangle", L::centeredAt(A::Right, {-52.0f, 14.0f}, {64.0f, 56.0f}),
                nullptr, menu.gearTriangleColor);
  triangle.setCornerRadius(10.0f);
  menu.gearTriangle = &triangle;
  Label& gear = ui.label(triangle.gameObject(), "Gear", L::fill(), "1", 36.0f, FontWeight::Bold);
  gear.setColor({0.08f, 0.09f, 0.12f, 1.0f});
  menu.gearLabel = &gear;
  // A round rev counter at the dial's left; its needle turns clockwise with the revs.
  Sprite& revs =
      ui.sprite(d, "RevCounter", L::centeredAt(A::Left, {-50.0f, 0.0f}, {104.0f, 104.0f}), nullptr,
                {0.05f, 0.06f, 0.08f, 0.92f});
  // Half of the 104 unit size, which turns the square into a full disc. Its centre lies 50 units
  // left of the panel's edge, so the disc reaches from -102 to 2 and just overlaps the panel.
  revs.setCornerRadius(52.0f);
  Sprite& redZone = ui.sprite(revs.gameObject(), "RedZone",
                              L::centeredAt(A::Center, {-30.0f, 30.0f}, {14.0f, 14.0f}), nullptr,
                              ui.theme().danger);
  redZone.setCornerRadius(7.0f);
  // A tiny group at the disc's centre serves as the axis. Turning it swings the needle around the
  // centre, whereas turning the needle sprite itself would spin it about its own middle.
  Widget& needlePivot =
      ui.group(revs.gameObject(), "RpmPivot", L::centeredAt(A::Center, {0.0f, 0.0f}, {2.0f, 2.0f}));
  // The needle's middle is about 31 units from the axis on the lower left diagonal, and half its
  // length is 28. With the 45 degree tilt it therefore lies along that diagonal, its inner end
  // stopping about 3 units short of the axis. Offset and tilt belong together: changing one
  // without the other makes the needle miss the centre.
  Sprite& needle = ui.sprite(needlePivot.gameObject(), "RpmArrow",
                             L::centeredAt(A::Center, {-22.0f, -22.0f}, {56.0f, 5.0f}), nullptr,
                             ui.theme().accent);
  needle.gameObject().transform().setLocalEulerAngles({0.0f, 0.0f, 45.0f});
  // The menu receives the axis and not the needle, so a rotation written there leaves the needle's
  // own tilt untouched.
  menu.rpmArrowGui = &needlePivot.gameObject();
  // Three nitro tanks, one bar each.
  Widget& nos =
      ui.group(hud, "NosParent", L::centeredAt(A::BottomRight, {-190.0f, 256.0f}, {250.0f, 16.0f}));
  menu.nosParent = &nos.gameObject();
  // Pointers to the menu's three references, in left to right order, let the loop fill a different
  // member on each pass.
  Ref<FilledSprite>* gauges[3] = {&menu.nosTankRate, &menu.nosTankRateTwo, &menu.nosTankRateThree};
  for (int i = 0; i < 3; ++i) {
    // Gives -84, 0 and 84. With bars 78 wide that leaves gaps of 6, and the row spans -123 to 123
    // inside the 250 unit group.
    const float x = -84.0f + 84.0f * static_cast<float>(i);
    Sprite& back =
        ui.sprite(nos.gameObject(), "NosBack" + std::to_string(i),
                  L::centeredAt(A::Center, {x, 0.0f}, {78.0f, 12.0f}), nullptr, ui.theme().track);
    back.setCornerRadius(5.0f);
    // The fill is a child of its track and takes the track's full size, so resizing the track is
    // enough to resize the bar.
    FilledSprite& fill =
        ui.filledSprite(back.gameObject(), "NosTank", L::fill(), FilledSprite::Method::Horizontal,
                        nullptr, ui.theme().secondary);
    *gauges[i] = &fill;
  }
  // The centre is left of the group's edge: the caption covers -46 to -6 and so stands beside the
  // bars, not over them.
  ui.label(nos.gameObject(), "NosCaption", L::centeredAt(A::Left, {-26.0f, 0.0f}, {40.0f, 16.0f}),
           "NOS", 13.0f, FontWeight::Bold);
}

// Builds the notices that come and go during a run, each of them inactive at first. Those with a
// TimedHide have a timer for going away; the score pop-up and the cash bonus get none here, so
// whatever shows them must also hide them.
void buildPopups(UiBuilder& ui, GameObject& root, MenuController& menu) {
  // Type, score and closing line are three labels under one parent, so the whole pop-up is
  // switched through a single object.
  Widget& popup =
      ui.group(root, "ScorePopup", L::centeredAt(A::Top, {0.0f, -120.0f}, {600.0f, 140.0f}));
  GameObject& p = popup.gameObject();
  menu.scorePopupParent = &p;
  menu.scoreTypeLabel =
      &outlined(ui.label(p, "ScoreType", L::centeredAt(A::Top, {0.0f, -24.0f}, {600.0f, 48.0f}),
                         "DRIFT", 42.0f, FontWeight::Bold));
  menu.scoreLabel =
      &outlined(ui.label(p, "Score", L::centeredAt(A::Top, {0.0f, -72.0f}, {600.0f, 44.0f}), "0 m",
                         36.0f, FontWeight::Bold));
  menu.driftEndLabel =
      &outlined(ui.label(p, "DriftEnd", L::centeredAt(A::Top, {0.0f, -108.0f}, {600.0f, 26.0f}), "",
                         22.0f, FontWeight::Bold));
  p.setActive(false);

  // The group is what gets switched and the label inside is what gets rewritten, so the menu needs
  // a reference to both.
  Widget& bonus =
      ui.group(root, "CashBonus", L::centeredAt(A::Top, {0.0f, -262.0f}, {300.0f, 40.0f}));
  menu.cashBonusParent = &bonus.gameObject();
  Label& bonusLabel =
      outlined(ui.label(bonus.gameObject(), "BonusCash", L::fill(), "+0", 30.0f, FontWeight::Bold));
  bonusLabel.setColor(ui.theme().cash);
  menu.bonusCashLabel = &bonusLabel;
  bonus.gameObject().setActive(false);

  // Sits just under the nitro bars: they cover 248 to 264 from the bottom and this covers 215 to
  // 245. It hangs under the root, but the HUD group fills the root, so the same corner offsets
  // line up.
  Widget& nos =
      ui.group(root, "ExtraNos", L::centeredAt(A::BottomRight, {-190.0f, 230.0f}, {200.0f, 30.0f}));
  menu.extraNosParent = &nos.gameObject();
  Label& nosLabel =
      outlined(ui.label(nos.gameObject(), "ExtraNosLabel", L::fill(), "", 22.0f, FontWeight::Bold));
  nosLabel.setColor(ui.theme().secondary);
  menu.extraNosLabel = &nosLabel;
  // No duration is set, so the component's own default applies, as it does for the picked-up cash
  // below.
  nos.gameObject().addComponent<TimedHide>();
  nos.gameObject().setActive(false);

  Panel& best =
      ui.panel(root, "BestScore", L::centeredAt(A::Top, {0.0f, -320.0f}, {320.0f, 64.0f}));
  menu.bestScoreParent = &best.gameObject();
  Label& bestText =
      ui.label(best.gameObject(), "BestText",
               L::centeredAt(A::Top, {0.0f, -18.0f}, {300.0f, 24.0f}), "", 20.0f, FontWeight::Bold);
  bestText.setColor(ui.theme().accent);
  menu.bestScoreTextLabel = &bestText;
  // Anchored to the bottom while the text above is anchored to the top. In the 64 unit panel they
  // cover 36 to 60 and 6 to 30 from the top, so the two lines do not touch.
  menu.bestScoreLabel = &ui.label(best.gameObject(), "BestValue",
                                  L::centeredAt(A::Bottom, {0.0f, 16.0f}, {300.0f, 24.0f}), "",
                                  20.0f, FontWeight::Bold);
  best.gameObject().addComponent<TimedHide>().seconds = 2.5f;
  best.gameObject().setActive(false);

  Widget& cash =
      ui.group(root, "CashGroup", L::centeredAt(A::Top, {0.0f, -315.0f}, {300.0f, 40.0f}));
  menu.cashGroupParent = &cash.gameObject();
  Label& cashLabel = outlined(
      ui.label(cash.gameObject(), "CashPicked", L::fill(), "+200", 30.0f, FontWeight::Bold));
  cashLabel.setColor(ui.theme().cash);
  // The menu keeps this label because the amount varies. The diamond and map notices below have
  // fixed texts, so just their parent objects are stored.
  menu.generalCashLabel = &cashLabel;
  cash.gameObject().addComponent<TimedHide>();
  cash.gameObject().setActive(false);

  Widget& diamond =
      ui.group(root, "DiamondGroup", L::centeredAt(A::Top, {0.0f, -420.0f}, {300.0f, 40.0f}));
  menu.diamondGroupParent = &diamond.gameObject();
  outlined(ui.label(diamond.gameObject(), "DiamondPicked", L::fill(), "+1 DIAMOND", 28.0f,
                    FontWeight::Bold))
      .setColor(ui.theme().diamond);
  diamond.gameObject().addComponent<TimedHide>().seconds = 2.0f;
  diamond.gameObject().setActive(false);

  Widget& map =
      ui.group(root, "MapCollected", L::centeredAt(A::Top, {0.0f, -460.0f}, {400.0f, 40.0f}));
  menu.mapCollectedParent = &map.gameObject();
  outlined(ui.label(map.gameObject(), "MapPicked", L::fill(), "MAP PIECE FOUND", 28.0f,
                    FontWeight::Bold));
  map.gameObject().addComponent<TimedHide>().seconds = 2.5f;
  map.gameObject().setActive(false);
}

// The three pickups' notices (a big word in the middle of the screen that goes by itself) and
// the two standing warnings of car trouble at the left edge.
void buildPowerUpNotices(UiBuilder& ui, GameObject& root, MenuController& menu) {
  // The last field is a pointer to a member of MenuController. It lets one loop create every
  // notice in the table and store each in its own reference.
  struct Notice {
    const char* name;
    const char* text;
    Color color;
    Ref<GameObject> MenuController::*field;
  };
  const Notice notices[] = {
      {"DoubleScoreEffect", "SCORE x2!", ui.theme().accent, &MenuController::doubleScoreEffect},
      {"RepairedEffect", "CAR REPAIRED", ui.theme().success, &MenuController::repairedEffect},
      {"TireEffect", "NEW TYRES", ui.theme().secondary, &MenuController::tireEffect},
  };
  for (const Notice& n : notices) {
    // The three notices share one spot in the upper middle of the screen and differ in text and
    // colour alone.
    Widget& group =
        ui.group(root, n.name, L::centeredAt(A::Center, {0.0f, 150.0f}, {600.0f, 60.0f}));
    outlined(ui.label(group.gameObject(), "Text", L::fill(), n.text, 46.0f, FontWeight::Bold))
        .setColor(n.color);
    group.gameObject().addComponent<TimedHide>().seconds = 1.8f;
    group.gameObject().setActive(false);
    // The dot in n.field binds tighter than the .* operator, so this reads as menu.*(n.field) and
    // needs no parentheses.
    menu.*n.field = &group.gameObject();
  }
  struct Warning {
    const char* name;
    const char* title;
    const char* hint;
    float y;
    Ref<GameObject> MenuController::*field;
  };
  // The heights are 70 apart and each panel is 60 tall, which leaves a gap of 10. A third warning
  // would continue at -290.
  const Warning warnings[] = {
      {"CrashedWarning", "ENGINE DAMAGED", "Find a repair kit or press REPAIR", -150.0f,
       &MenuController::crashedWarningParent},
      {"TireWarning", "TYRES BURST", "Find a spare tyre on the road", -220.0f,
       &MenuController::tireWarningParent},
  };
  for (const Warning& w : warnings) {
    // These panels get no TimedHide: a warning has to stay up as long as the trouble lasts, so the
    // menu must switch it off through the stored reference.
    Panel& panel =
        ui.panel(root, w.name, L::centeredAt(A::TopLeft, {175.0f, w.y}, {310.0f, 60.0f}));
    GameObject& p = panel.gameObject();
    ui.sprite(p, "Stripe", L::centeredAt(A::Left, {5.0f, 0.0f}, {6.0f, 46.0f}), nullptr,
              ui.theme().danger);
    ui.label(p, "Title", L::centeredAt(A::TopLeft, {150.0f, -18.0f}, {270.0f, 24.0f}), w.title,
             20.0f, FontWeight::Bold, Label::HAlign::Left)
        .setColor(ui.theme().danger);
    ui.label(p, "Hint", L::centeredAt(A::TopLeft, {150.0f, -42.0f}, {270.0f, 20.0f}), w.hint, 15.0f,
             FontWeight::Regular, Label::HAlign::Left);
    p.setActive(false);
    menu.*w.field = &p;
  }
}

// The second row of HUD buttons at the top right: headlights, the inside view, and the HUD's
// own cash video with the ring that fills while its cooldown runs.
void buildQuickButtons(UiBuilder& ui, GameObject& hud, MenuController& menu) {
  // The button's text is a child object named "Label". The tint lookup below depends on that name
  // and leaves headLightButton unassigned if no such child is found.
  Button& lights = ui.button(hud, "HeadLightButton",
                             L::centeredAt(A::TopRight, {-75.0f, -104.0f}, {120.0f, 46.0f}),
                             "LIGHTS", UiBuilder::ButtonKind::Quiet);
  lights.onClick = [&menu](const UiPointerEvent&) { menu.HeadLightsButton(); };
  // The tint is on the caption, so the button keeps its dark plate.
  if (GameObject* caption = lights.gameObject().find("Label"))
    menu.headLightButton = caption->getComponent<Widget>();
  Button& inside = ui.button(hud, "InsideCameraButton",
                             L::centeredAt(A::TopRight, {-205.0f, -104.0f}, {120.0f, 46.0f}),
                             "INSIDE", UiBuilder::ButtonKind::Quiet);
  inside.onClick = [&menu](const UiPointerEvent&) { menu.InsideCameraButton(); };
  // The button's own text is empty because the ring takes the left end and a separate caption,
  // shifted to the right, carries the amount.
  Button& video = ui.button(hud, "GameplayVideoButton",
                            L::centeredAt(A::TopRight, {-360.0f, -104.0f}, {170.0f, 46.0f}), "",
                            UiBuilder::ButtonKind::Quiet);
  video.onClick = [&menu](const UiPointerEvent&) { menu.ShowRewardedVideoCash(); };
  GameObject& v = video.gameObject();
  // Three stacked discs form the ring, as on the gift buttons: 30 across outside and 20 inside
  // leave a rim of 5. The covering disc must match the button's plate colour, or the hole would
  // show up as a spot.
  Sprite& ringBack = ui.sprite(v, "RingBack", L::centeredAt(A::Left, {24.0f, 0.0f}, {30.0f, 30.0f}),
                               nullptr, ui.theme().track);
  ringBack.setCornerRadius(15.0f);
  FilledSprite& ring =
      ui.filledSprite(v, "CooldownRing", L::centeredAt(A::Left, {24.0f, 0.0f}, {30.0f, 30.0f}),
                      FilledSprite::Method::Radial360, nullptr, ui.theme().cash);
  ring.setCornerRadius(15.0f);
  Sprite& hole = ui.sprite(v, "RingHole", L::centeredAt(A::Left, {24.0f, 0.0f}, {20.0f, 20.0f}),
                           nullptr, ui.theme().buttonQuiet);
  hole.setCornerRadius(10.0f);
  Label& caption = ui.label(v, "Caption", L::centeredAt(A::Left, {100.0f, 0.0f}, {110.0f, 30.0f}),
                            "+2,000", 20.0f, FontWeight::Bold);
  caption.setColor(ui.theme().cash);
  // This timer belongs to the HUD button alone. The pause menu's video button calls the same menu
  // method but carries a timer component of its own.
  auto& cooldown = v.addComponent<RewardedAdTimer>();
  cooldown.button = &video;
  cooldown.sprite = &ring;
  menu.rewardedVideoGameplayButtonObject = &v;
  // The flag is read once, while the screen is being built. If it changes later, the button has to
  // be switched through the reference stored above.
  v.setActive(!TheManager::rewardedGameplayWatched);
}

// Both amounts live in one bar, anchored to opposite ends: cash covers 10 to 170 and diamonds 210
// to 350 of the 360 units. Longer numbers therefore have 40 units between their boxes.
void buildTopBar(UiBuilder& ui, GameObject& root, MenuController& menu) {
  Panel& bar = ui.panel(root, "TopBar", L::centeredAt(A::Top, {0.0f, -30.0f}, {360.0f, 44.0f}));
  menu.topBarParent = &bar.gameObject();
  Label& cash =
      ui.label(bar.gameObject(), "Cash", L::centeredAt(A::Left, {90.0f, 0.0f}, {160.0f, 30.0f}),
               "0", 24.0f, FontWeight::Bold);
  cash.setColor(ui.theme().cash);
  menu.cashLabel = &cash;
  Label& diamonds = ui.label(bar.gameObject(), "Diamond",
                             L::centeredAt(A::Right, {-80.0f, 0.0f}, {140.0f, 30.0f}), "0", 24.0f,
                             FontWeight::Bold);
  diamonds.setColor(ui.theme().diamond);
  menu.diamondLabel = &diamonds;
}

// One panel serves whichever shop is at hand. Title and text start empty and are stored in the
// menu, which has to fill them before the panel is shown.
void buildShopPanel(UiBuilder& ui, GameObject& root, MenuController& menu) {
  Panel& shop =
      ui.panel(root, "ShopEntry", L::centeredAt(A::Center, {0.0f, 80.0f}, {460.0f, 170.0f}));
  GameObject& s = shop.gameObject();
  menu.shopEntryParent = &s;
  Label& title = ui.label(s, "ShopTitle", L::centeredAt(A::Top, {0.0f, -30.0f}, {440.0f, 36.0f}),
                          "", 30.0f, FontWeight::Bold);
  title.setColor(ui.theme().accent);
  menu.shopTitleLabel = &title;
  menu.shopTextLabel =
      &ui.label(s, "ShopText", L::centeredAt(A::Top, {0.0f, -70.0f}, {440.0f, 28.0f}), "", 20.0f);
  Button& enter = ui.button(s, "EnterShopButton",
                            L::centeredAt(A::Bottom, {0.0f, 36.0f}, {200.0f, 50.0f}), "ENTER");
  enter.onClick = [&menu](const UiPointerEvent&) { menu.EnterShop(); };
  s.setActive(false);
}

}  // namespace

// Runs once per screen and expects a menu that outlives the widgets, since the handlers hold it by
// reference. The builder is a local and is gone when this returns, so no handler may capture it.
void buildFreeroamHud(Engine& engine, MenuController& menu) {
  UiBuilder ui(engine);
  UiCanvas& canvas = ui.canvas("DrivingHud", 10);
  GameObject& root = canvas.gameObject();
  Widget& hud = ui.group(root, "Hud", L::fill());
  menu.hudParent = &hud.gameObject();
  // The controls come first, so the widgets added to the HUD afterwards draw over them. The
  // returned selector is kept for the settings page further down.
  ControllerTypeSelector& selector = buildFreeroamControls(engine, ui, hud.gameObject(), menu);
  buildDial(ui, hud.gameObject(), menu);
  buildPopups(ui, root, menu);
  buildPowerUpNotices(ui, hud.gameObject(), menu);
  buildQuickButtons(ui, hud.gameObject(), menu);
  buildGiftOffer(ui, root, hud.gameObject(), menu);
  buildShopPanel(ui, root, menu);
  Button& pause = ui.button(hud.gameObject(), "PauseButton",
                            L::centeredAt(A::TopRight, {-50.0f, -40.0f}, {70.0f, 54.0f}), "II",
                            UiBuilder::ButtonKind::Quiet);
  pause.onClick = [&menu](const UiPointerEvent&) { menu.PauseGame(); };
  // The group fills the HUD, so its buttons still measure from the screen's corner, and one object
  // hides both of them when gears shift by themselves.
  Widget& gears = ui.group(hud.gameObject(), "ManualGears", L::fill());
  menu.manualGearShiftingParent = &gears.gameObject();
  Button& up = ui.button(gears.gameObject(), "GearUpButton",
                         L::centeredAt(A::BottomRight, {-470.0f, 150.0f}, {90.0f, 70.0f}), "+",
                         UiBuilder::ButtonKind::Quiet);
  up.onClick = [&menu](const UiPointerEvent&) { menu.GearUp(); };
  Button& down = ui.button(gears.gameObject(), "GearDownButton",
                           L::centeredAt(A::BottomRight, {-470.0f, 70.0f}, {90.0f, 70.0f}), "-",
                           UiBuilder::ButtonKind::Quiet);
  down.onClick = [&menu](const UiPointerEvent&) { menu.GearDown(); };
  // The gear buttons are touch controls too: keys and pads shift with their own bindings.
  if (auto* visibility = hud.gameObject().getComponent<TouchControlsVisibility>()) {
    // Both are added to the entries already in the list. On a HUD without this component the step
    // is skipped and the buttons follow their group alone.
    visibility->touchOnly.emplace_back(&up);
    visibility->touchOnly.emplace_back(&down);
  }
  Button& camera = ui.button(hud.gameObject(), "CameraViewButton",
                             L::centeredAt(A::TopRight, {-140.0f, -40.0f}, {90.0f, 54.0f}), "VIEW",
                             UiBuilder::ButtonKind::Quiet);
  camera.onClick = [&menu](const UiPointerEvent&) { menu.ChangeCamera(); };
  Button& cinematic = ui.button(hud.gameObject(), "CinematicButton",
                                L::centeredAt(A::TopRight, {-385.0f, -40.0f}, {110.0f, 54.0f}),
                                "CINEMA", UiBuilder::ButtonKind::Quiet);
  cinematic.onClick = [&menu](const UiPointerEvent&) { menu.CinematicButton(); };
  // Created after the HUD and the pop-ups but before the pause menu, so the black covers the
  // driving widgets while the pause menu and the top bar still draw over it.
  Panel& cinematicFade = ui.scrim(root, "CinematicFade");
  cinematicFade.setColor({0.0f, 0.0f, 0.0f, 1.0f});
  menu.cinematicFadeParent = &cinematicFade.gameObject();
  cinematicFade.gameObject().setActive(false);
  buildFreeroamPause(ui, root, menu, selector);
  buildTopBar(ui, root, menu);  // over the pause menu: the wallet shows while paused
  // Unlike the other two full-screen covers, this one is left active, so the screen starts black
  // and stays so until the menu lifts the fader.
  Panel& fader = ui.scrim(root, "Fader");
  fader.setColor({0.0f, 0.0f, 0.0f, 1.0f});
  menu.faderParent = &fader.gameObject();
  // Over everything while the scene is left: the fader shows at once, this fades in over it.
  Panel& leaving = ui.scrim(root, "SceneLoadFade");
  leaving.setColor({0.02f, 0.02f, 0.03f, 1.0f});
  menu.sceneLoadFade = &leaving.gameObject();
  // Starts hidden because it lies above everything else, the fader included, and would otherwise
  // cover the screen from the first frame.
  leaving.gameObject().setActive(false);
}

}  // namespace cs
