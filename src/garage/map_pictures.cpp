#include "garage/map_pictures.h"

#include <filesystem>
#include <system_error>

#include "garage/main_garage_manager.h"
#include "garage/map_keeper.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/image.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/ui/texture_view.h"

namespace cs {
namespace {

/// Frames the picture's program runs before it takes the picture: the car settles on its wheels
/// and the camera behind it.
constexpr int kPictureFrames = 45;

std::string partPath(const std::string& id) {
  return MapPictures::picturePath(id) + ".part.png";
}

}  // namespace

std::string MapPictures::picturePath(const std::string& id) {
  if (folder.empty()) return {};
  return (std::filesystem::path(folder) / (id + ".png")).string();
}

std::shared_ptr<Image> MapPictures::rendered(const std::string& id) {
  const std::string path = picturePath(id);
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return nullptr;
  auto image = std::make_shared<Image>(Image::load(path));
  if (image->width != kWidth || image->height != kHeight) return nullptr;
  return image;
}

std::vector<std::string> MapPictures::renderCommand(const std::string& scene,
                                                    const std::string& outPath) {
  // A save of its own, so making a picture never touches the player's progress.
  const std::string save = (std::filesystem::path(folder) / "picture-save.db").string();
  return {executable, "--scene", scene, "--scene-picture",
          // Full resolution: a software rasteriser draws the lower levels at a fraction of it.
          "--graphics", "2", "--frames", std::to_string(kPictureFrames), "--size",
          std::to_string(kWidth) + "x" + std::to_string(kHeight), "--save", save, "--screenshot",
          outPath};
}

void MapPictureBaker::start() {
  if (MapPictures::executable.empty() || MapPictures::folder.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(MapPictures::folder, ec);
  if (ec) {
    Log::warning("Map pictures: cannot make the folder " + MapPictures::folder + ": " +
                 ec.message());
    return;
  }
  Engine& e = engine();
  for (const auto& [path, record] : e.resources().loadAll<MapKeeper>("MapObjects")) {
    // Only a map whose own scene exists has a picture to take.
    if (!e.scenes().has(record->mapSceneName) || MapPictures::rendered(record->mapID)) continue;
    m_waiting.emplace_back(record->mapID, record->mapSceneName);
  }
}

void MapPictureBaker::update() {
  if (m_waiting.empty()) return;
  switch (m_child.poll()) {
    case ChildProcess::State::Running:
      return;
    case ChildProcess::State::Succeeded:
      finish(true);
      break;
    case ChildProcess::State::Failed:
      finish(false);
      break;
    case ChildProcess::State::Idle:
      break;
  }
  if (m_waiting.empty()) return;
  const auto& [id, scene] = m_waiting.front();
  if (!m_child.start(MapPictures::renderCommand(scene, partPath(id)))) finish(false);
}

void MapPictureBaker::finish(bool succeeded) {
  const std::string id = m_waiting.front().first;
  m_waiting.erase(m_waiting.begin());
  std::error_code ec;
  // The picture is written under another name and only then takes its own, so a picture
  // half written when the game stopped is never read as a finished one.
  if (succeeded) std::filesystem::rename(partPath(id), MapPictures::picturePath(id), ec);
  std::shared_ptr<Image> picture = succeeded && !ec ? MapPictures::rendered(id) : nullptr;
  if (!picture) {
    std::filesystem::remove(partPath(id), ec);
    Log::warning("Map pictures: the picture of map " + id + " could not be made");
    return;
  }
  engine().resources().put<Image>("MapTextures/" + id, picture);
  MainGarageManager* garage = mgm.get();
  if (!garage) return;
  for (const Ref<MapKeeper>& keeper : garage->mapKeepers) {
    const MapKeeper* k = keeper.get();
    if (!k || k->mapID != id) continue;
    if (GameObject* view = k->gameObject().find("Picture"))
      if (auto* texture = view->getComponent<TextureView>()) texture->setTexture(picture);
  }
}

}  // namespace cs
