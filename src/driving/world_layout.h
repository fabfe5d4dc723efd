#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace cs {

class Resources;

/// A point on the ground and a heading: where something stands, degrees about the vertical.
struct WorldPlace {
  Vec3 position{0.0f};
  float yaw = 0.0f;
};

/// How the buildings of one kind of city block look.
struct BlockStyle {
  std::string style = "office";  ///< "tower", "office", "house", "park" or "plaza"
  int minFloors = 3;
  int maxFloors = 6;
};

/// The city: a grid of square blocks between straight roads. `blocks` holds one string per row
/// of blocks (north to south, row 0 at the smallest z), one character per block naming its
/// kind in `kinds`; a space or an unknown character leaves the block as open pavement.
struct CityLayout {
  Vec2 origin{0.0f};  ///< x, z of the first road's centre line corner
  float blockSize = 56.0f;
  float roadWidth = 14.0f;
  float pavementWidth = 3.5f;
  unsigned seed = 1;
  std::vector<std::string> blocks;
  std::map<char, BlockStyle> kinds;

  int columns() const;
  int rows() const { return static_cast<int>(blocks.size()); }
  float cell() const { return blockSize + roadWidth; }
  /// x, z size of the grid from `origin`: every block and the roads round them.
  Vec2 size() const {
    return Vec2(static_cast<float>(columns()), static_cast<float>(rows())) * cell() +
           Vec2(roadWidth);
  }
  /// The centre of block (column, row).
  Vec2 blockCenter(int column, int row) const;
};

struct RampLayout {
  WorldPlace place;  ///< foot of the ramp, climbing along its heading
  float length = 10.0f;
  float width = 7.0f;
  float angle = 15.0f;  ///< degrees
};

struct AreaLayout {
  Vec3 center{0.0f};
  Vec2 size{10.0f, 10.0f};  ///< x, z extent
};

struct DirtRoadLayout {
  Vec2 from{0.0f};
  Vec2 to{0.0f};
  float width = 10.0f;
};

/// A patch of rolling terrain; its texture mix reads 0 sand, 1 grass, 2 rock, 3 dark sand.
struct TerrainLayout {
  Vec2 origin{0.0f};  ///< x, z of its corner
  float size = 120.0f;
  int samples = 41;
  float hillHeight = 3.0f;
};

struct DiamondLayout {
  std::string id;
  Vec3 position{0.0f};
};

struct ItemLayout {
  std::string type;
  std::string id;
  Vec3 position{0.0f};
};

/// A power-up on the road, or a hazard: "doubleScore", "repair", "tyre" (pickups that come back
/// a while after use) or "spikes" (a strip across the road that bursts the rear tyres).
struct PowerUpLayout {
  std::string kind;
  WorldPlace place;
};

struct ShopLayout {
  std::string name;  ///< the scene the entrance opens: "TuningShop" or "CarShop"
  WorldPlace place;
};

struct RestartZoneLayout {
  AreaLayout area;
  std::vector<WorldPlace> points;
};

struct PropLayout {
  std::string kind;  ///< "bench", "bin", "hydrant", "planter", "kiosk"
  WorldPlace place;
};

/// A zone that calls the scene controller's operations by name when the car enters and leaves
/// it (cash-bonus zones, and later region gates, boosters, gravity and sound zones).
struct ZoneLayout {
  AreaLayout area;
  float height = 8.0f;
  std::string enter;  ///< operation called on entry; may be empty
  std::string exit;   ///< operation called on exit; may be empty
};

struct DetailAreaLayout {
  AreaLayout area;
  std::vector<PropLayout> props;
};

/// Everything one region of the open world is made of, read from its data files. The scene's
/// generators turn it into geometry, colliders and triggers.
struct WorldLayout {
  WorldPlace start;
  Vec3 boundsMin{-1000.0f, -40.0f, -1000.0f};
  Vec3 boundsMax{1000.0f, 400.0f, 1000.0f};
  float hour = 16.5f;  ///< the time of day when the scene has none to carry over
  CityLayout city;
  std::vector<AreaLayout> driftLots;
  std::vector<RampLayout> ramps;
  std::vector<DirtRoadLayout> dirtRoads;
  std::vector<DirtRoadLayout> asphaltRoads;  ///< paved links between the city and its lots
  std::vector<TerrainLayout> terrains;
  /// One list of cash-note positions per cash layout ("CashParents/0" ...).
  std::vector<std::vector<Vec3>> cashLayouts;
  std::vector<DiamondLayout> diamonds;
  std::vector<ItemLayout> items;
  std::vector<PowerUpLayout> powerUps;
  std::vector<ShopLayout> shops;
  std::vector<RestartZoneLayout> restartZones;
  std::vector<DetailAreaLayout> detailAreas;
  std::vector<ZoneLayout> zones;

  /// Inside the bounds a car may roam.
  bool contains(const Vec3& p) const;
  /// The restart point nearest `p` (the first of equals), or the start when there is none.
  WorldPlace nearestRestart(const Vec3& p) const;
};

/// Reads a region from the JSON files in `folder` below the resources' root: "city.json"
/// (start, bounds, the city grid), "grounds.json" (drift lots, ramps, dirt roads, terrain) and
/// "pickups.json" (cash layouts, diamonds, items, shops, restart zones, detail areas, zones). A
/// file that is missing or unreadable, or a field of the wrong kind, is logged once, naming the
/// file and the field; what is valid is kept and a broken entry is left out.
WorldLayout loadWorldLayout(const Resources& resources, const std::string& folder);

/// The same from the three documents' texts (tests); `folder` names them in messages.
WorldLayout parseWorldLayout(const std::string& folder, const std::string* cityText,
                             const std::string* groundsText, const std::string* pickupsText);

}  // namespace cs
