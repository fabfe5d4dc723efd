#pragma once

#include <vector>

#include "driving/world_layout.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/vehicle/ground_material_table.h"

namespace cs {

class ChaseCamera;
class GameObject;
class Light;
class Sky;
class MenuController;

/// The open world's manager: at its creation it builds the player's car at the start, fills
/// the nitro tank, lays out one of the five cash layouts, applies the graphics level to the
/// camera and the sun, and hands itself to the scene's `MenuController`. Each frame it follows
/// the sky's clock into night and back, and puts a car that fell through the world or left its
/// bounds back at the nearest restart point.
///
/// The scene builder fills the references and then calls `create`, before the controller's
/// own `createDrivingScene`, since that one uses the car.
class GamePlayManager : public Component {
 public:
  /// The region's layout: start, bounds, restart points.
  WorldLayout layout;
  Ref<MenuController> menu;
  /// Every detail area; their props are switched off at creation and on while the car is in.
  std::vector<Ref<GameObject>> detailAreas;
  Ref<GameObject> detailAreasParent;
  Ref<Light> directionalLight;
  /// The layout laid out in this run ("CashParents/<n>").
  Ref<GameObject> cashParent;
  int cashLayoutIndex = -1;
  /// The car's grip on the region's grounds.
  GroundMaterialTable grounds;

  Ref<GameObject> car;
  Ref<ChaseCamera> chaseCamera;

  /// The sky, whose clock turns day into night and back while the player drives.
  Ref<Sky> sky;
  /// Hours of sky time per second of game time: a whole day in 24 minutes.
  static constexpr float kSkyHoursPerSecond = 1.0f / 60.0f;
  /// Shown only at night (the objects tagged "no", collected at creation).
  std::vector<Ref<GameObject>> nightObjects;
  /// The night look is on.
  bool nightTime = false;
  /// The sky's hour, or -1 without a sky.
  float hour() const;

  /// Switches the props of every detail area on or off.
  void SetActiveAllDetailAreas(bool active);
  /// The car back at the restart point nearest it (or the start), upright and at rest.
  void PutCarBackOnTheRoad();

  /// The creation step: the car, the nitro, the cash layout, the graphics level.
  void create();
  /// The sky starts at the hour the last scene left (`TheManager::theGameHour`; the region's
  /// own hour when no scene set one) and the day or night look follows it.
  void start() override;
  void update() override;

 private:
  void applyGraphicsLevel();
  /// The graphics level's far clip and shadows, sunlit buildings, no night objects.
  void applyDayLook();
  /// A short far clip and no shadows, glowing windows and lamps.
  void applyNightLook();
  float m_outOfBoundsSeconds = 0.0f;
};

}  // namespace cs
