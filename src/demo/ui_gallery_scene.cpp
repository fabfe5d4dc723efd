/*
 * Lays out one canvas with a header and five panels, through a builder that returns references to
 * the live widgets. Click handlers and running tweens capture those references, so the widgets
 * must outlive them. What several handlers share sits behind a shared pointer, since the locals
 * are gone once a panel is built. Labels follow their values through callbacks, so a label's first
 * text has to agree with the value its widget starts with. Offsets are measured from the named
 * anchor with y up, so a negative y goes down from the top edge.
 */
#include "demo/ui_gallery_scene.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_images.h"
#include "platform/ui/ui_tweens.h"

namespace cs {
namespace {

using HAlign = Label::HAlign;
using Kind = UiBuilder::ButtonKind;

struct Swatch {
  const char* name;
  Color color;
};
// The index ties a colour to its card, its place in the row and its name in the label. The first
// entry is the one selected at the start.
constexpr std::array<Swatch, 9> kSwatches = {{
    {"RACING RED", {0.86f, 0.10f, 0.12f, 1.0f}},
    {"SUNBURST ORANGE", {1.0f, 0.45f, 0.08f, 1.0f}},
    {"ACID LIME", {0.62f, 0.90f, 0.12f, 1.0f}},
    {"DEEP TEAL", {0.05f, 0.62f, 0.60f, 1.0f}},
    {"NITRO BLUE", {0.12f, 0.50f, 0.98f, 1.0f}},
    {"MIDNIGHT", {0.10f, 0.13f, 0.32f, 1.0f}},
    {"VIOLET", {0.50f, 0.22f, 0.86f, 1.0f}},
    {"PEARL WHITE", {0.93f, 0.93f, 0.95f, 1.0f}},
    {"CARBON BLACK", {0.07f, 0.07f, 0.08f, 1.0f}},
}};

std::string percent(float v) {
  // Rounds to the nearest percent instead of cutting off, so 0.996 reads 100% and not 99%.
  return std::to_string(static_cast<int>(std::lround(v * 100.0f))) + "%";
}

// The small upper-case title every panel of the gallery starts with.
void heading(UiBuilder& b, Panel& panel, const char* text) {
  Label& l =
      b.label(panel.gameObject(), "Heading", UiLayout::at(UiAnchor::TopLeft, {20, -14}, {300, 28}),
              text, b.theme().captionSize, FontWeight::Bold, HAlign::Left);
  l.setColor(b.theme().textMuted);
}

// A value that sweeps 0..1 and back for ever (real time), handed to `apply` each frame.
void sweep(Engine& engine, Widget& owner, float seconds, std::function<void(float)> apply) {
  TweenDesc d;
  d.duration = seconds;
  d.ease = Ease::QuadInOut;
  d.loop = TweenLoop::PingPong;
  d.realtime = true;
  // The owner goes along with the tween because `apply` writes to that widget by reference, and
  // the endless loop has no end of its own.
  engine.tweens().value(0.0f, 1.0f, d, std::move(apply), Ref<Object>(&owner));
}

void buildHeader(UiBuilder& b, GameObject& root) {
  const UiTheme& t = b.theme();
  // Colours are bytes in the order red, green, blue, alpha. They change from top to bottom alone,
  // so an image 4 pixels wide is enough to stretch over the screen.
  uint8_t top[4] = {30, 35, 47, 255}, bottom[4] = {7, 8, 12, 255};
  Sprite& backdrop = b.sprite(root, "Backdrop", UiLayout::fill(),
                              makeGradientImage(4, 256, top, bottom), Color::white());
  // The backdrop fills the canvas, so as a raycast target it could take presses meant for the
  // scene's widgets. The glow below is excluded for the same reason.
  backdrop.setRaycastTarget(false);
  Sprite& glow =
      b.sprite(root, "Glow", UiLayout::centeredAt(UiAnchor::TopRight, {-180, -60}, {1100, 1100}),
               makeGlowImage(256), fade(t.accent, 0.10f));
  glow.setRaycastTarget(false);

  b.label(root, "Title", UiLayout::at(UiAnchor::TopLeft, {48, -22}, {640, 58}), "UI GALLERY",
          t.titleSize, FontWeight::Bold, HAlign::Left);
  b.sprite(root, "TitleStripe", UiLayout::at(UiAnchor::TopLeft, {50, -84}, {64, 5}), nullptr,
           t.accent)
      .setCornerRadius(2.5f);
  Label& sub = b.label(root, "Subtitle", UiLayout::at(UiAnchor::TopLeft, {48, -96}, {640, 26}),
                       "Every widget and preset tween of the toolkit", 18.0f, FontWeight::Regular,
                       HAlign::Left);
  sub.setColor(t.textMuted);

  Panel& pill = b.panel(root, "CashPill", UiLayout::at(UiAnchor::TopRight, {-48, -34}, {230, 50}));
  // Half the height of 50, which makes the ends full half circles; the stripe under the title does
  // the same with 2.5 of 5.
  pill.style().cornerRadius = 25.0f;
  b.sprite(pill.gameObject(), "Coin", UiLayout::at(UiAnchor::Left, {12, 0}, {30, 30}),
           makeCircleImage(64), t.cash);
  // The left inset of 52 keeps the amount clear of the coin, which ends at 12 + 30 = 42.
  Label& cash = b.label(pill.gameObject(), "Amount", UiLayout::fill(52, 0, 18, 0), "12,450,000",
                        24.0f, FontWeight::Bold, HAlign::Right);
  cash.setColor(t.cash);
}

void buildTypePanel(UiBuilder& b, GameObject& root) {
  const UiTheme& t = b.theme();
  Panel& p = b.panel(root, "TypePanel", UiLayout::at(UiAnchor::TopLeft, {48, -140}, {380, 250}));
  heading(b, p, "TYPE");
  b.label(p.gameObject(), "Headline", UiLayout::at(UiAnchor::TopLeft, {20, -46}, {340, 40}),
          "Drift King", t.headingSize, FontWeight::Bold, HAlign::Left);
  Label& body =
      b.label(p.gameObject(), "Body", UiLayout::at(UiAnchor::TopLeft, {20, -92}, {340, 66}),
              "Hold the handbrake through the corner and feather the throttle to keep the "
              "slide alive.",
              17.0f, FontWeight::Regular, HAlign::Left);
  // The sentence is longer than the 340 wide box, so without wrapping it would run out of the
  // panel. Top alignment keeps the first line in place however many lines it takes.
  body.style().wrap = true;
  body.style().vAlign = Label::VAlign::Top;
  body.setColor(lighten(t.textMuted, 0.3f));
  // Starts at 34 above the panel's bottom edge, 2 above the caption, which takes up 12 to 32.
  Label& big =
      b.label(p.gameObject(), "Score", UiLayout::at(UiAnchor::BottomLeft, {20, 34}, {340, 52}),
              "1,234,567", 42.0f, FontWeight::Bold, HAlign::Left);
  big.setColor(t.accent);
  big.style().outlineWidth = 2.0f;
  big.style().outlineColor = Color(0.0f, 0.0f, 0.0f, 0.7f);
  Label& caption =
      b.label(p.gameObject(), "Caption", UiLayout::at(UiAnchor::BottomLeft, {20, 12}, {340, 20}),
              "CAPTION 14 PX  /  OUTLINED 42 PX", 14.0f, FontWeight::Regular, HAlign::Left);
  caption.setColor(t.textMuted);
}

void buildButtonsPanel(UiBuilder& b, GameObject& root) {
  const UiTheme& t = b.theme();
  Panel& p = b.panel(root, "ButtonsPanel", UiLayout::at(UiAnchor::Top, {0, -140}, {380, 250}));
  heading(b, p, "BUTTONS");
  GameObject& g = p.gameObject();
  Label& count = b.label(g, "ClickCount", UiLayout::at(UiAnchor::Bottom, {0, 12}, {340, 22}),
                         "Clicks: 0", t.captionSize, FontWeight::Regular);
  count.setColor(t.textMuted);
  // The handler is copied into four buttons. The shared pointer gives the copies one count and
  // keeps it alive after this function returns; an int captured by value would count separately in
  // each button.
  auto clicks = std::make_shared<int>(0);
  auto counted = [&count, clicks](const UiPointerEvent&) {
    count.setText("Clicks: " + std::to_string(++*clicks));
  };
  b.button(g, "DriveButton", UiLayout::at(UiAnchor::Top, {0, -46}, {340, 54}), "DRIVE").onClick =
      counted;
  // The two half-width buttons are centred 86 to either side and are 166 wide, which leaves a gap
  // of 6 between them and lines them up with the wide buttons.
  b.button(g, "GarageButton", UiLayout::at(UiAnchor::Top, {-86, -110}, {166, 46}), "GARAGE",
           Kind::Quiet)
      .onClick = counted;
  b.button(g, "ShopButton", UiLayout::at(UiAnchor::Top, {86, -110}, {166, 46}), "SHOP", Kind::Quiet)
      .onClick = counted;
  Button& locked =
      b.button(g, "LockedButton", UiLayout::at(UiAnchor::Top, {0, -166}, {340, 40}), "LOCKED");
  locked.setInteractable(false);
  // The handler is attached although the button is not interactable, so a click that got through
  // would show up in the count.
  locked.onClick = counted;
}

void buildControlsPanel(UiBuilder& b, GameObject& root) {
  const UiTheme& t = b.theme();
  Engine& engine = b.engine();
  Panel& p =
      b.panel(root, "ControlsPanel", UiLayout::at(UiAnchor::TopRight, {-48, -140}, {380, 250}));
  heading(b, p, "CONTROLS");
  GameObject& g = p.gameObject();
  // The text is written by hand to match the slider's start at 0.6, because the handler below runs
  // on a change of value.
  Label& value = b.label(g, "VolumeValue", UiLayout::at(UiAnchor::TopRight, {-20, -14}, {120, 28}),
                         "60%", 18.0f, FontWeight::Bold, HAlign::Right);
  Slider& slider =
      b.slider(g, "VolumeSlider", UiLayout::at(UiAnchor::Top, {0, -56}, {340, 30}), 0.6f);
  slider.onValueChanged = [&value](float v) { value.setText(percent(v)); };

  // A boost bar: a dark track and its fill on top.
  b.sprite(g, "BoostTrack", UiLayout::at(UiAnchor::Top, {0, -104}, {340, 14}), nullptr, t.track)
      .setCornerRadius(7.0f);
  FilledSprite& bar =
      b.filledSprite(g, "BoostBar", UiLayout::at(UiAnchor::Top, {0, -104}, {340, 14}),
                     FilledSprite::Method::Horizontal, nullptr, t.secondary);
  bar.setCornerRadius(7.0f);
  // Maps the sweep to 0.08..1, so the bar keeps a visible stub at its lowest point; half way it
  // stands at 0.54.
  sweep(engine, bar, 2.4f, [&bar](float v) { bar.setFillAmount(0.08f + 0.92f * v); });

  // A round gauge (ring) and a cooldown dial (disc, sweeping the other way).
  auto ring = makeCircleImage(128, 12.0f);
  b.sprite(g, "GaugeTrack", UiLayout::at(UiAnchor::BottomLeft, {28, 18}, {100, 100}), ring,
           t.track);
  // Uses the same image and rectangle as its track, so the filled arc covers the grey ring
  // exactly. Change both together.
  FilledSprite& gauge =
      b.filledSprite(g, "Gauge", UiLayout::at(UiAnchor::BottomLeft, {28, 18}, {100, 100}),
                     FilledSprite::Method::Radial360, ring, t.accent);
  Label& gaugeValue =
      b.label(gauge.gameObject(), "Value", UiLayout::fill(), "0%", 22.0f, FontWeight::Bold);
  // The label is a child of the gauge and is written in the same callback as the fill, so the
  // number and the arc cannot drift apart.
  sweep(engine, gauge, 3.0f, [&gauge, &gaugeValue](float v) {
    gauge.setFillAmount(v);
    gaugeValue.setText(percent(v));
  });
  auto disc = makeCircleImage(128);
  b.sprite(g, "DialTrack", UiLayout::at(UiAnchor::BottomLeft, {150, 28}, {80, 80}), disc, t.track);
  FilledSprite& dial =
      b.filledSprite(g, "Dial", UiLayout::at(UiAnchor::BottomLeft, {150, 28}, {80, 80}),
                     FilledSprite::Method::Radial360, disc, fade(t.secondary, 0.85f));
  dial.setReversed(true);
  // Runs against the sweep: the dial starts full and is at 0.75 when `v` is 0.25. Its 1.7 seconds
  // differ from the bar's and the gauge's, so the three do not move in step.
  sweep(engine, dial, 1.7f, [&dial](float v) { dial.setFillAmount(1.0f - v); });
  Label& note = b.label(g, "GaugeNote", UiLayout::at(UiAnchor::BottomRight, {-20, 44}, {110, 40}),
                        "RADIAL\nFILLS", 14.0f, FontWeight::Bold, HAlign::Right);
  note.setColor(t.textMuted);
}

void buildChooserPanel(UiBuilder& b, GameObject& root) {
  const UiTheme& t = b.theme();
  // The upper row of panels ends at 140 + 250 = 390, so starting at 412 leaves a gap of 22.
  Panel& p = b.panel(root, "ChooserPanel", UiLayout::at(UiAnchor::TopLeft, {48, -412}, {782, 260}));
  heading(b, p, "PAINT  -  DRAG, FLICK OR TAP A SWATCH");
  GameObject& g = p.gameObject();
  ScrollView& view =
      b.scrollView(g, "ColorScroll", UiLayout::at(UiAnchor::Center, {0, -4}, {642, 150}));
  view.setCenterOnRelease(true);
  Label& choice = b.label(g, "ChoiceLabel", UiLayout::at(UiAnchor::Bottom, {0, 12}, {400, 28}),
                          kSwatches[0].name, 20.0f, FontWeight::Bold);
  // Keeps the card objects in table order. The handlers below hold copies of this pointer, so the
  // list lives on with them.
  auto cards = std::make_shared<std::vector<GameObject*>>();
  for (std::size_t i = 0; i < kSwatches.size(); ++i) {
    Button& card =
        b.button(*view.content(), "Swatch" + std::to_string(i),
                 UiLayout::at(UiAnchor::Center, {140.0f * static_cast<float>(i), 0}, {96, 96}), "");
    card.setColor(kSwatches[i].color);
    card.style().pressedColor = darken(kSwatches[i].color, 0.25f);
    card.style().cornerRadius = 18.0f;
    card.style().sheen = 0.18f;
    // A tap just scrolls the card to the middle. The name changes in `onCentered`, so dragging,
    // tapping and the arrows share one path to the label.
    card.onClick = [&view, &card](const UiPointerEvent&) { view.centerOn(card.gameObject()); };
    cards->push_back(&card.gameObject());
  }
  // A child of the view and not of its content, so it stays in the middle while the cards slide
  // under it. It is 40 wider than a card, which leaves 20 on either side.
  Sprite& ring = b.sprite(view.gameObject(), "SelectionRing",
                          UiLayout::at(UiAnchor::Center, {0, 0}, {136, 136}),
                          makeCircleImage(256, 5.0f), t.text);
  // The ring lies over the centred card and would otherwise take the presses and drags that start
  // there.
  ring.setRaycastTarget(false);
  // Finds the name by comparing object pointers; a child that is not in the list leaves the label
  // as it is.
  view.onCentered = [&choice, cards](GameObject& child) {
    for (std::size_t i = 0; i < cards->size(); ++i)
      if ((*cards)[i] == &child) choice.setText(kSwatches[i].name);
  };
  // Moves the selection one card left or right of the centred one. If no card matches, it counts
  // from the first.
  auto step = [&view, cards](int direction) {
    GameObject* current = view.centeredChild();
    std::size_t index = 0;
    for (std::size_t i = 0; i < cards->size(); ++i)
      if ((*cards)[i] == current) index = i;
    // Signed on purpose: one step left of card 0 gives -1 and is refused, where an unsigned index
    // would wrap to a huge number. One step right of card 8 gives 9 and is refused too, so the row
    // does not go round.
    const long next = static_cast<long>(index) + direction;
    if (next >= 0 && next < static_cast<long>(cards->size()))
      view.centerOn(*(*cards)[static_cast<std::size_t>(next)]);
  };
  b.button(g, "LeftArrow", UiLayout::at(UiAnchor::Left, {20, -4}, {46, 46}), "<", Kind::Quiet)
      .onClick = [step](const UiPointerEvent&) { step(-1); };
  b.button(g, "RightArrow", UiLayout::at(UiAnchor::Right, {-20, -4}, {46, 46}), ">", Kind::Quiet)
      .onClick = [step](const UiPointerEvent&) { step(1); };
  // Comes last because it needs the cards to exist; `front()` on an empty list is undefined, so
  // the table must keep at least one colour.
  view.centerOn(*cards->front(), true);
}

void buildTweenPanel(UiBuilder& b, GameObject& root) {
  const UiTheme& t = b.theme();
  Panel& p = b.panel(root, "TweenPanel", UiLayout::at(UiAnchor::TopRight, {-48, -412}, {380, 260}));
  heading(b, p, "PRESET TWEENS");
  GameObject& g = p.gameObject();

  // A texture view on a generated "sunset over the track" picture; it pops in on REPLAY.
  uint8_t top[4] = {255, 128, 48, 255}, bottom[4] = {60, 20, 90, 255};
  TextureView& preview =
      b.textureView(g, "Preview", UiLayout::at(UiAnchor::TopLeft, {20, -48}, {170, 96}),
                    makeGradientImage(64, 36, top, bottom));
  auto& pop = preview.gameObject().addComponent<ScaleTween>();
  pop.from = Vec3(0.6f);
  pop.to = Vec3(1.0f);
  pop.duration = 0.45f;
  pop.ease = Ease::CubicOut;
  auto& fadeIn = preview.gameObject().addComponent<AlphaTween>();
  fadeIn.duration = 0.45f;
  Button& replay =
      b.button(g, "ReplayButton", UiLayout::at(UiAnchor::TopRight, {-20, -48}, {150, 44}), "REPLAY",
               Kind::Quiet);
  // Both tweens sit on the picture itself and are restarted together, so it grows and fades in
  // over the same 0.45 seconds.
  replay.onClick = [&preview](const UiPointerEvent&) {
    enableAndRestartTween<ScaleTween>(preview.gameObject());
    enableAndRestartTween<AlphaTween>(preview.gameObject());
  };
  Label& hint =
      b.label(g, "ReplayHint", UiLayout::at(UiAnchor::TopRight, {-20, -100}, {150, 40}),
              "restarts the\npicture's tweens", 13.0f, FontWeight::Regular, HAlign::Center);
  hint.setColor(t.textMuted);

  // The position in this list picks the branch below, so a new name needs its own branch;
  // otherwise it falls into the colour tween.
  const char* names[5] = {"ALPHA", "MOVE", "SCALE", "SPIN", "COLOUR"};
  for (int i = 0; i < 5; ++i) {
    // Gives -136, -68, 0, 68 and 136. The captions are 68 wide, so they stand side by side without
    // overlapping.
    const float x = -136.0f + 68.0f * static_cast<float>(i);
    Sprite& s = b.sprite(g, names[i], UiLayout::centeredAt(UiAnchor::Bottom, {x, 82}, {40, 40}),
                         nullptr, t.accent);
    s.setCornerRadius(10.0f);
    Label& l = b.label(g, std::string(names[i]) + "Caption",
                       UiLayout::at(UiAnchor::Bottom, {x, 16}, {68, 20}), names[i], 12.0f,
                       FontWeight::Bold);
    l.setColor(t.textMuted);
    GameObject& o = s.gameObject();
    // The common settings after the branches go through this base pointer. The final `else` makes
    // sure it is set for any index.
    UiTween* tween = nullptr;
    if (i == 0) {
      auto& a = o.addComponent<AlphaTween>();
      a.from = 1.0f;
      a.to = 0.15f;
      tween = &a;
    } else if (i == 1) {
      auto& m = o.addComponent<PositionTween>();
      // The tween takes whole positions, so x has to be repeated; with 0 there, the square would
      // leave its column for the middle one. Its centre swings between 74 and 92, around the 82 it
      // was placed at.
      m.from = {x, 82 - 8, 0};
      m.to = {x, 82 + 10, 0};
      tween = &m;
    } else if (i == 2) {
      auto& sc = o.addComponent<ScaleTween>();
      sc.from = Vec3(0.65f);
      sc.to = Vec3(1.15f);
      tween = &sc;
    } else if (i == 3) {
      auto& r = o.addComponent<RotationTween>();
      // Counted from zero this is one full turn, which ends looking as it began, so the loop shows
      // no jump. The linear ease keeps the speed even across that seam.
      r.to = {0, 0, -360};
      r.loop = UiTweenLoop::Loop;
      r.ease = Ease::Linear;
      r.duration = 2.0f;
      tween = &r;
    } else {
      auto& c = o.addComponent<ColorTween>();
      c.from = t.accent;
      c.to = t.cash;
      tween = &c;
    }
    // Tweens whose loop was left at `Once` get a shared back-and-forth motion. The spin has chosen
    // `Loop` above and so keeps its own duration and ease.
    if (tween->loop == UiTweenLoop::Once) {
      tween->loop = UiTweenLoop::PingPong;
      tween->duration = 0.9f;
      tween->ease = Ease::QuadInOut;
    }
    tween->playOnEnable = true;
    // Comes after the ends, loop and ease are set, so the first run already uses them.
    tween->restart();
  }
}

}  // namespace

void buildUiGallery(Engine& engine) {
  // The builder lives just for this call; the handlers capture widgets and never the builder or
  // its theme.
  UiBuilder b(engine);
  GameObject& root = b.canvas("Canvas").gameObject();
  // The header goes first because its backdrop covers the whole canvas and has to lie behind the
  // panels.
  buildHeader(b, root);
  buildTypePanel(b, root);
  buildButtonsPanel(b, root);
  buildControlsPanel(b, root);
  buildChooserPanel(b, root);
  buildTweenPanel(b, root);
}

void registerUiGalleryScene(SceneManager& scenes) {
  scenes.registerScene(kUiGallerySceneName, buildUiGallery);
}

}  // namespace cs
