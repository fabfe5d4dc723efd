/*
 * Builds a modal notice from stock widgets: a canvas, a scrim, a window with two labels and a
 * button. Nothing is kept here; the objects belong to the engine, and the button's handler ends
 * the notice by destroying the root.
 */
#include "platform/ui/notice_panel.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_builder.h"

namespace cs {
namespace {

// Above every scene's own canvases.
constexpr int kNoticeSortOrder = 1000;
constexpr float kWindowWidth = 720.0f;
constexpr float kWindowHeight = 300.0f;

}  // namespace

GameObject& NoticePanel::show(Engine& engine, const std::string& title, const std::string& text) {
  UiBuilder b(engine);
  GameObject& root = b.canvas(kObjectName, kNoticeSortOrder).gameObject();
  // A start scene may hand over to the next one at once: the notice waits for its OK.
  engine.dontDestroyOnLoad(root);
  b.scrim(root, "Scrim");
  GameObject& window =
      b.panel(root, "Window",
              UiLayout::centeredAt(UiAnchor::Center, {0.0f, 0.0f}, {kWindowWidth, kWindowHeight}))
          .gameObject();
  b.label(window, "Title", UiLayout::at(UiAnchor::Top, {0.0f, -24.0f}, {kWindowWidth - 60, 40}),
          title, 28.0f, FontWeight::Bold);
  Label& body =
      b.label(window, "Text", UiLayout::at(UiAnchor::Top, {0.0f, -76.0f}, {kWindowWidth - 70, 140}),
              text, 19.0f, FontWeight::Regular, Label::HAlign::Left);
  // Long messages first wrap at the label's width, then shrink towards the style's minimum size if
  // they are still taller than 140. Top alignment makes short ones start right under the title.
  body.style().wrap = true;
  body.style().shrinkToFit = true;
  body.style().vAlign = Label::VAlign::Top;
  Button& ok =
      b.button(window, "OkButton", UiLayout::at(UiAnchor::Bottom, {0.0f, 24.0f}, {180, 54}), "OK");
  // The handler holds a `Ref`, not a plain pointer, so a click does nothing if the root is already
  // gone. `engine` is captured by reference and must outlive the button.
  Ref<GameObject> handle(&root);
  ok.onClick = [&engine, handle](const UiPointerEvent&) {
    if (GameObject* open = handle.get()) engine.destroy(*open);
  };
  return root;
}

}  // namespace cs
