/*
 * Turns three JSON texts describing a region into one WorldLayout that starts out filled with
 * defaults. Control runs from loadWorldLayout, which fetches the texts, to parseWorldLayout, which
 * hands each parsed document to its own reader function. Those functions share a FieldReader,
 * which checks a value, logs what is wrong and reports success, so the caller decides whether to
 * keep a default or drop the whole entry. Entries are built in a local and appended after their
 * checks, so a rejected one leaves no half-filled record. The grid and lookup methods at the end
 * work on the finished layout.
 */
#include "driving/world_layout.h"

#include <cmath>
#include <functional>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace cs {

namespace {

using Json = nlohmann::json;

/// Reads fields out of one document, logging one line per bad field ("file: field \"x\" must
/// be ..."). Each reader returns false and leaves its output alone when the field is wrong.
class FieldReader {
 public:
  explicit FieldReader(std::string file) : m_file(std::move(file)) {}

  // Logs and nothing more: control returns to the caller, which must itself skip the value or the
  // entry.
  void fail(const std::string& field, const std::string& what) {
    Log::warning(m_file + ": field \"" + field + "\" " + what + "; left out");
  }

  // The pointer returned points into the document, so it is good for as long as that document
  // lives. A value that is not an object counts as one without the key, so a wrongly typed parent
  // shows up as a missing child. `field` is the full path for the message, `key` the name looked
  // up.
  const Json* child(const Json& object, const std::string& key, const std::string& field,
                    bool required) {
    if (object.is_object()) {
      const auto it = object.find(key);
      if (it != object.end()) return &*it;
    }
    if (required) fail(field, "is missing");
    return nullptr;
  }

  bool number(const Json& value, const std::string& field, float& out) {
    // The 1e7 limit also protects the callers that cast the result to int or unsigned, where a
    // value out of range would be undefined behaviour.
    if (!value.is_number() || !std::isfinite(value.get<double>()) ||
        std::fabs(value.get<double>()) > 1e7) {
      fail(field, "must be a number");
      return false;
    }
    out = value.get<float>();
    return true;
  }
  bool text(const Json& value, const std::string& field, std::string& out) {
    if (!value.is_string() || value.get<std::string>().empty()) {
      fail(field, "must be a non-empty string");
      return false;
    }
    out = value.get<std::string>();
    return true;
  }
  // Components go into a local vector first, so a bad last component cannot leave `out` half
  // overwritten. The length must match exactly: three numbers are refused where [x, z] is
  // expected.
  template <int N>
  bool vec(const Json& value, const std::string& field, glm::vec<N, float>& out) {
    const char* expected = N == 2 ? "must be [x, z]" : "must be [x, y, z]";
    if (!value.is_array() || value.size() != N) {
      fail(field, expected);
      return false;
    }
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) {
      const Json& c = value[static_cast<std::size_t>(i)];
      if (!c.is_number() || !std::isfinite(c.get<double>())) {
        fail(field, expected);
        return false;
      }
      v[i] = c.get<float>();
    }
    out = v;
    return true;
  }

  /// Optional number field: absent keeps the default; wrong is logged and keeps it too.
  bool optNumber(const Json& object, const std::string& key, const std::string& at, float& out) {
    // Absent counts as success, so false means the field was there and wrong. Callers that build
    // list entries drop the entry on false; readCity mostly ignores the result and keeps the
    // default.
    const Json* v = child(object, key, at + key, false);
    return !v || number(*v, at + key, out);
  }
  /// Required vector field.
  template <int N>
  bool reqVec(const Json& object, const std::string& key, const std::string& at,
              glm::vec<N, float>& out) {
    const Json* v = child(object, key, at + key, true);
    return v && vec<N>(*v, at + key, out);
  }
  bool reqText(const Json& object, const std::string& key, const std::string& at,
               std::string& out) {
    const Json* v = child(object, key, at + key, true);
    return v && text(*v, at + key, out);
  }

  // The position is required and the yaw may be absent, which gives 0. A yaw of the wrong kind
  // rejects the whole place, position included, and `out` keeps what it had.
  bool place(const Json& object, const std::string& at, WorldPlace& out) {
    WorldPlace p;
    if (!reqVec<3>(object, "position", at, p.position)) return false;
    if (!optNumber(object, "yaw", at, p.yaw)) return false;
    out = p;
    return true;
  }
  bool area(const Json& object, const std::string& at, AreaLayout& out) {
    AreaLayout a;
    if (!reqVec<3>(object, "center", at, a.center)) return false;
    if (!reqVec<2>(object, "size", at, a.size)) return false;
    // `size.y` is the extent along z, as the size is a pair of ground axes. An area with no extent
    // in either direction is refused.
    if (a.size.x <= 0.0f || a.size.y <= 0.0f) {
      fail(at + "size", "must be positive");
      return false;
    }
    out = a;
    return true;
  }

  /// Calls `each` for every entry of the array `key`; a non-array is logged.
  void list(const Json& object, const std::string& key,
            const std::function<void(const Json&, const std::string&)>& each) {
    const Json* v = child(object, key, key, false);
    if (!v) return;
    if (!v->is_array()) {
      fail(key, "must be a list");
      return;
    }
    // The path handed on ends in a dot, as in "ramps[2].", so that readers can append a field name
    // to get "ramps[2].width". A callback that reports the entry itself cuts the dot off first.
    for (std::size_t i = 0; i < v->size(); ++i) each((*v)[i], key + "[" + std::to_string(i) + "].");
  }

 private:
  std::string m_file;
};

/// The document, or null (logged) when it is missing or not a JSON object.
std::optional<Json> parseDocument(const std::string& file, const std::string* text) {
  if (!text) {
    Log::warning(file + ": cannot be read; the world is built without it");
    return std::nullopt;
  }
  // The last argument turns exceptions off, so a syntax error comes back as a discarded value and
  // is handled with the wrong-type case below.
  Json doc = Json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::warning(file + ": is not a JSON object; the world is built without it");
    return std::nullopt;
  }
  return doc;
}

// Most fields are independent here: a bad one keeps its default and reading goes on. Without a
// "city" object the grid stays at its defaults, which hold no blocks.
void readCity(FieldReader& r, const Json& doc, WorldLayout& w) {
  if (const Json* start = r.child(doc, "start", "start", true)) r.place(*start, "start.", w.start);
  if (const Json* b = r.child(doc, "bounds", "bounds", false)) {
    // Both corners are read into copies and stored together, so one valid corner is never paired
    // with a default one.
    Vec3 lo = w.boundsMin, hi = w.boundsMax;
    if (r.reqVec<3>(*b, "min", "bounds.", lo) && r.reqVec<3>(*b, "max", "bounds.", hi)) {
      // Bounds that hold nothing would put the car back at a restart point every frame.
      if (glm::all(glm::lessThan(lo, hi))) {
        w.boundsMin = lo;
        w.boundsMax = hi;
      } else {
        r.fail("bounds", "must have its min below its max on every axis");
      }
    }
  }
  r.optNumber(doc, "hour", "", w.hour);
  const Json* city = r.child(doc, "city", "city", true);
  if (!city) return;
  CityLayout& c = w.city;
  r.reqVec<2>(*city, "origin", "city.", c.origin);
  r.optNumber(*city, "blockSize", "city.", c.blockSize);
  r.optNumber(*city, "roadWidth", "city.", c.roadWidth);
  r.optNumber(*city, "pavementWidth", "city.", c.pavementWidth);
  // The seed is read as a float, which holds whole numbers exactly throughout the accepted range.
  // The sign is dropped before the cast because converting a negative float to unsigned is
  // undefined; -7.9 becomes 7.
  float seed = 1.0f;
  if (r.optNumber(*city, "seed", "city.", seed)) c.seed = static_cast<unsigned>(std::fabs(seed));
  if (const Json* kinds = r.child(*city, "kinds", "city.kinds", true)) {
    if (kinds->is_object()) {
      for (const auto& [key, value] : kinds->items()) {
        const std::string at = "city.kinds." + key + ".";
        BlockStyle s;
        float lo = static_cast<float>(s.minFloors), hi = static_cast<float>(s.maxFloors);
        // Blocks are single characters in the row strings, so a longer or empty key could not be
        // matched to one.
        if (key.size() != 1) {
          r.fail("city.kinds." + key, "must be named by one character");
          continue;
        }
        if (!r.reqText(value, "style", at, s.style)) continue;
        if (!r.optNumber(value, "minFloors", at, lo) || !r.optNumber(value, "maxFloors", at, hi))
          continue;
        // Fractions are cut off, then the range is forced into order: at least one floor, and a
        // maximum no lower than the minimum. With minFloors 8 and no maxFloors, the default of 6
        // is raised to 8.
        s.minFloors = std::max(1, static_cast<int>(lo));
        s.maxFloors = std::max(s.minFloors, static_cast<int>(hi));
        c.kinds[key[0]] = s;
      }
    } else {
      r.fail("city.kinds", "must be an object");
    }
  }
  // A row of open pavement has to be written as spaces, since text() refuses an empty string.
  r.list(*city, "blocks", [&](const Json& row, const std::string& at) {
    std::string line;
    if (r.text(row, at.substr(0, at.size() - 1), line)) c.blocks.push_back(line);
  });
  // A grid without positive sizes cannot be laid out, so its rows are cleared. rows() and
  // columns() then give 0, while the other city fields stay as read.
  if (c.blockSize <= 0.0f || c.roadWidth <= 0.0f) {
    r.fail("city.blockSize", "and roadWidth must be positive");
    c.blocks.clear();
  }
}

void readGrounds(FieldReader& r, const Json& doc, WorldLayout& w) {
  r.list(doc, "driftLots", [&](const Json& v, const std::string& at) {
    AreaLayout a;
    if (r.area(v, at, a)) w.driftLots.push_back(a);
  });
  r.list(doc, "ramps", [&](const Json& v, const std::string& at) {
    RampLayout ramp;
    if (!r.place(v, at, ramp.place)) return;
    if (!r.optNumber(v, "length", at, ramp.length) || !r.optNumber(v, "width", at, ramp.width) ||
        !r.optNumber(v, "angle", at, ramp.angle))
      return;
    // The angle is limited to above 0 and below 60, both ends excluded. One message covers all
    // three fields, so it names the angle even when the length or width is at fault.
    if (ramp.length <= 0.0f || ramp.width <= 0.0f || ramp.angle <= 0.0f || ramp.angle >= 60.0f) {
      r.fail(at + "angle", "and the size must be positive, the angle below 60 degrees");
      return;
    }
    w.ramps.push_back(ramp);
  });
  // Both road lists have the same entry format, so one loop pairs each key with the vector it
  // fills.
  for (auto [key, out] :
       {std::pair{"dirtRoads", &w.dirtRoads}, {"asphaltRoads", &w.asphaltRoads}}) {
    // `out` is copied by an explicit initialiser because a structured binding cannot be captured
    // directly before C++20.
    r.list(doc, key, [&, out = out](const Json& v, const std::string& at) {
      DirtRoadLayout d;
      if (!r.reqVec<2>(v, "from", at, d.from) || !r.reqVec<2>(v, "to", at, d.to) ||
          !r.optNumber(v, "width", at, d.width))
        return;
      out->push_back(d);
    });
  }
  r.list(doc, "terrains", [&](const Json& v, const std::string& at) {
    TerrainLayout t;
    float samples = static_cast<float>(t.samples);
    if (!r.reqVec<2>(v, "origin", at, t.origin) || !r.optNumber(v, "size", at, t.size) ||
        !r.optNumber(v, "samples", at, samples) || !r.optNumber(v, "hillHeight", at, t.hillHeight))
      return;
    // The fraction is cut before the range check, so 2.9 becomes 2 and is refused, while 257.5
    // becomes 257 and passes.
    t.samples = static_cast<int>(samples);
    if (t.samples < 3 || t.samples > 257 || t.size <= 0.0f) {
      r.fail(at + "samples", "must be 3..257 with a positive size");
      return;
    }
    w.terrains.push_back(t);
  });
}

void readPickups(FieldReader& r, const Json& doc, WorldLayout& w) {
  r.list(doc, "cashLayouts", [&](const Json& v, const std::string& at) {
    std::vector<Vec3> notes;
    if (v.is_array()) {
      for (std::size_t i = 0; i < v.size(); ++i) {
        Vec3 p;
        if (r.vec<3>(v[i], at + std::to_string(i), p)) notes.push_back(p);
      }
    } else {
      r.fail(at.substr(0, at.size() - 1), "must be a list of positions");
    }
    // Appended even when empty or wrong, so that index i here stays the i-th entry of the file.
    // Skipping a bad layout would renumber those after it.
    w.cashLayouts.push_back(std::move(notes));
  });
  r.list(doc, "diamonds", [&](const Json& v, const std::string& at) {
    DiamondLayout d;
    if (r.reqText(v, "id", at, d.id) && r.reqVec<3>(v, "position", at, d.position))
      w.diamonds.push_back(d);
  });
  r.list(doc, "items", [&](const Json& v, const std::string& at) {
    ItemLayout item;
    if (r.reqText(v, "type", at, item.type) && r.reqText(v, "id", at, item.id) &&
        r.reqVec<3>(v, "position", at, item.position))
      w.items.push_back(item);
  });
  r.list(doc, "powerUps", [&](const Json& v, const std::string& at) {
    PowerUpLayout p;
    if (!r.reqText(v, "kind", at, p.kind) || !r.place(v, at, p.place)) return;
    // Unknown kinds must be stopped here, because the power-up builder treats whatever it does not
    // recognise as a tyre.
    if (p.kind != "doubleScore" && p.kind != "repair" && p.kind != "tyre" && p.kind != "spikes") {
      r.fail(at + "kind", "must be doubleScore, repair, tyre or spikes");
      return;
    }
    w.powerUps.push_back(p);
  });
  r.list(doc, "shops", [&](const Json& v, const std::string& at) {
    ShopLayout s;
    if (r.reqText(v, "name", at, s.name) && r.place(v, at, s.place)) w.shops.push_back(s);
  });
  r.list(doc, "restartZones", [&](const Json& v, const std::string& at) {
    RestartZoneLayout z;
    if (!r.area(v, at, z.area)) return;
    const Json* points = r.child(v, "points", at + "points", true);
    if (!points || !points->is_array() || points->empty()) {
      // A missing list was already logged by child(), so this reports just the one that is present
      // but unusable.
      if (points) r.fail(at + "points", "must be a non-empty list");
      return;
    }
    for (std::size_t i = 0; i < points->size(); ++i) {
      WorldPlace p;
      if (r.place((*points)[i], at + "points[" + std::to_string(i) + "].", p))
        z.points.push_back(p);
    }
    // Bad points are dropped one by one; the zone goes too once none is left, so a stored zone has
    // at least one point.
    if (!z.points.empty()) w.restartZones.push_back(z);
  });
  r.list(doc, "zones", [&](const Json& v, const std::string& at) {
    ZoneLayout z;
    if (!r.area(v, at, z.area) || !r.optNumber(v, "height", at, z.height)) return;
    // Either name may be absent and then stays empty. A name that is present must be non-empty
    // text, so an unused one is left out of the file rather than written as "", which would drop
    // the zone.
    for (auto [key, out] : {std::pair{"enter", &z.enter}, {"exit", &z.exit}}) {
      const Json* name = r.child(v, key, at + key, false);
      if (name && !r.text(*name, at + key, *out)) return;
    }
    if (z.enter.empty() && z.exit.empty()) {
      r.fail(at + "enter", "or exit must name an operation");
      return;
    }
    w.zones.push_back(z);
  });
  r.list(doc, "detailAreas", [&](const Json& v, const std::string& at) {
    DetailAreaLayout d;
    if (!r.area(v, at, d.area)) return;
    const Json* props = r.child(v, "props", at + "props", false);
    // Props are optional, and a bad prop is dropped alone: the area is kept even if it ends up
    // with none.
    if (props && props->is_array()) {
      for (std::size_t i = 0; i < props->size(); ++i) {
        const std::string pat = at + "props[" + std::to_string(i) + "].";
        PropLayout p;
        if (r.reqText((*props)[i], "kind", pat, p.kind) && r.place((*props)[i], pat, p.place))
          d.props.push_back(p);
      }
    }
    w.detailAreas.push_back(d);
  });
}

}  // namespace

// Rows may differ in length and the longest sets the width, so a caller must check a column
// against its own row before indexing it. Gives 0 without rows.
int CityLayout::columns() const {
  std::size_t n = 0;
  for (const std::string& row : blocks) n = std::max(n, row.size());
  return static_cast<int>(n);
}

Vec2 CityLayout::blockCenter(int column, int row) const {
  // One road width lies before the first block. With the default sizes this is 14 + 28 = 42 and a
  // cell is 70, so column 2 is centred 182 from the origin.
  const float half = roadWidth + blockSize * 0.5f;
  return {origin.x + static_cast<float>(column) * cell() + half,
          origin.y + static_cast<float>(row) * cell() + half};
}

// Points exactly on a face count as inside.
bool WorldLayout::contains(const Vec3& p) const {
  return p.x >= boundsMin.x && p.y >= boundsMin.y && p.z >= boundsMin.z && p.x <= boundsMax.x &&
         p.y <= boundsMax.y && p.z <= boundsMax.z;
}

// Searches the points of all zones by straight-line distance, height included; the zones' areas
// play no part. The strict comparison keeps the earlier of two equally near points.
WorldPlace WorldLayout::nearestRestart(const Vec3& p) const {
  const WorldPlace* best = nullptr;
  for (const RestartZoneLayout& zone : restartZones)
    for (const WorldPlace& point : zone.points)
      if (!best || glm::distance(point.position, p) < glm::distance(best->position, p))
        best = &point;
  return best ? *best : start;
}

WorldLayout parseWorldLayout(const std::string& folder, const std::string* cityText,
                             const std::string* groundsText, const std::string* pickupsText) {
  WorldLayout w;
  const std::pair<const char*, const std::string*> files[] = {
      {"city.json", cityText}, {"grounds.json", groundsText}, {"pickups.json", pickupsText}};
  using Reader = void (*)(FieldReader&, const Json&, WorldLayout&);
  // Matched to `files` by index, so the two arrays must keep the same order.
  const Reader readers[] = {readCity, readGrounds, readPickups};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string file = folder + "/" + files[i].first;
    const auto doc = parseDocument(file, files[i].second);
    if (!doc) continue;
    // A new reader for each document, so that messages name the right file.
    FieldReader reader(file);
    readers[i](reader, *doc, w);
  }
  return w;
}

WorldLayout loadWorldLayout(const Resources& resources, const std::string& folder) {
  // The texts stay in locals because parseWorldLayout takes plain pointers to them; a failed read
  // becomes a null pointer. The folder's file path passed along serves the log messages.
  const auto city = resources.readText(folder + "/city.json");
  const auto grounds = resources.readText(folder + "/grounds.json");
  const auto pickups = resources.readText(folder + "/pickups.json");
  return parseWorldLayout(resources.filePath(folder).string(), city ? &*city : nullptr,
                          grounds ? &*grounds : nullptr, pickups ? &*pickups : nullptr);
}

}  // namespace cs
