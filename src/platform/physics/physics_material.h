#pragma once

#include <string>
#include <string_view>

namespace cs {

/// How a surface behaves in contacts: Coulomb friction and bounciness. Colliders point at a
/// material (not owned); gameplay compares materials by address ("is this the dirt road?"), so
/// the named presets are single immutable instances that live for the whole program.
struct PhysicsMaterial {
  std::string name;
  float friction = 0.6f;    ///< Coulomb coefficient, >= 0; a contact uses the product of both sides
  float bounciness = 0.0f;  ///< restitution 0..1; a contact uses the larger of both sides

  static const PhysicsMaterial& defaultMaterial();  ///< "Default": colliders without a material
  static const PhysicsMaterial& asphalt();          ///< "Asphalt": roads, the test pad
  static const PhysicsMaterial& dirtRoad();         ///< "DirtRoad": unpaved tracks
  static const PhysicsMaterial& terrain();          ///< "Terrain": the open landscape
  static const PhysicsMaterial& grass();            ///< "Grass": verges and lawns
  /// The preset with this name, or null.
  static const PhysicsMaterial* preset(std::string_view name);
};

}  // namespace cs
