/*
 * Builds an action map from nothing, hands it to Input and reads actions by name. Bindings to
 * unknown keys or buttons are refused with false and leave the good ones working; injected input
 * shows in the actions after newFrame.
 */
#include "platform/input/action_map.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"

namespace cs {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(ActionMap, CustomBindingsAndUnknownNames) {
  InputDesc desc;
  desc.actions = ActionMap{};
  EXPECT_TRUE(desc.actions.bindKey("Horn", "H"));
  EXPECT_FALSE(desc.actions.bindKey("Horn", "NoSuchKey"));
  EXPECT_FALSE(desc.actions.bindButton("Horn", "Select"));
  EXPECT_TRUE(desc.actions.bindAxis("Look", "RightX", -1.0f));
  desc.actions.define("Look", ActionMap::Kind::Axis);
  Input input(std::move(desc));
  input.injectKey("H", true);
  input.injectAxis(GamepadAxis::RightX, 1.0f);
  input.newFrame(kFrame);
  EXPECT_EQ(input.action("Horn"), 1.0f);
  EXPECT_EQ(input.action("Look"), -1.0f);  // inverted
  EXPECT_EQ(input.action("Gas"), 0.0f);    // not bound in this map
  EXPECT_FALSE(input.actionPressed("Nothing"));
  // H is still held, as no release was injected, so the 0 that follows comes from the missing
  // binding.
  input.actions().clearBindings("Horn");
  input.newFrame(kFrame);
  EXPECT_EQ(input.action("Horn"), 0.0f);
}

}  // namespace
}  // namespace cs
