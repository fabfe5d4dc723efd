#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace cs {

/// How the model generator shapes one car: its body style's proportions with the car's own
/// changes. Lengths are metres; positions along the car ("windshieldBase" ...) are measured
/// back from the front bumper. The wheel track comes from the catalogue record
/// (`stockFrontPositionX`, `stockRearPositionX`), so the model and the physics agree.
struct CarModelDesc {
  std::string bodyStyle;  ///< the style file it starts from: "hatchback", "suv", ...

  float length = 0;         ///< bumper to bumper
  float width = 0;          ///< widest point of the body, arches included
  float height = 0;         ///< top of the roof above the ground
  float wheelbase = 0;      ///< front axle to rear axle
  float frontOverhang = 0;  ///< front bumper to front axle
  float wheelRadius = 0;    ///< outer tyre radius
  float rideHeight = 0;     ///< sill above the ground

  float hoodFrontHeight = 0;  ///< top of the nose
  float beltHeight = 0;       ///< top of the doors, where the side windows start
  float beltRise = 0;         ///< how much the belt line climbs from the windshield to the back
  float deckHeight = 0;       ///< top of the tail
  float windshieldBase = 0;   ///< from the front bumper
  float windshieldTop = 0;
  float rearWindowTop = 0;
  float rearWindowBase = 0;
  float sideWindowRear = 0;  ///< where the side glass ends and the rear pillar begins
  float roofWidth = 0;       ///< roof width over body width, 0..1
  float topRadius = 0;       ///< rounding of the body's shoulder
  float noseRound = 0;       ///< plan-view rounding of the front corners
  float tailRound = 0;       ///< the same at the back
  float noseDrop = 0;        ///< length over which the nose rounds down
  float tailDrop = 0;        ///< the same at the tail
  float frontLift = 0;       ///< rise of the front bumper's lower edge
  float rearLift = 0;        ///< rise of the rear bumper's lower edge
  float archGap = 0;         ///< clearance between tyre and arch
  float archFlareFront = 0;  ///< extra half-width of the body around the front arches
  float archFlareRear = 0;   ///< the same at the rear arches

  std::string spoiler;     ///< "lip", "ducktail", "wing", "bigWing" or "roof"
  std::string headlights;  ///< "wrap", "round" or "slim"
  std::string taillights;  ///< "wrap", "bar" or "round"
  int32_t exhausts = 2;    ///< tail pipes: 1, 2 or 4
  bool hoodScoop = false;
  bool sideSkirts = false;
  bool bPillar = true;  ///< a dark pillar between the front and rear side windows
  bool roofRails = false;

  float skidAudioPitch = 1;        ///< skid sound pitch of this car
  bool updateEnginePitch = false;  ///< the engine's top pitch follows the engine level
  std::vector<float> enginePitch;  ///< top engine pitch for engine levels 0..20

  /// Highest engine upgrade level; `enginePitch` must cover 0..this when it is used.
  static constexpr int kMaxEngineLevel = 20;
};

/// The outcome of reading a model description: a description, or the one message saying why not.
struct CarModelLoadResult {
  std::optional<CarModelDesc> desc;
  std::string error;  ///< empty when `desc` is set
  explicit operator bool() const { return desc.has_value(); }
};

/// The body styles, each a complete `CarModelDesc` read from "<folder>/<style>.json".
class BodyStyleLibrary {
 public:
  /// Reads every style file of `folder` (sorted). A bad file is logged (one error line naming
  /// the file and the field) and left out.
  static BodyStyleLibrary load(const std::filesystem::path& folder);
  /// Reads one style from JSON text; `name` becomes its `bodyStyle`.
  static CarModelLoadResult parseStyle(std::string_view jsonText, std::string_view name,
                                       std::string_view sourceName);

  void add(CarModelDesc style) { m_styles[style.bodyStyle] = std::move(style); }
  const CarModelDesc* find(std::string_view name) const;
  std::vector<std::string> names() const;
  bool empty() const { return m_styles.empty(); }

 private:
  std::map<std::string, CarModelDesc, std::less<>> m_styles;
};

/// Reads a car's "model" object: "bodyStyle" names a style of `styles`, every other field of
/// `CarModelDesc` (by its name) replaces the style's value. A missing style, an unknown or
/// mistyped field, or a description the generator cannot build (windows out of order, a wheel
/// base longer than the car, ...) gives no description and one message naming `sourceName` and
/// the field ("model.windshieldTop"); nothing is logged.
CarModelLoadResult parseCarModelDesc(const nlohmann::json& model, const BodyStyleLibrary& styles,
                                     std::string_view sourceName);

}  // namespace cs
