/*
 * Copies the current car's figures into four labels and a bar on each update, skipping any widget
 * whose reference is empty and leaving the last readout standing while there is no car.
 */
#include "driving/test_track_hud.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/label.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/the_manager.h"

namespace cs {

void TestTrackHud::update() {
  const VehicleController* car = TheManager::carController.get();
  if (!car) return;
  // Whole numbers, halves to the even neighbour.
  const auto whole = [](float v) { return std::to_string(static_cast<long>(std::nearbyint(v))); };
  if (Label* l = speedLabel.get()) l->setText(whole(car->speed() * car->mileMultiplier));
  if (Label* l = gearLabel.get())
    l->setText(car->direction() > 0 ? std::to_string(car->currentGear() + 1) : "R");
  if (Label* l = rpmLabel.get()) l->setText(whole(car->rpm()) + " RPM");
  if (Label* l = nitroLabel.get())
    l->setText(car->settings.useNitro ? "NOS " + whole(car->nos) : "");
  if (Widget* bar = rpmBar.get()) {
    // Clamped so that overrevving cannot stretch the bar: half the maximum revs gives 100 of 200
    // pixels, and zero still leaves 1.
    const float share = std::clamp(car->rpm() / car->settings.maxEngineRPM, 0.0f, 1.0f);
    bar->setSize({std::max(rpmBarWidth * share, 1.0f), bar->size().y});
  }
}

}  // namespace cs
