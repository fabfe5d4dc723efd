/*
 * Each call of `advance` ages the tweens held in one vector, turns elapsed time into a phase,
 * eases it and writes the blended value to a transform or a callback. The makers only append a
 * record with its target; `begin` reads the start pose once the delay has passed. Callbacks may
 * append to the vector while it is being walked, so references into it are short-lived. Completion
 * callbacks run last, after finished tweens have been erased.
 */
#include "platform/core/tween.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace cs {

float applyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::QuadIn:
      return t * t;
    case Ease::QuadOut:
      return t * (2.0f - t);
    case Ease::QuadInOut:
      // Both halves meet at t = 0.5: 2 * 0.25 = 0.5 on the left and 1 - 2 * 0.25 = 0.5 on the
      // right, so there is no jump.
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::CubicIn:
      return t * t * t;
    case Ease::CubicOut: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::CubicInOut: {
      if (t < 0.5f) return 4.0f * t * t * t;
      const float u = 1.0f - t;
      return 1.0f - 4.0f * u * u * u;
    }
  }
  return t;
}

TweenId TweenSystem::add(Tween tween) {
  tween.id = m_nextId++;
  const TweenId id = tween.id;
  m_tweens.push_back(std::move(tween));
  return id;
}

TweenSystem::Tween TweenSystem::transformTween(Kind kind, GameObject& object,
                                               const TweenDesc& desc) {
  Tween t{};
  t.kind = kind;
  t.desc = desc;
  t.owner = Ref<Object>(&object);
  t.object = &object;
  return t;
}

TweenId TweenSystem::moveTo(GameObject& object, const Vec3& target, const TweenDesc& desc) {
  Tween t = transformTween(Kind::Move, object, desc);
  t.toV = target;
  return add(std::move(t));
}

// The Euler target becomes a quaternion at once, so whole turns are lost: from 0 to 270 degrees
// about one axis runs 90 degrees backwards.
TweenId TweenSystem::rotateTo(GameObject& object, const Vec3& targetEulerDegrees,
                              const TweenDesc& desc) {
  Tween t = transformTween(Kind::Rotate, object, desc);
  t.toQ = quatFromEulerDegrees(targetEulerDegrees);
  return add(std::move(t));
}

TweenId TweenSystem::scaleTo(GameObject& object, const Vec3& target, const TweenDesc& desc) {
  Tween t = transformTween(Kind::Scale, object, desc);
  t.toV = target;
  return add(std::move(t));
}

TweenId TweenSystem::value(float from, float to, const TweenDesc& desc,
                           std::function<void(float)> apply, Ref<Object> owner) {
  Tween t{};
  t.kind = Kind::Value;
  t.desc = desc;
  t.owner = owner;
  t.fromF = from;
  t.toF = to;
  t.apply = std::move(apply);
  // Recorded now because later an empty `owner` could equally mean that the owner was destroyed,
  // which must end the tween.
  t.ownerless = !owner;
  return add(std::move(t));
}

void TweenSystem::stop(TweenId id) {
  m_tweens.erase(
      std::remove_if(m_tweens.begin(), m_tweens.end(), [id](const Tween& t) { return t.id == id; }),
      m_tweens.end());
}

void TweenSystem::stopAll(const GameObject& object) {
  m_tweens.erase(std::remove_if(m_tweens.begin(), m_tweens.end(),
                                [&](const Tween& t) { return t.object == &object; }),
                 m_tweens.end());
}

bool TweenSystem::running(TweenId id) const {
  return std::any_of(m_tweens.begin(), m_tweens.end(), [id](const Tween& t) { return t.id == id; });
}

void TweenSystem::begin(Tween& t) {
  // The start value is taken when the tween begins (after its delay), not when it was made.
  t.begun = true;
  // Value tweens have no object, and their start is already in `fromF`.
  if (!t.object) return;
  Transform& tr = t.object->transform();
  switch (t.kind) {
    case Kind::Move:
      t.fromV = t.desc.local ? tr.localPosition() : tr.position();
      break;
    case Kind::Rotate:
      t.fromQ = t.desc.local ? tr.localRotation() : tr.rotation();
      break;
    case Kind::Scale:
      // Scale is read and written locally whatever `desc.local` says.
      t.fromV = tr.localScale();
      break;
    case Kind::Value:
      break;
  }
}

void TweenSystem::applyAt(Tween& t, float eased) {
  if (t.kind == Kind::Value) {
    // A copy: the callback may add tweens and move the one it lives in.
    if (auto fn = t.apply) fn(t.fromF + (t.toF - t.fromF) * eased);
    // The callback may have made the vector reallocate, so `t` must not be touched after it
    // returns.
    return;
  }
  Transform& tr = t.object->transform();
  switch (t.kind) {
    case Kind::Move: {
      const Vec3 p = t.fromV + (t.toV - t.fromV) * eased;
      if (t.desc.local) {
        tr.setLocalPosition(p);
      } else {
        tr.setPosition(p);
      }
      break;
    }
    case Kind::Rotate: {
      const Quat q = glm::slerp(t.fromQ, t.toQ, eased);
      if (t.desc.local) {
        tr.setLocalRotation(q);
      } else {
        tr.setRotation(q);
      }
      break;
    }
    case Kind::Scale:
      tr.setLocalScale(t.fromV + (t.toV - t.fromV) * eased);
      break;
    case Kind::Value:
      break;
  }
}

void TweenSystem::advance(float gameDelta, float realDelta) {
  std::vector<std::function<void()>> completed;
  // By index, over the tweens that exist now: an apply callback may add tweens.
  const std::size_t n = m_tweens.size();
  for (std::size_t i = 0; i < n; ++i) {
    Tween& t = m_tweens[i];
    // Checked before `object` is used, since that raw pointer is only good while the owner lives.
    // A tween ended here skips `onComplete`.
    if (!t.ownerless && !t.owner) {
      t.done = true;
      continue;
    }
    t.elapsed += t.desc.realtime ? realDelta : gameDelta;
    if (t.elapsed < t.desc.delay) continue;
    if (!t.begun) begin(t);
    // The floor keeps a zero duration from dividing by zero; such a tween reaches its target on
    // the first step with time past the delay.
    const float duration = std::max(t.desc.duration, 1e-6f);
    const float run = t.elapsed - t.desc.delay;
    float phase;
    if (t.desc.loop == TweenLoop::PingPong) {
      // One cycle is two passes. With duration 2 and run 3, `cycle` is 1.5 and the phase 0.5, on
      // the way back.
      const float cycle = std::fmod(run / duration, 2.0f);
      phase = cycle <= 1.0f ? cycle : 2.0f - cycle;
    } else {
      phase = std::min(run / duration, 1.0f);
    }
    applyAt(m_tweens[i], applyEase(m_tweens[i].desc.ease, phase));
    // Fetched again by index, because `t` may dangle after `applyAt`. `run` and `duration` are
    // locals and stay valid.
    Tween& after = m_tweens[i];
    if (after.desc.loop == TweenLoop::None && run >= duration) {
      after.done = true;
      // Copied, as the tween itself is erased before the callback is called.
      if (after.desc.onComplete) completed.push_back(after.desc.onComplete);
    }
  }
  m_tweens.erase(
      std::remove_if(m_tweens.begin(), m_tweens.end(), [](const Tween& t) { return t.done; }),
      m_tweens.end());
  // By now `running` is false for the finished ids, and the callbacks may start or stop tweens
  // freely.
  for (auto& fn : completed) fn();
}

}  // namespace cs
