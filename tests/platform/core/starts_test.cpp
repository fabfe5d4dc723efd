#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace cs {
namespace {

// Logs its starts and updates; `still` ones declare they have no frame phases, as colliders do.
class Logged : public Component {
 public:
  Logged(std::vector<std::string>& log, bool still) : m_log(log) {
    if (still) skipFramePhases();
  }
  void start() override { m_log.push_back(gameObject().name() + ".start"); }
  void update() override { m_log.push_back(gameObject().name() + ".update"); }

 private:
  std::vector<std::string>& m_log;
};

// Starts wait in a list of their own: whatever was not active when the others started must
// still start, in creation order, once it is; a component destroyed first never does.
TEST(Starts, LateActivationStartsInCreationOrderAndDestroyedOnesNever) {
  std::vector<std::string> log;
  Engine engine;
  GameObject& hidden = engine.createObject("hidden");
  hidden.setActive(false);
  engine.createObject("a", &hidden).addComponent<Logged>(log, true);
  GameObject& gone = engine.createObject("gone");
  gone.addComponent<Logged>(log, false);
  engine.createObject("b", &hidden).addComponent<Logged>(log, false);
  engine.createObject("c").addComponent<Logged>(log, true);
  engine.destroy(gone);
  engine.frame(1.0f / 60.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"c.start"})) << "a still component starts too";
  log.clear();
  hidden.setActive(true);
  engine.frame(1.0f / 60.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"a.start", "b.start", "b.update"}))
      << "only components with frame phases get update";
}

}  // namespace
}  // namespace cs
