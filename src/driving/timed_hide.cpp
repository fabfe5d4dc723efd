/*
 * Adds up frame time and deactivates the object once `seconds` is reached.
 */
#include "driving/timed_hide.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace cs {

void TimedHide::update() {
  m_shown += engine().time().delta();
  if (m_shown >= seconds) gameObject().setActive(false);
}

}  // namespace cs
