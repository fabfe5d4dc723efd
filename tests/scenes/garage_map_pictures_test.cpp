// The maps menu's pictures rendered from each map's scene: made once by a second program, kept
// as files, put on the cards, and the drawn picture kept where making one failed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "garage/map_keeper.h"
#include "garage/map_pictures.h"
#include "garage_session.h"
#include "platform/core/image.h"
#include "platform/core/resources.h"
#include "platform/ui/texture_view.h"

namespace cs {
namespace {

namespace fs = std::filesystem;

/// A garage whose picture program is a stand-in script: it copies a prepared picture to the
/// path after "--screenshot", and fails for the drift arena.
class MapPicturesTest : public ::testing::Test {
 protected:
  MapPicturesTest()
      : dir(fs::temp_directory_path() / ("cs_map_pictures_" + std::to_string(::getpid()))) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    Image picture(MapPictures::kWidth, MapPictures::kHeight);
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) picture.set(x, y, 250, 0, 250);
    EXPECT_TRUE(picture.savePng((dir / "prepared.png").string()));
    const fs::path script = dir / "picture-program";
    std::ofstream(script) << "#!/bin/sh\n"
                             "echo \"$2\" >> '"
                          << (dir / "calls.txt").string()
                          << "'\n"
                             "case \"$*\" in *DriftArena*) exit 1;; esac\n"
                             "while [ \"$1\" != --screenshot ]; do shift; done\n"
                             "cp '"
                          << (dir / "prepared.png").string() << "' \"$2\"\n";
    fs::permissions(script, fs::perms::owner_all);
    MapPictures::executable = script.string();
    MapPictures::folder = (dir / "pictures").string();
  }
  ~MapPicturesTest() override {
    MapPictures::executable.clear();
    MapPictures::folder.clear();
    fs::remove_all(dir);
  }
  /// Runs the garage until the baker has no map left (each stand-in ends at once).
  void bake(GarageSession& s) {
    GameObject* o = s.engine().find("MainGarageManager/MapPictureBaker");
    ASSERT_NE(o, nullptr);
    const auto* baker = o->getComponent<MapPictureBaker>();
    for (int i = 0; i < 3000 && !baker->waiting().empty(); ++i) s.play("frames 1\n");
    EXPECT_TRUE(baker->waiting().empty());
  }
  /// The scenes the stand-in was asked to render, in order.
  std::vector<std::string> calls() const {
    std::vector<std::string> scenes;
    std::ifstream in(dir / "calls.txt");
    for (std::string line; std::getline(in, line);) scenes.push_back(line);
    return scenes;
  }
  static bool isPrepared(const std::shared_ptr<const Image>& image) {
    if (!image || image->width != MapPictures::kWidth) return false;
    const uint8_t* p = image->pixels.data() + (image->width * 100 + 200) * 4;
    return p[0] == 250 && p[1] == 0 && p[2] == 250;
  }

  fs::path dir;
};

TEST_F(MapPicturesTest, EachMapSceneIsRenderedOnceAndPutOnItsCard) {
  GarageSession s;
  s.open();
  s.play("click GarageCanvas/Menus/FirstMenu/Buttons/MapsButton\nwait 0.5\n");
  bake(s);
  const struct {
    const char* id;
    bool rendered;
  } cases[] = {{"010", true}, {"020", false}, {"030", true}, {"040", true}};
  MainGarageManager& garage = s.garage();
  ASSERT_EQ(garage.mapKeepers.size(), 4u) << "the maps menu built its cards";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(fs::exists(MapPictures::picturePath(c.id)), c.rendered);
    EXPECT_FALSE(fs::exists(MapPictures::picturePath(c.id) + ".part.png"));
    const auto texture = s.engine().resources().load<Image>(std::string("MapTextures/") + c.id);
    ASSERT_NE(texture, nullptr) << "a failed map keeps its drawn picture";
    EXPECT_EQ(isPrepared(texture), c.rendered);
    for (const Ref<MapKeeper>& keeper : garage.mapKeepers) {
      if (!keeper || keeper->mapID != c.id) continue;
      GameObject* view = keeper->gameObject().find("Picture");
      ASSERT_NE(view, nullptr);
      EXPECT_EQ(isPrepared(view->getComponent<TextureView>()->texture()), c.rendered);
    }
  }
}

TEST_F(MapPicturesTest, APictureMadeOnceIsReadAgainAndABadFileIsNotAPicture) {
  {
    GarageSession first;
    first.open();
    bake(first);
  }
  const std::vector<std::string> once = {"Freeroam", "DriftArena", "StuntArena", "Race"};
  EXPECT_EQ(calls(), once) << "one map at a time, each once";
  // The next garage has nothing to render but the map that failed.
  {
    GarageSession again;
    again.open();
    bake(again);
  }
  std::vector<std::string> twice = once;
  twice.push_back("DriftArena");
  EXPECT_EQ(calls(), twice);
  EXPECT_TRUE(isPrepared(MapPictures::rendered("030")));

  // A file of another size (or no picture at all) is not taken for the card.
  Image small(64, 64);
  ASSERT_TRUE(small.savePng(MapPictures::picturePath("030")));
  EXPECT_EQ(MapPictures::rendered("030"), nullptr);
  std::ofstream(MapPictures::picturePath("040")) << "not a picture";
  EXPECT_EQ(MapPictures::rendered("040"), nullptr);
}

TEST(MapPicturesCommand, RendersTheMapSceneAloneIntoItsOwnSave) {
  MapPictures::executable = "/opt/countersteer";
  MapPictures::folder = "/tmp/pictures";
  const auto argv = MapPictures::renderCommand("StuntArena", "/tmp/pictures/030.part.png");
  MapPictures::executable.clear();
  MapPictures::folder.clear();
  const std::vector<std::string> expected = {"/opt/countersteer",
                                             "--scene",
                                             "StuntArena",
                                             "--scene-picture",
                                             "--graphics",
                                             "2",
                                             "--frames",
                                             "45",
                                             "--size",
                                             "384x216",
                                             "--save",
                                             "/tmp/pictures/picture-save.db",
                                             "--screenshot",
                                             "/tmp/pictures/030.part.png"};
  EXPECT_EQ(argv, expected);
  EXPECT_EQ(MapPictures::picturePath("030"), "");  // no folder: no rendered pictures
}

}  // namespace
}  // namespace cs
