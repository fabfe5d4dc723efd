#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace cs {

class Engine;

/// Scenes by name. A scene is a builder that creates its objects (the game's scene builders play
/// the part of a scene editor). Loading a scene destroys every object not kept across loads,
/// then runs the builder.
class SceneManager {
 public:
  using Builder = std::function<void(Engine&)>;

  explicit SceneManager(Engine& engine) : m_engine(engine) {}

  void registerScene(std::string name, Builder builder);
  bool has(std::string_view name) const;

  /// Asks for `name` to be loaded at the end of the current frame (as a running frame would see
  /// it); false, with a logged message, when no scene has that name.
  bool load(std::string_view name);
  /// Loads `name` now: outside a frame (start-up, tests) or where an immediate switch is wanted.
  bool loadNow(std::string_view name);

  const std::string& activeScene() const { return m_active; }
  bool loadPending() const { return !m_pending.empty(); }
  /// Counts completed loads, so a caller can tell that a load happened.
  int loadCount() const { return m_loadCount; }
  /// Counts begun loads: it changes as a load starts destroying the old scene, so a component
  /// built by a scene reads the same number while that scene stays, and another once a later
  /// load has replaced it (what `loadCount` cannot tell during the build).
  int loadsBegun() const { return m_loadsBegun; }

 private:
  friend class Engine;
  void applyPending();

  Engine& m_engine;
  std::map<std::string, Builder, std::less<>> m_builders;
  std::string m_active;
  std::string m_pending;
  int m_loadCount = 0;
  int m_loadsBegun = 0;
};

}  // namespace cs
