#pragma once

#include <array>
#include <memory>
#include <vector>

#include "cars/car_model_desc.h"
#include "cars/stock_car_properties.h"
#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace cs {

/// The geometry of one car model, made once per car and shared by every copy of it, with the
/// points where the prefab hangs its wheels, lamps, cameras and effects. Car space: on the
/// ground, facing +Z, origin midway between the axles, left is -X.
struct CarModelMeshes {
  /// Submeshes of `body` and the materials they take.
  enum BodySubmesh { kPaint = 0, kTrim = 1, kChrome = 2, kPlate = 3 };

  std::shared_ptr<Mesh> body;             ///< paint, dark trim, chrome, number plates
  std::shared_ptr<Mesh> hood;             ///< the bonnet panel (and its scoop)
  std::shared_ptr<Mesh> roof;             ///< the roof panel (and its rails, in trim)
  std::shared_ptr<Mesh> spoiler;          ///< paint, then dark trim (wing stands)
  std::shared_ptr<Mesh> windowFront;      ///< the windshield
  std::shared_ptr<Mesh> windowsSideBack;  ///< side windows and rear window
  std::shared_ptr<Mesh> interior;         ///< dashboard, seats, wheel, floor: dark
  std::shared_ptr<Mesh> headlights;       ///< head lamp glass
  std::shared_ptr<Mesh> taillights;       ///< rear lamp glass (the brake-light material)
  std::shared_ptr<Mesh> reverseLights;    ///< white reversing lamps
  std::shared_ptr<Mesh> indicators;       ///< amber corner lamps
  /// One brake caliper for a left wheel, centred on the wheel's axle, at this car's size;
  /// right-hand wheels use it mirrored in x.
  std::shared_ptr<Mesh> caliper;
  /// One brake disk for the unit wheel (the wheel mount's scale fits it to the car).
  std::shared_ptr<Mesh> disk;

  /// The far level of detail: stand-ins for the parts above with a fraction of their triangles
  /// and the same submeshes, drawn beyond `kFarDistance` and casting the car's shadows at every
  /// distance. The interior, brake disks and calipers have empty stand-ins (nothing far away).
  /// The lamps and the spoiler are light enough to stay as they are.
  struct FarLevel {
    std::shared_ptr<Mesh> body, hood, roof, windowFront, windowsSideBack, interior, caliper, disk;
  };
  FarLevel far;
  /// Metres (through a 60° lens) beyond which a car shows its far level.
  static constexpr float kFarDistance = 30.0f;

  /// Wheel centres: front left, front right, rear left, rear right.
  std::array<Vec3, 4> wheelPositions{};
  /// Scale of the wheel mounts: the car's tyre radius over the shared models' radius.
  float wheelScale = 1.0f;
  /// Where the lens flares of each lamp group sit.
  std::vector<Vec3> headlightFlares, brakeFlares, reverseFlares, indicatorFlares, backFlares;
  Vec3 chaseTarget{0.0f};         ///< the point the chase camera follows ("c")
  Vec3 hoodCamera{0.0f};          ///< bonnet camera anchor
  Vec3 insideCamera{0.0f};        ///< driver's eye
  Vec3 roofScoop{0.0f};           ///< top of the roof where a roof scoop sits
  std::vector<Vec3> exhaustTips;  ///< ends of the tail pipes, pointing -Z
  /// Boxes for the body's colliders: the lower body and the cabin.
  struct Box {
    Vec3 centre{0.0f};
    Vec3 size{1.0f};
  };
  Box lowerBody, cabin;
  Vec3 shadowCentre{0.0f};                  ///< centre of the ground shadow
  Vec2 shadowSize{1.0f};                    ///< its width (x) and length (z), metres
  float length = 0, width = 0, height = 0;  ///< overall size, metres
};

/// Builds the model of a car from its description and record (the wheel track comes from the
/// record's `stockFrontPositionX` and `stockRearPositionX`). Deterministic: the same inputs give
/// the same meshes, vertex for vertex.
std::shared_ptr<CarModelMeshes> buildCarModelMeshes(const CarModelDesc& model,
                                                    const StockCarProperties& record);

}  // namespace cs
