#pragma once

#include "platform/save/save_store.h"

namespace cs {

/// The repair of saves from an older key layout, where a car's keys were named by player, car id
/// and car number. Nothing in the game calls it; a scene may bind it to a control.
class UpdateGame {
 public:
  UpdateGame() = delete;
  /// For each player p of "PlayerNames" and each car j of p + "MyCarsID" / p + "MyCarsNo":
  /// copies every per-car value from key o + suffix (o = id + number) to p + o + suffix in its
  /// kind, sets the three window sticker ids to "000", then copies "CurrentCaliperColor" once
  /// more. One transaction: a repair cut short leaves the save as it was.
  static void UpdateCareerCurrentCarBug(SaveStore& store);
};

}  // namespace cs
