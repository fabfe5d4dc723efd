#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace cs {

/// A stand beside the track, placed by its distance along the route.
struct GrandstandPlacement {
  float at = 0.0f;   ///< metres along the route
  bool left = true;  ///< which side, looking along the route
  float length = 50.0f;
};

/// A race track as its data file describes it: the route's waypoints and how wide everything
/// is, from which the track generator builds the whole circuit.
struct RaceTrackData {
  std::string name;
  int laps = 3;
  float roadWidth = 12.0f;
  float kerbWidth = 1.2f;
  float runOff = 8.0f;       ///< run-off beyond each kerb before the barrier
  float gridSpacing = 8.0f;  ///< metres between grid slots along the route
  float gridStagger = 2.6f;  ///< sideways offset of the slots from the centre line
  std::vector<GrandstandPlacement> grandstands;
  int treeCount = 200;
  uint32_t treeSeed = 1;
  std::vector<Vec3> waypoints;
};

/// The outcome of reading a track: the data, or one message naming the file and the field.
struct RaceTrackLoad {
  std::optional<RaceTrackData> data;
  std::string error;
};

/// Reads and checks a track file: at least two waypoints, each three finite numbers, no point
/// repeating its neighbour (a zero-length stretch of route), positive widths, at least one lap.
RaceTrackLoad loadRaceTrack(const std::filesystem::path& file);
/// The same for a file's text; `fileName` is only used in the message.
RaceTrackLoad parseRaceTrack(const std::string& text, const std::string& fileName);

/// Where the shipped tracks live below the asset root.
std::filesystem::path raceTrackPath(const std::string& trackID);

}  // namespace cs
