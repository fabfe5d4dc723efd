/*
 * Builds the vinyl and body part controls under one root and ties each button to a member function
 * of the customization menu. Control runs one way: the function creates the objects, stores
 * pointers to them in menu.ui and leaves them hidden, so it is the holder of menu.ui that decides
 * later which group appears. The dots are made ahead of time as a fixed pool and have no positions
 * of their own yet.
 */
#include "garage/garage_scene_vinyls.h"

#include <string>

#include "garage/garage_customization.h"
#include "garage/garage_scene_parts.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_images.h"

namespace cs {
namespace {

using Kind = UiBuilder::ButtonKind;

/// The most vinyls a family shows dots for.
constexpr int kSelectorDots = 12;

// The handler keeps a Ref and tests it at each press, so a press that comes after the menu is gone
// does nothing. Returning the button lets creation, binding and storing nest in one expression.
Button& bindTo(Button& button, GarageCustomization& menu, void (GarageCustomization::*fn)()) {
  Ref<GarageCustomization> c = &menu;
  button.onClick = [c, fn](const UiPointerEvent&) {
    if (GarageCustomization* m = c.get()) (m->*fn)();
  };
  return button;
}

}  // namespace

void buildGarageVinylUi(GarageSceneKit& kit, GarageCustomization& menu, GameObject& root) {
  const UiTheme& t = kit.b.theme();
  CustomizationUi& ui = menu.ui;

  // The families, in the place of the other group pages' part buttons.
  GameObject& families =
      kit.b.group(root, "VinylButtons", UiLayout::at(UiAnchor::BottomLeft, {36, 20}, {900, 62}))
          .gameObject();
  struct Family {
    const char* name;
    const char* caption;
    void (GarageCustomization::*action)();
  };
  const Family rows[] = {{"Plain", "PLAIN", &GarageCustomization::OpenPlainVinyls},
                         {"Colorful", "COLORFUL", &GarageCustomization::OpenColorfulVinyls},
                         {"Camouflage", "CAMOUFLAGE", &GarageCustomization::OpenCamouflageVinyls}};
  float x = 0.0f;
  for (const Family& f : rows) {
    bindTo(kit.b.button(families, f.name, UiLayout::at(UiAnchor::Left, {x, 0}, {176, 62}),
                        f.caption, Kind::Quiet),
           menu, f.action);
    // 176 of width plus a gap of 8: the buttons start at 0, 184 and 368.
    x += 184.0f;
  }
  ui.vinylButtons = &families;
  families.setActive(false);

  // The parts menu's own group buttons (the menu shares this root and its purchase panel).
  GameObject& parts =
      kit.b.group(root, "PartsButtons", UiLayout::at(UiAnchor::BottomLeft, {36, 20}, {900, 62}))
          .gameObject();
  // This group has the same rectangle as the families' group, so the two would overlap if both
  // were active.
  bindTo(kit.b.button(parts, "SpoilersButton", UiLayout::at(UiAnchor::Left, {0, 0}, {176, 62}),
                      "SPOILERS", Kind::Quiet),
         menu, &GarageCustomization::OpenSpoilers);
  bindTo(kit.b.button(parts, "HoodsButton", UiLayout::at(UiAnchor::Left, {184, 0}, {176, 62}),
                      "HOODS", Kind::Quiet),
         menu, &GarageCustomization::OpenHoods);
  ui.partsButtons = &parts;
  parts.setActive(false);

  // The selector sits under the picker, where the gloss slider is on the paint pages.
  Panel& panel =
      kit.b.panel(root, "VinylSelector", UiLayout::at(UiAnchor::Right, {-36, -176}, {430, 60}));
  panel.style().cornerRadius = 12.0f;
  GameObject& p = panel.gameObject();
  ui.previousVinylButton =
      &bindTo(kit.b.button(p, "PreviousVinyl", UiLayout::at(UiAnchor::Left, {8, 0}, {56, 46}), "<",
                           Kind::Quiet),
              menu, &GarageCustomization::PreviousItem);
  ui.nextVinylButton =
      &bindTo(kit.b.button(p, "NextVinyl", UiLayout::at(UiAnchor::Right, {-8, 0}, {56, 46}), ">",
                           Kind::Quiet),
              menu, &GarageCustomization::NextItem);
  // Fits between the arrows: the panel's 430 less 8 + 56 on either side leaves 302 for a label of
  // 290.
  Label& name = kit.b.label(p, "VinylName", UiLayout::at(UiAnchor::Top, {0, -6}, {290, 26}), "",
                            17.0f, FontWeight::Bold, Label::HAlign::Center);
  name.setColor(t.text);
  ui.vinylNameLabel = &name;
  GameObject& dots =
      kit.b.group(p, "Dots", UiLayout::at(UiAnchor::Bottom, {0, 8}, {290, 14})).gameObject();
  ui.partSelectorDots = &dots;
  const auto dotImage = makeCircleImage(32);
  // The dots are stacked on one point and must be spread out before they are shown. The list is
  // appended to without being cleared, so this function has to run once per menu.
  for (int i = 0; i < kSelectorDots; ++i) {
    Sprite& dot = kit.b.sprite(dots, "Dot" + std::to_string(i),
                               UiLayout::centeredAt(UiAnchor::Center, {0, 0}, {10, 10}), dotImage,
                               t.textMuted);
    dot.setRaycastTarget(false);
    dot.gameObject().setActive(false);
    ui.selectorDots.push_back(&dot);
  }
  ui.vinylSelector = &p;
  p.setActive(false);
}

}  // namespace cs
