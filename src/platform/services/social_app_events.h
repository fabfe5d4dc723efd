#pragma once

namespace cs {

/// The social network's app-event service. On the desktop there is no such network: the
/// operations only log what they would have done, so the glue around them runs as on a phone.
class SocialAppEvents {
 public:
  bool initialized() const { return m_initialized; }
  void initialize();
  /// Reports the app as opened (or brought back to the front).
  void activateApp();
  int activations() const { return m_activations; }

 private:
  bool m_initialized = false;
  int m_activations = 0;
};

}  // namespace cs
