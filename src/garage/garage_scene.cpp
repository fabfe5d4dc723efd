/*
 * Assembles the garage scene: content, room, canvas, menus, sounds and helper objects, tied
 * together by one manager and the `GarageUi` it holds. The manager's object stays inactive while
 * the builders fill that `GarageUi`, and is activated as the last step, so the order of the build
 * matters. The `GarageSceneKit` methods are the pieces the builders share: buttons bound to the
 * manager, fading panels, modals and coloured text. Bound buttons hold the manager through a
 * `Ref`, so a press after it has gone does nothing. `SceneManager` gets the builder under the
 * scene's name.
 */
#include "garage/garage_scene.h"

#include "cars/car_content.h"
#include "cars/stock_car_catalog.h"
#include "garage/camera_rotate.h"
#include "garage/controls_page.h"
#include "garage/garage_content.h"
#include "garage/garage_navigation.h"
#include "garage/garage_scene_parts.h"
#include "garage/map_keeper.h"
#include "garage/map_pictures.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/alpha_tween.h"
#include "platform/ui/scale_tween.h"
#include "state/the_manager.h"

namespace cs {

// Assigning `onClick` replaces an earlier handler, so a button has one bound action. The same
// button is returned, which lets `action` build and bind in one expression.
Button& GarageSceneKit::bind(Button& button, void (MainGarageManager::*fn)()) {
  Ref<MainGarageManager> g = &garage;
  button.onClick = [g, fn](const UiPointerEvent&) {
    if (MainGarageManager* m = g.get()) (m->*fn)();
  };
  return button;
}

// For actions that need arguments or several calls. The function is moved into the handler, so
// whatever it captures must stay valid as long as the button does.
Button& GarageSceneKit::bind(Button& button, std::function<void(MainGarageManager&)> fn) {
  Ref<MainGarageManager> g = &garage;
  button.onClick = [g, fn = std::move(fn)](const UiPointerEvent&) {
    if (MainGarageManager* m = g.get()) fn(*m);
  };
  return button;
}

Button& GarageSceneKit::action(GameObject& parent, std::string name, const UiLayout& layout,
                               std::string caption, void (MainGarageManager::*fn)(),
                               UiBuilder::ButtonKind kind) {
  return bind(b.button(parent, std::move(name), layout, std::move(caption), kind), fn);
}

// The tween runs from clear to opaque in 0.3 seconds. The panel is returned active; callers that
// want it closed at first deactivate it themselves.
GameObject& GarageSceneKit::fadingPanel(GameObject& parent, std::string name,
                                        const UiLayout& layout) {
  Widget& w = b.group(parent, std::move(name), layout);
  auto& fade = w.gameObject().addComponent<AlphaTween>();
  fade.from = 0.0f;
  fade.to = 1.0f;
  fade.duration = 0.3f;
  return w.gameObject();
}

// Both the result and `pivotOut` are the pivot, where content belongs. The object to activate when
// opening the modal is its parent, the root, which is left inactive here.
GameObject& GarageSceneKit::modal(std::string name, Vec2 size, Ref<GameObject>* pivotOut) {
  GameObject& root = fadingPanel(canvas, name, UiLayout::fill());
  b.scrim(root, "Scrim");
  // The scrim is a child of the root, outside the pivot, so it keeps its full size while the pivot
  // and its panel grow.
  Widget& pivot = b.group(root, "Pivot", UiLayout::centeredAt(UiAnchor::Center, {0, 0}, size));
  auto& pop = pivot.gameObject().addComponent<ScaleTween>();
  // A pivot 600 wide starts at 510 and reaches 600 in a quarter of a second.
  pop.from = Vec3(0.85f);
  pop.to = Vec3(1.0f);
  pop.duration = 0.25f;
  pop.ease = Ease::CubicOut;
  b.panel(pivot.gameObject(), "Panel", UiLayout::fill());
  if (pivotOut) *pivotOut = &pivot.gameObject();
  root.setActive(false);
  return pivot.gameObject();
}

Label& GarageSceneKit::text(GameObject& parent, const char* name, const UiLayout& layout,
                            const std::string& s, float size, const Color& color,
                            Label::HAlign align, FontWeight weight) {
  Label& l = b.label(parent, name, layout, s, size, weight, align);
  l.setColor(color);
  return l;
}

void buildMainGarageScene(Engine& engine) {
  Resources& resources = engine.resources();
  // Car content that is already registered is kept, so a catalogue put there earlier is not
  // replaced.
  if (!resources.has<StockCarCatalog>("CarCatalog")) registerCarContent(resources);
  registerGarageContent(resources);
  TheManager::currentScene = "MainGarage";

  GameObject& managerObject = engine.createObject("MainGarageManager");
  // The manager starts once everything below exists: its object is built inactive.
  managerObject.setActive(false);
  auto& garage = managerObject.addComponent<MainGarageManager>();
  GarageUi& ui = garage.ui;
  // Comes before the canvas, because the camera pivot it leaves in `ui` is read when the drag
  // surface is wired.
  buildGarageRoom(engine, ui);

  UiBuilder b(engine);
  GameObject& canvas = b.canvas("GarageCanvas").gameObject();
  // The surface behind every menu that orbits the camera when dragged.
  Widget& drag = b.group(canvas, "CameraDrag", UiLayout::fill());
  drag.setRaycastTarget(true);
  auto& dragButton = drag.gameObject().addComponent<CameraRotateButton>();
  ui.cameraDragButton = &drag.gameObject();
  if (GameObject* pivot = ui.cameraRotatePivot.get())
    dragButton.pivot = pivot->getComponent<CameraRotateAroundObject>();
  // Created after the drag surface so that the menus lie above it and get a press first.
  GameObject& menus = b.group(canvas, "Menus", UiLayout::fill()).gameObject();
  ui.mainMenuParent = &menus;

  // The kit lives only for this build. Handlers that outlive it must capture what they need
  // themselves, as `bind` does.
  GarageSceneKit kit{engine, b, garage, ui, canvas, menus};
  buildGarageShowroomUi(kit);
  buildGarageUpgradeUi(kit);
  buildGarageDriveAndMapsUi(kit);
  buildGarageSettingsUi(kit);
  buildGarageCustomizationUi(kit);
  ControlsPage& controls = buildGarageControlsPage(kit);
  buildGaragePrompts(kit);
  buildGarageTopBar(kit);
  // Done after the menu builders, so that the `ui` fields read here have been filled.
  if (GameObject* pivot = ui.cameraRotatePivot.get())
    if (auto* rotate = pivot->getComponent<CameraRotateAroundObject>()) {
      rotate->b = ui.firstMenu;
      rotate->bi = ui.lookMenu;
    }

  // Sounds: the music and two effect sources, all 2D.
  const auto source = [&](const char* name) -> AudioSource& {
    auto& s = engine.createObject(name, &managerObject).addComponent<AudioSource>();
    s.setSpatialBlend(0.0f);
    // Without this, activating the manager at the end could start the sources by itself.
    s.setPlayOnAwake(false);
    return s;
  };
  ui.musicSource = &source("Music");
  ui.musicSource->setVolume(0.55f);
  ui.effectsSource = &source("Effects");
  ui.clickSource = &source("Clicks");
  ui.introClip = resources.load<AudioClip>("Music/MenuIntro");
  ui.loopClip = resources.load<AudioClip>("Music/MenuLoop");
  ui.carPurchasedClip = resources.load<AudioClip>("GarageSounds/CarPurchased");
  ui.upgradeClip = resources.load<AudioClip>("GarageSounds/Upgrade");
  // A clip that fails to load is skipped, so the list may hold fewer than three; go by its size.
  for (int i = 0; i < 3; ++i)
    if (auto clip = resources.load<AudioClip>("GarageSounds/Install" + std::to_string(i)))
      ui.installPartClips.push_back(clip);

  auto& nav =
      engine.createObject("GarageNavigation", &managerObject).addComponent<GarageNavigation>();
  nav.garage = &garage;
  nav.controlsPage = &controls;
  // Hangs under the maps menu and not the manager, so that menu must already be built.
  auto& sizer = engine.createObject("MapParentSizeSetter", ui.mapsMenu.get())
                    .addComponent<MapParentSizeSetter>();
  sizer.mgm = &garage;
  // With no executable set, no baker is created and the scene runs without one.
  if (!MapPictures::executable.empty())
    engine.createObject("MapPictureBaker", &managerObject).addComponent<MapPictureBaker>().mgm =
        &garage;
  // The navigation, sound sources and baker are children of this object, so they wake here too,
  // with their fields already set.
  managerObject.setActive(true);
}

// The name must stay equal to the one the builder writes to `TheManager::currentScene`.
void registerMainGarageScene(SceneManager& scenes) {
  scenes.registerScene("MainGarage", buildMainGarageScene);
}

}  // namespace cs
