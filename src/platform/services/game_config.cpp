/*
 * Builds the game's settings from an optional JSON file, starting from defaults and overwriting
 * only the fields that are present and well formed. A missing file gives plain defaults without a
 * message, while an unreadable or malformed one adds a message and also gives defaults. Past that
 * point each bad field is reported through Reader and skipped by itself, so one mistake does not
 * discard the rest.
 */
#include "platform/services/game_config.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace cs {

namespace {

using Json = nlohmann::json;

struct Reader {
  // Both members are references, so a Reader must not outlive the path and message list it was
  // built from.
  const std::filesystem::path& path;
  std::vector<std::string>& messages;

  void complain(const std::string& field, const std::string& what) {
    messages.push_back("config " + path.string() + ": field \"" + field + "\" " + what +
                       "; using the default");
  }
  // Copies a string field when present and a string.
  void text(const Json& object, const char* key, const std::string& field, std::string& out) {
    // `key` is looked up in `object`, while `field` is the full dotted name shown in messages. An
    // absent key leaves `out` at its default without a message.
    auto it = object.find(key);
    if (it == object.end()) return;
    if (!it->is_string()) return complain(field, "must be a string");
    out = it->get<std::string>();
  }
};

}  // namespace

std::string GameConfig::placement(std::string_view role) const {
  auto it = placements.find(role);
  // A role without an entry serves as its own id, so callers get a usable name even with no config
  // file.
  return it == placements.end() ? std::string(role) : it->second;
}

std::string_view videoModeName(VideoMode mode) {
  switch (mode) {
    case VideoMode::Local:
      return "local";
    case VideoMode::Test:
      return "test";
    case VideoMode::NoVideo:
      return "none";
  }
  // Reached only if `mode` holds a value outside the enumerators.
  return "local";
}

GameConfig loadGameConfig(const std::filesystem::path& path, std::vector<std::string>& messages) {
  GameConfig config;
  if (path.empty()) return config;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return config;

  std::ifstream in(path, std::ios::binary);
  // Opening a directory as a stream can succeed on Linux, so the file type is checked as well as
  // the stream.
  if (!std::filesystem::is_regular_file(path, ec) || !in) {
    messages.push_back("config " + path.string() + ": cannot be read; using the defaults");
    return config;
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, a syntax error yields a discarded value, which the next check turns into
  // a message.
  Json root = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) {
    messages.push_back("config " + path.string() +
                       ": not a JSON object (check the syntax); using the defaults");
    return config;
  }

  Reader r{path, messages};
  r.text(root, "advertAppKey", "advertAppKey", config.advertAppKey);
  r.text(root, "rewardedUnitId", "rewardedUnitId", config.rewardedUnitId);

  if (auto it = root.find("videoMode"); it != root.end()) {
    // A value of another type, such as 3, ends in the same complaint as an unknown name.
    const std::string name = it->is_string() ? it->get<std::string>() : std::string();
    if (name == "local") {
      config.videoMode = VideoMode::Local;
    } else if (name == "test") {
      config.videoMode = VideoMode::Test;
    } else if (name == "none") {
      config.videoMode = VideoMode::NoVideo;
    } else {
      r.complain("videoMode", "must be \"local\", \"test\" or \"none\"");
    }
  }

  if (auto it = root.find("placements"); it != root.end()) {
    if (!it->is_object()) {
      r.complain("placements", "must be an object of role names to ids");
    } else {
      for (const auto& [role, id] : it->items()) {
        if (!id.is_string()) {
          r.complain("placements." + role, "must be a string");
          // Only this entry is dropped; the other roles are still read.
          continue;
        }
        config.placements[role] = id.get<std::string>();
      }
    }
  }

  if (auto it = root.find("addresses"); it != root.end()) {
    if (!it->is_object()) {
      r.complain("addresses", "must be an object");
    } else {
      r.text(*it, "makerFacebook", "addresses.makerFacebook", config.makerFacebookAddress);
      r.text(*it, "makerTwitter", "addresses.makerTwitter", config.makerTwitterAddress);
      r.text(*it, "store", "addresses.store", config.storeAddress);
      r.text(*it, "privacy", "addresses.privacy", config.privacyAddress);
    }
  }
  return config;
}

std::filesystem::path defaultConfigPath() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // Relative values are ignored, as the XDG rules ask; /home/a/.cfg gives
  // /home/a/.cfg/countersteer/config.json.
  if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "countersteer" / "config.json";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/')
    return std::filesystem::path(home) / ".config" / "countersteer" / "config.json";
  // loadGameConfig takes an empty path as no config and returns the defaults.
  return {};
}

}  // namespace cs
