#pragma once

#include <string>
#include <vector>

#include "platform/core/image.h"

namespace cs {

/// The vinyl families and their textures, made in code. A vinyl is laid over the body, bonnet
/// and roof paint in the body's vinyl coordinates: u (image x) runs from the rear bumper to the
/// front, v (image y) round the cross-section with the car's centre line on the middle row and
/// the sills on the top and bottom rows, so a design mirrored about the middle row shows alike
/// on both sides. Alpha decides where the vinyl covers the paint; the saved vinyl colour tints
/// it ("Plain" vinyls are white, to take that colour; the others have colours of their own).
class VinylTextures {
 public:
  static constexpr int kSize = 256;  ///< pixels per side of every vinyl

  struct Entry {
    std::string name;  ///< "000", "001", ...; "000" is the blank vinyl of every family
    Image (*make)();
  };
  struct Family {
    std::string name;  ///< "Plain", "Colorful" or "Camouflage"
    std::vector<Entry> vinyls;
  };
  /// Every family with its vinyls, in name order.
  static const std::vector<Family>& families();
  /// Fully transparent: no vinyl.
  static Image blank();
};

}  // namespace cs
