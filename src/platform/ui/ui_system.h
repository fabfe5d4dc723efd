#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/font_library.h"
#include "platform/ui/glyph_atlas.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_pointer_event.h"
#include "platform/ui/ui_theme.h"
#include "platform/ui/widget.h"

namespace cs {

class UiCanvas;

/// Runs the UI of one engine: lays out every canvas (root objects with a `UiCanvas`), routes
/// pointer events to widgets, keeps keyboard and gamepad focus, and fills the frame's
/// `UiDrawList` for the renderer. Works the same with no window: the draw list is only data.
///
/// Wiring: add it as an engine subsystem before the renderer (its `endFrame` builds the draw list
/// that the renderer's `endFrame` draws), register it as the engine's `UiSystem` service, and
/// forward pointers as they arrive (`pointerDown`/`pointerMove`/`pointerUp`, each finger its own
/// id). Events are handled at once, against a fresh layout.
class UiSystem : public EngineSubsystem {
 public:
  /// A pointer that moves this far (window pixels) starts a drag; a drag that belongs to another
  /// widget than the pressed one (a scroll view under a button) then cancels the press.
  static constexpr float kDragThresholdPixels = 10.0f;

  /// `fontFolder`: where to look for the fonts when the system has none (assets/fonts); empty
  /// for the engine's asset root + "/fonts".
  explicit UiSystem(Engine& engine, std::filesystem::path fontFolder = {});
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  Engine& engine() const { return m_engine; }
  /// The window's size in pixels (1280x720 until told otherwise).
  void setWindowSize(int width, int height);
  Vec2 windowSize() const { return m_windowSize; }
  const UiTheme& theme() const { return m_theme; }
  void setTheme(const UiTheme& theme) { m_theme = theme; }
  const FontLibrary& fonts() const { return *m_fonts; }
  GlyphAtlas& atlas() { return m_atlas; }

  void endFrame(Engine&) override;
  void beforeSceneUnload(Engine&) override;

  /// Places every widget for the current window (done before each pointer event and draw).
  void updateLayout();
  /// Lays out and fills the draw list (what `endFrame` does).
  void buildDrawList();
  const UiDrawList& drawList() const { return m_drawList; }
  UiDrawList& drawList() { return m_drawList; }

  // Pointers, in window pixels (origin top left, y down). Each id is independent.
  void pointerDown(int id, Vec2 position);
  void pointerMove(int id, Vec2 position);
  void pointerUp(int id, Vec2 position);
  /// The pointer is gone without a release (focus lost): releases without a click.
  void pointerCancel(int id);
  bool pointerHeld(int id) const { return m_pointers.count(id) > 0; }
  /// Where the pointer was last seen; (0, 0) before its first event.
  Vec2 lastPointerPosition(int id = 0) const;
  /// The top-most shown raycast target at a window point (after a fresh layout), or null.
  Widget* widgetAt(Vec2 position);

  // UI world units: the window's centre is the origin, y points up and the window's height spans
  // 2 units whatever its pixel size, so drag sensitivities and carousel positions written in
  // them behave the same on every screen.
  Vec2 windowToWorld(Vec2 windowPosition) const;
  Vec2 worldToWindow(Vec2 worldPosition) const;
  /// `lastPointerPosition` in UI world units.
  Vec2 lastPointerWorldPosition(int id = 0) const { return windowToWorld(lastPointerPosition(id)); }

  // Keyboard and gamepad navigation among the interactable buttons and sliders on screen.
  /// Moves focus to the nearest such widget in `direction` (a focused slider takes steps along
  /// its own axis instead). With nothing focused it focuses the top-left one.
  void moveFocus(UiDirection direction);
  /// Clicks the focused widget; false when nothing is focused.
  bool submit();
  Widget* focused() const { return m_focus.get(); }
  void setFocus(Widget* widget) { m_focus = widget; }

 private:
  struct Frame {
    UiAffine toWindow;
    UiRect rect;
    float alpha = 1.0f;
    float canvasScale = 1.0f;
    bool clipped = false;
    UiRect clip;
  };
  struct Pointer {
    Ref<Widget> press;
    Ref<Widget> drag;
    Vec2 pressPosition{0.0f};
    Vec2 lastPosition{0.0f};
    bool dragging = false;
  };

  std::vector<UiCanvas*> canvases() const;
  void layoutNode(GameObject& object, const Frame& parent);
  Widget* hit(Vec2 position) const;
  /// From `from` up the parents, the first shown widget that handles presses (or drags).
  static Widget* pressHandler(Widget* from);
  static Widget* dragHandler(Widget* from);
  UiPointerEvent event(int id, const Pointer& p, Vec2 position, Vec2 delta) const;
  bool focusCandidate(Widget* w) const;

  Engine& m_engine;
  Vec2 m_windowSize{1280.0f, 720.0f};
  UiTheme m_theme;
  std::unique_ptr<FontLibrary> m_fonts;
  GlyphAtlas m_atlas;
  UiDrawList m_drawList;
  std::vector<Ref<Widget>> m_order;  ///< shown widgets of the last layout, in draw order
  std::map<int, Pointer> m_pointers;
  std::map<int, Vec2> m_lastPositions;
  Ref<Widget> m_focus;
};

}  // namespace cs
