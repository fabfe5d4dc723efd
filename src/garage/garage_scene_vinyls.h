#pragma once

namespace cs {

class GameObject;
class GarageCustomization;
struct GarageSceneKit;

/// The vinyl and body part pages' objects: the family buttons of page "VinylsMain", the parts
/// menu's spoiler and hood buttons, and the selector they share (arrows, the item's name and one
/// dot per item) under the colour picker.
void buildGarageVinylUi(GarageSceneKit& kit, GarageCustomization& menu, GameObject& root);

}  // namespace cs
