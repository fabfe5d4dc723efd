#pragma once

#include <functional>

#include "platform/core/object.h"
#include "platform/ui/widget.h"

namespace cs {

class GameObject;

/// A window onto a larger `content` child that the player drags horizontally and/or vertically.
/// A release flings the content on (momentum) and content dragged past its ends stretches and
/// springs back (elasticity). With `centerOnRelease` the view behaves as a chooser: on release it
/// glides the child nearest the middle (where the fling would stop) to the centre and reports it
/// through `onCentered`; `centerOn` does the same on request (arrows, a saved choice). The
/// children of the content are clipped to the view's rectangle. Motion runs in real time, so it
/// works while the game is paused.
class ScrollView : public Widget {
 public:
  /// The default of `momentumAmount`: a release keeps its full speed.
  static constexpr float kDefaultMomentumAmount = 35.0f;

  ScrollView() { setRaycastTarget(true); }

  /// The moving child (its local position is the scroll offset, design pixels).
  GameObject* content() const { return m_content.get(); }
  void setContent(GameObject& content) { m_content = &content; }
  bool horizontal() const { return m_horizontal; }
  void setHorizontal(bool on) { m_horizontal = on; }
  bool vertical() const { return m_vertical; }
  void setVertical(bool on) { m_vertical = on; }

  /// How much of the release speed carries on: `kDefaultMomentumAmount` keeps all of it, 0 none,
  /// values in between a proportional share (6 gives a short, soft glide).
  float momentumAmount() const { return m_momentumAmount; }
  void setMomentumAmount(float amount) { m_momentumAmount = amount < 0.0f ? 0.0f : amount; }
  /// Current glide speed, design pixels per second.
  Vec2 momentum() const { return m_velocity; }
  void setMomentum(Vec2 velocity) { m_velocity = velocity; }
  /// Fraction of the glide speed left after one second (0..1).
  float decelerationRate() const { return m_deceleration; }
  void setDecelerationRate(float rate) { m_deceleration = rate; }
  /// Seconds, roughly, for over-dragged content to spring back.
  float elasticity() const { return m_elasticity; }
  void setElasticity(float seconds) { m_elasticity = seconds; }

  bool centerOnRelease() const { return m_centerOnRelease; }
  void setCenterOnRelease(bool on) { m_centerOnRelease = on; }
  /// Glides (or, `immediate`, jumps) so that `child` of the content sits in the middle. Takes
  /// effect at the next update once the view has been laid out, so a freshly built view may be
  /// centred at once.
  void centerOn(GameObject& child, bool immediate = false);
  /// The child being or last centred on; null after the player drags it away.
  GameObject* centeredChild() const { return m_centerTarget.get(); }
  /// Called once when a centring glide arrives, with the centred child.
  std::function<void(GameObject&)> onCentered;

  bool dragging() const { return m_dragging; }
  /// Offset of a content child's centre from the middle of the view, design pixels of the view.
  Vec2 offsetFromCenter(const GameObject& child) const;

  void update() override;

 protected:
  bool handlesDrag() const override { return true; }
  bool clipsChildren() const override { return true; }
  void dragPrepared(const UiPointerEvent& e) override;
  void dragStarted(const UiPointerEvent& e) override;
  void dragged(const UiPointerEvent& e) override;
  void dragEnded(const UiPointerEvent& e) override;

 private:
  Vec2 offset() const;
  void setOffset(Vec2 offset);
  /// Centre of a content child in the content's own space (from the last layout), or false.
  bool childCenter(const GameObject& child, Vec2& center) const;
  /// The scroll offset that puts `child` in the middle.
  bool offsetFor(const GameObject& child, Vec2& offset) const;
  /// Offsets within which the content sits without stretching.
  void offsetRange(Vec2& lo, Vec2& hi) const;
  /// Mask of the axes that scroll (1 or 0 per axis).
  Vec2 axes() const { return {m_horizontal ? 1.0f : 0.0f, m_vertical ? 1.0f : 0.0f}; }
  GameObject* nearestChild(Vec2 atOffset) const;

  Ref<GameObject> m_content;
  bool m_horizontal = true;
  bool m_vertical = false;
  float m_momentumAmount = kDefaultMomentumAmount;
  float m_deceleration = 0.135f;
  float m_elasticity = 0.12f;
  bool m_centerOnRelease = false;

  Vec2 m_velocity{0.0f};
  Vec2 m_frameDrag{0.0f};  ///< drag movement since the last update, for the release speed
  bool m_dragging = false;
  Ref<GameObject> m_centerTarget;
  bool m_centering = false;
  bool m_centerImmediate = false;
};

}  // namespace cs
