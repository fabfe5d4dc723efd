/*
 * Reads a track's JSON into RaceTrackData and stops at the first unusable field with a message
 * naming it. loadRaceTrack fetches the text and parseRaceTrack does the checking, so text from
 * elsewhere passes the same rules. Optional fields keep the struct's defaults when absent, while
 * the waypoints are required. The result holds either data or an error, and a partly filled track
 * is never returned.
 */
#include "racing/race_track_data.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace cs {

namespace {

using Json = nlohmann::json;

// Two waypoints closer than this are the same point: the route would have a stretch of no length.
constexpr float kSamePoint = 0.01f;

// Collects the error for one parse. It keeps a reference to the file name, so that string must
// outlive it.
struct Reader {
  const std::string& file;
  std::string error;

  bool fail(const std::string& field, const std::string& why) {
    // The first message wins, so a later, more general one cannot hide the precise cause.
    // Returning false lets callers write return fail(...).
    if (error.empty()) error = file + ": field \"" + field + "\" " + why;
    return false;
  }
  bool number(const Json& j, const std::string& field, float& out) {
    if (!j.is_number()) return fail(field, "is not a number");
    const double v = j.get<double>();
    // Checked as a double before narrowing, so the float stays finite and within a million either
    // way.
    if (!std::isfinite(v) || std::fabs(v) > 1e6) return fail(field, "is not a usable number");
    out = float(v);
    return true;
  }
  bool optionalPositive(const Json& root, const char* field, float& out) {
    if (!root.contains(field)) return true;
    if (!number(root[field], field, out)) return false;
    if (out <= 0.0f) return fail(field, "must be above 0");
    return true;
  }
};

}  // namespace

std::filesystem::path raceTrackPath(const std::string& trackID) {
  return std::filesystem::path(CS_ASSET_ROOT) / "race" / "tracks" / (trackID + ".json");
}

RaceTrackLoad loadRaceTrack(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {std::nullopt, file.string() + ": cannot be read"};
  std::ostringstream text;
  text << in.rdbuf();
  return parseRaceTrack(text.str(), file.string());
}

RaceTrackLoad parseRaceTrack(const std::string& text, const std::string& fileName) {
  Reader r{fileName, {}};
  // With exceptions switched off, malformed text comes back as a discarded value, which the next
  // test turns into an error.
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object())
    return {std::nullopt, fileName + ": is not a JSON object"};
  RaceTrackData d;
  if (root.contains("name") && root["name"].is_string()) d.name = root["name"].get<std::string>();
  if (root.contains("laps")) {
    const Json& laps = root["laps"];
    // The type is tested first, so get runs on integers alone; 3.0 is refused because JSON holds
    // it as a float.
    if (!laps.is_number_integer() || laps.get<int64_t>() < 1 || laps.get<int64_t>() > 99) {
      r.fail("laps", "must be a whole number from 1 to 99");
      return {std::nullopt, r.error};
    }
    d.laps = int(laps.get<int64_t>());
  }
  if (!r.optionalPositive(root, "roadWidth", d.roadWidth) ||
      !r.optionalPositive(root, "kerbWidth", d.kerbWidth) ||
      !r.optionalPositive(root, "runOff", d.runOff))
    return {std::nullopt, r.error};
  if (root.contains("grid")) {
    const Json& g = root["grid"];
    // The comma operator runs fail first, so r.error is filled before it is copied into the
    // result.
    if (!g.is_object()) return {std::nullopt, (r.fail("grid", "is not an object"), r.error)};
    if (g.contains("spacing") && !r.number(g["spacing"], "grid.spacing", d.gridSpacing))
      return {std::nullopt, r.error};
    if (g.contains("stagger") && !r.number(g["stagger"], "grid.stagger", d.gridStagger))
      return {std::nullopt, r.error};
  }
  if (root.contains("grandstands") && root["grandstands"].is_array()) {
    int k = 0;
    for (const Json& s : root["grandstands"]) {
      const std::string field = "grandstands[" + std::to_string(k++) + "]";
      GrandstandPlacement g;
      if (!s.is_object() || !s.contains("at") || !r.number(s["at"], field + ".at", g.at)) {
        // Covers a missing "at" and a bad one alike: for "at": "x", number has already recorded
        // "is not a number", and fail keeps that.
        r.fail(field + ".at", "is missing");
        return {std::nullopt, r.error};
      }
      if (s.contains("length") && !r.number(s["length"], field + ".length", g.length))
        return {std::nullopt, r.error};
      // Anything but exactly "right", including no side at all, means left.
      g.left = !(s.contains("side") && s["side"] == "right");
      d.grandstands.push_back(g);
    }
  }
  // Tree settings are lenient: a wrong type leaves the default, and the count is clamped to 0 to
  // 5000 instead of being refused.
  if (root.contains("trees") && root["trees"].is_object()) {
    const Json& t = root["trees"];
    if (t.contains("count") && t["count"].is_number_integer())
      d.treeCount = int(std::clamp<int64_t>(t["count"].get<int64_t>(), 0, 5000));
    if (t.contains("seed") && t["seed"].is_number_integer())
      d.treeSeed = uint32_t(t["seed"].get<int64_t>());
  }

  if (!root.contains("waypoints") || !root["waypoints"].is_array()) {
    r.fail("waypoints", "is missing or not a list");
    return {std::nullopt, r.error};
  }
  const Json& points = root["waypoints"];
  if (points.size() < 2) {
    r.fail("waypoints", "needs at least two points, has " + std::to_string(points.size()));
    return {std::nullopt, r.error};
  }
  for (std::size_t k = 0; k < points.size(); ++k) {
    const std::string field = "waypoints[" + std::to_string(k) + "]";
    const Json& p = points[k];
    if (!p.is_array() || p.size() != 3) {
      r.fail(field, "is not three numbers [x, y, z]");
      return {std::nullopt, r.error};
    }
    Vec3 v;
    for (int c = 0; c < 3; ++c)
      if (!r.number(p[std::size_t(c)], field, v[c])) return {std::nullopt, r.error};
    d.waypoints.push_back(v);
  }
  // The route is a loop, so the last point is compared with the first too. With four points, k = 3
  // gives next = 0, and a file that repeats its first point at the end is refused.
  for (std::size_t k = 0; k < d.waypoints.size(); ++k) {
    const std::size_t next = (k + 1) % d.waypoints.size();
    if (glm::length(d.waypoints[next] - d.waypoints[k]) < kSamePoint) {
      r.fail("waypoints[" + std::to_string(next) + "]",
             "repeats waypoints[" + std::to_string(k) + "]");
      return {std::nullopt, r.error};
    }
  }
  return {std::move(d), {}};
}

}  // namespace cs
