// The examples of docs/scripting.md are scripts a reader copies: each must run as written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scene_session.h"

namespace cs {
namespace {

/// The text of every fenced block (``` ... ```) of a Markdown file, in order.
std::vector<std::string> fencedBlocks(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> blocks;
  std::string line, block;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.rfind("```", 0) == 0) {
      if (inside) blocks.push_back(block);
      block.clear();
      inside = !inside;
    } else if (inside) {
      block += line + "\n";
    }
  }
  return blocks;
}

TEST(ScriptingDoc, EveryExampleRunsAsWritten) {
  const auto doc = std::filesystem::path(CS_ASSET_ROOT).parent_path() / "docs" / "scripting.md";
  const std::vector<std::string> examples = fencedBlocks(doc);
  ASSERT_FALSE(examples.empty()) << doc;
  for (const std::string& script : examples) {
    SCOPED_TRACE(script);
    SceneSession s;
    ASSERT_TRUE(s.started()) << s.startError();
    EXPECT_EQ(s.run(script), 0) << s.err();
  }
}

}  // namespace
}  // namespace cs
