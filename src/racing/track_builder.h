#pragma once

namespace cs {

/// The layer of the road's surfaces (road, kerbs, run-off): all the minimap draws of the track.
inline constexpr int kTrackSurfaceLayer = 12;
/// The minimap's car markers: only the minimap draws them.
inline constexpr int kMapMarkerLayer = 13;

class Engine;
class GameObject;
struct RaceTrackData;
struct TrackLayout;

/// The circuit's solid parts: one flat ground box under everything (road, kerbs and run-off
/// are painted on it, so the cars meet no seams) and the barriers on both sides as two static
/// wall meshes. Cheap enough for the headless race.
GameObject& buildTrackPhysics(Engine& engine, const TrackLayout& layout);

/// What the circuit looks like: grass, the road with its start line, kerbs in the corners,
/// run-off (gravel in the corners), armco barriers, the start gantry's frame, grandstands and
/// trees, each kind one mesh so the whole circuit costs a handful of draws.
GameObject& buildTrackVisuals(Engine& engine, const TrackLayout& layout, const RaceTrackData& data);

}  // namespace cs
