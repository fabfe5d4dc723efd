#pragma once

#include <memory>
#include <string>
#include <vector>

#include "driving/world_layout.h"
#include "platform/core/math.h"

namespace cs {

class Engine;
class GameObject;
class Material;
class Mesh;

/// Meshes of one region gathered by material while it is generated, so that everything that
/// never moves ends up as one draw per material.
class StaticGeometry {
 public:
  /// The mesh collecting geometry for `material`.
  Mesh& into(const std::shared_ptr<Material>& material, bool castShadows = true);
  /// One renderer per material under `parent`; the collected meshes are handed over.
  void flush(Engine& engine, GameObject& parent);

 private:
  struct Batch {
    std::shared_ptr<Material> material;
    std::shared_ptr<Mesh> mesh;
    bool castShadows = true;
  };
  std::vector<Batch> m_batches;
};

/// The world's generators, one file each. Every one reads its part of the layout and adds the
/// geometry that never moves to `geometry` and the colliders as objects under `parent`.
namespace world {

/// Sky and sun at the layout's hour.
void buildSky(Engine& engine, const WorldLayout& layout, float hour);
/// The ground everywhere (grass beyond the city), its collider, and the paved links.
void buildGround(Engine& engine, GameObject& parent, StaticGeometry& geometry,
                 const WorldLayout& layout);
/// Roads with their markings, pavements, buildings, street lamps, trees and street props.
void buildCity(Engine& engine, GameObject& parent, StaticGeometry& geometry,
               const WorldLayout& layout);
/// Drift lots, ramps, dirt roads and terrain patches.
void buildGrounds(Engine& engine, GameObject& parent, StaticGeometry& geometry,
                  const WorldLayout& layout);
/// Diamonds, items, shop entrances, restart zones and detail areas (cash layouts are created
/// by the scene's manager as "CashParents/<n>"). Returns the detail-area triggers.
std::vector<GameObject*> buildTriggers(Engine& engine, GameObject& parent, StaticGeometry& geometry,
                                       const WorldLayout& layout);
/// Power-up pickups (tagged "doubleScore", "repairPickup", "tirePickup") and spike strips
/// (zones that call "BurnedTires").
void buildPowerUps(Engine& engine, GameObject& parent, StaticGeometry& geometry,
                   const WorldLayout& layout);
/// Registers the five cash layouts as prefabs "CashParents/0" .. "CashParents/4".
void registerCashLayouts(Engine& engine, const WorldLayout& layout);

/// The shared look of the world: surfaces by name ("asphalt", "pavement", "grass", ...).
std::shared_ptr<Material> surface(const std::string& name);
/// Drops the shared surfaces, so the next scene makes its own.
void forgetSurfaces();
/// The buildings after dark (self-lit walls with most windows glowing, street lamps bright) or
/// by day (lit by the sun, lamps dim).
void setNightLook(bool night);
/// Tag of the objects shown only at night (the street lamps' light).
inline constexpr const char* kNightObjectTag = "no";

}  // namespace world

}  // namespace cs
