#include <gtest/gtest.h>

#include <sstream>

#include "platform/app/command_line.h"
#include "platform/app/script_context.h"
#include "platform/app/script_runner.h"
#include "platform/core/engine.h"
#include "platform/save/memory_save_store.h"

namespace cs {
namespace {

// A runner over a real engine and an in-memory save, counting the frames the script asks for.
struct Session {
  Engine engine;
  MemorySaveStore save;
  ScriptContext ctx;
  ScriptRunner runner;
  long frames = 0;
  std::ostringstream out, err;

  Session() {
    engine.scenes().registerScene("Empty", [](Engine&) {});
    engine.scenes().registerScene("Cash", [this](Engine&) { save.setInt("Cash", 500); });
    ctx.engine = &engine;
    ctx.save = &save;
    ctx.advanceFrames = [this](long n) {
      for (long i = 0; i < n; ++i) engine.frame(ctx.frameSeconds);
      frames += n;
    };
    addCoreScriptCommands(runner, ctx);
  }
  int run(const std::string& text) {
    std::string error;
    if (!runner.load(text, error)) {
      err << error;
      return 2;
    }
    return runner.run(out, err);
  }
};

TEST(ScriptRunner, RunsCommandsInOrderAndReportsKeys) {
  Session s;
  EXPECT_EQ(s.run("scene Cash   # loads and runs a frame\n"
                  "wait 0.5\n"
                  "frames 3\n"
                  "print-key Cash\n"
                  "print-key cash\n"
                  "set-key Name string \"two words\"\n"
                  "expect-key Name \"two words\"\n"
                  "set-key Speed float 0.1\n"
                  "expect-key Speed 0.1\n"
                  "expect-key Nothing absent\n"),
            0)
      << s.err.str();
  EXPECT_EQ(s.frames, 1 + 30 + 3);
  EXPECT_EQ(s.out.str(), "Cash = 500 (int)\ncash absent\n");
}

TEST(ScriptRunner, BadScriptsStopBeforeRunningWithTheLineNumber) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"frames 1\nfly away\n", "line 2: unknown command 'fly'"},
      {"wait\n", "line 1: wait takes 1 argument(s), got 0"},
      {"\n\nexpect-key Cash\n", "line 3: expect-key takes 2 argument(s)"},
      {"echo \"open quote\n", "line 1: unclosed quote"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    Session s;
    EXPECT_EQ(s.run(c.script), 2);
    EXPECT_NE(s.err.str().find(c.message), std::string::npos) << s.err.str();
    EXPECT_EQ(s.frames, 0) << "nothing ran";
  }
}

TEST(ScriptRunner, FailuresWhileRunningEndWithStatusOne) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"set-key Cash int 5\nexpect-key Cash 6\n", "script line 2: expected Cash = 6, found Cash = 5 (int)"},
      {"wait -1\n", "script line 1: wait needs a number of seconds"},
      {"frames 1.5\n", "script line 1: frames needs a whole number"},
      {"scene Nowhere\n", "script line 1: no scene named 'Nowhere'"},
      {"set-key Cash int lots\n", "set-key needs a number"},
      {"screenshot x.png\n", "screenshots need a window"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    Session s;
    EXPECT_EQ(s.run(c.script), 1);
    EXPECT_NE(s.err.str().find(c.message), std::string::npos) << s.err.str();
  }
}

TEST(CommandLine, ParsesOptionsAndNamesBadOnes) {
  std::string error;
  auto cl = CommandLine::parse({"--headless", "--frames", "30", "--seed", "7", "--save", "/tmp/x.db", "--size",
                                "800x600", "--scene", "RenderTest"},
                               error);
  ASSERT_TRUE(cl) << error;
  EXPECT_TRUE(cl->headless);
  EXPECT_EQ(cl->frames, 30);
  EXPECT_EQ(cl->seed, 7u);
  EXPECT_EQ(cl->width, 800);
  EXPECT_EQ(cl->scene, "RenderTest");
  const std::pair<std::vector<std::string>, const char*> bad[] = {
      {{"--frames", "ten"}, "--frames needs a whole number"},
      {{"--frames"}, "--frames needs a value"},
      {{"--fly"}, "unknown option '--fly'"},
      {{"--size", "10x10"}, "--size needs WIDTHxHEIGHT"},
      {{"--graphics", "3"}, "--graphics needs 0, 1 or 2"},
  };
  for (const auto& [args, message] : bad) {
    SCOPED_TRACE(message);
    EXPECT_FALSE(CommandLine::parse(args, error));
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace cs
