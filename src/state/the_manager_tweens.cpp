/*
 * Gives TheManager one entry point per tween kind. Each forwards the object to the shared
 * enableAndRestartTween template with a different component type, so the template decides what
 * happens to the object and these methods hold no state.
 */
#include "platform/ui/alpha_tween.h"
#include "platform/ui/color_tween.h"
#include "platform/ui/position_tween.h"
#include "platform/ui/rotation_tween.h"
#include "platform/ui/scale_tween.h"
#include "platform/ui/ui_tweens.h"
#include "state/the_manager.h"

namespace cs {

void TheManager::AlphaTweener(GameObject& object) {
  enableAndRestartTween<AlphaTween>(object);
}
void TheManager::PositionTweener(GameObject& object) {
  enableAndRestartTween<PositionTween>(object);
}
void TheManager::ScaleTweener(GameObject& object) {
  enableAndRestartTween<ScaleTween>(object);
}
void TheManager::RotationTweener(GameObject& object) {
  enableAndRestartTween<RotationTween>(object);
}
void TheManager::ColorTweener(GameObject& object) {
  enableAndRestartTween<ColorTween>(object);
}

}  // namespace cs
