#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/services/child_process.h"

namespace cs {

class Image;
class MainGarageManager;

/// The maps menu's pictures, rendered from each map's own scene by the game itself (its own
/// program run with `--scene-picture` in the background) and kept as PNG files, so a picture is
/// made once per installation. A map whose picture is not made yet, or where making one failed,
/// shows the picture drawn in code ("MapTextures/<id>" before any rendered one).
struct MapPictures {
  /// The game's own program. Empty: no picture is rendered (tests, scripted or timed runs).
  static inline std::string executable;
  /// The folder of the rendered pictures. Empty: the drawn pictures only.
  static inline std::string folder;

  /// Width and height of a rendered picture: the card's picture area.
  static constexpr int kWidth = 384;
  static constexpr int kHeight = 216;

  /// The file of map `id`'s rendered picture (empty without a folder).
  static std::string picturePath(const std::string& id);
  /// Map `id`'s rendered picture, or null when there is none or the file does not read as a
  /// picture of the card's size.
  static std::shared_ptr<Image> rendered(const std::string& id);
  /// The program and arguments that render `scene` into the PNG `outPath`.
  static std::vector<std::string> renderCommand(const std::string& scene,
                                                const std::string& outPath);
};

/// Renders the missing map pictures while the garage runs, one map at a time (each is a whole
/// scene built by a second program, so they never compete with each other). A finished picture
/// replaces the drawn one under "MapTextures/<id>" and on the cards already built. A map that
/// fails is not tried again in this garage.
class MapPictureBaker : public Component {
 public:
  Ref<MainGarageManager> mgm;

  void start() override;
  void update() override;
  /// Maps still waiting for their picture (id, scene), the one being rendered first.
  const std::vector<std::pair<std::string, std::string>>& waiting() const { return m_waiting; }

 private:
  void finish(bool succeeded);

  std::vector<std::pair<std::string, std::string>> m_waiting;
  ChildProcess m_child;
};

}  // namespace cs
