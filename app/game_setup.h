#pragma once

#include <memory>
#include <string>

#include "platform/app/command_line.h"
#include "platform/app/script_context.h"

namespace cs {

class Engine;
class FrameStatsFile;
class SaveStore;
class ScriptRunner;

/// Puts the game together on an engine: the platform services for this run (window, renderer,
/// UI, audio, input, or their headless forms), the game's global state and every scene.
class GameSetup {
 public:
  GameSetup(Engine& engine, SaveStore& save, const CommandLine& commandLine);
  ~GameSetup();

  /// Creates the services and loads the first scene; false with a message when it cannot.
  bool start(std::string& error);
  /// Runs this many frames; -1 runs until the player quits (window) .
  void runFrames(long frames);
  /// Saves the last frame as a PNG; an error message, or "" on success.
  std::string screenshot(const std::string& path);
  void addScriptCommands(ScriptRunner& runner);
  void shutdown();

 private:
  void runFixedFrames(long frames);
  void startServices();
  struct Services;
  Engine& m_engine;
  SaveStore& m_save;
  CommandLine m_commandLine;
  ScriptContext m_scriptContext;
  std::unique_ptr<Services> m_services;
  std::unique_ptr<FrameStatsFile> m_stats;
};

}  // namespace cs
