// The world's surfaces: a handful of shared materials with textures drawn here, so a whole
// region costs one draw per surface.
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "driving/world_builder.h"
#include "platform/core/image.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/procedural_textures.h"

namespace cs::world {

namespace {

uint8_t byte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

float hash(int x, int y, int salt) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(salt) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

/// Four by four window cells (one floor and one bay each) on white wall, so the material's
/// colour tints the wall. Panes are dark glass with a sky sheen; about one in five is lit warm,
/// as offices and flats are in the late afternoon. `glassy` gives tall panes with thin frames.
std::shared_ptr<Image> facade(bool glassy, int salt) {
  constexpr int kCell = 32, kCells = 4, kSize = kCell * kCells;
  auto img = std::make_shared<Image>(kSize, kSize, 0xffffffffu);
  for (int cy = 0; cy < kCells; ++cy) {
    for (int cx = 0; cx < kCells; ++cx) {
      const bool lit = hash(cx, cy, salt) > 0.78f;
      const float blind = hash(cx + 7, cy, salt) * 0.35f;
      const int x0 = glassy ? 2 : 7, x1 = glassy ? kCell - 2 : kCell - 7;
      const int y0 = glassy ? 3 : 8, y1 = glassy ? kCell - 1 : kCell - 5;
      for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
          const int px = cx * kCell + x, py = cy * kCell + y;
          const float grit = 0.94f + 0.06f * hash(px, py, salt + 3);
          if (x < x0 || x >= x1 || y < y0 || y >= y1) {
            // Wall, with a darker sill under each window.
            const float sill = (y == y0 - 1 || y == y0 - 2) && x >= x0 && x < x1 ? 0.7f : 1.0f;
            img->set(px, py, byte(grit * sill), byte(grit * sill), byte(grit * sill));
            continue;
          }
          const float t = static_cast<float>(y - y0) / static_cast<float>(y1 - y0);  // 0 bottom
          if (lit) {
            img->set(px, py, byte(1.0f), byte(0.82f - 0.1f * t), byte(0.48f - 0.1f * t));
          } else if (t > 1.0f - blind) {
            img->set(px, py, byte(0.72f), byte(0.7f), byte(0.64f));  // a blind half down
          } else {
            const float sheen = 0.12f + 0.22f * t + 0.08f * hash(cx, cy, salt + 9);
            img->set(px, py, byte(0.1f + sheen * 0.6f), byte(0.14f + sheen * 0.75f),
                     byte(0.2f + sheen));
          }
        }
      }
    }
  }
  img->repeat = true;
  return img;
}

/// The same windows after dark, for the unlit night shading (which squares the texture, so
/// these values are picked before that): the wall in its own colour, dim, most panes lit in warm
/// or cool light behind their blinds, the rest black glass.
std::shared_ptr<Image> facadeNight(bool glassy, int salt, const Color& wall) {
  constexpr int kCell = 32, kCells = 4, kSize = kCell * kCells;
  auto img = std::make_shared<Image>(kSize, kSize, 0xff000000u);
  for (int cy = 0; cy < kCells; ++cy) {
    for (int cx = 0; cx < kCells; ++cx) {
      const float pick = hash(cx, cy, salt + 21);
      const bool lit = pick > 0.42f;
      const bool cool = pick > 0.86f;  // a screen's or a strip light's blue
      const float dim = 0.75f + 0.25f * hash(cx + 3, cy, salt + 5);
      const int x0 = glassy ? 2 : 7, x1 = glassy ? kCell - 2 : kCell - 7;
      const int y0 = glassy ? 3 : 8, y1 = glassy ? kCell - 1 : kCell - 5;
      for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
          const int px = cx * kCell + x, py = cy * kCell + y;
          const float grit = 0.9f + 0.1f * hash(px, py, salt + 3);
          if (x < x0 || x >= x1 || y < y0 || y >= y1) {
            const float g = 0.22f * grit;
            img->set(px, py, byte(wall.r * g), byte(wall.g * g), byte(wall.b * g + 0.03f));
            continue;
          }
          const float t = static_cast<float>(y - y0) / static_cast<float>(y1 - y0);
          if (!lit) {
            img->set(px, py, byte(0.08f), byte(0.09f + 0.03f * t), byte(0.13f + 0.05f * t));
          } else if (cool) {
            img->set(px, py, byte(0.62f * dim), byte(0.78f * dim), byte(0.95f * dim));
          } else {
            const float glow = dim * (0.9f + 0.1f * t);
            img->set(px, py, byte(glow), byte(0.8f * glow), byte(0.5f * glow));
          }
        }
      }
    }
  }
  img->repeat = true;
  return img;
}

/// Paving slabs: light concrete with joints every quarter of the tile.
std::shared_ptr<Image> paving() {
  constexpr int kSize = 64;
  auto img = std::make_shared<Image>(kSize, kSize, 0xffffffffu);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const bool joint = x % 16 == 0 || y % 16 == 0;
      const float g = (joint ? 0.72f : 0.9f) + 0.08f * hash(x, y, 5) - 0.04f;
      img->set(x, y, byte(g), byte(g * 0.98f), byte(g * 0.95f));
    }
  img->repeat = true;
  return img;
}

/// Grass: mottled green blades.
std::shared_ptr<Image> grass() {
  constexpr int kSize = 64;
  auto img = std::make_shared<Image>(kSize, kSize, 0xffffffffu);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float n = 0.75f + 0.25f * hash(x, y, 8) + 0.1f * hash(x / 8, y / 8, 2);
      img->set(x, y, byte(n * 0.36f), byte(n * 0.55f), byte(n * 0.22f));
    }
  img->repeat = true;
  return img;
}

struct SurfaceDesc {
  ShaderKind kind;
  Color color;
  float gloss;
  int texture;  ///< 0 none, 1 asphalt, 2 paving, 3 grass, 4 facade, 5 glass facade
  int salt;
};

// Walls use the matte ground shading: a whole street of facades fills the screen, and the
// software rasteriser draws it a good deal faster than the glossy one.
const std::map<std::string, SurfaceDesc>& descs() {
  static const std::map<std::string, SurfaceDesc> table = {
      {"asphalt", {ShaderKind::Terrain, {0.9f, 0.88f, 0.85f, 1}, 0.03f, 1, 0}},
      {"lot", {ShaderKind::Terrain, {1.1f, 1.08f, 1.05f, 1}, 0.03f, 1, 0}},
      {"pavement", {ShaderKind::Terrain, {0.86f, 0.85f, 0.83f, 1}, 0.05f, 2, 0}},
      {"curb", {ShaderKind::Standard, {0.7f, 0.7f, 0.68f, 1}, 0.1f, 0, 0}},
      {"grass", {ShaderKind::Terrain, {1.0f, 1.0f, 1.0f, 1}, 0.02f, 3, 0}},
      {"dirt", {ShaderKind::Terrain, {0.7f, 0.53f, 0.36f, 1}, 0.02f, 1, 0}},
      {"sand", {ShaderKind::Terrain, {0.88f, 0.76f, 0.55f, 1}, 0.02f, 0, 0}},
      {"meadow", {ShaderKind::Terrain, {0.36f, 0.52f, 0.24f, 1}, 0.02f, 0, 0}},
      {"line", {ShaderKind::Standard, {0.93f, 0.93f, 0.9f, 1}, 0.3f, 0, 0}},
      {"yellow_line", {ShaderKind::Standard, {0.95f, 0.75f, 0.15f, 1}, 0.3f, 0, 0}},
      {"facade_beige", {ShaderKind::Terrain, {0.86f, 0.78f, 0.64f, 1}, 0.15f, 4, 1}},
      {"facade_brick", {ShaderKind::Terrain, {0.66f, 0.36f, 0.28f, 1}, 0.1f, 4, 2}},
      {"facade_white", {ShaderKind::Terrain, {0.9f, 0.9f, 0.88f, 1}, 0.15f, 4, 3}},
      {"facade_grey", {ShaderKind::Terrain, {0.6f, 0.63f, 0.67f, 1}, 0.2f, 4, 4}},
      {"glass_blue", {ShaderKind::Terrain, {0.55f, 0.7f, 0.85f, 1}, 0.6f, 5, 5}},
      {"glass_teal", {ShaderKind::Terrain, {0.5f, 0.72f, 0.7f, 1}, 0.6f, 5, 6}},
      {"roof", {ShaderKind::Standard, {0.38f, 0.38f, 0.4f, 1}, 0.1f, 0, 0}},
      {"roof_red", {ShaderKind::Standard, {0.55f, 0.22f, 0.16f, 1}, 0.1f, 0, 0}},
      {"steel", {ShaderKind::Standard, {0.45f, 0.47f, 0.5f, 1}, 0.5f, 0, 0}},
      {"lamp_glow", {ShaderKind::Emissive, {1.0f, 0.9f, 0.7f, 1}, 0.0f, 0, 0}},
      {"bark", {ShaderKind::Standard, {0.36f, 0.26f, 0.18f, 1}, 0.05f, 0, 0}},
      {"leaves", {ShaderKind::Standard, {0.24f, 0.45f, 0.18f, 1}, 0.05f, 0, 0}},
      {"leaves_dark", {ShaderKind::Standard, {0.17f, 0.35f, 0.15f, 1}, 0.05f, 0, 0}},
      {"concrete", {ShaderKind::Standard, {0.64f, 0.62f, 0.58f, 1}, 0.15f, 0, 0}},
      {"hazard", {ShaderKind::Standard, {0.95f, 0.72f, 0.08f, 1}, 0.3f, 0, 0}},
      {"barrier_red", {ShaderKind::Standard, {0.78f, 0.12f, 0.1f, 1}, 0.3f, 0, 0}},
      {"barrier_white", {ShaderKind::Standard, {0.9f, 0.9f, 0.88f, 1}, 0.3f, 0, 0}},
      {"tyre", {ShaderKind::Standard, {0.08f, 0.08f, 0.09f, 1}, 0.2f, 0, 0}},
      {"sign_tuning", {ShaderKind::Emissive, {1.0f, 0.45f, 0.1f, 1}, 0.0f, 0, 0}},
      {"sign_cars", {ShaderKind::Emissive, {0.2f, 0.6f, 1.0f, 1}, 0.0f, 0, 0}},
      {"cash", {ShaderKind::Emissive, {0.35f, 0.95f, 0.4f, 1}, 0.0f, 0, 0}},
      {"diamond", {ShaderKind::Emissive, {0.4f, 0.85f, 1.0f, 1}, 0.0f, 0, 0}},
      {"item", {ShaderKind::Emissive, {1.0f, 0.8f, 0.3f, 1}, 0.0f, 0, 0}},
      {"double_score", {ShaderKind::Emissive, {1.0f, 0.72f, 0.12f, 1}, 0.0f, 0, 0}},
      {"repair_cross", {ShaderKind::Emissive, {0.25f, 0.95f, 0.4f, 1}, 0.0f, 0, 0}},
      {"tyre_hub", {ShaderKind::Emissive, {0.3f, 0.8f, 1.0f, 1}, 0.0f, 0, 0}},
      {"awning", {ShaderKind::Standard, {0.2f, 0.42f, 0.35f, 1}, 0.2f, 0, 0}},
      {"wood", {ShaderKind::Standard, {0.55f, 0.38f, 0.22f, 1}, 0.1f, 0, 0}},
      {"paint_red", {ShaderKind::Standard, {0.75f, 0.1f, 0.08f, 1}, 0.4f, 0, 0}},
  };
  return table;
}

std::map<std::string, std::shared_ptr<Material>>& cache() {
  static std::map<std::string, std::shared_ptr<Material>> materials;
  return materials;
}

}  // namespace

std::shared_ptr<Material> surface(const std::string& name) {
  auto& materials = cache();
  if (auto it = materials.find(name); it != materials.end()) return it->second;
  const auto d = descs().find(name);
  const SurfaceDesc desc = d != descs().end() ? d->second : descs().at("concrete");
  auto m = std::make_shared<Material>(desc.kind, name);
  m->setColor(desc.color);
  if (desc.kind == ShaderKind::Emissive)
    m->setFloat(Material::kIntensity, 1.6f);
  else
    m->setFloat(Material::kGlossiness, desc.gloss);
  if (desc.texture != 0) m->setVector(Material::kMainTexST, Vec4(1.0f, 1.0f, 0.0f, 0.0f));
  switch (desc.texture) {
    case 1:
      m->setTexture(Material::kMainTex, std::make_shared<Image>(textures::asphalt()));
      break;
    case 2:
      m->setTexture(Material::kMainTex, paving());
      break;
    case 3:
      m->setTexture(Material::kMainTex, grass());
      break;
    case 4:
    case 5:
      m->setTexture(Material::kMainTex, facade(desc.texture == 5, desc.salt));
      break;
    default:
      break;
  }
  materials[name] = m;
  return m;
}

void forgetSurfaces() {
  cache().clear();
}

void setNightLook(bool night) {
  for (auto& [name, material] : cache()) {
    const auto d = descs().find(name);
    if (d == descs().end()) continue;
    const SurfaceDesc& desc = d->second;
    if (desc.texture == 4 || desc.texture == 5) {
      // The day and night pictures are made once and kept on the material, so switching back
      // and forth costs nothing after the first dusk.
      constexpr std::string_view kDay = "_DayTex", kNight = "_NightTex";
      if (!material->hasTexture(kDay))
        material->setTexture(kDay, material->getTexture(Material::kMainTex));
      if (night && !material->hasTexture(kNight))
        material->setTexture(kNight, facadeNight(desc.texture == 5, desc.salt, desc.color));
      material->setKind(night ? ShaderKind::Unlit : desc.kind);
      material->setColor(night ? Color::white() : desc.color);
      material->setTexture(Material::kMainTex, material->getTexture(night ? kNight : kDay));
    } else if (name == "lamp_glow") {
      material->setFloat(Material::kIntensity, night ? 1.8f : 0.5f);
    }
  }
}

}  // namespace cs::world
