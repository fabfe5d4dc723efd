#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "garage/hsb_color.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace cs {

class Material;

/// The colour picker's target: holds the picker's colour and what it paints, and paints the
/// car's shared materials live. One in the garage; the customisation pages point it at a part.
class TuningColorSetter : public Component {
 public:
  /// A fixed colour: the page's starting colour, or the chosen metal colour.
  Color colorToSet = Color::white();
  /// What `ApplyColor` changes: "fullBody", "singlePart", "windows", "vinyl", "metallicFull",
  /// "metallicSingle" or "carLed".
  std::string paintingType = "fullBody";
  /// The target of "singlePart", "metallicSingle" and "carLed".
  std::shared_ptr<Material> materialToSet;
  /// The picker's colour.
  HSBColor color;
  /// Alpha used by "windows" and "vinyl".
  float transparency = 1.0f;
  /// Gloss, 0.75 to 1.0.
  float softness = 1.0f;
  /// Metal factor.
  float metallic = 0.0f;

  /// Receivers of "SetColor" (the picker's handles take their places) and "OnColorChange"
  /// (the page's swatch, hex label and the picker's field); both optional.
  std::vector<std::function<void(const HSBColor&)>> setColorReceivers;
  std::vector<std::function<void(const HSBColor&)>> colorChangeReceivers;

  /// The hue strip's message: hue 0..1, then applies.
  void SetHue(float hue);
  /// The saturation-brightness field's message, then applies.
  void SetSaturationBrightness(float saturation, float brightness);
  /// The picker takes `colorToSet` and its handles move there (no paint is applied).
  void SetThumpPositions();
  /// Paints the target by `paintingType`, then tells the colour-change receivers.
  void ApplyColor();

 private:
  void paintFinish(Material& material, const Color& paint) const;
};

}  // namespace cs
