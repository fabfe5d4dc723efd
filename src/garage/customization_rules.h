#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace cs {

class SaveStore;

/// The number rules of the customisation pages, apart from any scene: slider mappings, prices,
/// stance values, rim size levels and what a bought finish writes to the save. The pages and
/// their tests share them, so a page can never drift from what is saved.
namespace tuning {

/// Gloss a car paint can take: the softness slider runs from the matt end to the mirror end.
inline constexpr float kMinSoftness = 0.75f;
inline constexpr float kMaxSoftness = 1.0f;
/// Window tint: the slider's 1 is an alpha of 1 / 1.1, so the glass never goes fully opaque.
inline constexpr float kTintSliderScale = 1.1f;
/// Camber at the stance slider's far end, degrees.
inline constexpr float kCamberMultiplier = 15.0f;
/// Suspension travel at the height slider's ends, metres.
inline constexpr float kMinRideHeight = 0.02f;
inline constexpr float kMaxRideHeight = 0.22f;
/// The stance's base part price (scaled by the square of the car's class).
inline constexpr float kStanceBasePrice = 500.0f;
/// Rim size levels run 0 (tallest tyre) to 6 (thinnest); 3 is the size rims are modelled for.
inline constexpr int kMaxRimSizeLevel = 6;
inline constexpr int kStockRimSizeLevel = 3;
/// The rim-size slider moves this much per level.
inline constexpr float kRimSizeSliderStep = 0.166666f;

/// Softness from the slider's 0..1 (0 -> 0.75, 1 -> 1.0); the slider is clamped to 0..1.
float softnessFromSlider(float slider);
/// Where the slider opens for a saved softness: (softness - 0.75) × 4, clamped to 0..1.
float sliderFromSoftness(float softness);
/// Window alpha from the tint slider (slider / 1.1).
float transparencyFromSlider(float slider);
/// Where the tint slider opens for a saved window alpha (alpha × 1.1, clamped to 0..1).
float sliderFromTransparency(float alpha);

/// A metal finish's price: the page's base × the finish's multiplier × the car's class.
int metalPrice(int basePrice, int priceMultiplier, int carLevel);
/// A part's price on a car of class `carLevel`: nearest(L × L × base × 4), halves to even.
int partPriceForLevel(float basePrice, int carLevel);
/// The stance's price: 2000 × L².
int stancePrice(int carLevel);

/// Camber (degrees) from the camber slider's 0..1, and back.
float camberFromSlider(float slider);
float sliderFromCamber(float camber);
/// Suspension travel (metres) from the height slider's 0..1, and back.
float heightFromSlider(float slider);
float sliderFromHeight(float height);
/// The camber and travel a car can be saved with (the sliders' ranges, a hair of slack).
bool camberInRange(float camber);
bool heightInRange(float height);

/// The tyre size id of a rim size level; "040" for a level outside 0..6.
std::string_view getTireSizeID(int level);
/// The rim size level of a tyre size id; 3 for an unknown id.
int getRimSizeLevel(std::string_view tireSizeID);

/// One paintable part: its saved keys (without the car id in front).
struct PaintedPart {
  const char* colorKey;
  const char* softnessKey;
  const char* metallicKey;
};
/// The parts a paint or metal item writes: four for "FULL BODY PAINT"/"FULL BODY METAL", one
/// for each single-part item ("HOOD PAINT", "RIMS METAL", ...), none for any other name.
std::span<const PaintedPart> paintedParts(std::string_view itemName);
/// Saves a bought paint or metal finish of car `carID`: each painted part's colour, softness
/// and metallic. Returns the number of parts written (0 for a name that paints nothing).
int saveFinish(SaveStore& store, const std::string& carID, std::string_view itemName,
               const Color& color, float softness, float metallic);

}  // namespace tuning
}  // namespace cs
