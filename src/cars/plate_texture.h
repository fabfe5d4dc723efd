#pragma once

#include <string_view>

#include "platform/core/image.h"

namespace cs {

/// A number plate: dark letters and digits on a pale plate with a thin dark border, `text` in
/// a blocky 5 × 7 type centred on it (characters it has no glyph for are left blank). Row 0 is
/// the top of the plate, read left to right.
Image numberPlateTexture(std::string_view text, int width = 256, int height = 64);

}  // namespace cs
