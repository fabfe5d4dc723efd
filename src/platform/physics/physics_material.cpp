#include "platform/physics/physics_material.h"

namespace cs {

// Grip falls from sealed to loose ground; every preset is dead (no bounce) so that cars and
// crates settle instead of hopping.
const PhysicsMaterial& PhysicsMaterial::defaultMaterial() {
  static const PhysicsMaterial kMaterial{"Default", 0.6f, 0.0f};
  return kMaterial;
}

const PhysicsMaterial& PhysicsMaterial::asphalt() {
  static const PhysicsMaterial kMaterial{"Asphalt", 1.0f, 0.0f};
  return kMaterial;
}

const PhysicsMaterial& PhysicsMaterial::dirtRoad() {
  static const PhysicsMaterial kMaterial{"DirtRoad", 0.75f, 0.0f};
  return kMaterial;
}

const PhysicsMaterial& PhysicsMaterial::terrain() {
  static const PhysicsMaterial kMaterial{"Terrain", 0.7f, 0.0f};
  return kMaterial;
}

const PhysicsMaterial& PhysicsMaterial::grass() {
  static const PhysicsMaterial kMaterial{"Grass", 0.55f, 0.0f};
  return kMaterial;
}

const PhysicsMaterial* PhysicsMaterial::preset(std::string_view name) {
  for (const PhysicsMaterial* m :
       {&defaultMaterial(), &asphalt(), &dirtRoad(), &terrain(), &grass()})
    if (m->name == name) return m;
  return nullptr;
}

}  // namespace cs
