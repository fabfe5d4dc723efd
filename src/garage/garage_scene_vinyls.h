#pragma once

namespace cs {

class GameObject;
class GarageCustomization;
struct GarageSceneKit;

/// The vinyl pages' objects: the family buttons of page "VinylsMain" and the selector (arrows,
/// the vinyl's number and one dot per vinyl) under the colour picker.
void buildGarageVinylUi(GarageSceneKit& kit, GarageCustomization& menu, GameObject& root);

}  // namespace cs
