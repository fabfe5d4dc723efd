#pragma once

// The small steps every garage menu takes on its panels, buttons and labels. Each reference may
// be empty (a scene without that panel): the step then does nothing, as the menus expect.

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"
#include "state/the_manager.h"

namespace cs::menu {

/// Shows or hides `o`.
inline void show(const Ref<GameObject>& o, bool shown) {
  if (GameObject* g = o.get()) g->setActive(shown);
}

/// Whether `o` is there and on show (itself and every parent active).
inline bool shown(const Ref<GameObject>& o) {
  return o && o->activeInHierarchy();
}

/// Lets `b` take presses or not.
inline void interactable(const Ref<Button>& b, bool on) {
  if (Button* button = b.get()) button->setInteractable(on);
}

/// Writes `text` on `l`.
inline void write(const Ref<Label>& l, const std::string& text) {
  if (Label* label = l.get()) label->setText(text);
}

/// Shows a panel at alpha 0 and replays its fade-in: how every garage panel appears.
inline void fadeIn(const Ref<GameObject>& o) {
  GameObject* g = o.get();
  if (!g) return;
  if (Widget* w = g->getComponent<Widget>()) w->setAlpha(0.0f);
  g->setActive(true);
  TheManager::AlphaTweener(*g);
}

/// Fades a panel in and replays its slide as well: how the prompts' pivots replace each other.
inline void fadeAndSlideIn(const Ref<GameObject>& o) {
  fadeIn(o);
  if (GameObject* g = o.get()) TheManager::PositionTweener(*g);
}

}  // namespace cs::menu
