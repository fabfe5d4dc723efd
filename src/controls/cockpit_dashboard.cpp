#include "controls/cockpit_dashboard.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/image.h"
#include "platform/ui/ui_builder.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"

namespace cs {

namespace {

constexpr int kImageSize = 256;

/// Distance from the image's centre in its own units (-1..1) and the angle from the top,
/// clockwise, in degrees.
struct Polar {
  float r, degrees;
};
Polar polarAt(int x, int y) {
  const float c = kImageSize * 0.5f;
  const float dx = (static_cast<float>(x) + 0.5f - c) / c;
  const float dy = (static_cast<float>(y) + 0.5f - c) / c;
  return {std::sqrt(dx * dx + dy * dy), std::atan2(dx, -dy) * kRadToDeg};
}

/// A dial's face: dark glass in a chrome ring, white marks over the sweep (a long one every
/// `majorEvery` minor marks) and, from `redFrom` (a share of the sweep), red marks.
std::shared_ptr<const Image> dialFace(int marks, int majorEvery, float redFrom) {
  auto image = std::make_shared<Image>(kImageSize, kImageSize, 0u);
  const float half = CockpitDashboard::kSweep * 0.5f;
  for (int y = 0; y < kImageSize; ++y)
    for (int x = 0; x < kImageSize; ++x) {
      const Polar p = polarAt(x, y);
      if (p.r > 1.0f) continue;
      if (p.r > 0.92f) {
        image->set(x, y, 170, 172, 178, 255);
        continue;
      }
      image->set(x, y, 14, 15, 18, 240);
      const float along = (p.degrees + half) / CockpitDashboard::kSweep;  // 0..1 over the sweep
      if (along < 0.0f || along > 1.0f) continue;
      const float slot = along * static_cast<float>(marks);
      const int index = static_cast<int>(std::lround(slot));
      const bool major = index % majorEvery == 0;
      const float width = (major ? 0.9f : 0.5f) * CockpitDashboard::kSweep / marks / 6.0f;
      const float offDegrees =
          std::fabs(slot - static_cast<float>(index)) * CockpitDashboard::kSweep / marks;
      const float inner = major ? 0.68f : 0.78f;
      if (offDegrees < width && p.r > inner && p.r < 0.88f) {
        const bool red = static_cast<float>(index) / static_cast<float>(marks) >= redFrom;
        image->set(x, y, 240, red ? 50 : 236, red ? 40 : 230, 255);
      }
    }
  return image;
}

/// A needle from the centre to near the rim, pointing up, on a square as big as the dial, so
/// turning the square about its centre turns the needle about the dial's hub.
std::shared_ptr<const Image> needleImage() {
  auto image = std::make_shared<Image>(kImageSize, kImageSize, 0u);
  const float c = kImageSize * 0.5f;
  for (int y = 0; y < kImageSize; ++y)
    for (int x = 0; x < kImageSize; ++x) {
      const Polar p = polarAt(x, y);
      const float dx = (static_cast<float>(x) + 0.5f - c) / c;
      const bool hub = p.r < 0.09f;
      const bool blade = y < c && p.r < 0.84f && std::fabs(dx) < 0.025f + 0.02f * (1.0f - p.r);
      if (hub)
        image->set(x, y, 40, 40, 44, 255);
      else if (blade)
        image->set(x, y, 255, 90, 30, 255);
    }
  return image;
}

/// A leather-black wheel seen from the seat: rim, three spokes and a hub.
std::shared_ptr<const Image> steeringWheelImage() {
  auto image = std::make_shared<Image>(kImageSize, kImageSize, 0u);
  for (int y = 0; y < kImageSize; ++y)
    for (int x = 0; x < kImageSize; ++x) {
      const Polar p = polarAt(x, y);
      const bool rim = p.r > 0.8f && p.r < 0.98f;
      const bool hub = p.r < 0.26f;
      bool spoke = false;
      for (float a : {90.0f, -90.0f, 180.0f}) {
        const float d = std::fabs(std::remainder(p.degrees - a, 360.0f)) * kDegToRad;
        spoke = spoke || (p.r < 0.82f && d * p.r < 0.1f);
      }
      if (rim || spoke)
        image->set(x, y, 28, 28, 30, 255);
      else if (hub)
        image->set(x, y, 48, 48, 52, 255);
      // The rim's edges catch the light, so the wheel stands out against the dark dash.
      if (rim && (p.r > 0.95f || p.r < 0.83f)) image->set(x, y, 78, 78, 84, 255);
      // A marker at the top so the wheel's turn reads at a glance.
      if (rim && std::fabs(p.degrees) < 6.0f) image->set(x, y, 200, 200, 205, 255);
    }
  return image;
}

}  // namespace

float CockpitDashboard::needleAngle(float value, float max) {
  const float share = max > 0.0f ? std::clamp(value / max, 0.0f, 1.0f) : 0.0f;
  return -kSweep * 0.5f + kSweep * share;
}

CockpitDashboard& CockpitDashboard::build(UiBuilder& ui, GameObject& parent) {
  Widget& group = ui.group(parent, "CockpitDashboard", UiLayout::fill());
  GameObject& g = group.gameObject();
  ui.sprite(g, "Dash", UiLayout::centeredAt(UiAnchor::Bottom, {0.0f, 70.0f}, {1400.0f, 190.0f}),
            nullptr, {0.07f, 0.07f, 0.08f, 1.0f})
      .setCornerRadius(60.0f);
  auto dial = [&](const char* name, float x, std::shared_ptr<const Image> face,
                  const char* caption) -> Widget& {
    const UiLayout at = UiLayout::centeredAt(UiAnchor::Bottom, {x, 105.0f}, {170.0f, 170.0f});
    Sprite& faceSprite = ui.sprite(g, name, at, std::move(face), Color::white());
    ui.label(faceSprite.gameObject(), "Caption",
             UiLayout::centeredAt(UiAnchor::Center, {0.0f, -40.0f}, {120.0f, 24.0f}), caption,
             15.0f, FontWeight::Bold);
    return ui.sprite(faceSprite.gameObject(), "Needle", UiLayout::fill(), needleImage(),
                     Color::white());
  };
  Widget& rev = dial("RevDial", -330.0f, dialFace(40, 5, 0.8f), "x1000 RPM");
  Widget& speed = dial("SpeedDial", 330.0f, dialFace(48, 4, 2.0f), "KM/H");
  Sprite& wheel =
      ui.sprite(g, "Wheel", UiLayout::centeredAt(UiAnchor::Bottom, {0.0f, 40.0f}, {420.0f, 420.0f}),
                steeringWheelImage(), Color::white());
  auto& dash = g.addComponent<CockpitDashboard>();
  dash.root = &group;
  dash.revNeedle = &rev;
  dash.speedNeedle = &speed;
  dash.wheel = &wheel;
  return dash;
}

void CockpitDashboard::lateUpdate() {
  const ChaseCamera* cam = camera.get();
  const bool show = cam && cam->view() == ChaseCamera::View::Cockpit;
  if (show != m_shown) {
    m_shown = show;
    if (Widget* w = root.get()) w->setAlpha(show ? 1.0f : 0.0f);
    if (Widget* w = hiddenInCockpit.get()) w->setAlpha(show ? 0.0f : 1.0f);
  }
  const VehicleController* c = car.get();
  if (!show || !c) return;
  const auto turn = [](Ref<Widget>& w, float degrees) {
    // Widgets turn counter-clockwise for positive angles; the dials count clockwise.
    if (Widget* widget = w.get()) widget->transform().setLocalEulerAngles({0.0f, 0.0f, -degrees});
  };
  turn(revNeedle, needleAngle(c->rpm(), kMaxRpm));
  turn(speedNeedle, needleAngle(c->speed() * c->mileMultiplier, kMaxSpeed));
  turn(wheel, std::clamp(c->input.steer, -1.0f, 1.0f) * kWheelTurn);
}

}  // namespace cs
