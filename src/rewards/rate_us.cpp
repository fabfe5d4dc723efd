/*
 * Passes the configured store address to the WebOpener service; without a GameConfig service, the
 * address of a default-constructed GameConfig is used.
 */
#include "rewards/rate_us.h"

#include "platform/core/engine.h"
#include "platform/services/game_config.h"
#include "platform/services/web_opener.h"

namespace cs {

void RateUs::awake() {
  registerOperation("RateToUs", [this] { RateToUs(); });
}

bool RateUs::RateToUs() {
  WebOpener* opener = engine().service<WebOpener>();
  if (!opener) return false;
  const GameConfig* config = engine().service<GameConfig>();
  return opener->open(config ? config->storeAddress : GameConfig{}.storeAddress);
}

}  // namespace cs
