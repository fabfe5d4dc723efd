/*
 * Holds the arithmetic and lookup tables behind the customisation pages. Slider values are clamped
 * and mapped linearly to a physical value, with a matching inverse that places the slider for a
 * saved value. Item names lead through a fixed table to the save keys of the painted parts, and
 * saving a finish writes those keys inside one transaction. Apart from that save, the functions
 * keep no state and can be called in any order.
 */
#include "garage/customization_rules.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "state/number_format.h"
#include "state/save_store_x.h"

namespace cs::tuning {
namespace {

// A NaN or either infinity becomes 0, so even positive infinity lands at the low end instead of 1.
float clamp01(float v) {
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

// Level 0 is the tallest tyre; the id counts sidewall height down from "070".
constexpr std::array<std::string_view, kMaxRimSizeLevel + 1> kTireIDByLevel = {
    "070", "060", "050", "040", "030", "020", "010"};

constexpr PaintedPart kBody{"CurrentBodyColor", "CurrentBodySoftness", "CurrentBodyMetallic"};
constexpr PaintedPart kHood{"CurrentHoodColor", "CurrentHoodSoftness", "CurrentHoodMetallic"};
constexpr PaintedPart kRoof{"CurrentRoofColor", "CurrentRoofSoftness", "CurrentRoofMetallic"};
constexpr PaintedPart kSpoiler{"CurrentSpoilerColor", "CurrentSpoilerSoftness",
                               "CurrentSpoilerMetallic"};
constexpr PaintedPart kRim{"CurrentRimColor", "CurrentRimSoftness", "CurrentRimMetallic"};
constexpr PaintedPart kCaliper{"CurrentCaliperColor", "CurrentCaliperSoftness",
                               "CurrentCaliperMetallic"};
// Rims and calipers are left out, so a full body finish does not touch them.
constexpr std::array<PaintedPart, 4> kFullBody = {kBody, kHood, kRoof, kSpoiler};

struct ItemParts {
  std::string_view name;
  std::span<const PaintedPart> parts;
};
// Paint and metal items name the same parts because either finish writes colour, softness and
// metallic together. The spans point at constants that live as long as the program, so callers may
// keep them.
const std::array<ItemParts, 12> kItems = {{
    {"FULL BODY PAINT", kFullBody},
    {"FULL BODY METAL", kFullBody},
    {"HOOD PAINT", {&kHood, 1}},
    {"HOOD METAL", {&kHood, 1}},
    {"ROOF PAINT", {&kRoof, 1}},
    {"ROOF METAL", {&kRoof, 1}},
    {"SPOILER PAINT", {&kSpoiler, 1}},
    {"SPOILER METAL", {&kSpoiler, 1}},
    {"RIMS PAINT", {&kRim, 1}},
    {"RIMS METAL", {&kRim, 1}},
    {"CALIPER PAINT", {&kCaliper, 1}},
    {"CALIPER METAL", {&kCaliper, 1}},
}};

}  // namespace

float softnessFromSlider(float slider) {
  return clamp01(slider) * (kMaxSoftness - kMinSoftness) + kMinSoftness;
}

// For example, 0.85 gives 0.10 / 0.25 = 0.4, and a saved value below 0.75 puts the slider at 0.
float sliderFromSoftness(float softness) {
  return clamp01((softness - kMinSoftness) / (kMaxSoftness - kMinSoftness));
}

float transparencyFromSlider(float slider) {
  return clamp01(slider) / kTintSliderScale;
}

float sliderFromTransparency(float alpha) {
  return clamp01(alpha * kTintSliderScale);
}

int metalPrice(int basePrice, int priceMultiplier, int carLevel) {
  return basePrice * priceMultiplier * carLevel;
}

// Class 3 with a base of 500 gives 3 × 3 × 500 × 4 = 18000.
int partPriceForLevel(float basePrice, int carLevel) {
  const auto level = static_cast<float>(carLevel);
  return roundToEven(level * level * basePrice * 4.0f);
}

int stancePrice(int carLevel) {
  return partPriceForLevel(kStanceBasePrice, carLevel);
}

float camberFromSlider(float slider) {
  return clamp01(slider) * kCamberMultiplier;
}

float sliderFromCamber(float camber) {
  return clamp01(camber / kCamberMultiplier);
}

// The middle of the slider, 0.5, gives 0.5 × 0.20 + 0.02 = 0.12 metres.
float heightFromSlider(float slider) {
  return clamp01(slider) * (kMaxRideHeight - kMinRideHeight) + kMinRideHeight;
}

float sliderFromHeight(float height) {
  return clamp01((height - kMinRideHeight) / (kMaxRideHeight - kMinRideHeight));
}

// The slack of 0.0001 absorbs float rounding at the ends of the range; NaN and infinities are
// refused.
bool camberInRange(float camber) {
  return std::isfinite(camber) && camber >= -1e-4f && camber <= kCamberMultiplier + 1e-4f;
}

bool heightInRange(float height) {
  return std::isfinite(height) && height >= kMinRideHeight - 1e-4f &&
         height <= kMaxRideHeight + 1e-4f;
}

std::string_view getTireSizeID(int level) {
  if (level < 0 || level > kMaxRimSizeLevel) return kTireIDByLevel[kStockRimSizeLevel];
  return kTireIDByLevel[size_t(level)];
}

int getRimSizeLevel(std::string_view tireSizeID) {
  for (size_t i = 0; i < kTireIDByLevel.size(); ++i)
    if (kTireIDByLevel[i] == tireSizeID) return int(i);
  return kStockRimSizeLevel;
}

std::span<const PaintedPart> paintedParts(std::string_view itemName) {
  for (const ItemParts& item : kItems)
    if (item.name == itemName) return item.parts;
  return {};
}

int saveFinish(SaveStore& store, const std::string& carID, std::string_view itemName,
               const Color& color, float softness, float metallic) {
  const auto parts = paintedParts(itemName);
  // An unknown item leaves before the transaction is opened, so nothing is written.
  if (parts.empty()) return 0;
  SaveTransaction transaction(store);
  for (const PaintedPart& part : parts) {
    // Keys are the car id directly followed by the part's key, with no separator; softness and
    // metallic are stored as passed, without clamping.
    SaveStoreX::SetColor(store, carID + part.colorKey, color);
    store.setFloat(carID + part.softnessKey, softness);
    store.setFloat(carID + part.metallicKey, metallic);
  }
  transaction.commit();
  return int(parts.size());
}

}  // namespace cs::tuning
