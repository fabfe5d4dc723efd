#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace cs {
namespace {

// Two kinds of drawable things and something else, as the renderer's lists see them: a light
// is also "Shiny", so one component can sit in two lists.
class Shiny : public Component {};
class Lamp : public Shiny {};
class Other : public Component {};

// A component that switches itself off when it wakes, as a disabled-by-default part does.
class OffAtAwake : public Shiny {
 public:
  void awake() override { setEnabled(false); }
};

// The names of the objects of a list, in its order.
template <class T>
std::vector<std::string> names(const std::vector<T*>& items) {
  std::vector<std::string> out;
  for (const T* t : items) out.push_back(t->gameObject().name());
  return out;
}

// A small scene: root "a" with child "b" (grandchild "c"), and a second root "d".
struct ListScene {
  Engine engine;
  const ComponentList<Shiny>& shiny = engine.activeComponents<Shiny>();
  const ComponentList<Lamp>& lamps = engine.activeComponents<Lamp>();
  GameObject& a = engine.createObject("a");
  GameObject& b = engine.createObject("b", &a);
  GameObject& c = engine.createObject("c", &b);
  GameObject& d = engine.createObject("d");

  ListScene() {
    a.addComponent<Shiny>();
    b.addComponent<Lamp>();
    c.addComponent<Shiny>();
    c.addComponent<Other>();
    d.addComponent<Lamp>();
  }
};

struct ListCase {
  const char* name;
  std::function<void(ListScene&)> change;
  std::vector<std::string> shiny;  ///< the Shiny list afterwards, by object name
};

class ComponentListTest : public ::testing::TestWithParam<ListCase> {};

// After each change the list holds exactly what a search of the whole scene finds, in the same
// (creation) order: a stale entry or a missed one is what this catches.
TEST_P(ComponentListTest, HoldsWhatASearchFinds) {
  ListScene s;
  GetParam().change(s);
  EXPECT_EQ(names(s.shiny.items()), GetParam().shiny);
  EXPECT_EQ(s.shiny.items(), s.engine.findComponents<Shiny>());
  EXPECT_EQ(s.lamps.items(), s.engine.findComponents<Lamp>());
  // And it stays so once the frame has run its destructions.
  s.engine.frame(1.0f / 60.0f);
  EXPECT_EQ(s.shiny.items(), s.engine.findComponents<Shiny>());
  EXPECT_EQ(s.lamps.items(), s.engine.findComponents<Lamp>());
}

const ListCase kListCases[] = {
    {"Built", [](ListScene&) {}, {"a", "b", "c", "d"}},
    {"ComponentAddedLaterKeepsCreationOrder",
     [](ListScene& s) {
       s.a.getComponent<Shiny>()->setEnabled(false);
       s.a.getComponent<Shiny>()->setEnabled(true);
       s.b.addComponent<Shiny>();
     },
     {"a", "b", "c", "d", "b"}},
    {"ComponentDisabled",
     [](ListScene& s) { s.c.getComponent<Shiny>()->setEnabled(false); },
     {"a", "b", "d"}},
    {"ParentDeactivatedTakesTheSubtree", [](ListScene& s) { s.b.setActive(false); }, {"a", "d"}},
    {"ParentReactivated",
     [](ListScene& s) {
       s.a.setActive(false);
       s.a.setActive(true);
     },
     {"a", "b", "c", "d"}},
    {"ObjectDestroyedLeavesAtOnce", [](ListScene& s) { s.engine.destroy(s.b); }, {"a", "d"}},
    {"ObjectDestroyedImmediately", [](ListScene& s) { s.engine.destroyImmediate(s.a); }, {"d"}},
    {"ComponentDestroyed",
     [](ListScene& s) { s.engine.destroy(*s.d.getComponent<Lamp>()); },
     {"a", "b", "c"}},
    {"ReparentedUnderAnInactiveObject",
     [](ListScene& s) {
       s.d.setActive(false);
       s.c.setParent(&s.d);
     },
     {"a", "b"}},
    {"ReparentedBackToAnActiveObject",
     [](ListScene& s) {
       s.d.setActive(false);
       s.c.setParent(&s.d);
       s.c.setParent(&s.a);
     },
     {"a", "b", "c"}},
    {"AddedUnderAnInactiveObjectJoinsWhenActivated",
     [](ListScene& s) {
       s.d.setActive(false);
       GameObject& e = s.engine.createObject("e", &s.d);
       e.addComponent<Lamp>();
       s.d.setActive(true);
     },
     {"a", "b", "c", "d", "e"}},
    {"DisabledAtAwakeNeverJoins",
     [](ListScene& s) { s.engine.createObject("f").addComponent<OffAtAwake>(); },
     {"a", "b", "c", "d"}},
    {"SceneCleared", [](ListScene& s) { s.engine.clear(); }, {}},
};

INSTANTIATE_TEST_SUITE_P(Changes, ComponentListTest, ::testing::ValuesIn(kListCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(ComponentList, AListAskedForLateGathersWhatIsAlreadyThere) {
  Engine engine;
  GameObject& off = engine.createObject("off");
  off.addComponent<Lamp>();
  off.setActive(false);
  engine.createObject("on").addComponent<Lamp>();
  const auto& lamps = engine.activeComponents<Lamp>();
  EXPECT_EQ(names(lamps.items()), (std::vector<std::string>{"on"}));
  off.setActive(true);
  EXPECT_EQ(names(lamps.items()), (std::vector<std::string>{"off", "on"}));
  EXPECT_EQ(&engine.activeComponents<Lamp>(), &lamps) << "one list per type";
}

}  // namespace
}  // namespace cs
