#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/image.h"
#include "platform/core/object.h"

namespace cs {

class Slider;
class Sprite;

/// A scrolling strip on the offer screens: runs its scroll bar from one end to the other at 0.02
/// per frame (each step lands 0.02 s after it is scheduled), rests 3 s at the end, and runs back.
class LunBo : public Component {
 public:
  Ref<Slider> scrollBar;
  bool flag = true;  ///< scrolling forward

  void start() override;
  void update() override;

 private:
  Routine stepLater(bool forward);
  Routine reverseLater(bool atTop);
};

/// A ring that turns by -1 degree about its z axis every physics step.
class CircleUtil : public Component {
 public:
  void fixedUpdate() override;
};

/// A sprite flipbook: every `m_TickTime` seconds the next frame of its atlas, by name.
class SpriteAni : public Component {
 public:
  float m_TickTime = 0.2f;
  float m_AllTime = 0.0f;
  /// The atlas: frame names and their images.
  std::vector<std::pair<std::string, std::shared_ptr<const Image>>> m_SpriteDatas;
  std::vector<std::string> mStrSpriteName;
  int SpritePos = 0;
  Ref<Sprite> mSpriteScript;

  void start() override;
  void update() override;
  /// The frame name shown now.
  const std::string& currentName() const { return m_current; }

 private:
  std::string m_current;
};

}  // namespace cs
