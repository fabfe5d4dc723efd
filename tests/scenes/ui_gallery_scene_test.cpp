/*
 * Drives whole scene sessions with text scripts and judges them by return code, printed output and
 * error text. The code is 0 when the steps pass, 1 when a step fails while running, and 2 when the
 * script is refused before it starts. The input test also looks behind the script, reading the
 * resulting action values from the engine's input service.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "scene_session.h"

namespace cs {
namespace {

TEST(UiGalleryScene, ButtonsCountClicksAndLockedOnesDoNot) {
  SceneSession s;
  ASSERT_TRUE(s.started()) << s.startError();
  EXPECT_EQ(s.run("scene UiGallery\n"
                  "expect-label ClickCount \"Clicks: 0\"\n"
                  "click DriveButton\n"
                  "click GarageButton\n"
                  "expect-label ClickCount \"Clicks: 2\"\n"
                  "click LockedButton\n"
                  "expect-label ClickCount \"Clicks: 2\"\n"
                  "print-label ClickCount\n"),
            0)
      << s.err();
  // Exact equality also shows that the clicks and the passing expect-label steps print nothing to
  // the output.
  EXPECT_EQ(s.out(), "ClickCount = \"Clicks: 2\"\n");
}

TEST(UiGalleryScene, MissingWidgetsAndLabelsFailWithTheirPath) {
  const std::pair<const char*, const char*> cases[] = {
      {"scene UiGallery\nclick NoSuchButton\n",
       "script line 2: no active object at 'NoSuchButton'"},
      {"scene UiGallery\nexpect-label ClickCount \"Clicks: 9\"\n",
       "expected ClickCount to show \"Clicks: 9\", it shows \"Clicks: 0\""},
      {"scene UiGallery\nprint-label DriveButton\n", "no label at 'DriveButton'"},
  };
  for (const auto& [script, message] : cases) {
    SCOPED_TRACE(script);
    // A new session for each case keeps one case's error text from satisfying the next case's
    // search.
    SceneSession s;
    EXPECT_EQ(s.run(script), 1);
    EXPECT_NE(s.err().find(message), std::string::npos) << s.err();
  }
}

TEST(ScriptedInput, CarInputsReachTheDrivingActionsThroughTheBindings) {
  SceneSession s;
  ASSERT_EQ(s.run("scene Empty\ninput gas 0.5\ninput steer -0.25\ninput handbrake 1\nframes 1\n"),
            0)
      << s.err();
  Input* input = s.engine().service<Input>();
  ASSERT_NE(input, nullptr);
  EXPECT_NEAR(input->action("Gas"), 0.5f, 1e-4f);
  EXPECT_NEAR(input->action("Steer"), -0.25f, 1e-4f);
  EXPECT_GT(input->action("Handbrake"), 0.5f);
  // This second script continues on the same engine, so the input pointer is still valid and gas
  // starts from the 0.5 set above.
  ASSERT_EQ(s.run("hold gas 1 0.5\nframes 1\n"), 0) << s.err();
  EXPECT_EQ(input->action("Gas"), 0.0f) << "hold sets the input back to 0 when it ends";
  // A value out of range is refused before the script runs.
  EXPECT_EQ(s.run("input steer 2\n"), 2);
  EXPECT_NE(s.err().find("line 1: input needs a number of steer from -1 to 1, not '2'"),
            std::string::npos)
      << s.err();
}

}  // namespace
}  // namespace cs
