// The Controls page: the binding table and the steering feel of each device.
#include <string>

#include "garage/controls_page.h"
#include "garage/garage_scene_parts.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_images.h"

namespace cs {
namespace {

using HAlign = Label::HAlign;
using Kind = UiBuilder::ButtonKind;
using Device = InputBindings::Device;

// Height plus gap gives the 42 units from one row of the table to the next.
constexpr float kRowHeight = 38.0f;
constexpr float kRowGap = 4.0f;

/// A binding button: its caption shows the key or pad control; a press waits for a new one.
Button& bindingButton(GarageSceneKit& kit, GameObject& row, const char* name, float x,
                      ControlsPage& page, Device device, int index, Ref<Label>& label,
                      Ref<GameObject>& conflict) {
  const UiTheme& t = kit.b.theme();
  // Four units lower than the row, so the buttons of neighbouring rows do not touch. The caption
  // stays empty because the key's name has a label of its own.
  Button& b = kit.b.button(row, name, UiLayout::at(UiAnchor::Left, {x, 0}, {180, kRowHeight - 4}),
                           "", Kind::Quiet);
  // `label` and `conflict` are fields of the page's row, so the page can rewrite the key and
  // toggle the mark without searching for them.
  label = &kit.text(b.gameObject(), "Key", UiLayout::fill(8, 0, 8, 0), "", 16.0f, t.text,
                    HAlign::Center);
  // The negative insets let the mark reach 2 units past the button on each side, so it also shows
  // as a rim. It ignores touches, otherwise it would take the press meant for the button.
  Sprite& mark = kit.b.sprite(b.gameObject(), "Conflict", UiLayout::fill(-2, -2, -2, -2), nullptr,
                              fade(t.danger, 0.35f));
  mark.setRaycastTarget(false);
  mark.gameObject().setActive(false);
  conflict = &mark.gameObject();
  Ref<ControlsPage> p = &page;
  // Device and index are copied into the handler, so one function serves both columns and each
  // row.
  b.onClick = [p, device, index](const UiPointerEvent&) {
    if (ControlsPage* c = p.get()) c->beginRebind(device, index);
  };
  return b;
}

// Builds a titled slider and sets its range only. The starting value and any reaction to a change
// are left to the page, which keeps the returned slider.
Slider& feel(GarageSceneKit& kit, GameObject& panel, const char* name, const char* title, float y,
             float lo, float hi) {
  const UiTheme& t = kit.b.theme();
  GameObject& row =
      kit.b.group(panel, name, UiLayout::at(UiAnchor::TopLeft, {20, y}, {340, 66})).gameObject();
  kit.text(row, "Title", UiLayout::at(UiAnchor::TopLeft, {0, 0}, {340, 24}), title, 15.0f,
           t.textMuted, HAlign::Left, FontWeight::Regular);
  Slider& s = kit.b.slider(row, "Slider", UiLayout::at(UiAnchor::BottomLeft, {0, 2}, {340, 36}));
  s.setRange(lo, hi);
  return s;
}

}  // namespace

// Builds the page under the menus, stores its parts in the `ControlsPage` component and leaves it
// hidden. The returned page goes to the garage navigation.
ControlsPage& buildGarageControlsPage(GarageSceneKit& kit) {
  const UiTheme& t = kit.b.theme();
  GameObject& root = kit.b.group(kit.menus, "ControlsPage", UiLayout::fill()).gameObject();
  auto& page = root.addComponent<ControlsPage>();
  kit.ui.controlsPage = &root;

  Panel& table =
      kit.b.panel(root, "Bindings", UiLayout::at(UiAnchor::TopLeft, {36, -104}, {780, 560}));
  GameObject& tb = table.gameObject();
  kit.text(tb, "ActionHeading", UiLayout::at(UiAnchor::TopLeft, {20, -12}, {200, 26}), "ACTION",
           15.0f, t.textMuted);
  // 252 and 444 are also the positions of the two binding buttons, and 180 their width, so the
  // headings centre over their columns. Move them together.
  kit.text(tb, "KeyHeading", UiLayout::at(UiAnchor::TopLeft, {252, -12}, {180, 26}), "KEYBOARD",
           15.0f, t.textMuted, HAlign::Center);
  kit.text(tb, "PadHeading", UiLayout::at(UiAnchor::TopLeft, {444, -12}, {180, 26}), "GAMEPAD",
           15.0f, t.textMuted, HAlign::Center);
  // One index serves the action table, the page's rows and the calls to `beginRebind` and `fix`,
  // so reordering the actions keeps them matched.
  for (size_t i = 0; i < InputBindings::kCount; ++i) {
    const InputBindings::Action& a = InputBindings::kActions[i];
    // Rows start at -44, -86, -128 and so on. The panel is 560 high and the hint takes the space
    // from 522 down, so eleven rows fit: the eleventh ends at 502, a twelfth would end at 544.
    const float y = -44.0f - float(i) * (kRowHeight + kRowGap);
    GameObject& row = kit.b
                          .group(tb, std::string(a.name).c_str(),
                                 UiLayout::at(UiAnchor::TopLeft, {0, y}, {780, kRowHeight}))
                          .gameObject();
    // Every second row, starting with the first, gets a faint stripe. It is created before the
    // row's text and buttons so that it lies beneath them.
    if (i % 2 == 0)
      kit.b.sprite(row, "Stripe", UiLayout::fill(8, 0, 8, 0), nullptr, {1, 1, 1, 0.03f})
          .setCornerRadius(6.0f);
    kit.text(row, "Action", UiLayout::at(UiAnchor::Left, {20, 0}, {230, kRowHeight}),
             std::string(a.label), 16.0f, t.text);
    // Filled in place: the calls below write their labels and conflict marks straight into this
    // row.
    ControlsPage::Row& r = page.rows[i];
    r.keyButton = &bindingButton(kit, row, "KeyButton", 252, page, Device::Keyboard, int(i),
                                 r.keyLabel, r.keyConflict);
    r.padButton = &bindingButton(kit, row, "PadButton", 444, page, Device::Gamepad, int(i),
                                 r.padLabel, r.padConflict);
    // Starts 16 units after the gamepad button ends at 624 and stops at 760, leaving the same 20
    // units of margin as the action's name on the left.
    Button& fix = kit.b.button(row, "FixButton",
                               UiLayout::at(UiAnchor::Left, {640, 0}, {120, kRowHeight - 4}), "FIX",
                               Kind::Primary);
    fix.setColor(t.danger);
    Ref<ControlsPage> p = &page;
    // `i` is captured by value because the loop is long over when the button is pressed.
    fix.onClick = [p, i](const UiPointerEvent&) {
      if (ControlsPage* c = p.get()) c->fix(int(i));
    };
    // Hidden at first, like the conflict marks; the page reaches it through `fixButton`.
    fix.gameObject().setActive(false);
    r.fixButton = &fix;
  }
  page.hintLabel = &kit.text(tb, "Hint", UiLayout::at(UiAnchor::BottomLeft, {20, 12}, {740, 26}),
                             "", 15.0f, t.secondary, HAlign::Left, FontWeight::Regular);

  Panel& feelPanel =
      kit.b.panel(root, "Steering", UiLayout::at(UiAnchor::TopRight, {-36, -104}, {390, 476}));
  GameObject& fp = feelPanel.gameObject();
  kit.text(fp, "Heading", UiLayout::at(UiAnchor::TopLeft, {20, -12}, {340, 26}), "STEERING FEEL",
           15.0f, t.textMuted);
  // The three sensitivities share the lower limit, but the keyboard stops at 1.0 while gamepad and
  // tilt go up to `hi`. Both dead zones start at 0.
  const float lo = InputBindings::kMinSensitivity, hi = InputBindings::kMaxSensitivity;
  page.keyboardSensitivity =
      &feel(kit, fp, "KeyboardSensitivity", "KEYBOARD STEERING", -46, lo, 1.0f);
  // The sliders step down by 84: each is 66 high with a gap of 18. The fifth starts at 382 and
  // ends at 448, inside the panel's 476; a sixth needs a taller panel.
  page.gamepadSensitivity =
      &feel(kit, fp, "GamepadSensitivity", "GAMEPAD SENSITIVITY", -130, lo, hi);
  page.gamepadDeadZone = &feel(kit, fp, "GamepadDeadZone", "GAMEPAD DEAD ZONE", -214, 0.0f,
                               InputBindings::kMaxDeadZone);
  page.tiltSensitivity = &feel(kit, fp, "TiltSensitivity", "TILT SENSITIVITY", -298, lo, hi);
  page.tiltDeadZone =
      &feel(kit, fp, "TiltDeadZone", "TILT DEAD ZONE", -382, 0.0f, InputBindings::kMaxDeadZone);

  Button& restore = kit.b.button(root, "RestoreDefaultsButton",
                                 UiLayout::at(UiAnchor::BottomRight, {-36, 40}, {390, 62}),
                                 "RESTORE DEFAULTS", Kind::Quiet);
  Ref<ControlsPage> p = &page;
  restore.onClick = [p](const UiPointerEvent&) {
    if (ControlsPage* c = p.get()) c->restoreDefaults();
  };
  // Hidden once everything is wired. `kit.ui.controlsPage` keeps the root, which is the object to
  // activate.
  root.setActive(false);
  return page;
}

}  // namespace cs
