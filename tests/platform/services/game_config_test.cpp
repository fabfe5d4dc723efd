/*
 * Checks how the game's JSON settings are loaded and where they are looked for. The ConfigFile
 * tests work in a folder of their own, call loadGameConfig on a config.json inside it, and look at
 * both results: the returned values and the list of messages the call filled. A missing file
 * leaves that list empty, while the bad files tried here add one message each and leave the
 * defaults in place of what could not be read. The last test needs no file and works on the
 * XDG_CONFIG_HOME environment variable instead.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/services/game_config.h"

namespace cs {
namespace {

class ConfigFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep test programs that run at the same time, and
    // tests within one program, out of each other's folders.
    m_dir = std::filesystem::temp_directory_path() /
            ("cs_config_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_dir);
    m_path = m_dir / "config.json";
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // load that follows. Opening it truncates the file, which lets the table test below reuse one
  // path for all its cases.
  void write(const std::string& text) { std::ofstream(m_path) << text; }

  std::filesystem::path m_dir, m_path;
};

TEST_F(ConfigFile, MissingFileGivesTheDefaultsSilently) {
  std::vector<std::string> messages;
  const GameConfig c = loadGameConfig(m_path, messages);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(c.videoMode, VideoMode::Local) << "the desktop default is our own clip";
  EXPECT_EQ(c.placement("signIn"), "signIn");
}

TEST_F(ConfigFile, ReadsEveryField) {
  write(R"({"advertAppKey": "key1", "rewardedUnitId": "unit7", "videoMode": "test",
            "placements": {"signIn": "p-sign"},
            "addresses": {"store": "https://shop.example.org/cs", "privacy": "https://p.example"}})");
  std::vector<std::string> messages;
  const GameConfig c = loadGameConfig(m_path, messages);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(c.advertAppKey, "key1");
  EXPECT_EQ(c.rewardedUnitId, "unit7");
  EXPECT_EQ(c.videoMode, VideoMode::Test);
  EXPECT_EQ(c.placement("signIn"), "p-sign");
  // The file maps only signIn, so pause falls back to its own name.
  EXPECT_EQ(c.placement("pause"), "pause");
  EXPECT_EQ(c.storeAddress, "https://shop.example.org/cs");
  EXPECT_EQ(c.privacyAddress, "https://p.example");
}

// Bad files: one message naming the file (and the field where there is one); defaults kept for
// what was bad, the good fields still read.
TEST_F(ConfigFile, BadContentGivesOneMessageAndTheDefaults) {
  struct Case {
    const char* name;
    const char* text;
    const char* field;  ///< expected in the message; null: a whole-file message
  };
  const Case cases[] = {
      {"not JSON", "{videoMode: local", nullptr},
      {"not an object", "[1, 2]", nullptr},
      {"empty", "", nullptr},
      {"unknown video mode", R"({"videoMode": "cinema", "advertAppKey": "k"})", "videoMode"},
      {"video mode of the wrong type", R"({"videoMode": 3, "advertAppKey": "k"})", "videoMode"},
      {"key of the wrong type", R"({"advertAppKey": 12})", "advertAppKey"},
      {"placement of the wrong type", R"({"placements": {"pause": true}})", "placements.pause"},
      {"addresses not an object", R"({"addresses": "https://x"})", "addresses"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write(c.text);
    std::vector<std::string> messages;
    const GameConfig config = loadGameConfig(m_path, messages);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(m_path.string()), std::string::npos) << messages[0];
    if (c.field) {
      EXPECT_NE(messages[0].find(c.field), std::string::npos) << messages[0];
    }
    EXPECT_EQ(config.videoMode, VideoMode::Local);
    EXPECT_EQ(config.placement("pause"), "pause");
  }
}

TEST_F(ConfigFile, AGoodFieldSurvivesABadNeighbour) {
  write(R"({"videoMode": "cinema", "advertAppKey": "k"})");
  std::vector<std::string> messages;
  EXPECT_EQ(loadGameConfig(m_path, messages).advertAppKey, "k");
}

TEST_F(ConfigFile, ADirectoryIsUnreadable) {
  // A folder at the config path exists but holds no text to read, so unlike a missing file it has
  // to produce a message.
  std::filesystem::create_directories(m_path);
  std::vector<std::string> messages;
  loadGameConfig(m_path, messages);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("cannot be read"), std::string::npos);
}

TEST(DefaultConfigPath, FollowsXdgConfigHome) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  // Copied, because a later setenv may invalidate the pointer getenv returned. From then on old
  // only tells an unset variable from an empty one, so that the end of the test restores the right
  // state.
  const std::string saved = old ? old : "";
  ::setenv("XDG_CONFIG_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(defaultConfigPath(), std::filesystem::path("/tmp/xdg-test/countersteer/config.json"));
  ::setenv("XDG_CONFIG_HOME", "relative/dir", 1);
  // Only the tail of the path is checked, as the home folder before it differs between machines.
  EXPECT_EQ(defaultConfigPath().filename(), "config.json");
  EXPECT_NE(defaultConfigPath().string().find(".config/countersteer"), std::string::npos)
      << "a relative XDG_CONFIG_HOME is ignored, as the desktop rules say";
  if (old)
    ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace cs
