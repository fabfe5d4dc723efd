/*
 * Writes frame timings as text rows, splitting the engine's processor time into simulation, UI and
 * renderer. Nothing is recorded until open succeeds, and the engine must outlive this object,
 * whose destructor turns its timing off.
 */
#include "platform/app/frame_stats_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/engine.h"

namespace cs {

FrameStatsFile::~FrameStatsFile() {
  if (m_file) std::fclose(m_file);
  if (m_engine) m_engine->setTimingEnabled(false);
}

bool FrameStatsFile::open(const std::string& path, Engine& engine, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) {
    error = "cannot write the frame statistics to " + path + ": " + std::strerror(errno);
    return false;
  }
  // The earlier file is closed only after the new one has opened, so a failed open leaves it
  // recording.
  if (m_file) std::fclose(m_file);
  m_file = file;
  m_engine = &engine;
  m_frames = 0;
  engine.setTimingEnabled(true);
  return true;
}

void FrameStatsFile::record(double wallSeconds) {
  if (!m_file) return;
  const double ui = m_ui ? m_engine->subsystemCpuSeconds(*m_ui) : 0.0;
  const double render = m_renderer ? m_engine->subsystemCpuSeconds(*m_renderer) : 0.0;
  // Simulation is the remainder: 10 ms in all with 2 for UI and 5 for rendering leaves 3, and
  // never less than zero.
  const double sim = std::max(0.0, m_engine->frameCpuSeconds() - ui - render);
  std::fprintf(m_file, "%ld %.3f %.3f %.3f %.3f\n", ++m_frames, wallSeconds * 1e3, sim * 1e3,
               ui * 1e3, render * 1e3);
}

}  // namespace cs
