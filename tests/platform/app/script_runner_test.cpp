/*
 * Tests the script commands, the command line options and the text that describes a saved key. A
 * script passes through two stages: load checks each line and refuses a bad script before anything
 * runs, then run carries out the commands against the engine and the save. The tests tell the
 * stages apart by status, 2 for a script that does not load and 1 for one that fails while
 * running, and by the number of frames advanced. Tests that need real files make their own folder
 * under the system's temporary directory and remove it at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app/command_line.h"
#include "platform/app/script_context.h"
#include "platform/app/script_runner.h"
#include "platform/core/engine.h"
#include "platform/save/memory_save_store.h"
#include "platform/save/sqlite_save_store.h"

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

  // The scene and frame callbacks capture this, so a Session must stay where it was built. Loading
  // "Cash" writes 500 to the save, which gives scripts a visible sign that the scene was really
  // built.
  Session() {
    engine.scenes().registerScene("Empty", [](Engine&) {});
    engine.scenes().registerScene("Cash", [this](Engine&) { save.setInt("Cash", 500); });
    ctx.engine = &engine;
    ctx.save = &save;
    // Commands that let time pass come through here, so the count in frames shows how far a script
    // got.
    ctx.advanceFrames = [this](long n) {
      for (long i = 0; i < n; ++i) engine.frame(ctx.frameSeconds);
      frames += n;
    };
    addCoreScriptCommands(runner, ctx);
    addInputScriptCommands(runner, ctx);
    addUiScriptCommands(runner, ctx);
  }
  // Returns 2 when the text does not load, with the reason in err; otherwise the runner's own
  // status is passed on.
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
  // Covers a trailing # comment, quotes that keep two words as one argument, and key names that
  // differ only in case: "cash" is absent although "Cash" holds 500.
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
  // The scene command runs 1 frame, half a second at 60 frames a second is 30, and the last 3 are
  // asked for by number.
  EXPECT_EQ(s.frames, 1 + 30 + 3);
  // Only the print-key lines write output; an expect-key that holds stays silent.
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
      // Numbers out of their range or not finite are refused before anything runs.
      {"wait -1\n", "line 1: wait needs a number of seconds from 0 to 3600, not '-1'"},
      {"frames 1\nwait inf\n", "line 2: wait needs a number of seconds"},
      {"wait 1e5\n", "line 1: wait needs a number of seconds"},
      {"frames 1.5\n", "line 1: frames needs a whole number of frames"},
      {"frames 1e300\n", "line 1: frames needs a whole number of frames"},
      {"set-key Cash int 3000000000\n", "line 1: set-key needs a whole number of kind int"},
      {"set-key Cash int 1e20\n", "line 1: set-key needs a whole number of kind int"},
      {"set-key Cash int nan\n", "line 1: set-key needs a whole number of kind int"},
      {"set-key Cash int -inf\n", "line 1: set-key needs a whole number of kind int"},
      {"set-key Cash int 2.5\n", "line 1: set-key needs a whole number of kind int"},
      {"set-key Cash int lots\n", "line 1: set-key needs a whole number of kind int"},
      {"set-key Grip float 1e39\n", "line 1: set-key needs a number of kind float"},
      {"set-key Grip double 1\n", "line 1: set-key needs a kind of int, float or string"},
      {"input gas nan\n", "line 1: input needs a number of gas from 0 to 1, not 'nan'"},
      {"input steer -1.5\n", "line 1: input needs a number of steer from -1 to 1"},
      {"input wings 1\n", "line 1: input needs a car input"},
      {"hold gas 1 inf\n", "line 1: hold needs a number of seconds"},
      {"hold gas inf 1\n", "line 1: hold needs a number of gas"},
      {"drag Menu/Slider 1e300 0\n", "line 1: drag needs a number of pixels DX"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    Session s;
    EXPECT_EQ(s.run(c.script), 2);
    EXPECT_NE(s.err.str().find(c.message), std::string::npos) << s.err.str();
    // The script "frames 1" followed by a bad line is the telling one: its first line is valid,
    // yet it must not run.
    EXPECT_EQ(s.frames, 0) << "nothing ran";
  }
}

TEST(ScriptRunner, TheEdgesOfTheRangesAreTaken) {
  Session s;
  // Takes the largest and smallest int, a negative float, and a wait of 0, which is allowed and
  // adds no frames, leaving just the 2 asked for.
  EXPECT_EQ(s.run("set-key A int 2147483647\nset-key B int -2147483648\nset-key C float -0.5\n"
                  "expect-key A 2147483647\nexpect-key B -2147483648\nwait 0\nframes 2\n"),
            0)
      << s.err.str();
  // Reads the store directly, so the check does not depend on expect-key parsing the number the
  // same way set-key did.
  EXPECT_EQ(s.save.getInt("B"), INT32_MIN);
  EXPECT_EQ(s.frames, 2);
}

TEST(ScriptRunner, FailuresWhileRunningEndWithStatusOne) {
  struct Case {
    const char* script;
    const char* message;
  };
  // These lines are well formed and pass loading; whether a key matches, a scene exists or a
  // picture can be taken is known only when the command runs.
  const Case cases[] = {
      {"set-key Cash int 5\nexpect-key Cash 6\n",
       "script line 2: expected Cash = 6, found Cash = 5 (int)"},
      {"scene Nowhere\n", "script line 1: no scene named 'Nowhere'"},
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
  auto cl =
      CommandLine::parse({"--headless", "--frames", "30", "--seed", "7", "--save", "/tmp/x.db",
                          "--size", "800x600", "--scene", "RenderTest", "--scene-picture"},
                         error);
  // Stops the test here on failure, since the lines below dereference the result.
  ASSERT_TRUE(cl) << error;
  EXPECT_TRUE(cl->headless);
  EXPECT_TRUE(cl->scenePicture);
  EXPECT_EQ(cl->frames, 30);
  EXPECT_EQ(cl->seed, 7u);
  EXPECT_EQ(cl->width, 800);
  EXPECT_EQ(cl->scene, "RenderTest");
  // "10x10" has the right form but is still refused as a size, and "--frames" at the very end has
  // no value left to take.
  const std::pair<std::vector<std::string>, const char*> bad[] = {
      {{"--frames", "ten"}, "--frames needs a whole number"},
      {{"--frames"}, "--frames needs a value"},
      {{"--fly"}, "unknown option '--fly'"},
      {{"--size", "10x10"}, "--size needs WIDTHxHEIGHT"},
      {{"--graphics", "3"}, "--graphics needs 0, 1 or 2"},
      // Empty values would quietly mean the defaults: the real save, the first scene.
      {{"--save", ""}, "--save needs a value, not an empty one"},
      {{"--scene", ""}, "--scene needs a value, not an empty one"},
      {{"--script", ""}, "--script needs a value, not an empty one"},
  };
  // The same error string is used for each row, so the search proves that the failing parse wrote
  // its own message.
  for (const auto& [args, message] : bad) {
    SCOPED_TRACE(message);
    EXPECT_FALSE(CommandLine::parse(args, error));
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

TEST(ScriptRunner, AScriptPathThatIsNoFileIsRefused) {
  const auto dir = std::filesystem::temp_directory_path() / "cs_script_dir_test";
  std::filesystem::create_directories(dir);
  const auto good = dir / "good.txt";
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // loadFile reads it.
  std::ofstream(good) << "frames 1\n";
  const struct {
    std::filesystem::path path;
    bool loads;
  } cases[] = {
      {dir, false},  // a folder reads as nothing: it must not run as an empty script
      {dir / "missing.txt", false},  // no such file
      {good, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    Session s;
    std::string error;
    // The good file shows that the refusals come from the path and not from loadFile failing on
    // everything.
    EXPECT_EQ(s.runner.loadFile(c.path, error), c.loads) << error;
    if (!c.loads) {
      EXPECT_NE(error.find("cannot read script " + c.path.string()), std::string::npos);
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(ScriptRunner, PrintKeyTellsTheSessionFromTheSaveFile) {
  const auto dir = std::filesystem::temp_directory_path() / "cs_print_key_test";
  // Clears what an interrupted earlier run may have left, so the save starts without old keys.
  std::filesystem::remove_all(dir);
  // The store is not kept: it is released at the end of the statement, before the file is opened
  // again read-only.
  SqliteSaveStore::open(dir / "save.db")->setInt("Cash", 5);
  // A save that takes no writes: the session's changes never reach the file.
  auto save = SqliteSaveStore::open(dir / "save.db", SaveAccess::ReadOnly);
  // The write is accepted and can be read back in this session, but stays in memory. Cash came
  // from the file, so its description carries no such remark.
  save->setInt("Diamond", 2);
  EXPECT_EQ(describeSavedKey(*save, "Cash"), "Cash = 5 (int)");
  EXPECT_EQ(describeSavedKey(*save, "Diamond"),
            "Diamond = 2 (int, only in memory: not in the save file)");
  // The database is closed before its folder is deleted, because some platforms refuse to remove a
  // file that is still open.
  save.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace cs
