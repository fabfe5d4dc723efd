// The driving HUD each frame: speed, gear, the three nitro gauges, the rev needle.
#include <string>

#include "driving/menu_controller.h"
#include "platform/core/game_object.h"
#include "platform/ui/filled_sprite.h"
#include "platform/ui/label.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/number_format.h"
#include "state/the_manager.h"

namespace cs {

void MenuController::updateHud() {
  VehicleController* c = car();
  if (!c) return;
  if (Label* l = speedLabel.get())
    l->setText(formatNumber(c->speed() * mileMultiplier, NumberFormat::F0));
  if (Label* l = gearLabel.get())
    l->setText(c->direction() > 0 ? std::to_string(c->currentGear() + 1) : "R");
  // One gauge per 100-unit tank.
  const float a = c->nos / 100.0f;
  if (FilledSprite* g = nosTankRate.get()) g->setFillAmount(a);
  if (FilledSprite* g = nosTankRateTwo.get()) g->setFillAmount(a - 1.0f);
  if (FilledSprite* g = nosTankRateThree.get()) g->setFillAmount(a - 2.0f);
  if (GameObject* needle = rpmArrowGui.get())
    needle->transform().setLocalEulerAngles({0.0f, 0.0f, c->rpm() / -160.0f});
  if (m_respawnAt > 0.0 && m_clock >= m_respawnAt) finishRespawn();
}

}  // namespace cs
