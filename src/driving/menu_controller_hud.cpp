// The driving HUD each frame: speed, gear, the three nitro gauges, the rev needle.
#include <cmath>
#include <string>

#include "driving/menu_controller.h"
#include "platform/core/game_object.h"
#include "platform/ui/filled_sprite.h"
#include "platform/ui/label.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/number_format.h"
#include "state/the_manager.h"

namespace cs {

namespace {
/// Changes a label only when its text changes: an unchanged HUD costs the UI nothing.
void setIfChanged(Label* label, const std::string& text) {
  if (label && label->text() != text) label->setText(text);
}
}  // namespace

void MenuController::updateHud() {
  VehicleController* c = car();
  if (!c) return;
  setIfChanged(speedLabel.get(), formatNumber(c->speed() * mileMultiplier, NumberFormat::F0));
  setIfChanged(gearLabel.get(),
               c->direction() > 0 ? std::to_string(c->currentGear() + 1) : std::string("R"));
  // One gauge per 100-unit tank.
  const float a = c->nos / 100.0f;
  if (FilledSprite* g = nosTankRate.get()) g->setFillAmount(a);
  if (FilledSprite* g = nosTankRateTwo.get()) g->setFillAmount(a - 1.0f);
  if (FilledSprite* g = nosTankRateThree.get()) g->setFillAmount(a - 2.0f);
  // The needle moves in whole degrees, so an idling engine leaves the HUD still.
  if (GameObject* needle = rpmArrowGui.get()) {
    const float angle = std::round(c->rpm() / -160.0f);
    if (angle != m_needleAngle) {
      m_needleAngle = angle;
      needle->transform().setLocalEulerAngles({0.0f, 0.0f, angle});
    }
  }
  if (m_respawnAt > 0.0 && m_clock >= m_respawnAt) finishRespawn();
}

}  // namespace cs
