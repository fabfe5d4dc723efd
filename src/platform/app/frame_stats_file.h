#pragma once

#include <cstdio>
#include <string>

namespace cs {

class Engine;
class EngineSubsystem;

/// Writes one line per frame to a text file, so that any scene's frame times can be measured
/// from an ordinary build:
///
///     frame frame_ms sim_ms ui_ms render_ms
///
/// `frame` counts from 1; `frame_ms` is the wall time of the whole frame (events, simulation,
/// drawing and showing it); the others are the processor time the game's thread spent in the
/// simulation (components, physics, input, audio: everything but the UI and the renderer), in
/// the UI system's turns and in the renderer's, in milliseconds with three decimals.
class FrameStatsFile {
 public:
  FrameStatsFile() = default;
  ~FrameStatsFile();
  FrameStatsFile(const FrameStatsFile&) = delete;
  FrameStatsFile& operator=(const FrameStatsFile&) = delete;

  /// Creates (or empties) `path` and turns on the engine's timing; false with the reason in
  /// `error` when the file cannot be written.
  bool open(const std::string& path, Engine& engine, std::string& error);
  bool isOpen() const { return m_file != nullptr; }
  /// Which subsystems are the UI and the renderer (null when there is none).
  void setParts(const EngineSubsystem* ui, const EngineSubsystem* renderer) {
    m_ui = ui;
    m_renderer = renderer;
  }
  /// Writes the line of the frame that just ended, which took `wallSeconds`.
  void record(double wallSeconds);
  long framesWritten() const { return m_frames; }

 private:
  std::FILE* m_file = nullptr;
  Engine* m_engine = nullptr;
  const EngineSubsystem* m_ui = nullptr;
  const EngineSubsystem* m_renderer = nullptr;
  long m_frames = 0;
};

}  // namespace cs
