/*
 * A click stores the target name first, then settles the save, and only then requests the loading
 * scene that uses that name.
 */
#include "state/scene_opener_button.h"

#include "platform/core/engine.h"
#include "state/first_run.h"
#include "state/scene_loader_manager.h"
#include "state/scene_names.h"
#include "state/the_manager.h"

namespace cs {

void SceneOpenerButton::awake() {
  registerOperation("OnClick", [this] { OnClick(); });
}

void SceneOpenerButton::OnClick() {
  SceneLoaderManager::sceneNameToLoad = sceneName;
  engine().time().setTimeScale(1.0f);
  ResetGiftCar(TheManager::store());
  engine().scenes().load(SceneName::kSceneLoader);
}

void SceneOpenerButton::ResetGiftCar(SaveStore& store) {
  const std::string car = store.getString("CurrentCarID");
  // For car "020" the trial flag is key "020Test" and ownership is the bare key "020"; an empty id
  // stops here.
  if (car.empty() || store.getInt(car + "Test") != 1) return;
  SaveTransaction t(store);
  store.setInt(car, 0);
  store.setInt(car + "Test", 0);
  store.setString("CurrentCarID", kFirstCarID);
  t.commit();
}

}  // namespace cs
