#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class FilledSprite;
class GameObject;
class Label;

/// The loading scene's controller. Before the open world it offers the prize wheel
/// (`turntableObject`); otherwise, or once the wheel is closed, it goes to the scene to load.
///
/// Going there is a real loading screen: the work of the next scene (freeing assets nobody
/// holds, reading the current car again, building the car's model...) is a list of `steps`, one
/// per frame, and the bar shows how many are done; the scene itself is built at the end of the
/// frame after the last step. A scene to load that does not exist falls back to the garage, so
/// the player is never left on the loading screen.
class SceneLoaderManager : public Component {
 public:
  /// Longest wait, seconds of real time, for the bar to show the finished work.
  static constexpr float kCatchUpSeconds = 0.5f;
  /// Slowest the bar moves towards the work done, fractions of the bar per second.
  static constexpr float kMinBarSpeed = 1.5f;

  /// The scene the loading scene loads; set before "SceneLoader" is loaded, kept across loads.
  static inline std::string sceneNameToLoad;

  /// One piece of the next scene's work, run in a frame of its own.
  struct LoadStep {
    std::string caption;  ///< shown under the bar while it runs ("Preparing your car")
    std::function<void()> run;
  };

  Ref<GameObject> turntableObject;
  Ref<GameObject> loadingGroup;  ///< the bar and its captions, shown while loading
  Ref<FilledSprite> progressBar;
  Ref<Label> progressLabel;  ///< "45%"
  Ref<Label> stepLabel;      ///< the running step's caption
  std::vector<LoadStep> steps;

  void start() override;
  void update() override;

  /// The spin button: a watched video starts the wheel's draw ("OnClickDrawFun" on the wheel).
  void OnClickTurntable();
  /// The close button: hides the wheel and goes on.
  void CloseTurntable();
  /// Starts the load (once).
  void GoToScene();

  /// Fraction of the steps done, 0..1.
  float progress() const;
  bool loading() const { return m_loading; }
  /// The bar's shown fill, 0..1 (it glides after `progress`).
  float shownProgress() const { return m_shown; }

 private:
  Routine loadRoutine();
  bool m_loading = false;
  std::size_t m_done = 0;
  float m_shown = 0.0f;
};

}  // namespace cs
