#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace cs {

class GarageCustomization;
class TuningColorSetter;

/// One metal finish of the metal selector: pressing it plates the part on show in the finish
/// and prices it at the page's base × `priceMultiplier` × the car's class.
class MetallicButton : public Component {
 public:
  Ref<TuningColorSetter> tcs;
  Color metallicColor = Color::white();
  float metallic = 1.0f;
  int priceMultiplier = 1;
  Ref<GarageCustomization> mgm;  ///< the customisation pages (the garage's, in the design)

  /// Plates the part, shows the softness slider and the install button, writes the price.
  void OnClick();
};

/// A finish of the metal selector.
struct MetalFinish {
  const char* name;
  Color color;
  float metallic;
  int priceMultiplier;
};
/// The finishes on offer, cheapest first: chrome, gold, gunmetal, copper, brushed steel, candy
/// red and the black pearl.
extern const MetalFinish kMetalFinishes[7];

}  // namespace cs
