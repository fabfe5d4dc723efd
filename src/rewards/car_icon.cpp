/*
 * Builds the car from rounded rectangles and circles, with offsets and sizes given as fractions of
 * the layout's size, so one drawing serves any tile.
 */
#include "rewards/car_icon.h"

#include "platform/ui/ui_images.h"

namespace cs {

Widget& carIcon(UiBuilder& b, GameObject& parent, std::string name, const UiLayout& layout,
                const Color& color) {
  Widget& root = b.group(parent, std::move(name), layout);
  // Read from the layout as passed, not from the placed widget, so callers must give an explicit
  // size.
  const float w = layout.size.x, h = layout.size.y;
  GameObject& o = root.gameObject();
  auto part = [&](const char* n, Vec2 at, Vec2 size, const Color& c, float radius) {
    Sprite& s = b.sprite(o, n, UiLayout::centeredAt(UiAnchor::Center, at, size), nullptr, c);
    s.setCornerRadius(radius);
    s.setRaycastTarget(false);
  };
  part("Cabin", {-0.04f * w, 0.14f * h}, {0.5f * w, 0.32f * h}, darken(color, 0.15f), 0.12f * h);
  part("Window", {-0.04f * w, 0.15f * h}, {0.4f * w, 0.2f * h}, {0.75f, 0.88f, 1.0f, 0.9f},
       0.07f * h);
  // The body reaches up to 0.07h and the cabin down to -0.02h; this overlap leaves no gap between
  // them.
  part("Body", {0, -0.08f * h}, {0.96f * w, 0.3f * h}, color, 0.12f * h);
  part("Lamp", {0.43f * w, -0.05f * h}, {0.07f * w, 0.08f * h}, {1.0f, 0.95f, 0.7f, 1.0f},
       0.03f * h);
  // Both wheel sides come from the height alone, so wheels stay round in any tile: 31.2 for a
  // height of 100.
  for (float x : {-0.28f, 0.28f}) {
    Sprite& wheel = b.sprite(o, x < 0 ? "WheelRear" : "WheelFront",
                             UiLayout::centeredAt(UiAnchor::Center, {x * w, -0.24f * h},
                                                  {0.24f * h * 1.3f, 0.24f * h * 1.3f}),
                             makeCircleImage(64), {0.08f, 0.08f, 0.1f, 1.0f});
    wheel.setRaycastTarget(false);
    Sprite& hub = b.sprite(wheel.gameObject(), "Hub",
                           UiLayout::centeredAt(UiAnchor::Center, {0, 0}, {0.13f * h, 0.13f * h}),
                           makeCircleImage(32), {0.75f, 0.77f, 0.8f, 1.0f});
    hub.setRaycastTarget(false);
  }
  return root;
}

}  // namespace cs
