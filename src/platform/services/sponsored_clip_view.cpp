/*
 * Builds the sponsored clip's widgets, freezes game time and runs the clip on unscaled time until
 * it is closed or watched. create wires the widgets into the view and draws the first pose; after
 * that update advances the elapsed time and either animates or finishes. close and finish are the
 * two ways out: both set m_done, restore the saved time scale and destroy the root, but only
 * finish calls the reward.
 */
#include "platform/services/sponsored_clip_view.h"

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_images.h"
#include "platform/ui/ui_system.h"

namespace cs {

namespace {
// Above every game canvas: the clip covers menus and HUD alike.
constexpr int kClipSortOrder = 1000;
}  // namespace

SponsoredClipView& SponsoredClipView::create(Engine& engine, float durationSeconds,
                                             std::function<void()> onWatched) {
  UiBuilder b(engine);
  const UiTheme& t = b.theme();
  UiCanvas& canvas = b.canvas("SponsoredClip", kClipSortOrder);
  GameObject& root = canvas.gameObject();
  // The view sits on this root and every widget hangs below it, so keeping or destroying the root
  // takes the whole clip along.
  engine.dontDestroyOnLoad(root);

  uint8_t top[4] = {18, 24, 44, 255}, bottom[4] = {4, 5, 9, 255};
  b.sprite(root, "Backdrop", UiLayout::fill(), makeGradientImage(4, 256, top, bottom),
           Color::white());
  b.sprite(root, "Glow", UiLayout::centeredAt(UiAnchor::Center, {0, 40}, {1200, 1200}),
           makeGlowImage(256), fade(t.accent, 0.16f))
      .setRaycastTarget(false);

  Widget& card = b.group(root, "Card", UiLayout::centeredAt(UiAnchor::Center, {0, 30}, {760, 380}));
  Panel& face = b.panel(card.gameObject(), "Face", UiLayout::fill());
  face.style().cornerRadius = 28.0f;
  Sprite& stripe = b.sprite(face.gameObject(), "Stripe",
                            UiLayout::centeredAt(UiAnchor::Left, {0, 0}, {260, 700}), nullptr,
                            fade(t.accent, 0.85f));
  stripe.gameObject().transform().setLocalEulerAngles({0, 0, -28});
  stripe.setRaycastTarget(false);
  b.label(face.gameObject(), "Brand", UiLayout::at(UiAnchor::Top, {0, -60}, {700, 90}),
          "TURBO GRIP TYRES", 64.0f, FontWeight::Bold);
  Label& tagline =
      b.label(face.gameObject(), "Tagline", UiLayout::at(UiAnchor::Top, {0, -160}, {700, 50}),
              "Hold the line. Own the corner.", 30.0f);
  tagline.setColor(t.textMuted);
  Label& sponsor =
      b.label(face.gameObject(), "Sponsored", UiLayout::at(UiAnchor::Bottom, {0, 40}, {700, 30}),
              "SPONSORED  -  WATCH TO THE END FOR YOUR REWARD", t.captionSize, FontWeight::Bold);
  sponsor.setColor(t.secondary);

  FilledSprite& ring =
      b.filledSprite(root, "Ring", UiLayout::centeredAt(UiAnchor::TopLeft, {70, -70}, {76, 76}),
                     FilledSprite::Method::Radial360, makeCircleImage(128, 12.0f), t.accent);
  ring.setRaycastTarget(false);
  Label& countdown =
      b.label(ring.gameObject(), "Countdown", UiLayout::fill(), "5", 30.0f, FontWeight::Bold);

  Button& close =
      b.button(root, "CloseClip", UiLayout::at(UiAnchor::TopRight, {-30, -30}, {64, 64}), "X",
               UiBuilder::ButtonKind::Quiet);

  auto& view = root.addComponent<SponsoredClipView>();
  // The game stands still behind the clip, as a phone's game does behind a full-screen advert.
  view.m_savedTimeScale = engine.time().timeScale();
  // The old scale must be saved before this line, or the clip would put back 0 and leave the game
  // frozen.
  engine.time().setTimeScale(0.0f);
  // A negative duration becomes 0, which ends the clip as watched on its first update.
  view.m_duration = durationSeconds > 0.0f ? durationSeconds : 0.0f;
  view.m_onWatched = std::move(onWatched);
  view.m_countdown = &countdown;
  view.m_ring = &ring;
  view.m_card = &card;
  view.m_stripe = &stripe;
  view.m_tagline = &tagline;
  // The handler holds a Ref and tests it, so a click that arrives after the view is gone does
  // nothing.
  Ref<SponsoredClipView> self(&view);
  close.onClick = [self](const UiPointerEvent&) {
    if (self) self->close();
  };
  // Posing the widgets here replaces the placeholder countdown text and sets the card's starting
  // scale and alpha before the first update.
  view.animate();
  return view;
}

void SponsoredClipView::close() {
  // A second call, or one after finish, must not restore the time scale again: the game may have
  // changed it since.
  if (m_done) return;
  m_done = true;
  m_onWatched = nullptr;
  engine().time().setTimeScale(m_savedTimeScale);
  engine().destroy(gameObject());
}

void SponsoredClipView::finish() {
  if (m_done) return;
  m_done = true;
  // The callback is moved to a local because it runs after the destroy request. Time is restored
  // first, so a reward that starts another clip saves the game's own scale and not 0.
  auto reward = std::move(m_onWatched);
  m_onWatched = nullptr;
  engine().time().setTimeScale(m_savedTimeScale);
  engine().destroy(gameObject());
  if (reward) reward();
}

void SponsoredClipView::update() {
  if (m_done) return;
  // The scaled delta would be 0 while the clip holds the time scale at 0, and the clip would never
  // end.
  m_elapsed += engine().time().unscaledDelta();
  if (m_elapsed >= m_duration) return finish();
  animate();
}

void SponsoredClipView::animate() {
  const float left = m_duration - m_elapsed;
  // Rounding up shows 5 at the start of a five-second clip and 1 during its last second. With 3.8
  // seconds left the text is 4 and the ring is filled to 0.76.
  if (m_countdown) m_countdown->setText(std::to_string(static_cast<int>(std::ceil(left))));
  if (m_ring) m_ring->setFillAmount(m_duration > 0.0f ? left / m_duration : 0.0f);
  // The card drifts in and breathes; the stripe sweeps across it once per clip.
  const float t = m_elapsed;
  if (m_card) {
    // The entrance takes 0.4 seconds: at 0.2 the card has alpha 0.5 and a base scale of 0.95,
    // before the 1.5 percent pulse.
    const float in = std::min(1.0f, t / 0.4f);
    const float s = (0.9f + 0.1f * in) * (1.0f + 0.015f * std::sin(t * 3.0f));
    m_card->transform().setLocalScale({s, s, 1.0f});
    m_card->setAlpha(in);
  }
  // The stripe moves from x -120 to 880, passing 380 at half time; the lower bound on the divisor
  // avoids dividing by zero for an empty clip.
  if (m_stripe) m_stripe->setPosition({-120.0f + 1000.0f * (t / std::max(m_duration, 0.1f)), 0.0f});
  // Squaring the sine keeps the alpha between 0.6 and 1.
  if (m_tagline) m_tagline->setAlpha(0.6f + 0.4f * std::sin(t * 2.0f) * std::sin(t * 2.0f));
}

}  // namespace cs
