#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/ui_affine.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_pointer_event.h"
#include "platform/ui/ui_rect.h"

namespace cs {

class UiDrawContext;

/// A node of the UI: the one UI component of its game object, so that the object tree is the
/// widget tree ("Canvas/GaragePanel/BuyButton"). A plain `Widget` is a group or pivot that draws
/// nothing; the kinds that draw derive from it.
///
/// Placement follows `UiLayout` (anchors, pivot and size on the widget; position, scale and the
/// rotation about z on the object's transform, in design pixels, y up). Alpha multiplies down
/// the tree. A widget is shown while its object is active in the hierarchy, this component is
/// enabled and its effective alpha is above 0; only shown widgets draw and take pointer events.
///
/// Events: a press goes to the top-most shown `raycastTarget` under the pointer and then up the
/// parents to the first widget that handles presses (it has a press, release or click handler,
/// or is a button or slider); drags go likewise to the first that handles drags. A widget that is
/// not interactable still takes the press (nothing behind it is pressed) but ignores it.
class Widget : public Component {
 public:
  Widget() = default;

  UiLayout layout() const;
  void setLayout(const UiLayout& layout);
  Vec2 anchorMin() const { return m_anchorMin; }
  Vec2 anchorMax() const { return m_anchorMax; }
  void setAnchors(Vec2 min, Vec2 max) {
    m_anchorMin = min;
    m_anchorMax = max;
  }
  Vec2 pivot() const { return m_pivot; }
  void setPivot(Vec2 pivot) { m_pivot = pivot; }
  /// Design pixels; along a stretched axis, added to the anchored span.
  Vec2 size() const { return m_size; }
  void setSize(Vec2 size) { m_size = size; }
  /// The object's local position (x, y), design pixels from the anchor point.
  Vec2 position() const;
  void setPosition(Vec2 position);

  /// This widget's own opacity, 0..1; the subtree shows at the product of the alphas above it.
  float alpha() const { return m_alpha; }
  void setAlpha(float alpha);
  /// Tint (fill colour of shapes, text colour, multiplier of images).
  const Color& color() const { return m_color; }
  void setColor(const Color& color) { m_color = color; }
  /// Whether the pointer can hit this widget at all (labels and groups are see-through).
  bool raycastTarget() const { return m_raycastTarget; }
  void setRaycastTarget(bool target) { m_raycastTarget = target; }
  /// False: ignores presses, clicks and drags, and (for buttons) shows its disabled look.
  bool interactable() const { return m_interactable; }
  void setInteractable(bool interactable) { m_interactable = interactable; }

  /// Handlers; any of them makes the widget handle presses (`onDrag` handles drags).
  std::function<void(const UiPointerEvent&)> onPress;
  std::function<void(const UiPointerEvent&)> onRelease;
  std::function<void(const UiPointerEvent&)> onDrag;
  std::function<void(const UiPointerEvent&)> onClick;

  // Results of the most recent layout pass (each frame and before each pointer event).
  /// Own rectangle in its own space (the pivot at the origin), design pixels.
  const UiRect& rect() const { return m_rect; }
  const UiAffine& toWindow() const { return m_toWindow; }
  /// Bounding box of the widget on the window, pixels.
  UiRect windowRect() const;
  Vec2 windowCenter() const { return m_toWindow.apply(m_rect.center()); }
  /// A window point in this widget's space (design pixels, pivot at the origin, y up).
  Vec2 windowToLocal(Vec2 windowPoint) const { return m_toWindow.inverse().apply(windowPoint); }
  float effectiveAlpha() const { return m_effectiveAlpha; }
  /// Shown and laid out in the last pass.
  bool visible() const { return m_visible; }
  /// Window pixels per design pixel of the canvas this widget is on.
  float canvasScale() const { return m_canvasScale; }
  /// Where the pivot sits in the parent's space before the position is added.
  Vec2 layoutOrigin() const { return m_layoutOrigin; }
  /// True once a layout pass has placed the widget.
  bool laidOut() const { return m_laidOut; }
  /// The window rectangle this widget is clipped to (by a scroll view above it), or null.
  const UiRect* clip() const { return m_clipped ? &m_clipRect : nullptr; }

 protected:
  friend class UiSystem;

  /// Appends this widget's look to the frame's draw list (children draw after, on top).
  virtual void draw(UiDrawContext&) {}
  /// Whether a point of the widget's space is on it (default: inside its rectangle).
  virtual bool hitTest(Vec2 localPoint) const { return m_rect.contains(localPoint); }
  virtual bool handlesPress() const { return onPress || onRelease || onClick; }
  virtual bool handlesDrag() const { return static_cast<bool>(onDrag); }
  /// Takes part in keyboard and gamepad focus.
  virtual bool focusable() const { return false; }
  /// A navigation step while focused; true when the widget used it (a slider moves its value).
  virtual bool navigate(UiDirection) { return false; }
  /// Children are clipped to this widget's rectangle (scroll views).
  virtual bool clipsChildren() const { return false; }
  /// Extra factor on the alpha of the children (a disabled button dims its label).
  virtual float childAlphaFactor() const { return 1.0f; }

  // Built-in reactions, run before the handlers.
  virtual void pressed(const UiPointerEvent&) {}
  /// `cancelled`: the press was taken over by a drag or the pointer was lost; no click follows.
  virtual void released(const UiPointerEvent&, bool /*cancelled*/) {}
  virtual void clicked(const UiPointerEvent&) {}
  /// The pointer went down on this drag handler (before any movement).
  virtual void dragPrepared(const UiPointerEvent&) {}
  virtual void dragStarted(const UiPointerEvent&) {}
  virtual void dragged(const UiPointerEvent&) {}
  virtual void dragEnded(const UiPointerEvent&) {}

  /// True while a pointer holds this widget pressed.
  bool held() const { return m_pressCount > 0; }

 private:
  void firePress(const UiPointerEvent& e);
  void fireRelease(const UiPointerEvent& e, bool cancelled);
  void fireClick(const UiPointerEvent& e);
  void fireDragPrepare(const UiPointerEvent& e);
  void fireDragStart(const UiPointerEvent& e);
  void fireDrag(const UiPointerEvent& e);
  void fireDragEnd(const UiPointerEvent& e);

  Vec2 m_anchorMin{0.5f, 0.5f};
  Vec2 m_anchorMax{0.5f, 0.5f};
  Vec2 m_pivot{0.5f, 0.5f};
  Vec2 m_size{100.0f, 100.0f};
  float m_alpha = 1.0f;
  Color m_color = Color::white();
  bool m_raycastTarget = false;
  bool m_interactable = true;
  int m_pressCount = 0;

  UiRect m_rect;
  UiAffine m_toWindow;
  Vec2 m_layoutOrigin{0.0f};
  float m_effectiveAlpha = 1.0f;
  float m_canvasScale = 1.0f;
  UiRect m_clipRect;
  bool m_clipped = false;
  bool m_visible = false;
  bool m_laidOut = false;
};

}  // namespace cs
