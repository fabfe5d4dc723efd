/*
 * Animates three decorations: a slider sweeping between its ends, a steadily turning object and a
 * sprite stepping through named images.
 */
#include "rewards/offer_decorations.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"

namespace cs {

void LunBo::start() {
  if (scrollBar) scrollBar->setValue(0.0f);
}

void LunBo::update() {
  // Starts one delayed step per frame, so several can be waiting at once, each with the direction
  // it was given.
  startRoutine(stepLater(flag));
}

Routine LunBo::stepLater(bool forward) {
  co_await wait_seconds(0.02f);
  if (!scrollBar) co_return;
  const float v = std::clamp(scrollBar->value() + (forward ? 0.02f : -0.02f), 0.0f, 1.0f);
  scrollBar->setValue(v);
  // Every step that ends at the limit queues a reversal; the repeats write the same direction.
  if ((forward && v >= 1.0f) || (!forward && v <= 0.0f)) startRoutine(reverseLater(forward));
}

Routine LunBo::reverseLater(bool atTop) {
  co_await wait_seconds(3.0f);
  flag = !atTop;
}

void CircleUtil::fixedUpdate() {
  Vec3 e = transform().localEulerAngles();
  e.z -= 1.0f;
  transform().setLocalEulerAngles(e);
}

void SpriteAni::start() {
  if (!mSpriteScript) mSpriteScript = gameObject().getComponent<Sprite>();
}

void SpriteAni::update() {
  m_AllTime += engine().time().delta();
  // Leftover time is kept, so a slow frame advances several images. The tick test prevents an
  // endless loop at zero.
  while (m_AllTime >= m_TickTime && m_TickTime > 0.0f) {
    m_AllTime -= m_TickTime;
    if (m_SpriteDatas.empty()) return;
    SpritePos = (SpritePos + 1) % static_cast<int>(m_SpriteDatas.size());
    if (SpritePos >= static_cast<int>(mStrSpriteName.size())) continue;
    m_current = mStrSpriteName[SpritePos];
    for (const auto& [name, image] : m_SpriteDatas)
      if (name == m_current && mSpriteScript) mSpriteScript->setImage(image);
  }
}

}  // namespace cs
