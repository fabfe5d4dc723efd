#include "platform/services/local_video_player.h"

#include "platform/core/engine.h"
#include "platform/services/sponsored_clip_view.h"

namespace cs {

LocalVideoPlayer::LocalVideoPlayer(Engine& engine, bool available)
    : m_engine(engine), m_available(available) {}

LocalVideoPlayer::~LocalVideoPlayer() {
  // A clip still on screen must not call back into a game that is going away.
  if (auto* clip = m_clip.get()) clip->close();
}

// Our own clips are always at hand (auto-reload): one is ready whenever none is on screen.
bool LocalVideoPlayer::isReady() const {
  return m_available && !m_clip;
}

void LocalVideoPlayer::load() {
  ++m_loadRequests;
}

void LocalVideoPlayer::show(std::string_view, std::function<void()> onRewarded) {
  if (!isReady()) return;
  m_clip = &SponsoredClipView::create(m_engine, kClipSeconds, std::move(onRewarded));
}

}  // namespace cs
