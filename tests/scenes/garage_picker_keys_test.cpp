// The colour picker without a pointer: focus on its square or strip, the arrows (the d-pad and
// stick flicks take the same path) move its handle, Enter asks to buy, Escape cancels.
#include <gtest/gtest.h>

#include <string>

#include "cars/current_car.h"
#include "garage/color_picker_button.h"
#include "garage/garage_customization.h"
#include "garage/tuning_color_setter.h"
#include "garage_session.h"
#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/ui/ui_system.h"

namespace cs {
namespace {

constexpr const char* kMenu = "GarageCanvas/Menus/CustomizationMenu/";

class GaragePickerKeys : public ::testing::Test {
 protected:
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
    GameObject* o = s.at(std::string("Menus/CustomizationMenu/Picker/") + name);
    return o ? o->getComponent<PickerSurface>() : nullptr;
  }
  void focus(PickerSurface* w) { s.engine().service<UiSystem>()->setFocus(w); }
  Widget* focused() { return s.engine().service<UiSystem>()->focused(); }

  GarageSession s;
};

TEST_F(GaragePickerKeys, ArrowsMoveTheHandlesAndPaintLive) {
  PickerSurface* square = surface("SaturationBrightness");
  PickerSurface* strip = surface("HueStrip");
  ASSERT_TRUE(square && strip);
  setter().colorToSet = HSBColor{0.5f, 0.5f, 0.5f, 1.0f}.ToColor();
  setter().SetThumpPositions();
  focus(square);
  s.play("key Right\nkey Right\nkey Up\n");
  EXPECT_NEAR(setter().color.s, 0.6f, 1e-4f);
  EXPECT_NEAR(setter().color.b, 0.55f, 1e-4f);
  EXPECT_EQ(focused(), square) << "the arrows move the handle, not the focus";
  EXPECT_EQ(CurrentCar::materials.carMainMaterial->color(), setter().color.ToColor())
      << "the car shows each step";
  EXPECT_TRUE(s.shown(pages().ui.installButton));

  focus(strip);
  s.play("key Down\nkey Down\n");
  EXPECT_NEAR(setter().color.h, 0.4f, 1e-4f);
  s.play("key Left\n");
  EXPECT_NE(focused(), strip) << "sideways leaves the strip";
}

TEST_F(GaragePickerKeys, AtTheEdgeTheFocusMovesOnAndEnterBuysEscapeCancels) {
  PickerSurface* square = surface("SaturationBrightness");
  ASSERT_TRUE(square);
  setter().colorToSet = HSBColor{0.0f, 1.0f, 1.0f, 1.0f}.ToColor();
  setter().SetThumpPositions();
  focus(square);
  s.play("key Right\n");
  EXPECT_NE(focused(), square) << "full saturation: Right goes to the next control";
  EXPECT_NEAR(setter().color.s, 1.0f, 1e-4f);

  focus(square);
  s.play("key Down\nkey Return\n");
  EXPECT_TRUE(s.shown(s.garage().ui.buyConfirmPanel)) << "Enter on the picker asks to buy";
  s.play("key Escape\n");
  EXPECT_FALSE(s.shown(s.garage().ui.buyConfirmPanel));
  EXPECT_EQ(pages().page(), "Paint");
  EXPECT_EQ(s.save().getInt("Cash"), 50000);
  s.play("key Escape\nwait 1.1\n");
  EXPECT_EQ(pages().page(), "PaintMain") << "a second Escape leaves the page unpaid";
}

}  // namespace
}  // namespace cs
