/*
 * Each enable starts a fresh routine; both links may be empty, and the object deactivates itself
 * as the last step.
 */
#include "state/hidden_wait_10_seconds.h"

#include "platform/core/game_object.h"

namespace cs {

void HiddenWait10Seconds::onEnable() {
  startRoutine(waitThenSwap());
}

Routine HiddenWait10Seconds::waitThenSwap() {
  co_await wait_seconds(kWaitSeconds);
  if (gift1) gift1->setActive(true);
  if (clearGiftType) clearGiftType();
  gameObject().setActive(false);
}

}  // namespace cs
