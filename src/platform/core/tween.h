#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;

enum class Ease { Linear, QuadIn, QuadOut, QuadInOut, CubicIn, CubicOut, CubicInOut };
enum class TweenLoop {
  None,      ///< runs once and ends at the target
  PingPong,  ///< runs to the target and back, forever (until stopped)
};

/// Eased progress for t in [0, 1] (clamped).
float applyEase(Ease ease, float t);

/// How a tween runs. Defaults: one second, linear, once, in game time.
struct TweenDesc {
  float duration = 1.0f;  ///< seconds for one pass
  float delay = 0.0f;     ///< seconds before the first pass
  Ease ease = Ease::Linear;
  TweenLoop loop = TweenLoop::None;
  bool realtime = false;             ///< true: runs in real time, also while the game is paused
  bool local = true;                 ///< move/rotate in the parent's space (else in world space)
  std::function<void()> onComplete;  ///< called once when a non-looping tween ends
};

/// Identifies a running tween; 0 is none.
using TweenId = uint64_t;

/// Moves, rotates and scales objects (or any float) towards a target over time. Tweens advance
/// after routines in each frame; a tween whose object was destroyed ends silently.
class TweenSystem {
 public:
  TweenId moveTo(GameObject& object, const Vec3& target, const TweenDesc& desc = {});
  /// Target given as Euler degrees; interpolated along the shortest arc.
  TweenId rotateTo(GameObject& object, const Vec3& targetEulerDegrees, const TweenDesc& desc = {});
  TweenId scaleTo(GameObject& object, const Vec3& target, const TweenDesc& desc = {});
  /// A free value from `from` to `to`, handed to `apply` every frame; stops with `owner`.
  TweenId value(float from, float to, const TweenDesc& desc, std::function<void(float)> apply,
                Ref<Object> owner = {});

  void stop(TweenId id);
  /// Stops every tween of `object` (not of its children).
  void stopAll(const GameObject& object);
  bool running(TweenId id) const;
  std::size_t count() const { return m_tweens.size(); }

  /// Advances every tween: game-time tweens by `gameDelta`, real-time ones by `realDelta`.
  void advance(float gameDelta, float realDelta);
  void clear() { m_tweens.clear(); }

 private:
  enum class Kind { Move, Rotate, Scale, Value };
  struct Tween {
    TweenId id;
    Kind kind;
    TweenDesc desc;
    Ref<Object> owner;
    GameObject* object = nullptr;  ///< valid while `owner` is alive
    Vec3 fromV{0.0f}, toV{0.0f};
    Quat fromQ{1, 0, 0, 0}, toQ{1, 0, 0, 0};
    float fromF = 0, toF = 0;
    std::function<void(float)> apply;
    float elapsed = 0.0f;
    bool begun = false;
    bool done = false;
    bool ownerless = false;  ///< a value tween with no owner runs until it ends
  };
  static Tween transformTween(Kind kind, GameObject& object, const TweenDesc& desc);
  TweenId add(Tween tween);
  void begin(Tween& t);
  void applyAt(Tween& t, float eased);

  std::vector<Tween> m_tweens;
  TweenId m_nextId = 1;
};

}  // namespace cs
