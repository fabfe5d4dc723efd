/*
 * Builds the start scene and the loading scene. The start scene creates AdsControl and covers the
 * screen, while the loading scene places a SceneLoaderManager on its canvas and gives it the
 * widgets to update, the list of work steps and the prize wheel. Control then lies with the
 * loader: the wheel's buttons and the back key call its methods, and it holds the bar, the labels
 * and the steps. The loader component must exist before the screen and the wheel, because both are
 * wired to it.
 */
#include "rewards/reward_scenes.h"

#include "cars/assembly/car_assembly.h"
#include "cars/car_model_meshes.h"
#include "cars/stock_car_properties.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_images.h"
#include "rewards/ads_control.h"
#include "rewards/offer_decorations.h"
#include "rewards/prize_wheel_view.h"
#include "rewards/rotary_table_panel.h"
#include "state/menu_navigation.h"
#include "state/scene_loader_manager.h"
#include "state/scene_names.h"
#include "state/the_manager.h"

namespace cs {

namespace {

void buildStartScene(Engine& engine) {
  GameObject& ads = engine.createObject("AdsControl");
  ads.addComponent<AdsControl>();
  // One dark frame while the garage is named: the window never shows an empty first frame.
  UiBuilder b(engine);
  UiCanvas& canvas = b.canvas("StartCanvas");
  // Without an image the sprite is a plain fill in the theme's backdrop colour.
  b.sprite(canvas.gameObject(), "Cover", UiLayout::fill(), nullptr, b.theme().backdrop);
}

// The next scene's work, one step per frame: what the bar measures.
std::vector<SceneLoaderManager::LoadStep> loadSteps(Engine& engine) {
  Resources& r = engine.resources();
  // The order matters: unused resources are dropped before new ones are loaded, so the clearing
  // can't throw out what the later steps bring in. The lambdas run after this function has
  // returned; currentCarID is therefore read when its step runs, after the car values have been
  // read, and not when the list is made.
  return {
      {"Clearing the garage", [&r] { r.unloadUnused(); }},
      {"Reading your car", [&r] { CarAssembly::GetCurrentCarValues(r, true); }},
      {"Building your car",
       [&r] { r.load<CarModelMeshes>("CarModels/" + TheManager::currentCarID); }},
      {"Mixing the paint", [&r] { CarAssembly::GetMaterials(r); }},
  };
}

// Draws the loading screen and stores its group, bar and two labels in the loader, which has to be
// given them before it can show progress.
void buildLoadingScreen(UiBuilder& b, GameObject& root, SceneLoaderManager& loader) {
  const UiTheme& t = b.theme();
  uint8_t top[4] = {24, 30, 46, 255}, bottom[4] = {5, 6, 10, 255};
  b.sprite(root, "Backdrop", UiLayout::fill(), makeGradientImage(4, 256, top, bottom),
           Color::white())
      .setRaycastTarget(false);
  b.sprite(root, "Glow", UiLayout::centeredAt(UiAnchor::Center, {0, 60}, {1300, 900}),
           makeGlowImage(256), fade(t.accent, 0.12f))
      .setRaycastTarget(false);

  Widget& group = b.group(root, "Loading", UiLayout::fill());
  GameObject& g = group.gameObject();
  b.label(g, "Title", UiLayout::centeredAt(UiAnchor::Center, {0, 90}, {900, 90}), "COUNTERSTEER",
          84.0f, FontWeight::Bold);
  b.sprite(g, "TitleStripe", UiLayout::centeredAt(UiAnchor::Center, {0, 34}, {120, 6}), nullptr,
           t.accent)
      .setCornerRadius(3);
  Label& tip = b.label(g, "Tip", UiLayout::centeredAt(UiAnchor::Center, {0, -10}, {900, 30}),
                       "Tip: hold the handbrake into a corner and keep the gas on to drift", 22.0f);
  tip.setColor(t.textMuted);

  FilledSprite& spinner =
      b.filledSprite(g, "Spinner", UiLayout::centeredAt(UiAnchor::BottomRight, {-70, 70}, {54, 54}),
                     FilledSprite::Method::Radial360, makeCircleImage(96, 8.0f), t.accent);
  // The gap in the ring is what makes the turning visible; a full ring would seem to stand still.
  spinner.setFillAmount(0.7f);
  spinner.setRaycastTarget(false);
  spinner.gameObject().addComponent<CircleUtil>();

  Sprite& track = b.sprite(g, "BarTrack", UiLayout::at(UiAnchor::Bottom, {0, 120}, {760, 18}),
                           nullptr, t.track);
  track.setCornerRadius(9);
  track.setRaycastTarget(false);
  FilledSprite& bar = b.filledSprite(track.gameObject(), "Bar", UiLayout::fill(),
                                     FilledSprite::Method::Horizontal, nullptr, t.accent);
  bar.setCornerRadius(9);
  bar.setFillAmount(0.0f);
  bar.setRaycastTarget(false);
  // The two labels line up with the ends of the 760 wide track, which spans -380 to 380. This one
  // covers -380 to 260 and the percentage 280 to 380, so a new track width means new offsets for
  // both.
  Label& step = b.label(g, "Step", UiLayout::at(UiAnchor::Bottom, {-60, 150}, {640, 30}), "Loading",
                        20.0f, FontWeight::Regular, Label::HAlign::Left);
  step.setColor(t.textMuted);
  Label& percent = b.label(g, "Percent", UiLayout::at(UiAnchor::Bottom, {330, 150}, {100, 30}),
                           "0%", 22.0f, FontWeight::Bold, Label::HAlign::Right);

  loader.loadingGroup = &g;
  loader.progressBar = &bar;
  loader.progressLabel = &percent;
  loader.stepLabel = &step;
}

void buildSceneLoader(Engine& engine) {
  UiBuilder b(engine);
  UiCanvas& canvas = b.canvas("LoaderCanvas");
  GameObject& root = canvas.gameObject();
  auto& loader = root.addComponent<SceneLoaderManager>();
  buildLoadingScreen(b, root, loader);
  loader.steps = loadSteps(engine);
  Ref<SceneLoaderManager> self(&loader);
  // Built after the loading screen on the same canvas, so that the wheel lies over it.
  RotaryTablePanel& wheel = buildPrizeWheel(
      b, root,
      [self] {
        if (self) self->OnClickTurntable();
      },
      [self] {
        if (self) self->CloseTurntable();
      });
  // The wheel's root, so hiding this object hides the scrim and the popup too.
  loader.turntableObject = &wheel.gameObject();
  // Escape (or B) closes the prize popup, else the wheel.
  auto& keys = root.addComponent<MenuNavigation>();
  Ref<GameObject> effect(wheel.effect.get());
  // The popup is tested first because it lies over the wheel: one press hides it and the next
  // closes the wheel. That goes through CloseTurntable, the same path as the wheel's own close
  // button, so the loader learns of it.
  keys.onBack = [self, effect] {
    if (effect && effect->activeSelf()) return effect->setActive(false);
    if (self && self->turntableObject && self->turntableObject->activeSelf())
      self->CloseTurntable();
  };
}

}  // namespace

void registerStartScene(SceneManager& scenes) {
  scenes.registerScene(SceneName::kStart, buildStartScene);
}

void registerSceneLoaderScene(SceneManager& scenes) {
  scenes.registerScene(SceneName::kSceneLoader, buildSceneLoader);
}

}  // namespace cs
