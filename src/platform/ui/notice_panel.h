#pragma once

#include <string>

namespace cs {

class Engine;
class GameObject;

/// A message for the player in a small window over whatever scene is showing: a title, the
/// text (wrapped) and an "OK" button that closes it. It sits on top of every other canvas and
/// blocks the pointer behind it while open, and it stays over scene changes until the player
/// closes it. Any scene may show one.
class NoticePanel {
 public:
  /// The root object of an open notice, and the paths of its parts below it.
  static constexpr const char* kObjectName = "NoticePanel";
  static constexpr const char* kTitlePath = "NoticePanel/Window/Title";
  static constexpr const char* kTextPath = "NoticePanel/Window/Text";
  static constexpr const char* kOkPath = "NoticePanel/Window/OkButton";

  /// Opens a notice with `title` and `text`; returns its root object.
  static GameObject& show(Engine& engine, const std::string& title, const std::string& text);
};

}  // namespace cs
