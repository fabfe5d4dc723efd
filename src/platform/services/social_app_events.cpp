/*
 * Keeps an initialised flag and a count of activations, and writes a log line for each call.
 */
#include "platform/services/social_app_events.h"

#include "platform/core/log.h"

namespace cs {

void SocialAppEvents::initialize() {
  m_initialized = true;
  Log::info("App events: initialised (desktop: nothing is sent)");
}

void SocialAppEvents::activateApp() {
  ++m_activations;
  Log::info("App events: app activated");
}

}  // namespace cs
