#include "garage/metallic_button.h"

#include "garage/garage_customization.h"
#include "garage/tuning_color_setter.h"

namespace cs {

// Colours are the metals' reflectance as the paint shader takes it; the gloss comes from the
// page's softness slider, so brushed steel is the dull one by its low metal factor and grey.
const MetalFinish kMetalFinishes[7] = {
    {"CHROME", {0.93f, 0.94f, 0.96f, 1.0f}, 1.0f, 1},
    {"BRUSHED STEEL", {0.56f, 0.57f, 0.59f, 1.0f}, 0.75f, 1},
    {"GUNMETAL", {0.22f, 0.24f, 0.27f, 1.0f}, 0.85f, 1},
    {"COPPER", {0.93f, 0.52f, 0.36f, 1.0f}, 1.0f, 2},
    {"GOLD", {1.0f, 0.76f, 0.30f, 1.0f}, 1.0f, 3},
    {"CANDY RED", {0.72f, 0.02f, 0.05f, 1.0f}, 0.65f, 2},
    {"BLACK PEARL", {0.05f, 0.05f, 0.07f, 1.0f}, 0.55f, 2},
};

void MetallicButton::OnClick() {
  TuningColorSetter* setter = tcs.get();
  GarageCustomization* pages = mgm.get();
  if (!setter || !pages || pages->page() != "Metal") return;
  setter->colorToSet = metallicColor;
  setter->metallic = metallic;
  setter->ApplyColor();
  pages->MetalChosen(priceMultiplier);
}

}  // namespace cs
