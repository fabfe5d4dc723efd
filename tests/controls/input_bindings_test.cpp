/*
 * Checks the player's key and pad bindings from the save store through to the actions they drive.
 * load reads a save and repairs bad entries, bind changes one slot, conflicts lists slots that
 * share a control, and apply hands the result to an Input. Bindings are held per device in arrays
 * indexed by indexOf(action name).
 */
#include "controls/input_bindings.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/save/memory_save_store.h"

namespace cs {
namespace {

using Device = InputBindings::Device;

TEST(InputBindings, AnUntouchedSaveDrivesOnTheShippedKeys) {
  MemorySaveStore save;
  const InputBindings b = InputBindings::load(save);
  EXPECT_EQ(b.keys[size_t(InputBindings::indexOf("Gas"))], "Up");
  EXPECT_EQ(b.pads[size_t(InputBindings::indexOf("Gas"))], "RightTrigger");
  EXPECT_TRUE(b.conflicts(Device::Keyboard).empty());
  EXPECT_TRUE(b.conflicts(Device::Gamepad).empty());
  EXPECT_FLOAT_EQ(b.gamepadDeadZone, 0.2f);
}

// Bad names and bad numbers are repaired differently: an unknown control goes back to its default,
// while a number is moved to the nearest limit, 7 to the largest dead zone and -3 to the smallest
// sensitivity.
TEST(InputBindings, DamagedOrOutOfRangeSavedValuesFallBack) {
  MemorySaveStore save;
  save.setString("InputKeyGas", "NoSuchKey");
  save.setString("InputPadBrake", "Trigger9");
  save.setString("InputKeyNitro", "");  // freed on purpose: stays free
  save.setFloat("InputGamepadDeadZone", 7.0f);
  save.setFloat("InputTiltSensitivity", -3.0f);
  const InputBindings b = InputBindings::load(save);
  EXPECT_EQ(b.keys[size_t(InputBindings::indexOf("Gas"))], "Up");
  EXPECT_EQ(b.pads[size_t(InputBindings::indexOf("Brake"))], "LeftTrigger");
  EXPECT_EQ(b.keys[size_t(InputBindings::indexOf("Nitro"))], "");
  EXPECT_FLOAT_EQ(b.gamepadDeadZone, InputBindings::kMaxDeadZone);
  EXPECT_FLOAT_EQ(b.tiltSensitivity, InputBindings::kMinSensitivity);
}

TEST(InputBindings, OneKeyUnderTwoSpellingsIsOneConflict) {
  InputBindings b = InputBindings::defaults();
  // bind accepts a key that is already taken; only conflicts reports the clash, listing both
  // slots.
  ASSERT_TRUE(b.bind(Device::Keyboard, InputBindings::indexOf("Handbrake"), "Left Shift"));
  const auto clash = b.conflicts(Device::Keyboard);
  ASSERT_EQ(clash.size(), 2u) << "Nitro's LeftShift and Handbrake's Left Shift are one key";
  EXPECT_FALSE(b.bind(Device::Keyboard, 0, "Banana"));
  // Names are checked against the device: Z is a keyboard key and no pad control.
  EXPECT_FALSE(b.bind(Device::Gamepad, 0, "Z"));
}

TEST(InputBindings, AppliedBindingsDriveTheActionMap) {
  InputBindings b = InputBindings::defaults();
  b.bind(Device::Keyboard, InputBindings::indexOf("Gas"), "G");
  b.gamepadSensitivity = 2.0f;
  Input input;
  b.apply(input);
  input.injectKey("G", true);
  input.injectAxis("LeftX", 0.5f);
  input.newFrame(0.016f);
  EXPECT_FLOAT_EQ(input.action("Gas"), 1.0f);
  // With a 0.2 dead zone half a stick is only (0.5 - 0.2) / 0.8 = 0.375, so passing 0.6 needs the
  // sensitivity.
  EXPECT_GT(input.action("Steer"), 0.6f) << "half a stick steers past half at sensitivity 2";
  input.injectKey("G", false);
  input.injectKey("Up", true);
  input.newFrame(0.016f);
  EXPECT_FLOAT_EQ(input.action("Gas"), 0.0f) << "the old key no longer drives";
}

}  // namespace
}  // namespace cs
