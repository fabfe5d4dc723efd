#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cs {

class GameObject;
class Mesh;
class Resources;
class StockCarCatalog;
struct CarModelDesc;
struct StockCarProperties;

/// The spoilers and bonnets a car can be fitted with in the garage's parts menu. Every car has
/// the same choices, each built for its body by the model generator and registered as the mesh
/// "CarParts/" + car id + "/Spoilers/" + part id (or "/Hoods/"). Part "010" is the car's own, the
/// one a new car comes with. Spoilers are painted with the spoiler paint (stands in trim), hoods
/// with the hood paint (vents in trim); the carbon hood is bare dark weave and takes no paint.
class CarBodyParts {
 public:
  enum class Kind { Spoiler, Hood };

  struct Option {
    std::string id;    ///< the saved "CurrentSpoilerID" / "CurrentHoodID"
    std::string name;  ///< shown in the parts menu
    int basePrice;     ///< cash per car class (the price is this × the car's class)
  };

  /// The choices of a kind, in menu order; the first is the stock part "010".
  static const std::vector<Option>& options(Kind kind);
  /// The option with `id`, or null.
  static const Option* find(Kind kind, std::string_view id);
  /// The folder of a car's parts of `kind`: "CarParts/" + car id + "/Spoilers" or "/Hoods".
  static std::string folder(std::string_view carID, Kind kind);

  /// Registers every car's part meshes (built when first loaded).
  static void registerMeshes(Resources& resources, std::shared_ptr<const StockCarCatalog> catalog);

  /// The mesh of part `id` for a car of this shape; an unknown id builds the stock part.
  static std::shared_ptr<Mesh> build(const CarModelDesc& model, const StockCarProperties& record,
                                     Kind kind, std::string_view id);

  /// Fits part `id` of `kind` to the car model under `carRoot` (its "Spoiler" or "Hood" object):
  /// the part's mesh and materials replace the ones there. An id that names no part fits the
  /// stock one with one message; an empty id (a car saved before parts were sold) fits the stock
  /// one quietly. False when the model has no such object or the car no part meshes.
  static bool fit(Resources& resources, GameObject& carRoot, std::string_view carID, Kind kind,
                  std::string_view id);
  /// Fits both saved parts ("CurrentSpoilerID", "CurrentHoodID" of the given ids).
  static void fitSaved(Resources& resources, GameObject& carRoot, std::string_view carID,
                       std::string_view spoilerID, std::string_view hoodID);
};

}  // namespace cs
