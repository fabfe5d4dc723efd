#pragma once

#include <sstream>
#include <string>
#include <utility>

#include "game_setup.h"
#include "platform/app/script_runner.h"
#include "platform/core/engine.h"
#include "platform/save/memory_save_store.h"
#include "state/the_manager.h"

namespace cs {

/// The whole game, headless, on an in-memory save: a scene test writes a script the way a
/// player plays, runs it and reads what it printed and saved.
class SceneSession {
 public:
  /// Starts in `startScene` as `--scene` would (the empty scene by default).
  explicit SceneSession(std::string startScene = "Empty") {
    // A new run of the game: the clock and the once-a-run offers start afresh.
    TheManager::theGameHour = 0.0f;
    TheManager::rewardedGameplayWatched = false;
    CommandLine cl;
    cl.headless = true;
    cl.scene = std::move(startScene);
    m_game = std::make_unique<GameSetup>(m_engine, m_save, cl);
    std::string error;
    m_started = m_game->start(error);
    m_startError = error;
    m_game->addScriptCommands(m_runner);
  }
  ~SceneSession() { m_game->shutdown(); }

  bool started() const { return m_started; }
  const std::string& startError() const { return m_startError; }

  /// Runs a script; its exit status (0 ok, 1 a failed command, 2 a bad script).
  int run(const std::string& script) {
    std::string error;
    if (!m_runner.load(script, error)) {
      m_err << error << "\n";
      return 2;
    }
    return m_runner.run(m_out, m_err);
  }
  std::string out() const { return m_out.str(); }
  std::string err() const { return m_err.str(); }
  Engine& engine() { return m_engine; }
  MemorySaveStore& save() { return m_save; }

 private:
  MemorySaveStore m_save;
  Engine m_engine;
  std::unique_ptr<GameSetup> m_game;
  ScriptRunner m_runner;
  std::ostringstream m_out, m_err;
  bool m_started = false;
  std::string m_startError;
};

}  // namespace cs
