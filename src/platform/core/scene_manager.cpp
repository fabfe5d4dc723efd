/*
 * Maps scene names to builder functions and switches between them. load only records a name, which
 * applyPending later hands to loadNow; loadNow unloads the old scene before the new builder runs.
 */
#include "platform/core/scene_manager.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace cs {

void SceneManager::registerScene(std::string name, Builder builder) {
  m_builders[std::move(name)] = std::move(builder);
}

bool SceneManager::has(std::string_view name) const {
  return m_builders.find(name) != m_builders.end();
}

bool SceneManager::load(std::string_view name) {
  if (!has(name)) {
    Log::error("No scene named " + std::string(name));
    return false;
  }
  // There is one slot, so a later request replaces an earlier one.
  m_pending = std::string(name);
  return true;
}

bool SceneManager::loadNow(std::string_view name) {
  auto it = m_builders.find(name);
  if (it == m_builders.end()) {
    Log::error("No scene named " + std::string(name));
    return false;
  }
  // Clearing before the build drops older requests but keeps one that the builder itself makes.
  m_pending.clear();
  ++m_loadsBegun;
  m_engine.unloadScene();
  m_active = it->first;
  // A copy: a builder may register scenes.
  Builder build = it->second;
  build(m_engine);
  ++m_loadCount;
  return true;
}

void SceneManager::applyPending() {
  if (m_pending.empty()) return;
  const std::string name = std::move(m_pending);
  // A moved-from string has unspecified content, and loadPending relies on it being empty.
  m_pending.clear();
  loadNow(name);
}

}  // namespace cs
