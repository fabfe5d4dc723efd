#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace cs {

class CarEngine;
class GameObject;
class Label;
class Material;
class Slider;
class TextureView;
class TrackManager;

/// Runs the race: holds the cars on the grid, lights the three start lamps one by one and
/// releases every car on green, shows the player's speed, gear, revs, lap and place, switches the
/// race cameras, and shows the final screen once the player has run `totalLaps` laps. It also
/// keeps every car's lap times and finishing place.
class UiManager : public Component {
 public:
  /// The race's cars: element 0 the player's, then the opponents; `carControl` their trackers.
  std::vector<Ref<CarEngine>> car;
  std::vector<Ref<TrackManager>> carControl;
  std::vector<std::string> carNames;
  /// The cameras the camera button cycles through; element 0 is the first race camera.
  std::vector<Ref<GameObject>> cameras;
  Ref<GameObject> finalCam, finalMenu;
  std::array<Ref<GameObject>, 3> startLights;
  Ref<GameObject> interiorHi, interiorLow, speedometer, btoCams;
  Ref<GameObject> mirrorCam;   ///< the rear-view mirror's camera, on with the cockpit view
  Ref<GameObject> minimapCam;  ///< off on the final screen
  /// Where the screen shows the minimap's and the mirror's pictures (the cameras' targets).
  Ref<TextureView> minimapView, mirrorView;
  Ref<Label> txtCamName, txtSpeed, txtKm, txtSpeedPainel, txtRPMPainel, pos1, txtLap, txtFinal;
  Ref<Label> txtGear;     ///< the gear's number, in place of a picture per gear
  Ref<Label> txtResults;  ///< the final screen's table of places and times
  Ref<Slider> rpmSlider;
  /// The lamps' shared material and its two colours.
  std::shared_ptr<Material> lampMaterial;
  Color lightColorR{1.0f, 0.08f, 0.05f, 1.0f}, lightColorG{0.1f, 1.0f, 0.2f, 1.0f};

  float firstLampDelay = 5.0f;  ///< seconds from the sequence's start to the first lamp
  float waitTime = 2.0f;        ///< seconds between lamps
  bool running = false;
  int lap = 1;
  int totalLaps = 3;
  int currentActiveCam = 0;
  /// True while a grid dolly opens the race: the speedometer waits for it to arrive.
  bool waitForDolly = true;
  /// The scene the restart button loads (the race itself).
  std::string restartScene = "Race";
  /// Where the finish screen's exit leads; chosen by the scene from the scenes that exist.
  std::function<void()> onExit;

  /// The dolly has reached the grid: first race camera on, lamps again.
  void IniciaStartGird();
  void NextCamera();
  /// Works out the running order; returns the player's place.
  int Posicao();
  /// Restarts the race.
  void SceneLoad();
  void Quit();

  // Read-outs of the race so far.
  const std::vector<int>& order() const { return m_order; }
  int lampsLit() const { return m_lampsLit; }
  bool finalShown() const { return m_finalShown; }
  /// Seconds since the green light; 0 before it.
  float raceTime() const { return m_raceTime; }
  /// Each car's lap times, in seconds.
  const std::vector<std::vector<float>>& lapTimes() const { return m_lapTimes; }
  /// Each car's total race time, < 0 until it has run `totalLaps` laps.
  const std::vector<float>& finishTimes() const { return m_finishTimes; }
  /// Cars in the order they crossed the line on their last lap.
  const std::vector<int>& finishOrder() const { return m_finishOrder; }
  bool allFinished() const { return m_finishOrder.size() == car.size() && !car.empty(); }
  /// A table of every car's place, name and race time.
  std::string resultsText() const;

  void awake() override;
  void start() override;
  void update() override;

 private:
  void startLampSequence();
  void updateLamps(float dt);
  void releaseCars();
  void updateSpeedReadout();
  void updateLapsAndFinish(float dt);
  void showFinal();
  void setCockpit(bool on);

  bool m_sequence = false;
  float m_sequenceTime = 0.0f;
  int m_lampsLit = 0;
  bool m_finalShown = false;
  float m_raceTime = 0.0f;
  std::vector<int> m_order;
  std::vector<std::vector<float>> m_lapTimes;
  std::vector<float> m_finishTimes;
  std::vector<int> m_finishOrder;
  std::vector<int> m_lapsDone;
};

}  // namespace cs
