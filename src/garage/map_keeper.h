#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class Image;
class Label;
class MainGarageManager;

/// A map of the maps menu: the template record under "MapObjects/" and, on each built card, the
/// card's own copy with its faces and labels.
class MapKeeper : public Component {
 public:
  std::string mapID;         ///< the template's name
  std::string mapTitle;      ///< shown title
  int mapPrice = 0;          ///< unlock price in cash
  std::string mapSceneName;  ///< the scene a drive on this map loads
  std::string mapSubtitle;   ///< one line under the title ("OPEN WORLD", "ARENA")
  std::shared_ptr<const Image> mapTexture;

  Ref<GameObject> lockedParent;
  Ref<GameObject> unlockedParent;
  Ref<Label> titleLabel;
  Ref<Label> bestScoreLabel;
  Ref<Label> carBestLabel;
  Ref<Label> totalDriftLabel;
  Ref<Label> totalDriftKMLabel;
  Ref<Label> costLabel;
  bool unlocked = false;
};

/// The tap on a map card: unlocks the centred map (taps on the others are ignored).
class MapButton : public Component {
 public:
  Ref<MainGarageManager> mgm;
  void OnClick();
};

/// Sizes the map cards by their distance from the carousel's centre and finds the centred one,
/// each frame while the maps menu is shown.
class MapParentSizeSetter : public Component {
 public:
  Ref<MainGarageManager> mgm;
  void update() override;
};

}  // namespace cs
