#pragma once

// The small data holders placed on the world's triggers; the car's `CarCollision` reads them
// when it drives through (and the pickups check their saved state when they are created).

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;

/// Names of parameterless `MenuController` operations to call when the car enters or leaves.
class InteractiveTrigger : public Component {
 public:
  std::string voidEnterName;
  std::string voidExitName;
};

/// The respawn points of a restart zone (their transforms: position and heading).
class RestartCarPositions : public Component {
 public:
  std::vector<Ref<GameObject>> restartPositions;
  /// The point nearest `position` (ties keep the earlier entry); null when there are none left.
  GameObject* nearest(const Vec3& position) const;
};

/// A collectible item: saved `itemType` + `itemID` = 1 once taken, and then it is never built
/// again.
class ItemProperties : public Component {
 public:
  std::string itemType;
  std::string itemID;
  void start() override;
};

/// A diamond: saved "DiamondCollected" + `diamondID` = 1 once taken; such a diamond removes
/// itself before its first frame.
class DiamondProperties : public Component {
 public:
  std::string diamondID;
  void start() override;
};

/// The border of a map that is not open yet.
class LockedMapKeeper : public Component {
 public:
  std::string mapName;
};

/// Marks a shop entrance; the trigger object's name is the shop ("TuningShop", "CarShop").
class ShopTriggerProperties : public Component {};

/// Turns its object about the vertical axis (pickups that catch the eye), degrees per second.
class PickupSpinner : public Component {
 public:
  float degreesPerSecond = 90.0f;
  float bobHeight = 0.15f;
  void start() override;
  void update() override;

 private:
  float m_baseY = 0.0f;
  float m_phase = 0.0f;
};

}  // namespace cs
