#pragma once

#include <memory>

#include "platform/core/image.h"
#include "platform/core/math.h"

namespace cs::track_textures {

/// A speckled surface: `base` with per-pixel brightness noise of +-`variation` (grass, gravel).
std::shared_ptr<Image> speckled(const Color& base, float variation, uint32_t seed, int size = 64);
/// Kerb stones: the top half red, the bottom half white, repeating along the track.
std::shared_ptr<Image> kerb();
/// A chequered start line, `squares` across.
std::shared_ptr<Image> chequer(int squares = 8);
/// Armco: grey steel with two darker ridges.
std::shared_ptr<Image> armco();
/// A grandstand's crowd: rows of small coloured dots on dark seats.
std::shared_ptr<Image> crowd(uint32_t seed);

}  // namespace cs::track_textures
