#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_test_fixture.h"

namespace cs {
namespace {

// A 600x200 chooser at the centre of the screen with six 160x160 cards 200 apart; card 0 starts
// in the middle. Cards are buttons so that taps and drags on them can be told apart.
class UiChooser : public UiFixture {
 protected:
  UiChooser()
      : view(build.scrollView(root(), "Chooser",
                              UiLayout::at(UiAnchor::Center, {0, 0}, {600, 200}))) {
    view.setCenterOnRelease(true);
    for (int i = 0; i < 6; ++i) {
      Button& card = build.button(*view.content(), "Card" + std::to_string(i),
                                  UiLayout::at(UiAnchor::Center, {200.0f * i, 0}, {160, 160}), "");
      card.onClick = [this, i](const UiPointerEvent&) { clicks.push_back(i); };
      cards.push_back(&card.gameObject());
    }
    view.onCentered = [this](GameObject& child) { centred.push_back(child.name()); };
    run(0.1f);
  }
  float offset() const { return view.content()->transform().localPosition().x; }
  /// Drags pointer 0 by `dx` window pixels in `steps` moves, one frame apart, then waits
  /// `holdSeconds` before lifting the finger.
  void drag(Vec2 from, float dx, int steps, float holdSeconds = 0.0f) {
    ui.pointerDown(0, from);
    for (int i = 1; i <= steps; ++i) {
      ui.pointerMove(0, from + Vec2(dx * static_cast<float>(i) / static_cast<float>(steps), 0));
      engine.frame(1.0f / 60.0f);
    }
    run(holdSeconds);
    ui.pointerUp(0, from + Vec2(dx, 0));
  }

  ScrollView& view;
  std::vector<GameObject*> cards;
  std::vector<std::string> centred;
  std::vector<int> clicks;
};

TEST_F(UiChooser, ReleaseSnapsToTheNearestCard) {
  struct Row {
    const char* what;
    float dragPixels;
    float expectedOffset;
    const char* expectedCard;
  };
  const Row rows[] = {
      {"past half way to the next card", -130, -200, "Card1"},
      {"not quite half way: back to where it was", -90, 0, "Card0"},
      {"two and a bit cards", -430, -400, "Card2"},
      {"beyond the first card the view stretches and comes back", 250, 0, "Card0"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    view.centerOn(*cards[0], true);
    run(0.1f);
    centred.clear();
    // A slow drag held still before release: no fling, only the snap.
    drag(window({0, 0}), r.dragPixels, 20, 0.5f);
    run(1.5f);
    EXPECT_FLOAT_EQ(offset(), r.expectedOffset);
    EXPECT_EQ(centred, std::vector<std::string>{r.expectedCard});
    EXPECT_EQ(view.centeredChild()->name(), r.expectedCard);
  }
}

TEST_F(UiChooser, AFlingCarriesOnUnlessMomentumIsOff) {
  drag(window({0, 0}), -80, 2);
  run(2.0f);
  EXPECT_LE(offset(), -400.0f) << "a quick flick of 80 pixels travels several cards";
  EXPECT_FLOAT_EQ(std::fmod(offset(), 200.0f), 0.0f) << "and still ends on a card";

  view.centerOn(*cards[0], true);
  view.setMomentumAmount(0.0f);
  run(0.1f);
  drag(window({0, 0}), -80, 2);
  run(2.0f);
  EXPECT_FLOAT_EQ(offset(), 0.0f) << "without momentum only the distance dragged counts";
}

TEST_F(UiChooser, CenterOnGlidesOrJumpsToAChild) {
  view.centerOn(*cards[4]);
  run(0.05f);
  EXPECT_LT(offset(), 0.0f);
  EXPECT_GT(offset(), -800.0f) << "glides, does not jump";
  run(1.0f);
  EXPECT_FLOAT_EQ(offset(), -800.0f);
  EXPECT_EQ(centred, std::vector<std::string>{"Card4"});
  view.centerOn(*cards[1], true);
  engine.frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(offset(), -200.0f);
  EXPECT_NEAR(view.offsetFromCenter(*cards[2]).x, 200.0f, 0.01f);
}

TEST_F(UiChooser, TapOnACardClicksItButADragScrollsInstead) {
  tap(window({0, 0}));
  EXPECT_EQ(clicks, std::vector<int>{0});
  drag(window({0, 0}), -150, 10, 0.3f);
  EXPECT_EQ(clicks, std::vector<int>{0}) << "the drag took the press from the card";
  run(1.0f);
  tap(window({0, 0}));
  EXPECT_EQ(clicks, (std::vector<int>{0, 1}));
  // A card reaching out of the view is clipped there: card 3 spans 320..480, the view ends at 300.
  tap(window({330, 0}));
  EXPECT_EQ(clicks, (std::vector<int>{0, 1}));
}

TEST_F(UiFixture, ListScrollViewStretchesPastItsEndAndSpringsBack) {
  ScrollView& list =
      build.scrollView(root(), "List", UiLayout::at(UiAnchor::Center, {0, 0}, {600, 200}));
  for (int i = 0; i < 6; ++i)
    build.sprite(*list.content(), "Row" + std::to_string(i),
                 UiLayout::at(UiAnchor::Center, {200.0f * i, 0}, {160, 160}), nullptr,
                 Color::white());
  run(1.0f);
  auto offset = [&] { return list.content()->transform().localPosition().x; };
  // Content spans -80..1080 in a view of -300..300: at rest its left edge meets the view's.
  EXPECT_NEAR(offset(), -220.0f, 0.2f);
  ui.pointerDown(0, window({0, 0}));
  for (int i = 1; i <= 10; ++i) {
    ui.pointerMove(0, window({30.0f * i, 0}));
    engine.frame(1.0f / 60.0f);
  }
  EXPECT_GT(offset(), -220.0f);
  EXPECT_LT(offset(), -220.0f + 150.0f) << "dragged 300 past the end, it follows by much less";
  ui.pointerUp(0, window({300, 0}));
  run(1.0f);
  EXPECT_NEAR(offset(), -220.0f, 0.2f);

  // A fling within the range glides on and stops inside it.
  ui.pointerDown(0, window({0, 0}));
  ui.pointerMove(0, window({-20, 0}));
  engine.frame(1.0f / 60.0f);
  ui.pointerMove(0, window({-60, 0}));
  engine.frame(1.0f / 60.0f);
  ui.pointerUp(0, window({-60, 0}));
  run(0.1f);
  const float gliding = offset();
  EXPECT_LT(gliding, -220.0f - 60.0f);
  run(3.0f);
  EXPECT_GE(offset(), -780.0f - 0.2f);
  EXPECT_LE(offset(), gliding);
}

}  // namespace
}  // namespace cs

namespace cs {
namespace {

TEST_F(UiFixture, VerticalListRestsAtItsTopAndFollowsTheFinger) {
  ScrollView& list =
      build.scrollView(root(), "List", UiLayout::at(UiAnchor::Center, {0, 0}, {300, 300}), false);
  for (int i = 0; i < 8; ++i)
    build.sprite(*list.content(), "Row" + std::to_string(i),
                 UiLayout::at(UiAnchor::Center, {0, -110.0f * i}, {280, 100}), nullptr,
                 Color::white());
  run(1.0f);
  auto offset = [&] { return list.content()->transform().localPosition().y; };
  // Row 0's top (y 50) meets the view's top (150).
  EXPECT_NEAR(offset(), 100.0f, 0.2f);
  ui.pointerDown(0, window({0, 0}));
  for (int i = 1; i <= 10; ++i) {
    ui.pointerMove(0, window({0, 20.0f * i}));  // the finger moves up the screen
    engine.frame(1.0f / 60.0f);
  }
  EXPECT_NEAR(offset(), 300.0f, 0.5f) << "the rows move up with the finger, pixel for pixel";
  run(0.5f);
  ui.pointerUp(0, window({0, 200}));
  run(2.0f);
  EXPECT_NEAR(offset(), 300.0f, 0.5f) << "a release after holding still does not glide";
}

}  // namespace
}  // namespace cs
