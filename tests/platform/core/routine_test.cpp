/*
 * Runs coroutine routines and named delayed calls through an Engine stepped by hand at a fixed
 * 1/60 s, so the results depend on the frames run and not on the wall clock. A test puts a Host on
 * an object, starts a routine or invokes its operation, runs a counted number of frames and then
 * reads what was written through references. A routine begins inside startRoutine and moves on as
 * frames run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace cs {
namespace {

class Host : public Component {
 public:
  Host() {
    registerOperation("Ping", [this] { ++pings; });
  }
  int pings = 0;
};

constexpr float kFrame = 1.0f / 60.0f;

void runFrames(Engine& e, int n, float dt = kFrame) {
  for (int i = 0; i < n; ++i) e.frame(dt);
}

Routine countEveryFrame(int& counter) {
  for (;;) {
    ++counter;
    co_await next_frame();
  }
}

TEST(Routines, RunAtOnceToFirstWaitThenOncePerFrame) {
  Engine engine;
  auto& host = engine.createObject("h").addComponent<Host>();
  int counter = 0;
  host.startRoutine(countEveryFrame(counter));
  EXPECT_EQ(counter, 1);
  runFrames(engine, 3);
  EXPECT_EQ(counter, 4);
}

Routine waitThenMark(bool& done, float seconds, bool realtime) {
  if (realtime) {
    co_await wait_realtime(seconds);
  } else {
    co_await wait_seconds(seconds);
  }
  done = true;
}

TEST(Routines, GameTimeWaitsStandStillWhilePausedRealTimeWaitsDoNot) {
  Engine engine;
  auto& host = engine.createObject("h").addComponent<Host>();
  bool game = false, real = false;
  host.startRoutine(waitThenMark(game, 0.5f, false));
  host.startRoutine(waitThenMark(real, 0.5f, true));
  engine.time().setTimeScale(0.0f);
  // 60 frames add up to 1 s of real time but 0 s of game time, so just the real-time wait of 0.5 s
  // can end here.
  runFrames(engine, 60);
  EXPECT_FALSE(game);
  EXPECT_TRUE(real);
  engine.time().setTimeScale(1.0f);
  // 29 frames make about 0.483 s and two more about 0.517 s. The 30th would land on 0.5 s itself,
  // where float rounding decides, so it is not checked alone.
  runFrames(engine, 29);
  EXPECT_FALSE(game);
  runFrames(engine, 2);
  EXPECT_TRUE(game);
}

Routine child(std::vector<std::string>& log) {
  log.push_back("child begins");
  co_await wait_seconds(0.1f);
  log.push_back("child ends");
}

Routine parent(std::vector<std::string>& log) {
  log.push_back("parent begins");
  co_await child(log);
  log.push_back("parent resumes");
}

TEST(Routines, AwaitedRoutineRunsToItsEndInsideTheParent) {
  Engine engine;
  auto& host = engine.createObject("h").addComponent<Host>();
  std::vector<std::string> log;
  RoutineHandle h = host.startRoutine(parent(log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins"}));
  runFrames(engine, 10);
  EXPECT_EQ(log.back(), "parent resumes");
  EXPECT_FALSE(h.running());
}

// The destructor is the probe: the flag turns true when the suspended coroutine's locals are
// really destroyed, not when the routine merely stops being resumed.
struct Guard {
  bool* flag;
  ~Guard() { *flag = true; }
};

Routine holdsGuard(bool& destroyed) {
  Guard g{&destroyed};
  for (;;) co_await next_frame();
}

TEST(Routines, StoppedWhenStoppedDestroyedOrDeactivated) {
  struct Case {
    const char* name;
    void (*stop)(Engine&, GameObject&, Host&, RoutineHandle&);
  };
  const Case cases[] = {
      {"stopped by handle",
       [](Engine&, GameObject&, Host& h, RoutineHandle& r) { h.stopRoutine(r); }},
      {"object destroyed", [](Engine& e, GameObject& o, Host&, RoutineHandle&) { e.destroy(o); }},
      {"object deactivated",
       [](Engine&, GameObject& o, Host&, RoutineHandle&) { o.setActive(false); }},
      {"component disabled",
       [](Engine&, GameObject&, Host& h, RoutineHandle&) { h.setEnabled(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    GameObject& o = engine.createObject("h");
    auto& host = o.addComponent<Host>();
    bool destroyed = false;
    RoutineHandle r = host.startRoutine(holdsGuard(destroyed));
    runFrames(engine, 2);
    EXPECT_TRUE(r.running());
    c.stop(engine, o, host, r);
    // One more frame runs before the checks, so a stop may take effect during the frame. The
    // object and host are not used again, since one case destroys them.
    runFrames(engine, 1);
    EXPECT_TRUE(destroyed) << "the routine's locals are destroyed";
    EXPECT_FALSE(r.running());
  }
}

Routine stopsItself(Host& host, int& steps) {
  ++steps;
  co_await next_frame();
  ++steps;
  // Called from inside the running routine, so the body still carries on to the next co_await. It
  // is not resumed after that, which leaves steps at 2.
  host.stopAllRoutines();
  co_await next_frame();
  ++steps;  // never reached
}

TEST(Routines, ARoutineMayStopItself) {
  Engine engine;
  auto& host = engine.createObject("h").addComponent<Host>();
  int steps = 0;
  host.startRoutine(stopsItself(host, steps));
  runFrames(engine, 5);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST(Invoke, CallsTheNamedOperationAfterItsDelayInGameTime) {
  Engine engine;
  auto& host = engine.createObject("h").addComponent<Host>();
  host.invoke("Ping", 0.5f);
  EXPECT_TRUE(host.isInvoking("Ping"));
  runFrames(engine, 29);
  EXPECT_EQ(host.pings, 0);
  runFrames(engine, 2);
  EXPECT_EQ(host.pings, 1);
  // With no delay and 0.25 s between calls, 60 frames have room for calls near 0, 0.25, 0.5 and
  // 0.75 s. Those four and the earlier ping make the 5 required.
  host.invokeRepeating("Ping", 0.0f, 0.25f);
  runFrames(engine, 60);
  EXPECT_GE(host.pings, 5);
  host.cancelInvoke("Ping");
  const int before = host.pings;
  runFrames(engine, 60);
  EXPECT_EQ(host.pings, before);
  // Cancelling dropped the pending calls but not the registration, so a direct message still finds
  // the operation.
  EXPECT_EQ(engine.find("h")->sendMessage("Ping"), 1);
  EXPECT_EQ(engine.find("h")->sendMessage("Nothing"), 0);
}

}  // namespace
}  // namespace cs
