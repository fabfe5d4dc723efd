/*
 * Builds the garage scene in code and wires up its buttons, panels, keys and music. buildGarage
 * prepares the save data and the car values, lays out the backdrop and the HUD, puts the sign-in
 * panel in an overlay, and then adds a PlaceholderGarage that refreshes the labels. Clicks and key
 * presses arrive after the builder has returned, so their lambdas capture Refs or the engine
 * pointer and not the builder's locals. The shared state is TheManager::store(): the labels poll
 * it, so a change needs no announcement.
 */
#include "rewards/placeholder_garage_scene.h"

#include "cars/assembly/car_assembly.h"
#include "cars/stock_car_properties.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_images.h"
#include "rewards/market_panel.h"
#include "rewards/rate_us.h"
#include "rewards/reward_widgets.h"
#include "rewards/shop_manager.h"
#include "rewards/sign_buttons.h"
#include "rewards/sign_days.h"
#include "rewards/sign_in_panel.h"
#include "state/first_run.h"
#include "state/menu_navigation.h"
#include "state/music_player.h"
#include "state/number_format.h"
#include "state/quit_game_button.h"
#include "state/scene_names.h"
#include "state/scene_opener_button.h"
#include "state/the_manager.h"

namespace cs {

namespace {

using Kind = UiBuilder::ButtonKind;

/// The stand-in garage's own behaviour: opens the sign-in on a new day and keeps the wallet
/// shown.
class PlaceholderGarage : public Component {
 public:
  // Filled in by buildGarage after the component has been added, which is why start and update
  // test them before use.
  Ref<SignDays> sign;
  Ref<Label> cash, diamonds, car;

  void start() override {
    // The sign-in's start (created earlier) has run the new-day check by now.
    if (TheManager::store().getInt("isSigned") == 0 && sign && sign->signPanel)
      sign->signPanel->setActive(true);
  }
  void update() override {
    const SaveStore& s = TheManager::store();
    if (cash) cash->setText(formatNumber(s.getInt("Cash"), NumberFormat::N0));
    if (diamonds) diamonds->setText(formatNumber(s.getInt("Diamond"), NumberFormat::N0));
    if (car) car->setText("CAR " + s.getString("CurrentCarID"));
  }
};

// Makes a button that opens a scene: the scene's name is kept in a SceneOpenerButton on the
// button's own object, and the click is passed on to that component.
Button& opener(UiBuilder& b, GameObject& parent, const char* name, const UiLayout& at,
               const char* caption, const char* scene, Kind kind = Kind::Primary) {
  Button& button = b.button(parent, name, at, caption, kind);
  auto& go = button.gameObject().addComponent<SceneOpenerButton>();
  go.sceneName = scene;
  Ref<SceneOpenerButton> self(&go);
  button.onClick = [self](const UiPointerEvent&) {
    if (self) self->OnClick();
  };
  return button;
}

// If the first car's record can't be loaded, the setup is skipped with a log entry and the scene
// is still built. The setup comes before the car values are read and before the labels poll the
// store, so both see what it left there.
void buildGarage(Engine& engine) {
  SaveStore& store = TheManager::store();
  // The first start of an installation, as the garage does at creation.
  if (auto first = engine.resources().load<StockCarProperties>(std::string("CarPrefabs/") +
                                                               kFirstCarID + "_Car"))
    RunFirstRunSetup(store, *first);
  else
    Log::error("Garage: no record of the first car");
  CarAssembly::GetCurrentCarValues(engine.resources(), true);
  TheManager::menu = true;

  UiBuilder b(engine);
  const UiTheme& t = b.theme();
  UiCanvas& canvas = b.canvas("GarageCanvas");
  GameObject& root = canvas.gameObject();
  uint8_t top[4] = {34, 40, 56, 255}, bottom[4] = {8, 9, 13, 255};
  b.sprite(root, "Backdrop", UiLayout::fill(), makeGradientImage(4, 256, top, bottom),
           Color::white())
      .setRaycastTarget(false);
  b.sprite(root, "Glow", UiLayout::centeredAt(UiAnchor::BottomRight, {-200, 100}, {1200, 1200}),
           makeGlowImage(256), fade(t.accent, 0.12f))
      .setRaycastTarget(false);

  Widget& hud = b.group(root, "Hud", UiLayout::fill());
  GameObject& h = hud.gameObject();
  b.label(h, "Title", UiLayout::at(UiAnchor::TopLeft, {48, -30}, {600, 60}), "GARAGE", t.titleSize,
          FontWeight::Bold, Label::HAlign::Left);
  Label& carLabel = b.label(h, "Car", UiLayout::at(UiAnchor::TopLeft, {50, -94}, {600, 30}), "",
                            22.0f, FontWeight::Regular, Label::HAlign::Left);
  carLabel.setColor(t.textMuted);
  // The pills are placed by hand from the right edge: the diamond pill covers 48 to 228 and the
  // cash pill begins at 250, a gap of 22. Widening the diamond pill means moving the cash pill as
  // well.
  Label& cash = RewardWidgets::walletPill(
      b, h, "CashPill", UiLayout::at(UiAnchor::TopRight, {-250, -34}, {230, 50}), false);
  Label& diamonds = RewardWidgets::walletPill(
      b, h, "DiamondPill", UiLayout::at(UiAnchor::TopRight, {-48, -34}, {180, 50}), true);

  Widget& menu = b.group(h, "Menu", UiLayout::at(UiAnchor::BottomLeft, {48, 48}, {1184, 70}));
  GameObject& m = menu.gameObject();
  // The left-hand offsets are running sums with a gap of 16: 0 + 200 + 16 = 216, 216 + 200 + 16 =
  // 432, 432 + 150 + 16 = 598. A new width shifts the buttons after it.
  Button& daily =
      b.button(m, "Daily", UiLayout::at(UiAnchor::Left, {0, 0}, {200, 64}), "DAILY", Kind::Quiet);
  Button& market = b.button(m, "Market", UiLayout::at(UiAnchor::Left, {216, 0}, {200, 64}),
                            "MARKET", Kind::Quiet);
  Button& rate =
      b.button(m, "Rate", UiLayout::at(UiAnchor::Left, {432, 0}, {150, 64}), "RATE", Kind::Quiet);
  Button& quit =
      b.button(m, "Quit", UiLayout::at(UiAnchor::Left, {598, 0}, {150, 64}), "QUIT", Kind::Quiet);
  opener(b, m, "FreeRoam", UiLayout::at(UiAnchor::Right, {-236, 0}, {220, 64}), "FREE ROAM",
         SceneName::kFreeroam, Kind::Quiet);
  opener(b, m, "Drive", UiLayout::at(UiAnchor::Right, {0, 0}, {220, 64}), "DRIVE", "TestTrack");

  auto& rateUs = rate.gameObject().addComponent<RateUs>();
  Ref<RateUs> rateRef(&rateUs);
  rate.onClick = [rateRef](const UiPointerEvent&) {
    if (rateRef) rateRef->RateToUs();
  };
  auto& quitter = quit.gameObject().addComponent<QuitGameButton>();
  Ref<QuitGameButton> quitRef(&quitter);
  quit.onClick = [quitRef](const UiPointerEvent&) {
    if (quitRef) quitRef->OnClick();
  };

  // Panels over the garage: the sign-in before the garage's own start, which reads "isSigned".
  Widget& overlay = b.group(root, "Overlay", UiLayout::fill());
  SignDays& sign = buildSignInPanel(b, overlay.gameObject());
  GetSignButton::attach(daily, *sign.signPanel);
  Ref<GameObject> overlayRef(&overlay.gameObject());
  Engine* e = &engine;
  // The builder used above is a local and is gone by the time of a click, so the handler makes its
  // own from the engine pointer.
  market.onClick = [overlayRef, e](const UiPointerEvent&) {
    if (!overlayRef) return;
    UiBuilder mb(*e);
    OpenMarket(mb, *overlayRef, 1);
  };

  auto& garage = root.addComponent<PlaceholderGarage>();
  garage.sign = &sign;
  garage.cash = &cash;
  garage.diamonds = &diamonds;
  garage.car = &carLabel;

  // Escape (or B) closes the top panel.
  auto& keys = root.addComponent<MenuNavigation>();
  Ref<SignDays> signRef(&sign);
  // One press closes one thing, the innermost first, and each branch returns at once. With a
  // purchase confirmation open over the market, the first press closes the confirmation and the
  // second the market. When there is no shop, or nothing of it is open, the press goes on to the
  // sign-in: its effect, its confirmation, then the panel itself.
  keys.onBack = [signRef] {
    if (ShopManager* shop = TheManager::shopManager.get()) {
      if (shop->confirmationOpen()) return shop->CloseConfirmation();
      if (TheManager::marketParent && TheManager::marketParent->activeSelf())
        return shop->CloseMarket();
    }
    if (!signRef) return;
    if (signRef->effect && signRef->effect->activeSelf()) return signRef->CloseEffect();
    if (signRef->confirm && signRef->confirm->activeSelf()) return signRef->No();
    if (signRef->signPanel && signRef->signPanel->activeSelf())
      signRef->signPanel->setActive(false);
  };

  GameObject& music = engine.createObject("Music");
  auto& player = music.addComponent<MusicPlayer>();
  player.intro = engine.resources().load<AudioClip>("Music/MenuIntro");
  player.loop = engine.resources().load<AudioClip>("Music/MenuLoop");
}

}  // namespace

// Nothing is built here; the manager keeps buildGarage under the scene's name.
void registerPlaceholderGarageScene(SceneManager& scenes) {
  scenes.registerScene(SceneName::kMainGarage, buildGarage);
}

}  // namespace cs
