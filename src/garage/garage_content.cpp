/*
 * Fills the resources with the garage's maps and its purchase, upgrade and install sounds. Each
 * entry of a fixed map table becomes a ready record plus a function that supplies its picture,
 * preferring one rendered from the scene and otherwise drawing one pixel by pixel. The sounds are
 * likewise handed over as functions that synthesise them. Drawing and synthesis use fixed seeds,
 * so their results repeat.
 */
#include "garage/garage_content.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "garage/map_keeper.h"
#include "garage/map_pictures.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/synth_wave.h"
#include "platform/core/image.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"

namespace cs {
namespace {

constexpr int kRate = 22050;

struct MapSpec {
  const char* id;
  const char* title;
  const char* subtitle;
  int price;
  const char* scene;
  Color ground, road, accent;
  int layout;  ///< 0 open world roads, 1 drift bowl, 2 jump park, 3 race circuit
};

// The id links a map's record to its picture. The first id, "010", is also the one registration
// checks to see whether it has already run, so renaming it means changing that check too.
const MapSpec kMaps[] = {
    {"010",
     "OPEN WORLD",
     "FREE ROAM  \xC2\xB7  TRAFFIC",
     0,
     "Freeroam",
     {0.28f, 0.42f, 0.22f, 1},
     {0.18f, 0.18f, 0.2f, 1},
     {0.95f, 0.85f, 0.3f, 1},
     0},
    {"020",
     "DRIFT ARENA",
     "ARENA  \xC2\xB7  DRIFT",
     15000,
     "DriftArena",
     {0.55f, 0.45f, 0.32f, 1},
     {0.2f, 0.2f, 0.22f, 1},
     {1.0f, 0.4f, 0.08f, 1},
     1},
    {"030",
     "STUNT PARK",
     "ARENA  \xC2\xB7  JUMPS",
     25000,
     "StuntArena",
     {0.25f, 0.3f, 0.38f, 1},
     {0.16f, 0.17f, 0.2f, 1},
     {0.14f, 0.76f, 0.98f, 1},
     2},
    {"040",
     "RACE",
     "CIRCUIT  \xC2\xB7  AI RIVALS",
     40000,
     "Race",
     {0.2f, 0.35f, 0.2f, 1},
     {0.22f, 0.22f, 0.24f, 1},
     {0.96f, 0.26f, 0.24f, 1},
     3},
};

// Adding 0.5 before the cut to an integer rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
uint8_t byte(float v) {
  return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

/// A bird's-eye picture of a map: its ground, its roads and a few landmarks, lit from the top
/// left, in the look of a satellite view.
std::shared_ptr<Image> mapPicture(const MapSpec& m) {
  constexpr int kW = 384, kH = 216;
  auto img = std::make_shared<Image>(kW, kH);
  Random random(0x3A90u + uint64_t(m.layout));
  // Distance (pixels) from the map's roads.
  const auto roadDistance = [&](float x, float y) {
    const float cx = kW * 0.5f, cy = kH * 0.5f;
    switch (m.layout) {
      // A wavy road across, a wavy road down and a ring of radius 40; the nearest of the three
      // counts.
      case 0: {
        float d = std::abs(y - (cy + 30.0f * std::sin(x / 60.0f)));
        d = std::min(d, std::abs(x - (kW * 0.35f + 20.0f * std::sin(y / 40.0f))));
        d = std::min(d, std::abs(std::hypot(x - kW * 0.75f, y - cy * 0.6f) - 40.0f));
        return d;
      }
      case 1:
        // Dividing x by 1.6 stretches the circle into an oval 62 pixels high and about 99 wide
        // from its centre. The factor 0.6 widens the road, since 9 units then cover 15 pixels at
        // the top and bottom.
        return std::abs(std::hypot((x - cx) / 1.6f, y - cy) - 62.0f) * 0.6f;
      case 2: {
        // A straight strip with four round pads of radius 12, centred at x = 60, 150, 240 and 330.
        // Inside a pad the distance is negative, so it is raised to 0 and the pad takes the accent
        // colour.
        float d = std::abs(y - cy);
        for (int i = 0; i < 4; ++i)
          d = std::min(d, std::hypot(x - 60.0f - i * 90.0f, y - cy) - 12.0f);
        return std::max(d, 0.0f);
      }
      default: {
        // A rounded rectangle: the fourth powers flatten the sides of an ellipse reaching 150
        // pixels across and 70 up and down. The factor 60 turns the unitless result into rough
        // pixels, so the road is wider at the left and right ends than along the top and bottom.
        const float rx = (x - cx) / 150.0f, ry = (y - cy) / 70.0f;
        return std::abs(
                   std::pow(std::pow(std::abs(rx), 4.0f) + std::pow(std::abs(ry), 4.0f), 0.25f) -
                   1.0f) *
               60.0f;
      }
    }
  };
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const float fx = float(x), fy = float(y);
      const float grain =
          0.06f * std::sin(fx * 0.31f + fy * 0.17f) * std::sin(fy * 0.23f - fx * 0.05f);
      Color c = m.ground;
      c.r += grain, c.g += grain, c.b += grain;
      const float d = roadDistance(fx, fy);
      // Order matters here: the accent test must follow the road test, because a distance below 1
      // passes both.
      if (d < 9.0f) c = m.road;
      if (d < 1.0f) c = m.accent;                                   // the centre line
      if (d >= 9.0f && d < 11.0f) c = {0.85f, 0.85f, 0.85f, 1.0f};  // kerbs
      // A vignette and a light from the top left give the picture depth.
      const float light = 1.05f - 0.35f * (fx / kW + fy / kH) * 0.5f;
      const float vx = fx / kW - 0.5f, vy = fy / kH - 0.5f;
      const float vignette = 1.0f - 0.9f * (vx * vx + vy * vy);
      img->set(x, y, byte(c.r * light * vignette), byte(c.g * light * vignette),
               byte(c.b * light * vignette));
    }
  // Buildings or trees as small blocks away from the road.
  for (int i = 0; i < 60; ++i) {
    // The upper limits leave room for the largest block, so the drawing loops stay within the
    // picture without a bounds check.
    const int bx = random.range(4, kW - 14), by = random.range(4, kH - 14);
    // The road and its kerb reach 11 units out, so a block's starting corner keeps at least 5
    // units beyond them.
    if (roadDistance(float(bx), float(by)) < 16.0f) continue;
    const int size = random.range(5, 12);
    const float shade = random.range(55, 90) / 100.0f;
    for (int y = by; y < by + size; ++y)
      for (int x = bx; x < bx + size; ++x)
        img->set(x, y, byte(m.ground.r * shade * 0.6f + 0.25f),
                 byte(m.ground.g * shade * 0.6f + 0.25f), byte(m.ground.b * shade * 0.6f + 0.28f));
  }
  return img;
}

// Five noise clicks about 50 ms apart, each delayed by a few random milliseconds so the rhythm is
// not mechanical. The last ends by about 0.24 s, within the 0.35 s buffer.
std::shared_ptr<const AudioClip> ratchet(uint64_t seed) {
  SynthWave wave(kRate, 0.35);
  Random random(seed);
  for (int i = 0; i < 5; ++i) {
    SynthWave click(kRate, 0.03);
    click.addNoise(random, 1.0f);
    click.shape([](double t) { return float(std::exp(-t / 0.004)); });
    wave.mix(click, 0.8f, 0.05 * i + random.range(0, 10) / 1000.0);
  }
  wave.fade(0.001, 0.05);
  wave.normalize(0.6f);
  return wave.toClip("Install" + std::to_string(seed));
}

// The pitch glides from f0 to f1 over the first half and then holds, with a quieter voice an
// octave above. A glide from 523 to 1046 over 1.2 s arrives at 0.6 s. The envelope falls to about
// 5% by the end.
std::shared_ptr<const AudioClip> chime(const char* name, double f0, double f1, double seconds) {
  SynthWave wave(kRate, seconds);
  wave.addTone([=](double t) { return f0 + (f1 - f0) * std::min(1.0, t / (seconds * 0.5)); }, 0.6f);
  wave.addTone(
      [=](double t) { return 2.0 * (f0 + (f1 - f0) * std::min(1.0, t / (seconds * 0.5))); }, 0.2f);
  wave.shape([seconds](double t) { return float(std::exp(-3.0 * t / seconds)); });
  wave.fade(0.003, 0.05);
  wave.normalize(0.6f);
  return wave.toClip(name);
}

}  // namespace

void registerGarageContent(Resources& resources) {
  // The first map's record stands for the whole set, so a second call returns without replacing
  // anything.
  if (resources.has<MapKeeper>("MapObjects/010")) return;
  for (const MapSpec& m : kMaps) {
    const std::string id = m.id;
    // The picture rendered from the map's own scene when the game has made it, else the
    // drawn one.
    resources.provide<Image>("MapTextures/" + id, [m, id] {
      if (auto rendered = MapPictures::rendered(id)) return rendered;
      return mapPicture(m);
    });
    auto record = std::make_shared<MapKeeper>();
    record->mapID = id;
    record->mapTitle = m.title;
    record->mapSubtitle = m.subtitle;
    record->mapPrice = m.price;
    record->mapSceneName = m.scene;
    resources.put<MapKeeper>("MapObjects/" + id, record);
  }
  resources.provide<AudioClip>("GarageSounds/CarPurchased", [] {
    return std::const_pointer_cast<AudioClip>(chime("CarPurchased", 523.0, 1046.0, 1.2));
  });
  resources.provide<AudioClip>("GarageSounds/Upgrade", [] {
    return std::const_pointer_cast<AudioClip>(chime("Upgrade", 660.0, 990.0, 0.5));
  });
  for (int i = 0; i < 3; ++i)
    resources.provide<AudioClip>("GarageSounds/Install" + std::to_string(i), [i] {
      // Each index gives its own seed, so the three install sounds differ in noise and timing. The
      // cast is needed because the clip is returned as const while the resource type is not.
      return std::const_pointer_cast<AudioClip>(ratchet(0x1A5u + uint64_t(i)));
    });
}

}  // namespace cs
