#pragma once

#include <cstddef>

#include "platform/core/engine.h"

namespace cs {

class SaveStore;

/// Shows the save's notices to the player (a damaged save set aside, a read-only or full disk,
/// progress kept in memory only): each new one once, in a `NoticePanel` over whatever scene is
/// on, at the end of the frame it appears in. The game adds it in a window only; headless runs
/// have the same lines on their log.
class SaveNotices : public EngineSubsystem {
 public:
  /// The title of the notice window.
  static constexpr const char* kTitle = "Your save";

  /// `save` must outlive this subsystem.
  explicit SaveNotices(const SaveStore& save) : m_save(save) {}

  void endFrame(Engine& engine) override;

 private:
  const SaveStore& m_save;
  std::size_t m_shown = 0;
};

}  // namespace cs
