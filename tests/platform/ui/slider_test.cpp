/*
 * Drives one slider by pointer and by focus movement, and checks both its value and the change
 * callback. The fixture records every reported value in order, so a case can tell a silent change
 * from a reported one. onTrack turns a track fraction into the window point to press.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui_test_fixture.h"

namespace cs {
namespace {

// A 400-wide slider at the centre; its handle radius (13) insets the track, which runs from
// design x -187 to 187.
class UiSlider : public UiFixture {
 protected:
  UiSlider()
      : slider(build.slider(root(), "Volume", UiLayout::at(UiAnchor::Center, {0, 0}, {400, 30}))) {
    slider.onValueChanged = [this](float v) { changes.push_back(v); };
  }
  // Fractions beyond 0..1 are allowed and give points past the track's ends, which the clamping
  // check uses.
  static Vec2 onTrack(float t) { return window({-187.0f + 374.0f * t, 0.0f}); }
  Slider& slider;
  std::vector<float> changes;
};

TEST_F(UiSlider, PressAndDragSetTheValue) {
  ui.pointerDown(0, onTrack(0.25f));
  EXPECT_NEAR(slider.value(), 0.25f, 1e-4f) << "a press jumps to the pointer";
  ui.pointerMove(0, onTrack(0.25f) + Vec2(2, 0));
  EXPECT_NEAR(slider.value(), 0.25f + 2.0f / 374.0f, 1e-4f) << "follows the smallest movement";
  ui.pointerMove(0, onTrack(0.8f) + Vec2(0, 40));
  EXPECT_NEAR(slider.value(), 0.8f, 1e-4f) << "off the track vertically still drags along it";
  ui.pointerMove(0, onTrack(1.5f));
  EXPECT_FLOAT_EQ(slider.value(), 1.0f) << "clamped at the end";
  ui.pointerUp(0, onTrack(1.5f));
  // One report each for the press and the three moves; the release adds none because the value is
  // already 1.
  EXPECT_EQ(changes.size(), 4u);
  EXPECT_FLOAT_EQ(changes.back(), 1.0f);
}

TEST_F(UiSlider, RangeWholeNumbersAndSilentSets) {
  slider.setRange(0.0f, 10.0f);
  slider.setWholeNumbers(true);
  ui.pointerDown(0, onTrack(0.44f));
  ui.pointerUp(0, onTrack(0.44f));
  // 0.44 of the range 0..10 is 4.4, which rounds to 4.
  EXPECT_FLOAT_EQ(slider.value(), 4.0f);
  changes.clear();
  slider.setValueWithoutNotify(7.0f);
  EXPECT_TRUE(changes.empty());
  slider.setValue(7.0f);
  EXPECT_TRUE(changes.empty()) << "an unchanged value is not reported";
  slider.setValue(12.0f);
  // 12 is clamped to the range's end before it is reported.
  EXPECT_EQ(changes, std::vector<float>{10.0f});
}

TEST_F(UiSlider, FocusedSliderStepsWithTheArrowsAndDisabledIgnoresDrags) {
  slider.setValueWithoutNotify(0.5f);
  ui.setFocus(&slider);
  ui.moveFocus(UiDirection::Right);
  // One arrow press moves the value by 0.1 here, a tenth of the range.
  EXPECT_NEAR(slider.value(), 0.6f, 1e-5f);
  ui.moveFocus(UiDirection::Left);
  ui.moveFocus(UiDirection::Left);
  EXPECT_NEAR(slider.value(), 0.4f, 1e-5f);
  slider.setInteractable(false);
  ui.pointerDown(0, onTrack(0.9f));
  ui.pointerMove(0, onTrack(1.0f));
  ui.pointerUp(0, onTrack(1.0f));
  EXPECT_NEAR(slider.value(), 0.4f, 1e-5f);
}

}  // namespace
}  // namespace cs
