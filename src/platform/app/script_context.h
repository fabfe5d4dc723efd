#pragma once

#include <functional>
#include <string>

namespace cs {

class Engine;
class Input;
class SaveStore;
class ScriptRunner;
class UiSystem;

/// What the script commands act on. The app fills it; commands whose service is absent (no
/// renderer headless, say) report that clearly instead of failing silently.
struct ScriptContext {
  Engine* engine = nullptr;
  SaveStore* save = nullptr;
  UiSystem* ui = nullptr;
  Input* input = nullptr;
  /// Runs this many frames of the game's loop (headless: of the fixed frame time).
  std::function<void(long frames)> advanceFrames;
  /// Seconds of real time one frame stands for.
  float frameSeconds = 1.0f / 60.0f;
  /// Saves the current frame as a PNG; returns an error message or "".
  std::function<std::string(const std::string& path)> screenshot;
};

/// wait, frames, scene, print-key, expect-key, set-key, screenshot, app-pause, echo.
void addCoreScriptCommands(ScriptRunner& runner, ScriptContext& context);
/// click, press, release, drag, print-label, expect-label (need `ui`).
void addUiScriptCommands(ScriptRunner& runner, ScriptContext& context);
/// input, hold, key (need `input`).
void addInputScriptCommands(ScriptRunner& runner, ScriptContext& context);

/// Prints a saved value the way scripts and tests read it: "KEY = VALUE (kind)", "KEY absent";
/// a value the save file does not have (a failed or refused write) reads
/// "KEY = VALUE (kind, only in memory: not in the save file)".
std::string describeSavedKey(const SaveStore& save, const std::string& key);

}  // namespace cs
