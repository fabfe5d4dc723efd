/*
 * Creates, copies and paints the set of materials a car wears. The list from byPath ties each
 * resource path to its slot in the set, and both makeDefault and clone walk that list instead of
 * naming the slots themselves. A new material therefore needs a field, an entry in byPath and a
 * branch in makeDefaultMaterial. paintStockLook works on a set that is already filled and changes
 * its materials in place, so whoever shares those materials sees the new look.
 */
#include "cars/car_materials.h"

#include "cars/plate_texture.h"
#include "cars/stock_car_properties.h"
#include "platform/core/image.h"
#include "platform/render/procedural_textures.h"

namespace cs {
namespace {

std::shared_ptr<Material> make(ShaderKind kind, const char* name, const Color& color, float gloss,
                               float metallic = 0.0f) {
  auto m = std::make_shared<Material>(kind, name);
  m->setColor(color);
  m->setFloat(Material::kGlossiness, gloss);
  m->setFloat(Material::kMetallic, metallic);
  return m;
}

// Lamps differ only in colour and intensity; the gloss is fixed at 0.9 for all of them.
std::shared_ptr<Material> lamp(const char* name, const Color& color, float intensity) {
  auto m = make(ShaderKind::Emissive, name, color, 0.9f);
  m->setFloat(Material::kIntensity, intensity);
  return m;
}

}  // namespace

// Makes a new material on each call, textures included, so two calls with the same path never
// share a result. `rearLightColor` matters for brake-light paths alone.
std::shared_ptr<Material> CarMaterials::makeDefaultMaterial(std::string_view path,
                                                            const Color& rearLightColor) {
  const Color white(0.9f, 0.9f, 0.9f, 1.0f);
  const Color clearGlass(0.08f, 0.08f, 0.1f, 0.55f);
  // A search that may match only at position 0 is a prefix test, so any car id after the slash
  // gives the same lamp. Its intensity is 2 * 0.5 = 1.0.
  if (path.rfind("BrakeLightMaterials/", 0) == 0)
    return lamp("brakelight", rearLightColor, 2.0f * kBrakeLightsOnDefaultEmission);
  // Keeps what follows the first slash: "CarMaterials/rim" becomes "rim". Without a slash, find
  // returns npos, adding 1 wraps to 0 and the whole path is used, so a bare "rim" works too. The
  // folder name itself is not checked.
  const std::string_view name = path.substr(path.find('/') + 1);
  // A string_view need not end in a null character, so the name is copied to a string before being
  // passed as a C string. That temporary lives until the return expression has been evaluated.
  if (name == "carpaint_main" || name == "carpaint_hood" || name == "carpaint_roof" ||
      name == "carpaint_spoiler")
    return make(ShaderKind::CarPaint, std::string(name).c_str(), white, 0.85f);
  if (name == "caliper")
    return make(ShaderKind::CarPaint, "caliper", {0.25f, 0.25f, 0.27f, 1.0f}, 0.7f);
  if (name == "carpaint_windows" || name == "carpaint_windows_sideback")
    return make(ShaderKind::Transparent, std::string(name).c_str(), clearGlass, 0.95f);
  if (name == "rim")
    return make(ShaderKind::Standard, "rim", {0.8f, 0.8f, 0.82f, 1.0f}, 0.8f, 0.6f);
  if (name == "tire_side") {
    auto m = make(ShaderKind::Standard, "tire_side", {0.85f, 0.85f, 0.85f, 1.0f}, 0.25f);
    m->setTexture(Material::kMainTex, std::make_shared<Image>(textures::tyreTread()));
    return m;
  }
  if (name == "disk")
    return make(ShaderKind::Standard, "disk", {0.55f, 0.55f, 0.57f, 1.0f}, 0.7f, 0.9f);
  if (name == "diskDiffuse")
    return make(ShaderKind::Standard, "diskDiffuse", {0.45f, 0.45f, 0.46f, 1.0f}, 0.3f);
  if (name == "WheelsLOD")
    return make(ShaderKind::Standard, "WheelsLOD", {0.12f, 0.12f, 0.13f, 1.0f}, 0.3f);
  if (name == "carled") {
    auto m = make(ShaderKind::ProjectorLight, "carled", {0.2f, 0.6f, 1.0f, 1.0f}, 0.0f);
    m->setFloat(Material::kIntensity, 2.5f);
    m->setTexture(Material::kMainTex, std::make_shared<Image>(textures::softDot(64)));
    return m;
  }
  if (name == "trim")
    return make(ShaderKind::Standard, "trim", {0.035f, 0.035f, 0.04f, 1.0f}, 0.45f);
  if (name == "chrome")
    return make(ShaderKind::Standard, "chrome", {0.92f, 0.93f, 0.95f, 1.0f}, 0.95f, 1.0f);
  if (name == "plate") {
    auto m = make(ShaderKind::Standard, "plate", white, 0.5f);
    m->setTexture(Material::kMainTex, std::make_shared<Image>(numberPlateTexture("CS 2026")));
    return m;
  }
  if (name == "interior")
    return make(ShaderKind::Standard, "interior", {0.14f, 0.135f, 0.13f, 1.0f}, 0.2f);
  if (name == "headlight") return lamp("headlight", {0.86f, 0.9f, 1.0f, 1.0f}, 0.32f);
  if (name == "reverse_light") return lamp("reverse_light", {0.9f, 0.9f, 0.9f, 1.0f}, 0.15f);
  if (name == "indicator") return lamp("indicator", {1.0f, 0.55f, 0.05f, 1.0f}, 0.25f);
  if (name == "rim_inner")
    return make(ShaderKind::Standard, "rim_inner", {0.06f, 0.06f, 0.065f, 1.0f}, 0.3f);
  if (name == "shadow") {
    // Built without `make` because it sets no gloss or metallic value; its strength is in a
    // separate alpha value, not in the colour.
    auto m = std::make_shared<Material>(ShaderKind::ProjectorShadow, "shadow");
    m->setColor(Color::black());
    m->setFloat(Material::kAlpha, 0.85f);
    m->setTexture(Material::kMainTex, std::make_shared<Image>(textures::blobShadow()));
    return m;
  }
  // In makeDefault this would leave the slot null, so every path listed by byPath needs a branch
  // above.
  return nullptr;
}

CarMaterials CarMaterials::makeDefault(const Color& rearLightColor) {
  CarMaterials m;
  // The id only completes the brake light's path, which is matched by its prefix, so its value
  // does not affect the result. Each `slot` points into `m`, so the assignment fills the set
  // directly.
  for (auto& [path, slot] : m.byPath("000")) *slot = makeDefaultMaterial(path, rearLightColor);
  return m;
}

// The returned pointers refer to this object's own fields: they must not be used after it is
// destroyed, and assigning through one replaces the material in this set.
std::vector<std::pair<std::string, std::shared_ptr<Material>*>> CarMaterials::byPath(
    std::string_view carID) {
  return {
      {"CarMaterials/carpaint_main", &carMainMaterial},
      {"CarMaterials/carpaint_hood", &hoodMat},
      {"CarMaterials/carpaint_roof", &roofMat},
      {"CarMaterials/carpaint_spoiler", &spoilerMat},
      {"CarMaterials/caliper", &caliperMat},
      {"CarMaterials/carpaint_windows", &windowMat},
      {"CarMaterials/carpaint_windows_sideback", &sideBackWindowMat},
      {"CarMaterials/rim", &rimMat},
      {"CarMaterials/tire_side", &tireSideMat},
      {"BrakeLightMaterials/" + std::string(carID), &brakeLightMat},
      {"CarMaterials/disk", &diskMat},
      {"CarMaterials/diskDiffuse", &diskMatDiffuse},
      {"CarMaterials/WheelsLOD", &wheelsLOD},
      {"CarMaterials/carled", &carLedMat},
      {"CarMaterials/trim", &trim},
      {"CarMaterials/chrome", &chrome},
      {"CarMaterials/plate", &plate},
      {"CarMaterials/interior", &interior},
      {"CarMaterials/headlight", &headlightGlass},
      {"CarMaterials/reverse_light", &reverseGlass},
      {"CarMaterials/indicator", &indicatorGlass},
      {"CarMaterials/rim_inner", &rimInner},
      {"CarMaterials/shadow", &shadow},
  };
}

CarMaterials CarMaterials::clone() const {
  // Copying first shares every material with the original; the loop then swaps each for its own
  // clone. Only the copy's slots are reassigned, so the original keeps its materials, and empty
  // slots stay empty.
  CarMaterials copy = *this;
  for (auto& [path, slot] : copy.byPath(""))
    if (*slot) *slot = (*slot)->clone();
  return copy;
}

// The four paints, the caliper, both window materials and the rim must all be set, since they are
// used without a null check. Tyres, disks, lamps and the fixed finishes are left alone.
void paintStockLook(CarMaterials& m, const StockCarProperties& car,
                    std::shared_ptr<const Image> blankVinyl, float paintMetallic,
                    float softnessMultiplier) {
  Material* paints[] = {m.carMainMaterial.get(), m.hoodMat.get(), m.roofMat.get(),
                        m.spoilerMat.get()};
  for (Material* p : paints) {
    p->setColor(car.stockColor);
    // Only the direct gloss is scaled. With a softness of 0.8 and a multiplier of 0.5 the paint
    // gets 0.4, while its reflections keep 0.8.
    p->setFloat(Material::kGlossiness, car.stockBodySoftness * softnessMultiplier);
    p->setFloat(Material::kReflectionGlossiness, car.stockBodySoftness);
    p->setFloat(Material::kMetallic, paintMetallic);
  }
  // Setting the blank image also clears a vinyl left from an earlier look. The spoiler takes no
  // overlay, so it is not in this list.
  for (Material* p : {m.carMainMaterial.get(), m.hoodMat.get(), m.roofMat.get()})
    p->setTexture(Material::kOverlayMainTex, blankVinyl);
  m.caliperMat->setColor(car.stockCaliperColor);
  m.caliperMat->setFloat(Material::kGlossiness, car.stockBodySoftness * softnessMultiplier);
  m.caliperMat->setFloat(Material::kMetallic, 0.0f);
  m.windowMat->setColor(car.stockWindowColor);
  m.sideBackWindowMat->setColor(car.stockWindowColor);
  m.rimMat->setColor(car.stockRimColor);
  // The rim has its own softness and metallic values from the record; neither the multiplier nor
  // `paintMetallic` applies to it.
  m.rimMat->setFloat(Material::kGlossiness, car.stockRimSoftness);
  m.rimMat->setFloat(Material::kMetallic, car.stockRimMetallic);
}

}  // namespace cs
