/*
 * Chooses and builds a car's rims and tyres, and loads its vinyl, falling back to stock or blank
 * assets when the wanted ones are absent. For wheels, ids become resource paths, `pick` settles on
 * a path that exists or on an empty one, and `fit` hangs an instance of it on each mount. The ids
 * returned are worked out by comparing the picked path with the wanted one, so both must be built
 * by the same path functions.
 */
#include "cars/car_wheels.h"

#include "cars/stock_car_properties.h"
#include "cars/tire_sizes.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/image.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace cs {
namespace {

// Odd indices are the right-hand wheels; the half turn lets one prefab serve both sides with the
// same face outwards.
constexpr float kMountTurns[4] = {0.0f, 180.0f, 0.0f, 180.0f};

/// `wanted` when it names a prefab; else `stock` when that does (one warning unless `wanted` is
/// empty); else nothing, with one warning that says the car goes without.
std::string pick(Resources& resources, const std::string& wanted, const std::string& stock,
                 std::string_view carID, const char* what) {
  if (!wanted.empty() && resources.has<Prefab>(wanted)) return wanted;
  const std::string car = "Car " + std::string(carID) + ": ";
  const bool stockThere = resources.has<Prefab>(stock);
  // A wanted path equal to the stock one is handled here too, so that the warning doesn't name the
  // same path twice.
  if (wanted.empty() || wanted == stock) {
    if (!stockThere)
      Log::warning(car + "no " + what + " " + stock + ", its stock " + what + "; it has none");
    return stockThere ? stock : std::string();
  }
  if (stockThere) {
    Log::warning(car + "no " + what + " " + wanted + "; fitting its stock " + what + " " + stock);
    return stock;
  }
  Log::warning(car + "no " + what + " " + wanted + ", nor its stock " + what + " " + stock +
               "; it has none");
  return {};
}

void fit(Engine& engine, GameObject& mount, const std::string& path, int wheel, const Vec3& scale,
         Ref<GameObject>& out) {
  if (path.empty()) return;  // already reported by `pick`
  GameObject* part = engine.instantiate(path);
  if (!part) return;
  // Parented first, so that the local values below are measured from the mount.
  part->setParent(&mount, false);
  part->transform().setLocalPosition(Vec3(0.0f));
  part->transform().setLocalEulerAngles({0.0f, kMountTurns[wheel], 0.0f});
  part->transform().setLocalScale(scale);
  out = part;
}

}  // namespace

std::string rimPath(std::string_view rimID) {
  return "Wheels/Rims/" + std::string(rimID);
}

// "Standard" and "030" give "Wheels/Tires/Standard/030_Tire".
std::string tirePath(std::string_view tireType, std::string_view tireSizeID) {
  return "Wheels/Tires/" + std::string(tireType) + "/" + std::string(tireSizeID) + "_Tire";
}

FittedWheels fitWheels(Engine& engine, const std::array<Ref<GameObject>, 4>& mounts,
                       const StockCarProperties& stock, std::string_view rimID,
                       std::string_view tireType, std::string_view tireSizeID) {
  Resources& resources = engine.resources();
  FittedWheels out;
  // An empty id is passed on as an empty path; through `rimPath` it would become "Wheels/Rims/"
  // and cause a warning.
  const std::string rim = pick(resources, rimID.empty() ? std::string() : rimPath(rimID),
                               rimPath(stock.stockRimID), stock.carID, "rim");
  out.rimID = rim == rimPath(rimID) ? std::string(rimID) : stock.stockRimID;
  // Type and size stand or fall together: if either is empty, or the pair has no model, both come
  // from stock.
  const std::string wantedTire =
      tireType.empty() || tireSizeID.empty() ? std::string() : tirePath(tireType, tireSizeID);
  const std::string tire =
      pick(resources, wantedTire, tirePath(stock.stockTireType, stock.stockTireSizeID), stock.carID,
           "tyre");
  // The test for empty matters when no tyre was found at all: both paths may then be empty and
  // would compare equal.
  const bool ownTire = !wantedTire.empty() && tire == wantedTire;
  out.tireType = ownTire ? std::string(tireType) : stock.stockTireType;
  out.tireSizeID = ownTire ? std::string(tireSizeID) : stock.stockTireSizeID;
  // The rim takes the scale of the saved size even when that size has no model to fit (an
  // unknown size scales 1); only a size never written takes the stock size's scale.
  const float s = rimScaleForTireSize(tireSizeID.empty() ? out.tireSizeID : tireSizeID);
  for (int i = 0; i < 4; ++i) {
    GameObject* mount = mounts[i].get();
    // A skipped mount leaves its rim and tyre entries null, so the other entries keep their
    // wheel's index.
    if (!mount) continue;
    // The axle lies along x, so s changes the rim's diameter and not its width: 1.1 makes it a
    // tenth larger across.
    fit(engine, *mount, rim, i, {1.0f, s, s}, out.rims[i]);
    fit(engine, *mount, tire, i, Vec3(1.0f), out.tires[i]);
  }
  return out;
}

std::shared_ptr<const Image> loadVinyl(Resources& resources, std::string_view carID,
                                       std::string_view type, std::string_view name) {
  const std::string path = "Vinyls/" + std::string(type) + "/" + std::string(name);
  if (auto image = resources.load<Image>(path)) return image;
  const std::string blank = "Vinyls/Plain/000";
  // Silent only when both parts are empty; a type without a name, or the reverse, is reported.
  if (!type.empty() || !name.empty())
    Log::warning("Car " + std::string(carID) + ": no vinyl " + path + "; showing " + blank);
  return resources.load<Image>(blank);
}

}  // namespace cs
