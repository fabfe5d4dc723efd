#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace cs {

/// What the rewarded-video service does when the game asks for a video.
enum class VideoMode {
  Local,    ///< our own sponsored clip, drawn by the renderer (the desktop default)
  Test,     ///< every request is granted at once, without a clip
  NoVideo,  ///< no video is ever ready: every request is refused at once
};

/// The desktop game's settings that are not progress: advert ids, the video mode and the outside
/// addresses. Read once at start-up from one JSON file; every field has a working default.
struct GameConfig {
  std::string advertAppKey = "countersteer-desktop";
  std::string rewardedUnitId = "countersteer-rewarded";
  /// Placement (scenario) id by role ("signIn", "loadingScreen", ...); a role without an entry
  /// uses its own name as the id.
  std::map<std::string, std::string, std::less<>> placements;
  VideoMode videoMode = VideoMode::Local;
  /// Outside pages, opened with the desktop's opener; only https:// addresses are opened.
  std::string makerFacebookAddress = "https://www.facebook.com/countersteer.game";
  std::string makerTwitterAddress = "https://twitter.com/countersteer_game";
  std::string storeAddress = "https://countersteer.example.org/store";
  std::string privacyAddress = "https://countersteer.example.org/privacy";

  /// The placement id configured for `role`, or `role` itself.
  std::string placement(std::string_view role) const;
};

/// "local", "test" or "none".
std::string_view videoModeName(VideoMode mode);

/// Reads the configuration at `path`. A missing file gives the defaults silently. A file that
/// cannot be read or is not JSON gives the defaults and one message naming the file; a field of
/// the wrong type or an unknown video mode keeps that field's default and adds one message naming
/// the file and the field. Unknown fields are ignored. Never fails: the game always starts.
GameConfig loadGameConfig(const std::filesystem::path& path, std::vector<std::string>& messages);

/// Where the configuration lives when none is named: $XDG_CONFIG_HOME/countersteer/config.json,
/// or ~/.config/countersteer/config.json when XDG_CONFIG_HOME is unset or not absolute; empty
/// when neither variable gives a place.
std::filesystem::path defaultConfigPath();

}  // namespace cs
