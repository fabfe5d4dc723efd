// The settings overlay, the prompts (rating, enjoying, follow, career), the message, warning
// and quit panels, the market's frame, the rewarded-video offer and the faders.
#include <string>

#include "garage/garage_scene_parts.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/alpha_tween.h"
#include "platform/ui/position_tween.h"
#include "platform/ui/scale_tween.h"
#include "platform/ui/ui_images.h"
#include "rewards/sign_days.h"
#include "rewards/sign_in_panel.h"

namespace cs {
namespace {

using HAlign = Label::HAlign;
using Kind = UiBuilder::ButtonKind;

/// A labelled row of choice buttons; returns the buttons in order.
std::vector<Button*> choiceRow(
    GarageSceneKit& kit, GameObject& panel, const char* name, float y, const char* title,
    std::initializer_list<std::pair<const char*, void (MainGarageManager::*)()>> choices) {
  // The buttons come back in the order of the list, and callers pick them by index. Reordering a
  // list means changing the indices at its call too.
  const UiTheme& t = kit.b.theme();
  GameObject& row =
      kit.b.group(panel, name, UiLayout::at(UiAnchor::TopLeft, {30, y}, {700, 54})).gameObject();
  kit.text(row, "Title", UiLayout::at(UiAnchor::Left, {0, 0}, {220, 40}), title, 18.0f, t.textMuted,
           HAlign::Left, FontWeight::Regular);
  std::vector<Button*> out;
  float x = 230.0f;
  // The choices share 470 units less the gaps of 12. Two choices get (470 - 12) / 2 = 229 each and
  // start at 230 and 471, so the last one ends at 700, the row's full width. The list must not be
  // empty, since its size is the divisor.
  const float width = (470.0f - 12.0f * float(choices.size() - 1)) / float(choices.size());
  for (const auto& [caption, fn] : choices) {
    // The caption also names the object, so "KM" becomes "KMButton". The joined string is a
    // temporary that lives until this statement ends.
    out.push_back(&kit.action(row, (std::string(caption) + "Button").c_str(),
                              UiLayout::at(UiAnchor::Left, {x, 0}, {width, 50}), caption, fn));
    x += width + 12.0f;
  }
  return out;
}

// Builds the settings from the top down: four choice rows and the camera slider at steps of 64,
// then a divider and the block of further buttons. The controls that show a current setting are
// stored in ui, and the panel starts inactive.
void buildSettings(GarageSceneKit& kit) {
  const UiTheme& t = kit.b.theme();
  GarageUi& ui = kit.ui;
  GameObject& settings = kit.fadingPanel(
      kit.menus, "SettingsPanel", UiLayout::centeredAt(UiAnchor::Center, {0, -20}, {760, 540}));
  kit.b.panel(settings, "Back", UiLayout::fill());
  auto units =
      choiceRow(kit, settings, "Units", -24, "DISTANCE UNIT",
                {{"KM", &MainGarageManager::UseKM}, {"MILES", &MainGarageManager::UseMile}});
  // Index 0 is KM and 1 is MILES, as in the list above.
  ui.kmButton = units[0];
  ui.mileButton = units[1];
  auto steer = choiceRow(kit, settings, "Controller", -88, "TOUCH STEERING",
                         {{"ARROWS", &MainGarageManager::ActivateArrowsController},
                          {"WHEEL", &MainGarageManager::ActivateSteeringController},
                          {"TILT", &MainGarageManager::ActivateTiltController}});
  // The stored order is arrows, wheel, tilt. Code that marks the current controller by index
  // relies on it.
  for (int i = 0; i < 3; ++i) ui.controllerButtons[size_t(i)] = steer[size_t(i)];
  auto gears = choiceRow(kit, settings, "Gears", -152, "GEAR SHIFTING",
                         {{"MANUAL", &MainGarageManager::ManualShiftingButton},
                          {"AUTOMATIC", &MainGarageManager::AutomaticShiftingButton}});
  ui.manualButton = gears[0];
  ui.automaticButton = gears[1];
  auto graphics = choiceRow(kit, settings, "Graphics", -216, "GRAPHICS",
                            {{"LOW", &MainGarageManager::LowGraphics},
                             {"MEDIUM", &MainGarageManager::MediumGraphics},
                             {"HIGH", &MainGarageManager::HighGraphics}});
  // The order runs from low at 0 to high at 2.
  for (int i = 0; i < 3; ++i) ui.graphicsButtons[size_t(i)] = graphics[size_t(i)];
  GameObject& view =
      kit.b.group(settings, "ViewDistance", UiLayout::at(UiAnchor::TopLeft, {30, -280}, {700, 54}))
          .gameObject();
  kit.text(view, "Title", UiLayout::at(UiAnchor::Left, {0, 0}, {220, 40}), "CAMERA DISTANCE", 18.0f,
           t.textMuted, HAlign::Left, FontWeight::Regular);
  // The slider is created at 0.4 before its handler is attached, so creating it does not call the
  // manager through that handler.
  Slider& slider =
      kit.b.slider(view, "Slider", UiLayout::at(UiAnchor::Left, {230, 0}, {470, 40}), 0.4f);
  Ref<MainGarageManager> g = &kit.garage;
  // The new value is dropped because SetCameraViewDistance takes no argument. The slider is stored
  // in ui below, where the manager can reach it. The Ref is checked first, so a change does
  // nothing when there is no manager.
  slider.onValueChanged = [g](float) {
    if (MainGarageManager* m = g.get()) m->SetCameraViewDistance();
  };
  ui.viewDistanceSlider = &slider;
  kit.b.sprite(settings, "Divider", UiLayout::at(UiAnchor::TopLeft, {30, -352}, {700, 1.5f}),
               nullptr, t.panelBorder);
  GameObject& more =
      kit.b.group(settings, "More", UiLayout::at(UiAnchor::TopLeft, {30, -374}, {700, 130}))
          .gameObject();
  kit.action(more, "ControlsButton", UiLayout::at(UiAnchor::TopLeft, {0, 0}, {700, 60}),
             "CONTROLS  \xC2\xB7  KEYS, GAMEPAD, SENSITIVITY", &MainGarageManager::OpenControls,
             Kind::Primary);
  // This table and the list of object names below are read with the same index, so an entry added
  // to one needs its partner in the other and a higher loop count.
  const std::pair<const char*, void (MainGarageManager::*)()> small[] = {
      {"RATE US", &MainGarageManager::ShowRatePanel},
      {"FEEDBACK", &MainGarageManager::AskIfEnjoying},
      {"FOLLOW US", &MainGarageManager::AskForFollowing},
      {"PRIVACY", &MainGarageManager::OpenPrivacyPolicy}};
  const char* names[] = {"RateButton", "EnjoyingButton", "FollowButton", "PrivacyButton"};
  // Buttons are 162 wide and step by 179, leaving 17 between them. The fourth covers 537 to 699 of
  // the 700 available. The offset of -72 puts them 12 below the controls button, which is 60 high.
  for (int i = 0; i < 4; ++i)
    kit.action(more, names[i], UiLayout::at(UiAnchor::TopLeft, {179.0f * float(i), -72}, {162, 52}),
               small[i].first, small[i].second);
  settings.setActive(false);
  ui.settingsPanel = &settings;
}

// Shared by the message and warning panels. It hands the text label back through a reference and
// passes the pivot pointer on to the modal, where null means the caller does not want it. The
// result is the inner panel, so callers take its parent as the object to show.
GameObject& messageModal(GarageSceneKit& kit, const char* name, const char* title,
                         Ref<Label>& label, Ref<GameObject>* pivot,
                         void (MainGarageManager::*close)(), const char* ok) {
  const UiTheme& t = kit.b.theme();
  GameObject& panel = kit.modal(name, {560, 280}, pivot);
  kit.text(panel, "Title", UiLayout::at(UiAnchor::Top, {0, -26}, {500, 40}), title, 26.0f, t.text,
           HAlign::Center);
  Label& body = kit.text(panel, "Text", UiLayout::fill(34, 100, 34, 76), "", 18.0f, t.text,
                         HAlign::Center, FontWeight::Regular);
  // The text is empty now and set later, so its length is not known here. Wrapping keeps a long
  // message within the 560 wide panel.
  body.style().wrap = true;
  label = &body;
  kit.action(panel, "OkButton", UiLayout::at(UiAnchor::Bottom, {0, 26}, {200, 58}), ok, close,
             Kind::Primary);
  return panel;
}

// Builds four dialogs: message, warning, quit and buy confirmation. In each case ui keeps the
// modal's outer object for showing and hiding, while the texts and buttons go on the inner panel.
void buildMessages(GarageSceneKit& kit) {
  const UiTheme& t = kit.b.theme();
  GarageUi& ui = kit.ui;
  ui.messagePanel = messageModal(kit, "MessagePanel", "GARAGE", ui.messageLabel, &ui.messagePivot,
                                 &MainGarageManager::CloseMessage, "OK")
                        .parent();
  // The warning asks for no pivot, since its own tween is added to the outer object. The parent is
  // dereferenced at once, so the modal must have one.
  GameObject& warning = *messageModal(kit, "WarningPanel", "SORRY", ui.warningLabel, nullptr,
                                      &MainGarageManager::CloseWarning, "OK")
                             .parent();
  // A short pop from 90% to full size. It scales the outer object, so everything inside grows with
  // it.
  auto& pop = warning.addComponent<ScaleTween>();
  pop.from = Vec3(0.9f);
  pop.to = Vec3(1.0f);
  pop.duration = 0.2f;
  ui.warningPanel = &warning;

  Ref<GameObject> pivot;
  GameObject& quit = kit.modal("QuitPanel", {480, 230}, &pivot);
  ui.quitPanel = quit.parent();
  ui.quitPivot = pivot;
  kit.text(quit, "Title", UiLayout::at(UiAnchor::Top, {0, -34}, {440, 40}), "LEAVE THE GAME?",
           28.0f, t.text, HAlign::Center);
  // Staying is the highlighted choice and quitting the plain one. In the buy confirmation below it
  // is the other way round, with YES highlighted.
  kit.action(quit, "NoButton", UiLayout::at(UiAnchor::BottomLeft, {30, 28}, {190, 58}), "STAY",
             &MainGarageManager::CloseQuit, Kind::Primary);
  kit.action(quit, "YesButton", UiLayout::at(UiAnchor::BottomRight, {-30, 28}, {190, 58}), "QUIT",
             &MainGarageManager::ExitGame);

  // The buy confirmation of the maps menu.
  GameObject& confirm = kit.modal("BuyConfirmPanel", {480, 270}, &ui.buyConfirmPivot);
  ui.buyConfirmPanel = confirm.parent();
  kit.text(confirm, "Title", UiLayout::at(UiAnchor::Top, {0, -24}, {440, 40}), "UNLOCK?", 28.0f,
           t.text, HAlign::Center);
  // The cash and diamond parts have the same offset and size, so their prices would print over
  // each other if both were active. Cash starts visible and diamonds hidden, and code that
  // switches currency must change both.
  GameObject& cashPart =
      kit.b.group(confirm, "Cash", UiLayout::at(UiAnchor::Top, {0, -76}, {440, 80})).gameObject();
  kit.text(cashPart, "PriceCaption", UiLayout::at(UiAnchor::TopLeft, {40, 0}, {160, 30}), "PRICE",
           16.0f, t.textMuted, HAlign::Left, FontWeight::Regular);
  ui.confirmPriceLabel =
      &kit.text(cashPart, "Price", UiLayout::at(UiAnchor::TopRight, {-40, 0}, {220, 30}), "0",
                22.0f, t.cash, HAlign::Right);
  kit.text(cashPart, "BankCaption", UiLayout::at(UiAnchor::TopLeft, {40, -36}, {160, 30}),
           "YOUR CASH", 16.0f, t.textMuted, HAlign::Left, FontWeight::Regular);
  ui.confirmBankLabel =
      &kit.text(cashPart, "Bank", UiLayout::at(UiAnchor::TopRight, {-40, -36}, {220, 30}), "0",
                22.0f, t.text, HAlign::Right);
  ui.confirmCashPart = &cashPart;
  GameObject& diamondPart =
      kit.b.group(confirm, "Diamond", UiLayout::at(UiAnchor::Top, {0, -76}, {440, 80}))
          .gameObject();
  // Only the numbers change in these labels, and "0" is just the starting text. The same price and
  // balance positions are used as in the cash part, so the dialog keeps its layout for either
  // currency.
  ui.confirmDiamondPriceLabel =
      &kit.text(diamondPart, "Price", UiLayout::at(UiAnchor::TopRight, {-40, 0}, {220, 30}), "0",
                22.0f, t.diamond, HAlign::Right);
  ui.confirmDiamondBankLabel =
      &kit.text(diamondPart, "Bank", UiLayout::at(UiAnchor::TopRight, {-40, -36}, {220, 30}), "0",
                22.0f, t.text, HAlign::Right);
  diamondPart.setActive(false);
  ui.confirmDiamondPart = &diamondPart;
  kit.action(confirm, "NoButton", UiLayout::at(UiAnchor::BottomLeft, {30, 26}, {190, 58}), "NO",
             &MainGarageManager::BuyNo);
  kit.action(confirm, "YesButton", UiLayout::at(UiAnchor::BottomRight, {-30, 26}, {190, 58}), "YES",
             &MainGarageManager::ConfirmYes, Kind::Primary);
}

// The frozen frame goes under the canvas, while the offer and the advisor go under the menus
// object and so disappear along with it.
void buildMarketAndOffers(GarageSceneKit& kit) {
  const UiTheme& t = kit.b.theme();
  GarageUi& ui = kit.ui;
  // The frozen frame sits under the market: the still 3D view darkened.
  Widget& frozen =
      kit.b.sprite(kit.canvas, "FrozenFrame", UiLayout::fill(), nullptr, {0, 0, 0, 0.35f});
  frozen.gameObject().setActive(false);
  ui.frozenImage = &frozen.gameObject();
  // The rewarded-video offer, a small card under the wallet.
  GameObject& offer = kit.fadingPanel(kit.menus, "RewardOfferPanel",
                                      UiLayout::at(UiAnchor::TopRight, {-36, -86}, {300, 64}));
  kit.b.panel(offer, "Back", UiLayout::fill());
  // The two buttons are 138 wide with margins of 8, which leaves 8 between them in the 300 wide
  // card. The amounts are plain text, repeated in the success panel below, so a changed reward
  // must be edited in both places and in the manager.
  kit.action(offer, "CashButton", UiLayout::at(UiAnchor::Left, {8, 0}, {138, 48}),
             "\xE2\x96\xB6 +2,000", &MainGarageManager::ShowRewardVideo_gold, Kind::Primary);
  kit.action(offer, "DiamondButton", UiLayout::at(UiAnchor::Right, {-8, 0}, {138, 48}),
             "\xE2\x96\xB6 +5", &MainGarageManager::ShowRewardedVideo);
  offer.setActive(false);
  ui.rewardOfferPanel = &offer;
  GameObject& success = kit.modal("RewardSuccessPanel", {460, 230});
  ui.rewardSuccessPanel = success.parent();
  // The diamond and cash lines share one position and are both active after building. Only their
  // objects are stored, because the texts are fixed and opening the panel is a matter of showing
  // the right one.
  ui.rewardSuccessDiamond =
      &kit.text(success, "Diamonds", UiLayout::at(UiAnchor::Top, {0, -50}, {420, 50}),
                "+5 DIAMONDS", 32.0f, t.diamond, HAlign::Center)
           .gameObject();
  ui.rewardSuccessCash =
      &kit.text(success, "Cash", UiLayout::at(UiAnchor::Top, {0, -50}, {420, 50}), "+2,000 CASH",
                32.0f, t.cash, HAlign::Center)
           .gameObject();
  kit.action(success, "OkButton", UiLayout::at(UiAnchor::Bottom, {0, 26}, {200, 58}), "NICE",
             &MainGarageManager::CloseRewardedAdSucces, Kind::Primary);

  // The offer card reaches 36 + 300 = 336 in from the right edge. The offset of -340 puts this
  // line just left of it, so both can show together.
  GameObject& advisor = kit.fadingPanel(kit.menus, "BankAdvisor",
                                        UiLayout::at(UiAnchor::TopRight, {-340, -84}, {260, 40}));
  kit.text(advisor, "Text", UiLayout::fill(), "\xE2\x96\xB2 MORE CASH IN THE MARKET", 14.0f, t.cash,
           HAlign::Right);
  advisor.setActive(false);
  ui.bankAdvisorParent = &advisor;
}

// Makes full-screen dark sheets that run by being activated. They differ only in their start and
// end opacity.
void buildFaders(GarageSceneKit& kit) {
  const auto fader = [&](const char* name, float from, float to, float seconds) -> GameObject& {
    Sprite& s =
        kit.b.sprite(kit.canvas, name, UiLayout::fill(), nullptr, {0.02f, 0.02f, 0.03f, 1.0f});
    // The sheet covers the whole canvas, so it must let the pointer through, or the menus below
    // could not be used during a fade.
    s.setRaycastTarget(false);
    auto& f = s.gameObject().addComponent<AlphaTween>();
    f.from = from;
    f.to = to;
    f.duration = seconds;
    // Switching the object on is what starts the fade, so code that uses a fader needs only
    // setActive(true).
    f.playOnEnable = true;
    // A sheet that ends clear switches itself off, which also makes it ready to be activated
    // again. One that ends opaque stays on and keeps the screen covered. The end value is captured
    // by copy, as the parameter is gone when the fade finishes.
    f.onFinished = [&s, to] {
      if (to <= 0.0f) s.gameObject().setActive(false);
    };
    s.gameObject().setActive(false);
    return s.gameObject();
  };
  kit.ui.startFader = &fader("StartFader", 1.0f, 0.0f, 0.3f);
  kit.ui.loadingFader = &fader("LoadingFader", 1.0f, 0.0f, 0.3f);
  // The only fader that goes from clear to opaque, so it remains active until other code hides it.
  kit.ui.closingFader = &fader("ClosingFader", 0.0f, 1.0f, 0.3f);
  // Starts at 0.6 and not at full cover, so the scene stays partly visible through this lighter
  // dip.
  kit.ui.nextFader = &fader("NextFader", 0.6f, 0.0f, 0.3f);
}

}  // namespace

void buildGarageSettingsUi(GarageSceneKit& kit) {
  buildSettings(kit);
}

// Order matters here, since objects created later under the canvas lie over earlier ones. The
// frozen frame comes first, then the overlay with the market and sign-in, and the faders last so
// that they can cover them.
void buildGaragePrompts(GarageSceneKit& kit) {
  GarageUi& ui = kit.ui;
  buildMessages(kit);
  buildMarketAndOffers(kit);
  buildGaragePromptPanels(kit);
  // The shared market and the daily sign-in, over every garage menu.
  GameObject& overlay = kit.b.group(kit.canvas, "Overlay", UiLayout::fill()).gameObject();
  ui.overlay = &overlay;
  // The sign-in builder returns its component, from which the panel is also taken, so ui holds
  // both the logic and the object to show.
  SignDays& sign = buildSignInPanel(kit.b, overlay);
  ui.signInPanel = sign.signPanel;
  ui.signDays = &sign;
  buildFaders(kit);
}

}  // namespace cs
