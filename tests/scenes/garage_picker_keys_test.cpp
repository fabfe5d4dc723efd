// The colour picker by every hand: a pointer (mouse or finger) dragging its square and strip, the
// recent colours, the arrows and the d-pad stepping a focused handle, a held stick gliding it,
// Enter or the pad's A asking to buy and Escape or B cancelling.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "cars/current_car.h"
#include "garage/color_picker_button.h"
#include "garage/garage_customization.h"
#include "garage/tuning_color_setter.h"
#include "garage_session.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/material.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget.h"

namespace cs {
namespace {

// Drives the paint page's colour picker through keys, pointer drags and injected pad input, then
// reads the result from the setter's HSB colour. The same colour has to reach the car's material,
// the swatch and the hex label, which expectShownEverywhere checks together. Most tests first
// place the handles at a known colour and give a picker surface the focus, because arrows and
// stick act on the focused one. Input only takes effect as frames run, so each injected change is
// followed by a script that advances time.
constexpr const char* kMenu = "GarageCanvas/Menus/CustomizationMenu/";

class GaragePickerKeys : public ::testing::Test {
 protected:
  // The cash is saved between two opens so that the second garage starts with it. Each wait lets a
  // menu change finish before the next click; the last click lands on the full-body paint page.
  void SetUp() override {
    s.open();
    s.save().setInt("Cash", 50000);
    s.open();
    s.play(std::string("wait 1.2\n"
                       "click GarageCanvas/Menus/FirstMenu/Buttons/Customization/CustomizeButton\n"
                       "wait 1.1\nclick ") +
           kMenu + "VisualButtons/PaintButton\nwait 1.1\nclick " + kMenu +
           "PaintButtons/FullBody\nwait 1.1\n");
    ASSERT_EQ(pages().page(), "Paint");
  }
  GarageCustomization& pages() { return *s.garage().customization; }
  TuningColorSetter& setter() { return *pages().tcs; }
  PickerSurface* surface(const char* name) {
    // Gives null when the object or its surface is absent, which is why the tests assert on the
    // result before using it.
    GameObject* o = s.at(std::string("Menus/CustomizationMenu/Picker/") + name);
    return o ? o->getComponent<PickerSurface>() : nullptr;
  }
  void focus(PickerSurface* w) { s.engine().service<UiSystem>()->setFocus(w); }
  Widget* focused() { return s.engine().service<UiSystem>()->focused(); }
  Input& input() { return *s.engine().service<Input>(); }
  /// Presses and releases a pad button over two frames.
  void padPress(GamepadButton b) {
    // The frame between press and release lets the game see the button down; without it both
    // changes would fall into one frame.
    input().injectButton(b, true);
    s.play("frames 1\n");
    input().injectButton(b, false);
    s.play("frames 1\n");
  }
  /// The picker's colour is on the car, the swatch and the hex label.
  void expectShownEverywhere() {
    const Color c = setter().color.ToColor();
    // The material is compared exactly, while the swatch below gets a tiny tolerance on each
    // channel.
    EXPECT_EQ(CurrentCar::materials.carMainMaterial->color(), c);
    ASSERT_TRUE(pages().ui.swatch);
    const Color swatch = pages().ui.swatch->color();
    EXPECT_NEAR(swatch.r, c.r, 1e-6f);
    EXPECT_NEAR(swatch.g, c.g, 1e-6f);
    EXPECT_NEAR(swatch.b, c.b, 1e-6f);
    // Seven characters and the closing zero fill the buffer exactly, which relies on each channel
    // being between 0 and 1. Channels are rounded, not cut: 0.5 gives 127.5, then 128, printed as
    // 80.
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", int(std::lround(c.r * 255)),
                  int(std::lround(c.g * 255)), int(std::lround(c.b * 255)));
    EXPECT_EQ(s.text(pages().ui.hexLabel), hex);
  }

  GarageSession s;
};

TEST_F(GaragePickerKeys, ArrowsMoveTheHandlesAndPaintLive) {
  PickerSurface* square = surface("SaturationBrightness");
  PickerSurface* strip = surface("HueStrip");
  ASSERT_TRUE(square && strip);
  // Setting colorToSet is only half of it: SetThumpPositions follows so that the picker starts
  // from this colour and the steps below count from 0.5.
  setter().colorToSet = HSBColor{0.5f, 0.5f, 0.5f, 1.0f}.ToColor();
  setter().SetThumpPositions();
  focus(square);
  s.play("key Right\nkey Right\nkey Up\n");
  // A key press moves a handle by 0.05: two Rights take saturation from 0.5 to 0.6, and one Up
  // takes brightness to 0.55.
  EXPECT_NEAR(setter().color.s, 0.6f, 1e-4f);
  EXPECT_NEAR(setter().color.b, 0.55f, 1e-4f);
  EXPECT_EQ(focused(), square) << "the arrows move the handle, not the focus";
  EXPECT_EQ(CurrentCar::materials.carMainMaterial->color(), setter().color.ToColor())
      << "the car shows each step";
  EXPECT_TRUE(s.shown(pages().ui.installButton));

  focus(strip);
  s.play("key Down\nkey Down\n");
  // Down lowers the hue by the same step, 0.5 - 2 x 0.05 = 0.4.
  EXPECT_NEAR(setter().color.h, 0.4f, 1e-4f);
  // The strip has only a vertical value, so a sideways key is free to move the focus.
  s.play("key Left\n");
  EXPECT_NE(focused(), strip) << "sideways leaves the strip";
}

TEST_F(GaragePickerKeys, AtTheEdgeTheFocusMovesOnAndEnterBuysEscapeCancels) {
  PickerSurface* square = surface("SaturationBrightness");
  ASSERT_TRUE(square);
  // Saturation and brightness both start at their upper end, so Right has no room left but Down
  // has.
  setter().colorToSet = HSBColor{0.0f, 1.0f, 1.0f, 1.0f}.ToColor();
  setter().SetThumpPositions();
  focus(square);
  s.play("key Right\n");
  EXPECT_NE(focused(), square) << "full saturation: Right goes to the next control";
  EXPECT_NEAR(setter().color.s, 1.0f, 1e-4f);

  focus(square);
  // Down moves the handle and keeps the focus on the square, so Return reaches the picker and not
  // a neighbouring button.
  s.play("key Down\nkey Return\n");
  EXPECT_TRUE(s.shown(s.garage().ui.buyConfirmPanel)) << "Enter on the picker asks to buy";
  // The first Escape closes only the question; the page and the cash stay as they were.
  s.play("key Escape\n");
  EXPECT_FALSE(s.shown(s.garage().ui.buyConfirmPanel));
  EXPECT_EQ(pages().page(), "Paint");
  EXPECT_EQ(s.save().getInt("Cash"), 50000);
  s.play("key Escape\nwait 1.1\n");
  EXPECT_EQ(pages().page(), "PaintMain") << "a second Escape leaves the page unpaid";
}

TEST_F(GaragePickerKeys, DraggingTheSquareAndTheStripPaintsUnderTheFinger) {
  const std::string picker = "GarageCanvas/Menus/CustomizationMenu/Picker/";
  // The square is 250 design pixels a side: from its centre, a quarter of it right and up.
  s.play("drag " + picker + "SaturationBrightness 62.5 -62.5\n");
  // The drag ends at 125 + 62.5 = 187.5 of 250 pixels, which is 0.75. The tolerance of 0.01 equals
  // the 2.5 pixels allowed for the ring below.
  EXPECT_NEAR(setter().color.s, 0.75f, 0.01f);
  EXPECT_NEAR(setter().color.b, 0.75f, 0.01f) << "up is brighter";
  EXPECT_TRUE(s.shown(pages().ui.installButton)) << "a touch puts the colour on sale";
  expectShownEverywhere();
  PickerSurface* square = surface("SaturationBrightness");
  ASSERT_TRUE(square && square->picker && square->picker->handle);
  EXPECT_FALSE(square->picker->pressed) << "the release lets the handle go";
  // The handle's y grows upwards, while the drag script's y grows downwards: -62.5 there ends at
  // 187.5 here.
  const Vec2 handle = square->picker->handle->position();
  EXPECT_NEAR(handle.x, 0.75f * 250.0f, 2.5f) << "the ring sits under the finger";
  EXPECT_NEAR(handle.y, 0.75f * 250.0f, 2.5f);

  // Dragged far past the strip's bottom: the hue stops at its end, red.
  s.play("drag " + picker + "HueStrip 0 400\n");
  // Hue 0 is checked and not just redness, since a hue of 1 would look the same.
  EXPECT_NEAR(setter().color.h, 0.0f, 1e-4f);
  EXPECT_NEAR(setter().color.s, 0.75f, 0.01f) << "the strip leaves saturation alone";
  expectShownEverywhere();
}

TEST_F(GaragePickerKeys, ABoughtColourIsOfferedAgainInTheRecentRow) {
  setter().colorToSet = Color(0.1f, 0.4f, 0.8f, 1.0f);
  setter().SetThumpPositions();
  setter().ApplyColor();
  // Read back from the picker instead of reusing the literal, because the trip through HSB can
  // change the last digits and the checks below are exact.
  const Color bought = setter().color.ToColor();
  // Setting the colour from code is no touch, so the touch is reported by hand before asking to
  // buy.
  pages().PickerTouched();
  pages().ConfirmationAskCustomization();
  s.garage().ConfirmYes();
  s.play("wait 1.1\nclick GarageCanvas/Menus/CustomizationMenu/PaintButtons/Calipers\nwait 1.1\n");
  ASSERT_EQ(pages().page(), "Paint");
  // The calipers must differ from the bought colour first, or the check after the click on Recent0
  // would prove nothing.
  EXPECT_NE(setter().color.ToColor(), bought)
      << "the caliper page starts from the calipers' colour";
  s.play("click GarageCanvas/Menus/CustomizationMenu/Picker/Recent0\n");
  EXPECT_EQ(CurrentCar::materials.caliperMat->color(), bought) << "one press paints it again";
  EXPECT_TRUE(s.shown(pages().ui.installButton));
}

TEST_F(GaragePickerKeys, APadGlidesTheHandleWithItsStickAndBuysWithA) {
  PickerSurface* square = surface("SaturationBrightness");
  ASSERT_TRUE(square);
  setter().colorToSet = HSBColor{0.6f, 0.2f, 0.5f, 1.0f}.ToColor();
  setter().SetThumpPositions();
  focus(square);
  // The pad is announced before any of its axes or buttons are moved.
  input().injectGamepadAdded(0);
  input().injectAxis(GamepadAxis::LeftX, 1.0f);
  s.play("wait 0.25\n");
  input().injectAxis(GamepadAxis::LeftX, 0.0f);
  // The centred stick gets two frames to register before the resting value is read.
  s.play("frames 2\n");
  const float glided = setter().color.s;
  // From 0.2, a quarter of a second must add between 0.15 and 0.4, a speed of 0.6 to 1.6 of the
  // square's width per second.
  EXPECT_GT(glided, 0.35f) << "a held stick keeps moving the handle";
  EXPECT_LT(glided, 0.6f) << "at a pace the eye can follow";
  EXPECT_NEAR(setter().color.b, 0.5f, 1e-4f);
  s.play("frames 10\n");
  EXPECT_FLOAT_EQ(setter().color.s, glided) << "the handle stops with the stick";
  EXPECT_EQ(focused(), square);
  expectShownEverywhere();

  // Held against the edge it stays there, and the focus with it until the stick is flicked again.
  input().injectAxis(GamepadAxis::LeftX, 1.0f);
  // Even at the slowest accepted speed, 1.5 seconds cover 0.9, more than the 0.65 at most still to
  // go, so the handle surely reaches the edge.
  s.play("wait 1.5\n");
  EXPECT_FLOAT_EQ(setter().color.s, 1.0f);
  EXPECT_EQ(focused(), square);
  // The stick is centred for a frame so that it no longer pushes when the d-pad is pressed.
  input().injectAxis(GamepadAxis::LeftX, 0.0f);
  s.play("frames 1\n");

  padPress(GamepadButton::DPadDown);
  // The d-pad uses the same 0.05 step as the arrow keys, 0.5 to 0.45, unlike the stick's
  // continuous glide.
  EXPECT_NEAR(setter().color.b, 0.45f, 1e-4f) << "the d-pad steps the brightness";
  padPress(GamepadButton::A);
  EXPECT_TRUE(s.shown(s.garage().ui.buyConfirmPanel)) << "A on the picker asks to buy";
  padPress(GamepadButton::B);
  EXPECT_FALSE(s.shown(s.garage().ui.buyConfirmPanel));
  EXPECT_EQ(s.save().getInt("Cash"), 50000);
  EXPECT_EQ(pages().page(), "Paint");
}

}  // namespace
}  // namespace cs
