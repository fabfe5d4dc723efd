// The pause page's device settings: when the touch controls show, and the keys' counter-steer
// assist. Both are the player's own, saved at once and taken by every driving scene.
#include "controls/control_bindings.h"
#include "controls/touch_controls_visibility.h"
#include "driving/menu_controller.h"
#include "platform/core/game_object.h"
#include "platform/save/save_store.h"
#include "platform/ui/label.h"
#include "state/the_manager.h"

namespace cs {

namespace {

// Each button changes the live component on the HUD object, writes the new value to the store,
// then has RefreshDeviceMarkers redraw the pause page from the component rather than from the
// store. Without a HUD or the component, the button returns early and saves nothing.
TouchControlsVisibility* touchVisibility(const Ref<GameObject>& hud) {
  GameObject* h = hud.get();
  return h ? h->getComponent<TouchControlsVisibility>() : nullptr;
}

ControlBindings* deviceBindings(const Ref<GameObject>& hud) {
  GameObject* h = hud.get();
  return h ? h->getComponent<ControlBindings>() : nullptr;
}

}  // namespace

void MenuController::TouchControlsButton() {
  TouchControlsVisibility* v = touchVisibility(hudParent);
  if (!v) return;
  using Mode = TouchControlsVisibility::Mode;
  // Steps to the next mode and wraps to 0 after AlwaysHidden, which must therefore stay the last
  // of the modes.
  const int next = (static_cast<int>(v->mode) + 1) % (static_cast<int>(Mode::AlwaysHidden) + 1);
  v->mode = static_cast<Mode>(next);
  TheManager::store().setInt(TouchControlsVisibility::kModeKey, next);
  RefreshDeviceMarkers();
}

void MenuController::SteerAssistButton() {
  ControlBindings* b = deviceBindings(hudParent);
  if (!b) return;
  b->deviceInput.counterSteerAssist = !b->deviceInput.counterSteerAssist;
  TheManager::store().setInt(ControlBindings::kCounterSteerAssistKey,
                             b->deviceInput.counterSteerAssist ? 1 : 0);
  RefreshDeviceMarkers();
}

void MenuController::RefreshDeviceMarkers() {
  if (const TouchControlsVisibility* v = touchVisibility(hudParent))
    if (Label* l = touchControlsMarker.get()) {
      // Indexed by the mode's number, so the marks must keep the order of Mode and grow with it.
      static const char* const kMarks[] = {"AUTO", "ON", "OFF"};
      l->setText(kMarks[static_cast<int>(v->mode)]);
    }
  if (const ControlBindings* b = deviceBindings(hudParent)) {
    const bool on = b->deviceInput.counterSteerAssist;
    // On and off are two separate objects, switched oppositely so that one shows at a time.
    if (GameObject* o = steerAssistOnObject.get()) o->setActive(on);
    if (GameObject* o = steerAssistOffObject.get()) o->setActive(!on);
  }
}

}  // namespace cs
