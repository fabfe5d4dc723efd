/*
 * Loads the chassis values from JSON, all or nothing: a table pairs each field name with its
 * member, and the first missing or mistyped one rejects the whole file. The shared copy is read on
 * first use and kept for the rest of the run.
 */
#include "cars/car_physics_desc.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cars/json_fields.h"
#include "platform/core/log.h"

namespace cs {

std::optional<CarPhysicsDesc> CarPhysicsDesc::load(const std::filesystem::path& assetRoot) {
  const auto file = assetRoot / "car_physics" / "chassis.json";
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // With exceptions turned off, malformed text comes back as a discarded value, which the check
  // below catches along with a file that did not open.
  const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
  if (!in || document.is_discarded() || !document.is_object()) {
    Log::error(file.string() + ": cannot read the chassis data; the cars have no physics");
    return std::nullopt;
  }
  // A member without a row here would stay zero with no error; extra keys in the file are ignored.
  const std::pair<const char*, float CarPhysicsDesc::*> fields[] = {
      {"spring", &CarPhysicsDesc::spring},
      {"damper", &CarPhysicsDesc::damper},
      {"targetPosition", &CarPhysicsDesc::targetPosition},
      {"forceAppPointDistance", &CarPhysicsDesc::forceAppPointDistance},
      {"wheelMass", &CarPhysicsDesc::wheelMass},
      {"forwardStiffness", &CarPhysicsDesc::forwardStiffness},
      {"frontSidewaysStiffness", &CarPhysicsDesc::frontSidewaysStiffness},
      {"rearSidewaysStiffness", &CarPhysicsDesc::rearSidewaysStiffness},
      {"steerAngle", &CarPhysicsDesc::steerAngle},
      {"highSpeedSteerAngle", &CarPhysicsDesc::highSpeedSteerAngle},
      {"frontTorqueShare", &CarPhysicsDesc::frontTorqueShare},
      {"handbrakeTorque", &CarPhysicsDesc::handbrakeTorque},
      {"antiRollFront", &CarPhysicsDesc::antiRollFront},
      {"antiRollRear", &CarPhysicsDesc::antiRollRear},
      {"angularDrag", &CarPhysicsDesc::angularDrag},
      {"centerOfMassHeight", &CarPhysicsDesc::centerOfMassHeight},
      {"centerOfMassForward", &CarPhysicsDesc::centerOfMassForward},
  };
  CarPhysicsDesc read;
  for (const auto& [name, member] : fields) {
    const auto it = document.find(name);
    std::string why = it == document.end() ? json_fields::missing(name) : std::string();
    // The reader returns an empty string on success, otherwise the type it expected, which goes
    // into the message.
    if (why.empty())
      if (std::string expected = json_fields::read(*it, read.*member); !expected.empty())
        why = json_fields::mistyped(name, expected);
    if (!why.empty()) {
      Log::error(file.string() + ": " + why + "; the cars have no physics");
      return std::nullopt;
    }
  }
  return read;
}

const CarPhysicsDesc& CarPhysicsDesc::tuned() {
  // Runs once, on the first call, so later changes to the file or the environment variable have no
  // effect.
  static const CarPhysicsDesc desc = [] {
    const char* env = std::getenv("COUNTERSTEER_ASSETS");
    return load(env ? std::filesystem::path(env) : std::filesystem::path(CS_ASSET_ROOT))
        .value_or(CarPhysicsDesc{});
  }();
  return desc;
}

}  // namespace cs
