#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace cs {

class Engine;
class SceneManager;

/// How the next race is run; the game leaves these as they are, the tests and the benchmark
/// set them before loading "Race".
struct RaceSceneOptions {
  std::string trackID = "countersteer_park";  ///< a file below "race/tracks/"
  std::filesystem::path trackFile;            ///< set: this file instead of `trackID`'s
  uint32_t seed = 1;                          ///< the AI's noise: the same seed, the same race
  bool playerByAi = false;  ///< an AI drives the player's car too (tests, benchmarks)
  bool dollyShot = true;    ///< open on the grid dolly; false starts on the chase camera
  int laps = 0;             ///< > 0: this many laps instead of the track file's
  static RaceSceneOptions& current();
};

/// The race scene "Race": the circuit from its track file, the player and three AI opponents in
/// catalogue cars of their own paint, the start lamps, the HUD, the cameras and the final screen.
/// A track file that cannot be used shows its message and a way back instead of a race.
/// "RaceDemo" is the same race over one lap with every car driven by the AI (attract mode).
void buildRaceScene(Engine& engine, const RaceSceneOptions& options, const std::string& name);
void registerRaceScene(SceneManager& scenes);

}  // namespace cs
