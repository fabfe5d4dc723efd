/*
 * Turns the picker's colour or a fixed one into paint on the car's shared materials. ApplyColor
 * reads `paintingType`, `materialToSet` and the finish fields as they stand at the call, so a
 * caller sets those first; the hue and field messages only store their part of `color` and
 * repaint.
 */
#include "garage/tuning_color_setter.h"

#include "cars/current_car.h"
#include "platform/render/material.h"

namespace cs {

void TuningColorSetter::SetHue(float hue) {
  color.h = hue;
  ApplyColor();
}

void TuningColorSetter::SetSaturationBrightness(float saturation, float brightness) {
  color.s = saturation;
  color.b = brightness;
  ApplyColor();
}

void TuningColorSetter::SetThumpPositions() {
  color = HSBColor::FromColor(colorToSet);
  for (auto& receiver : setColorReceivers) receiver(color);
}

void TuningColorSetter::paintFinish(Material& material, const Color& paint) const {
  material.setColor(paint);
  // Only the direct gloss is scaled by the car's multiplier: softness 0.8 with a multiplier of 0.5
  // gives glossiness 0.4 and reflection glossiness 0.8.
  material.setFloat(Material::kGlossiness, softness * CurrentCar::softnessMultiplier);
  material.setFloat(Material::kReflectionGlossiness, softness);
  material.setFloat(Material::kMetallic, metallic);
}

void TuningColorSetter::ApplyColor() {
  CarMaterials& m = CurrentCar::materials;
  const auto fullBody = [&](const Color& paint) {
    for (Material* part :
         {m.carMainMaterial.get(), m.hoodMat.get(), m.roofMat.get(), m.spoilerMat.get()})
      if (part) paintFinish(*part, paint);
  };
  if (paintingType == "fullBody") {
    fullBody(color.ToColor());
  } else if (paintingType == "singlePart") {
    if (materialToSet) paintFinish(*materialToSet, color.ToColor());
  } else if (paintingType == "windows") {
    color.a = transparency;
    for (Material* glass : {m.windowMat.get(), m.sideBackWindowMat.get()})
      if (glass) glass->setColor(color.ToColor());
  } else if (paintingType == "vinyl") {
    color.a = transparency;
    // Vinyl tints the overlay colour and leaves the base paint alone; the spoiler takes no vinyl
    // colour.
    for (Material* part : {m.carMainMaterial.get(), m.hoodMat.get(), m.roofMat.get()})
      if (part) part->setColor(Material::kOverlayColor, color.ToColor());
  } else if (paintingType == "metallicFull") {
    fullBody(colorToSet);
  } else if (paintingType == "metallicSingle") {
    if (materialToSet) paintFinish(*materialToSet, colorToSet);
  } else if (paintingType == "carLed") {
    if (materialToSet) materialToSet->setColor(color.ToColor());
  }
  // Receivers get the picker's `color` even for the metallic types, whose paint came from
  // `colorToSet`.
  for (auto& receiver : colorChangeReceivers) receiver(color);
}

}  // namespace cs
