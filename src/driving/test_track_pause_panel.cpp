/*
 * Builds a pause panel and ties its visibility to the game clock. The component sits on the canvas
 * root, while opening and closing switch only the content object beneath it, so the component's
 * own object stays active. Whether the panel is open is read from that object's active flag, not
 * kept separately. All three buttons end up in Resume, which hides the content and sets the time
 * scale back to 1.
 */
#include "driving/test_track_pause_panel.h"

#include "driving/test_track.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_canvas.h"

namespace cs {

namespace {
// Above the driving controls' canvas, so the panel takes every touch while open.
constexpr int kSortOrder = 20;
}  // namespace

TestTrackPausePanel& TestTrackPausePanel::build(Engine& engine, TestTrack& track) {
  UiBuilder ui(engine);
  GameObject& root = ui.canvas("PausePanel", kSortOrder).gameObject();
  auto& pause = root.addComponent<TestTrackPausePanel>();
  pause.track = &track;
  GameObject& content = engine.createObject("Content", &root);
  pause.panel = &content;
  ui.scrim(content, "Scrim");
  GameObject& window =
      ui.panel(content, "Window", UiLayout::centeredAt(UiAnchor::Center, {0, 0}, {360, 340}))
          .gameObject();
  ui.label(window, "Title", UiLayout::centeredAt(UiAnchor::Top, {0, -40}, {300, 40}), "PAUSED",
           30.0f, FontWeight::Bold);
  const struct {
    const char* name;
    const char* caption;
    float y;
    void (TestTrackPausePanel::*action)();
    UiBuilder::ButtonKind kind;
  } buttons[] = {
      {"ResumeButton", "RESUME", 30.0f, &TestTrackPausePanel::Resume,
       UiBuilder::ButtonKind::Primary},
      {"ResetButton", "RESET", -40.0f, &TestTrackPausePanel::ResetCar,
       UiBuilder::ButtonKind::Quiet},
      {"QuitButton", "QUIT", -110.0f, &TestTrackPausePanel::Quit, UiBuilder::ButtonKind::Quiet},
  };
  for (const auto& b : buttons) {
    Button& button =
        ui.button(window, b.name, UiLayout::centeredAt(UiAnchor::Center, {0, b.y}, {240, 54}),
                  b.caption, b.kind);
    // Copied out because b refers to a local table that is gone by the time a click arrives.
    const auto action = b.action;
    button.onClick = [&pause, action](const UiPointerEvent&) { (pause.*action)(); };
  }
  // Hidden directly, not through Resume, so building the panel leaves the time scale alone.
  content.setActive(false);
  return pause;
}

// A panel that is missing counts as closed.
bool TestTrackPausePanel::isOpen() const {
  const GameObject* p = panel.get();
  return p && p->activeSelf();
}

void TestTrackPausePanel::Toggle() {
  if (isOpen()) {
    Resume();
    return;
  }
  if (GameObject* p = panel.get()) p->setActive(true);
  engine().time().setTimeScale(0.0f);
}

void TestTrackPausePanel::Resume() {
  if (GameObject* p = panel.get()) p->setActive(false);
  engine().time().setTimeScale(1.0f);
}

void TestTrackPausePanel::ResetCar() {
  if (TestTrack* t = track.get()) t->ResetCar();
  Resume();
}

// Resumes first, so the time scale is not left at 0 when the engine is told to quit.
void TestTrackPausePanel::Quit() {
  Resume();
  engine().quit();
}

}  // namespace cs
