/*
 * Assembles the prize wheel's widgets and hands them to a RotaryTablePanel, which reports back
 * through two callbacks. The slots are drawn from RotaryTablePanel::prizeTable(), and their order
 * as children becomes the order of rewardTransArr, so a slot's place on the disc, its table entry
 * and its array index agree. The host supplies what the spin and close buttons do, while halo
 * steps and the stop are answered here with sound and a pulse. The component sits on the root
 * object, so the returned panel's gameObject() is the whole wheel, scrim and popup included.
 */
#include "rewards/prize_wheel_view.h"

#include <cmath>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/audio/synth_clips.h"
#include "platform/ui/scale_tween.h"
#include "platform/ui/ui_images.h"
#include "rewards/car_icon.h"
#include "rewards/reward_widgets.h"
#include "rewards/rotary_table_panel.h"
#include "state/number_format.h"

namespace cs {

namespace {

// These sizes depend on each other. A slot reaches out to 190 + 56 = 246, just inside the face,
// whose radius is 260 - 12 = 248. Neighbouring centres are about 145 apart, which leaves room for
// the halo's 138.
constexpr float kDiscSize = 520.0f;
constexpr float kSlotRadius = 190.0f;
constexpr float kSlotSize = 112.0f;

// Angles are measured from the positive x axis and fall by 45 degrees per slot: slot 0 is at 90
// degrees, or (0, 190), and slot 2 at 0 degrees, or (190, 0). The 8 must stay equal to
// RotaryTablePanel::kSlotCount.
Vec2 slotPosition(int i) {
  // Slot 0 at the top, then clockwise.
  const float a = 3.14159265f * 0.5f - static_cast<float>(i) * 3.14159265f * 2.0f / 8.0f;
  return {kSlotRadius * std::cos(a), kSlotRadius * std::sin(a)};
}

void buildSlot(UiBuilder& b, GameObject& slots, int i) {
  const UiTheme& t = b.theme();
  const RotaryTablePanel::Prize& p = RotaryTablePanel::prizeTable()[i];
  // The two shades alternate by index; as the number of slots is even, slots 7 and 0 differ as
  // well.
  Sprite& slot =
      b.sprite(slots, "Slot" + std::to_string(i),
               UiLayout::centeredAt(UiAnchor::Center, slotPosition(i), {kSlotSize, kSlotSize}),
               makeCircleImage(128), i % 2 ? t.panelRaised : lighten(t.panelRaised, 0.08f));
  slot.setRaycastTarget(false);
  GameObject& o = slot.gameObject();
  std::string caption;
  Color captionColor = t.text;
  // Cash is tested before diamonds, and an entry with neither is drawn as a car. The car in slot 1
  // is blue, and one in another slot would be red.
  if (p.cash > 0) {
    RewardWidgets::cashIcon(b, o, "Icon",
                            UiLayout::centeredAt(UiAnchor::Center, {0, 14}, {44, 44}));
    caption = formatNumber(p.cash, NumberFormat::N0);
    captionColor = t.cash;
  } else if (p.diamonds > 0) {
    RewardWidgets::diamondIcon(b, o, "Icon",
                               UiLayout::centeredAt(UiAnchor::Center, {0, 14}, {50, 50}));
    caption = "x" + std::to_string(p.diamonds);
    captionColor = t.diamond;
  } else {
    carIcon(b, o, "Icon", UiLayout::centeredAt(UiAnchor::Center, {0, 14}, {78, 48}),
            i == 1 ? Color{0.2f, 0.55f, 1.0f, 1.0f} : Color{0.95f, 0.3f, 0.25f, 1.0f});
    caption = "CAR";
    captionColor = t.accent;
  }
  Label& l = b.label(o, "Amount", UiLayout::centeredAt(UiAnchor::Center, {0, -26}, {104, 26}),
                     caption, 20.0f, FontWeight::Bold);
  l.setColor(captionColor);
}

}  // namespace

RotaryTablePanel& buildPrizeWheel(UiBuilder& b, GameObject& parent, std::function<void()> onSpin,
                                  std::function<void()> onClose) {
  const UiTheme& t = b.theme();
  Widget& root = b.group(parent, "Wheel", UiLayout::fill());
  GameObject& r = root.gameObject();
  b.scrim(r, "Scrim");
  Widget& panel = b.group(r, "Panel", UiLayout::fill());
  GameObject& p = panel.gameObject();

  b.label(p, "Title", UiLayout::at(UiAnchor::Top, {0, -26}, {800, 56}), "PRIZE WHEEL", t.titleSize,
          FontWeight::Bold);
  Label& sub = b.label(p, "Subtitle", UiLayout::at(UiAnchor::Top, {0, -84}, {800, 28}),
                       "Watch a video and spin for cash, diamonds or a new car", 20.0f);
  sub.setColor(t.textMuted);

  Widget& disc =
      b.group(p, "Disc", UiLayout::centeredAt(UiAnchor::Center, {0, -40}, {kDiscSize, kDiscSize}));
  GameObject& d = disc.gameObject();
  b.sprite(d, "Glow",
           UiLayout::centeredAt(UiAnchor::Center, {0, 0}, {kDiscSize * 1.5f, kDiscSize * 1.5f}),
           makeGlowImage(256), fade(t.accent, 0.22f))
      .setRaycastTarget(false);
  b.sprite(d, "Rim", UiLayout::fill(), makeCircleImage(512), darken(t.accent, 0.25f))
      .setRaycastTarget(false);
  b.sprite(d, "Face", UiLayout::fill(12, 12, 12, 12), makeCircleImage(512),
           {0.07f, 0.08f, 0.11f, 1.0f})
      .setRaycastTarget(false);
  // Little lamps on the rim, between the slots.
  for (int i = 0; i < 16; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f / 8.0f;
    b.sprite(d, "Lamp" + std::to_string(i),
             UiLayout::centeredAt(UiAnchor::Center, {250.0f * std::cos(a), 250.0f * std::sin(a)},
                                  {12, 12}),
             makeCircleImage(32), {1.0f, 0.9f, 0.6f, 0.9f})
        .setRaycastTarget(false);
  }
  // This group must hold nothing but slots, because its children are copied one for one into
  // rewardTransArr below. That is also why the halo has a layer of its own.
  Widget& slots = b.group(d, "Slots", UiLayout::fill());
  for (int i = 0; i < RotaryTablePanel::kSlotCount; ++i) buildSlot(b, slots.gameObject(), i);

  // The halo sits in a layer laid out like the slots, so a slot's position is the halo's.
  Widget& haloLayer = b.group(d, "HaloLayer", UiLayout::fill());
  // A plain group carries the ring and the shine, so moving or scaling this one object takes both
  // along. It starts on slot 0.
  Widget& halo = b.group(
      haloLayer.gameObject(), "Halo",
      UiLayout::centeredAt(UiAnchor::Center, slotPosition(0), {kSlotSize + 26, kSlotSize + 26}));
  b.sprite(halo.gameObject(), "Ring", UiLayout::fill(), makeCircleImage(160, 9.0f), t.accent)
      .setRaycastTarget(false);
  b.sprite(halo.gameObject(), "Shine", UiLayout::fill(-30, -30, -30, -30), makeGlowImage(128),
           fade(t.accent, 0.45f))
      .setRaycastTarget(false);
  auto& pulse = halo.gameObject().addComponent<ScaleTween>();
  pulse.from = {1.0f, 1.0f, 1.0f};
  pulse.to = {1.12f, 1.12f, 1.0f};
  pulse.duration = 0.35f;
  pulse.loop = UiTweenLoop::PingPong;
  pulse.ease = Ease::QuadInOut;

  Button& spin =
      b.button(d, "Spin", UiLayout::centeredAt(UiAnchor::Center, {0, 0}, {150, 150}), "SPIN");
  // Half of the button's 150, which makes it a circle.
  spin.style().cornerRadius = 75.0f;
  if (auto* caption = spin.gameObject().find("Label"))
    if (auto* l = caption->getComponent<Label>()) l->style().fontSize = 34.0f;
  Label& hint = b.label(p, "Hint", UiLayout::at(UiAnchor::Bottom, {0, 34}, {700, 26}),
                        "One video = one spin. Your prize is yours the moment the wheel starts.",
                        t.captionSize + 2);
  hint.setColor(t.textMuted);
  Button& close = b.button(p, "Close", UiLayout::at(UiAnchor::BottomRight, {-40, 30}, {220, 58}),
                           "CONTINUE", UiBuilder::ButtonKind::Quiet);

  RewardWidgets::Popup popup = RewardWidgets::popup(b, r, "Effect");

  auto& wheel = r.addComponent<RotaryTablePanel>();
  // The panel works on the widgets built above, so these fields have to be filled before the first
  // spin.
  wheel.rewardImgTran = &slots.gameObject();
  wheel.HaloImgTransform = &halo.gameObject();
  wheel.text = popup.text;
  wheel.cash = popup.cash;
  wheel.diamond = popup.diamond;
  wheel.effect = popup.root;
  wheel.spinButton = &spin;
  // Cleared first so that index i is Slot i, whatever the array held before.
  wheel.rewardTransArr.clear();
  for (GameObject* slot : slots.gameObject().children()) wheel.rewardTransArr.emplace_back(slot);

  auto& tick = r.addComponent<AudioSource>();
  Ref<AudioSource> tickRef(&tick);
  Ref<ScaleTween> pulseRef(&pulse);
  // Both clips are fetched once and kept alive by the handlers' shared pointers.
  std::shared_ptr<const AudioClip> click = SynthClips::uiClick();
  std::shared_ptr<const AudioClip> chime = SynthClips::cashChime();
  // A step halts the pulse and puts the halo back to its starting scale, so it travels at its
  // plain size even if the last spin left it pulsing. The pulse starts again in onStopped.
  wheel.onHaloStep = [tickRef, pulseRef, click] {
    if (tickRef) tickRef->playOneShot(click, 0.6f);
    if (pulseRef) {
      pulseRef->stop();
      pulseRef->resetToBeginning();
    }
  };
  wheel.onStopped = [tickRef, pulseRef, chime](int) {
    if (tickRef) tickRef->playOneShot(chime);
    if (pulseRef) pulseRef->restart();
  };
  Ref<GameObject> effectRef(popup.root);
  popup.ok->onClick = [effectRef](const UiPointerEvent&) {
    if (effectRef) effectRef->setActive(false);
  };
  // Calling an empty std::function throws, so a host may leave out either callback and its button
  // then does nothing.
  spin.onClick = [onSpin](const UiPointerEvent&) {
    if (onSpin) onSpin();
  };
  close.onClick = [onClose](const UiPointerEvent&) {
    if (onClose) onClose();
  };
  return wheel;
}

}  // namespace cs
