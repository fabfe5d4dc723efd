#include "platform/services/child_process.h"

#include <gtest/gtest.h>

namespace cs {
namespace {

using State = ChildProcess::State;

/// Polls until the program ends (each of these ends at once; the bound only stops a hang).
State waitFor(ChildProcess& child) {
  for (int i = 0; i < 2000000 && child.poll() == State::Running; ++i) {
  }
  return child.state();
}

TEST(ChildProcess, ReportsHowTheProgramEnded) {
  const struct {
    std::vector<std::string> argv;
    State end;
  } cases[] = {
      {{"/bin/true"}, State::Succeeded},
      {{"/bin/false"}, State::Failed},
      {{"/bin/sh", "-c", "exit 3"}, State::Failed},
      // An argument reaches the program as it is: no shell reads "; exit 1" as a command.
      {{"/bin/sh", "-c", "exit 0", "x; exit 1"}, State::Succeeded},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argv.back());
    ChildProcess child;
    ASSERT_TRUE(child.start(c.argv));
    EXPECT_EQ(waitFor(child), c.end);
  }
}

TEST(ChildProcess, AProgramThatCannotStartFailsAndARunningOneIsNotStartedTwice) {
  ChildProcess missing;
  EXPECT_FALSE(missing.start({"/nonexistent/program"}));
  EXPECT_EQ(missing.poll(), State::Failed);
  EXPECT_FALSE(missing.start({}));

  ChildProcess sleeper;
  ASSERT_TRUE(sleeper.start({"/bin/sleep", "30"}));
  EXPECT_EQ(sleeper.poll(), State::Running);
  EXPECT_FALSE(sleeper.start({"/bin/true"}));
  // Leaving the scope stops and reaps the sleeper instead of waiting 30 s.
}

}  // namespace
}  // namespace cs
