#pragma once

#include <memory>

namespace cs {

class AudioClip;
class Resources;

/// The customisation menu's own sounds, made in code: "GarageSounds/Paint" (a short spray of
/// paint, played when a paint, metal, tint or vinyl is bought) and "GarageSounds/SelectorClick"
/// (the tick of stepping through vinyls and body parts). Registering twice changes nothing.
void registerCustomizationSounds(Resources& resources);

}  // namespace cs
