#pragma once

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;
class Component;

/// What a component hears when its object's trigger is entered or left (or its collider enters
/// someone else's trigger). Valid for the duration of the callback.
struct TriggerEvent {
  GameObject* other = nullptr;         ///< object that owns the other collider
  Component* otherCollider = nullptr;  ///< the other collider component itself
};

/// A contact that started (or continues, or ended) between two non-trigger colliders.
struct CollisionEvent {
  GameObject* other = nullptr;
  Component* otherCollider = nullptr;
  Vec3 point{0.0f};               ///< world contact point
  Vec3 normal{0.0f, 1.0f, 0.0f};  ///< world normal, pointing from the other body to this one
  Vec3 relativeVelocity{0.0f};    ///< m/s, this body's velocity minus the other's at the contact
  float impulse = 0.0f;           ///< N·s of the strongest contact point in this step
};

}  // namespace cs
