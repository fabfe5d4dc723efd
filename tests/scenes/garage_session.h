#pragma once

// The garage run headless on an in-memory save, with the garage's controller and a few of its
// objects at hand for the whole-scene tests.

#include <gtest/gtest.h>

#include <string>

#include "garage/garage_rewards_links.h"
#include "garage/main_garage_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "scene_session.h"

namespace cs {

class GarageSession : public SceneSession {
 public:
  GarageSession() {
    GarageLinks::videoProvider = nullptr;
    GarageLinks::analyticsSink = nullptr;
  }
  ~GarageSession() { GarageLinks::videoProvider = nullptr; }

  /// Loads the garage, lets its start-up run and closes the daily sign-in a new day opens.
  void open() {
    ASSERT_TRUE(started()) << startError();
    ASSERT_EQ(run("scene MainGarage\nframes 3\n"), 0) << err();
    closeSignIn();
  }
  void closeSignIn() {
    GameObject* sign = engine().find("GarageCanvas/Overlay/SignIn/SignPanel");
    if (sign && sign->activeInHierarchy()) {
      ASSERT_EQ(run("wait 0.4\nclick GarageCanvas/Overlay/SignIn/SignPanel/Panel/Close\n"), 0)
          << err();
    }
  }
  /// Runs a script and fails the test when it fails.
  void play(const std::string& script) { ASSERT_EQ(run(script), 0) << err(); }
  MainGarageManager& garage() {
    GameObject* o = engine().find("MainGarageManager");
    EXPECT_NE(o, nullptr);
    return *o->getComponent<MainGarageManager>();
  }
  /// The object at a path under the garage's menus.
  GameObject* at(const std::string& path) { return engine().find("GarageCanvas/" + path); }
  bool shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
  std::string text(const Ref<Label>& l) { return l ? l->text() : "<none>"; }
  /// Browses the showroom to car `id`.
  void showCar(const std::string& id) {
    MainGarageManager& g = garage();
    for (size_t i = 0; i < g.cars.size(); ++i)
      if (g.cars[i].record.carID == id) {
        g.currentDirection = int(i) - g.currentCarNumber;
        g.UpdateShowingCar();
        return;
      }
    ADD_FAILURE() << "no car " << id << " in the line-up";
  }
};

}  // namespace cs
